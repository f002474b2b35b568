// The diagnostic line of every interface query, caught as a debugger sees it: the system's
// debug string output is raised as a DBG_PRINTEXCEPTION_C exception, which a vectored handler
// of ours receives first.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ComRef.h"
#include "TesselLibrary.h"
#include "tessel/resources/tessel_h.h"

namespace {

#ifndef DBG_PRINTEXCEPTION_C
#define DBG_PRINTEXCEPTION_C 0x40010006
#endif

std::vector<std::string>* g_lines = nullptr;

LONG CALLBACK CatchDebugString(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD* record = exception->ExceptionRecord;
  if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2 && g_lines)
    g_lines->push_back(reinterpret_cast<const char*>(record->ExceptionInformation[1]));
  return EXCEPTION_CONTINUE_SEARCH;
}

class QueryTraceTest : public RegisteredLibraryTest {
 protected:
  void SetUp() override {
    RegisteredLibraryTest::SetUp();
    ASSERT_EQ(::CoCreateInstance(CLSID_zelctl, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                 control.ReceiveVoid()),
              S_OK);
    g_lines = &lines;
    handler = ::AddVectoredExceptionHandler(1, CatchDebugString);
    ASSERT_NE(handler, nullptr);
  }
  void TearDown() override {
    ::RemoveVectoredExceptionHandler(handler);
    g_lines = nullptr;
    control.Reset();
    RegisteredLibraryTest::TearDown();
  }

  // The lines our library wrote during one query (COM itself may write none).
  std::vector<std::string> Query(IUnknown* object, REFIID iid, HRESULT expected) {
    lines.clear();
    Ref<IUnknown> result;
    EXPECT_EQ(object->QueryInterface(iid, result.ReceiveVoid()), expected);
    return lines;
  }

  Ref<IUnknown> control;
  std::vector<std::string> lines;
  void* handler = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(QueryTraceTest, SuccessfulQueryNamesTheRegisteredInterface) {
  EXPECT_EQ(Query(control.Get(), IID_Izelctl, S_OK), (Lines{"Czelctl - Izelctl\n"}));
  EXPECT_EQ(Query(control.Get(), IID_IPersistStreamInit, S_OK),
            (Lines{"Czelctl - IPersistStreamInit\n"}));
}

TEST_F(QueryTraceTest, FailedQueryIsMarkedAndUnregisteredIdentifiersAreNamedOtherwise) {
  const IID unknown = {
      0x0BADF00D, 0x1234, 0x5678, {0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x78}};
  EXPECT_EQ(Query(control.Get(), unknown, E_NOINTERFACE),
            (Lines{"Czelctl - (CLSID\?\?\?) {0BADF00D-1234-5678-9ABC-DEF012345678} - failed\n"}));
  // A class identifier is not an interface: the class's registered name stands in.
  EXPECT_EQ(Query(control.Get(), CLSID_zelctl, E_NOINTERFACE),
            (Lines{"Czelctl - (CLSID\?\?\?) zelctl Class - failed\n"}));
}

TEST_F(QueryTraceTest, FactoriesAndPagesTraceUnderTheirOwnNames) {
  Ref<IClassFactory> factory;
  ASSERT_EQ(library.GetClassObject(CLSID_ZELProp, IID_IClassFactory, factory.ReceiveVoid()), S_OK);
  EXPECT_EQ(Query(factory.Get(), IID_IClassFactory, S_OK),
            (Lines{"CComClassFactory - IClassFactory\n"}));
  Ref<IUnknown> page;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, page.ReceiveVoid()), S_OK);
  EXPECT_EQ(Query(page.Get(), IID_IDispatch, E_NOINTERFACE),
            (Lines{"CZELProp - IDispatch - failed\n"}));
}

}  // namespace
