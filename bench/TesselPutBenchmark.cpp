// A script filling the grid cell by cell through Value put, late-bound by IDispatch::Invoke:
// once while the control is in place and shown in our test container, once while it is not in
// place. Prints puts per second and microseconds per put of each.
#include <windows.h>
#include <objbase.h>
#include <oaidl.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchGridLibrary.h"
#include "bench/BenchSize.h"
#include "bench/BenchTiming.h"
#include "tests/wine/tessel/GridContainer.h"
#include "tests/wine/tessel/LateBoundCall.h"

namespace {

const LONG kRows = BenchSize(500, 20);
constexpr LONG kColumns = 2;
const int kRepeats = BenchSize(3, 1);
constexpr DISPID kValue = 3;

// Seconds per put of a fill of kRows x kColumns; a new row appears with every other put.
double Fill(IDispatch* grid) {
  LateBoundCall call(grid);
  const double start = SecondsNow();
  for (LONG row = 0; row < kRows; ++row) {
    for (LONG column = 0; column < kColumns; ++column) {
      if (FAILED(call.Put(kValue, {VariantI4(column), VariantI4(row), VariantR8(row + 0.5)})))
        return -1;
    }
  }
  return (SecondsNow() - start) / (kRows * kColumns);
}

IDispatch* DispatchOf(IUnknown* object) {
  IDispatch* dispatch = nullptr;
  if (FAILED(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
    return nullptr;
  return dispatch;
}

// In place and shown: the control has its window and scroll bars.
double FillInPlace() {
  GridContainer container(RECT{10, 10, 410, 310});
  if (FAILED(container.Create()) || FAILED(container.Activate())) return -1;
  container.Grid()->put_colcount(kColumns);
  container.Pump();
  IDispatch* grid = DispatchOf(container.Grid());
  if (!grid) return -1;
  const double perPut = Fill(grid);
  // What the user sees: the fill's last paint, served by the message loop.
  const double pumpStart = SecondsNow();
  ::UpdateWindow(container.ControlWindow());
  container.Pump();
  const double pump = SecondsNow() - pumpStart;
  grid->Release();
  container.Destroy();
  container.Pump();
  return perPut + pump / (kRows * kColumns);
}

// Created but never put in place: no window.
double FillOutOfPlace() {
  IDispatch* grid = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_zelctl, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&grid))))
    return -1;
  LateBoundCall(grid).Put(1, {VariantI4(kColumns)});
  const double perPut = Fill(grid);
  grid->Release();
  return perPut;
}

void Report(const char* where, double perPut) {
  std::printf("Value put %-22s %10.0f puts per second  %9.2f us per put\n", where, 1.0 / perPut,
              perPut * 1e6);
}

}  // namespace

int main() {
  if (!LoadRegisteredGridLibrary()) return 1;
  ::CoInitialize(nullptr);
  double inPlace = 1e9, outOfPlace = 1e9;
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    const double shown = FillInPlace();
    const double hidden = FillOutOfPlace();
    if (shown < 0 || hidden < 0) {
      std::printf("the grid could not be filled\n");
      return 1;
    }
    inPlace = std::min(inPlace, shown);
    outOfPlace = std::min(outOfPlace, hidden);
  }
  std::printf("grid control filled with %ld rows x %ld columns through IDispatch, best of %d\n",
              static_cast<long>(kRows), static_cast<long>(kColumns), kRepeats);
  Report("in place and shown", inPlace);
  Report("not in place", outOfPlace);
  std::printf("in place / not in place: ratio %.1f (goal: <= 100 us per put in place)\n",
              inPlace / outOfPlace);
  ::CoUninitialize();
  return 0;
}
