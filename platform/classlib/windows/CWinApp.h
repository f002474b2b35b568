#pragma once
#include <memory>
#include <vector>

#include "platform/classlib/CString.h"
#include "platform/classlib/windows/CWnd.h"

class CCmdUI;
class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CRecentFileList;

// The program's one application object: start-up hook, message loop with accelerators and
// idle-time command enabling, exit hook, settings store, recent-file list, document templates
// and help.
class CWinApp : public CCmdTarget {
 public:
  CWinApp();
  ~CWinApp() override;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int Run();
  // Writes the recent-file list back and lets the templates go with their documents.
  virtual int ExitInstance();
  // Once the queue is empty: the main frame shows its commands' states and title. TRUE asks
  // for another call before waiting.
  virtual BOOL OnIdle(LONG count);
  // Dialog keys of modeless dialogs and the frame's accelerators; TRUE when handled.
  virtual BOOL PreTranslateMessage(MSG* msg);

  // The application's name (string 57344), the help file beside the executable; called before
  // InitInstance.
  void InitApplicationNames();

  // Settings live under HKEY_CURRENT_USER\Software\<company>\<application>, a key per section,
  // string values.
  void SetRegistryKey(const char* company);
  CString GetProfileString(const char* section, const char* entry,
                           const char* defaultValue = nullptr) const;
  // A null value removes the entry; a null entry removes the whole section.
  BOOL WriteProfileString(const char* section, const char* entry, const char* value);

  // The recent-file list of `count` entries from section "Recent File List".
  void LoadStdProfileSettings(UINT count = 4);
  void SaveStdProfileSettings();
  virtual void AddToRecentFileList(const char* path);
  CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

  // All dialogs and message boxes of the program are painted in these colours.
  void SetDialogBkColor(COLORREF background = RGB(192, 192, 192), COLORREF text = RGB(0, 0, 0));

  void AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate);
  CDocTemplate* GetFirstDocTemplate() const;
  // Through the first template; a file that opens goes to the top of the recent-file list.
  virtual CDocument* OpenDocumentFile(const char* path);

  void ParseCommandLine(CCommandLineInfo& info) const;
  // A new document, or the file named; FALSE when that did not give a main window or the file
  // did not open.
  BOOL ProcessShellCommand(CCommandLineInfo& info);

  // WinHelp with the help file beside the executable.
  void WinHelp(DWORD data, UINT command = HELP_CONTEXT);

  HINSTANCE m_hInstance = nullptr;
  CString m_commandLine;
  int m_nCmdShow = SW_SHOWNORMAL;
  CWnd* m_pMainWnd = nullptr;
  CString m_appName;
  CString m_registryKey;
  CString m_profileName;
  CString m_helpFilePath;

  // The platform's handlers of the standard commands, for the application's message map.
  void OnFileNew();
  void OnFileOpen();
  void OnOpenRecentFile(UINT id);
  void OnUpdateRecentFileMenu(CCmdUI* state);
  void OnAppExit();
  void OnHelpIndex();
  void OnHelpUsing();
  void OnHelp();
  void OnContextHelp();

 protected:
  DECLARE_MESSAGE_MAP()

  int m_exitCode = 0;

 private:
  // The key of a section, created for writing; null when there is no settings store.
  HKEY OpenSectionKey(const char* section, BOOL create) const;
  CString RegistryPath() const;

  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;
  // The document's file as last seen at idle time: a new one (Save As) joins the recent files.
  CString m_lastDocumentPath;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
