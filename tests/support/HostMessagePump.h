#pragma once
// The thread's message queue on the host: tests post "messages" (callbacks run when the pump
// dispatches them) and quit requests, and see what the pump did with them.
#ifdef _WIN32
#error "The Windows build pumps the system's queue"
#endif

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class HostMessagePump {
 public:
  static HostMessagePump& Instance();

  // Empties the queue and forgets what was recorded.
  void Reset();

  void Post(std::function<void()> message);
  void PostQuit(int exitCode);

  size_t PendingCount() const { return m_queue.size(); }
  // The quit request waiting in the queue, if any.
  bool QuitPending() const;
  int PendingQuitCode() const;

  size_t DispatchedCount() const { return m_dispatched; }
  size_t PumpCount() const { return m_pumps; }
  // Exit codes of the quit requests the pump posted again, in order.
  const std::vector<int>& RepostedQuits() const { return m_reposted; }

  // Used by the test user interface's PumpPendingMessages.
  void PumpAll();

  // The clock behind the test user interface's PumpClock. Each reading moves it on by the step; the
  // default step of a second makes every look find a pump due.
  void SetClock(uint32_t now, uint32_t stepPerReading);
  uint32_t ReadClock();

 private:
  struct Message {
    std::function<void()> callback;  // empty for a quit request
    int exitCode = 0;
  };
  std::deque<Message> m_queue;
  std::vector<int> m_reposted;
  size_t m_dispatched = 0;
  size_t m_pumps = 0;
  uint32_t m_now = 0;
  uint32_t m_step = kDefaultClockStep;
  static constexpr uint32_t kDefaultClockStep = 1000;
};
