#pragma once
// Plot values as vellor-cli and the table export write them.
#include <string>

// The shortest "%.*g" text (the program's number text, three-digit exponents) that reads back
// as exactly the same double.
std::string ShortestNumberText(double value);
