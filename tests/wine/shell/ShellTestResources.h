#pragma once
// Resources of the window-side tests (ids apart from the program's own).
#define IDD_EXCHANGE_TEST 900
#define IDC_TEST_NUMBER 901
#define IDC_TEST_COUNT 902
#define IDC_TEST_FLAG 903

#define IDR_TEST_FRAME 950
#define ID_TEST_VIEW_COMMAND 40001
#define ID_TEST_DOC_COMMAND 40002
#define ID_TEST_FRAME_COMMAND 40003
#define ID_TEST_APP_COMMAND 40004
#define ID_TEST_UNHANDLED 40005
#define ID_TEST_CHECKED 40006
