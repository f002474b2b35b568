/*
 * Pairs BeginPaint with EndPaint, detaching the handle before EndPaint releases it.
 */
#include "platform/classlib/windows/CPaintDC.h"

#include "platform/classlib/windows/CWnd.h"

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC() {
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}
