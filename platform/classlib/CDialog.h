#pragma once
// A dialog: its data members are exchanged with its controls by DoDataExchange, modally
// (DoModal) or modelessly (Create ... DestroyWindow). The window itself comes from the installed
// user interface: the system's dialogs, the command-line program's (which never shows one), or
// the scriptable double of the host tests.
#include <memory>

#include "platform/classlib/CCmdTarget.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/MessageMap.h"
#include "platform/common/Win32Base.h"

class CDataExchange;

// Edit-change notifications of a control reach the message map as a pseudo-message of their own
// (above the 16-bit range of window messages), one per control id; clicks are plain commands.
constexpr UINT EditChangeMessage(UINT id) { return 0x00020000u | (id & 0xFFFFu); }
#define ON_EN_CHANGE(id, memberFn) \
  { EditChangeMessage(id), (id), (id), VELLOR_HANDLER(self->memberFn(); return 0;) } \
  ,
#define ON_BN_CLICKED(id, memberFn) ON_COMMAND(id, memberFn)
// A list's selection changed by the user.
constexpr UINT SelChangeMessage(UINT id) { return 0x00030000u | (id & 0xFFFFu); }
#define ON_CBN_SELCHANGE(id, memberFn) \
  { SelChangeMessage(id), (id), (id), VELLOR_HANDLER(self->memberFn(); return 0;) } \
  ,

// The window of one dialog, as the window side provides it.
class CDialogWindow {
 public:
  virtual ~CDialogWindow() = default;
  virtual CString GetItemText(int id) const = 0;
  virtual void SetItemText(int id, const char* text) = 0;
  virtual UINT IsItemChecked(int id) const = 0;
  virtual void CheckItem(int id, UINT check) = 0;
  virtual void EnableItem(int id, BOOL enable) = 0;
  virtual void FocusItem(int id) = 0;
  // A drop-down list: an entry appended, and the selected entry (-1 for none).
  virtual void AddListItem(int id, const char* text) = 0;
  virtual int GetListSelection(int id) const = 0;
  virtual void SetListSelection(int id, int index) = 0;
  // Ends a modal run with `result`.
  virtual void End(int result) = 0;
};

// A virtual command target, so that a window-side class may be both a dialog and a CWnd.
class CDialog : public virtual CCmdTarget {
 public:
  explicit CDialog(UINT templateId, CCmdTarget* parent = nullptr);
  ~CDialog() override;
  CDialog(const CDialog&) = delete;
  CDialog& operator=(const CDialog&) = delete;

  // Runs the dialog; IDOK, IDCANCEL or what EndDialog gave.
  virtual int DoModal();
  // Opens the dialog modelessly; it stays until DestroyWindow.
  BOOL Create(UINT templateId, CCmdTarget* parent = nullptr);
  // Closes a modeless dialog: OnDestroy, the window goes, then PostNcDestroy (which may delete
  // the object, so nothing of it is used afterwards).
  BOOL DestroyWindow();
  BOOL HasWindow() const { return m_pWindow != nullptr; }

  // Controls to members (saveAndValidate) or members to controls; FALSE when a field was
  // refused, after its message was shown and the focus put on it.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  void EndDialog(int result);

  CString GetDlgItemText(int id) const;
  void SetDlgItemText(int id, const char* text);
  UINT IsDlgButtonChecked(int id) const;
  void CheckDlgButton(int id, UINT check);
  void EnableDlgItem(int id, BOOL enable);
  void GotoDlgCtrl(int id);
  void AddDlgListItem(int id, const char* text);
  int GetDlgListSelection(int id) const;
  void SetDlgListSelection(int id, int index);

  UINT GetTemplateId() const { return m_nIDTemplate; }
  CCmdTarget* GetParentTarget() const { return m_pParentWnd; }

  // For the window side: the window arrives, the dialog is initialised, its controls report.
  void AttachWindow(std::unique_ptr<CDialogWindow> window);
  std::unique_ptr<CDialogWindow> DetachWindow();
  CDialogWindow* GetWindow() const { return m_pWindow.get(); }
  BOOL HandleInitDialog() { return OnInitDialog(); }
  // A click or command of control `id` (IDOK runs OnOK, IDCANCEL OnCancel); FALSE when nothing
  // handles it.
  BOOL HandleCommand(UINT id);
  BOOL HandleEditChange(UINT id);
  BOOL HandleSelChange(UINT id);

 protected:
  // Fills the controls from the members.
  virtual BOOL OnInitDialog();
  // Reads the controls back and ends with IDOK; a refused field keeps the dialog open.
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* pDX);
  // The window is about to go.
  virtual void OnDestroy() {}
  // The window has gone; a modeless dialog that owns itself deletes itself here.
  virtual void PostNcDestroy() {}

  UINT m_nIDTemplate;
  CCmdTarget* m_pParentWnd;

  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<CDialogWindow> m_pWindow;
};

// The installed user interface's window for `dialog` (UserInterface::RunModalDialog and
// CreateModelessDialog).
int RunModalDialog(CDialog& dialog);
BOOL CreateModelessDialog(CDialog& dialog);
