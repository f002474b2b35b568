// The program's wrapper of the grid: each operation by dispatch identifier with its argument
// types, on the registered grid library, and a failed call raised as the class library's
// dispatch exception.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/wine/editdata/HostingTest.h"
#include "platform/classlib/CRuntimeClass.h"
#include "platform/classlib/windows/DispatchCall.h"
#include "vellor/shell/Czelctl.h"

namespace {

// Creates the grid through COM without a dialog or a control site, so the wrapper is tested by
// itself. Settings are made or read back through m_dispatch, past the wrapper under test.
class GridWrapperTest : public HostingTest {
 protected:
  void SetUp() override {
    HostingTest::SetUp();
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(::CoCreateInstance(GridControlClassId(), nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                 reinterpret_cast<void**>(&dispatch)),
              S_OK);
    m_grid.AttachDispatch(dispatch);
    // Gives up the reference from creation. From here the grid lives by the reference the wrapper
    // holds, and m_dispatch stays usable only on that account.
    dispatch->Release();
    // Two columns, as the dialog's resource gives them.
    IDispatch* attached = dispatch;
    // Without this the writes to column 1 would have no column to go to; a column the grid lacks
    // is refused.
    InvokeDispatch(attached, 1, DISPATCH_PROPERTYPUT, {VariantOfInt32(2)});
    m_dispatch = attached;
  }
  // Detaches the grid while the library member still exists. m_dispatch must not be used after
  // this.
  void TearDown() override { m_grid.AttachDispatch(nullptr); }

  short Colwidth() {
    VARIANT result;
    InvokeDispatch(m_dispatch, 2, DISPATCH_PROPERTYGET, {}, &result, VT_I2);
    return result.iVal;
  }

  Czelctl m_grid;
  // Borrowed: it holds no reference of its own and is valid while m_grid is attached.
  IDispatch* m_dispatch = nullptr;
};

TEST_F(GridWrapperTest, OperationsReachTheGridByTheirDispatchIdentifiers) {
  m_grid.SetColwidth(96);
  EXPECT_EQ(Colwidth(), 96);

  EXPECT_EQ(m_grid.GetRows(), 0);
  // Writing to row 0 of an empty table adds the row, and writing to row 1 adds the next, which
  // gives the two rows counted below.
  m_grid.SetValue(0, 0, 1.5);
  m_grid.SetValue(1, 0, 2.0);
  m_grid.SetValue(0, 1, 1e6);
  m_grid.SetValue(1, 1, -3.0);
  EXPECT_EQ(m_grid.GetRows(), 2);
  EXPECT_EQ(m_grid.GetValue(0, 1), 1e6);
  EXPECT_EQ(m_grid.GetValue(1, 0), 2.0);
  // The grid's own number text, as 8-bit strings.
  EXPECT_EQ(std::string(m_grid.GetText(0, 1)), "1e+006");
  EXPECT_EQ(std::string(m_grid.GetText(1, 1)), "-3");
  // Text is more lenient than GetValue, which raises an exception for a cell outside the table.
  EXPECT_EQ(std::string(m_grid.GetText(0, 5)), "0") << "a cell below the table reads as 0";

  m_grid.DeleteSelectedRows();  // nothing selected: the rows stay
  EXPECT_EQ(m_grid.GetRows(), 2);
  m_grid.DeleteAllRows();
  EXPECT_EQ(m_grid.GetRows(), 0);
  VARIANT columns;
  InvokeDispatch(m_dispatch, 1, DISPATCH_PROPERTYGET, {}, &columns, VT_I4);
  EXPECT_EQ(columns.lVal, 2) << "the columns stay";
}

TEST_F(GridWrapperTest, FailedCallsRaiseTheDispatchExceptionWithTheGridsError) {
  // The lambdas capture nothing and so convert to plain function pointers. Every case needs the
  // empty table: GetValue(0, 0) fails just because there is no row 0.
  const struct {
    const char* what;
    void (*call)(Czelctl&);
  } cases[] = {
      {"a value outside the table", [](Czelctl& grid) { grid.GetValue(0, 0); }},
      {"a column the grid does not have", [](Czelctl& grid) { grid.SetValue(2, 0, 1.0); }},
      {"a negative row", [](Czelctl& grid) { grid.SetValue(0, -1, 1.0); }},
  };
  for (const auto& c : cases) {
    try {
      c.call(m_grid);
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const COleDispatchException& e) {
      EXPECT_EQ(e.m_scError, E_INVALIDARG) << c.what;
      EXPECT_FALSE(e.GetErrorMessage().IsEmpty());
    }
  }
  EXPECT_EQ(m_grid.GetRows(), 0) << "refused writes change nothing";

  // With no grid attached there is no grid error to pass on, so the code is E_POINTER instead of
  // E_INVALIDARG.
  Czelctl unbound;
  try {
    unbound.GetRows();
    ADD_FAILURE() << "a wrapper bound to nothing answered";
  } catch (const COleDispatchException& e) {
    EXPECT_EQ(e.m_scError, E_POINTER);
  }
}

TEST(GridWrapper, CanBeMadeByItsClassName) {
  const CRuntimeClass* found = CRuntimeClass::FromName("Czelctl");
  ASSERT_EQ(found, RUNTIME_CLASS(Czelctl));
  // The caller owns the object made by name and deletes it through the base pointer.
  CObject* made = found->CreateObject();
  auto* grid = dynamic_cast<Czelctl*>(made);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetRuntimeClass(), RUNTIME_CLASS(Czelctl));
  delete made;
  EXPECT_EQ(CRuntimeClass::FromName("NoSuchWindow"), nullptr);
}

}  // namespace
