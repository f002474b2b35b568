#pragma once
// UTF-8 <-> UTF-16 for the Win32 side of the component platform.
#include <string>

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);
