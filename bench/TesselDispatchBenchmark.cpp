// Fills 100,000 rows of two columns through the control's Value put and reads them back
// through Value get, late-bound by IDispatch::Invoke as the Edit Data dialog calls it, and
// compares each call with a direct call of the same cell-store operation. Prints figures.
#include <windows.h>
#include <objbase.h>
#include <oaidl.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchGridLibrary.h"
#include "bench/BenchSize.h"
#include "bench/BenchTiming.h"
#include "tessel/grid/GridCellStore.h"
#include "tessel/resources/tessel_h.h"
#include "tests/wine/tessel/LateBoundCall.h"

namespace {

const LONG kRows = BenchSize(100000, 50);
constexpr LONG kColumns = 2;
const int kRepeats = BenchSize(5, 1);
// One DISPID serves both directions; the DISPATCH_PROPERTYPUT or DISPATCH_PROPERTYGET flag picks
// which.
constexpr DISPID kValue = 3;

// Returns the seconds of the whole fill, not of one call, or -1 as soon as a call fails; Report
// does the division.
double FillLateBound(IDispatch* grid) {
  const double start = SecondsNow();
  for (LONG row = 0; row < kRows; ++row) {
    for (LONG column = 0; column < kColumns; ++column) {
      // Invoke takes arguments last to first, so this is Value(column, row) = value, the order
      // put_Value uses in FillDirect. Row 3, column 1 receives 3 * 0.5 + 1 = 2.5.
      VARIANT arguments[3] = {VariantR8(row * 0.5 + column), VariantI4(row), VariantI4(column)};
      // A property put must pass its new value as the argument named DISPID_PROPERTYPUT. Named
      // arguments lead the array, which is why the value sits at index 0.
      DISPID named = DISPID_PROPERTYPUT;
      DISPPARAMS params = {arguments, &named, 3, 1};
      if (FAILED(grid->Invoke(kValue, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params,
                              nullptr, nullptr, nullptr)))
        return -1;
    }
  }
  return SecondsNow() - start;
}

double ReadLateBound(IDispatch* grid, double* sum) {
  const double start = SecondsNow();
  for (LONG row = 0; row < kRows; ++row) {
    for (LONG column = 0; column < kColumns; ++column) {
      // Again reversed: the row comes before the column although the column is the first
      // parameter.
      VARIANT arguments[2] = {VariantI4(row), VariantI4(column)};
      DISPPARAMS params = {arguments, nullptr, 2, 0};
      VARIANT result;
      ::VariantInit(&result);
      if (FAILED(grid->Invoke(kValue, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &params,
                              &result, nullptr, nullptr)))
        return -1;
      *sum += V_R8(&result);
    }
  }
  return SecondsNow() - start;
}

double FillDirect(GridCellStore* store) {
  const double start = SecondsNow();
  // Rows form the outer loop as in FillLateBound, so both sides touch the cells in the same order
  // with the same values.
  for (int32_t row = 0; row < kRows; ++row)
    for (int32_t column = 0; column < kColumns; ++column)
      store->put_Value(column, row, row * 0.5 + column);
  return SecondsNow() - start;
}

// Adding each value to the caller's sum gives the reads a visible result, so the compiler cannot
// drop them.
double ReadDirect(GridCellStore* store, double* sum) {
  const double start = SecondsNow();
  for (int32_t row = 0; row < kRows; ++row) {
    for (int32_t column = 0; column < kColumns; ++column) {
      double value = 0;
      store->get_Value(column, row, &value);
      *sum += value;
    }
  }
  return SecondsNow() - start;
}

void Report(const char* what, double lateBound, double direct) {
  // 100,000 rows of two columns make 200,000 calls, so a fill of 0.1 s is reported as 500 ns per
  // call.
  const double calls = static_cast<double>(kRows) * kColumns;
  std::printf("%-34s late-bound %8.1f ns/call   direct %6.2f ns/call   ratio %7.1f\n", what,
              lateBound / calls * 1e9, direct / calls * 1e9, lateBound / direct);
}

}  // namespace

int main() {
  // The late-bound side reads the registered type library.
  HMODULE library = LoadRegisteredGridLibrary();
  if (!library) return 1;
  // GetProcAddress returns a generic function pointer; the signature given here must match
  // DllGetClassObject exactly, calling convention included.
  auto getClassObject = reinterpret_cast<HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**)>(
      reinterpret_cast<void*>(::GetProcAddress(library, "DllGetClassObject")));
  if (!getClassObject) {
    std::printf("tessel.dll has no class factory\n");
    return 1;
  }
  ::CoInitialize(nullptr);
  IClassFactory* factory = nullptr;
  if (FAILED(getClassObject(CLSID_zelctl, IID_IClassFactory, reinterpret_cast<void**>(&factory))))
    return 1;

  // Starting values in seconds, far above a real run, so the first repeat replaces them.
  double bestFillLate = 1e9, bestReadLate = 1e9, bestFillDirect = 1e9, bestReadDirect = 1e9;
  double checksum = 0;
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    // Each repeat creates a new grid, so no fill writes over the cells of an earlier one.
    IDispatch* grid = nullptr;
    if (FAILED(factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&grid))))
      return 1;
    VARIANT columns = VariantI4(kColumns);
    // Sets the column count before the fill, as put_colcount does for the direct store below. A
    // sole argument that is the new value still needs the name.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&columns, &named, 1, 1};
    grid->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                 nullptr);
    const double fillLate = FillLateBound(grid);
    // Reads what the fill just stored, so it has to follow it.
    const double readLate = ReadLateBound(grid, &checksum);
    // Released before the check below, so a failed run gives up its grid too.
    grid->Release();
    if (fillLate < 0 || readLate < 0) {
      std::printf("a late-bound call failed\n");
      return 1;
    }

    GridCellStore store;
    store.put_colcount(kColumns);
    const double fillDirect = FillDirect(&store);
    const double readDirect = ReadDirect(&store, &checksum);

    // Each minimum is kept separately, so the four figures may come from different repeats.
    bestFillLate = std::min(bestFillLate, fillLate);
    bestReadLate = std::min(bestReadLate, readLate);
    bestFillDirect = std::min(bestFillDirect, fillDirect);
    bestReadDirect = std::min(bestReadDirect, readDirect);
  }
  // COM pointers have to be released before CoUninitialize.
  factory->Release();
  ::CoUninitialize();

  std::printf("grid control, %ld rows x %ld columns, best of %d runs\n", static_cast<long>(kRows),
              static_cast<long>(kColumns), kRepeats);
  Report("fill through Value put", bestFillLate, bestFillDirect);
  Report("read back through Value get", bestReadLate, bestReadDirect);
  // One full read of 100,000 rows adds up to 5,000,050,000. Two sides and five repeats give
  // 5.00005e+10 when both return what was put.
  std::printf("(checksum %g)\n", checksum);
  return 0;
}
