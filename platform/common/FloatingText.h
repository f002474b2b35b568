#pragma once
// The digits of a finite, non-negative double for %e, %f and %g (no '#' flag), written by
// std::to_chars with no locale and no parsing: the path every exported and shown number takes.
// Exponents come out with their sign and at least three digits (1e+006), as the program writes.
#include <cstddef>

// Writes into buffer and returns the length, or 0 when the text does not fit (the caller then
// takes the general path). type is one of e E f F g G; precision -1 means none given.
std::size_t WriteFloatingText(char* buffer, std::size_t size, double magnitude, char type,
                              int precision);

// The shortest digits that read back as value, in the shorter of the fixed layout (100000,
// 0.001) and the exponent layout with its three-digit exponent (1e+022, 2.5e-005); the fixed one
// on a tie. Returns the length, or 0 when buffer is too small.
std::size_t WriteShortestFloatingText(char* buffer, std::size_t size, double value);
