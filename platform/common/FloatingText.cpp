#include "platform/common/FloatingText.h"

#include <charconv>
#include <cstring>
#include <system_error>

namespace {

// to_chars writes at least two exponent digits; the program's text has at least three.
std::size_t WidenExponent(char* text, std::size_t length, std::size_t size) {
  char* e = static_cast<char*>(std::memchr(text, 'e', length));
  if (e == nullptr) return length;
  char* digits = e + 2;  // past the sign, which to_chars always writes
  const std::size_t count = static_cast<std::size_t>(text + length - digits);
  if (count >= 3) return length;
  if (length + 1 > size) return 0;
  std::memmove(digits + 1, digits, count);
  *digits = '0';
  return length + 1;
}

}  // namespace

std::size_t WriteFloatingText(char* buffer, std::size_t size, double magnitude, char type,
                              int precision) {
  std::chars_format format = std::chars_format::general;
  if (type == 'e' || type == 'E') format = std::chars_format::scientific;
  if (type == 'f' || type == 'F') format = std::chars_format::fixed;
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + size, magnitude, format, precision < 0 ? 6 : precision);
  if (result.ec != std::errc()) return 0;
  const std::size_t length =
      WidenExponent(buffer, static_cast<std::size_t>(result.ptr - buffer), size);
  if (type == 'E' || type == 'G') {
    char* e = static_cast<char*>(std::memchr(buffer, 'e', length));
    if (e != nullptr) *e = 'E';
  }
  return length;
}

std::size_t WriteShortestFloatingText(char* buffer, std::size_t size, double value) {
  // d.ddde+XX: the shortest digits and their decimal exponent.
  char scientific[40];
  const std::to_chars_result result = std::to_chars(scientific, scientific + sizeof scientific,
                                                    value, std::chars_format::scientific);
  if (result.ec != std::errc()) return 0;
  const char* end = result.ptr;
  const char* p = scientific;
  char digits[24];
  std::size_t count = 0;
  const bool negative = *p == '-';
  if (negative) ++p;
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  int exponent = 0;
  if (p < end) {
    const bool negativeExponent = p[1] == '-';
    for (p += 2; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    if (negativeExponent) exponent = -exponent;
  }

  // The lengths of both layouts, sign left out: "d.ddde+XXX" (a double's exponent never needs
  // more than the three digits always written) and the digits with the point moved, or zeros
  // padded, to where the exponent puts it.
  const std::size_t scientificLength = count + (count > 1 ? 1 : 0) + 2 + 3;
  std::size_t fixedLength;
  if (exponent < 0)
    fixedLength = count + 1 + static_cast<std::size_t>(-exponent);  // "0." and the zeros
  else if (static_cast<std::size_t>(exponent) + 1 >= count)
    fixedLength = static_cast<std::size_t>(exponent) + 1;  // the digits and trailing zeros
  else
    fixedLength = count + 1;  // the point among the digits

  char* out = buffer;
  // On a tie the fixed layout, which reads more easily.
  if (fixedLength > scientificLength) {
    const std::size_t length = static_cast<std::size_t>(end - scientific);
    if (length + 1 > size) return 0;
    std::memcpy(buffer, scientific, length);
    return WidenExponent(buffer, length, size);
  }
  if (fixedLength + (negative ? 1 : 0) > size) return 0;
  if (negative) *out++ = '-';
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    for (int i = -1; i > exponent; --i) *out++ = '0';
    std::memcpy(out, digits, count);
    out += count;
  } else {
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (whole >= count) {
      std::memcpy(out, digits, count);
      out += count;
      for (std::size_t i = count; i < whole; ++i) *out++ = '0';
    } else {
      std::memcpy(out, digits, whole);
      out += whole;
      *out++ = '.';
      std::memcpy(out, digits + whole, count - whole);
      out += count - whole;
    }
  }
  return static_cast<std::size_t>(out - buffer);
}
