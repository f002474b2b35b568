#pragma once
// Templates of the control container tests (ids clear of the program's own).
#define IDD_GRID_ALONE 900
#define IDD_UNKNOWN_CONTROL 901
#define IDD_BAD_RECORD 902
#define IDC_FIRST_BUTTON 910
#define IDC_LAST_BUTTON 911
#define IDC_TEST_GRID 912
#define IDD_RECORDING 903
#define IDD_RECORDING_NEW 904
