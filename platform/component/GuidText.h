#pragma once
// The registry form of an identifier, "{6C2E5B10-3D47-4A9E-9F21-0B7D4C8E1A53}", in upper case.
#include <string>

#include "platform/component/ComTypes.h"

std::string FormatGuid(const GUID& id);
