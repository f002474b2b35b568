/*
 * Wraps a Win32 critical section with a flag that makes repeated Init or Term calls harmless.
 * Enter and Leave do not test it, so they belong between the two.
 */
#include "platform/component/CriticalSection.h"

void CriticalSection::Init() {
  if (m_initialized) return;
  ::InitializeCriticalSection(&m_section);
  m_initialized = true;
}

void CriticalSection::Term() {
  if (!m_initialized) return;
  ::DeleteCriticalSection(&m_section);
  m_initialized = false;
}

void CriticalSection::Enter() { ::EnterCriticalSection(&m_section); }

void CriticalSection::Leave() { ::LeaveCriticalSection(&m_section); }
