/*
 * Fills a common-controls tool bar from a layout resource and a bitmap, and arranges its buttons
 * in rows. Create must come first, then LoadToolBar, which keeps the item ids in m_itemIds; their
 * order matches the control's items, so one index serves both. Docking and the layout calculations
 * work by setting or clearing the wrap state of single items and letting the control arrange
 * itself. Command updates walk the same ids and set each button's enabled and checked state.
 */
#include "platform/classlib/windows/CToolBar.h"

#include <commctrl.h>

#include <climits>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/windows/CFrameWnd.h"

namespace {

// The enabling object of one button.
class CToolCmdUI : public CCmdUI {
 public:
  CToolCmdUI(HWND toolBar, UINT id) : CCmdUI(id), m_toolBar(toolBar) {}
  // Asks the control for its state first and sends a change only when it differs, so repeated
  // updates do not redraw the button.
  void Enable(BOOL on = TRUE) override {
    CCmdUI::Enable(on);
    if (static_cast<BOOL>(::SendMessageA(m_toolBar, TB_ISBUTTONENABLED, m_nID, 0) != 0) !=
        (on != FALSE))
      ::SendMessageA(m_toolBar, TB_ENABLEBUTTON, m_nID, MAKELPARAM(on ? TRUE : FALSE, 0));
  }
  // Any nonzero check, including an indeterminate 2, shows the button as checked.
  void SetCheck(int check = 1) override {
    CCmdUI::SetCheck(check);
    if ((::SendMessageA(m_toolBar, TB_ISBUTTONCHECKED, m_nID, 0) != 0) != (check != 0))
      ::SendMessageA(m_toolBar, TB_CHECKBUTTON, m_nID, MAKELPARAM(check ? TRUE : FALSE, 0));
  }

 private:
  HWND m_toolBar;
};

// The layout resource: version 1, button width and height, item count, then the items.
struct ToolBarLayout {
  WORD version;
  WORD width;
  WORD height;
  WORD count;
  // Marks where the items begin; `count` ids follow one another from here.
  WORD items[1];
};

}  // namespace

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    return ::InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)registered;
  m_dwStyle = style & (CBRS_ALIGN_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  // A style without a side docks the bar at the top.
  if (!GetDockSide()) m_dwStyle |= CBRS_ALIGN_TOP;
  // CCS_NOPARENTALIGN and CCS_NORESIZE keep the control from placing and sizing itself, so its
  // owner decides both.
  const DWORD windowStyle = (style & (WS_VISIBLE | WS_CHILD)) | WS_CHILD | WS_CLIPSIBLINGS |
                            TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | CCS_NOPARENTALIGN | CCS_NORESIZE |
                            CCS_NODIVIDER;
  if (!CreateEx(0, TOOLBARCLASSNAMEA, nullptr, windowStyle, 0, 0, 0, 0, parent->m_hWnd,
                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
    return FALSE;
  // The control needs the structure size before the first button is added.
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  if (CFrameWnd* frame = GetParentFrame()) frame->AddControlBar(this);
  return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
  HINSTANCE instance = ::GetModuleHandleA(nullptr);
  HRSRC found = ::FindResourceA(instance, MAKEINTRESOURCEA(resourceId), RT_TOOL_BAR_LAYOUT);
  if (!found) return FALSE;
  const DWORD size = ::SizeofResource(instance, found);
  const auto* layout =
      static_cast<const ToolBarLayout*>(::LockResource(::LoadResource(instance, found)));
  // The size is tested against the 8 bytes of the header before its fields are read, then against
  // the items: 5 items need 8 + 10 = 18 bytes.
  if (!layout || size < 8 || layout->version != 1 || size < 8u + 2u * layout->count) return FALSE;

  m_buttonImage = SIZE{layout->width, layout->height};
  m_itemIds.assign(layout->items, layout->items + layout->count);
  // Separators have no picture, so only nonzero ids count towards the bitmap.
  int images = 0;
  for (UINT id : m_itemIds)
    if (id) ++images;

  // The picture size must be set before the bitmap is added.
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(layout->width, layout->height));
  TBADDBITMAP bitmap = {instance, resourceId};
  if (SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(images), reinterpret_cast<LPARAM>(&bitmap)) < 0)
    return FALSE;

  std::vector<TBBUTTON> buttons(m_itemIds.size());
  int image = 0;
  // Pictures are numbered over the buttons alone: ids 10, 0, 11 give picture 0, a separator, then
  // picture 1.
  for (size_t i = 0; i < m_itemIds.size(); ++i) {
    TBBUTTON& button = buttons[i];
    button.idCommand = static_cast<int>(m_itemIds[i]);
    button.fsState = TBSTATE_ENABLED;
    if (m_itemIds[i]) {
      button.iBitmap = image++;
      button.fsStyle = TBSTYLE_BUTTON;
    } else {
      button.iBitmap = 6;  // the separator's width
      button.fsStyle = TBSTYLE_SEP;
    }
  }
  if (!SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())))
    return FALSE;
  // The new items have no wrap state yet; setting the same side again gives it to them and sizes
  // the bar.
  SetDockSide(GetDockSide());
  return TRUE;
}

namespace {

// Addresses the item by index, since separators share id 0. An unchanged state is not sent again.
void SetWrap(const CToolBar& bar, int index, BOOL wrap) {
  TBBUTTONINFOA info = {};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_STATE | TBIF_BYINDEX;
  if (bar.SendMessage(TB_GETBUTTONINFOA, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&info)) < 0)
    return;
  const BYTE state = wrap ? (info.fsState | TBSTATE_WRAP) : (info.fsState & ~TBSTATE_WRAP);
  if (state == info.fsState) return;
  info.fsState = state;
  bar.SendMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
}

// The right and bottom edges of the farthest items.
SIZE ItemsExtent(const CToolBar& bar) {
  SIZE extent = {0, 0};
  for (int i = 0; i < bar.GetCount(); ++i) {
    RECT item = {};
    // A hidden item has no rectangle and adds nothing to the extent.
    if (!bar.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)))
      continue;
    if (item.right > extent.cx) extent.cx = item.right;
    if (item.bottom > extent.cy) extent.cy = item.bottom;
  }
  return extent;
}

}  // namespace

void CToolBar::SetDockSide(DWORD side) {
  CControlBar::SetDockSide(side);
  // Along the left or right side every item ends a row, so the bar stands upright.
  const BOOL upright = !IsHorizontal();
  for (int i = 0; i < GetCount(); ++i) SetWrap(*this, i, upright);
  // Changed wrap states take effect once the control arranges its rows again.
  SendMessage(TB_AUTOSIZE);
}

// Returns thickness first and length second, whichever way the bar lies. A horizontal extent of
// 200 × 22 with buttons 22 high gives {26, 204}. The button size is the least thickness, so a bar
// without items still has one.
SIZE CToolBar::CalcFixedLayout() {
  const SIZE extent = ItemsExtent(*this);
  const LRESULT buttonSize = SendMessage(TB_GETBUTTONSIZE);
  const LONG thickness = IsHorizontal() ? extent.cy : extent.cx;
  const LONG button = IsHorizontal() ? HIWORD(buttonSize) : LOWORD(buttonSize);
  const LONG across = (thickness > button ? thickness : button) + 4;
  const LONG along = (IsHorizontal() ? extent.cx : extent.cy) + 4;
  return SIZE{across, along};
}

// Returns true width and height, unlike CalcFixedLayout. It also changes the control: the wraps
// found here stay until another call or SetDockSide replaces them.
SIZE CToolBar::CalcDynamicLayout(LONG width) {
  // No row can reach this width, so a bar without the dynamic style stays in one row.
  if (!(m_dwStyle & CBRS_SIZE_DYNAMIC)) width = LONG_MAX;
  // The items' widths in one row; then each row ends with the item after which the next would
  // no longer fit.
  for (int i = 0; i < GetCount(); ++i) SetWrap(*this, i, FALSE);
  SendMessage(TB_AUTOSIZE);
  std::vector<LONG> widths(m_itemIds.size(), 0);
  for (int i = 0; i < GetCount(); ++i) {
    RECT item = {};
    if (SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)))
      widths[static_cast<size_t>(i)] = item.right - item.left;
  }
  LONG x = 0;
  // With four items 23 wide and a width of 50, items 0 and 1 fit (46), a third would make 69, so
  // item 1 ends the row and items 2 and 3 form the next. An item wider than the limit still gets a
  // row to itself.
  for (size_t i = 0; i + 1 < widths.size(); ++i) {
    x += widths[i];
    if (x + widths[i + 1] <= width) continue;
    SetWrap(*this, static_cast<int>(i), TRUE);
    x = 0;
  }
  SendMessage(TB_AUTOSIZE);
  const SIZE extent = ItemsExtent(*this);
  return SIZE{extent.cx + 4, extent.cy + 4};
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target) {
  for (UINT id : m_itemIds) {
    if (!id) continue;
    CToolCmdUI state(m_hWnd, id);
    target->UpdateCommand(state);
  }
}

// The hit test answers with a negative number off the buttons, so gaps and separators give 0.
UINT CToolBar::CommandAt(POINT client) const {
  const LRESULT index = ::SendMessageA(m_hWnd, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&client));
  if (index < 0 || index >= static_cast<LRESULT>(m_itemIds.size())) return 0;
  return m_itemIds[static_cast<size_t>(index)];
}

BOOL CToolBar::IsDragPoint(POINT client) const { return CommandAt(client) == 0; }
