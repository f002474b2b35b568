#pragma once
// The colour-map build's pause between rows: the thread's windows are answered, and the
// progress window's Abort button is read.
#include "platform/common/win32_base.h"
#include "vellor/analysis/ProgressDlg.h"

// Handles every pending message (a quit request is held back and posted again afterwards)
// and returns the progress window's m_abortRequested.
BOOL PumpMessages(CProgressDlg& progress);
