// Creation of the two classes: by class identifier and ProgID through COM, through the class
// factory directly, aggregated, and what keeps the library loaded.
#include <gtest/gtest.h>
#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include "ComRef.h"
#include "TesselLibrary.h"
#include "tessel/resources/tessel_h.h"

namespace {

// A minimal outer object: it owns the aggregated control's inner unknown and hands every other
// interface to it, counting the references it is given.
class Outer : public IUnknown {
 public:
  // Only IUnknown is answered here, because an aggregate must show one identity, that of its outer
  // object. Every other interface comes from the inner unknown, and the reference taken on it is
  // counted in this object.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    // Counted so that a test can prove that a query made on an interface of the control came
    // through here.
    ++queries;
    if (IsEqualIID(iid, IID_IUnknown)) {
      *object = static_cast<IUnknown*>(this);
      AddRef();
      return S_OK;
    }
    return inner ? inner->QueryInterface(iid, object) : E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  // Nothing is deleted at zero, because the object lives on the test's stack.
  ULONG STDMETHODCALLTYPE Release() override { return --references; }

  IUnknown* inner = nullptr;
  // The first reference stands for the test itself, so a count of 1 means that nobody else holds
  // the object.
  ULONG references = 1;
  int queries = 0;
};

using ClassFactoryTest = RegisteredLibraryTest;

TEST_F(ClassFactoryTest, CreatesTheControlByClassIdentifierAndByProgId) {
  Ref<Izelctl> grid;
  ASSERT_EQ(::CoCreateInstance(CLSID_zelctl, nullptr, CLSCTX_INPROC_SERVER, IID_Izelctl,
                               grid.ReceiveVoid()),
            S_OK);
  // Starts at -1, so the 0 expected below must have been written by the call.
  LONG count = -1;
  EXPECT_EQ(grid->get_colcount(&count), S_OK);
  EXPECT_EQ(count, 0);

  // The name without a version and the one with it must both lead to the same class.
  for (const wchar_t* progId : {L"zelctl.zelctl", L"zelctl.zelctl.1"}) {
    CLSID clsid = {};
    ASSERT_EQ(::CLSIDFromProgID(progId, &clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_zelctl));
    Ref<IUnknown> byProgId;
    EXPECT_EQ(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                 byProgId.ReceiveVoid()),
              S_OK);
  }

  // The property page object is a page and nothing else.
  Ref<IUnknown> page;
  ASSERT_EQ(::CoCreateInstance(CLSID_ZELProp, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               page.ReceiveVoid()),
            S_OK);
  Ref<IUnknown> part;
  EXPECT_EQ(page->QueryInterface(IID_IPropertyPage, part.ReceiveVoid()), S_OK);
  EXPECT_EQ(page->QueryInterface(IID_IPropertyPage2, part.ReceiveVoid()), E_NOINTERFACE);
  CLSID pageClass = {};
  ASSERT_EQ(::CLSIDFromProgID(L"ZELProp.ZELProp", &pageClass), S_OK);
  EXPECT_TRUE(IsEqualCLSID(pageClass, CLSID_ZELProp));
}

TEST_F(ClassFactoryTest, ControlAnswersItsInterfacesWithOneIdentity) {
  Ref<IUnknown> control;
  ASSERT_EQ(::CoCreateInstance(CLSID_zelctl, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               control.ReceiveVoid()),
            S_OK);
  const IID* answered[] = {
      &IID_Izelctl,           &IID_IDispatch,          &IID_IViewObjectEx,
      &IID_IViewObject2,      &IID_IViewObject,        &IID_IOleInPlaceObjectWindowless,
      &IID_IOleInPlaceObject, &IID_IOleWindow,         &IID_IOleInPlaceActiveObject,
      &IID_IOleControl,       &IID_IOleObject,         &IID_IQuickActivate,
      &IID_IPersistStorage,   &IID_IPersistStreamInit, &IID_ISpecifyPropertyPages,
      &IID_IDataObject,       &IID_IProvideClassInfo,  &IID_IProvideClassInfo2};
  // COM tells objects apart by their IUnknown pointer alone. Whichever interface a client holds,
  // asking it for IUnknown must give the very pointer received at creation.
  for (const IID* iid : answered) {
    Ref<IUnknown> part;
    ASSERT_EQ(control->QueryInterface(*iid, part.ReceiveVoid()), S_OK);
    Ref<IUnknown> identity;
    ASSERT_EQ(part->QueryInterface(IID_IUnknown, identity.ReceiveVoid()), S_OK);
    EXPECT_EQ(identity.Get(), control.Get());
  }
  // No events, no connection points, no property bags.
  const IID* never[] = {&IID_IConnectionPointContainer, &IID_IProvideMultipleClassInfo,
                        &IID_IPersistPropertyBag, &IID_IClassFactory};
  for (const IID* iid : never) {
    Ref<IUnknown> part;
    EXPECT_EQ(control->QueryInterface(*iid, part.ReceiveVoid()), E_NOINTERFACE);
    // A refused query must leave no pointer behind; Ref would otherwise release something it was
    // never given.
    EXPECT_EQ(part.Get(), nullptr);
  }
}

TEST_F(ClassFactoryTest, DllGetClassObjectKnowsOnlyItsClassesAndKeepsOneFactory) {
  const CLSID unknown = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  // A marker that is not null, so the null seen afterwards proves that the library cleared the
  // pointer on failure.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(library.GetClassObject(unknown, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(library.GetClassObject(CLSID_zelctl, IID_IClassFactory, nullptr), E_POINTER);

  Ref<IClassFactory> first;
  Ref<IClassFactory> second;
  ASSERT_EQ(library.GetClassObject(CLSID_zelctl, IID_IClassFactory, first.ReceiveVoid()), S_OK);
  ASSERT_EQ(library.GetClassObject(CLSID_zelctl, IID_IClassFactory, second.ReceiveVoid()), S_OK);
  // Repeated requests for one class hand out the same factory, while the page class below has a
  // different one.
  EXPECT_EQ(first.Get(), second.Get());
  Ref<IClassFactory> page;
  ASSERT_EQ(library.GetClassObject(CLSID_ZELProp, IID_IClassFactory, page.ReceiveVoid()), S_OK);
  EXPECT_NE(page.Get(), first.Get());
  Ref<IUnknown> notAFactoryInterface;
  EXPECT_EQ(library.GetClassObject(CLSID_zelctl, IID_IDispatch, notAFactoryInterface.ReceiveVoid()),
            E_NOINTERFACE);
}

TEST_F(ClassFactoryTest, CreateInstanceResults) {
  Ref<IClassFactory> factory;
  ASSERT_EQ(library.GetClassObject(CLSID_zelctl, IID_IClassFactory, factory.ReceiveVoid()), S_OK);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_Izelctl, nullptr), E_POINTER);

  Outer outer;
  void* object = reinterpret_cast<void*>(1);
  // An outer object may ask only for IUnknown at creation, since it needs the inner unknown to
  // control the lifetime. Any other interface is refused, and the out pointer is cleared.
  EXPECT_EQ(factory->CreateInstance(&outer, IID_Izelctl, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  object = reinterpret_cast<void*>(1);
  // A control lacks IClassFactory, so the request fails. Whatever was made for it must be gone
  // again, which the two unload checks below show by dropping the one reference that is left.
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(library.CanUnloadNow(), S_FALSE) << "only our factory reference is left";
  factory.Reset();
  EXPECT_EQ(library.CanUnloadNow(), S_OK) << "the refused object is gone again";
}

TEST_F(ClassFactoryTest, AggregatedControlDelegatesToItsOuterObject) {
  Ref<IClassFactory> factory;
  ASSERT_EQ(library.GetClassObject(CLSID_zelctl, IID_IClassFactory, factory.ReceiveVoid()), S_OK);
  Outer outer;
  // The inner unknown goes straight into the outer object, which owns this reference and needs it
  // to answer the queries below.
  ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)),
            S_OK);
  // If the inner object counted a reference on its outer one, the two would keep each other alive
  // for ever.
  EXPECT_EQ(outer.references, 1u) << "the inner unknown does not hold its outer object";

  Izelctl* grid = nullptr;
  ASSERT_EQ(outer.QueryInterface(IID_Izelctl, reinterpret_cast<void**>(&grid)), S_OK);
  EXPECT_EQ(outer.references, 2u) << "references to inner interfaces go to the outer object";
  // The calls show that the control works as usual while its reference counting is delegated.
  EXPECT_EQ(grid->put_colcount(3), S_OK);
  LONG count = 0;
  EXPECT_EQ(grid->get_colcount(&count), S_OK);
  EXPECT_EQ(count, 3);
  IUnknown* identity = nullptr;
  const int queriesBefore = outer.queries;
  // The control passes even a query for IUnknown to the outer object: the query count goes up by
  // one, and the pointer returned is the outer object, not the control.
  ASSERT_EQ(grid->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
  EXPECT_EQ(identity, static_cast<IUnknown*>(&outer));
  EXPECT_EQ(outer.queries, queriesBefore + 1);
  // Both releases reach the outer object and bring its count from 3 by way of 2 back to 1.
  identity->Release();
  grid->Release();
  EXPECT_EQ(outer.references, 1u);

  EXPECT_EQ(library.CanUnloadNow(), S_FALSE);
  // The inner unknown is the last hold on the control and is released after the interfaces taken
  // from it. The pointer is then cleared so that the outer object cannot forward a query to an
  // object that is gone.
  outer.inner->Release();
  outer.inner = nullptr;
  factory.Reset();
  EXPECT_EQ(library.CanUnloadNow(), S_OK);
}

TEST_F(ClassFactoryTest, CanUnloadOnlyWithoutObjectsLocksOrFactoryReferences) {
  // The starting point: registering and loading the library alone must not keep it in memory, or
  // the later checks would say nothing.
  EXPECT_EQ(library.CanUnloadNow(), S_OK);
  {
    // The braces end the life of the reference before the next check, so each block shows one
    // object holding the library and then letting it go.
    Ref<Izelctl> grid;
    ASSERT_EQ(::CoCreateInstance(CLSID_zelctl, nullptr, CLSCTX_INPROC_SERVER, IID_Izelctl,
                                 grid.ReceiveVoid()),
              S_OK);
    EXPECT_EQ(library.CanUnloadNow(), S_FALSE);
  }
  EXPECT_EQ(library.CanUnloadNow(), S_OK);
  {
    // Property pages keep the library loaded just as controls do.
    Ref<IUnknown> page;
    ASSERT_EQ(::CoCreateInstance(CLSID_ZELProp, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                 page.ReceiveVoid()),
              S_OK);
    EXPECT_EQ(library.CanUnloadNow(), S_FALSE);
  }
  EXPECT_EQ(library.CanUnloadNow(), S_OK);

  Ref<IClassFactory> factory;
  ASSERT_EQ(library.GetClassObject(CLSID_zelctl, IID_IClassFactory, factory.ReceiveVoid()), S_OK);
  EXPECT_EQ(library.CanUnloadNow(), S_FALSE);
  // A lock counts apart from references: with the factory pointer released, the lock alone still
  // holds the library.
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  factory.Reset();
  EXPECT_EQ(library.CanUnloadNow(), S_FALSE) << "the server lock stays after the factory goes";
  // The lock belongs to the library and not to the pointer it was made through, so a factory
  // fetched anew can take it back.
  ASSERT_EQ(library.GetClassObject(CLSID_zelctl, IID_IClassFactory, factory.ReceiveVoid()), S_OK);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  factory.Reset();
  EXPECT_EQ(library.CanUnloadNow(), S_OK);
}

}  // namespace
