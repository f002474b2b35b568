// Export Table as a command of the document: its dialog, the Save As dialog, the file written
// beside and put in place, and the copy text.
#include <signal.h>
#include <sys/resource.h>

#include <dirent.h>

#include "platform/classlib/CCmdUI.h"
#include "tests/host/document/DocumentTestSupport.h"

namespace {

using Step = TestDialogStep;

// Each test drives a real document with scripted dialogs. Answers are queued before the command
// runs, because the command takes them while it runs, and the recorded dialogs, message boxes and
// folder contents are checked afterwards.
class ExportTableTest : public DocumentTest {
 protected:
  // Two sets; the second repeats an X value.
  void FillSets(CMarqDoc& doc) {
    // Set 1 goes in with X descending (2, then 1), so a table that comes out in ascending X has
    // really been sorted.
    doc.GetCurrentSet()->Add(DataPoint{0, 0, 2, 22});
    doc.GetCurrentSet()->Add(DataPoint{0, 0, 1, 11});
    doc.OnNewDataSet();
    doc.GetCurrentSet()->Add(DataPoint{0, 0, 1.5, 1});
    doc.GetCurrentSet()->Add(DataPoint{0, 0, 1.5, 2});
    // The flag is cleared last, so a later IsModified() check tells only what the export did. The
    // second set stays the current one.
    doc.SetModifiedFlag(FALSE);
  }
  // Lists everything in the test folder except the dot entries, so a leftover temporary file would
  // show up beside the table. readdir gives no fixed order, so compare the result directly only
  // where at most one name is expected. A folder that cannot be opened gives an empty list.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    if (DIR* dir = opendir(m_folder.c_str())) {
      while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(dir);
    }
    return names;
  }
};

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST_F(ExportTableTest, TheDialogsChoicesGoToTheFileTheSaveAsDialogAndTheSettings) {
  CMarqDoc doc;
  FillSets(doc);
  std::vector<std::string> saved;
  // The saver is static and holds a reference to the local vector, so it has to be cleared before
  // this test returns. Otherwise a later export would write into a dead object.
  CMarqDoc::SetTableOptionsSaver(
      [&](const TableOptions& options) { saved.push_back(TableOptionText(options)); });
  const std::string path = PathOf("table.txt");
  TestDialogs::Instance().QueueRun(
      {Step::Check(IDC_TABLE_TSV, true), Step::Check(IDC_TABLE_FUNCTION, true),
       Step::Check(IDC_TABLE_AT_STEP, true), Step::Type(IDC_TABLE_FROM, "1"),
       Step::Type(IDC_TABLE_TO, "2"), Step::Type(IDC_TABLE_STEP, "0.25"),
       Step::Check(IDC_TABLE_CLAMP, true), Step::Click(IDOK)});
  TestDialogs::Instance().QueueFileDialogPath(path);
  EXPECT_TRUE(doc.OnCmdMsg(ID_EXPORT_TABLE));
  CMarqDoc::SetTableOptionsSaver(nullptr);

  const TestDialogRecord& run = TestDialogs::Instance().Runs().at(0);
  EXPECT_EQ(run.templateId, static_cast<UINT>(IDD_EXPORT_TABLE));
  // Shown with the defaults: CSV, header, exact numbers, the sets layout; the function layout's
  // choices are disabled until it is chosen, when the sort box follows it.
  EXPECT_EQ(run.shown.Control(IDC_TABLE_CSV).check, 1u);
  EXPECT_EQ(run.shown.Control(IDC_TABLE_HEADER).check, 1u);
  EXPECT_EQ(run.shown.Control(IDC_TABLE_EXACT).check, 1u);
  EXPECT_EQ(run.shown.Control(IDC_TABLE_SETS).check, 1u);
  EXPECT_EQ(run.shown.Control(IDC_TABLE_SORT).check, 0u);
  EXPECT_FALSE(run.shown.Control(IDC_TABLE_AT_STEP).enabled);
  EXPECT_EQ(run.shown.Control(IDC_TABLE_NOTE).text, "");
  // steps.at(i) is the dialog after step i, counted from zero: at(1) follows the choice of the
  // function layout, at(2) the choice of a fixed step.
  const TestDialogSnapshot& function = run.steps.at(1);
  EXPECT_EQ(function.Control(IDC_TABLE_SETS).check, 0u);
  EXPECT_EQ(function.Control(IDC_TABLE_SORT).check, 1u);
  EXPECT_TRUE(function.Control(IDC_TABLE_AT_STEP).enabled);
  EXPECT_FALSE(function.Control(IDC_TABLE_STEP).enabled);
  EXPECT_EQ(function.Control(IDC_TABLE_NOTE).text,
            "Data Set 2 repeats X values: the mean Y of equal X values is written.");
  EXPECT_TRUE(run.steps.at(2).Control(IDC_TABLE_STEP).enabled);
  EXPECT_EQ(run.result, IDOK);

  ASSERT_EQ(TestDialogs::Instance().FileDialogs().size(), 1u);
  const TestFileDialogRecord& files = TestDialogs::Instance().FileDialogs()[0];
  EXPECT_FALSE(files.open);
  EXPECT_EQ(files.defaultExt, "txt");
  EXPECT_EQ(files.filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
  EXPECT_EQ(files.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);

  const std::string words =
      "tsv header on numbers exact layout function at step 1 2 0.25 interpolate linear outside "
      "clamp eol lf sort on";
  // One entry means the options were saved once for the accepted run.
  EXPECT_EQ(saved, std::vector<std::string>{words});
  EXPECT_EQ(TableOptionText(doc.m_tableOptions), words);
  // Set 1 is interpolated between (1, 11) and (2, 22), so X 1.25 gives 11 + 0.25 * 11 = 13.75. Set
  // 2 has the single X 1.5 with mean Y (1 + 2) / 2 = 1.5, and clamping carries that value to every
  // other row.
  EXPECT_EQ(
      Text(ReadFileBytes(path)),
      "X\tData Set 1\tData Set 2\n1\t11\t1.5\n1.25\t13.75\t1.5\n1.5\t16.5\t1.5\n1.75\t19.25\t1.5\n"
      "2\t22\t1.5\n");
  // The kept options and path have changed by now, yet neither counts as a change to the document.
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.m_tablePath, path.c_str());
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"table.txt"});

  // The next run opens on the kept choices and offers the file again, as CSV now.
  TestDialogs::Instance().QueueRun({Step::Check(IDC_TABLE_CSV, true), Step::Click(IDOK)});
  TestDialogs::Instance().QueueFileDialogCancel();
  doc.OnExportTable();
  EXPECT_EQ(TestDialogs::Instance().Runs().at(1).shown.Control(IDC_TABLE_TSV).check, 1u);
  EXPECT_EQ(TestDialogs::Instance().Runs().at(1).shown.Control(IDC_TABLE_STEP).text, "0.25");
  EXPECT_EQ(TestDialogs::Instance().FileDialogs().at(1).fileName, path);
  EXPECT_EQ(TestDialogs::Instance().FileDialogs().at(1).defaultExt, "csv");
  EXPECT_EQ(Text(ReadFileBytes(path)).substr(0, 2), "X\t");  // a cancel writes nothing
}

TEST_F(ExportTableTest, TheSetIsChosenFromTheListAndRefusedChoicesKeepTheDialogOpen) {
  CMarqDoc doc;
  FillSets(doc);
  // Kept from a session with more sets.
  doc.m_tableOptions.xSet = 3;
  // OK is refused and leaves the dialog open, which is why the script still needs a Cancel to end
  // it.
  TestDialogs::Instance().QueueRun(
      {Step::Check(IDC_TABLE_FUNCTION, true), Step::Check(IDC_TABLE_AT_SET, true),
       Step::Type(IDC_TABLE_STEP, "x"), Step::Click(IDOK), Step::Click(IDCANCEL)});
  doc.OnExportTable();
  const TestDialogRecord& refused = TestDialogs::Instance().Runs().at(0);
  EXPECT_EQ(refused.shown.Control(IDC_TABLE_SET_LIST).items,
            (std::vector<std::string>{"Data Set 1", "Data Set 2"}));
  // The kept set number 3 has no entry in a list of two, so nothing is selected rather than a
  // neighbouring set.
  EXPECT_EQ(refused.shown.Control(IDC_TABLE_SET_LIST).selection, -1);
  EXPECT_FALSE(refused.shown.Control(IDC_TABLE_SET_LIST).enabled);
  EXPECT_TRUE(refused.steps.at(1).Control(IDC_TABLE_SET_LIST).enabled);
  // The step field is not in use, so its text does not matter; the missing set does.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"There is no data set 3."});
  EXPECT_EQ(refused.result, IDCANCEL);
  EXPECT_TRUE(TestDialogs::Instance().FileDialogs().empty());
  // The function layout was checked before the cancel, but a cancelled dialog does not touch the
  // kept options.
  EXPECT_EQ(doc.m_tableOptions.layout, TableOptions::kSets);

  const std::string path = PathOf("second.csv");
  TestDialogs::Instance().QueueRun({Step::Check(IDC_TABLE_FUNCTION, true),
                                    Step::Check(IDC_TABLE_AT_SET, true),
                                    Step::Select(IDC_TABLE_SET_LIST, 1), Step::Click(IDOK)});
  TestDialogs::Instance().QueueFileDialogPath(path);
  doc.OnExportTable();
  // List positions count from zero and xSet from one, so selecting position 1 gives set 2.
  EXPECT_EQ(doc.m_tableOptions.xSet, 2);
  // Set 2 holds X 1.5 twice but yields one row. Set 1 there is halfway between 11 and 22, which is
  // 16.5.
  EXPECT_EQ(Text(ReadFileBytes(path)), "X,Data Set 1,Data Set 2\n1.5,16.5,1.5\n");
}

// One CCmdUI serves both updates, so the second has to turn the disabled state back on.
TEST_F(ExportTableTest, IsEnabledWhenAnySetHasAPoint) {
  CMarqDoc doc;
  CCmdUI ui(ID_EXPORT_TABLE);
  ASSERT_TRUE(ui.DoUpdate(&doc));
  EXPECT_FALSE(ui.m_bEnabled);
  doc.GetCurrentSet()->Add(DataPoint{0, 0, 1, 2});
  doc.OnNewDataSet();  // the current set is empty, another has a point
  ASSERT_TRUE(ui.DoUpdate(&doc));
  EXPECT_TRUE(ui.m_bEnabled);
}

TEST_F(ExportTableTest, AFailedWriteLeavesNoFileAndNamesIt) {
  CMarqDoc doc;
  // Rows average far more than five bytes, so 20000 of them cannot fit in the 100000 bytes allowed
  // below.
  for (int i = 0; i < 20000; ++i) doc.GetCurrentSet()->Add(DataPoint{0, 0, i / 7.0, i / 3.0});
  const std::string path = PathOf("full.csv");
  WriteFileBytes(path, Bytes{'o', 'l', 'd'});
  // A file size limit stands in for a full disk: the write fails part of the way.
  rlimit old = {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
  // export can report.
  void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered. With the hard limit untouched, the old value can be set again
  // without privileges.
  small.rlim_cur = 100000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const BOOL written = doc.ExportTable(path.c_str(), TableOptions());
  // The limit applies to the whole process, so it is lifted before any check runs or any other
  // file is written.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Disk full while accessing " + path + "."});
  // The old contents survive because the table replaces the file only once it is completely
  // written. The folder check below shows that the partial file is gone too.
  EXPECT_EQ(Text(ReadFileBytes(path)), "old");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"full.csv"});

  // The folder "gone" does not exist, so this export fails at creating the file, not while writing
  // it.
  const std::string missing = PathOf("gone/t.csv");
  EXPECT_FALSE(doc.ExportTable(missing.c_str(), TableOptions()));
  EXPECT_EQ(BoxTexts().back(), missing + " was not found.");
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(ExportTableTest, CopyTextIsTheKeptTableTabSeparated) {
  CMarqDoc doc;
  FillSets(doc);
  doc.m_tableOptions.layout = TableOptions::kFunction;
  // Sorting is set by hand: the sort box follows the function layout only inside the dialog.
  doc.m_tableOptions.sort = true;
  doc.m_tableOptions.lineEnd = TableOptions::kCrLf;
  // The kept separator is still the default comma, but copy text uses tabs and takes the kept line
  // ends. The rows are the X values of both sets, 1, 1.5 and 2. Set 2 has no value at 1 or 2, and
  // without clamping those cells stay empty.
  EXPECT_EQ(doc.GetTableCopyText(),
            "X\tData Set 1\tData Set 2\r\n1\t11\t\r\n1.5\t16.5\t1.5\r\n2\t22\t\r\n");
  doc.m_tableOptions.xValues = TableOptions::kSetValues;
  doc.m_tableOptions.xSet = 9;
  // Options that cannot be met give an empty text and a message, so a caller has to expect an
  // empty result.
  EXPECT_EQ(doc.GetTableCopyText(), "");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"There is no data set 9."});
}

}  // namespace
