// Loading and saving the document's voxel object.
#include "model/DornoDoc.h"

int CDornoDoc::LoadObject() {
    return 0;
}
int CDornoDoc::SaveObject() {
    return 0;
}
int CDornoDoc::SaveObjectAs(const std::string&) {
    return 0;
}
