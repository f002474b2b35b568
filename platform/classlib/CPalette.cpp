/*
 * Keeps a copy of a palette's version and entries in step with the GDI palette on Windows,
 * releasing the old one before each creation.
 */
#include "platform/classlib/CPalette.h"

#include <algorithm>

CPalette::~CPalette() { DeleteObject(); }

BOOL CPalette::CreatePalette(const LOGPALETTE* description) {
  // Comes before the checks, so a refused description also leaves the palette empty.
  DeleteObject();
  if (!description || description->palNumEntries == 0) return FALSE;
#ifdef _WIN32
  m_hPalette = ::CreatePalette(description);
  if (!m_hPalette) return FALSE;
#endif
  m_version = description->palVersion;
  m_entries.assign(description->palPalEntry, description->palPalEntry + description->palNumEntries);
  return TRUE;
}

void CPalette::DeleteObject() {
#ifdef _WIN32
  if (m_hPalette) ::DeleteObject(m_hPalette);
  m_hPalette = nullptr;
#endif
  m_version = 0;
  m_entries.clear();
}

UINT CPalette::GetEntries(UINT start, UINT count, PALETTEENTRY* entries) const {
  if (!entries || start >= m_entries.size()) return 0;
  // With 16 entries, start 10 and count 20 copy 6.
  const UINT copied = std::min<UINT>(count, GetEntryCount() - start);
  std::copy_n(m_entries.begin() + start, copied, entries);
  return copied;
}
