#pragma once
// Command, dialog and control ids of the document and its dialogs, for the code and the
// resource script (which may include this file: it holds nothing but #define lines).

// Commands the document handles.
#define ID_AXIS_SETTINGS 32768
#define ID_LOAD_BITMAP 32770
#define ID_RESTRICT_X 32775
#define ID_REGION_OF_INTEREST 32777
#define ID_EXPORT_DATA 32778
#define ID_NEW_DATA_SET 32785
#define ID_EDIT_UNDO 57643
#define ID_EDIT_DATA 32769

// The calibration dialogs.
#define IDD_ORIGIN 102
#define IDD_XAXIS_LIMIT 103
#define IDD_YAXIS_LIMIT 104
#define IDD_AXIS_SETTINGS 105
#define IDC_ORIGIN_X 102
#define IDC_ORIGIN_Y 103
#define IDC_X_LIMIT 104
#define IDC_Y_LIMIT 105

// Plot Axes Settings.
#define IDC_ORIGIN_PIXEL_X 102
#define IDC_ORIGIN_PIXEL_Y 103
#define IDC_ORIGIN_VALUE_X 108
#define IDC_ORIGIN_VALUE_Y 109
#define IDC_X_LIMIT_PIXEL_X 110
#define IDC_X_LIMIT_PIXEL_Y 111
#define IDC_X_LIMIT_VALUE 112
#define IDC_Y_LIMIT_PIXEL_X 113
#define IDC_Y_LIMIT_PIXEL_Y 114
#define IDC_Y_LIMIT_VALUE 115
#define IDC_LOG_X 116
#define IDC_LOG_Y 117

// Restrict X Value.
#define IDD_RESTRICT_X 116
#define IDC_RESTRICT_X_VALUE 112
#define IDC_RESTRICT_AUTO 128
#define IDC_RESTRICT_INCREMENT 134
#define IDC_RESTRICT_NEXT 135

// Region of Interest.
#define IDD_REGION_OF_INTEREST 117
#define IDC_REGION_MIN_X 129
#define IDC_REGION_MAX_X 130
#define IDC_REGION_MIN_Y 131
#define IDC_REGION_MAX_Y 132
#define IDC_RESTRICT_DIGITIZING 133

// Export Table.
#define ID_EXPORT_TABLE 32792
#define IDD_EXPORT_TABLE 150
#define IDC_TABLE_CSV 2300
#define IDC_TABLE_TSV 2301
#define IDC_TABLE_HEADER 2302
#define IDC_TABLE_EXACT 2303
#define IDC_TABLE_G 2304
#define IDC_TABLE_SETS 2305
#define IDC_TABLE_FUNCTION 2306
#define IDC_TABLE_AT_UNION 2307
#define IDC_TABLE_AT_SET 2308
#define IDC_TABLE_AT_STEP 2309
#define IDC_TABLE_AT_COUNT 2310
#define IDC_TABLE_LINEAR 2311
#define IDC_TABLE_MONOTONE 2312
#define IDC_TABLE_EMPTY 2313
#define IDC_TABLE_CLAMP 2314
#define IDC_TABLE_SORT 2315
#define IDC_TABLE_SET_LIST 2320
#define IDC_TABLE_FROM 2321
#define IDC_TABLE_TO 2322
#define IDC_TABLE_STEP 2323
#define IDC_TABLE_COUNT 2324
#define IDC_TABLE_NOTE 2325
