/*
 * Forwards the message boxes, strings, wait cursor and message pump to the one installed
 * UserInterface, kept in a file-wide pointer. The calls reach it through InstalledUserInterface,
 * which aborts while the pointer is null, so InstallUserInterface has to run before any of them.
 */
#include "platform/classlib/UserInterface.h"

#include <cstdio>
#include <cstdlib>

#include "platform/classlib/MessagePump.h"

namespace {
UserInterface* g_installed = nullptr;
}  // namespace

void InstallUserInterface(UserInterface* ui) { g_installed = ui; }

UserInterface& InstalledUserInterface() {
  if (!g_installed) {
    std::fputs(
        "Vellor: no user interface is installed; the program must install one at start-up "
        "(InstallUserInterface)\n",
        stderr);
    // Flushed by hand because abort need not flush open streams.
    std::fflush(stderr);
    std::abort();
  }
  return *g_installed;
}

int AfxMessageBox(const char* text, UINT type, UINT) {
  UserInterface& ui = InstalledUserInterface();
  return ui.ShowMessageBox(text ? text : "", AfxGetAppName(), type, true);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId) {
  CString text;
  // The result is not checked: an id without a string leaves the text empty and the box still
  // appears.
  AfxLoadString(promptId, text);
  return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? promptId : helpId);
}

int OwnerlessMessageBox(const char* text, const char* caption, UINT type) {
  return InstalledUserInterface().ShowMessageBox(text ? text : "", caption, type, false);
}

BOOL AfxLoadString(UINT id, CString& text) { return InstalledUserInterface().FindString(id, text); }

CString AfxGetAppName() {
  CString name;
  // A program whose string table lacks the title still gets one for its boxes.
  if (!AfxLoadString(kAppTitleStringId, name)) name = "Vellor";
  return name;
}

CWaitCursor::CWaitCursor() { InstalledUserInterface().BeginWaitCursor(); }
CWaitCursor::~CWaitCursor() { InstalledUserInterface().EndWaitCursor(); }
void CWaitCursor::Restore() { InstalledUserInterface().RestoreWaitCursor(); }

void PumpPendingMessages() { InstalledUserInterface().PumpPendingMessages(); }
uint32_t MessagePumpClock() { return InstalledUserInterface().PumpClock(); }
