#pragma once
// What the GUI tests do on the picture panes and in the calibration dialogs: clicks and drags
// posted to a pane, typing into a dialog's fields, the calibration by three right clicks,
// saving and exporting, the fixture plot and its pixels.
#include <windows.h>

#include <string>

#include "tests/gui/GuiDriver.h"

struct Panes {
  HWND main = nullptr;
  HWND overview = nullptr;
  HWND magnified = nullptr;
};
Panes FindPanes(HWND frame);

// The button down and up at a client position of a pane; `keys` adds MK_SHIFT.
void PostRightClick(HWND pane, POINT client, UINT keys = 0);
// Left button down at `from`, moves to `to`, up there.
void PostDrag(HWND pane, POINT from, POINT to, UINT keys = 0);
void PostMouseMove(HWND pane, POINT client, UINT keys);

// The calibration prompt of the program (caption "Vellor", its text and Cancel), or null.
HWND WaitForPrompt(ProgramUnderTest& program, DWORD timeoutMs);
// How many calibration prompts the program shows.
int CountPrompts(ProgramUnderTest& program);
std::string ItemText(HWND dialog, int id);
// Whether one of the dialog's labels reads `text`.
bool HasStaticText(HWND dialog, const char* text);
// Empties the field and types `text` into it key by key, as a user does.
void TypeInto(HWND dialog, int id, const char* text);
void PressButton(HWND dialog, int id);
bool WaitUntilGone(HWND window, DWORD timeoutMs = 5000);

// Right clicks on the main pane at the three pixels, each value dialog answered with its values,
// and Plot Axes Settings closed with OK.
struct ClickCalibration {
  POINT origin;
  const char* originX;
  const char* originY;
  POINT xLimit;
  const char* xLimitValue;
  POINT yLimit;
  const char* yLimitValue;
};
bool CalibrateByClicks(ProgramUnderTest& program, HWND pane, const ClickCalibration& calibration);
// The calibration the tests use on the fixture plot: origin (20, 130) = (0, 0), X limit
// (180, 130) = 10, Y limit (20, 20) = 5.
extern const ClickCalibration kPlotCalibration;

// File Save of an untitled session (its Save As dialog), and Data Export Data, into `path`.
bool SaveSessionAs(ProgramUnderTest& program, HWND frame, const std::string& path);
bool ExportDataTo(ProgramUnderTest& program, HWND frame, const std::string& path);
std::string ReadTextFile(const std::string& path);

// The fixture plot (200 x 150, axes, a curve, a 5 x 5 spot at 60..64, 40..44) copied into a
// fresh folder; its path.
std::string CopyFixturePlot(const char* folderName);
// A picture of tests/fixtures/pictures copied into `folder`; its path, empty on failure.
std::string CopyPictureFixture(const std::string& folder, const char* name);
// Whether the picture file's pixel is black.
bool IsBlackPixel(const std::string& picture, POINT pixel);

// Commands of the menus, posted to the frame.
void PostCommand(HWND frame, UINT id);
