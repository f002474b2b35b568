/*
 * Plays the user from outside the tested process. Windows are found by owner process, caption or
 * control id. Input goes to them as window messages, and polling then waits for the effect. Clicks
 * and commands are posted, so a dialog they open cannot hold up the test, while typed text is sent
 * and is complete on return. Calibration chains these pieces, and saving and exporting share one
 * path through the Save As dialog.
 */
#include "tests/gui/DigitizingDriver.h"
#include "vellor/resources/resource.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

constexpr int kPromptText = 101;

LPARAM At(POINT client) { return MAKELPARAM(client.x, client.y); }

struct PromptSearch {
  DWORD processId;
  HWND found;
  int count;
};

// Returning TRUE on every path keeps the enumeration going, so `count` covers all matches and
// `found` ends as the last one.
BOOL CALLBACK MatchPrompt(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<PromptSearch*>(param);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || !::IsWindowVisible(window)) return TRUE;
  char caption[64] = {};
  ::GetWindowTextA(window, caption, sizeof caption);
  // The whole caption must match: a frame titled "curve.vlr - Vellor" is passed over.
  if (lstrcmpA(caption, "Vellor") != 0) return TRUE;
  // The prompt's text and its Cancel button; a message box has neither under these ids.
  if (!::GetDlgItem(window, kPromptText) || !::GetDlgItem(window, IDCANCEL)) return TRUE;
  search->found = window;
  ++search->count;
  return TRUE;
}

PromptSearch FindPrompts(ProgramUnderTest& program) {
  PromptSearch search = {program.ProcessId(), nullptr, 0};
  ::EnumWindows(&MatchPrompt, reinterpret_cast<LPARAM>(&search));
  return search;
}

// A null `second` means a dialog with one field, and `secondField` is then ignored. Waiting for
// the dialog to go keeps the next calibration step from starting while this one is still up.
bool AnswerValueDialog(ProgramUnderTest& program, const char* caption, int firstField,
                       const char* first, int secondField, const char* second) {
  HWND dialog = WaitForDialog(program, caption, kStartTimeoutMs);
  if (!dialog) return false;
  TypeInto(dialog, firstField, first);
  if (second) TypeInto(dialog, secondField, second);
  PressButton(dialog, IDOK);
  return WaitUntilGone(dialog);
}

// The prompt must be up before the click. True says only that the click was posted;
// AnswerValueDialog waits for the dialog it brings.
bool ClickForValueDialog(ProgramUnderTest& program, HWND pane, POINT pixel) {
  if (!WaitForPrompt(program, kStartTimeoutMs)) return false;
  PostRightClick(pane, pixel);
  return true;
}

// A command that asks where to write, answered with `path`.
bool SaveThroughDialog(ProgramUnderTest& program, HWND frame, UINT command,
                       const std::string& path) {
  PostCommand(frame, command);
  HWND dialog = WaitForDialog(program, "Save As", kStartTimeoutMs);
  if (!dialog || !ChooseFile(dialog, path)) return false;
  // Kept in a variable so that the program gets time to settle before the file is looked for.
  const bool closed = WaitUntilGone(dialog);
  LetProgramSettle(program);
  return closed && ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

// 160 pixels across span 10 units and 110 pixels up span 5, so pixel (100, 80) reads x = 80 / 160
// * 10 = 5 and y = 50 / 110 * 5 = 2.27.
const ClickCalibration kPlotCalibration = {{20, 130}, "0", "0", {180, 130}, "10", {20, 20}, "5"};

// The panes are nested: the main pane is a direct child of the outer splitter, the other two are
// children of the window in its 0xE900 place.
Panes FindPanes(HWND frame) {
  HWND splitter = ::GetDlgItem(frame, 0xE900);
  HWND left = ::GetDlgItem(splitter, 0xE900);
  return Panes{::GetDlgItem(splitter, 0xE901), ::GetDlgItem(left, 0xE900),
               ::GetDlgItem(left, 0xE910)};
}

// `keys` goes into both messages, but MK_RBUTTON only into the first, since the button is no
// longer down at the release.
void PostRightClick(HWND pane, POINT client, UINT keys) {
  ::PostMessageA(pane, WM_RBUTTONDOWN, MK_RBUTTON | keys, At(client));
  ::PostMessageA(pane, WM_RBUTTONUP, keys, At(client));
}

void PostDrag(HWND pane, POINT from, POINT to, UINT keys) {
  ::PostMessageA(pane, WM_LBUTTONDOWN, MK_LBUTTON | keys, At(from));
  ::PostMessageA(pane, WM_MOUSEMOVE, MK_LBUTTON | keys, At(to));
  ::PostMessageA(pane, WM_LBUTTONUP, keys, At(to));
}

void PostMouseMove(HWND pane, POINT client, UINT keys) {
  ::PostMessageA(pane, WM_MOUSEMOVE, keys, At(client));
}

HWND WaitForPrompt(ProgramUnderTest& program, DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    if (HWND prompt = FindPrompts(program).found) return prompt;
    // Checked after the search, so even a timeout of 0 looks once. The unsigned difference stays
    // right when the tick count wraps.
    if (::GetTickCount() - start > timeoutMs) return nullptr;
    ::Sleep(30);
  }
}

int CountPrompts(ProgramUnderTest& program) { return FindPrompts(program).count; }

std::string ItemText(HWND dialog, int id) {
  char text[512] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

bool HasStaticText(HWND dialog, const char* text) {
  HWND child = nullptr;
  // Each search resumes behind the previous child; null ends the list.
  while ((child = ::FindWindowExA(dialog, child, "Static", nullptr)) != nullptr) {
    char found[256] = {};
    ::GetWindowTextA(child, found, sizeof found);
    if (lstrcmpA(found, text) == 0) return true;
  }
  return false;
}

void TypeInto(HWND dialog, int id, const char* text) {
  HWND field = ::GetDlgItem(dialog, id);
  ::SendMessageA(field, EM_SETSEL, 0, -1);
  ::SendMessageA(field, WM_CLEAR, 0, 0);
  for (const char* c = text; *c; ++c) ::SendMessageA(field, WM_CHAR, static_cast<WPARAM>(*c), 1);
}

void PressButton(HWND dialog, int id) {
  ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// A hidden window counts as gone. Time is counted in sleeps of 30 ms: with 5000 the wait gives up
// at 5010, after 167 sleeps.
bool WaitUntilGone(HWND window, DWORD timeoutMs) {
  for (DWORD waited = 0; ::IsWindow(window) && ::IsWindowVisible(window); waited += 30) {
    if (waited > timeoutMs) return false;
    ::Sleep(30);
  }
  return true;
}

// The order origin, X limit, Y limit is fixed by the captions awaited. The first failing step
// returns false and leaves open whatever dialog is showing.
bool CalibrateByClicks(ProgramUnderTest& program, HWND pane, const ClickCalibration& c) {
  if (!ClickForValueDialog(program, pane, c.origin) ||
      !AnswerValueDialog(program, "Origin X and Y", 102, c.originX, 103, c.originY))
    return false;
  if (!ClickForValueDialog(program, pane, c.xLimit) ||
      !AnswerValueDialog(program, "X Axis Limit", 104, c.xLimitValue, 0, nullptr))
    return false;
  if (!ClickForValueDialog(program, pane, c.yLimit) ||
      !AnswerValueDialog(program, "Y Axis Limit", 105, c.yLimitValue, 0, nullptr))
    return false;
  HWND review = WaitForDialog(program, "Plot Axes Settings", kStartTimeoutMs);
  if (!review) return false;
  PressButton(review, IDOK);
  if (!WaitUntilGone(review)) return false;
  LetProgramSettle(program);
  return true;
}

bool SaveSessionAs(ProgramUnderTest& program, HWND frame, const std::string& path) {
  return SaveThroughDialog(program, frame, ID_FILE_SAVE, path);
}

bool ExportDataTo(ProgramUnderTest& program, HWND frame, const std::string& path) {
  return SaveThroughDialog(program, frame, ID_EXPORT_DATA, path);
}

// Binary mode keeps the carriage returns that the export test compares. A file that cannot be
// opened reads as empty.
std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string CopyPictureFixture(const std::string& folder, const char* name) {
  // Under Wine, drive Z: is the Unix root, so a fixture path /a/b becomes Z:\a\b once the slashes
  // are turned.
  std::string source = std::string("Z:") + VELLOR_PICTURE_FIXTURES + "/" + name;
  std::replace(source.begin(), source.end(), '/', '\\');
  const std::string target = folder + "\\" + name;
  return ::CopyFileA(source.c_str(), target.c_str(), FALSE) ? target : std::string();
}

std::string CopyFixturePlot(const char* folderName) {
  const std::string path = FreshFolder(folderName) + "\\plot.bmp";
  return ::CopyFileA(VELLOR_GUI_FIXTURES "\\plot.bmp", path.c_str(), FALSE) ? path : std::string();
}

// Loads the file anew on each call. A picture that cannot be loaded gives false, as does a pixel
// outside it, where GetPixel returns CLR_INVALID.
bool IsBlackPixel(const std::string& picture, POINT pixel) {
  HBITMAP bitmap = static_cast<HBITMAP>(::LoadImageA(nullptr, picture.c_str(), IMAGE_BITMAP, 0, 0,
                                                     LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (!bitmap) return false;
  HDC memory = ::CreateCompatibleDC(nullptr);
  // The old bitmap is remembered because ours must be selected out of the context before it can be
  // deleted.
  HGDIOBJ previous = ::SelectObject(memory, bitmap);
  const COLORREF colour = ::GetPixel(memory, pixel.x, pixel.y);
  ::SelectObject(memory, previous);
  ::DeleteDC(memory);
  ::DeleteObject(bitmap);
  return colour == RGB(0, 0, 0);
}

void PostCommand(HWND frame, UINT id) { ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
