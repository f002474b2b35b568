// Export Data, byte for byte.
#include "platform/classlib/CCmdUI.h"
#include "tests/host/document/DocumentTestSupport.h"

namespace {

using ExportTest = DocumentTest;

// Copies every byte unchanged, so carriage returns and trailing tabs take part in the comparison.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST_F(ExportTest, WritesTabSeparatedPairsWithCrLfLines) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::pair<double, double>>> sets;
    std::string expected;
  };
  // Each set takes two columns, each value is followed by a tab, and the longest set decides the
  // number of rows. A set that has run out still writes its two tabs: with lengths 3 and 1, the
  // second row is "3\t4\t\t\t". Exponents have at least three digits, so 1e-6 is written as
  // 1e-006.
  const Case cases[] = {
      {"one set", {{{1, 2}, {3, 4}}}, "1\t2\t\r\n3\t4\t\r\n"},
      {"a shorter second set",
       {{{1, 2}, {3, 4}, {5, 6}}, {{7, 8}}},
       "1\t2\t7\t8\t\r\n3\t4\t\t\t\r\n5\t6\t\t\t\r\n"},
      {"an empty first set", {{}, {{0.5, -1}}}, "\t\t0.5\t-1\t\r\n"},
      {"exponents",
       {{{0.000012345, 2.5e10}, {-3.14159e100, 1e-6}}},
       "1.2345e-005\t2.5e+010\t\r\n-3.14159e+100\t1e-006\t\r\n"},
      {"nothing at all", {{}, {}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMarqDoc doc;
    for (size_t s = 0; s < c.sets.size(); ++s) {
      // A new document already has one set, so only the later ones are added.
      if (s > 0) doc.OnNewDataSet();
      for (const auto& value : c.sets[s])
        doc.GetCurrentSet()->Add(DataPoint{0, 0, value.first, value.second});
    }
    // All cases write to the same path. The last one expects an empty file, so the previous case's
    // contents must be gone.
    const std::string path = PathOf("export.txt");
    EXPECT_TRUE(doc.ExportData(path.c_str()));
    EXPECT_EQ(Text(ReadFileBytes(path)), c.expected);
    EXPECT_FALSE(doc.IsModified());
  }
}

TEST_F(ExportTest, TwelveBytesForTwoPoints) {
  CMarqDoc doc;
  doc.GetCurrentSet()->Add(DataPoint{0, 0, 1, 2});
  doc.GetCurrentSet()->Add(DataPoint{0, 0, 3, 4});
  const std::string path = PathOf("two.txt");
  ASSERT_TRUE(doc.ExportData(path.c_str()));
  // Each point takes six bytes: digit, tab, digit, tab, CR, LF. Nothing precedes the first value,
  // neither a header nor a byte order mark.
  EXPECT_EQ(ReadFileBytes(path),
            (Bytes{0x31, 0x09, 0x32, 0x09, 0x0D, 0x0A, 0x33, 0x09, 0x34, 0x09, 0x0D, 0x0A}));
}

TEST_F(ExportTest, IsEnabledOnlyWhenTheCurrentSetHasPoints) {
  CMarqDoc doc;
  doc.GetCurrentSet()->Add(DataPoint{0, 0, 1, 2});
  CCmdUI ui(ID_EXPORT_DATA);
  ASSERT_TRUE(ui.DoUpdate(&doc));
  EXPECT_TRUE(ui.m_bEnabled);
  // The new set becomes current and is empty, which disables the command even though the first set
  // still has a point. Export Table differs here: a point in any set enables it.
  doc.OnNewDataSet();
  ASSERT_TRUE(ui.DoUpdate(&doc));
  EXPECT_FALSE(ui.m_bEnabled);
}

TEST_F(ExportTest, TheCommandOffersThePreviousFileAndKeepsTheNameWhenTheFileCannotBeMade) {
  CMarqDoc doc;
  doc.GetCurrentSet()->Add(DataPoint{0, 0, 1, 2});
  TestDialogs& dialogs = TestDialogs::Instance();

  dialogs.QueueFileDialogCancel();
  doc.OnExportData();
  // A cancel stores no path, so the next dialog still opens without a name.
  EXPECT_TRUE(doc.m_exportPath.IsEmpty());

  const std::string path = PathOf("data.txt");
  dialogs.QueueFileDialogPath(path);
  EXPECT_TRUE(doc.OnCmdMsg(ID_EXPORT_DATA));
  EXPECT_EQ(Text(ReadFileBytes(path)), "1\t2\t\r\n");

  const std::string unwritable = PathOf("missing/data.txt");
  dialogs.QueueFileDialogPath(unwritable);
  doc.OnExportData();
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Failed to save document."}));
  EXPECT_EQ(Boxes()[0].icon(), MB_ICONEXCLAMATION);
  // The chosen path is stored even though writing failed, so it replaces the earlier good one.
  EXPECT_EQ(doc.m_exportPath, unwritable.c_str());

  ASSERT_EQ(dialogs.FileDialogs().size(), 3u);
  for (const TestFileDialogRecord& shown : dialogs.FileDialogs()) {
    EXPECT_FALSE(shown.open);
    EXPECT_EQ(shown.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(shown.filter.empty());
    EXPECT_TRUE(shown.defaultExt.empty());
  }
  // Each record holds the name offered when the dialog opened, not the one picked: empty after the
  // cancel, then the file written by the second run.
  EXPECT_EQ(dialogs.FileDialogs()[1].fileName, "");
  EXPECT_EQ(dialogs.FileDialogs()[2].fileName, path);
}

}  // namespace
