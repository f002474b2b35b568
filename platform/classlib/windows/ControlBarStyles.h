#pragma once
// Styles of tool bars and status bars, kept apart from the window's own style bits.
#include <windows.h>

constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;

constexpr DWORD CBRS_TOOLTIPS = 0x0010;      // tool tips from the command's string
constexpr DWORD CBRS_FLYBY = 0x0020;         // the command's prompt in the status bar on hover
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040;  // the bar changes its shape with the side it is on

// The class library's ids of the frame's children.
constexpr UINT IDW_TOOL_BAR = 0xE800;
constexpr UINT IDW_STATUS_BAR = 0xE801;
constexpr UINT IDW_FIRST_PANE = 0xE900;
