/*
 * Answers the thread's messages at a limited rate and reports the abort flag, which a handled
 * message may set.
 */
#include "vellor/analysis/PumpMessages.h"

#include "platform/classlib/MessagePump.h"

BOOL PumpMessages(CProgressDlg& progress) {
  PumpPendingMessages();
  return progress.m_abortRequested;
}

BOOL PumpMessagesWhenDue(CProgressDlg& progress) {
  if (!progress.m_pumping) return progress.m_abortRequested;
  const uint32_t now = MessagePumpClock();
  // Unsigned subtraction survives the clock's wrap-around: 5 - 0xFFFFFFFE is 7.
  if (progress.m_pumpedSinceOpen && now - progress.m_lastPumpTime < kPumpIntervalMs)
    return progress.m_abortRequested;
  progress.m_pumpedSinceOpen = TRUE;
  progress.m_lastPumpTime = now;
  return PumpMessages(progress);
}
