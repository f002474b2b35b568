#pragma once
// 8-bit text of the ANSI code page; comparisons and case changes are plain byte operations,
// independent of the C library's locale.
#include <string>

#include "platform/common/NumberText.h"
#include "platform/common/Win32Base.h"

class CString {
 public:
  CString() = default;
  CString(const char* text);  // implicit, as callers expect; null is empty
  CString(const char* text, int length);
  explicit CString(char ch, int repeat = 1);
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const char* text);
  CString& operator=(char ch);

  int GetLength() const { return static_cast<int>(m_text.size()); }
  BOOL IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }

  // Out-of-range indexes are programming errors: asserted; GetAt answers '\0' and SetAt
  // changes nothing when assertions are off.
  char GetAt(int index) const;
  void SetAt(int index, char ch);
  char operator[](int index) const { return GetAt(index); }

  operator const char*() const { return m_text.c_str(); }  // LPCSTR for Win32 calls
  const char* GetString() const { return m_text.c_str(); }

  CString& operator+=(const CString& text);
  CString& operator+=(const char* text);
  CString& operator+=(char ch);

  // strcmp order: negative, zero or positive.
  int Compare(const char* text) const;
  // The same with ASCII letters folded to lower case.
  int CompareNoCase(const char* text) const;

  void Format(const char* format, ...) VELLOR_PRINTF_FORMAT(2, 3);

  // Counts and positions are clamped to the string, as the callers of these rely on.
  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;

  // Index of the first match at or after `start`, -1 when there is none.
  int Find(char ch, int start = 0) const;
  int Find(const char* text, int start = 0) const;
  int ReverseFind(char ch) const;

  // ASCII letters only.
  void MakeUpper();
  void MakeLower();
  // Removes spaces, tabs, CR, LF, VT and FF.
  void TrimLeft();
  void TrimRight();

  // A writable buffer of at least `minLength` characters plus a terminator, for calls that fill
  // one; ReleaseBuffer then sets the length (-1: up to the first '\0').
  char* GetBuffer(int minLength);
  void ReleaseBuffer(int newLength = -1);

 private:
  std::string m_text;
};

CString operator+(const CString& left, const CString& right);
CString operator+(const CString& left, const char* right);
CString operator+(const char* left, const CString& right);
CString operator+(const CString& left, char right);
CString operator+(char left, const CString& right);

bool operator==(const CString& left, const CString& right);
bool operator==(const CString& left, const char* right);
bool operator==(const char* left, const CString& right);
bool operator!=(const CString& left, const CString& right);
bool operator!=(const CString& left, const char* right);
bool operator!=(const char* left, const CString& right);
bool operator<(const CString& left, const CString& right);
bool operator<(const CString& left, const char* right);
bool operator<(const char* left, const CString& right);
