#pragma once
// Plot values as vellor-cli and the table export write them.
#include <string>

// The shortest text that reads back as exactly the same double: its shortest digits laid out as
// "%.*g" lays out that many (the program's number text, three-digit exponents).
std::string ShortestNumberText(double value);
