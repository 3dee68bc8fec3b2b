#include "model/Rotate.h"

CRotate::CRotate() {}
