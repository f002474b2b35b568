#include "platform/common/DecimalParse.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

const char kEnterNumberMessage[] = "Please enter a number.";
const char kEnterIntegerMessage[] = "Please enter an integer.";

namespace {

// An edit control's text is read into a buffer of 32 characters.
constexpr std::size_t kFieldCharacters = 31;

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// What strtod skips before a number in the classic locale.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipDigits(const char* p) {
  while (IsDigit(*p)) ++p;
  return p;
}

// End of the longest decimal number at p (sign, digits with an optional point, optional
// exponent), or p itself when none starts there. strtod alone would also take hexadecimal,
// "inf" and "nan", which the Windows library of old never did.
const char* ScanDecimalNumber(const char* p) {
  const char* q = p;
  if (*q == '+' || *q == '-') ++q;
  const char* integerEnd = SkipDigits(q);
  bool hasDigits = integerEnd != q;
  q = integerEnd;
  if (*q == '.') {
    const char* fractionEnd = SkipDigits(q + 1);
    hasDigits = hasDigits || fractionEnd != q + 1;
    q = fractionEnd;
  }
  if (!hasDigits) return p;
  if (*q == 'e' || *q == 'E') {
    const char* e = q + 1;
    if (*e == '+' || *e == '-') ++e;
    const char* exponentEnd = SkipDigits(e);
    if (exponentEnd != e) q = exponentEnd;
  }
  return q;
}

const char* ScanDecimalInteger(const char* p) {
  const char* q = p;
  if (*q == '+' || *q == '-') ++q;
  const char* end = SkipDigits(q);
  return end == q ? p : end;
}

// strtod reads the decimal point of the current locale; hand it that point instead of '.'.
// The text has been checked to be a decimal number, so only range errors remain.
bool ConvertDecimalNumber(std::string number, double& value) {
  const char* localePoint = std::localeconv()->decimal_point;
  if (localePoint != nullptr && *localePoint != '\0' && std::strcmp(localePoint, ".") != 0) {
    std::size_t point = number.find('.');
    if (point != std::string::npos) number.replace(point, 1, localePoint);
  }
  char* end = nullptr;
  double converted = std::strtod(number.c_str(), &end);
  if (end != number.c_str() + number.size()) return false;
  // Overflow gives HUGE_VAL, which no field should hold; underflow to 0 or a subnormal is fine.
  if (std::isinf(converted)) return false;
  value = converted;
  return true;
}

// The field's text cut to what the dialog reads, with the blanks or tabs around it removed;
// false when something other than blanks follows the number.
bool TrimmedField(const char* text, const char* (*scan)(const char*), std::string& number) {
  if (text == nullptr) return false;
  std::size_t length = 0;
  while (length < kFieldCharacters && text[length] != '\0') ++length;
  std::string field(text, length);
  const char* begin = field.c_str();
  while (IsBlankOrTab(*begin)) ++begin;
  const char* end = scan(begin);
  if (end == begin) return false;
  const char* rest = end;
  while (IsBlankOrTab(*rest)) ++rest;
  if (*rest != '\0') return false;
  number.assign(begin, end);
  return true;
}

}  // namespace

bool ParseDialogDouble(const char* text, double& value) {
  std::string number;
  if (!TrimmedField(text, ScanDecimalNumber, number)) return false;
  return ConvertDecimalNumber(number, value);
}

bool ParseDialogInt(const char* text, int& value) {
  std::string number;
  if (!TrimmedField(text, ScanDecimalInteger, number)) return false;
  // At most 31 characters: anything beyond the range of long long saturates and is refused.
  long long converted = std::strtoll(number.c_str(), nullptr, 10);
  if (converted < INT32_MIN || converted > INT32_MAX) return false;
  value = static_cast<int>(converted);
  return true;
}

bool ParseWholeTextDouble(const char* text, double& value) {
  if (text == nullptr || *text == '\0') {
    value = 0.0;
    return true;
  }
  const char* begin = text;
  while (IsSpace(*begin)) ++begin;
  const char* end = ScanDecimalNumber(begin);
  if (end == begin || *end != '\0') return false;
  return ConvertDecimalNumber(std::string(begin, end), value);
}
