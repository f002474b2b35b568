/*
 * Hosts the control objects of a dialog template in stages. Load reads the template, creates a
 * site for each item that names an object and builds a template without those items; the dialog
 * manager makes the window from that one, and Activate then places the objects in it. Close undoes
 * both stages and also cleans up after a Load or Activate that stopped halfway. The sites
 * activated by all containers are listed in OpenSites, so SiteOfWindow can find one from its
 * window alone.
 */
#include "platform/classlib/windows/CControlContainer.h"

#include <algorithm>
#include <string>

#include "platform/classlib/windows/COleControlSite.h"
#include "platform/classlib/windows/CWnd.h"

namespace {

bool g_hostingEnabled = false;

std::vector<COleControlSite*>& OpenSites() {
  static std::vector<COleControlSite*> sites;
  return sites;
}

// A resource's bytes, or empty.
std::vector<uint8_t> ResourceBytes(HINSTANCE module, UINT id, LPCSTR type) {
  HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), type);
  if (!found) return {};
  HGLOBAL loaded = ::LoadResource(module, found);
  const auto* bytes = loaded ? static_cast<const uint8_t*>(::LockResource(loaded)) : nullptr;
  if (!bytes) return {};
  // Copied out with its size, so that the readers can check their bounds.
  return std::vector<uint8_t>(bytes, bytes + ::SizeofResource(module, found));
}

// The dialog's initialisation records live under the template's id, resource type 240.
constexpr UINT kDialogInitType = 240;

}  // namespace

void AfxEnableControlContainer() {
  // A failed OleInitialize leaves hosting off, and a later call tries again; S_FALSE, from a
  // thread already initialised, counts as success.
  if (g_hostingEnabled) return;
  // In-place activation needs the thread prepared for OLE, not only for COM.
  if (SUCCEEDED(::OleInitialize(nullptr))) g_hostingEnabled = true;
}

BOOL IsControlContainerEnabled() { return g_hostingEnabled; }

CControlContainer::~CControlContainer() { Close(); }

BOOL CControlContainer::TemplateNamesControls(HINSTANCE module, UINT id) {
  const std::vector<uint8_t> bytes = ResourceBytes(module, id, MAKEINTRESOURCEA(5));  // RT_DIALOG
  DialogTemplateLayout layout;
  if (bytes.empty() || !ReadDialogTemplate(bytes.data(), bytes.size(), layout)) return FALSE;
  return std::any_of(layout.items.begin(), layout.items.end(),
                     [](const DialogTemplateItem& item) { return item.NamesControlObject(); });
}

BOOL CControlContainer::Load(HINSTANCE module, UINT id) {
  // A second Load starts over: the objects of the first are released before anything is read.
  Close();
  const std::vector<uint8_t> bytes = ResourceBytes(module, id, MAKEINTRESOURCEA(5));
  DialogTemplateLayout layout;
  if (bytes.empty() || !ReadDialogTemplate(bytes.data(), bytes.size(), layout)) return FALSE;
  const std::vector<uint8_t> init = ResourceBytes(module, id, MAKEINTRESOURCEA(kDialogInitType));
  std::vector<DialogInitRecord> records;
  // A template without records is fine, and its objects are created without a stream; records that
  // cannot be read fail the whole load.
  if (!init.empty() && !ReadDialogInitRecords(init.data(), init.size(), records)) return FALSE;

  for (size_t i = 0; i < layout.items.size(); ++i) {
    const DialogTemplateItem& item = layout.items[i];
    if (!item.NamesControlObject()) continue;
    CLSID clsid;
    std::wstring name(item.className.begin(), item.className.end());
    bool ok = SUCCEEDED(::CLSIDFromString(const_cast<LPOLESTR>(name.c_str()), &clsid));
    std::vector<uint8_t> stream;
    bool hasStream = false;
    for (const DialogInitRecord& record : records) {
      // Records hold 16-bit control ids, so the item's id is cut to the same width before
      // comparing.
      if (record.control != static_cast<uint16_t>(item.id) ||
          record.message != kLoadControlFromStream)
        continue;
      // Once ok is false it stays false, so a bad class identifier or record keeps CreateControl
      // from being called.
      ok = ok && ControlStreamOfRecord(record.data, stream);
      hasStream = true;
    }
    auto* site = new COleControlSite;
    if (ok) ok = SUCCEEDED(site->CreateControl(clsid, hasStream ? &stream : nullptr));
    if (!ok) {
      // This site is not in m_controls yet, so it is released here; Close takes care of the ones
      // created before it.
      site->Release();
      Close();
      return FALSE;
    }
    // The index counts all items of the template, not just the hosted ones, because Activate uses
    // it to find the place in the tab order.
    m_controls.push_back({item, i, site});
  }
  m_windowTemplate = TemplateWithoutControlObjects(bytes.data(), layout);
  return TRUE;
}

BOOL CControlContainer::Activate(HWND dialog) {
  m_dialog = dialog;
  for (Hosted& hosted : m_controls) {
    const DialogTemplateItem& item = hosted.item;
    // Still in dialog units, which depend on the dialog's font; that is why the window must exist
    // before they are mapped to pixels.
    RECT rect = {item.x, item.y, item.x + item.cx, item.y + item.cy};
    ::MapDialogRect(dialog, &rect);
    // On failure the objects already activated stay active and listed until Close runs.
    if (FAILED(hosted.site->Activate(dialog, rect, static_cast<int>(item.id)))) return FALSE;
    OpenSites().push_back(hosted.site);
    const HWND window = hosted.site->GetControlWindow();
    // The template's tab stop, group and visibility are the item's, whatever the object chose.
    const DWORD kept = WS_TABSTOP | WS_GROUP | WS_VISIBLE | WS_DISABLED;
    // Bits outside the kept set remain the object's own: an item without WS_TABSTOP clears that
    // bit in the window, while a border the object chose survives.
    const DWORD style = static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE));
    ::SetWindowLongA(window, GWL_STYLE, static_cast<LONG>((style & ~kept) | (item.style & kept)));
    // Into the tab order at the item's place: after the window made for the item before it.
    // The items before it are in place already, whether the manager or this loop made them.
    HWND after = HWND_TOP;
    // Counts the windows of earlier items. With an edit box, an object and a button as items 0, 1
    // and 2, the object has index 1: the walk stops at the edit box and puts the object between
    // the two. For index 0 nothing is walked and HWND_TOP makes it first.
    size_t before = 0;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child && before < hosted.index;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
      // The object's window is already a child of the dialog and must not count as one of its own
      // predecessors.
      if (child == window) continue;
      after = child;
      ++before;
    }
    ::SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return TRUE;
}

BOOL CControlContainer::PreTranslateMessage(MSG* msg) {
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
  for (Hosted& hosted : m_controls) {
    const HWND window = hosted.site->GetControlWindow();
    // An object may have child windows holding the focus, so their keys count as its own.
    if (window && (msg->hwnd == window || ::IsChild(window, msg->hwnd)))
      return hosted.site->PassKeyToControl(msg);
  }
  return FALSE;
}

void CControlContainer::Close() {
  for (Hosted& hosted : m_controls) {
    // Done while the site can still name its window; once the site is closed, a bound CWnd could
    // no longer be found this way.
    if (CWnd* bound = CWnd::FromHandlePermanent(hosted.site->GetControlWindow())) bound->Detach();
    auto& open = OpenSites();
    // Erasing does nothing for a site that was never activated, so Close also serves after a
    // failed Load.
    open.erase(std::remove(open.begin(), open.end(), hosted.site), open.end());
    hosted.site->Close();
    hosted.site->Release();
  }
  m_controls.clear();
  m_dialog = nullptr;
}

// Matches the object's own window only; a child window inside the object gives null.
COleControlSite* CControlContainer::SiteOfWindow(HWND window) {
  if (!window) return nullptr;
  for (COleControlSite* site : OpenSites()) {
    if (site->GetControlWindow() == window) return site;
  }
  return nullptr;
}
