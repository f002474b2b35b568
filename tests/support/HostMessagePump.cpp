/*
 * Simulates a thread's message queue and clock for host tests through one shared instance, so
 * state carries over between tests until Reset. Post and PostQuit append to the same queue, and
 * PumpAll drains it, running callbacks and putting a quit request back at the end.
 */
#include "tests/support/HostMessagePump.h"

HostMessagePump& HostMessagePump::Instance() {
  static HostMessagePump instance;
  return instance;
}

void HostMessagePump::Reset() {
  m_queue.clear();
  m_reposted.clear();
  m_dispatched = 0;
  m_pumps = 0;
  m_now = 0;
  m_step = kDefaultClockStep;
}

void HostMessagePump::SetClock(uint32_t now, uint32_t stepPerReading) {
  m_now = now;
  m_step = stepPerReading;
}

// Returns the time before the step: after SetClock(500, 1000) the readings are 500, then 1500.
uint32_t HostMessagePump::ReadClock() {
  const uint32_t now = m_now;
  m_now += m_step;
  return now;
}

void HostMessagePump::Post(std::function<void()> message) {
  Message entry;
  // An empty callback marks a quit request, so an empty message becomes one that does nothing.
  entry.callback = message ? std::move(message) : [] {};
  m_queue.push_back(std::move(entry));
}

void HostMessagePump::PostQuit(int exitCode) {
  Message entry;
  entry.exitCode = exitCode;
  m_queue.push_back(std::move(entry));
}

bool HostMessagePump::QuitPending() const {
  for (const Message& entry : m_queue)
    if (!entry.callback) return true;
  return false;
}

int HostMessagePump::PendingQuitCode() const {
  for (const Message& entry : m_queue)
    if (!entry.callback) return entry.exitCode;
  return 0;
}

void HostMessagePump::PumpAll() {
  ++m_pumps;
  bool quitRequested = false;
  int exitCode = 0;
  // A dispatched message may post further ones; they are taken in the same pump.
  while (!m_queue.empty()) {
    Message entry = std::move(m_queue.front());
    m_queue.pop_front();
    if (!entry.callback) {
      quitRequested = true;
      exitCode = entry.exitCode;
      continue;
    }
    ++m_dispatched;
    entry.callback();
  }
  // Posted after the loop, since inside it the queue would never empty. Quits with codes 3 and 5
  // become one with 5.
  if (quitRequested) {
    m_reposted.push_back(exitCode);
    PostQuit(exitCode);
  }
}
