/*
 * Turns typed text into a double by copying the part that forms a number into a string of its own
 * and giving that to strtod. Scanning here first keeps out forms that strtod would accept, such as
 * hexadecimal.
 */
#include "tessel/grid/CellInput.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Appends the digits at p to out and returns the first character after them; the terminating null
// also ends the run.
const char* SkipDigits(const char* p, std::string& out) {
  while (IsDigit(*p)) out += *p++;
  return p;
}

}  // namespace

double ParseCellInput(const char* text) {
  if (!text) return 0.0;
  const char* p = text;
  while (IsSpace(*p)) ++p;
  std::string number;
  if (*p == '+' || *p == '-') number += *p++;
  const size_t integerStart = number.size();
  p = SkipDigits(p, number);
  bool hasDigits = number.size() != integerStart;
  if (*p == '.') {
    // strtod reads the point of the current locale; hand it that one.
    const char* localePoint = std::localeconv()->decimal_point;
    number += (localePoint && *localePoint) ? localePoint : ".";
    const size_t fractionStart = number.size();
    p = SkipDigits(p + 1, number);
    hasDigits = hasDigits || number.size() != fractionStart;
  }
  // A sign or point alone is no number: "-." gives 0, while ".5" and "5." pass.
  if (!hasDigits) return 0.0;
  // An exponent counts only if it has digits: "1d3" is rebuilt as "1e3" and gives 1000, while
  // "2e+" stays 2.
  if (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D') {
    std::string exponent = "e";
    const char* q = p + 1;
    if (*q == '+' || *q == '-') exponent += *q++;
    const size_t digitsStart = exponent.size();
    SkipDigits(q, exponent);
    if (exponent.size() != digitsStart) number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}
