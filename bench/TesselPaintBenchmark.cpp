// Paints one screenful of the grid control in its window for tables of 100, 10,000 and 100,000
// rows, and scrolls it by one page, in our test container under Wine. A paint draws only what
// meets the painted area, so the figures should not grow with the row count. Prints figures.
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchGridLibrary.h"
#include "bench/BenchSize.h"
#include "bench/BenchTiming.h"
#include "tests/wine/tessel/GridContainer.h"

namespace {

const int kPaints = BenchSize(40, 2);
const int kRepeats = BenchSize(3, 1);

struct Figures {
  double paint;  // seconds per paint of the whole window
  double page;   // seconds per page scroll with its paint
};

// The best of a few runs of kPaints full paints, then of kPaints page scrolls from the middle.
bool Measure(LONG rows, Figures* figures) {
  GridContainer container(RECT{10, 10, 410, 310});
  if (FAILED(container.Create())) return false;
  Izelctl* grid = container.Grid();
  grid->put_colcount(2);
  grid->put_colwidth(60);
  for (LONG row = rows - 1; row >= 0; --row) {
    for (LONG column = 0; column < 2; ++column) grid->put_Value(column, row, row * 0.5 + column);
  }
  if (FAILED(container.Activate())) return false;
  HWND control = container.ControlWindow();
  ::UpdateWindow(control);
  container.Pump();

  figures->paint = figures->page = 1e9;
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    const double start = SecondsNow();
    for (int i = 0; i < kPaints; ++i) {
      ::InvalidateRect(control, nullptr, TRUE);
      ::UpdateWindow(control);
    }
    ::GdiFlush();
    figures->paint = std::min(figures->paint, (SecondsNow() - start) / kPaints);

    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE;
    ::GetScrollInfo(control, SB_VERT, &info);
    ::SendMessageA(control, WM_VSCROLL,
                   MAKEWPARAM(SB_THUMBPOSITION, std::min(info.nMax / 2, 0xFFFF)), 0);
    ::UpdateWindow(control);
    const double scrollStart = SecondsNow();
    for (int i = 0; i < kPaints; ++i) {
      ::SendMessageA(control, WM_VSCROLL, MAKEWPARAM(i % 2 ? SB_PAGEUP : SB_PAGEDOWN, 0), 0);
      ::UpdateWindow(control);
    }
    ::GdiFlush();
    figures->page = std::min(figures->page, (SecondsNow() - scrollStart) / kPaints);
  }
  container.Destroy();
  container.Pump();
  return true;
}

}  // namespace

int main() {
  if (!LoadRegisteredGridLibrary()) return 1;
  ::CoInitialize(nullptr);
  const LONG sizes[] = {BenchSize(100, 10), BenchSize(10000, 20), BenchSize(100000, 40)};
  Figures figures[3] = {};
  for (int i = 0; i < 3; ++i) {
    if (!Measure(sizes[i], &figures[i])) {
      std::printf("the grid could not be shown\n");
      return 1;
    }
    std::printf("%7ld rows x 2 columns: one screenful %.3f ms, one page scroll %.3f ms\n",
                static_cast<long>(sizes[i]), figures[i].paint * 1e3, figures[i].page * 1e3);
  }
  std::printf("%ld rows against %ld rows: paint x%.2f, page scroll x%.2f\n",
              static_cast<long>(sizes[2]), static_cast<long>(sizes[0]),
              figures[2].paint / figures[0].paint, figures[2].page / figures[0].page);
  ::CoUninitialize();
  return 0;
}
