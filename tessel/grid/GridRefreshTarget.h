#pragma once
// What the cell store asks of the control after a change of the table's shape: set up the
// scroll bars again (which also scrolls back to the top left) and repaint the whole control.
class GridRefreshTarget {
 public:
  virtual ~GridRefreshTarget() = default;
  virtual void UpdateScrollBars() = 0;
  virtual void Repaint() = 0;
};
