// The document's cache of waveform files named by time functions.
#include "model/DornoDoc.h"

void CDornoDoc::FreeSignalFileCache() {
    m_SignalFiles.Free();
}
