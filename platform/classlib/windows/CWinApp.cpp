/*
 * Runs a Windows program around one application object, reached through g_app while it exists. Run
 * takes messages from the queue, offers each to PreTranslateMessage, dispatches what that leaves
 * and calls OnIdle when the queue runs dry; WM_QUIT ends the loop and leads to ExitInstance, which
 * saves the recent files. Settings go through OpenSectionKey into the registry, so SetRegistryKey
 * has to come before LoadStdProfileSettings. Opened and newly saved documents meet in
 * AddToRecentFileList, with m_lastDocumentPath keeping idle time from adding the same path again.
 */
#include "platform/classlib/windows/CWinApp.h"

#include <cstdlib>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CDocument.h"
#include "platform/classlib/CSingleDocTemplate.h"
#include "platform/classlib/UserInterface.h"
#include "platform/classlib/windows/CCommandLineInfo.h"
#include "platform/classlib/windows/CFrameWnd.h"
#include "platform/classlib/windows/CMenuCmdUI.h"
#include "platform/classlib/windows/CRecentFileList.h"
#include "platform/classlib/windows/DialogColors.h"
#include "platform/classlib/windows/FrameworkIds.h"
#include "platform/classlib/windows/WindowMessages.h"

namespace {

CWinApp* g_app = nullptr;

const char kRecentFileSection[] = "Recent File List";
const char kRecentFileEntry[] = "File%d";

// A longer class name is cut to 15 characters and a failed call leaves the buffer empty, so
// neither can match by mistake.
bool IsDialogWindow(HWND hWnd) {
  char className[16] = {};
  ::GetClassNameA(hWnd, className, sizeof className);
  return lstrcmpA(className, "#32770") == 0;
}

bool FileExists(const char* path) { return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, OnOpenRecentFile)
  ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinApp::CWinApp() { g_app = this; }

// Only the registered object clears the pointer; a second one constructed meanwhile stays
// reachable.
CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

void CWinApp::InitApplicationNames() {
  if (m_appName.IsEmpty()) m_appName = AfxGetAppName();
  if (m_profileName.IsEmpty()) m_profileName = m_appName;
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(m_hInstance, path, MAX_PATH);
  CString help(path);
  const int dot = help.ReverseFind('.');
  // The dot counts as an extension only after the last backslash. "C:\Apps\Demo.exe" has them at
  // 12 and 7 and gives "C:\Apps\Demo.HLP"; "C:\v1.2\demo" has them at 5 and 7, so nothing is cut
  // and the result is "C:\v1.2\demo.HLP".
  if (dot > help.ReverseFind('\\')) help = help.Left(dot);
  m_helpFilePath = help + ".HLP";
}

namespace {

// Messages after which the commands' states may have changed.
bool IsIdleMessage(const MSG& msg) {
  // Windows can post mouse moves although the pointer stayed put, and those must not restart idle
  // work. The last move is therefore remembered between calls: WM_MOUSEMOVE at (10,20) counts, the
  // same message at (10,20) again does not, but WM_NCMOUSEMOVE at that point does.
  static POINT lastMouse = {-1, -1};
  static UINT lastMouseMessage = 0;
  if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
    const bool same =
        msg.message == lastMouseMessage && msg.pt.x == lastMouse.x && msg.pt.y == lastMouse.y;
    lastMouse = msg.pt;
    lastMouseMessage = msg.message;
    return !same;
  }
  return msg.message != WM_PAINT && msg.message != 0x0118;  // the caret's timer
}

}  // namespace

int CWinApp::Run() {
  MSG msg = {};
  BOOL idle = TRUE;
  LONG idleCount = 0;
  for (;;) {
    // PM_NOREMOVE only looks, so the message that ends the idle phase is still there for
    // GetMessage. Once OnIdle returns FALSE the loop blocks in GetMessage until something arrives,
    // instead of spinning.
    while (idle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = FALSE;
    }
    const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      m_exitCode = static_cast<int>(msg.wParam);
      break;
    }
    // GetMessage returns -1 on an error and leaves no message to dispatch, so this must not be
    // taken for an ordinary nonzero result.
    if (got == -1) {
      m_exitCode = -1;
      break;
    }
    if (!PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    if (IsIdleMessage(msg)) {
      idle = TRUE;
      idleCount = 0;
    }
  }
  return ExitInstance();
}

// Messages under another top-level window than the main one get dialog key handling if that window
// is a dialog, and nothing else, so the frame's accelerators do not fire there. Within the main
// window the search climbs from the target to the main window, and the first CWnd that returns
// TRUE ends it. Messages posted to the thread have no window and go straight to dispatch.
BOOL CWinApp::PreTranslateMessage(MSG* msg) {
  if (!msg->hwnd) return FALSE;
  const HWND root = ::GetAncestor(msg->hwnd, GA_ROOT);
  const HWND main = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
  if (root && root != main) return IsDialogWindow(root) && ::IsDialogMessageA(root, msg);
  for (HWND hWnd = msg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (wnd && wnd->PreTranslateMessage(msg)) return TRUE;
    if (hWnd == main) break;
  }
  return FALSE;
}

BOOL CWinApp::OnIdle(LONG count) {
  if (count != 0) return FALSE;
  if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) frame->OnIdleUpdateCmdUI();
  if (auto* single = dynamic_cast<CSingleDocTemplate*>(GetFirstDocTemplate())) {
    if (CDocument* document = single->GetDocument()) {
      // After a Save As the path goes from empty to, say, "C:\a.txt": this pass adds it, and the
      // next finds it equal and does nothing. An empty path is remembered too, so returning to the
      // same file after an untitled document adds it again.
      const CString& path = document->GetPathName();
      if (!path.IsEmpty() && path != m_lastDocumentPath) AddToRecentFileList(path);
      m_lastDocumentPath = path;
    }
  }
  return FALSE;
}

int CWinApp::ExitInstance() {
  SaveStdProfileSettings();
  m_templates.clear();
  return m_exitCode;
}

void CWinApp::SetRegistryKey(const char* company) {
  m_registryKey = company;
  if (m_profileName.IsEmpty()) m_profileName = AfxGetAppName();
}

CString CWinApp::RegistryPath() const {
  return "Software\\" + m_registryKey + "\\" + m_profileName;
}

// Returns null without a registry key name, which makes reads fall back to their default and
// writes fail. Otherwise the caller owns the key and must close it. Reading does not create the
// section.
HKEY CWinApp::OpenSectionKey(const char* section, BOOL create) const {
  if (m_registryKey.IsEmpty() || !section) return nullptr;
  const CString path = RegistryPath() + "\\" + section;
  HKEY key = nullptr;
  const LONG status =
      create ? ::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
             : ::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
  return status == ERROR_SUCCESS ? key : nullptr;
}

CString CWinApp::GetProfileString(const char* section, const char* entry,
                                  const char* defaultValue) const {
  CString value(defaultValue);
  HKEY key = OpenSectionKey(section, FALSE);
  if (!key) return value;
  DWORD type = 0;
  DWORD size = 0;
  // The first query gives only type and size, so the buffer can be made to fit and other types
  // than REG_SZ leave the default in place. The second fetches the bytes; registry strings may be
  // stored without a terminator, hence the one written behind the data.
  if (::RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      type == REG_SZ) {
    CString text;
    char* buffer = text.GetBuffer(static_cast<int>(size));
    if (::RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) ==
        ERROR_SUCCESS) {
      buffer[size] = '\0';
      text.ReleaseBuffer();
      value = text;
    } else {
      text.ReleaseBuffer(0);
    }
  }
  ::RegCloseKey(key);
  return value;
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
  if (m_registryKey.IsEmpty() || !section) return FALSE;
  if (!entry) {
    HKEY application = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, RegistryPath(), 0, KEY_WRITE, &application) !=
        ERROR_SUCCESS)
      return TRUE;  // no section to remove
    // A section that is already absent counts as removed.
    const LONG status = ::RegDeleteKeyA(application, section);
    ::RegCloseKey(application);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
  }
  HKEY key = OpenSectionKey(section, TRUE);
  if (!key) return FALSE;
  // The size of a REG_SZ value includes its terminator, so "abc" is written as 4 bytes.
  LONG status;
  if (!value)
    status = ::RegDeleteValueA(key, entry);
  else
    status = ::RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                              static_cast<DWORD>(lstrlenA(value) + 1));
  ::RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT count) {
  m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, kRecentFileSection,
                                                        kRecentFileEntry, static_cast<int>(count));
  m_pRecentFileList->ReadList(*this);
}

void CWinApp::SaveStdProfileSettings() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList(*this);
}

void CWinApp::AddToRecentFileList(const char* path) {
  if (m_pRecentFileList) m_pRecentFileList->Add(path);
}

void CWinApp::SetDialogBkColor(COLORREF background, COLORREF text) {
  InstallDialogColors(background, text);
}

// Takes ownership. Null is dropped here, so GetFirstDocTemplate can return the front entry
// unchecked.
void CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate) {
  if (docTemplate) m_templates.push_back(std::move(docTemplate));
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const {
  return m_templates.empty() ? nullptr : m_templates.front().get();
}

CDocument* CWinApp::OpenDocumentFile(const char* path) {
  CDocTemplate* docTemplate = GetFirstDocTemplate();
  if (!docTemplate) return nullptr;
  CDocument* document = docTemplate->OpenDocumentFile(path);
  // The document's own path is recorded, not the argument, so that OnIdle compares like with like
  // and does not add the file a second time.
  if (document && path) {
    AddToRecentFileList(document->GetPathName());
    m_lastDocumentPath = document->GetPathName();
  }
  return document;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const {
  for (int i = 1; i < __argc; ++i) info.ParseParam(__argv[i]);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
  switch (info.m_command) {
    case CCommandLineInfo::FileNew:
      // A handler for ID_FILE_NEW in the application's message maps takes precedence; the built-in
      // OnFileNew runs only when there is none.
      if (!DispatchCommandTo(this, ID_FILE_NEW)) OnFileNew();
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(info.m_fileName) != nullptr;
  }
  return FALSE;
}

void CWinApp::WinHelp(DWORD data, UINT command) {
  ::WinHelpA(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr, m_helpFilePath, command, data);
}

void CWinApp::OnFileNew() {
  if (auto* single = dynamic_cast<CSingleDocTemplate*>(GetFirstDocTemplate())) single->OnFileNew();
}

void CWinApp::OnFileOpen() {
  CDocTemplate* docTemplate = GetFirstDocTemplate();
  CString path;
  if (docTemplate && docTemplate->DoPromptFileName(path, TRUE)) OpenDocumentFile(path);
}

void CWinApp::OnOpenRecentFile(UINT id) {
  if (!m_pRecentFileList) return;
  // An id below the first would wrap around in the unsigned subtraction and turn negative in the
  // cast, so the check below catches both ends.
  const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
  if (index < 0 || index >= m_pRecentFileList->GetSize()) return;
  // The path is copied because a successful open adds it to the list and may move the entries. A
  // failed open in OpenDocumentFile adds nothing, so the index still fits for Remove.
  const CString path = (*m_pRecentFileList)[index];
  // A file that is gone leaves the list; one the user kept from opening stays.
  if (!OpenDocumentFile(path) && !FileExists(path)) m_pRecentFileList->Remove(index);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* state) {
  if (!m_pRecentFileList) {
    state->Enable(FALSE);
    return;
  }
  if (auto* menu = dynamic_cast<CMenuCmdUI*>(state))
    m_pRecentFileList->UpdateMenu(*menu);
  else
    state->Enable(m_pRecentFileList->GetSize() > 0);
}

void CWinApp::OnAppExit() {
  // Sent as a close request, so the main window's own WM_CLOSE handling decides whether the
  // program ends.
  if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnHelpIndex() { WinHelp(0, HELP_CONTENTS); }

void CWinApp::OnHelpUsing() { WinHelp(0, HELP_HELPONHELP); }

void CWinApp::OnHelp() {
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  WinHelp(IDH_WINDOW_BASE + (frame ? frame->m_helpResourceId : 0));
}

void CWinApp::OnContextHelp() {
  if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) frame->EnterHelpMode();
}
