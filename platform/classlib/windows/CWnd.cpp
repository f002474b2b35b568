/*
 * Binds window handles to CWnd objects and turns window messages into calls on them. CreateEx
 * parks the object in g_windowBeingCreated, and the first message reaching VellorWindowProcedure
 * enters it in the handle map. From then on messages go through WindowProc and OnWndMsg to
 * OnCommand, OnNotify or the message maps, and what stays unhandled goes to DefWindowProc.
 * WM_NCDESTROY undoes the binding and calls PostNcDestroy, after which the object may no longer
 * exist.
 */
#include "platform/classlib/windows/CWnd.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/classlib/windows/CFrameWnd.h"

namespace {

const char kWindowClassName[] = "VellorWindow";

// Every window of ours by its handle. One user-interface thread: no lock.
std::unordered_map<HWND, CWnd*>& WindowMap() {
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}

// The object whose window CreateWindowEx is making: its first message binds the two.
CWnd* g_windowBeingCreated = nullptr;

// Reaches the protected message map of any target, to look a handler up without running it.
struct MessageMapAccess : CCmdTarget {
  static const MessageMap* Of(const CCmdTarget* target) {
    using Getter = const MessageMap* (CCmdTarget::*)() const;
    // C++ lets a derived struct form a pointer to a protected member only when it is named through
    // that struct. The pointer still has CCmdTarget's type, so it can be applied to any target.
    const Getter getter = &MessageMapAccess::GetMessageMap;
    return (target->*getter)();
  }
};

}  // namespace

LRESULT CALLBACK VellorWindowProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
  // The pending object is cleared before its first message is handled, because that handler may
  // create further windows, which must not be bound to the same object.
  if (!wnd && g_windowBeingCreated) {
    wnd = g_windowBeingCreated;
    g_windowBeingCreated = nullptr;
    wnd->Attach(hWnd);
  }
  if (!wnd) return ::DefWindowProcA(hWnd, message, wParam, lParam);

  const LRESULT result = wnd->WindowProc(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    wnd->Detach();
    wnd->m_superProc = nullptr;
    // PostNcDestroy may delete the object, so it comes last and only the local result is used
    // afterwards.
    wnd->PostNcDestroy();
  }
  return result;
}

const char* RegisterOwnWindowClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  static std::vector<std::string> names;
  // Equal values give equal names, which is how an earlier registration is found again. With
  // 64-bit handles the longest name is 7 + 8 + 3 * 17 = 66 characters, well within the buffer.
  char name[96];
  wsprintfA(name, "Vellor:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
            static_cast<void*>(background), static_cast<void*>(icon));
  for (const std::string& known : names)
    if (known == name) return known.c_str();
  WNDCLASSA wc = {};
  wc.style = classStyle;
  wc.lpfnWndProc = &VellorWindowProcedure;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.hIcon = icon;
  wc.lpszClassName = name;
  if (!::RegisterClassA(&wc)) return nullptr;
  names.emplace_back(name);
  return names.back().c_str();
}

BOOL DispatchCommandTo(CCmdTarget* target, UINT commandId) {
  if (!target) return FALSE;
  LRESULT ignored = 0;
  return target->DispatchMessageMap(WM_COMMAND, commandId, commandId, 0, ignored);
}

BOOL HasCommandHandler(const CCmdTarget* target, UINT commandId) {
  if (!target) return FALSE;
  // Walks from the target's own map to its bases; a null handler ends each entry table, and both
  // ends of an id range count. Only the maps are searched, not other targets that an OnCmdMsg
  // override might route to.
  for (const MessageMap* map = MessageMapAccess::Of(target); map; map = map->base) {
    for (const MessageMapEntry* entry = map->entries; entry->handler; ++entry) {
      if (entry->message == WM_COMMAND && commandId >= entry->idFirst && commandId <= entry->idLast)
        return TRUE;
    }
  }
  return FALSE;
}

CWnd::~CWnd() {
  if (!m_hWnd) return;
  const HWND hWnd = m_hWnd;
  // By now the derived parts of the object are gone, so the window is unbound before it is
  // destroyed. Its last messages then go to the restored system procedure or to DefWindowProc, and
  // PostNcDestroy is not called on this path.
  if (m_superProc) ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
  m_superProc = nullptr;
  Detach();
  ::DestroyWindow(hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  if (!hWnd) return nullptr;
  const auto found = WindowMap().find(hWnd);
  return found == WindowMap().end() ? nullptr : found->second;
}

void CWnd::Attach(HWND hWnd) {
  m_hWnd = hWnd;
  if (hWnd) WindowMap()[hWnd] = this;
}

HWND CWnd::Detach() {
  const HWND hWnd = m_hWnd;
  if (hWnd) {
    const auto found = WindowMap().find(hWnd);
    // The entry is erased only if it still names this object, so a handle since bound to another
    // object keeps its binding.
    if (found != WindowMap().end() && found->second == this) WindowMap().erase(found);
  }
  m_hWnd = nullptr;
  return hWnd;
}

const char* CWnd::RegisteredClassName() {
  static const char* name = nullptr;
  // The static pointer only records success, so a failed registration is tried again on the next
  // call.
  if (!name) {
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &VellorWindowProcedure;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kWindowClassName;
    if (::RegisterClassA(&wc)) name = kWindowClassName;
  }
  return kWindowClassName;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!cs.lpszClass) cs.lpszClass = RegisteredClassName();
  return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menuOrId, void* createParam) {
  CREATESTRUCTA cs = {};
  cs.dwExStyle = exStyle;
  cs.lpszClass = className;
  cs.lpszName = title;
  cs.style = static_cast<LONG>(style);
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.hwndParent = parent;
  cs.hMenu = menuOrId;
  cs.hInstance = ::GetModuleHandleA(nullptr);
  cs.lpCreateParams = createParam;
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }

  // Creation can nest, as when a WM_CREATE handler makes child windows. The previous value is put
  // back afterwards: null if the outer window is already bound, its object if it is still waiting.
  CWnd* const outer = g_windowBeingCreated;
  g_windowBeingCreated = this;
  const HWND created = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                         static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                         cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // Still pending means that no message came through VellorWindowProcedure, so the window belongs
  // to a class with another procedure. The answer is taken into a local because after a failed
  // creation the object may already be deleted.
  const bool neverBound = g_windowBeingCreated == this;
  g_windowBeingCreated = outer;
  if (!created) {
    // A window that was bound has gone through WM_NCDESTROY and PostNcDestroy already.
    if (neverBound) PostNcDestroy();
    return FALSE;
  }
  // A class of the system's: take it over now that it exists.
  if (neverBound) SubclassWindow(created);
  return TRUE;
}

BOOL CWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* createParam) {
  return CreateEx(0, className, title, style | WS_CHILD, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), createParam);
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  // One object holds one window and one window has one object. The binding is made before the
  // procedure is swapped, since VellorWindowProcedure gives messages of unknown handles to
  // DefWindowProc and would bypass the control's own behaviour.
  if (!hWnd || m_hWnd || FromHandlePermanent(hWnd)) return FALSE;
  Attach(hWnd);
  m_superProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&VellorWindowProcedure)));
  return TRUE;
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

CString CWnd::GetWindowText() const {
  const int length = ::GetWindowTextLengthA(m_hWnd);
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  ::GetWindowTextA(m_hWnd, buffer.data(), length + 1);
  return CString(buffer.data());
}

CFrameWnd* CWnd::GetParentFrame() const {
  // The search starts at the parent, so a frame does not find itself, and windows without an
  // object are passed over.
  for (HWND parent = ::GetParent(m_hWnd); parent; parent = ::GetParent(parent)) {
    CWnd* wnd = FromHandlePermanent(parent);
    if (wnd && wnd->IsFrameWnd()) return static_cast<CFrameWnd*>(wnd);
  }
  return nullptr;
}

BOOL CWnd::OnCmdMsg(UINT commandId) { return DispatchCommandTo(this, commandId); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (OnWndMsg(message, wParam, lParam, result)) return result;
  return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  if (message == WM_COMMAND) return OnCommand(wParam, lParam);
  if (message == WM_NOTIFY) return OnNotify(wParam, lParam, result);
  return DispatchMessageMap(message, 0, wParam, lParam, result);
}

// A menu item or accelerator has lParam 0 and passes whatever its high word. A button click with
// wParam 0x00000065 has code 0, BN_CLICKED, and becomes command 101. A FALSE result sends the
// message on to DefWindowProc.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Of a control's notifications only the click is a command.
  if (lParam != 0 && HIWORD(wParam) != BN_CLICKED) return FALSE;
  return OnCmdMsg(LOWORD(wParam));
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
  (void)wParam;
  (void)lParam;
  (void)result;
  return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_superProc) return ::CallWindowProcA(m_superProc, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}
