#pragma once
// The dialogs of the host tests: every modal run follows a script (text typed into fields,
// boxes ticked, buttons pressed) and is recorded with what the dialog showed; modeless dialogs
// stay open for the test to drive; file dialogs answer from a queue.
#ifdef _WIN32
#error "The Windows build talks to the real user"
#endif

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/common/Win32Base.h"

class CDialog;
class CFileDialog;

struct TestControlState {
  std::string text;
  bool enabled = true;
  UINT check = 0;
  std::vector<std::string> items;  // the entries of a list
  int selection = -1;              // its selected entry
};

struct TestDialogSnapshot {
  std::map<int, TestControlState> controls;  // every control the dialog touched
  int focus = 0;                             // 0 until the dialog moved the focus
  const TestControlState& Control(int id) const;
};

struct TestDialogStep {
  enum Kind { kType, kCheck, kClick, kSelect };
  Kind kind;
  int control;
  std::string text;  // kType
  UINT check = 0;    // kCheck; kSelect: the entry

  // Replaces the field's text, as typing does, and reports the change.
  static TestDialogStep Type(int control, std::string text) {
    return {kType, control, std::move(text), 0};
  }
  // Sets a check box and reports the click.
  static TestDialogStep Check(int control, bool checked) {
    return {kCheck, control, {}, checked ? 1u : 0u};
  }
  // Presses a button (IDOK, IDCANCEL or one of the dialog's own).
  static TestDialogStep Click(int control) { return {kClick, control, {}, 0}; }
  // Selects entry `index` of a list and reports the change.
  static TestDialogStep Select(int control, UINT index) { return {kSelect, control, {}, index}; }
};

struct TestDialogRecord {
  UINT templateId = 0;
  bool modal = true;
  TestDialogSnapshot shown;               // right after the dialog initialised itself
  std::vector<TestDialogSnapshot> steps;  // after each step of the script that was taken
  int ignoredSteps = 0;                   // steps aimed at a disabled control
  int result = 0;                         // the modal result
  bool endedByScript = false;             // false: the script ran out, the double cancelled
};

struct TestFileDialogRecord {
  bool open = false;
  std::string defaultExt;
  std::string fileName;
  DWORD flags = 0;
  std::string filter;
};

class TestDialogs {
 public:
  static TestDialogs& Instance();

  // Forgets scripts, records and file-dialog answers.
  void Reset();

  // The script of the next modal run; a run without a script is cancelled at once.
  void QueueRun(std::vector<TestDialogStep> steps) { m_scripts.push_back(std::move(steps)); }
  const std::vector<TestDialogRecord>& Runs() const { return m_records; }

  // Drives an open modeless dialog; false when the control is disabled (nothing happens).
  static bool Apply(CDialog& dialog, const TestDialogStep& step);
  static TestDialogSnapshot Snapshot(const CDialog& dialog);

  // Answers of the next file dialogs: a path (OK) or a cancel; with none queued they cancel.
  void QueueFileDialogPath(std::string path) { m_fileAnswers.push_back({true, std::move(path)}); }
  void QueueFileDialogCancel() { m_fileAnswers.push_back({false, {}}); }
  const std::vector<TestFileDialogRecord>& FileDialogs() const { return m_fileRecords; }

  // The window side of the double, for the test user interface.
  int RunModal(CDialog& dialog);
  BOOL CreateModeless(CDialog& dialog);
  int RunFileDialog(CFileDialog& dialog);

 private:
  std::vector<TestDialogStep> TakeScript();
  TestDialogRecord& AddRecord() {
    m_records.emplace_back();
    return m_records.back();
  }
  bool TakeFileAnswer(std::string& path);
  void RecordFileDialog(TestFileDialogRecord record) { m_fileRecords.push_back(std::move(record)); }

  struct FileAnswer {
    bool ok;
    std::string path;
  };
  std::deque<std::vector<TestDialogStep>> m_scripts;
  std::vector<TestDialogRecord> m_records;
  std::deque<FileAnswer> m_fileAnswers;
  std::vector<TestFileDialogRecord> m_fileRecords;
};
