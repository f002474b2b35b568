#pragma once
#include <vector>

#include "platform/classlib/windows/CCreateContext.h"
#include "platform/classlib/windows/CWnd.h"
#include "platform/classlib/windows/ControlBarStyles.h"

class CCmdUI;
class CControlBar;
class CDocument;
class CStatusBar;
class CView;

// A top-level frame: its menu, accelerators and icon, its bars along the sides and its panes in
// the rest of the client area. Commands go to the active view, its document, the frame and the
// application, in that order; one that none of them handles is disabled. The frame deletes
// itself when its window is gone, and the application ends when its main frame closes.
class CFrameWnd : public CWnd {
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  BOOL Create(const char* title, DWORD style = WS_OVERLAPPEDWINDOW);
  // The frame of resource `resourceId`: the menu, the accelerator table and the icon with that
  // id, the title from the string with that id (up to its first '\n'), and the panes made by
  // OnCreateClient from `context`. On failure the object has deleted itself.
  virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                         CCreateContext* context = nullptr);
  BOOL IsFrameWnd() const override { return TRUE; }

  // The title shows the document's name before the application's: "Untitled - Vellor".
  void UpdateFrameTitle(const char* documentName);
  // The same from the active document, when the title has changed.
  virtual void OnUpdateFrameTitle();

  CView* GetActiveView() const { return m_pActiveView; }
  // Makes `view` the pane that commands go to first, and gives it the focus.
  void SetActiveView(CView* view, BOOL notify = TRUE);
  // The active view's document, or the one the frame was made for.
  CDocument* GetActiveDocument() const;

  // Command routing: the targets in order, then the routed command and its enabling.
  std::vector<CCmdTarget*> GetCommandRoute() const;
  BOOL OnCmdMsg(UINT commandId) override;
  // Runs the first enabling handler on the route; when none sets the state, the command is
  // enabled exactly when some target handles it.
  void UpdateCommand(CCmdUI& state);

  // Bars: a bar adds itself when it is created; the frame places the bars on their sides and
  // the panes (the child with id IDW_FIRST_PANE) in what is left.
  void AddControlBar(CControlBar* bar);
  void EnableDocking(DWORD sides) { m_dwDockSides = sides & CBRS_ALIGN_ANY; }
  // Puts `bar` on `side` (its own side when 0), out of its floating window if it had one, and
  // lays the frame out again.
  void DockControlBar(CControlBar* bar, DWORD side = 0);
  // Takes `bar` off its side into a floating window with its top left corner at a screen
  // point, or moves that window there when it floats already.
  void FloatControlBar(CControlBar* bar, POINT screen);
  // Whether a screen point lies over the frame's client area.
  BOOL IsOverClientArea(POINT screen) const;
  // The side among `allowed` (and the frame's own docking sides) nearest to a screen point.
  DWORD DockSideNearest(POINT screen, DWORD allowed) const;
  void ShowControlBar(CControlBar* bar, BOOL show);
  virtual void RecalcLayout();

  // Pane 0 of the status bar: a text, a command's prompt, or the idle message.
  void SetMessageText(const char* text);
  void SetPromptText(UINT commandId);
  void ShowIdleMessage();
  CStatusBar* GetMessageBar() const;

  // At idle time: the bars show their commands' states, the title follows the document.
  virtual void OnIdleUpdateCmdUI();

  // Help mode (Shift+F1): the next click names the command or window to get help on.
  void EnterHelpMode();
  BOOL IsHelpMode() const { return m_bHelpMode; }

  // Accelerators of the frame's table.
  BOOL PreTranslateMessage(MSG* msg) override;

  HACCEL m_accelerators = nullptr;
  UINT m_helpResourceId = 0;  // the frame's resource id, for its help context

 protected:
  virtual int OnCreate(LPCREATESTRUCT cs);
  // Makes the panes; the default is one view of the context's class.
  virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
  // A view of the context's class as a child of this frame.
  CWnd* CreateView(CCreateContext* context, UINT id = IDW_FIRST_PANE);

  void OnClose();
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnSetFocus();
  void OnInitMenuPopup(HMENU popup, UINT index, BOOL systemMenu);
  void OnMenuSelect(UINT itemId, UINT flags, HMENU menu);
  void OnExitMenuLoop();
  void OnPaletteChanged(HWND focusWnd);
  BOOL OnSetCursor(HWND wnd, UINT hitTest, UINT message);
  void OnLButtonDown(UINT flags, POINT point);
  void OnRButtonDown(UINT flags, POINT point);
  void OnCaptureChanged(HWND gaining);
  void OnBarCheck(UINT id);
  void OnUpdateControlBarMenu(CCmdUI* state);
  void OnUpdateKeyIndicator(CCmdUI* state);

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()

 private:
  void ExitHelpMode();
  CControlBar* FindBar(UINT id) const;

  CView* m_pActiveView = nullptr;
  CDocument* m_pCreatedForDocument = nullptr;
  std::vector<CControlBar*> m_controlBars;
  DWORD m_dwDockSides = 0;
  BOOL m_bHelpMode = FALSE;
  BOOL m_bMenuPromptShown = FALSE;
};
