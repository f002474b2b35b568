/*
 * Borrows the window's context through Attach, so CDC does not own it, and returns it with
 * ReleaseDC.
 */
#include "platform/classlib/windows/CClientDC.h"

#include "platform/classlib/windows/CWnd.h"

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() {
  if (HDC dc = Detach()) ::ReleaseDC(m_hWnd, dc);
}
