#include "vellor/analysis/PumpMessages.h"

#include "platform/classlib/MessagePump.h"

BOOL PumpMessages(CProgressDlg& progress) {
  PumpPendingMessages();
  return progress.m_abortRequested;
}
