#pragma once
// What the GUI tests do to the program under test from outside: find its windows, answer its
// message boxes and file dialogs, read and set its registry, read the screen.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/ProgramUnderTest.h"

constexpr DWORD kStartTimeoutMs = 20000;

// Starts the program without arguments and waits for its main window of a new session,
// "Untitled - Vellor"; null when it does not start or no such window comes.
HWND StartUntitled(ProgramUnderTest& program);
// The visible message box of the program, or null after the timeout.
HWND WaitForMessageBox(ProgramUnderTest& program, DWORD timeoutMs);
std::string MessageBoxText(HWND box);
// The visible dialog of the program with this caption that is not a message box.
HWND WaitForDialog(ProgramUnderTest& program, const char* caption, DWORD timeoutMs);
// Whether the window becomes disabled within the timeout: a modal dialog shows itself before
// its owner is disabled.
bool WaitUntilDisabled(HWND window, DWORD timeoutMs = 5000);
// Types the path into the open or save dialog's file name and presses its OK button.
bool ChooseFile(HWND dialog, const std::string& path);
// Asks the main window to close (its close box) and waits for the program to end.
bool CloseProgram(ProgramUnderTest& program, HWND frame);
// Whether the program has a visible top-level window with this title.
bool HasWindowTitled(ProgramUnderTest& program, const char* title);

// The grid component's class key under HKEY_CLASSES_ROOT.
bool GridClassKeyExists();
bool GridClassKeyHasServer();
void RemoveGridRegistration();
// The key alone, as if registered, without a server entry.
void CreateBareGridClassKey();
// Registers the library beside the test, as the program would.
void RegisterGridLibraryBesideTest();

// The program's settings under HKEY_CURRENT_USER\Software\Ostrel\Vellor.
std::string ProgramSetting(const char* section, const char* entry);
void SetProgramSetting(const char* section, const char* entry, const char* value);
void RemoveProgramSettings();

// A new empty folder below the temporary folder.
std::string FreshFolder(const char* name);
// A copy of vellor.exe alone in a folder of its own.
std::string LonelyProgramCopy(const char* folderName);

// The colour the screen shows at a client position of a window.
COLORREF ScreenPixel(HWND window, POINT client);
// Lets the program answer its queue and paint.
void LetProgramSettle(ProgramUnderTest& program, DWORD milliseconds = 300);

// A 256-colour BMP of 300 × 200 pixels: white, with a red square (10..29, 10..29), a black
// square (100..149, 50..99) and a blue row at y = 150.
std::vector<unsigned char> TestPictureBmp();
bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);

// File, Load Bitmap, and the picture chosen in the open dialog.
bool LoadPictureThroughMenu(ProgramUnderTest& program, HWND frame, const std::string& path);
// The test picture written into a fresh folder; its path.
std::string WriteTestPicture(const char* folderName);

// The rectangle of item `index` (separators count) in a tool bar's client area, asked for into
// memory of the program's own.
bool ToolBarItemRect(ProgramUnderTest& program, HWND toolBar, int index, RECT& rect);
// The same for the button of `command` of the frame's docked tool bar.
bool ToolBarButtonRect(ProgramUnderTest& program, HWND frame, UINT command, RECT& rect);
// A click on that button, as the mouse gives it.
bool ClickToolBarButton(ProgramUnderTest& program, HWND frame, UINT command);
// Runs the Windows vellor-cli in `folder` with `arguments`; its standard output and error.
std::string RunCli(const std::string& folder, const std::string& arguments);
