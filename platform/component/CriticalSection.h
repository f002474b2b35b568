#pragma once
// A Win32 critical section that the module sets up in DllMain and deletes at detach, and a
// guard that holds it for a scope.
#include <windows.h>

class CriticalSection {
 public:
  CriticalSection() = default;
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  void Init();
  void Term();
  void Enter();
  void Leave();

 private:
  CRITICAL_SECTION m_section{};
  bool m_initialized = false;
};

class CriticalSectionLock {
 public:
  explicit CriticalSectionLock(CriticalSection& section) : m_section(section) { m_section.Enter(); }
  ~CriticalSectionLock() { m_section.Leave(); }
  CriticalSectionLock(const CriticalSectionLock&) = delete;
  CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

 private:
  CriticalSection& m_section;
};
