#include "platform/common/NumberText.h"

#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <type_traits>

#include "platform/common/FloatingText.h"

// MinGW's C++ runtime switches snprintf to its own C99 printf, which knows hh, ll, z, j, t and L;
// the system's old printf does not.
#if defined(__MINGW32__) && !__USE_MINGW_ANSI_STDIO
#error "number text needs MinGW's C99 printf"
#endif

namespace {

struct Conversion {
  bool leftAlign = false;  // '-'
  bool plusSign = false;   // '+'
  bool spaceSign = false;  // ' '
  bool alternate = false;  // '#'
  bool zeroPad = false;    // '0'
  int width = 0;
  int precision = -1;   // -1: none given
  char length[3] = {};  // hh h l ll L z j t
  char type = 0;
  bool byPrintf = false;  // every number through the C library, to hold the fast path to it
};

bool IsLength(const Conversion& c, const char* length) {
  return std::strcmp(c.length, length) == 0;
}

// Writes one value with a conversion the C library understands. Numbers fit the stack buffer,
// so the usual case formats once and allocates nothing.
template <typename T>
void AppendPrintf(std::string& out, const char* directive, T value) {
  char buffer[128];
  const int size = std::snprintf(buffer, sizeof buffer, directive, value);
  if (size <= 0) return;
  if (static_cast<std::size_t>(size) < sizeof buffer) {
    out.append(buffer, static_cast<std::size_t>(size));
    return;
  }
  std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(size) + 1);
  std::snprintf(&out[start], static_cast<std::size_t>(size) + 1, directive, value);
  out.resize(start + static_cast<std::size_t>(size));
}

template <typename T>
void AppendPrintf(std::string& out, const std::string& directive, T value) {
  AppendPrintf(out, directive.c_str(), value);
}

// The printf directive of the conversion as written, with any '*' replaced by the value it took.
std::string PrintfDirective(const Conversion& c) {
  std::string directive = "%";
  if (c.leftAlign) directive += '-';
  if (c.plusSign) directive += '+';
  if (c.spaceSign) directive += ' ';
  if (c.alternate) directive += '#';
  if (c.zeroPad) directive += '0';
  if (c.width > 0) directive += std::to_string(c.width);
  if (c.precision >= 0) directive += '.' + std::to_string(c.precision);
  directive += c.length;
  directive += c.type;
  return directive;
}

// A locale with another decimal point must not reach the text.
void UseFullStop(std::string& number) {
  const char* localePoint = std::localeconv()->decimal_point;
  if (localePoint == nullptr || *localePoint == '\0' || std::strcmp(localePoint, ".") == 0) return;
  std::size_t at = number.find(localePoint);
  if (at != std::string::npos) number.replace(at, std::strlen(localePoint), ".");
}

// "e+06" (MinGW, glibc) and "e+006" (the system library) both become "e+006".
void WidenExponent(std::string& number) {
  std::size_t e = number.find_last_of("eE");
  if (e == std::string::npos) return;
  std::size_t digits = e + 1;
  char sign = '+';
  if (digits < number.size() && (number[digits] == '+' || number[digits] == '-')) {
    sign = number[digits];
    ++digits;
  }
  std::size_t firstSignificant = number.find_first_not_of('0', digits);
  if (firstSignificant == std::string::npos) firstSignificant = number.size();
  std::string exponent = number.substr(firstSignificant);
  if (exponent.size() < 3) exponent.insert(0, 3 - exponent.size(), '0');
  number.replace(e + 1, std::string::npos, sign + exponent);
}

bool IsUpperCase(char type) { return type >= 'A' && type <= 'Z'; }

// Sign, zeros and blanks around the digits of a finite number, as printf lays them out.
void AppendPadded(std::string& out, const Conversion& c, bool negative, const char* digits,
                  std::size_t length) {
  const char sign = negative ? '-' : c.plusSign ? '+' : c.spaceSign ? ' ' : '\0';
  const std::size_t signLength = sign != '\0' ? 1 : 0;
  const std::size_t width = static_cast<std::size_t>(c.width);
  const std::size_t fill = width > length + signLength ? width - length - signLength : 0;
  if (fill > 0 && !c.leftAlign && !c.zeroPad) out.append(fill, ' ');
  if (signLength) out += sign;
  if (fill > 0 && !c.leftAlign && c.zeroPad) out.append(fill, '0');
  out.append(digits, length);
  if (fill > 0 && c.leftAlign) out.append(fill, ' ');
}

// %e %f %g of a finite double without '#': digits from to_chars, no temporaries.
bool AppendFastFloating(std::string& out, const Conversion& c, double value) {
  if (c.byPrintf || c.alternate || c.type == 'a' || c.type == 'A' || c.precision > 100 ||
      !std::isfinite(value))
    return false;
  const bool negative = std::signbit(value);
  char digits[360];
  const std::size_t length =
      WriteFloatingText(digits, sizeof digits, negative ? -value : value, c.type, c.precision);
  if (length == 0) return false;
  AppendPadded(out, c, negative, digits, length);
  return true;
}

// Floating conversions are laid out here rather than by the C library, so that the width
// counts the final exponent and infinity reads the same in both builds.
template <typename T>
void AppendFloating(std::string& out, const Conversion& c, T value) {
  if (std::is_same<T, double>::value && AppendFastFloating(out, c, static_cast<double>(value)))
    return;
  const bool finite = std::isfinite(value);
  const bool negative = std::signbit(value) && !std::isnan(value);
  const bool hexadecimal = c.type == 'a' || c.type == 'A';
  std::string body;
  if (!finite) {
    body = std::isnan(value) ? "nan" : "inf";
    if (IsUpperCase(c.type)) body = std::isnan(value) ? "NAN" : "INF";
  } else {
    // Built in place: this runs for every exported number.
    char directive[24];
    char* d = directive;
    *d++ = '%';
    if (c.alternate) *d++ = '#';
    if (c.precision >= 0) {
      *d++ = '.';
      char digits[12];
      int count = 0;
      int precision = c.precision;
      do {
        digits[count++] = static_cast<char>('0' + precision % 10);
        precision /= 10;
      } while (precision > 0);
      while (count > 0) *d++ = digits[--count];
    }
    if (std::is_same<T, long double>::value) *d++ = 'L';
    *d++ = c.type;
    *d = '\0';
    AppendPrintf(body, directive, negative ? -value : value);
    UseFullStop(body);
    if (!hexadecimal) WidenExponent(body);
  }

  std::string prefix = negative ? "-" : c.plusSign ? "+" : c.spaceSign ? " " : "";
  if (finite && hexadecimal && body.size() >= 2) {
    // Zeros go between "0x" and the digits.
    prefix += body.substr(0, 2);
    body.erase(0, 2);
  }
  const std::size_t length = prefix.size() + body.size();
  const std::size_t width = static_cast<std::size_t>(c.width);
  if (width <= length) {
    out += prefix + body;
  } else if (c.leftAlign) {
    out += prefix + body + std::string(width - length, ' ');
  } else if (c.zeroPad && finite) {
    out += prefix + std::string(width - length, '0') + body;
  } else {
    out += std::string(width - length, ' ') + prefix + body;
  }
}

// wint_t is 16 bits on Windows and travels through '...' as int there.
using PromotedWint = decltype(+std::wint_t{});

template <typename T>
void StoreCount(va_list* args, std::size_t count) {
  *va_arg(*args, T*) = static_cast<T>(count);
}

// Returns false when the conversion character is unknown (nothing has been taken from args).
// `long` appears only because %ld hands over exactly that type.
bool AppendConversion(std::string& out, const Conversion& c, va_list* args) {
  switch (c.type) {
    case '%':
      out += '%';
      return true;
    case 'd':
    case 'i':
      if (IsLength(c, "l"))
        AppendPrintf(out, PrintfDirective(c), va_arg(*args, long));
      else if (IsLength(c, "ll") || IsLength(c, "L"))
        AppendPrintf(out, PrintfDirective(c), va_arg(*args, long long));
      else if (IsLength(c, "z"))
        AppendPrintf(out, PrintfDirective(c), va_arg(*args, std::make_signed_t<std::size_t>));
      else if (IsLength(c, "j"))
        AppendPrintf(out, PrintfDirective(c), va_arg(*args, std::intmax_t));
      else if (IsLength(c, "t"))
        AppendPrintf(out, PrintfDirective(c), va_arg(*args, std::ptrdiff_t));
      else
        AppendPrintf(out, PrintfDirective(c), va_arg(*args, int));
      return true;
    case 'o':
    case 'u':
    case 'x':
    case 'X':
      if (IsLength(c, "l"))
        AppendPrintf(out, PrintfDirective(c), va_arg(*args, unsigned long));
      else if (IsLength(c, "ll") || IsLength(c, "L"))
        AppendPrintf(out, PrintfDirective(c), va_arg(*args, unsigned long long));
      else if (IsLength(c, "z"))
        AppendPrintf(out, PrintfDirective(c), va_arg(*args, std::size_t));
      else if (IsLength(c, "j"))
        AppendPrintf(out, PrintfDirective(c), va_arg(*args, std::uintmax_t));
      else if (IsLength(c, "t"))
        AppendPrintf(out, PrintfDirective(c), va_arg(*args, std::make_unsigned_t<std::ptrdiff_t>));
      else
        AppendPrintf(out, PrintfDirective(c), va_arg(*args, unsigned int));
      return true;
    case 'c':
      if (IsLength(c, "l"))
        AppendPrintf(out, PrintfDirective(c),
                     static_cast<std::wint_t>(va_arg(*args, PromotedWint)));
      else
        AppendPrintf(out, PrintfDirective(c), va_arg(*args, int));
      return true;
    case 's':
      if (IsLength(c, "l"))
        AppendPrintf(out, PrintfDirective(c), va_arg(*args, const wchar_t*));
      else
        AppendPrintf(out, PrintfDirective(c), va_arg(*args, const char*));
      return true;
    case 'p':
      AppendPrintf(out, PrintfDirective(c), va_arg(*args, void*));
      return true;
    case 'n':
      if (IsLength(c, "hh"))
        StoreCount<signed char>(args, out.size());
      else if (IsLength(c, "h"))
        StoreCount<short>(args, out.size());
      else if (IsLength(c, "l"))
        StoreCount<long>(args, out.size());
      else if (IsLength(c, "ll"))
        StoreCount<long long>(args, out.size());
      else if (IsLength(c, "z"))
        StoreCount<std::make_signed_t<std::size_t>>(args, out.size());
      else if (IsLength(c, "j"))
        StoreCount<std::intmax_t>(args, out.size());
      else if (IsLength(c, "t"))
        StoreCount<std::ptrdiff_t>(args, out.size());
      else
        StoreCount<int>(args, out.size());
      return true;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      if (IsLength(c, "L"))
        AppendFloating(out, c, va_arg(*args, long double));
      else
        AppendFloating(out, c, va_arg(*args, double));
      return true;
    default:
      return false;
  }
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

int ReadNumber(const char*& p) {
  int number = 0;
  while (IsDigit(*p)) {
    if (number < 100000000) number = number * 10 + (*p - '0');
    ++p;
  }
  return number;
}

// Reads flags, width, precision and length of the conversion after the '%' at p; leaves p on
// the conversion character. A '*' takes its int from args.
Conversion ReadConversion(const char*& p, va_list* args) {
  Conversion c;
  for (;; ++p) {
    if (*p == '-')
      c.leftAlign = true;
    else if (*p == '+')
      c.plusSign = true;
    else if (*p == ' ')
      c.spaceSign = true;
    else if (*p == '#')
      c.alternate = true;
    else if (*p == '0')
      c.zeroPad = true;
    else
      break;
  }
  if (*p == '*') {
    ++p;
    int width = va_arg(*args, int);
    if (width < 0) {
      c.leftAlign = true;
      width = width == INT32_MIN ? 0 : -width;
    }
    c.width = width;
  } else {
    c.width = ReadNumber(p);
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      ++p;
      int precision = va_arg(*args, int);
      c.precision = precision < 0 ? -1 : precision;
    } else {
      c.precision = ReadNumber(p);
    }
  }
  if ((p[0] == 'h' && p[1] == 'h') || (p[0] == 'l' && p[1] == 'l')) {
    c.length[0] = *p++;
    c.length[1] = *p++;
  } else if (*p != '\0' && std::strchr("hlLzjt", *p) != nullptr) {
    c.length[0] = *p++;
  }
  c.type = *p;
  return c;
}

void AppendFormatted(std::string& out, const char* format, va_list args, bool byPrintf) {
  if (format == nullptr) return;
  va_list ap;
  va_copy(ap, args);
  const char* p = format;
  while (*p != '\0') {
    if (*p != '%') {
      const char* next = std::strchr(p, '%');
      std::size_t count = next != nullptr ? static_cast<std::size_t>(next - p) : std::strlen(p);
      out.append(p, count);
      p += count;
      continue;
    }
    const char* start = p++;
    Conversion c = ReadConversion(p, &ap);
    c.byPrintf = byPrintf;
    if (c.type == '\0') {
      out.append(start);  // unfinished conversion at the end: keep it as text
      break;
    }
    ++p;
    if (!AppendConversion(out, c, &ap)) out.append(start, p);
  }
  va_end(ap);
}

}  // namespace

void AppendFormatTextV(std::string& out, const char* format, va_list args) {
  AppendFormatted(out, format, args, false);
}

std::string FormatTextV(const char* format, va_list args) {
  std::string out;
  AppendFormatTextV(out, format, args);
  return out;
}

void AppendFormatText(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatTextV(out, format, args);
  va_end(args);
}

void AppendNumberText(std::string& out, double value) {
  Conversion g;
  g.type = 'g';
  AppendFloating(out, g, value);
}

std::string FormatTextByPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  AppendFormatted(text, format, args, true);
  va_end(args);
  return text;
}

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatTextV(format, args);
  va_end(args);
  return text;
}
