#pragma once

#include <cstdarg>
#include <string>

// gcc checks the arguments against the GNU printf rules on every target (MinGW's own printf
// understands them); clang knows that rule set only by the plain name.
#if defined(__clang__)
#define VELLOR_PRINTF_FORMAT(format_index, first_arg) \
  __attribute__((format(printf, format_index, first_arg)))
#else
#define VELLOR_PRINTF_FORMAT(format_index, first_arg) \
  __attribute__((format(gnu_printf, format_index, first_arg)))
#endif

// printf with the classic locale ('.' as the decimal point whatever the locale), and every
// exponent of %e/%E/%g/%G written with its sign and at least three digits (1e+006, 2.5e-005).
// Infinity and not-a-number are written "inf", "-inf" and "nan" ("INF", "NAN" for %E/%F/%G/%A).
// The program and the grid library write all their numbers through here, so that the Windows
// build and the host build give the same text.
std::string FormatText(const char* format, ...) VELLOR_PRINTF_FORMAT(1, 2);
std::string FormatTextV(const char* format, va_list args);
// The same text appended to out, for writers of many numbers (no string per call).
void AppendFormatText(std::string& out, const char* format, ...) VELLOR_PRINTF_FORMAT(2, 3);
void AppendFormatTextV(std::string& out, const char* format, va_list args);
// "%g" of value appended to out, with no format to read: the export's path.
void AppendNumberText(std::string& out, double value);
// The same text with every number laid out by the C library's printf rather than the fast path
// for %e, %f and %g: slower, kept so that tests can hold the fast path to it.
std::string FormatTextByPrintf(const char* format, ...) VELLOR_PRINTF_FORMAT(1, 2);
