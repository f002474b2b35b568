// Export Table in the real program: the dialog's choices, the Save As dialog, the file, the
// kept setting and Copy Table, compared byte for byte with vellor-cli given the same choices.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/gui/GuiDriver.h"
#include "tests/support/Screenshot.h"
#include "vellor/resources/resource.h"

namespace {

// Ids of controls in the Export Table dialog. The first five are clicked, kFrom, kTo and kStep
// take typed text, and kNote is only read back.
constexpr int kTsv = 2301;
constexpr int kFunction = 2306;
constexpr int kAtStep = 2309;
constexpr int kMonotone = 2312;
constexpr int kClamp = 2314;
constexpr int kFrom = 2321;
constexpr int kTo = 2322;
constexpr int kStep = 2323;
constexpr int kNote = 2325;

// Binary mode keeps CR LF pairs as they are, which the byte comparison needs. A file that cannot
// be opened gives an empty string, so callers must check for that before they trust a match.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ItemText(HWND dialog, int id) {
  char text[256] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// Copies the text before the clipboard is closed, because the data handle belongs to the clipboard
// and must not be freed or used afterwards. A busy clipboard, or one without CF_TEXT, gives an
// empty string.
std::string ClipboardText() {
  std::string text;
  if (!::OpenClipboard(nullptr)) return text;
  if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
    if (const char* bytes = static_cast<const char*>(::GlobalLock(data))) text = bytes;
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  return text;
}

}  // namespace

TEST(ExportTable, TheDialogsChoicesWriteTheSameBytesAsVellorCli) {
  const std::string picture = WriteTestPicture("vellor-export-table");
  const std::string folder = picture.substr(0, picture.rfind('\\'));
  // Two curves; the second repeats an X value, which the dialog's note names.
  RunCli(folder,
         "picture plot.bmp calibrate 50,150 0,0 250,150 10 50,50 5 click 70,130 click 90,110 "
         "click 130,90 new-set click 80,120 click 80,100 click 150,60 save points.vlr");
  // RunCli returns only the output and no exit status, so the session file itself is the proof
  // that the command worked.
  ASSERT_NE(::GetFileAttributesA((folder + "\\points.vlr").c_str()), INVALID_FILE_ATTRIBUTES)
      << "vellor-cli made no session";
  // Clears any choices kept by an earlier run before the program starts.
  SetProgramSetting("Settings", "ExportTable", "");

  ProgramUnderTest program;
  ASSERT_TRUE(program.Start("\"" + folder + "\\points.vlr\""));
  HWND frame = program.WaitForTopLevelWindow("points.vlr - Vellor", kStartTimeoutMs);
  ASSERT_NE(frame, nullptr);
  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_EXPORT_TABLE, 0), 0);
  HWND dialog = WaitForDialog(program, "Export Table", kStartTimeoutMs);
  ASSERT_NE(dialog, nullptr);
  LetProgramSettle(program);
  EXPECT_EQ(ItemText(dialog, kNote), "");
  for (int id : {kTsv, kFunction, kAtStep, kMonotone, kClamp})
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
  ::SendMessageA(::GetDlgItem(dialog, kFrom), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("0"));
  ::SendMessageA(::GetDlgItem(dialog, kTo), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("7.5"));
  ::SendMessageA(::GetDlgItem(dialog, kStep), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("0.25"));
  LetProgramSettle(program);
  // Both points at pixel column 80 calibrate to X = (80 - 50) / 200 * 10 = 1.5, with Y 1.5 and
  // 2.5, so their mean is 2. The note was empty before the clicks.
  EXPECT_EQ(ItemText(dialog, kNote),
            "Data Set 2 repeats X values: the mean Y of equal X values is written.");
  SaveArtifactScreenshot("export-table-dialog");
  ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));

  HWND save = WaitForDialog(program, "Save As", kStartTimeoutMs);
  ASSERT_NE(save, nullptr);
  const std::string path = folder + "\\table.txt";
  ASSERT_TRUE(ChooseFile(save, path));
  // Waits up to 200 * 25 ms, five seconds, for the file to appear. Existing does not mean fully
  // written, hence the settling time before it is read.
  for (int i = 0; i < 200 && ::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
    ::Sleep(25);
  LetProgramSettle(program);
  const std::string written = FileText(path);

  // The kept setting is worded as vellor-cli arguments, so the same string that is checked here
  // also drives the reference export.
  const std::string choices = ProgramSetting("Settings", "ExportTable");
  EXPECT_EQ(choices,
            "tsv header on numbers exact layout function at step 0 7.5 0.25 interpolate monotone "
            "outside clamp eol crlf sort on");
  RunCli(folder, "open points.vlr export-table cli.txt " + choices);
  const std::string expected = FileText(folder + "\\cli.txt");
  ASSERT_FALSE(expected.empty()) << RunCli(folder,
                                           "open points.vlr export-table cli.txt " + choices);
  EXPECT_EQ(written, expected);
  // The first 27 characters pin the header, the CR LF and the first X value, so two outputs that
  // are wrong in the same way still fail.
  EXPECT_EQ(expected.substr(0, 27), "X\tData Set 1\tData Set 2\r\n0\t");

  // Copy Table: the same tab-separated table on the clipboard.
  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_EDIT_COPY_TABLE, 0), 0);
  LetProgramSettle(program, 500);
  EXPECT_EQ(ClipboardText(), expected);

  // The export left the session unmodified: it closes without the save question.
  EXPECT_TRUE(CloseProgram(program, frame));
}
