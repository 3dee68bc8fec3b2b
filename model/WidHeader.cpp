#include "model/WidHeader.h"

WidHeader::WidHeader() {}
WidHeader::~WidHeader() {}
