#pragma once
// MulDiv's answers, checked against the system's own under Wine and against our stand-in on
// the host.
struct MulDivCase {
  int a, b, c, expected;
};

inline constexpr MulDivCase kMulDivCases[] = {
    {10, 10, 3, 33},
    {10, 20, 3, 67},
    {1, 1, 2, 1},
    {-1, 1, 2, -1},
    {1, -1, 2, -1},
    {-1, -1, 2, 1},
    {5, 100, -10, -50},
    {7, 1, 0, -1},
    {0, 5, 0, -1},
    {65536, 65536, 1, -1},
    {46341, 46341, 2, 1073744141},
    {-3, 3, 2, -5},
};
