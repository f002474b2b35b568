// Edit Data in the real program: points made by vellor-cli, opened in the program, edited in
// the grid, copied to the clipboard (and read back from X11), confirmed and saved; and the
// dialog that does not open when the grid cannot be made.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/PixelCapture.h"
#include "tests/gui/GuiDriver.h"
#include "tests/support/ModulePaths.h"
#include "tests/support/Screenshot.h"
#include "vellor/resources/resource.h"

namespace {

constexpr int kGrid = 114;
constexpr int kDeleteRows = 119;
constexpr int kClearAll = 122;
constexpr int kCopy = 123;
constexpr int kDataSet = 142;

// Three points on the test picture with 20 pixels per unit on both axes: (1, 1), (2, 2), (3, 3).
std::string MakeSession(const char* folderName) {
  const std::string picture = WriteTestPicture(folderName);
  const std::string folder = picture.substr(0, picture.rfind('\\'));
  RunCli(folder,
         "picture plot.bmp calibrate 50,150 0,0 250,150 10 50,50 5 click 70,130 click 90,110 "
         "click 110,90 save points.vlr");
  return folder + "\\points.vlr";
}

// The text of the clipboard as the program put it: every byte up to and with the first zero.
std::vector<char> ClipboardTextBlock() {
  std::vector<char> bytes;
  if (!::OpenClipboard(nullptr)) return bytes;
  if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
    const char* text = static_cast<const char*>(::GlobalLock(data));
    const SIZE_T size = ::GlobalSize(data);
    for (SIZE_T i = 0; text && i < size; ++i) {
      bytes.push_back(text[i]);
      if (text[i] == '\0') break;
    }
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  return bytes;
}

// The clipboard's text as another X11 program reads it. Wine starts a Unix program without
// waiting for it, so the answer is written aside and moved into place when complete.
std::string X11ClipboardText() {
  const std::string unixPath =
      "/tmp/vellor-x11-clipboard-" + std::to_string(::GetCurrentProcessId());
  std::string command = "Z:\\bin\\sh -c \"xclip -o -selection clipboard > " + unixPath +
                        ".part; mv " + unixPath + ".part " + unixPath + "\"";
  std::string windowsPath = "Z:" + unixPath;
  for (char& c : windowsPath) c = c == '/' ? '\\' : c;
  ::DeleteFileA(windowsPath.c_str());
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
    return "(xclip did not start)";
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  for (int i = 0; i < 200 && ::GetFileAttributesA(windowsPath.c_str()) == INVALID_FILE_ATTRIBUTES;
       ++i)
    ::Sleep(25);
  std::ifstream in(windowsPath, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  ::DeleteFileA(windowsPath.c_str());
  return text;
}

// Mouse messages for the middle of cell (column, row) of the grid in another process.
class GridHand {
 public:
  explicit GridHand(HWND grid) : m_grid(grid), m_rowHeight(DisplayRowHeight()) {
    RECT client = {};
    ::GetClientRect(grid, &client);
    m_columnWidth = client.right / 2 - client.right / 20;
  }
  void Click(int column, int row, WPARAM keys = 0) const {
    ::PostMessageA(m_grid, WM_LBUTTONDOWN, MK_LBUTTON | keys, At(column, row));
    ::PostMessageA(m_grid, WM_LBUTTONUP, keys, At(column, row));
  }
  void DoubleClick(int column, int row) const {
    Click(column, row);
    ::PostMessageA(m_grid, WM_LBUTTONDBLCLK, MK_LBUTTON, At(column, row));
    ::PostMessageA(m_grid, WM_LBUTTONUP, 0, At(column, row));
  }

 private:
  LPARAM At(int column, int row) const {
    return MAKELPARAM(column * m_columnWidth + m_columnWidth / 2,
                      row * m_rowHeight + m_rowHeight / 2);
  }

  HWND m_grid;
  int m_rowHeight;
  int m_columnWidth = 0;
};

bool WaitUntilGone(HWND window) {
  for (int i = 0; i < 200 && ::IsWindow(window); ++i) ::Sleep(25);
  return !::IsWindow(window);
}

// Starts the program on `session` (its window titled `title`) and opens Data, Edit Data (the
// tool bar's button sends the same command); the dialog, or null.
HWND OpenEditData(ProgramUnderTest& program, const std::string& session, const char* title,
                  HWND* frame) {
  if (!program.Start("\"" + session + "\"")) return nullptr;
  *frame = program.WaitForTopLevelWindow(title, kStartTimeoutMs);
  if (!*frame) return nullptr;
  ::PostMessageA(*frame, WM_COMMAND, MAKEWPARAM(ID_EDIT_DATA, 0), 0);
  HWND dialog = WaitForDialog(program, "Edit Data", kStartTimeoutMs);
  if (dialog) LetProgramSettle(program);
  return dialog;
}

void Press(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// OK or Cancel, which end the dialog's run: posted, so that the test does not wait inside it.
void PostClose(HWND dialog, int id) {
  ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

TEST(EditData, PointsAreEditedCopiedDeletedAndConfirmedIntoTheSavedSession) {
  const std::string session = MakeSession("vellor-edit-data");
  ASSERT_EQ(::GetFileAttributesA(session.c_str()) != INVALID_FILE_ATTRIBUTES, true)
      << "vellor-cli made no session";
  const std::string folder = session.substr(0, session.rfind('\\'));
  ProgramUnderTest program;
  HWND frame = nullptr;
  HWND dialog = OpenEditData(program, session, "points.vlr - Vellor", &frame);
  ASSERT_NE(dialog, nullptr);
  HWND grid = ::GetDlgItem(dialog, kGrid);
  ASSERT_NE(grid, nullptr) << "the grid has no window of id 114";

  Press(dialog, kCopy);
  const char copied[] = "1\t1\n2\t2\n3\t3\n";
  EXPECT_EQ(ClipboardTextBlock(), std::vector<char>(copied, copied + sizeof copied));
  EXPECT_EQ(X11ClipboardText(), "1\t1\n2\t2\n3\t3\n");

  // Y of the first point becomes 7: double click, type, Enter.
  const GridHand hand(grid);
  hand.DoubleClick(1, 0);
  LetProgramSettle(program);
  HWND edit = ::FindWindowExA(grid, nullptr, "Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(::IsWindowVisible(edit));
  ::SendMessageA(edit, EM_SETSEL, 0, -1);
  ::PostMessageA(edit, WM_CHAR, '7', 1);
  ::PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
  ::PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
  LetProgramSettle(program);
  EXPECT_TRUE(::IsWindowVisible(dialog)) << "Enter in the grid's edit box closed the dialog";
  // X of the second point becomes 2.5 with Tab, which stays in the grid.
  hand.DoubleClick(0, 1);
  LetProgramSettle(program);
  ::SendMessageA(edit, EM_SETSEL, 0, -1);
  ::PostMessageA(edit, WM_CHAR, '2', 1);
  ::PostMessageA(edit, WM_CHAR, '.', 1);
  ::PostMessageA(edit, WM_CHAR, '5', 1);
  ::PostMessageA(edit, WM_KEYDOWN, VK_TAB, 1);
  ::PostMessageA(edit, WM_KEYUP, VK_TAB, 0xC0000001);
  LetProgramSettle(program);
  EXPECT_TRUE(::IsWindowVisible(dialog)) << "Tab in the grid's edit box closed the dialog";
  // The third point goes.
  hand.Click(0, 2);
  LetProgramSettle(program);
  Press(dialog, kDeleteRows);
  LetProgramSettle(program);
  SaveArtifactScreenshot("edit-data-dialog");

  PostClose(dialog, IDOK);
  ASSERT_TRUE(WaitUntilGone(dialog));
  LetProgramSettle(program);
  SaveArtifactScreenshot("edit-data-confirmed");
  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE, 0), 0);
  LetProgramSettle(program, 500);
  ASSERT_TRUE(CloseProgram(program, frame));

  // Values as edited, pixels recomputed from them: (1, 7) lies at (70, 10).
  const std::vector<std::string> points = Lines(RunCli(folder, "open points.vlr points"));
  ASSERT_EQ(points.size(), 2u) << RunCli(folder, "open points.vlr points");
  EXPECT_EQ(points[0].substr(0, points[0].rfind('\t')), "1\t0\t70\t10\t1");
  EXPECT_EQ(points[0].substr(points[0].rfind('\t') + 1), "7");
  EXPECT_EQ(points[1].substr(0, 11), "1\t1\t100\t110");
  EXPECT_EQ(points[1].substr(points[1].rfind('\t', points[1].rfind('\t') - 1) + 1, 4), "2.5\t");
}

TEST(EditData, ToolBarButtonOpensTheDialogOnTheCurrentSetAndCancelKeepsIt) {
  const std::string session = MakeSession("vellor-edit-data-button");
  const std::string folder = session.substr(0, session.rfind('\\'));
  ProgramUnderTest program;
  ASSERT_TRUE(program.Start("\"" + session + "\""));
  HWND frame = program.WaitForTopLevelWindow("points.vlr - Vellor", kStartTimeoutMs);
  ASSERT_NE(frame, nullptr);
  LetProgramSettle(program);
  ASSERT_TRUE(ClickToolBarButton(program, frame, ID_EDIT_DATA));
  HWND dialog = WaitForDialog(program, "Edit Data", kStartTimeoutMs);
  ASSERT_NE(dialog, nullptr);
  char listed[64] = {};
  ::GetDlgItemTextA(dialog, kDataSet, listed, sizeof listed);
  EXPECT_STREQ(listed, "Data Set 1");
  Press(dialog, kClearAll);
  // An empty grid copies a text of no characters: one zero byte.
  Press(dialog, kCopy);
  EXPECT_EQ(ClipboardTextBlock(), std::vector<char>{'\0'});
  EXPECT_EQ(X11ClipboardText(), "");
  PostClose(dialog, IDCANCEL);
  ASSERT_TRUE(WaitUntilGone(dialog));
  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE, 0), 0);
  LetProgramSettle(program, 500);
  ASSERT_TRUE(CloseProgram(program, frame));
  EXPECT_EQ(Lines(RunCli(folder, "open points.vlr points")).size(), 3u)
      << "Cancel dropped the Clear All";
}

TEST(EditData, RowsOfSelectedCellsGoAndASetLeftForAnotherStaysWrittenAfterCancel) {
  const std::string picture = WriteTestPicture("vellor-edit-data-sets");
  const std::string folder = picture.substr(0, picture.rfind('\\'));
  RunCli(folder,
         "picture plot.bmp calibrate 50,150 0,0 250,150 10 50,50 5 click 70,130 click 90,110 "
         "click 110,90 new-set click 130,70 click 150,50 set 1 save sets.vlr");
  ProgramUnderTest program;
  HWND frame = nullptr;
  HWND dialog = OpenEditData(program, folder + "\\sets.vlr", "sets.vlr - Vellor", &frame);
  ASSERT_NE(dialog, nullptr);
  const GridHand hand(::GetDlgItem(dialog, kGrid));
  hand.Click(0, 0);
  hand.Click(1, 2, MK_CONTROL);
  LetProgramSettle(program);
  Press(dialog, kDeleteRows);
  Press(dialog, kCopy);
  const char leftOfFirst[] = "2\t2\n";
  EXPECT_EQ(ClipboardTextBlock(), std::vector<char>(leftOfFirst, leftOfFirst + sizeof leftOfFirst));

  // Data Set 2 in the list: the first set is written back and the second shown.
  const HWND list = ::GetDlgItem(dialog, kDataSet);
  ::SendMessageA(list, CB_SETCURSEL, 1, 0);
  ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kDataSet, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
  LetProgramSettle(program);
  Press(dialog, kCopy);
  const char second[] = "4\t4\n5\t5\n";
  EXPECT_EQ(ClipboardTextBlock(), std::vector<char>(second, second + sizeof second));
  Press(dialog, kClearAll);  // dropped by Cancel
  PostClose(dialog, IDCANCEL);
  ASSERT_TRUE(WaitUntilGone(dialog));
  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE, 0), 0);
  LetProgramSettle(program, 500);
  ASSERT_TRUE(CloseProgram(program, frame));

  const std::vector<std::string> points = Lines(RunCli(folder, "open sets.vlr points"));
  ASSERT_EQ(points.size(), 3u);
  // The first set keeps the change, with the pixel of its values; the second is untouched.
  EXPECT_EQ(points[0].substr(0, 10), "1\t0\t90\t110");
  EXPECT_EQ(points[1].substr(0, 10), "2\t0\t130\t70");
  EXPECT_EQ(points[2].substr(0, 10), "2\t1\t150\t50");
  const std::vector<std::string> info = Lines(RunCli(folder, "open sets.vlr info"));
  EXPECT_NE(std::find(info.begin(), info.end(), "current\t1"), info.end())
      << "the current set changed";
}

TEST(EditData, DialogDoesNotOpenWhenTheGridCannotBeMade) {
  const std::string session = MakeSession("vellor-edit-data-missing");
  const std::string folder = session.substr(0, session.rfind('\\'));
  // The class key alone: start-up finds it and registers nothing, so no grid can be made.
  CreateBareGridClassKey();
  ProgramUnderTest program;
  ASSERT_TRUE(program.Start("\"" + session + "\""));
  HWND frame = program.WaitForTopLevelWindow("points.vlr - Vellor", kStartTimeoutMs);
  ASSERT_NE(frame, nullptr);
  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_EDIT_DATA, 0), 0);
  EXPECT_EQ(WaitForDialog(program, "Edit Data", 1500), nullptr);
  EXPECT_EQ(WaitForMessageBox(program, 200), nullptr);
  // Nothing changed: closing asks nothing, and the file is as it was.
  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE, 0), 0);
  LetProgramSettle(program, 500);
  EXPECT_TRUE(CloseProgram(program, frame));
  RegisterGridLibraryBesideTest();
  const std::vector<std::string> points = Lines(RunCli(folder, "open points.vlr points"));
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].substr(0, 10), "1\t0\t70\t130");
}
