// The grid as a container meets it: in-place activation creating
// its window at the site's rectangle, UI activation and the active object, the keys a dialog
// would steal, deactivation and closing, and the control's answers to the stock questions.
#include <gtest/gtest.h>

#include <olectl.h>

#include "ComRef.h"
#include "GridWindowTest.h"

namespace {

class GridActivationTest : public GridWindowTest {};

// Reads everything back from the window the control made: parent, styles, rectangle and window
// class, then what the site recorded.
TEST_F(GridActivationTest, InPlaceActivationMakesAVisibleChildWindowAtTheSiteRectangle) {
  EXPECT_EQ(Control(), nullptr);
  Activate();
  HWND control = Control();
  EXPECT_EQ(::GetParent(control), container->Window());
  const LONG style = ::GetWindowLongA(control, GWL_STYLE);
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
  // WS_EX_NOPARENTNOTIFY may be set or not; every other extended style bit has to be clear.
  EXPECT_EQ(::GetWindowLongA(control, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY, 0);
  // GetWindowRect answers in screen coordinates while the container's rectangle is in its client
  // area, so the two corners of the RECT are mapped as two points before comparing.
  RECT rect = {};
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(nullptr, container->Window(), reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_TRUE(::EqualRect(&rect, &container->Position()));
  char className[64] = {};
  ::GetClassNameA(control, className, sizeof className);
  WNDCLASSA windowClass = {};
  // A class is looked up with the instance that registered it, so the instance is taken from the
  // control's window and not from the test program.
  ASSERT_TRUE(
      ::GetClassInfoA(reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(control, GWLP_HINSTANCE)),
                      className, &windowClass));
  EXPECT_EQ(windowClass.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
  // A windowed activation, told to a site that could host windowless controls.
  EXPECT_EQ(container->Site().record.inPlaceActivations, 1);
  // The site sets this only when OnInPlaceActivateEx arrives with flags of 0; the plain
  // OnInPlaceActivate raises the same counter but leaves it false.
  EXPECT_TRUE(container->Site().record.usedExtendedSite);
  EXPECT_EQ(container->Site().record.uiActivations, 0);
}

TEST_F(GridActivationTest, UiActivationGivesTheFocusAndTheActiveObject) {
  Activate(OLEIVERB_UIACTIVATE);
  EXPECT_EQ(::GetFocus(), Control());
  EXPECT_EQ(container->Site().record.uiActivations, 1);
  // At least one, because the site counts every focus notice and a repeated one does no harm.
  EXPECT_GE(container->Site().record.focusGained, 1);
  // An assertion and not an expectation: the next call goes through this pointer.
  ASSERT_NE(container->Site().ActiveObject(), nullptr);
  HWND window = nullptr;
  EXPECT_EQ(container->Site().ActiveObject()->GetWindow(&window), S_OK);
  EXPECT_EQ(window, Control());

  Ref<IOleInPlaceObject> inPlace;
  ASSERT_EQ(container->Object()->QueryInterface(IID_IOleInPlaceObject, inPlace.ReceiveVoid()),
            S_OK);
  // Leaving the UI active state is a smaller step than deactivation: the site loses its active
  // object, but the control stays in place and its window must still exist at the end.
  EXPECT_EQ(inPlace->UIDeactivate(), S_OK);
  EXPECT_EQ(container->Site().ActiveObject(), nullptr);
  EXPECT_EQ(container->Site().record.uiDeactivations, 1);
  EXPECT_NE(Control(), nullptr);
}

TEST_F(GridActivationTest, SetObjectRectsMovesTheWindowAndKeepsTheScrollRanges) {
  FillTable(2, 40, 60);
  Activate();
  int low = 0, high = 0;
  ::GetScrollRange(Control(), SB_VERT, &low, &high);
  // 40 rows give an upper end of 40 * rowHeight. The same number is expected after the move, so
  // the range follows the rows of the table and not the window's new size.
  EXPECT_EQ(high, 40 * rowHeight);
  Ref<IOleInPlaceObject> inPlace;
  ASSERT_EQ(container->Object()->QueryInterface(IID_IOleInPlaceObject, inPlace.ReceiveVoid()),
            S_OK);
  // In the container's client coordinates, 200 wide and 100 high; the same rectangle serves as
  // position and clip.
  const RECT moved = {20, 30, 220, 130};
  EXPECT_EQ(inPlace->SetObjectRects(&moved, &moved), S_OK);
  RECT rect = {};
  ::GetWindowRect(Control(), &rect);
  ::MapWindowPoints(nullptr, container->Window(), reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_TRUE(::EqualRect(&rect, &moved));
  ::GetScrollRange(Control(), SB_VERT, &low, &high);
  EXPECT_EQ(high, 40 * rowHeight);
}

TEST_F(GridActivationTest, DeactivationRemovesTheWindowAndReactivationKeepsTheTable) {
  FillTable(2, 5, 60);
  Activate();
  // Kept because Control() has no handle to give once the window is gone, while IsWindow needs the
  // old one.
  HWND first = Control();
  ASSERT_EQ(container->Deactivate(), S_OK);
  EXPECT_FALSE(::IsWindow(first));
  EXPECT_EQ(Control(), nullptr);
  EXPECT_EQ(container->Site().record.inPlaceDeactivations, 1);
  LONG rows = 0;
  EXPECT_EQ(container->Grid()->get_Rows(&rows), S_OK);
  EXPECT_EQ(rows, 5);

  Activate();
  // FillTable numbers a cell as row * 10 + column, so column 1 of row 4 holds 41.
  EXPECT_EQ(Value(1, 4), 41.0);
  // The new window shows the same table.
  const Pixels pixels = CaptureClient(Control());
  // With columns 60 wide and one pixel between them, column 1 starts at 1 * (60 + 1) = 61. The
  // second pixel looked at is the last line of the fifth row, 5 * rowHeight - 1.
  EXPECT_EQ(pixels.At(61, 1), kGridGrey);
  EXPECT_EQ(pixels.At(1, 5 * rowHeight - 1), kGridGrey);
}

TEST_F(GridActivationTest, CloseDeactivatesAndTheLastReleaseFreesTheLibrary) {
  Activate(OLEIVERB_UIACTIVATE);
  HWND control = Control();
  EXPECT_EQ(container->Object()->Close(OLECLOSE_NOSAVE), S_OK);
  EXPECT_FALSE(::IsWindow(control));
  EXPECT_EQ(container->Site().ActiveObject(), nullptr);
  // Destroy closes the object a second time before dropping the references, so Close has to bear
  // being repeated. The site must have let go of the active object by now, as its reference would
  // keep the control alive and the library loaded.
  container->Destroy();
  EXPECT_EQ(library.CanUnloadNow(), S_OK);
}

TEST_F(GridActivationTest, HideVerbHidesTheWindowAndShowBringsItBack) {
  Activate();
  // Hiding needs neither a site nor a rectangle, so the verb is sent directly with null arguments
  // instead of through Activate.
  EXPECT_EQ(container->Object()->DoVerb(OLEIVERB_HIDE, nullptr, nullptr, 0, nullptr, nullptr),
            S_OK);
  EXPECT_FALSE(::IsWindowVisible(Control()));
  Activate(OLEIVERB_SHOW);
  EXPECT_TRUE(::IsWindowVisible(Control()));
  // OPEN asks for a window of the object's own outside the container, which this control declines.
  EXPECT_EQ(container->Object()->DoVerb(OLEIVERB_OPEN, nullptr, nullptr, 0, nullptr, nullptr),
            E_NOTIMPL);
}

TEST_F(GridActivationTest, ActivationWithoutAClientSiteIsRefused) {
  container->Object()->SetClientSite(nullptr);
  const RECT rect = container->Position();
  // Container Activate would hand its own site to DoVerb, so the verb is called directly with a
  // null site. Window and rectangle are valid, which leaves the absent site as the reason for the
  // refusal.
  EXPECT_EQ(container->Object()->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0,
                                        container->Window(), &rect),
            E_UNEXPECTED);
  EXPECT_EQ(Control(), nullptr);
}

TEST_F(GridActivationTest, TakesTabAndEnterOnlyForAWindowThatWantsThem) {
  FillTable(2, 3, 60);
  Activate(OLEIVERB_UIACTIVATE);
  IOleInPlaceActiveObject* active = container->Site().ActiveObject();
  ASSERT_NE(active, nullptr);
  // The grid window itself asks for no keys: a dialog may move on with Tab.
  MSG tab = {Control(), WM_KEYDOWN, VK_TAB, 1, 0, {0, 0}};
  // S_FALSE leaves the key to the caller; Pump then offers it to IsDialogMessageA, which moves the
  // focus on Tab.
  EXPECT_EQ(active->TranslateAccelerator(&tab), S_FALSE);
  MSG other = {Control(), WM_KEYDOWN, 'A', 1, 0, {0, 0}};
  EXPECT_EQ(active->TranslateAccelerator(&other), S_FALSE);
  // Pump offers keys to the active object whatever window they are meant for, so the control has
  // to turn down an Enter that belongs to the container's button.
  MSG elsewhere = {container->Button(), WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
  EXPECT_EQ(active->TranslateAccelerator(&elsewhere), S_FALSE);
  // The edit box of a cell being edited wants them.
  DoubleClick(70, rowHeight + 5);
  // x = 70 lies in column 1, which starts at 61, and y = rowHeight + 5 in row 1, so the double
  // click opened the box there and gave it the focus.
  HWND edit = ::GetFocus();
  ASSERT_TRUE(::IsChild(Control(), edit));
  MSG enter = {edit, WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
  // S_OK makes Pump drop the message, so Enter never reaches the dialog keys and cannot press the
  // default button.
  EXPECT_EQ(active->TranslateAccelerator(&enter), S_OK);
}

TEST_F(GridActivationTest, StockAnswersComeFromTheRegistrationAndTheExtent) {
  DWORD status = 0;
  EXPECT_EQ(container->Object()->GetMiscStatus(DVASPECT_CONTENT, &status), S_OK);
  EXPECT_EQ(status, 131473u);

  SIZEL extent = {};
  EXPECT_EQ(container->Object()->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
  // Extents are in hundredths of a millimetre: 50.8 mm each way until a container sets another.
  EXPECT_EQ(extent.cx, 5080);
  EXPECT_EQ(extent.cy, 5080);
  SIZEL wanted = {2000, 1500};
  EXPECT_EQ(container->Object()->SetExtent(DVASPECT_CONTENT, &wanted), S_OK);
  EXPECT_EQ(container->Object()->SetExtent(DVASPECT_ICON, &wanted), DV_E_DVASPECT);
  Ref<IViewObject2> view;
  ASSERT_EQ(container->Object()->QueryInterface(IID_IViewObject2, view.ReceiveVoid()), S_OK);
  // The view interface has to report the extent set through IOleObject, as both describe the same
  // control.
  EXPECT_EQ(view->GetExtent(DVASPECT_CONTENT, -1, nullptr, &extent), S_OK);
  EXPECT_EQ(extent.cx, 2000);
  EXPECT_EQ(extent.cy, 1500);

  CLSID clsid = {};
  EXPECT_EQ(container->Object()->GetUserClassID(&clsid), S_OK);
  EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_zelctl));
  // The caller owns the returned string and gives it back with CoTaskMemFree.
  LPOLESTR type = nullptr;
  EXPECT_EQ(container->Object()->GetUserType(USERCLASSTYPE_FULL, &type), S_OK);
  ASSERT_NE(type, nullptr);
  EXPECT_STREQ(type, L"zelctl Class");
  ::CoTaskMemFree(type);
}

TEST_F(GridActivationTest, ViewStatusAndHitTestsOfAnOpaqueControl) {
  Ref<IViewObjectEx> view;
  ASSERT_EQ(container->Object()->QueryInterface(IID_IViewObjectEx, view.ReceiveVoid()), S_OK);
  DWORD status = 0;
  EXPECT_EQ(view->GetViewStatus(&status), S_OK);
  EXPECT_EQ(status, static_cast<DWORD>(VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND));
  // Right and bottom edges are exclusive: (109, 59) is the last point inside, and x = 110 is
  // already outside.
  const RECT bounds = {10, 10, 110, 60};
  struct Case {
    POINT point;
    DWORD hit;
  } cases[] = {{{10, 10}, HITRESULT_HIT},
               {{109, 59}, HITRESULT_HIT},
               {{110, 30}, HITRESULT_OUTSIDE},
               {{9, 30}, HITRESULT_OUTSIDE}};
  for (const Case& c : cases) {
    // 99 is no hit result, so a call that returns S_OK without writing an answer is noticed.
    DWORD hit = 99;
    EXPECT_EQ(view->QueryHitPoint(DVASPECT_CONTENT, &bounds, c.point, 0, &hit), S_OK);
    EXPECT_EQ(hit, c.hit) << c.point.x << "," << c.point.y;
  }
  // Overlap is enough for a hit: this one shares only x 100 to 110 and y 50 to 60 with the bounds.
  // The next starts at x = 110 and merely touches the edge, which counts as outside.
  const RECT inside = {100, 50, 200, 200};
  const RECT outside = {110, 0, 200, 200};
  DWORD hit = 99;
  EXPECT_EQ(view->QueryHitRect(DVASPECT_CONTENT, &bounds, &inside, 0, &hit), S_OK);
  EXPECT_EQ(hit, static_cast<DWORD>(HITRESULT_HIT));
  EXPECT_EQ(view->QueryHitRect(DVASPECT_CONTENT, &bounds, &outside, 0, &hit), S_OK);
  EXPECT_EQ(hit, static_cast<DWORD>(HITRESULT_OUTSIDE));
  // A window-only control: its messages never come through the container.
  Ref<IOleInPlaceObjectWindowless> windowless;
  ASSERT_EQ(container->Object()->QueryInterface(IID_IOleInPlaceObjectWindowless,
                                                windowless.ReceiveVoid()),
            S_OK);
  // Starts at 5 to show that the result is cleared even though S_FALSE says the message was not
  // handled.
  LRESULT result = 5;
  EXPECT_EQ(windowless->OnWindowMessage(WM_LBUTTONDOWN, 0, 0, &result), S_FALSE);
  EXPECT_EQ(result, 0);
}

TEST_F(GridActivationTest, QuickActivationSetsTheSiteAndReportsTheStatus) {
  // Any earlier site is taken away first, so the one read back below can only have come from
  // QuickActivate.
  container->Object()->SetClientSite(nullptr);
  Ref<IQuickActivate> quick;
  ASSERT_EQ(container->Object()->QueryInterface(IID_IQuickActivate, quick.ReceiveVoid()), S_OK);
  QACONTAINER site = {};
  site.cbSize = sizeof site;
  // GridSite has several COM bases at different addresses; the cast picks the one that
  // GetClientSite is compared with.
  site.pClientSite = static_cast<IOleClientSite*>(&container->Site());
  QACONTROL control = {};
  control.cbSize = sizeof control;
  EXPECT_EQ(quick->QuickActivate(&site, &control), S_OK);
  EXPECT_EQ(control.dwMiscStatus, 131473u);
  EXPECT_EQ(control.dwViewStatus, static_cast<DWORD>(VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND));
  Ref<IOleClientSite> given;
  EXPECT_EQ(container->Object()->GetClientSite(given.Receive()), S_OK);
  EXPECT_EQ(given.Get(), static_cast<IOleClientSite*>(&container->Site()));
  // A size too small for the structure must be refused and not written past.
  control.cbSize = 4;
  EXPECT_EQ(quick->QuickActivate(&site, &control), E_INVALIDARG);
  SIZEL size = {3000, 2000};
  EXPECT_EQ(quick->SetContentExtent(&size), S_OK);
  SIZEL back = {};
  EXPECT_EQ(quick->GetContentExtent(&back), S_OK);
  EXPECT_EQ(back.cx, 3000);
  Activate();
}

TEST_F(GridActivationTest, ControlInfoAndDataObjectAnswerTheStandardCodes) {
  Ref<IOleControl> control;
  ASSERT_EQ(container->Object()->QueryInterface(IID_IOleControl, control.ReceiveVoid()), S_OK);
  CONTROLINFO info = {};
  info.cb = sizeof info;
  // The 7 must be overwritten: the control has no accelerators, so the count becomes 0 and the
  // table handle null.
  info.cAccel = 7;
  EXPECT_EQ(control->GetControlInfo(&info), S_OK);
  EXPECT_EQ(info.cAccel, 0);
  EXPECT_EQ(info.hAccel, nullptr);
  EXPECT_EQ(control->FreezeEvents(TRUE), S_OK);
  EXPECT_EQ(control->FreezeEvents(FALSE), S_OK);
  EXPECT_EQ(control->OnAmbientPropertyChange(DISPID_AMBIENT_BACKCOLOR), S_OK);

  Ref<IDataObject> data;
  ASSERT_EQ(container->Object()->QueryInterface(IID_IDataObject, data.ReceiveVoid()), S_OK);
  // Plain text in global memory stands for a common request; reading and querying it are both
  // refused as an unsupported format.
  FORMATETC format = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium = {};
  EXPECT_EQ(data->GetData(&format, &medium), DV_E_FORMATETC);
  EXPECT_EQ(data->QueryGetData(&format), DV_E_FORMATETC);
  EXPECT_EQ(data->GetDataHere(&format, &medium), DV_E_FORMATETC);
  FORMATETC canonical = {};
  // DATA_S_SAMEFORMATETC is a success code, unlike the other answers here.
  EXPECT_EQ(data->GetCanonicalFormatEtc(&format, &canonical), DATA_S_SAMEFORMATETC);
  EXPECT_EQ(data->SetData(&format, &medium, FALSE), E_NOTIMPL);
  // No advisory connection was made in this test, so 1 names none.
  EXPECT_EQ(data->DUnadvise(1), OLE_E_NOCONNECTION);
}

}  // namespace
