#pragma once
// A logical palette: its version and entries, and in the Windows build the GDI palette made
// from them, which the object owns and deletes.
#include <vector>

#include "platform/classlib/CObject.h"
#include "platform/common/Win32Base.h"

class CPalette : public CObject {
 public:
  CPalette() = default;
  ~CPalette() override;
  CPalette(const CPalette&) = delete;
  CPalette& operator=(const CPalette&) = delete;

  // Takes the description's version and entries, replacing what the object held. FALSE, with
  // the object left empty, for a null description, no entries, or when the system cannot
  // create the GDI palette.
  BOOL CreatePalette(const LOGPALETTE* description);
  // Forgets the entries and deletes the GDI palette.
  void DeleteObject();

  BOOL IsEmpty() const { return m_entries.empty(); }
  WORD GetVersion() const { return m_version; }
  UINT GetEntryCount() const { return static_cast<UINT>(m_entries.size()); }
  // Copies up to `count` entries from index `start`; answers how many were copied.
  UINT GetEntries(UINT start, UINT count, PALETTEENTRY* entries) const;

#ifdef _WIN32
  HPALETTE GetSafeHandle() const { return m_hPalette; }
  operator HPALETTE() const { return m_hPalette; }
#endif

 private:
  WORD m_version = 0;
  std::vector<PALETTEENTRY> m_entries;
#ifdef _WIN32
  HPALETTE m_hPalette = nullptr;
#endif
};
