/*
 * Starts the program in a fixed order. The grid component is checked first, because a start
 * without it ends with a message; then the document class gets its dialogs, and the template is
 * registered. Only then does the command line run, which creates the frame and document that the
 * stored settings are applied to.
 */
#include "vellor/shell/VellorApp.h"

#include <memory>

#include "platform/classlib/UserInterface.h"
#include "platform/classlib/windows/CCommandLineInfo.h"
#include "platform/classlib/windows/CControlContainer.h"
#include "platform/classlib/windows/CSingleDocFrameTemplate.h"
#include "vellor/document/CMarqDoc.h"
#include "vellor/resources/ProgramStrings.h"
#include "vellor/resources/resource.h"
#include "vellor/shell/CAboutDlg.h"
#include "vellor/shell/CEditDataDlg.h"
#include "vellor/shell/CMarqView.h"
#include "vellor/shell/CProgressWindow.h"
#include "vellor/shell/CurveColourSetting.h"
#include "vellor/shell/TableSetting.h"
#include "vellor/shell/GridComponent.h"
#include "vellor/shell/MainFrame.h"

CVellorApp theApp;

BEGIN_MESSAGE_MAP(CVellorApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_HELP_INDEX, OnHelpIndex)
  ON_COMMAND(ID_HELP_USING, OnHelpUsing)
  ON_COMMAND(ID_HELP, OnHelp)
  ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
  ON_COMMAND(ID_DEFAULT_HELP, OnHelpIndex)
END_MESSAGE_MAP()

BOOL CVellorApp::InitInstance() {
  // The Edit Data dialog holds the grid control.
  AfxEnableControlContainer();
  SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
  // The key comes before LoadStdProfileSettings, which reads the list of recent files, here at
  // most four, from under it.
  SetRegistryKey("Ostrel");
  LoadStdProfileSettings(4);

  if (!CheckGridComponent()) {
    AfxMessageBox(IDS_GRID_MISSING, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }

  // Both hooks are set before ProcessShellCommand, which can already open a document.
  CMarqDoc::SetProgressDlgFactory([] { return std::make_unique<CProgressWindow>(); });
  CMarqDoc::SetEditDataRunner(RunEditDataDialog);
  AddDocTemplate(std::make_unique<CSingleDocFrameTemplate>(
      IDR_MAINFRAME, [] { return std::make_unique<CMarqDoc>(); }, [] { return new CMainFrame; },
      [] { return new CMarqView; }));

  CCommandLineInfo commandLine;
  ParseCommandLine(commandLine);
  if (!ProcessShellCommand(commandLine)) return FALSE;

  // The cast relies on the template above, whose frame factory makes a CMainFrame.
  auto* frame = static_cast<CMainFrame*>(m_pMainWnd);
  ApplyStoredInkRule(*this, frame);
  ApplyStoredTableOptions(*this, frame);
  frame->RestoreWindowPlacement(SW_SHOWNORMAL);
  frame->UpdateWindow();
  return TRUE;
}

BOOL CVellorApp::CheckGridComponent() {
  if (IsGridComponentRegistered()) return TRUE;
  // The library stays loaded for the rest of the run.
  HMODULE library = LoadGridLibrary();
  // A null library ends the test here and never reaches RegisterGridLibrary.
  return library && RegisterGridLibrary(library);
}

void CVellorApp::OnAppAbout() {
  CAboutDlg dialog;
  dialog.DoModal();
}
