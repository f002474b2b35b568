// Commands go to the active view, its document, the frame and the application, in that order;
// a command nobody handles is disabled in menus and on the tool bar, and does nothing. Menu
// items and buttons show their prompts in the status bar, buttons their tool tips.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CDocument.h"
#include "platform/classlib/windows/CViewWindow.h"
#include "platform/classlib/windows/CFrameWnd.h"
#include "platform/classlib/windows/CStatusBar.h"
#include "platform/classlib/windows/CToolBar.h"
#include "platform/classlib/windows/WindowMessages.h"
#include "tests/wine/shell/TestApplication.h"
#include "tests/wine/shell/ShellTestResources.h"

namespace {

// Sends commands and update requests into a real frame and checks who answers them. The handlers
// of the view, document, frame and application append a name to this list, so its contents show
// which target ran and in what order. The fixture empties it before each test, since it outlives
// them, then loads the frame and makes the view active. Command goes in as a WM_COMMAND message,
// while StateOf asks the frame for a command's state without running it. The later tests look at
// the same states in the menu and on the tool bar, then at the prompts and tool tips.
std::vector<std::string> g_handled;

// Handles the view's command as well as its own, so a test can see the command reach the
// application when no view takes it.
class RoutingApp : public TestApplication {
 protected:
  void OnAppCommand() { g_handled.push_back("app"); }
  void OnViewCommandToo() { g_handled.push_back("app's view command"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RoutingApp, TestApplication)
  ON_COMMAND(ID_TEST_APP_COMMAND, OnAppCommand)
  ON_COMMAND(ID_TEST_VIEW_COMMAND, OnViewCommandToo)
END_MESSAGE_MAP()

class RoutingDocument : public CDocument {
 public:
  // Lets a test switch off the document's command through its update handler while the command
  // handler stays in the map.
  BOOL m_documentCommandOff = FALSE;

 protected:
  void OnDocumentCommand() { g_handled.push_back("document"); }
  void OnUpdateDocumentCommand(CCmdUI* state) { state->Enable(!m_documentCommandOff); }
  // This command has an update handler and no command handler in these maps, so the enabled state
  // it reports comes from here.
  void OnUpdateChecked(CCmdUI* state) {
    state->Enable(TRUE);
    state->SetCheck(1);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RoutingDocument, CDocument)
  ON_COMMAND(ID_TEST_DOC_COMMAND, OnDocumentCommand)
  ON_UPDATE_COMMAND_UI(ID_TEST_DOC_COMMAND, OnUpdateDocumentCommand)
  ON_UPDATE_COMMAND_UI(ID_TEST_CHECKED, OnUpdateChecked)
END_MESSAGE_MAP()

class RoutingView : public CViewWindow {
 protected:
  void OnViewCommand() { g_handled.push_back("view"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RoutingView, CViewWindow)
  ON_COMMAND(ID_TEST_VIEW_COMMAND, OnViewCommand)
END_MESSAGE_MAP()

class RoutingFrame : public CFrameWnd {
 public:
  CToolBar m_toolBar;
  CStatusBar m_statusBar;

 protected:
  // A result of -1 makes the window's creation fail, so LoadFrame in the fixture reports a bar
  // that could not be made.
  int OnCreate(LPCREATESTRUCT cs) override {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    static const UINT indicators[] = {0};
    if (!m_toolBar.Create(this) || !m_toolBar.LoadToolBar(IDR_TEST_FRAME)) return -1;
    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(indicators, 1)) return -1;
    // Adds to the bar's present style: CBRS_TOOLTIPS asks for tool tips and CBRS_FLYBY for prompts
    // in the status bar as the mouse passes over a button.
    m_toolBar.SetBarStyle(m_toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    return 0;
  }
  void OnFrameCommand() { g_handled.push_back("frame"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RoutingFrame, CFrameWnd)
  ON_COMMAND(ID_TEST_FRAME_COMMAND, OnFrameCommand)
END_MESSAGE_MAP()

class CommandRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    g_handled.clear();
    CCreateContext context;
    context.m_pDocument = &m_document;
    // The frame gets its view from this function, so the test's own view class ends up in the
    // window.
    context.m_makeView = [] { return new RoutingView; };
    m_frame = new RoutingFrame;
    ASSERT_TRUE(m_frame->LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW, nullptr, &context));
    // The view was made while the frame loaded, so it is fetched from the document's list.
    // GetNextView also moves the position on.
    POSITION position = m_document.GetFirstViewPosition();
    m_view = m_document.GetNextView(position);
    // Commands go to the active view first, so it is set here and not left to the focus.
    m_frame->SetActiveView(m_view);
  }
  void TearDown() override { m_frame->DestroyWindow(); }

  // With a high word and an lParam of 0 the message looks like a menu choice and not like a
  // control's notification.
  void Command(UINT id) { m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  // Fills in a fresh state object by the command route and returns it for the test to read. No
  // menu or button is involved.
  CCmdUI StateOf(UINT id) {
    CCmdUI state(id);
    m_frame->UpdateCommand(state);
    return state;
  }

  RoutingApp m_app;
  RoutingDocument m_document;
  RoutingFrame* m_frame = nullptr;
  CView* m_view = nullptr;
};

}  // namespace

TEST_F(CommandRouting, FirstTargetOnTheRouteThatHandlesTheCommandWins) {
  Command(ID_TEST_VIEW_COMMAND);
  Command(ID_TEST_DOC_COMMAND);
  Command(ID_TEST_FRAME_COMMAND);
  Command(ID_TEST_APP_COMMAND);
  // The application handles the view's command too, and its entry is missing here: the route
  // stopped at the view.
  EXPECT_EQ(g_handled, (std::vector<std::string>{"view", "document", "frame", "app"}));

  // Without an active view the document the frame was made for still gets its commands.
  m_frame->SetActiveView(nullptr);
  g_handled.clear();
  Command(ID_TEST_VIEW_COMMAND);
  Command(ID_TEST_DOC_COMMAND);
  // With no view to stop it, the view's command travels on to the application.
  EXPECT_EQ(g_handled, (std::vector<std::string>{"app's view command", "document"}));
}

TEST_F(CommandRouting, UnhandledOrDisabledCommandsAreOffAndDoNothing) {
  EXPECT_TRUE(StateOf(ID_TEST_VIEW_COMMAND).m_bEnabled);
  EXPECT_TRUE(StateOf(ID_TEST_APP_COMMAND).m_bEnabled);
  EXPECT_FALSE(StateOf(ID_TEST_UNHANDLED).m_bEnabled);
  const CCmdUI checked = StateOf(ID_TEST_CHECKED);
  EXPECT_TRUE(checked.m_bEnabled);
  EXPECT_EQ(checked.m_nCheck, 1);

  // The document still has a handler for this command, so an empty list below shows that the
  // disabled state alone keeps it from running.
  m_document.m_documentCommandOff = TRUE;
  EXPECT_FALSE(StateOf(ID_TEST_DOC_COMMAND).m_bEnabled);
  Command(ID_TEST_DOC_COMMAND);
  Command(ID_TEST_UNHANDLED);
  EXPECT_TRUE(g_handled.empty());
}

TEST_F(CommandRouting, MenuAndToolBarShowTheStates) {
  HMENU popup = ::GetSubMenu(::GetMenu(m_frame->m_hWnd), 0);
  // Sent as the system would before showing the popup, so the items are updated without opening
  // the menu. The lParam names position 0 and no window menu.
  m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
  EXPECT_FALSE(::GetMenuState(popup, ID_TEST_VIEW_COMMAND, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(::GetMenuState(popup, ID_TEST_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(::GetMenuState(popup, ID_TEST_CHECKED, MF_BYCOMMAND) & MF_CHECKED);

  // Buttons get their states in idle time. No message loop runs here, so the test makes that call
  // itself.
  m_frame->OnIdleUpdateCmdUI();
  const HWND toolBar = m_frame->m_toolBar.m_hWnd;
  EXPECT_TRUE(::SendMessageA(toolBar, TB_ISBUTTONENABLED, ID_TEST_VIEW_COMMAND, 0));
  EXPECT_FALSE(::SendMessageA(toolBar, TB_ISBUTTONENABLED, ID_TEST_UNHANDLED, 0));
  EXPECT_TRUE(::SendMessageA(toolBar, TB_ISBUTTONCHECKED, ID_TEST_CHECKED, 0));
  // The button of a disabled command sends nothing either.
  ::SendMessageA(m_frame->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_TEST_UNHANDLED, BN_CLICKED),
                 reinterpret_cast<LPARAM>(toolBar));
  EXPECT_TRUE(g_handled.empty());
}

TEST_F(CommandRouting, PromptsAndToolTipsComeFromTheCommandsString) {
  CStatusBar& status = m_frame->m_statusBar;
  EXPECT_EQ(std::string(status.GetPaneText(0)), "For Help, press F1");
  HMENU popup = ::GetSubMenu(::GetMenu(m_frame->m_hWnd), 0);
  // Acts as if the item were highlighted in the popup: the low word is the command, the high word
  // the menu flags.
  m_frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_TEST_VIEW_COMMAND, MF_STRING),
                       reinterpret_cast<LPARAM>(popup));
  EXPECT_EQ(std::string(status.GetPaneText(0)), "The view's command");
  // Flags of 0xFFFF with no menu handle mean that the menu was closed, which brings the idle text
  // back.
  m_frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0xFFFF, 0xFFFF), 0);
  EXPECT_EQ(std::string(status.GetPaneText(0)), "For Help, press F1");

  NMTBHOTITEM hot = {};
  hot.hdr.hwndFrom = m_frame->m_toolBar.m_hWnd;
  hot.hdr.code = TBN_HOTITEMCHANGE;
  // The prompt appears even for a command that nobody handles, so it does not depend on the
  // command being enabled.
  hot.idNew = ID_TEST_UNHANDLED;
  m_frame->SendMessage(WM_NOTIFY, IDW_TOOL_BAR, reinterpret_cast<LPARAM>(&hot));
  EXPECT_EQ(std::string(status.GetPaneText(0)), "Nobody's command");
  // The same notification with this flag says that the mouse is leaving the button.
  hot.dwFlags = HICF_LEAVING;
  m_frame->SendMessage(WM_NOTIFY, IDW_TOOL_BAR, reinterpret_cast<LPARAM>(&hot));
  EXPECT_EQ(std::string(status.GetPaneText(0)), "For Help, press F1");

  NMTTDISPINFOA tip = {};
  // The notification has to come from the bar's own tool tip window, with the command as its id.
  // That window exists because the frame asked for CBRS_TOOLTIPS.
  tip.hdr.hwndFrom = reinterpret_cast<HWND>(m_frame->m_toolBar.SendMessage(TB_GETTOOLTIPS));
  tip.hdr.idFrom = ID_TEST_CHECKED;
  tip.hdr.code = TTN_GETDISPINFOA;
  ASSERT_NE(tip.hdr.hwndFrom, nullptr);
  m_frame->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
  // The handler answers by pointing lpszText at the tip. It started out null, so an unanswered
  // notification stops the test here.
  ASSERT_NE(tip.lpszText, nullptr);
  EXPECT_EQ(std::string(tip.lpszText), "Checked tip");
}
