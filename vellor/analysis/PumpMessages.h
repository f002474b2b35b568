#pragma once
// The colour-map build's pause between rows: the thread's windows are answered, and the
// progress window's Abort button is read.
#include <cstdint>

#include "platform/common/Win32Base.h"
#include "vellor/analysis/ProgressDlg.h"

// Handles every pending message (a quit request is held back and posted again afterwards)
// and returns the progress window's m_abortRequested.
BOOL PumpMessages(CProgressDlg& progress);

// The passes report after every row or code, but one look at the queue costs tens of
// microseconds on some systems: messages are handled at most this often.
constexpr uint32_t kPumpIntervalMs = 10;

// PumpMessages at the first report after the window opened and then whenever kPumpIntervalMs
// have passed since the last pump; in between only the abort flag is read.
BOOL PumpMessagesWhenDue(CProgressDlg& progress);
