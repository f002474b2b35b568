// Pictures in today's formats: Load Bitmap of a PNG and a JPEG plot shows them in the panes, a
// saved session brings its PNG back decoded anew, and a picture or a session dropped on the
// window loads or opens. Follow Curve Colour is checked and kept between runs.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/gui/ClipboardOwner.h"
#include "tests/gui/DigitizingDriver.h"
#include "tests/gui/GuiDriver.h"
#include "tests/gui/SessionFile.h"
#include "tests/support/TestDib.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowProbe.h"
#include "vellor/resources/resource.h"

namespace {

HWND MainPane(HWND frame) { return ::GetDlgItem(::GetDlgItem(frame, 0xE900), 0xE901); }

// What the plots show at three places of the main pane: the paper above the plot area, the
// black frame's left edge and the blue sine at its top.
struct PlotPixels {
  COLORREF paper, frame, curve;
};

PlotPixels ReadPlot(HWND pane) {
  return {ScreenPixel(pane, POINT{320, 20}), ScreenPixel(pane, POINT{80, 200}),
          ScreenPixel(pane, POINT{200, 70})};
}

bool IsPlot(const PlotPixels& p) {
  auto light = [](COLORREF c) {
    return GetRValue(c) >= 240 && GetGValue(c) >= 240 && GetBValue(c) >= 240;
  };
  auto dark = [](COLORREF c) {
    return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80;
  };
  auto blue = [](COLORREF c) {
    return GetBValue(c) > 140 && GetRValue(c) < 120 && GetGValue(c) < 140;
  };
  return light(p.paper) && dark(p.frame) && blue(p.curve);
}

bool WaitForPlot(HWND pane) {
  for (int i = 0; i < 100; ++i) {
    if (IsPlot(ReadPlot(pane))) return true;
    ::Sleep(50);
  }
  return false;
}

bool WaitForWhitePane(HWND pane) {
  for (int i = 0; i < 100; ++i) {
    if (!IsPlot(ReadPlot(pane))) return true;
    ::Sleep(50);
  }
  return false;
}

}  // namespace

TEST(PictureFormats, PngAndJpegLoadSaveReopenAndDrop) {
  RemoveProgramSettings();
  const std::string folder = FreshFolder("vellor-picture-formats");
  const std::string png = CopyPictureFixture(folder, "sine.png");
  const std::string jpeg = CopyPictureFixture(folder, "sine.jpg");
  ASSERT_FALSE(png.empty());
  ASSERT_FALSE(jpeg.empty());
  const std::string session = folder + "\\sine.vlr";

  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  HWND pane = MainPane(frame);
  for (const std::string& picture : {png, jpeg}) {
    ASSERT_TRUE(LoadPictureThroughMenu(program, frame, picture)) << picture;
    EXPECT_TRUE(WaitForPlot(pane)) << picture;
    SaveArtifactScreenshot(picture == png ? "picture-png" : "picture-jpeg");
  }
  ASSERT_TRUE(LoadPictureThroughMenu(program, frame, png));
  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE_AS, 0), 0);
  HWND dialog = WaitForDialog(program, "Save As", kStartTimeoutMs);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(ChooseFile(dialog, session));
  ASSERT_NE(program.WaitForTopLevelWindow("sine.vlr - Vellor", kStartTimeoutMs), nullptr);

  // A new session has no picture; the dropped JPEG loads as Load Bitmap does.
  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, 0), 0);
  ASSERT_NE(program.WaitForTopLevelWindow("Untitled - Vellor", kStartTimeoutMs), nullptr);
  EXPECT_TRUE(WaitForWhitePane(pane));
  std::string error;
  ASSERT_TRUE(DropFileOnProgram(program.ProcessHandle(), frame, jpeg, error)) << error;
  EXPECT_TRUE(WaitForPlot(pane));
  SaveArtifactScreenshot("picture-dropped-jpeg");

  // The dropped session opens, and its PNG is decoded again.
  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, 0), 0);
  ASSERT_NE(program.WaitForTopLevelWindow("Untitled - Vellor", kStartTimeoutMs), nullptr);
  ASSERT_TRUE(DropFileOnProgram(program.ProcessHandle(), frame, session, error)) << error;
  EXPECT_NE(program.WaitForTopLevelWindow("sine.vlr - Vellor", kStartTimeoutMs), nullptr);
  EXPECT_TRUE(WaitForPlot(pane));
  EXPECT_TRUE(CloseProgram(program, frame));
}

TEST(PictureFormats, FollowCurveColourIsCheckedAndKeptBetweenRuns) {
  RemoveProgramSettings();
  auto checked = [](ProgramUnderTest& program, HWND frame) {
    WindowReport report;
    std::string error;
    EXPECT_TRUE(ProbeProgramWindows(program.ProcessHandle(), frame, report, error)) << error;
    const ProbedMenuItem* item = report.Item(ID_MODE_CURVE_COLOUR);
    EXPECT_NE(item, nullptr);
    return item && item->checked;
  };
  {
    ProgramUnderTest program;
    HWND frame = StartUntitled(program);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(checked(program, frame));
    ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_MODE_CURVE_COLOUR, 0), 0);
    LetProgramSettle(program);
    EXPECT_TRUE(checked(program, frame));
    EXPECT_EQ(ProgramSetting("Settings", "FollowCurveColour"), "1");
    EXPECT_TRUE(CloseProgram(program, frame));
  }
  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(checked(program, frame));
  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_MODE_CURVE_COLOUR, 0), 0);
  LetProgramSettle(program);
  EXPECT_FALSE(checked(program, frame));
  EXPECT_EQ(ProgramSetting("Settings", "FollowCurveColour"), "0");
  EXPECT_TRUE(CloseProgram(program, frame));
}

namespace {

ClipboardBytes FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return ClipboardBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A file manager's Copy: the list of one file, as CF_HDROP holds it.
ClipboardBytes FileList(const std::string& path) {
  DROPFILES header = {};
  header.pFiles = sizeof header;
  ClipboardBytes bytes(sizeof header + path.size() + 2, 0);
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, path.c_str(), path.size());
  return bytes;
}

bool PasteEnabled(ProgramUnderTest& program, HWND frame) {
  WindowReport report;
  std::string error;
  return ProbeProgramWindows(program.ProcessHandle(), frame, report, error) &&
         report.Item(ID_EDIT_PASTE) && report.Item(ID_EDIT_PASTE)->enabled;
}

}  // namespace

// A PNG on the clipboard, as other programs put it there (the registered "PNG" format, or
// image/png from an X11 program) and a file list from a file manager paste as a new session
// of the decoded picture, with its calibration prompt; bytes that are no picture say so.
TEST(PictureFormats, PngAndFileListsOnTheClipboardPaste) {
  RemoveProgramSettings();
  const std::string folder = FreshFolder("vellor-paste-png");
  const std::string png = CopyPictureFixture(folder, "sine.png");
  ASSERT_FALSE(png.empty());
  const UINT pngFormat = ::RegisterClipboardFormatA("PNG");
  ClipboardBytes cut = FileBytes(png);
  cut.resize(cut.size() / 2);
  enum class Source { kX11, kPng, kFileList };
  const struct {
    const char* name;
    Source source;
    ClipboardBytes bytes;
    bool pastes;
  } cases[] = {
      // First, while the test owns no clipboard data: such an owner never sees xclip's offer.
      {"image/png of an X11 program", Source::kX11, {}, true},
      {"registered PNG", Source::kPng, FileBytes(png), true},
      {"PNG cut short", Source::kPng, cut, false},
      {"file list", Source::kFileList, FileList(png), true},
  };
  ClipboardOwner clipboard;
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramUnderTest program;
    HWND frame = StartUntitled(program);
    ASSERT_NE(frame, nullptr);
    // Taking the clipboard ends xclip, so no later case or test finds its picture there.
    struct OfferEnd {
      ClipboardOwner& clipboard;
      bool offered = false;
      ~OfferEnd() {
        if (offered) clipboard.Put(CF_TEXT, ClipboardBytes{'d', 'o', 'n', 'e', 0});
      }
    } offerEnd{clipboard};
    switch (c.source) {
      case Source::kX11: {
        offerEnd.offered = OfferOnX11Clipboard(png, "image/png");
        ASSERT_TRUE(offerEnd.offered) << "xclip could not be started";
        // Wine looks at what X11 programs offer at most every two seconds.
        const ClipboardBytes offered = FileBytes(png);
        bool seen = false;
        for (int i = 0; i < 200 && !seen; ++i) {
          ::Sleep(50);
          seen = clipboard.Get(pngFormat) == offered;
        }
        ASSERT_TRUE(seen) << "the X11 clipboard's image/png did not appear as PNG";
        break;
      }
      case Source::kPng:
        ASSERT_TRUE(clipboard.Put(pngFormat, c.bytes));
        break;
      case Source::kFileList:
        ASSERT_TRUE(clipboard.Put(CF_HDROP, c.bytes));
        break;
    }
    bool enabled = false;
    for (int i = 0; i < 100 && !enabled; ++i) {
      enabled = PasteEnabled(program, frame);
      if (!enabled) ::Sleep(100);
    }
    EXPECT_TRUE(enabled) << "Paste Bitmap stays greyed";

    ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_EDIT_PASTE, 0), 0);
    if (c.pastes) {
      EXPECT_NE(WaitForPrompt(program, kStartTimeoutMs), nullptr) << "no calibration prompt";
      EXPECT_TRUE(WaitForPlot(MainPane(frame)));
      SaveArtifactScreenshot(index == 0 ? "pasted-png-from-x11" : "pasted-png");
      const std::string session = folder + "\\pasted" + std::to_string(index) + ".vlr";
      ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE_AS, 0), 0);
      HWND dialog = WaitForDialog(program, "Save As", kStartTimeoutMs);
      ASSERT_NE(dialog, nullptr);
      ASSERT_TRUE(ChooseFile(dialog, session));
      ASSERT_TRUE(WaitUntilGone(dialog));
      LetProgramSettle(program);
      SessionFile saved;
      ASSERT_TRUE(ReadSessionFile(session, saved));
      EXPECT_EQ(saved.picturePath, "") << "a pasted picture is kept inside the session";
    } else {
      HWND box = WaitForMessageBox(program, kStartTimeoutMs);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(MessageBoxText(box), "Couldn't load DIB");
      PressButton(box, IDOK);
      ASSERT_TRUE(WaitUntilGone(box));
      EXPECT_EQ(CountPrompts(program), 0);
    }
    EXPECT_TRUE(CloseProgram(program, frame));
    ++index;
  }
}

// A pasted true-colour picture takes Centroid while Follow Curve Colour is on; with it off the
// message says why it cannot.
TEST(PictureFormats, PastedTrueColourPictureTakesCentroidWithFollowCurveColour) {
  TestDib picture;
  picture.width = 200;
  picture.height = 150;
  picture.bitCount = 24;
  picture.bits.assign(picture.Stride() * picture.Rows(), 0xFF);
  for (int x = 30; x < 170; ++x) picture.SetColor(x, 70 + x / 20, 200, 20, 20);
  for (const bool followCurveColour : {false, true}) {
    SCOPED_TRACE(followCurveColour ? "Follow Curve Colour" : "plain rule");
    RemoveProgramSettings();
    ClipboardOwner clipboard;
    ASSERT_TRUE(clipboard.Put(CF_DIB, picture.Bytes()));
    ProgramUnderTest program;
    HWND frame = StartUntitled(program);
    ASSERT_NE(frame, nullptr);
    if (followCurveColour)
      ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_MODE_CURVE_COLOUR, 0), 0);
    ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_EDIT_PASTE, 0), 0);
    ASSERT_TRUE(CalibrateByClicks(program, MainPane(frame), kPlotCalibration));
    ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_MODE_CENTROID, 0), 0);
    HWND box = WaitForMessageBox(program, 1500);
    if (followCurveColour) {
      EXPECT_EQ(box, nullptr) << MessageBoxText(box);
    } else {
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(MessageBoxText(box),
                "Vellor does not support Auto Line or Centroid modes for "
                "bitmaps with more than 256 colors");
    }
    if (box) {
      PressButton(box, IDOK);
      WaitUntilGone(box);
    }
    LetProgramSettle(program);
    WindowReport report;
    std::string error;
    ASSERT_TRUE(ProbeProgramWindows(program.ProcessHandle(), frame, report, error)) << error;
    ASSERT_NE(report.Item(ID_MODE_CENTROID), nullptr);
    EXPECT_EQ(report.Item(ID_MODE_CENTROID)->checked, followCurveColour);
    ::PostMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (HWND question = WaitForMessageBox(program, 1500)) PressButton(question, IDNO);
    DWORD code = 0;
    program.WaitForExit(kStartTimeoutMs, code);
  }
  RemoveProgramSettings();
}
