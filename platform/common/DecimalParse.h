#pragma once

// Texts shown when a dialog field does not hold what it must.
extern const char kEnterNumberMessage[];   // "Please enter a number."
extern const char kEnterIntegerMessage[];  // "Please enter an integer."

// Dialog field rules: at most the first 31 characters are taken; blanks or tabs may stand around
// the number; the rest must be one number read completely; an empty (or blank) field is refused.
// Numbers are decimal only (no hexadecimal, "inf" or "nan"), '.' is the decimal point whatever
// the locale, and a value beyond the range of a double is refused.
// On refusal the output is left unchanged and false is returned. A null text counts as empty.
bool ParseDialogDouble(const char* text, double& value);
bool ParseDialogInt(const char* text, int& value);  // base 10, must fit in 32 bits

// The axis dialog's change rule: leading blanks skipped, then the whole rest must be consumed
// (no trailing characters, not even blanks); an empty text reads as 0. A text of blanks only
// is refused, as strtod converts nothing there.
bool ParseWholeTextDouble(const char* text, double& value);
