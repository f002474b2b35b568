/*
 * Runs one page through its life in a frame: the frame gives it a site and objects, Activate
 * creates the dialog, edits set the dirty flag, Apply writes the fields back and Deactivate
 * destroys the dialog. DialogProc links window and page: it stores the page in the window and the
 * window in m_hWnd, and most methods test m_hWnd to know whether a dialog exists. An apply can
 * come from IPropertyPage or from the sheet bridge, and both end in Apply.
 */
#include "platform/component/PropertyPageBase.h"

#include <string>

#include "platform/component/ComModule.h"
#include "platform/component/DialogTemplateSize.h"
#include "platform/component/ReleaseInterface.h"

namespace {

// A string of the library's table in task memory, for the frame to free; empty when absent.
LPOLESTR TaskString(UINT id) {
  // With a buffer size of 0, LoadStringW stores a pointer to the resource itself in text. That
  // string is not null-terminated, so the returned length has to bound the copy.
  const wchar_t* text = nullptr;
  const int length =
      ::LoadStringW(ComModule::Instance().Handle(), id, reinterpret_cast<LPWSTR>(&text), 0);
  const std::wstring value =
      length > 0 ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
  LPOLESTR copy = static_cast<LPOLESTR>(::CoTaskMemAlloc((value.size() + 1) * sizeof(wchar_t)));
  if (!copy) return nullptr;
  value.copy(copy, value.size());
  copy[value.size()] = L'\0';
  return copy;
}

}  // namespace

PropertyPageBase::PropertyPageBase(UINT dialogId, UINT titleId, UINT helpFileId, UINT docStringId)
    : m_dialogId(dialogId),
      m_titleId(titleId),
      m_helpFileId(helpFileId),
      m_docStringId(docStringId) {}

// The derived part is already gone here, so messages sent by DestroyWindow reach this class's own
// ProcessPageMessage.
PropertyPageBase::~PropertyPageBase() {
  if (m_hWnd) ::DestroyWindow(m_hWnd);
  ReleaseObjects();
  ReleaseInterface(m_site);
}

HRESULT PropertyPageBase::SetPageSite(IPropertyPageSite* site) {
  AssignInterface(m_site, site);
  return S_OK;
}

HRESULT PropertyPageBase::Activate(HWND parent, LPCRECT rect, WINBOOL) {
  if (!rect) return E_POINTER;
  // A second Activate without Deactivate between them would lose track of the first dialog.
  if (m_hWnd) return E_UNEXPECTED;
  ::CreateDialogParamW(ComModule::Instance().Handle(), MAKEINTRESOURCEW(m_dialogId), parent,
                       &PropertyPageBase::DialogProc, reinterpret_cast<LPARAM>(this));
  // DialogProc sets m_hWnd during WM_INITDIALOG, before CreateDialogParamW returns, so a null here
  // means that no dialog was made.
  if (!m_hWnd) return E_FAIL;
  ::SetWindowLongA(m_hWnd, GWL_EXSTYLE,
                   ::GetWindowLongA(m_hWnd, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
               TRUE);
  // The bridge keeps the page as void*. The lambda captures nothing, so it converts to a plain
  // function pointer and casts back to the same type that was passed.
  m_sheet.Attach(
      parent, [](void* page) { static_cast<PropertyPageBase*>(page)->Apply(); }, this);
  return S_OK;
}

HRESULT PropertyPageBase::Deactivate() {
  // The host window belongs to the frame and can outlive the dialog, so its window procedure is
  // put back first. Without a dialog both steps do nothing, and the call can be repeated.
  m_sheet.Detach();
  if (m_hWnd) ::DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
  return S_OK;
}

HRESULT PropertyPageBase::GetPageInfo(PROPPAGEINFO* info) {
  if (!info) return E_POINTER;
  SIZE size = {};
  // Measured before the strings are allocated, so this failure leaves nothing to free.
  if (!DialogTemplateSize(ComModule::Instance().Handle(), m_dialogId, &size)) return E_FAIL;
  info->cb = sizeof *info;
  info->pszTitle = TaskString(m_titleId);
  info->size = size;
  info->pszDocString = TaskString(m_docStringId);
  info->pszHelpFile = TaskString(m_helpFileId);
  info->dwHelpContext = 0;
  return S_OK;
}

HRESULT PropertyPageBase::SetObjects(ULONG count, IUnknown** objects) {
  if (count && !objects) return E_POINTER;
  // The new objects replace the old ones; a count of 0 just drops the references held.
  ReleaseObjects();
  for (ULONG i = 0; i < count; ++i) {
    // Nulls are left out, so m_objects can be used and released without a check.
    if (!objects[i]) continue;
    objects[i]->AddRef();
    m_objects.push_back(objects[i]);
  }
  return S_OK;
}

HRESULT PropertyPageBase::Show(UINT command) {
  if (!m_hWnd) return E_UNEXPECTED;
  ::ShowWindow(m_hWnd, static_cast<int>(command));
  return S_OK;
}

HRESULT PropertyPageBase::Move(LPCRECT rect) {
  if (!rect) return E_POINTER;
  if (!m_hWnd) return E_UNEXPECTED;
  ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
               TRUE);
  return S_OK;
}

HRESULT PropertyPageBase::IsPageDirty() { return m_dirty ? S_OK : S_FALSE; }

// Fields that were never shown, or that nobody touched since the last Apply, would otherwise be
// written as zeros.
HRESULT PropertyPageBase::Apply() {
  if (m_hWnd && m_dirty) ApplyToObjects();
  // The flag is cleared even when there was nothing to write.
  SetDirty(false);
  return S_OK;
}

HRESULT PropertyPageBase::Help(LPCOLESTR) { return E_NOTIMPL; }

HRESULT PropertyPageBase::TranslateAccelerator(MSG* message) {
  if (!message) return E_POINTER;
  // S_OK tells the frame that the dialog has consumed the message, for example a Tab key; S_FALSE
  // leaves it to the frame.
  return m_hWnd && ::IsDialogMessageW(m_hWnd, message) ? S_OK : S_FALSE;
}

bool PropertyPageBase::ProcessPageMessage(UINT, WPARAM, LPARAM, INT_PTR&) { return false; }

void PropertyPageBase::SetDirty(bool dirty) {
  // Only the step from clean to dirty is announced. Further edits stay silent until Apply clears
  // the flag.
  if (dirty && !m_dirty) {
    if (m_site) m_site->OnStatusChange(PROPPAGESTATUS_DIRTY | PROPPAGESTATUS_VALIDATE);
    m_sheet.NotifyChanged();
  }
  m_dirty = dirty;
}

void PropertyPageBase::ReleaseObjects() {
  for (IUnknown* object : m_objects) object->Release();
  m_objects.clear();
}

INT_PTR CALLBACK PropertyPageBase::DialogProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  // This message carries the page pointer given to CreateDialogParamW. It is not passed to
  // ProcessPageMessage; TRUE lets the dialog manager set the initial focus.
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(window, DWLP_USER, lParam);
    reinterpret_cast<PropertyPageBase*>(lParam)->m_hWnd = window;
    return TRUE;
  }
  PropertyPageBase* page =
      reinterpret_cast<PropertyPageBase*>(::GetWindowLongPtrW(window, DWLP_USER));
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no page is stored yet.
  if (!page) return FALSE;
  // If the parent destroys the dialog, this keeps m_hWnd from naming a dead window.
  if (message == WM_NCDESTROY && page->m_hWnd == window) page->m_hWnd = nullptr;
  INT_PTR result = 0;
  if (!page->ProcessPageMessage(message, wParam, lParam, result)) return FALSE;
  ::SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
  return TRUE;
}
