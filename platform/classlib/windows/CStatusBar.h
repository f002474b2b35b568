#pragma once
#include <vector>

#include "platform/classlib/CString.h"
#include "platform/classlib/windows/CControlBar.h"

// The status bar of the common controls with panes named by indicator ids. Pane 0 of id 0 (a
// separator) takes the room the others leave; every other pane is as wide as the string with
// its id, and keeps that width whatever it later shows. An indicator whose command is disabled
// shows nothing.
class CStatusBar : public CControlBar {
 public:
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
              UINT id = IDW_STATUS_BAR);
  BOOL SetIndicators(const UINT* ids, int count);

  int GetCount() const { return static_cast<int>(m_panes.size()); }
  UINT GetItemID(int index) const { return m_panes[static_cast<size_t>(index)].id; }
  // The pane of indicator `id`, -1 for none.
  int CommandToIndex(UINT id) const;
  BOOL SetPaneText(int index, const char* text, BOOL update = TRUE);
  CString GetPaneText(int index) const;
  int GetPaneWidth(int index) const { return m_panes[static_cast<size_t>(index)].width; }
  void EnablePane(int index, BOOL enable);

  SIZE CalcFixedLayout() override;
  void OnUpdateCmdUI(CFrameWnd* target) override;
  // Divides the bar's width among the panes.
  void LayoutPanes();

 private:
  struct Pane {
    UINT id;
    int width;
    CString text;
    BOOL enabled;
  };
  void ShowPane(int index);
  int TextWidth(const char* text) const;

  std::vector<Pane> m_panes;
};
