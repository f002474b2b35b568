#pragma once
// The text of a cell's number: "%g" in the classic locale with three-digit exponents (1e+006),
// "inf", "-inf" or "nan" for what is not a finite number; at most 79 characters.
#include <string>

std::string FormatCellText(double value);
