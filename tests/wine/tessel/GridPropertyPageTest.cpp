// The grid's property page, on a page site of our own and inside the system's property frame.
#include <gtest/gtest.h>

#include <olectl.h>

#include <string>

#include "ComRef.h"
#include "GridWindowTest.h"
#include "tests/support/Screenshot.h"

namespace {

constexpr int kColumnCountField = 201;
constexpr int kColumnWidthField = 202;

class RecordingPageSite : public IPropertyPageSite {
 public:
  // The page reports here each time its status changes, so the count separates one notice per edit
  // session from one notice per keystroke.
  int dirtyNotices = 0;
  DWORD lastFlags = 0;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // The out pointer is already null when an unknown interface is refused, as COM requires of a
    // failing QueryInterface.
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IPropertyPageSite))
      return E_NOINTERFACE;
    *object = this;
    return S_OK;
  }
  // The counts are constants because the fixture holds this object as a member and no release may
  // delete it. The page must therefore drop its pointer before the fixture goes, which TearDown
  // brings about with SetPageSite(nullptr).
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnStatusChange(DWORD flags) override {
    ++dirtyNotices;
    lastFlags = flags;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetLocaleID(LCID* locale) override {
    *locale = LOCALE_USER_DEFAULT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPageContainer(IUnknown** container) override {
    *container = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*) override { return S_FALSE; }
};

class GridPropertyPageTest : public GridWindowTest {
 protected:
  void SetUp() override {
    GridWindowTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so without this check
    // the code below would use a container that may not exist.
    if (HasFatalFailure()) return;
    ASSERT_EQ(::CoCreateInstance(CLSID_ZELProp, nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                                 page.ReceiveVoid()),
              S_OK);
    ASSERT_EQ(page->SetPageSite(&site), S_OK);
    IUnknown* objects[] = {container->Grid()};
    ASSERT_EQ(page->SetObjects(1, objects), S_OK);
  }
  void TearDown() override {
    // The page is null when SetUp stopped early. Deactivate's result is not checked, since some
    // tests never activate the page and one has already deactivated it. The page is released
    // before the base TearDown destroys the container whose window and grid it was given.
    if (page.Get()) {
      page->Deactivate();
      page->SetObjects(0, nullptr);
      page->SetPageSite(nullptr);
    }
    page.Reset();
    GridWindowTest::TearDown();
  }

  // Opens the page as a child of the container's window and returns the dialog. GetDlgItem
  // searches direct children alone, so for fields that sit inside a dialog of their own the answer
  // comes from FindPage.
  HWND ActivatePage() {
    const RECT rect = {0, 0, 400, 200};
    EXPECT_EQ(page->Activate(container->Window(), &rect, TRUE), S_OK);
    EXPECT_EQ(page->Show(SW_SHOW), S_OK);
    HWND field = ::GetDlgItem(container->Window(), kColumnCountField);
    return field ? ::GetParent(field) : FindPage();
  }
  HWND FindPage() const {
    HWND child = nullptr;
    // Passing the previous child back in makes the search go on after it. The page is recognised
    // by having the column count field, and null means that no child has it.
    while ((child = ::FindWindowExA(container->Window(), child, nullptr, nullptr)) != nullptr) {
      if (::GetDlgItem(child, kColumnCountField)) return child;
    }
    return nullptr;
  }
  // The characters are sent straight to the field, so it needs no focus and has handled each one
  // before the next line of a test runs. The cast keeps characters above 127 from being
  // sign-extended.
  static void TypeInto(HWND field, const char* text) {
    for (const char* c = text; *c; ++c)
      ::SendMessageA(field, WM_CHAR, static_cast<unsigned char>(*c), 1);
  }
  void ExpectProperties(LONG columns, short width) {
    LONG count = -1;
    short w = -1;
    EXPECT_EQ(container->Grid()->get_colcount(&count), S_OK);
    EXPECT_EQ(container->Grid()->get_colwidth(&w), S_OK);
    EXPECT_EQ(count, columns);
    EXPECT_EQ(w, width);
  }

  // Declared before the page so that it is destroyed after it: members go in reverse order.
  RecordingPageSite site;
  Ref<IPropertyPage> page;
};

// Takes over the string: it is copied and then freed, so the caller must not touch the pointer
// again. A null pointer comes back as "(null)", which keeps a missing string apart from an empty
// one.
std::wstring TakeTaskString(LPOLESTR text) {
  std::wstring value = text ? text : L"(null)";
  ::CoTaskMemFree(text);
  return value;
}

TEST_F(GridPropertyPageTest, DescribesItselfFromTheStringTableAndTheTemplate) {
  PROPPAGEINFO info = {};
  info.cb = sizeof info;
  // Asked before the page has a window, so the size has to be worked out without the dialog. It is
  // compared with the real dialog further down.
  ASSERT_EQ(page->GetPageInfo(&info), S_OK);
  EXPECT_EQ(TakeTaskString(info.pszTitle), L"Tessel");
  EXPECT_EQ(TakeTaskString(info.pszDocString), L"Tessel Properties");
  EXPECT_EQ(TakeTaskString(info.pszHelpFile), L"");
  EXPECT_EQ(info.dwHelpContext, 0u);
  // The template's 271 × 105 dialog units in the template's own font, as the dialog shows it.
  HWND dialog = ActivatePage();
  ASSERT_NE(dialog, nullptr);
  RECT units = {0, 0, 271, 105};
  // Converts the units to pixels in place. Left and top are 0, so right and bottom become the
  // width and height.
  ASSERT_TRUE(::MapDialogRect(dialog, &units));
  EXPECT_EQ(info.size.cx, units.right);
  EXPECT_EQ(info.size.cy, units.bottom);
  EXPECT_TRUE(::GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  EXPECT_EQ(::GetWindowTextLengthA(::GetDlgItem(dialog, kColumnCountField)), 0);
  EXPECT_EQ(::GetWindowTextLengthA(::GetDlgItem(dialog, kColumnWidthField)), 0);
  EXPECT_EQ(page->Deactivate(), S_OK);
  EXPECT_FALSE(::IsWindow(dialog));
}

TEST_F(GridPropertyPageTest, TypingMakesThePageDirtyOnceAndApplyWritesBothFields) {
  HWND dialog = ActivatePage();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);
  TypeInto(::GetDlgItem(dialog, kColumnCountField), "4");
  EXPECT_EQ(site.dirtyNotices, 1);
  EXPECT_EQ(site.lastFlags, static_cast<DWORD>(PROPPAGESTATUS_DIRTY | PROPPAGESTATUS_VALIDATE));
  EXPECT_EQ(page->IsPageDirty(), S_OK);
  // The untouched width field reads as 0.
  EXPECT_EQ(page->Apply(), S_OK);
  ExpectProperties(4, 0);
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);

  // Apply made the page clean, so the first of these two characters gives a new notice and the
  // second gives none: 1 becomes 2, not 3. The count field still holds "4" and is written again.
  TypeInto(::GetDlgItem(dialog, kColumnWidthField), "45");
  EXPECT_EQ(site.dirtyNotices, 2);
  EXPECT_EQ(page->Apply(), S_OK);
  ExpectProperties(4, 45);
}

TEST_F(GridPropertyPageTest, FieldsAreReadAsSignedIntegersAndRefusedCountsChangeNothing) {
  HWND dialog = ActivatePage();
  ASSERT_NE(dialog, nullptr);
  // The cases run in order on one grid, and a refused count leaves the one before it: "-2" expects
  // the 3 of the first case, while its width of 70 is still written. 65537 is 0x10001, whose low
  // 16 bits are 1.
  struct Case {
    const char* columns;
    const char* width;
    LONG expectedColumns;
    short expectedWidth;
  } cases[] = {
      {"3", "60", 3, 60}, {"-2", "70", 3, 70},   // a negative count is refused by the grid
      {"5", "-1", 5, -1}, {"2", "65537", 2, 1},  // the width is the low 16 bits
      {"x", "40", 0, 40},                        // no number reads as 0
  };
  for (const Case& c : cases) {
    ::SetDlgItemTextA(dialog, kColumnCountField, c.columns);
    ::SetDlgItemTextA(dialog, kColumnWidthField, c.width);
    // Setting the text from code makes the page dirty just as typing does, and each Apply has
    // cleared that state for the next case. Apply returns S_OK even when the grid refuses the
    // count.
    EXPECT_EQ(page->IsPageDirty(), S_OK) << c.columns;
    EXPECT_EQ(page->Apply(), S_OK);
    ExpectProperties(c.expectedColumns, c.expectedWidth);
  }
}

TEST_F(GridPropertyPageTest, ApplyChangesNothingWhenNothingWasTypedOrNoObjectIsAGrid) {
  container->Grid()->put_colcount(3);
  container->Grid()->put_colwidth(50);
  // Never shown, or shown and untouched: the empty fields are not applied as zeros.
  EXPECT_EQ(page->Apply(), S_OK);
  ActivatePage();
  EXPECT_EQ(page->Apply(), S_OK);
  ExpectProperties(3, 50);
  // An object that is no grid is passed over.
  Ref<IStream> notAGrid;
  ASSERT_EQ(::CreateStreamOnHGlobal(nullptr, TRUE, notAGrid.Receive()), S_OK);
  // The stream comes first, so the page has to get past it to reach the grid.
  IUnknown* objects[] = {notAGrid.Get(), container->Grid()};
  ASSERT_EQ(page->SetObjects(2, objects), S_OK);
  TypeInto(::GetDlgItem(FindPage(), kColumnCountField), "6");
  EXPECT_EQ(page->Apply(), S_OK);
  // Typing in one field applies both, so the empty width field replaces the 50 set above with 0.
  ExpectProperties(6, 0);
}

// The frame is modal: a timer on this thread plays the user.
struct FrameScript {
  int ticks = 0;
  // 0 types into the count field, 1 waits for the Apply button and presses it or OK, 2 closes the
  // frame.
  int step = 0;
  bool closeWithOk = false;
  bool typed = false;
  bool applied = false;
};
// A timer callback has no parameter for the test's own data, so the script is global. Each test
// resets it before starting its timer.
FrameScript g_script;

HWND FindDescendant(HWND parent, int id) {
  HWND child = nullptr;
  while ((child = ::FindWindowExA(parent, child, nullptr, nullptr)) != nullptr) {
    // The search goes depth first, because the page lies deeper in the frame than GetDlgItem
    // looks. A child counts if its parent also finds it under that id.
    if (::GetDlgCtrlID(child) == id && ::GetDlgItem(::GetParent(child), id) == child) return child;
    if (HWND found = FindDescendant(child, id)) return found;
  }
  return nullptr;
}

// Looks for part of the caption so that an access key mark does not matter: "pply" is in both
// "Apply" and "&Apply".
HWND FindButtonByText(HWND parent, const char* part) {
  HWND child = nullptr;
  while ((child = ::FindWindowExA(parent, child, "Button", nullptr)) != nullptr) {
    char text[64] = {};
    ::GetWindowTextA(child, text, sizeof text);
    if (std::string(text).find(part) != std::string::npos) return child;
  }
  return nullptr;
}

// Returning FALSE ends the enumeration at the first match. The frame tests never call
// ActivatePage, as the container's window would then hold the same field and could be taken for
// the frame.
BOOL CALLBACK FindFrame(HWND window, LPARAM result) {
  if (::IsWindowVisible(window) && FindDescendant(window, kColumnCountField)) {
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK PlayFrame(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND frame = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), &FindFrame, reinterpret_cast<LPARAM>(&frame));
  // The limit of 200 ticks, about ten seconds at 50 ms, keeps a stuck frame from blocking the test
  // forever. Cancel is posted, so the frame closes after this callback has returned; values
  // already applied stay.
  if (++g_script.ticks > 200 || (frame && g_script.step == 2)) {
    ::KillTimer(nullptr, timer);
    if (frame) SaveArtifactScreenshot("grid-property-frame");
    if (frame) ::PostMessageA(frame, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  if (!frame) return;
  if (g_script.step == 0) {
    HWND field = FindDescendant(frame, kColumnCountField);
    for (const char* c = "4"; *c; ++c)
      ::SendMessageA(field, WM_CHAR, static_cast<unsigned char>(*c), 1);
    g_script.typed = true;
    g_script.step = 1;
  } else if (g_script.step == 1) {
    // The dirty page has the frame enable Apply; Apply keeps the frame open, OK closes it.
    HWND apply = FindButtonByText(frame, "pply");
    // Still disabled: try again at the next tick.
    if (!apply || !::IsWindowEnabled(apply)) return;
    // Says that Apply was there and enabled. On the OK path it is never pressed, and the test
    // checks the grid's values itself.
    g_script.applied = true;
    // The timer ends before the click, since OK closes the frame and leaves nothing for later
    // ticks to do.
    if (g_script.closeWithOk) {
      ::KillTimer(nullptr, timer);
      ::SendMessageA(::GetDlgItem(frame, IDOK), BM_CLICK, 0, 0);
      return;
    }
    ::SendMessageA(apply, BM_CLICK, 0, 0);
    g_script.step = 2;
  }
}

TEST_F(GridPropertyPageTest, SystemPropertyFrameShowsThePageAndAppliesIt) {
  Ref<ISpecifyPropertyPages> specify;
  ASSERT_EQ(container->Grid()->QueryInterface(IID_ISpecifyPropertyPages, specify.ReceiveVoid()),
            S_OK);
  CAUUID pages = {};
  ASSERT_EQ(specify->GetPages(&pages), S_OK);
  g_script = FrameScript{};
  // Without a window the system picks the timer's id, and the callback receives that id to kill
  // it. The timer must run before the next call, which does not return until the frame is closed.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &PlayFrame);
  ASSERT_NE(timer, 0u);
  IUnknown* objects[] = {container->Grid()};
  EXPECT_EQ(::OleCreatePropertyFrame(container->Window(), 0, 0, L"Grid", 1, objects, pages.cElems,
                                     pages.pElems, LOCALE_USER_DEFAULT, 0, nullptr),
            S_OK);
  ::CoTaskMemFree(pages.pElems);
  EXPECT_TRUE(g_script.typed);
  EXPECT_TRUE(g_script.applied);
  // Four columns, and the width field nobody typed into reads as 0.
  ExpectProperties(4, 0);
}

TEST_F(GridPropertyPageTest, PropertiesVerbOpensTheFrameForTheControl) {
  Activate();
  g_script = FrameScript{};
  // OK has to write the pending edit by itself, without Apply being pressed first.
  g_script.closeWithOk = true;
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &PlayFrame);
  ASSERT_NE(timer, 0u);
  EXPECT_EQ(container->Object()->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, 0,
                                        container->Window(), nullptr),
            S_OK);
  EXPECT_TRUE(g_script.applied);
  ExpectProperties(4, 0);
}

}  // namespace
