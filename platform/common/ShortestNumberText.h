#pragma once
// Plot values as vellor-cli and the table export write them.
#include <string>

// The shortest text that reads back as exactly the same double: its shortest round-trip digits
// in the fixed layout (10, 0.001, 123456) or the exponent layout with the program's three-digit
// exponent (1e+022, 2.5e-005), whichever is shorter; the fixed layout on a tie (100000, not
// 1e+005; 0.0001, not 1e-004), as it reads more easily. inf, -inf, nan and -0 as they are.
std::string ShortestNumberText(double value);
