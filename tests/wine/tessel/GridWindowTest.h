#pragma once
// The fixture of the grid's window tests: a registered library, our container, and the user's
// mouse and keys as the window receives them.
#include <memory>

#include "GridContainer.h"
#include "tests/support/PixelCapture.h"
#include "TesselLibrary.h"

class GridWindowTest : public RegisteredLibraryTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A table of the given shape, filled before activation; cell (c, r) holds 10·r + c.
  void FillTable(LONG columns, LONG rows, short width);
  void Activate(LONG verb = OLEIVERB_INPLACEACTIVATE);
  HWND Control() const { return container->ControlWindow(); }

  void Click(int x, int y, WPARAM keys = 0);
  void DoubleClick(int x, int y);
  void Drag(int fromX, int fromY, int toX, int toY);
  void Scroll(UINT message, WORD code, WORD thumb = 0);
  void Type(const char* text);  // characters into the focus window
  void PressKey(WPARAM key);    // a key-down and key-up posted to the focus window and pumped
  double Value(LONG column, LONG row);
  // Whether cell (c, r) shows inverted: a pixel inside it that is white when not selected.
  bool ShowsSelected(const Pixels& pixels, int column, int row) const;

  std::unique_ptr<GridContainer> container;
  int rowHeight = 0;
  int columnWidth = 0;
};
