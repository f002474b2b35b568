#pragma once
#include <vector>

#include "platform/classlib/windows/CCreateContext.h"
#include "platform/classlib/windows/CWnd.h"
#include "platform/classlib/windows/ControlBarStyles.h"

// A static splitter: a fixed grid of panes with bars between them that the user drags. Each
// column and row has an ideal size and a minimum; the last column and row take what is left.
// The pane at (row, column) is the child with id IDW_FIRST_PANE + 16 × row + column.
class CSplitterWnd : public CWnd {
 public:
  BOOL CreateStatic(CWnd* parent, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE,
                    UINT id = IDW_FIRST_PANE);
  // A view of `viewClass` in the pane; its initial size sets the column's ideal width and the
  // row's ideal height.
  BOOL CreateView(int row, int column, const ViewFactory& viewClass, SIZE initialSize,
                  CCreateContext* context);

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
  int IdFromRowCol(int row, int column) const {
    return static_cast<int>(IDW_FIRST_PANE) + 16 * row + column;
  }
  CWnd* GetPane(int row, int column) const;
  // Makes the view in the pane the frame's active view.
  void SetActivePane(int row, int column);

  void SetColumnInfo(int column, int ideal, int minimum);
  void SetRowInfo(int row, int ideal, int minimum);
  void GetColumnInfo(int column, int& current, int& minimum) const;
  void GetRowInfo(int row, int& current, int& minimum) const;
  // Places the panes from the ideal sizes.
  void RecalcLayout();

 protected:
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  BOOL OnSetCursor(HWND wnd, UINT hitTest, UINT message);
  void OnLButtonDown(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnCaptureChanged(HWND gaining);

  DECLARE_MESSAGE_MAP()

 private:
  struct Track {
    int ideal = 0;
    int minimum = 0;
    int current = 0;  // from the last layout
    int start = 0;    // where the pane begins in the splitter's client area
  };
  RECT PaneRect(int row, int column) const;
  // The bar under a point: a column index for the bar after that column, or -1.
  int HitColumnBar(POINT point) const;
  int HitRowBar(POINT point) const;
  void DrawTracker();
  static void Lay(std::vector<Track>& tracks, int extent);

  std::vector<Track> m_rows;
  std::vector<Track> m_columns;
  // The bar being dragged: which one, along which axis, and where it is now.
  int m_dragIndex = -1;
  bool m_dragColumn = false;
  int m_dragPosition = 0;
};
