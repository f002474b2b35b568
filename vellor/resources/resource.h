#pragma once
// Resource ids of the program, for the code and the resource script (nothing but #define
// lines and the includes of other such files).
#include "platform/classlib/windows/FrameworkIds.h"
#include "vellor/resources/AnalysisResources.h"
#include "vellor/resources/DocumentResources.h"

// Menu, accelerators, tool bar, tool-bar bitmap, icon and document string of the main frame.
#define IDR_MAINFRAME 2

// Commands of the views.
#define ID_MODE_CENTROID 32771
#define ID_MODE_AUTOLINE 32772
#define ID_MODE_MANUAL 32773
#define ID_MODE_CURVE_COLOUR 32786
#define ID_MODE_PRECISE_TRACE 32790
#define ID_ERASE_GRID_LINES 32791

// Edit, Copy Table (the frame handles it).
#define ID_EDIT_COPY_TABLE 32793

// Status-bar indicators of the plot coordinates.
#define ID_INDICATOR_X 9
#define ID_INDICATOR_Y 10

// Dialogs.
#define IDD_ABOUTBOX 100
#define IDD_PROMPT 101
#define IDC_PROMPT_TEXT 101

// Cursors of the digitizing modes.
#define IDC_CENTROID 112
#define IDC_AUTOLINE 114

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Edit Data.
#define IDD_EDIT_DATA 106
#define IDC_GRID 114
#define IDC_DELETE_ROWS 119
#define IDC_CLEAR_ALL 122
#define IDC_COPY 123
#define IDC_DATA_SET 142
