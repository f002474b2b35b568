/*
 * Drives the program under test from outside its process, through window messages, the registry
 * and files. Dialog searches all pass through WaitFor, which polls the top-level windows until one
 * matches, time runs out or the program exits. Commands that may open a dialog are posted, not
 * sent, so the caller gets control back and can then wait for that dialog. Settings and
 * registration live in the registry and outlast a test, so a test that depends on them has to set
 * or remove them before it starts the program.
 */
#include "tests/gui/GuiDriver.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "tessel/client/GridLibrary.h"
#include "tests/support/ModulePaths.h"
#include "tests/support/TestDib.h"
#include "vellor/resources/resource.h"

namespace {

const char kProgramKey[] = "Software\\Ostrel\\Vellor";

// A message box: its text is the static 0xFFFF beside the icon (1088 in Wine, 20 in Windows).
// Dialogs of the program have statics of id 0xFFFF too, but no such icon.
bool IsMessageBox(HWND window) {
  return ::GetDlgItem(window, 0xFFFF) && (::GetDlgItem(window, 1088) || ::GetDlgItem(window, 20));
}

// Carries the criteria into the EnumWindows callback and the result back out. A null caption
// accepts any title, and found stays null when nothing matches.
struct Search {
  DWORD processId;
  const char* caption;
  bool messageBox;
  HWND found;
};

// Returning TRUE moves on to the next window and FALSE ends the enumeration, so the first match
// wins.
BOOL CALLBACK MatchDialog(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  // EnumWindows reports windows of every process, so those of other programs must be dropped
  // first.
  if (owner != search->processId || !::IsWindowVisible(window)) return TRUE;
  char className[16] = {};
  ::GetClassNameA(window, className, sizeof className);
  // #32770 is the system's window class for dialogs and message boxes. A longer class name is cut
  // to 15 characters in the buffer and so still cannot match.
  if (lstrcmpA(className, "#32770") != 0) return TRUE;
  if (search->messageBox && !IsMessageBox(window)) return TRUE;
  if (search->caption) {
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof text);
    if (lstrcmpA(text, search->caption) != 0) return TRUE;
  }
  search->found = window;
  return FALSE;
}

// Looks once before checking the time, so even a timeout of 0 finds a window that is already open.
HWND WaitFor(ProgramUnderTest& program, const char* caption, bool messageBox, DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    Search search = {program.ProcessId(), caption, messageBox, nullptr};
    ::EnumWindows(&MatchDialog, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    // The unsigned subtraction stays right when the tick count wraps round to zero.
    if (::GetTickCount() - start > timeoutMs) return nullptr;
    // Serves as the 50 ms pause between looks, and ends the wait early if the program exits, since
    // no window can appear then.
    if (::WaitForSingleObject(program.ProcessHandle(), 50) == WAIT_OBJECT_0) return nullptr;
  }
}

}  // namespace

HWND StartUntitled(ProgramUnderTest& program) {
  if (!program.Start()) return nullptr;
  return program.WaitForTopLevelWindow("Untitled - Vellor", kStartTimeoutMs);
}

HWND WaitForMessageBox(ProgramUnderTest& program, DWORD timeoutMs) {
  return WaitFor(program, nullptr, true, timeoutMs);
}

std::string MessageBoxText(HWND box) {
  char text[1024] = {};
  ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return text;
}

HWND WaitForDialog(ProgramUnderTest& program, const char* caption, DWORD timeoutMs) {
  return WaitFor(program, caption, false, timeoutMs);
}

// Counts its own sleeps, not the clock. With timeoutMs 100 it sleeps at 0, 30, 60 and 90, then
// gives up at 120.
bool WaitUntilDisabled(HWND window, DWORD timeoutMs) {
  for (DWORD waited = 0; ::IsWindowEnabled(window); waited += 30) {
    if (waited > timeoutMs) return false;
    ::Sleep(30);
  }
  return true;
}

// Returns true once OK has been posted, not when the dialog has accepted the path, so the caller
// has to wait for the dialog to close or the file to appear.
bool ChooseFile(HWND dialog, const std::string& path) {
  // The file name is a combo box (cmb13) in the newer layout, an edit field (edt1) in the older.
  HWND name = ::GetDlgItem(dialog, 0x47C);
  if (name) {
    // The text belongs in the edit field inside the combo box; without such a child the combo box
    // itself receives it.
    HWND edit = ::FindWindowExA(name, nullptr, "Edit", nullptr);
    if (edit) name = edit;
  } else {
    name = ::GetDlgItem(dialog, 0x480);
  }
  if (!name) return false;
  ::SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
  return true;
}

// False means the program was still running at the timeout, for instance because a question about
// saving held it open.
bool CloseProgram(ProgramUnderTest& program, HWND frame) {
  ::PostMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
  DWORD exitCode = 0;
  return program.WaitForExit(kStartTimeoutMs, exitCode);
}

bool HasWindowTitled(ProgramUnderTest& program, const char* title) {
  return program.WaitForTopLevelWindow(title, 0) != nullptr;
}

bool GridClassKeyExists() {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, kGridClassKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  ::RegCloseKey(key);
  return true;
}

// Checks only that the subkey exists, not which library it names.
bool GridClassKeyHasServer() {
  HKEY key = nullptr;
  const std::string path = std::string(kGridClassKey) + "\\InprocServer32";
  if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  ::RegCloseKey(key);
  return true;
}

void RemoveGridRegistration() { ::SHDeleteKeyA(HKEY_CLASSES_ROOT, kGridClassKey); }

// Removing the whole tree first drops any InprocServer32 subkey, so afterwards GridClassKeyExists
// is true while GridClassKeyHasServer is false.
void CreateBareGridClassKey() {
  RemoveGridRegistration();
  HKEY key = nullptr;
  ::RegCreateKeyExA(HKEY_CLASSES_ROOT, kGridClassKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                    nullptr);
  if (key) ::RegCloseKey(key);
}

void RegisterGridLibraryBesideTest() {
  HMODULE library = ::LoadLibraryA(BesideExecutable(kGridLibraryName).c_str());
  if (!library) return;
  RegisterGridLibrary(library);
  ::FreeLibrary(library);
}

// A missing key, a missing entry, a value of another type and one too long for the buffer all read
// as an empty string, the same as a stored empty value.
std::string ProgramSetting(const char* section, const char* entry) {
  const std::string path = std::string(kProgramKey) + "\\" + section;
  char value[1024] = {};
  DWORD size = sizeof value;
  DWORD type = 0;
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return "";
  const LONG status =
      ::RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  ::RegCloseKey(key);
  return status == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : std::string();
}

// Creates the section's key if it is absent. The length written includes the terminating null, as
// REG_SZ data requires.
void SetProgramSetting(const char* section, const char* entry, const char* value) {
  const std::string path = std::string(kProgramKey) + "\\" + section;
  HKEY key = nullptr;
  ::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                    nullptr);
  if (!key) return;
  ::RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   static_cast<DWORD>(lstrlenA(value) + 1));
  ::RegCloseKey(key);
}

void RemoveProgramSettings() { ::SHDeleteKeyA(HKEY_CURRENT_USER, kProgramKey); }

// Deletes what an earlier run left under this name, then creates the folder again, so a test
// starts with it empty.
std::string FreshFolder(const char* name) {
  char temporary[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, temporary);
  std::string folder = std::string(temporary) + name;
  std::string doubleNull = folder;
  // SHFileOperation reads a list of paths that ends with two nulls: this one and the terminator
  // that c_str adds.
  doubleNull.push_back('\0');
  SHFILEOPSTRUCTA remove = {};
  remove.wFunc = FO_DELETE;
  remove.pFrom = doubleNull.c_str();
  remove.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  ::SHFileOperationA(&remove);
  ::CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

// Puts the executable alone in a new folder, without the files that normally sit beside it.
std::string LonelyProgramCopy(const char* folderName) {
  const std::string folder = FreshFolder(folderName);
  const std::string program = folder + "\\vellor.exe";
  ::CopyFileA(BesideExecutable("vellor.exe").c_str(), program.c_str(), FALSE);
  return program;
}

// Reads the screen rather than the window's own drawing, so the window must be visible and
// uncovered at that point. The point is passed by value, so converting it leaves the caller's copy
// alone.
COLORREF ScreenPixel(HWND window, POINT client) {
  ::ClientToScreen(window, &client);
  HDC screen = ::GetDC(nullptr);
  const COLORREF colour = ::GetPixel(screen, client.x, client.y);
  ::ReleaseDC(nullptr, screen);
  return colour;
}

// WaitForInputIdle covers only the start of a process and returns at once later on, so after a
// posted command the sleep is what gives the program time.
void LetProgramSettle(ProgramUnderTest& program, DWORD milliseconds) {
  ::WaitForInputIdle(program.ProcessHandle(), 5000);
  ::Sleep(milliseconds);
}

std::vector<unsigned char> TestPictureBmp() {
  TestDib picture;
  picture.width = 300;
  picture.height = 200;
  picture.colorsUsed = 4;
  // Palette entries are in blue, green, red order, so {0, 0, 255, 0} is red.
  picture.colors = {{255, 255, 255, 0}, {0, 0, 255, 0}, {0, 0, 0, 0}, {255, 0, 0, 0}};
  picture.ZeroBits();
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      BYTE index = 0;
      // The ranges are half-open: the red square covers pixels 10 to 29 both ways. Pixels outside
      // the shapes keep index 0, white.
      if (x >= 10 && x < 30 && y >= 10 && y < 30) index = 1;     // red
      if (x >= 100 && x < 150 && y >= 50 && y < 100) index = 2;  // black
      if (y == 150) index = 3;                                   // blue
      picture.SetIndex(x, y, index);
    }
  }
  return TestBmpFile(picture.Bytes(), picture.FileBitsOffset());
}

bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return out.good();
}

bool LoadPictureThroughMenu(ProgramUnderTest& program, HWND frame, const std::string& path) {
  ::PostMessageA(frame, WM_COMMAND, MAKEWPARAM(ID_LOAD_BITMAP, 0), 0);
  HWND dialog = WaitForDialog(program, "Open", kStartTimeoutMs);
  if (!dialog || !ChooseFile(dialog, path)) return false;
  // Allows 100 * 50 ms, five seconds, for the dialog to close. One that stays open, perhaps behind
  // an error box, makes the load count as failed.
  for (int i = 0; i < 100 && ::IsWindow(dialog); ++i) ::Sleep(50);
  LetProgramSettle(program);
  return !::IsWindow(dialog);
}

std::string WriteTestPicture(const char* folderName) {
  const std::string path = FreshFolder(folderName) + "\\plot.bmp";
  return WriteFileBytes(path, TestPictureBmp()) ? path : std::string();
}

// TB_GETITEMRECT writes through a pointer that is valid only in the tool bar's process, and
// Windows does not translate it between processes. The rectangle is therefore placed in memory
// allocated there and copied back. A negative index, as TB_COMMANDTOINDEX gives for an unknown
// command, is refused.
bool ToolBarItemRect(ProgramUnderTest& program, HWND toolBar, int index, RECT& rect) {
  if (!toolBar || index < 0) return false;
  void* remote =
      ::VirtualAllocEx(program.ProcessHandle(), nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  if (!remote) return false;
  SIZE_T read = 0;
  const bool found =
      ::SendMessageA(toolBar, TB_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(remote)) &&
      ::ReadProcessMemory(program.ProcessHandle(), remote, &rect, sizeof rect, &read) &&
      read == sizeof rect;
  ::VirtualFreeEx(program.ProcessHandle(), remote, 0, MEM_RELEASE);
  return found;
}

// Finds the bar only while it is a child of the frame. For a floating bar, call ToolBarItemRect
// with the bar's own handle.
bool ToolBarButtonRect(ProgramUnderTest& program, HWND frame, UINT command, RECT& rect) {
  const HWND toolBar = ::GetDlgItem(frame, 0xE800);
  if (!toolBar) return false;
  const LRESULT index = ::SendMessageA(toolBar, TB_COMMANDTOINDEX, command, 0);
  return ToolBarItemRect(program, toolBar, static_cast<int>(index), rect);
}

// Posts the messages of a click at the button's middle, in tool bar coordinates, without moving
// the real cursor. True means posted, not that the command has run.
bool ClickToolBarButton(ProgramUnderTest& program, HWND frame, UINT command) {
  RECT rect = {};
  if (!ToolBarButtonRect(program, frame, command, rect)) return false;
  const HWND toolBar = ::GetDlgItem(frame, 0xE800);
  const LPARAM middle = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  ::PostMessageA(toolBar, WM_MOUSEMOVE, 0, middle);
  ::PostMessageA(toolBar, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  ::PostMessageA(toolBar, WM_LBUTTONUP, 0, middle);
  return true;
}

// Runs vellor-cli with the folder as its working directory, so plain file names in the arguments
// resolve there. Returns what it wrote to both output streams, which also end up in
// cli-output.txt.
std::string RunCli(const std::string& folder, const std::string& arguments) {
  const std::string output = folder + "\\cli-output.txt";
  // The handle must be inheritable, and CreateProcess told to inherit, or the child could not
  // write to the file.
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE file = ::CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                              CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = file;
  startup.hStdError = file;
  PROCESS_INFORMATION process = {};
  std::string command = "\"" + BesideExecutable("vellor-cli.exe") + "\" " + arguments;
  if (::CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                       &startup, &process)) {
    ::WaitForSingleObject(process.hProcess, kStartTimeoutMs);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  ::CloseHandle(file);
  std::ifstream in(output, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
