// Copy Bitmap and Paste Bitmap through the system clipboard: the picture comes back byte for
// byte as a new session, a bitmap another program put on the X11 clipboard pastes, and the
// commands follow the picture and the clipboard.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/gui/ClipboardOwner.h"
#include "tests/gui/GuiDriver.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowProbe.h"
#include "vellor/resources/resource.h"

namespace {

using Bytes = ClipboardBytes;

constexpr int kPromptText = 101;
constexpr size_t kFileHeader = sizeof(BITMAPFILEHEADER);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The packed DIB of the test picture: its file without the file header.
Bytes TestPictureDib() {
  const Bytes file = TestPictureBmp();
  return Bytes(file.begin() + kFileHeader, file.end());
}

// The block Load Bitmap makes of the test picture: as long as the file, so the DIB is followed
// by as many zero bytes as the file header takes.
Bytes LoadedTestPicture() {
  Bytes block = TestPictureDib();
  block.resize(block.size() + kFileHeader, 0);
  return block;
}

HWND MainPane(HWND frame) { return ::GetDlgItem(::GetDlgItem(frame, 0xE900), 0xE901); }

Bytes ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A new picture starts the calibration with its prompt window (caption "Vellor", the text
// field 101). The tests here go on with the picture alone and leave the prompt open: its Cancel
// would start a new, empty session.
void ExpectCalibrationPrompt(ProgramUnderTest& program) {
  HWND prompt = WaitForDialog(program, "Vellor", kStartTimeoutMs);
  EXPECT_TRUE(prompt && ::GetDlgItem(prompt, kPromptText)) << "no calibration prompt";
}

// The picture a session file holds: an empty picture path, the block's size and its bytes,
// then the current set's name "Data Set 1".
Bytes EmbeddedPicture(const Bytes& session, const Bytes& picture) {
  const auto at = std::search(session.begin(), session.end(), picture.begin(), picture.end());
  if (at == session.end()) return Bytes();
  const size_t offset = static_cast<size_t>(at - session.begin());
  if (offset < 5 || session[offset - 5] != 0) return Bytes();
  uint32_t size = 0;
  std::memcpy(&size, &session[offset - 4], 4);
  const char kName[] =
      "\x0A"
      "Data Set 1";
  if (offset + size + sizeof kName - 1 != session.size()) return Bytes();
  return Bytes(session.begin() + static_cast<std::ptrdiff_t>(offset),
               session.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

bool SaveSessionAs(ProgramUnderTest& program, HWND frame, const std::string& path,
                   const char* title) {
  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE_AS, 0), 0);
  HWND dialog = WaitForDialog(program, "Save As", kStartTimeoutMs);
  return dialog && ChooseFile(dialog, path) &&
         program.WaitForTopLevelWindow(title, kStartTimeoutMs) != nullptr;
}

bool MenuItemEnabled(ProgramUnderTest& program, HWND frame, UINT id) {
  WindowReport report;
  std::string error;
  EXPECT_TRUE(ProbeProgramWindows(program.ProcessHandle(), frame, report, error)) << error;
  return report.Item(id) && report.Item(id)->enabled;
}

}  // namespace

TEST(Clipboard, CopyThenPasteBringsBackTheSameBytesAsANewModifiedSession) {
  RemoveProgramSettings();
  const std::string picture = WriteTestPicture("vellor-clipboard");
  const std::string folder = picture.substr(0, picture.rfind('\\'));
  const Bytes block = LoadedTestPicture();
  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(LoadPictureThroughMenu(program, frame, picture));
  ExpectCalibrationPrompt(program);
  ASSERT_TRUE(SaveSessionAs(program, frame, folder + "\\first.vlr", "first.vlr - Vellor"));
  const Bytes first = ReadFileBytes(folder + "\\first.vlr");

  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_EDIT_COPY, 0), 0);
  LetProgramSettle(program);
  ClipboardOwner clipboard;
  EXPECT_EQ(clipboard.Get(CF_DIB), block) << "Copy Bitmap put something else on the clipboard";

  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_EDIT_PASTE, 0), 0);
  LetProgramSettle(program);
  ExpectCalibrationPrompt(program);
  // A new session: no file of its own, so saving cannot overwrite first.vlr.
  ASSERT_NE(program.WaitForTopLevelWindow("Untitled - Vellor", kStartTimeoutMs), nullptr);
  ASSERT_EQ(ScreenPixel(MainPane(frame), POINT{20, 20}), kRed);
  SaveArtifactScreenshot("pasted-picture");

  // Modified: closing asks the question, and Cancel keeps the program.
  ::PostMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
  HWND question = WaitForMessageBox(program, kStartTimeoutMs);
  ASSERT_NE(question, nullptr) << "the pasted session is not marked modified";
  EXPECT_EQ(MessageBoxText(question), "Save changes to Untitled?");
  ::PostMessageA(question, WM_COMMAND, IDCANCEL, 0);
  LetProgramSettle(program);

  ASSERT_TRUE(SaveSessionAs(program, frame, folder + "\\pasted.vlr", "pasted.vlr - Vellor"));
  EXPECT_EQ(EmbeddedPicture(ReadFileBytes(folder + "\\pasted.vlr"), block), block);
  EXPECT_EQ(ReadFileBytes(folder + "\\first.vlr"), first);
  EXPECT_TRUE(CloseProgram(program, frame));
}

TEST(Clipboard, BitmapFromAnotherProgramOnTheX11ClipboardPastes) {
  RemoveProgramSettings();
  // The test picture with green for red, so that nothing an earlier test left on the
  // clipboard can pass for it.
  Bytes file = TestPictureBmp();
  RGBQUAD* colours =
      reinterpret_cast<RGBQUAD*>(file.data() + kFileHeader + sizeof(BITMAPINFOHEADER));
  colours[1] = RGBQUAD{0, 255, 0, 0};
  const std::string folder = FreshFolder("vellor-xclip");
  const std::string picture = folder + "\\green.bmp";
  ASSERT_TRUE(WriteFileBytes(picture, file));
  const Bytes before = ClipboardOwner().Get(CF_DIB);
  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  LetProgramSettle(program);

  // xclip offers the file as image/bmp until it has served its requests or another program
  // takes the clipboard.
  ASSERT_TRUE(OfferOnX11Clipboard(picture, "image/bmp")) << "xclip could not be started";

  // Wine looks at what X11 programs offer at most every two seconds, and gives the picture as
  // a DIB of its own making.
  ClipboardOwner clipboard;
  Bytes shown;
  for (int i = 0; i < 200 && (shown.empty() || shown == before); ++i) {
    ::Sleep(50);
    shown = clipboard.Get(CF_DIB);
  }
  ASSERT_FALSE(shown.empty() || shown == before)
      << "the X11 clipboard's image/bmp did not appear as CF_DIB";
  EXPECT_TRUE(MenuItemEnabled(program, frame, ID_EDIT_PASTE));

  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_EDIT_PASTE, 0), 0);
  LetProgramSettle(program);
  ExpectCalibrationPrompt(program);
  EXPECT_EQ(ScreenPixel(MainPane(frame), POINT{20, 20}), RGB(0, 255, 0));
  EXPECT_EQ(ScreenPixel(MainPane(frame), POINT{125, 75}), RGB(0, 0, 0));
  SaveArtifactScreenshot("pasted-from-x11");
  ASSERT_TRUE(SaveSessionAs(program, frame, folder + "\\from-x11.vlr", "from-x11.vlr - Vellor"));
  EXPECT_EQ(EmbeddedPicture(ReadFileBytes(folder + "\\from-x11.vlr"), shown), shown);
  EXPECT_TRUE(CloseProgram(program, frame));

  // Taking the clipboard ends xclip, so no later test finds its picture there.
  const std::string text = "done";
  clipboard.Put(CF_TEXT, Bytes(text.c_str(), text.c_str() + text.size() + 1));
}

TEST(Clipboard, PasteFollowsTheClipboardAndCopyThePicture) {
  RemoveProgramSettings();
  ClipboardOwner clipboard;
  const std::string text = "12\t34\n";
  const Bytes textBytes(text.c_str(), text.c_str() + text.size() + 1);
  ASSERT_TRUE(clipboard.Put(CF_TEXT, textBytes));
  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  LetProgramSettle(program);
  EXPECT_FALSE(MenuItemEnabled(program, frame, ID_EDIT_PASTE)) << "text alone enables Paste";
  EXPECT_FALSE(MenuItemEnabled(program, frame, ID_EDIT_COPY)) << "Copy without a picture";
  // Copy without a picture does nothing, even when asked directly.
  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_EDIT_COPY, 0), 0);
  LetProgramSettle(program);
  EXPECT_EQ(clipboard.Get(CF_TEXT), textBytes);

  const Bytes dib = TestPictureDib();
  ASSERT_TRUE(clipboard.Put(CF_DIB, dib));
  EXPECT_TRUE(MenuItemEnabled(program, frame, ID_EDIT_PASTE));
  ASSERT_TRUE(clipboard.Put(CF_TEXT, Bytes()));
  EXPECT_FALSE(MenuItemEnabled(program, frame, ID_EDIT_PASTE))
      << "an empty clipboard enables Paste";
  EXPECT_TRUE(CloseProgram(program, frame));
}
