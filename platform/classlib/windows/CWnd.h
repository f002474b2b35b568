#pragma once
#include "platform/classlib/CCmdTarget.h"
#include "platform/classlib/CString.h"

// A window of ours: the object lives as long as its HWND and receives its messages through the
// message map; what no map handles goes to the default window procedure. Windows of the
// system's classes (common controls) take part by being subclassed. A view's window is also a
// CView, with one command target for both (hence the virtual base).
class CWnd : public virtual CCmdTarget {
 public:
  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND GetSafeHwnd() const { return m_hWnd; }
  // The object of one of our windows; null for windows that are not ours.
  static CWnd* FromHandlePermanent(HWND hWnd);

  // Creates the window; PreCreateWindow may change every field first. A null class name means
  // the class library's plain window class. FALSE when the window could not be made, after
  // PostNcDestroy has run.
  BOOL CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                int width, int height, HWND parent, HMENU menuOrId, void* createParam = nullptr);
  BOOL CreateEx(DWORD exStyle, const char* title, DWORD style, int x, int y, int width, int height,
                HWND parent, HMENU menu) {
    return CreateEx(exStyle, nullptr, title, style, x, y, width, height, parent, menu);
  }
  // A child window with control id `id`.
  BOOL Create(const char* className, const char* title, DWORD style, const RECT& rect, CWnd* parent,
              UINT id, void* createParam = nullptr);
  // Takes over a window of another class; its own procedure still does the default work.
  BOOL SubclassWindow(HWND hWnd);
  BOOL DestroyWindow();

  BOOL ShowWindow(int showCommand) { return ::ShowWindow(m_hWnd, showCommand); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  void SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text); }
  CString GetWindowText() const;
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  void SetDlgCtrlID(int id) { ::SetWindowLongA(m_hWnd, GWL_ID, id); }
  CWnd* GetParent() const { return FromHandlePermanent(::GetParent(m_hWnd)); }
  // The window of ours with control id `id` among the children.
  CWnd* GetDlgItem(int id) const { return FromHandlePermanent(::GetDlgItem(m_hWnd, id)); }
  void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
  void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
  }
  void MoveWindow(const RECT& rect, BOOL repaint = TRUE) {
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
  }
  void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }
  void ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
  }
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
  }
  void SetFocus() { ::SetFocus(m_hWnd); }

  // The frame window that holds this one (the nearest frame among the parents), or null.
  class CFrameWnd* GetParentFrame() const;
  virtual BOOL IsFrameWnd() const { return FALSE; }

  // Before the message goes to the window: TRUE when it was handled here (accelerators,
  // dialog keys). The application asks the window under the message and its parents.
  virtual BOOL PreTranslateMessage(MSG* msg) {
    (void)msg;
    return FALSE;
  }

  // Commands run through the targets this window routes to (just itself by default).
  BOOL OnCmdMsg(UINT commandId) override;

  // Binds a window to this object without taking over its procedure (dialogs, whose
  // procedure is the dialog manager's); Detach undoes it.
  void Attach(HWND hWnd);
  HWND Detach();

  HWND m_hWnd = nullptr;

 protected:
  virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The message-map part of WindowProc; TRUE when a handler ran.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // WM_COMMAND: menu items, accelerators and button clicks become commands.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // WM_NOTIFY from a child control.
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // After the last message of the window; frames and views delete themselves here.
  virtual void PostNcDestroy() {}

  // The class name of the class library's plain window class.
  static const char* RegisteredClassName();

 private:
  friend LRESULT CALLBACK VellorWindowProcedure(HWND, UINT, WPARAM, LPARAM);

  WNDPROC m_superProc = nullptr;  // the procedure of a subclassed system class
};

// Registers (once per distinct set of values) a window class whose windows are ours and
// answers its name; a view chooses its styles, cursor and background with it.
const char* RegisterOwnWindowClass(UINT classStyle, HCURSOR cursor = nullptr,
                                   HBRUSH background = nullptr, HICON icon = nullptr);

// Menu, accelerator and button commands go through the message maps of `target` with the id as
// the handler's argument; FALSE when none of its maps handles the command.
BOOL DispatchCommandTo(CCmdTarget* target, UINT commandId);
// Whether `target`'s message maps have a command handler for `commandId`.
BOOL HasCommandHandler(const CCmdTarget* target, UINT commandId);
