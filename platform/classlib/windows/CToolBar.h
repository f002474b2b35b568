#pragma once
#include <vector>

#include "platform/classlib/windows/CControlBar.h"

// The tool bar of the common controls, filled from a tool-bar resource: a layout (the button
// size and the command id of every item, 0 for a separator) of the custom resource type
// RT_TOOL_BAR_LAYOUT and, under the same id, a bitmap with one picture per button, side by side.
class CToolBar : public CControlBar {
 public:
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = IDW_TOOL_BAR);
  BOOL LoadToolBar(UINT resourceId);

  // Items, separators included, from the left (or the top).
  int GetCount() const { return static_cast<int>(m_itemIds.size()); }
  UINT GetItemID(int index) const { return m_itemIds[static_cast<size_t>(index)]; }
  // The command of the button at a client position; 0 for none.
  UINT CommandAt(POINT client) const;

  void SetDockSide(DWORD side) override;
  SIZE CalcFixedLayout() override;
  // Rows of buttons no wider than `width` with the dynamic-size style, else one row.
  SIZE CalcDynamicLayout(LONG width) override;
  void OnUpdateCmdUI(CFrameWnd* target) override;

 protected:
  BOOL IsDragPoint(POINT client) const override;

 private:
  std::vector<UINT> m_itemIds;
  SIZE m_buttonImage = {16, 15};
};

// The resource type of a tool bar's layout.
#define RT_TOOL_BAR_LAYOUT MAKEINTRESOURCEA(241)
