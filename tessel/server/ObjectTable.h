#pragma once
// The library's classes, in registration order: the grid control and its property page.
#include <cstddef>

#include "platform/component/ObjectEntry.h"

ObjectEntry* TesselObjectTable(size_t* count);
