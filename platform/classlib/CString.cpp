/*
 * Implements a byte string on top of std::string, with int lengths and indexes and with null
 * pointers taken as empty text. Positions and counts out of range are mostly clamped rather than
 * refused, and searches answer -1 when nothing is found. Case changes and blanks cover ASCII only,
 * whatever the locale. Callers can also write straight into the characters between GetBuffer and
 * ReleaseBuffer, which settles the length again.
 */
#include "platform/classlib/CString.h"

#include <algorithm>
#include <cassert>
#include <cstdarg>
#include <string_view>

#include "platform/common/NumberText.h"

namespace {

char AsciiLower(char ch) {
  return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}
char AsciiUpper(char ch) {
  return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

CString::CString(const char* text) : m_text(text ? text : "") {}

// Copies exactly `length` characters, so zero characters inside the text are kept. A null text or
// a length of zero or less gives an empty string.
CString::CString(const char* text, int length) {
  if (text && length > 0) m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat) {
  if (repeat > 0) m_text.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(const char* text) {
  m_text = text ? text : "";
  return *this;
}

CString& CString::operator=(char ch) {
  m_text.assign(1, ch);
  return *this;
}

char CString::GetAt(int index) const {
  assert(index >= 0 && index < GetLength());
  // Where assertions are compiled out, a bad index still reads as a zero character. The index
  // equal to the length counts as bad too.
  if (index < 0 || index >= GetLength()) return '\0';
  return m_text[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch) {
  assert(index >= 0 && index < GetLength());
  if (index < 0 || index >= GetLength()) return;
  m_text[static_cast<size_t>(index)] = ch;
}

CString& CString::operator+=(const CString& text) {
  m_text += text.m_text;
  return *this;
}

CString& CString::operator+=(const char* text) {
  if (text) m_text += text;
  return *this;
}

CString& CString::operator+=(char ch) {
  m_text += ch;
  return *this;
}

// Reduced to -1, 0 or 1, because std::string promises only the sign of its result.
int CString::Compare(const char* text) const { return Sign(m_text.compare(text ? text : "")); }

int CString::CompareNoCase(const char* text) const {
  if (!text) text = "";
  const char* mine = m_text.c_str();
  for (;; ++mine, ++text) {
    // Compared as unsigned, so that characters from 0x80 up sort after ASCII even where char is
    // signed.
    const auto a = static_cast<unsigned char>(AsciiLower(*mine));
    const auto b = static_cast<unsigned char>(AsciiLower(*text));
    // A shorter text ends in zero and so sorts first: "ab" against "ABC" compares 0 with 'c' and
    // gives -1.
    if (a != b) return a < b ? -1 : 1;
    if (a == 0) return 0;
  }
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  m_text = FormatTextV(format, args);
  va_end(args);
}

CString CString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(m_text.data(), count);
}

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  // Starts `count` characters before the end: for "hello" and 2, at index 3, giving "lo".
  return CString(m_text.data() + (m_text.size() - static_cast<size_t>(count)), count);
}

// The full length is more than can remain after `first`; the other overload cuts it down.
CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  first = std::clamp(first, 0, GetLength());
  // Depends on `first` being clamped already, which keeps the upper limit from going negative. For
  // "hello", first 3 and count 10 give 2 characters.
  count = std::clamp(count, 0, GetLength() - first);
  return CString(m_text.data() + first, count);
}

int CString::Find(char ch, int start) const {
  if (start < 0) start = 0;
  if (start >= GetLength()) return -1;
  const size_t found = m_text.find(ch, static_cast<size_t>(start));
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::Find(const char* text, int start) const {
  if (!text) return -1;
  if (start < 0) start = 0;
  // Unlike the search for a character, a start equal to the length is allowed, because an empty
  // text is found there.
  if (start > GetLength()) return -1;
  const size_t found = m_text.find(text, static_cast<size_t>(start));
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::ReverseFind(char ch) const {
  const size_t found = m_text.rfind(ch);
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

void CString::MakeUpper() {
  std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiUpper);
}

void CString::MakeLower() {
  std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiLower);
}

void CString::TrimLeft() {
  const auto first = std::find_if_not(m_text.begin(), m_text.end(), IsBlank);
  m_text.erase(m_text.begin(), first);
}

void CString::TrimRight() {
  const auto last = std::find_if_not(m_text.rbegin(), m_text.rend(), IsBlank);
  // base() points just after the last character kept: for "ab  " that is index 2. A string of
  // blanks alone yields the beginning, so everything goes.
  m_text.erase(last.base(), m_text.end());
}

// Grows the string to at least `minLength` but never shrinks it. The added characters are zeros
// and count towards the length until ReleaseBuffer cuts them off. The pointer holds only until the
// string is next resized or reassigned.
char* CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) m_text.resize(static_cast<size_t>(minLength));
  return &m_text[0];
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength >= 0 && static_cast<size_t>(newLength) <= m_text.size()) {
    // A given length costs nothing: callers that fill a growing buffer piece by piece must
    // not pay for a scan of the whole buffer after every piece.
    m_text.resize(static_cast<size_t>(newLength));
    return;
  }
  assert(newLength < 0 && "ReleaseBuffer past the buffer");
  // The caller may have written its terminator anywhere inside the buffer.
  m_text.resize(
      static_cast<size_t>(std::find(m_text.begin(), m_text.end(), '\0') - m_text.begin()));
}

CString operator+(const CString& left, const CString& right) {
  CString result(left);
  result += right;
  return result;
}

CString operator+(const CString& left, const char* right) {
  CString result(left);
  result += right;
  return result;
}

CString operator+(const char* left, const CString& right) {
  CString result(left);
  result += right;
  return result;
}

CString operator+(const CString& left, char right) {
  CString result(left);
  result += right;
  return result;
}

CString operator+(char left, const CString& right) {
  CString result(left);
  result += right;
  return result;
}

// Carries the length along, so comparing two CStrings takes in zero characters inside them, where
// a plain C string would end.
static std::string_view View(const CString& text) {
  return std::string_view(text.GetString(), static_cast<size_t>(text.GetLength()));
}

bool operator==(const CString& left, const CString& right) { return View(left) == View(right); }
bool operator==(const CString& left, const char* right) { return left.Compare(right) == 0; }
bool operator==(const char* left, const CString& right) { return right.Compare(left) == 0; }
bool operator!=(const CString& left, const CString& right) { return !(left == right); }
bool operator!=(const CString& left, const char* right) { return !(left == right); }
bool operator!=(const char* left, const CString& right) { return !(left == right); }
bool operator<(const CString& left, const CString& right) { return View(left) < View(right); }
bool operator<(const CString& left, const char* right) { return left.Compare(right) < 0; }
// The operands are swapped, so the test is turned round: left < right holds when right compares
// greater than left.
bool operator<(const char* left, const CString& right) { return right.Compare(left) > 0; }
