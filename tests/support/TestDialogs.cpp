// The window side of dialogs for the host tests.
#include <memory>

#include "platform/classlib/CDialog.h"
#include "platform/classlib/CFileDialog.h"
#include "tests/support/TestDialogs.h"

namespace {

// Holds the state of a dialog's controls in a snapshot in place of a real window. The dialog reads
// and writes it through the overrides, while TestDialogs changes it directly to play the user.
class TestDialogWindow : public CDialogWindow {
 public:
  CString GetItemText(int id) const override { return State(id).text.c_str(); }
  void SetItemText(int id, const char* text) override { State(id).text = text ? text : ""; }
  UINT IsItemChecked(int id) const override { return State(id).check; }
  void CheckItem(int id, UINT check) override { State(id).check = check; }
  void EnableItem(int id, BOOL enable) override { State(id).enabled = enable != FALSE; }
  void FocusItem(int id) override { m_snapshot.focus = id; }
  void AddListItem(int id, const char* text) override {
    State(id).items.push_back(text ? text : "");
  }
  int GetListSelection(int id) const override { return State(id).selection; }
  // An index outside the list clears the selection: with three entries 0 to 2 are kept and 3
  // becomes -1.
  void SetListSelection(int id, int index) override {
    State(id).selection =
        index >= 0 && static_cast<size_t>(index) < State(id).items.size() ? index : -1;
  }
  // Only notes the result; RunModal sees it before the next step and detaches the window itself.
  void End(int result) override {
    m_ended = true;
    m_result = result;
  }

  // The first access creates the control, enabled and empty, so even a read by the dialog adds it
  // to the snapshot. That is why m_snapshot is mutable.
  TestControlState& State(int id) const { return m_snapshot.controls[id]; }
  const TestDialogSnapshot& Snapshot() const { return m_snapshot; }
  bool Ended() const { return m_ended; }
  int Result() const { return m_result; }

 private:
  mutable TestDialogSnapshot m_snapshot;
  bool m_ended = false;
  int m_result = IDCANCEL;
};

// The cast is unchecked, so the dialog's window must be one attached by RunModal or
// CreateModeless, or null.
TestDialogWindow* WindowOf(const CDialog& dialog) {
  return static_cast<TestDialogWindow*>(dialog.GetWindow());
}

// Has static lifetime because Control returns a reference to it.
const TestControlState kUntouched;

}  // namespace

const TestControlState& TestDialogSnapshot::Control(int id) const {
  auto it = controls.find(id);
  return it == controls.end() ? kUntouched : it->second;
}

TestDialogs& TestDialogs::Instance() {
  static TestDialogs instance;
  return instance;
}

void TestDialogs::Reset() {
  m_scripts.clear();
  m_records.clear();
  m_fileAnswers.clear();
  m_fileRecords.clear();
}

std::vector<TestDialogStep> TestDialogs::TakeScript() {
  if (m_scripts.empty()) return {};
  std::vector<TestDialogStep> script = std::move(m_scripts.front());
  m_scripts.pop_front();
  return script;
}

// A queued cancel and an empty queue both give false, but only the queued one overwrites `path`.
bool TestDialogs::TakeFileAnswer(std::string& path) {
  if (m_fileAnswers.empty()) return false;
  FileAnswer answer = std::move(m_fileAnswers.front());
  m_fileAnswers.pop_front();
  path = std::move(answer.path);
  return answer.ok;
}

// Changes the control first and then calls the dialog's handler, so the handler finds the new
// state. A control not touched before counts as enabled.
bool TestDialogs::Apply(CDialog& dialog, const TestDialogStep& step) {
  TestDialogWindow* window = WindowOf(dialog);
  if (!window || !window->State(step.control).enabled) return false;
  switch (step.kind) {
    case TestDialogStep::kType:
      window->State(step.control).text = step.text;
      dialog.HandleEditChange(static_cast<UINT>(step.control));
      break;
    case TestDialogStep::kCheck:
      window->State(step.control).check = step.check;
      dialog.HandleCommand(static_cast<UINT>(step.control));
      break;
    case TestDialogStep::kClick:
      dialog.HandleCommand(static_cast<UINT>(step.control));
      break;
    case TestDialogStep::kSelect:
      // The entry index travels in `check`; one out of range still reports a change, with the
      // selection at -1.
      window->SetListSelection(step.control, static_cast<int>(step.check));
      dialog.HandleSelChange(static_cast<UINT>(step.control));
      break;
  }
  return true;
}

TestDialogSnapshot TestDialogs::Snapshot(const CDialog& dialog) {
  const TestDialogWindow* window = WindowOf(dialog);
  return window ? window->Snapshot() : TestDialogSnapshot();
}

// Takes its script before the dialog initialises, so a modal run started from inside this one gets
// the next script. The record is built locally and added at the end, which puts such an inner run
// ahead of the outer one in Runs().
int TestDialogs::RunModal(CDialog& dialog) {
  TestDialogs& dialogs = *this;
  const std::vector<TestDialogStep> script = dialogs.TakeScript();
  dialog.AttachWindow(std::make_unique<TestDialogWindow>());
  auto* window = WindowOf(dialog);
  dialog.HandleInitDialog();

  TestDialogRecord record;
  record.templateId = dialog.GetTemplateId();
  record.shown = window->Snapshot();
  for (const TestDialogStep& step : script) {
    // Steps left over once the dialog has ended are neither applied nor counted as ignored.
    if (window->Ended()) break;
    if (!TestDialogs::Apply(dialog, step)) ++record.ignoredSteps;
    record.steps.push_back(window->Snapshot());
  }
  record.endedByScript = window->Ended();
  record.result = window->Ended() ? window->Result() : IDCANCEL;
  dialog.DetachWindow();
  const int result = record.result;
  dialogs.AddRecord() = std::move(record);
  return result;
}

// Leaves the window attached so that Apply and Snapshot can go on using it. The record keeps just
// the state after initialising; later steps are not added to it.
BOOL TestDialogs::CreateModeless(CDialog& dialog) {
  dialog.AttachWindow(std::make_unique<TestDialogWindow>());
  dialog.HandleInitDialog();
  TestDialogRecord& record = AddRecord();
  record.templateId = dialog.GetTemplateId();
  record.modal = false;
  record.shown = WindowOf(dialog)->Snapshot();
  return TRUE;
}

// Records the request before looking for an answer, so cancelled dialogs are listed too. The path
// name is set only on IDOK.
int TestDialogs::RunFileDialog(CFileDialog& dialog) {
  TestDialogs& dialogs = *this;
  TestFileDialogRecord record;
  record.open = dialog.m_bOpenFileDialog != FALSE;
  record.defaultExt = dialog.m_strDefExt.GetString();
  record.fileName = dialog.m_strFileName.GetString();
  record.flags = dialog.m_dwFlags;
  record.filter = dialog.m_strFilter.GetString();
  dialogs.RecordFileDialog(std::move(record));
  std::string path;
  if (!dialogs.TakeFileAnswer(path)) return IDCANCEL;
  dialog.m_strPathName = path.c_str();
  return IDOK;
}
