/*
 * Wraps a device context and tracks whether the object must delete it. The creating methods set
 * m_bOwned, while Attach and Detach clear it, and each method that takes a new handle first
 * deletes an owned old one. The remaining methods pass to GDI and hand back the previous state for
 * the caller to restore.
 */
#include "platform/classlib/windows/CDC.h"

#include "platform/classlib/CPalette.h"
#include "platform/classlib/windows/CGdiObject.h"

CDC::~CDC() {
  if (m_bOwned) DeleteDC();
}

BOOL CDC::Attach(HDC dc) {
  // A null handle changes nothing: the context held before stays, with its ownership.
  if (!dc) return FALSE;
  if (m_bOwned) DeleteDC();
  m_hDC = dc;
  m_bOwned = FALSE;
  return TRUE;
}

HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = nullptr;
  // From here the caller has to delete or release the handle.
  m_bOwned = FALSE;
  return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
  HDC created = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
  // The new context is made before the old one is deleted, so a failure leaves the object as it
  // was, and dc may even be this object.
  if (!created) return FALSE;
  if (m_bOwned) DeleteDC();
  m_hDC = created;
  m_bOwned = TRUE;
  return TRUE;
}

BOOL CDC::CreateIC(const char* driver, const char* device, const char* output) {
  HDC created = ::CreateICA(driver, device, output, nullptr);
  if (!created) return FALSE;
  if (m_bOwned) DeleteDC();
  m_hDC = created;
  m_bOwned = TRUE;
  return TRUE;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  const BOOL deleted = ::DeleteDC(m_hDC);
  m_hDC = nullptr;
  m_bOwned = FALSE;
  return deleted;
}

HGDIOBJ CDC::SelectObject(CGdiObject* object) {
  return object ? ::SelectObject(m_hDC, object->m_hObject) : nullptr;
}

HPALETTE CDC::SelectPalette(CPalette* palette, BOOL forceBackground) {
  // Without a palette nothing is selected, and the null answer means there is none to select back.
  if (!palette || !palette->GetSafeHandle()) return nullptr;
  return ::SelectPalette(m_hDC, palette->GetSafeHandle(), forceBackground);
}

POINT CDC::GetViewportOrg() const {
  POINT origin = {0, 0};
  ::GetViewportOrgEx(m_hDC, &origin);
  return origin;
}

POINT CDC::SetViewportOrg(int x, int y) {
  POINT previous = {0, 0};
  ::SetViewportOrgEx(m_hDC, x, y, &previous);
  return previous;
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color) {
  // Draws no text: ETO_OPAQUE fills the rectangle with the background colour, which saves creating
  // a brush, and the old colour is put back afterwards.
  const COLORREF previous = ::SetBkColor(m_hDC, color);
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, previous);
}

POINT CDC::MoveTo(int x, int y) {
  POINT previous = {0, 0};
  ::MoveToEx(m_hDC, x, y, &previous);
  return previous;
}
