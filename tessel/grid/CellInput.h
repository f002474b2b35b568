#pragma once
// The number typed into a cell's edit box, read as the run-time library's atof reads it in the
// classic locale: leading white space, an optional sign, digits with an optional point, an
// optional exponent after e, E, d or D. Reading stops at the first character that does not fit;
// no digits give 0; a number too large for a double is infinite. Hexadecimal, inf and nan are
// not numbers.
double ParseCellInput(const char* text);
