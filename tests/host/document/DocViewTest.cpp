// The class library's documents, views, command enabling and data exchange.
#include <gtest/gtest.h>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CDataExchange.h"
#include "platform/classlib/CDialog.h"
#include "platform/classlib/CDocument.h"
#include "platform/classlib/CSingleDocTemplate.h"
#include "platform/classlib/CView.h"
#include "tests/support/TestDialogs.h"
#include "tests/support/TestUserInterface.h"

namespace {

// Views given the same log interleave their entries in one vector, so the order of calls across
// views can be compared in one go. An entry is name, colon, hint, with ":none" added when no
// sender came: view b told hint 2 by nobody logs "b:2:none". The log is held by reference and must
// outlive the view.
class LoggingView : public CView {
 public:
  LoggingView(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
  void OnUpdate(CView* sender, LPARAM hint, CObject*) override {
    m_log.push_back(m_name + ":" + std::to_string(hint) + (sender ? "" : ":none"));
  }

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

class CountingDoc : public CDocument {
 public:
  // Only counts the calls. The count also steers OnUpdateToggle, which keeps the command disabled
  // until the contents have been cleared at least once.
  void DeleteContents() override { ++deleted; }
  void OnToggle() { toggled = !toggled; }
  void OnUpdateToggle(CCmdUI* ui) {
    ui->Enable(deleted > 0);
    ui->SetCheck(toggled ? 1 : 0);
  }
  int deleted = 0;
  bool toggled = false;

 protected:
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingDoc, CDocument)
  ON_COMMAND(40001, OnToggle)
  ON_UPDATE_COMMAND_UI(40001, OnUpdateToggle)
END_MESSAGE_MAP()

TEST(DocView, UpdateAllViewsTellsEveryViewButTheSenderInTheirOrder) {
  std::vector<std::string> log;
  CountingDoc doc;
  LoggingView a(log, "a");
  LoggingView b(log, "b");
  {
    // Lives in an inner block so that it is destroyed while the document and the other two views
    // still exist.
    LoggingView c(log, "c");
    doc.AddView(&a);
    doc.AddView(&b);
    doc.AddView(&c);
    EXPECT_EQ(a.GetDocument(), &doc);
    doc.UpdateAllViews(&b, 1);
    doc.UpdateAllViews(nullptr, 2);
  }
  doc.UpdateAllViews(&a, 3);  // c has gone and left the list
  EXPECT_EQ(log,
            (std::vector<std::string>{"a:1", "c:1", "a:2:none", "b:2:none", "c:2:none", "b:3"}));
}

TEST(DocView, EnablingHandlersAreFoundByTheirCommandOnly) {
  CountingDoc doc;
  CCmdUI ui(40001);
  // DoUpdate reports that a handler was found, not that the command is enabled: here the handler
  // runs and disables it, since deleted is still 0.
  ASSERT_TRUE(ui.DoUpdate(&doc));
  EXPECT_FALSE(ui.m_bEnabled);
  EXPECT_TRUE(ui.m_bCheckChanged);
  // Runs OnToggle, which is why the check is 1 after the next update.
  EXPECT_TRUE(doc.OnCmdMsg(40001));
  // Calls DeleteContents, which raises deleted to 1 and so enables the command.
  doc.OnNewDocument();
  ASSERT_TRUE(ui.DoUpdate(&doc));
  EXPECT_TRUE(ui.m_bEnabled);
  EXPECT_EQ(ui.m_nCheck, 1);
  CCmdUI other(40002);
  EXPECT_FALSE(other.DoUpdate(&doc));
  EXPECT_FALSE(other.m_bEnableChanged);
}

TEST(DocView, SingleDocumentTemplateReusesItsDocumentAndNamesIt) {
  TestUserInterface::Instance().Reset();
  // The fields are separated by line feeds. The fifth is the extension ".vlr"; two line feeds in a
  // row leave the second, docName, empty, and GetDocString returns FALSE for it.
  CSingleDocTemplate docTemplate(
      "Vellor\n\nVellor\nVellor Files (*.vlr)\n.vlr\nVellor.Document\nVellor.Document",
      [] { return std::unique_ptr<CDocument>(new CountingDoc); });
  CString field;
  EXPECT_TRUE(docTemplate.GetDocString(field, CDocTemplate::filterExt));
  EXPECT_EQ(field, ".vlr");
  EXPECT_FALSE(docTemplate.GetDocString(field, CDocTemplate::docName));
  CDocument* first = docTemplate.OpenDocumentFile(nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetTitle(), "Untitled");
  EXPECT_EQ(first->GetDocTemplate(), &docTemplate);
  first->SetModifiedFlag(TRUE);
  // Opening again over a modified document asks first. The queued No lets the opening go on
  // without saving, and the same document object is reused.
  TestUserInterface::Instance().QueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(docTemplate.OpenDocumentFile(nullptr), first);
  // Each of the two openings cleared the contents once.
  EXPECT_EQ(static_cast<CountingDoc*>(first)->deleted, 2);
  EXPECT_EQ(TestUserInterface::Instance().MessageBoxes().size(), 1u);
}

// The order of the DDX calls is the order in which fields are read, so a refusal at 11 comes
// before 12 and 13 are reached.
class FieldsDialog : public CDialog {
 public:
  FieldsDialog() : CDialog(300) {}
  double m_number = 0.1;
  int m_whole = -7;
  int m_check = 1;
  double m_after = 1.0 / 3.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 10, m_number);
    DDX_Text(pDX, 11, m_whole);
    DDX_Check(pDX, 12, m_check);
    DDX_Text(pDX, 13, m_after);
  }
};

TEST(DocView, DataExchangeShowsValuesAndRefusesFieldsUntilTheyAreRight) {
  TestUserInterface::Instance().Reset();
  TestDialogs::Instance().Reset();
  using Step = TestDialogStep;
  // 2147483648 is one more than an int can hold, so the first OK is refused and the dialog stays
  // open. The script then types "+12", which reads as 12, and the second OK succeeds.
  TestDialogs::Instance().QueueRun({Step::Type(10, "\t2.5 "), Step::Type(11, "2147483648"),
                                    Step::Type(13, "9"), Step::Click(IDOK), Step::Type(11, "+12"),
                                    Step::Check(12, false), Step::Click(IDOK)});
  FieldsDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const TestDialogRecord& run = TestDialogs::Instance().Runs().back();
  EXPECT_EQ(run.shown.Control(10).text, "0.1");
  EXPECT_EQ(run.shown.Control(11).text, "-7");
  EXPECT_EQ(run.shown.Control(12).check, 1u);
  // One third is shown with 15 significant digits.
  EXPECT_EQ(run.shown.Control(13).text, "0.333333333333333");
  // Step 3 is the first OK: the focus goes to the refused field.
  EXPECT_EQ(run.steps[3].focus, 11);
  ASSERT_EQ(TestUserInterface::Instance().MessageBoxes().size(), 1u);
  EXPECT_EQ(TestUserInterface::Instance().MessageBoxes()[0].text, "Please enter an integer.");
  EXPECT_TRUE(run.endedByScript);
  EXPECT_EQ(dialog.m_number, 2.5);
  EXPECT_EQ(dialog.m_whole, 12);
  EXPECT_EQ(dialog.m_check, 0);
  EXPECT_EQ(dialog.m_after, 9.0);
}

// Deletes itself in PostNcDestroy, so it must be created with new and not touched once
// DestroyWindow has returned.
class ModelessDialog : public CDialog {
 public:
  explicit ModelessDialog(std::vector<std::string>& log) : CDialog(301), m_log(log) {}

 protected:
  void OnDestroy() override { m_log.push_back("destroy"); }
  void PostNcDestroy() override {
    // Must come before the delete, as m_log is a member of the object that goes away.
    m_log.push_back("gone");
    delete this;
  }

 private:
  std::vector<std::string>& m_log;
};

TEST(DocView, ModelessDialogStaysUntilDestroyedAndThenDeletesItself) {
  TestDialogs::Instance().Reset();
  std::vector<std::string> log;
  auto* dialog = new ModelessDialog(log);
  ASSERT_TRUE(dialog->Create(301));
  EXPECT_TRUE(dialog->HasWindow());
  EXPECT_FALSE(TestDialogs::Instance().Runs().back().modal);
  EXPECT_TRUE(dialog->DestroyWindow());
  EXPECT_EQ(log, (std::vector<std::string>{"destroy", "gone"}));
}

}  // namespace
