// The control's automation, late-bound over the registered type library, exactly as the Edit
// Data dialog calls it, and by name.
#include <gtest/gtest.h>
#include <ocidl.h>
#include <windows.h>

#include <climits>
#include <string>

#include "ComRef.h"
#include "LateBoundCall.h"
#include "TesselLibrary.h"
#include "tessel/resources/tessel_h.h"

namespace {

// The values count up from 1 to 7 and have to match the identifiers in the type library, because
// the calls below are made by number. MembersAreFoundByName compares them with the names.
enum : DISPID {
  kColcount = 1,
  kColwidth,
  kValue,
  kDeleteSelectedRows,
  kRows,
  kDeleteAllRows,
  kText
};

// Each test gets a new control, held only through IDispatch, so every call takes the late-bound
// path.
class DispatchTest : public RegisteredLibraryTest {
 protected:
  void SetUp() override {
    RegisteredLibraryTest::SetUp();
    // A failed assertion here keeps the test body from running with a null interface.
    ASSERT_EQ(::CoCreateInstance(CLSID_zelctl, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                 dispatch.ReceiveVoid()),
              S_OK);
  }
  void TearDown() override {
    // Released before the base class tears down, the reverse of the order in SetUp. Left to the
    // destructor of Ref, it would happen only after TearDown.
    dispatch.Reset();
    RegisteredLibraryTest::TearDown();
  }

  LONG GetLong(DISPID member) {
    // The type is checked along with the result, because a VARIANT read through the wrong member
    // would give a meaningless number.
    VARIANT result;
    EXPECT_EQ(Call().Get(member, {}, &result), S_OK);
    EXPECT_EQ(V_VT(&result), VT_I4);
    return V_I4(&result);
  }

  double GetValue(LONG column, LONG row) {
    VARIANT result;
    EXPECT_EQ(Call().Get(kValue, {VariantI4(column), VariantI4(row)}, &result), S_OK);
    EXPECT_EQ(V_VT(&result), VT_R8);
    return V_R8(&result);
  }

  std::wstring GetText(LONG column, LONG row) {
    VARIANT result;
    EXPECT_EQ(Call().Get(kText, {VariantI4(column), VariantI4(row)}, &result), S_OK);
    EXPECT_EQ(V_VT(&result), VT_BSTR);
    // Copied by the stored length of the string and before the VARIANT is cleared, which frees it.
    std::wstring text(V_BSTR(&result), ::SysStringLen(V_BSTR(&result)));
    // The caller frees the string.
    ::VariantClear(&result);
    return text;
  }

  // An error of the object reaches the late-bound caller as an exception carrying its code.
  void ExpectObjectError(HRESULT hr, const EXCEPINFO& exception, HRESULT code) {
    // The call itself reports only that there was an exception; the object's own code travels in
    // scode. The three strings belong to the caller and are freed here, so a test must clear the
    // structure before using it again.
    EXPECT_EQ(hr, DISP_E_EXCEPTION);
    EXPECT_EQ(exception.scode, code);
    ::SysFreeString(exception.bstrSource);
    ::SysFreeString(exception.bstrDescription);
    ::SysFreeString(exception.bstrHelpFile);
  }

  LateBoundCall Call() { return LateBoundCall(dispatch.Get()); }

  Ref<IDispatch> dispatch;
};

TEST_F(DispatchTest, EditDataDialogCallsWorkByDispatchIdentifier) {
  ASSERT_EQ(Call().Put(kColcount, {VariantI4(2)}), S_OK);
  EXPECT_EQ(GetLong(kColcount), 2);
  // The width is a 16-bit member, unlike the column count, and comes back as VT_I2.
  ASSERT_EQ(Call().Put(kColwidth, {VariantI2(96)}), S_OK);
  VARIANT width;
  ASSERT_EQ(Call().Get(kColwidth, {}, &width), S_OK);
  EXPECT_EQ(V_VT(&width), VT_I2);
  EXPECT_EQ(V_I2(&width), 96);

  const double points[][2] = {{1.5, 2}, {1e6, -3}, {0.25, 1e-5}};
  // No row is added by a call of its own: writing to the row just past the end makes the table
  // grow, so three passes leave three rows.
  for (LONG j = 0; j < 3; ++j) {
    ASSERT_EQ(Call().Put(kValue, {VariantI4(0), VariantI4(j), VariantR8(points[j][0])}), S_OK);
    ASSERT_EQ(Call().Put(kValue, {VariantI4(1), VariantI4(j), VariantR8(points[j][1])}), S_OK);
  }
  EXPECT_EQ(GetLong(kRows), 3);
  for (LONG j = 0; j < 3; ++j) {
    // Compared exactly, since a double is stored and returned without passing through text.
    EXPECT_EQ(GetValue(0, j), points[j][0]);
    EXPECT_EQ(GetValue(1, j), points[j][1]);
  }
  // The exponent has three digits, so 1e6 reads as 1e+006 and 1e-5 as 1e-005, while 2 stays a
  // plain 2.
  EXPECT_EQ(GetText(0, 1), L"1e+006");
  EXPECT_EQ(GetText(1, 0), L"2");
  EXPECT_EQ(GetText(1, 2), L"1e-005");
  // Text is lenient where Value is not: Value raises an error for a cell that does not exist, as
  // the next test shows.
  EXPECT_EQ(GetText(5, 5), L"0") << "a cell outside the table reads as 0";

  EXPECT_EQ(Call().Method(kDeleteSelectedRows), S_OK);
  EXPECT_EQ(GetLong(kRows), 3) << "nothing is selected";
  EXPECT_EQ(Call().Method(kDeleteAllRows), S_OK);
  EXPECT_EQ(GetLong(kRows), 0);
  // Deleting all rows leaves the columns in place.
  EXPECT_EQ(GetLong(kColcount), 2);
}

TEST_F(DispatchTest, ObjectErrorsArriveAsExceptionsWithTheirCode) {
  ASSERT_EQ(Call().Put(kColcount, {VariantI4(2)}), S_OK);
  EXCEPINFO exception = {};
  VARIANT result;
  // There are two columns but no row yet, so even the first cell cannot be read. The structure is
  // passed by reference and looked at inside the helper, after the call in the first argument has
  // filled it.
  ExpectObjectError(Call().Get(kValue, {VariantI4(0), VariantI4(0)}, &result, &exception),
                    exception, E_INVALIDARG);
  // The helper has freed the strings but their pointers are still in the structure; clearing it
  // keeps them from being freed twice.
  exception = {};
  // Columns count from 0, so with two of them column 2 is the first one outside. Unlike rows,
  // columns are not added by writing a value.
  ExpectObjectError(Call().Put(kValue, {VariantI4(2), VariantI4(0), VariantR8(1)}, &exception),
                    exception, E_INVALIDARG);
  exception = {};
  ExpectObjectError(Call().Put(kValue, {VariantI4(0), VariantI4(-1), VariantR8(1)}, &exception),
                    exception, E_INVALIDARG);
  // A refused write must not have added a row on its way to the error.
  EXPECT_EQ(GetLong(kRows), 0);
}

TEST_F(DispatchTest, HostileArgumentsAreRefusedWithoutHarm) {
  EXCEPINFO exception = {};
  // A negative count is an invalid argument, whereas one that is merely too large for memory is
  // reported as such.
  ExpectObjectError(Call().Put(kColcount, {VariantI4(-1)}, &exception), exception, E_INVALIDARG);
  exception = {};
  ExpectObjectError(Call().Put(kColcount, {VariantI4(LONG_MAX)}, &exception), exception,
                    E_OUTOFMEMORY);
  ASSERT_EQ(Call().Put(kColcount, {VariantI4(2)}), S_OK);
  exception = {};
  // Rows count from 0, so this row needs LONG_MAX + 1 of them, one more than a LONG can hold.
  ExpectObjectError(Call().Put(kValue, {VariantI4(0), VariantI4(LONG_MAX), VariantR8(1)},
                               &exception),
                    exception, E_OUTOFMEMORY);
  exception = {};
  // Here the row count, LONG_MAX, still fits in a LONG, but with two columns it makes 4294967294
  // cells, more than a signed 32-bit number can count.
  ExpectObjectError(Call().Put(kValue, {VariantI4(1), VariantI4(LONG_MAX - 1), VariantR8(1)},
                               &exception),
                    exception, E_OUTOFMEMORY);
  // The refused calls leave the table as it was: no rows, two columns.
  EXPECT_EQ(GetLong(kRows), 0);
  EXPECT_EQ(GetLong(kColcount), 2);

  // Zero is a valid width and is kept as it is.
  ASSERT_EQ(Call().Put(kColwidth, {VariantI2(0)}), S_OK);
  VARIANT width;
  ASSERT_EQ(Call().Get(kColwidth, {}, &width), S_OK);
  EXPECT_EQ(V_I2(&width), 0);

  // Wrong argument counts and types are the type library's to refuse.
  VARIANT result;
  // Value needs a column and a row. One index is refused for its count, and the text below because
  // it cannot be read as a number.
  EXPECT_EQ(Call().Get(kValue, {VariantI4(0)}, &result), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Call().Put(kColcount, {VariantText(L"many")}), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Call().Method(99), DISP_E_MEMBERNOTFOUND);
}

TEST_F(DispatchTest, ArgumentsAreConvertedAsAutomationConverts) {
  ASSERT_EQ(Call().Put(kColcount, {VariantText(L"3")}), S_OK);
  EXPECT_EQ(GetLong(kColcount), 3);
  // The column comes as a short, the row as text and the value as an integer. Row 1 is written
  // while the table is still empty, so growing may also skip a row.
  ASSERT_EQ(Call().Put(kValue, {VariantI2(2), VariantText(L"1"), VariantI4(7)}), S_OK);
  EXPECT_EQ(GetValue(2, 1), 7.0);
  ASSERT_EQ(Call().Put(kColwidth, {VariantR8(44.6)}), S_OK);
  VARIANT width;
  ASSERT_EQ(Call().Get(kColwidth, {}, &width), S_OK);
  // Conversion to an integer rounds: 44.6 becomes 45, where cutting off the fraction would give
  // 44.
  EXPECT_EQ(V_I2(&width), 45);
}

TEST_F(DispatchTest, MembersAreFoundByName) {
  // The last entry repeats the first in capitals, because names are matched without regard to
  // case.
  const struct {
    const wchar_t* name;
    DISPID id;
  } members[] = {{L"colcount", kColcount}, {L"colwidth", kColwidth},
                 {L"Value", kValue},       {L"DeleteSelectedRows", kDeleteSelectedRows},
                 {L"Rows", kRows},         {L"DeleteAllRows", kDeleteAllRows},
                 {L"Text", kText},         {L"COLCOUNT", kColcount}};
  for (const auto& member : members) {
    // The interface asks for a pointer to writable text although it only reads the name, hence the
    // cast.
    LPOLESTR name = const_cast<LPOLESTR>(member.name);
    DISPID id = 0;
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    EXPECT_EQ(id, member.id);
  }
  LPOLESTR unknown = const_cast<LPOLESTR>(L"Columns");
  DISPID id = 0;
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &unknown, 1, LOCALE_USER_DEFAULT, &id),
            DISP_E_UNKNOWNNAME);
}

TEST_F(DispatchTest, TypeInformationComesFromTheRegisteredLibrary) {
  UINT count = 0;
  EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  Ref<ITypeInfo> info;
  ASSERT_EQ(dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Receive()), S_OK);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
  EXPECT_TRUE(IsEqualIID(attributes->guid, IID_Izelctl));
  // The attributes belong to the type information they came from and go back to it first. The next
  // call reuses the reference, which releases that object.
  info->ReleaseTypeAttr(attributes);
  // With a count of one, index 0 is the only valid one.
  EXPECT_EQ(dispatch->GetTypeInfo(1, LOCALE_USER_DEFAULT, info.Receive()), DISP_E_BADINDEX);

  Ref<IProvideClassInfo2> classInfo;
  ASSERT_EQ(dispatch->QueryInterface(IID_IProvideClassInfo2, classInfo.ReceiveVoid()), S_OK);
  Ref<ITypeInfo> coclass;
  ASSERT_EQ(classInfo->GetClassInfo(coclass.Receive()), S_OK);
  ASSERT_EQ(coclass->GetTypeAttr(&attributes), S_OK);
  EXPECT_TRUE(IsEqualCLSID(attributes->guid, CLSID_zelctl));
  EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
  coclass->ReleaseTypeAttr(attributes);
  // Starts as some other identifier, so the null one expected below must have been written by the
  // call.
  GUID source = IID_IUnknown;
  EXPECT_EQ(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
  EXPECT_TRUE(IsEqualGUID(source, GUID_NULL)) << "the control has no outgoing interface";
  // The kind above is the only one accepted; the next number is refused as an argument.
  EXPECT_EQ(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID + 1, &source), E_INVALIDARG);
}

}  // namespace
