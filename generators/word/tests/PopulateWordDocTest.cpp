/*
 * Tests the filling of a document's bookmarks and of the table under a column bookmark from
 * collected form items. A test first stores records in the collector, then builds a document in
 * memory, runs the filling, and last reads back the text, formatting, log records or progress
 * updates. PopulateWordDocTest goes through the whole bookmark pass, while FillWordTableTest,
 * built on it, mostly calls the table step directly so that its rules and its exceptions show
 * unmixed. The collector, log and progress form belong to the fixture, so records pile up within
 * one test unless it clears them.
 */
#include "generators/word/PopulateWordDoc.h"

#include "generators/base/GeneratorError.h"
#include "generators/base/ProgressForm.h"
#include "generators/word/tests/BodyDocuments.h"
#include "generators/word/tests/WordDocuments.h"
#include "office/document/Bookmarks.h"
#include "office/document/Range.h"
#include "office/document/Sections.h"
#include "office/document/Tables.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace generators::testing {
namespace {

const std::string kNoInfoRecord = "No info was found in ini for the above Bookmark....";

// The progress form's model, with the status captions and each update's value and range kept.
class RecordingProgressForm : public HeadlessProgressForm {
public:
  explicit RecordingProgressForm(ErrorClass& log) : HeadlessProgressForm(log, "Quillwork", [](int) {}) {}
  void SetCaption(std::string text) override
  {
    // The text is copied here before the next line moves it away; in the other order an emptied
    // string could be recorded.
    captions.push_back(text);
    HeadlessProgressForm::SetCaption(std::move(text));
  }
  void UpdatePB(std::int16_t value, std::int16_t& minimum, std::int16_t& maximum, std::int16_t delay) override
  {
    // Recorded before the base call, because minimum and maximum are references: the tests compare
    // what the caller passed, whatever the base does with them.
    updates.push_back({value, minimum, maximum, delay});
    HeadlessProgressForm::UpdatePB(value, minimum, maximum, delay);
  }

  std::vector<std::string> captions;
  std::vector<std::array<int, 4>> updates;
};

class PopulateWordDocTest : public WordTest {
protected:
  // The setters describe one record and SaveFormItem stores it, so the save has to come last.
  // Slide, type and link count are fixed because these tests vary just name and value.
  void Item(const std::string& name, const std::string& value)
  {
    items_.SetFormItemSlideID("1");
    items_.SetFormItemName(name);
    items_.SetFormItemValue(value);
    items_.SetFormItemType("fiText");
    items_.SetFormItemLinkReferenceCount("0");
    items_.SaveFormItem();
  }
  // Row and column stay strings, as the collector takes them, which lets a test store a field that
  // is no number. The slide is fixed at "7".
  void Cell(const std::string& table, const std::string& row, const std::string& column, const std::string& value)
  {
    items_.SetTableSlideID("7");
    items_.SetTableName(table);
    items_.SetTableRow(row);
    items_.SetTableCol(column);
    items_.SetTableValue(value);
    items_.SaveTableItem();
  }
  Document& Made(const std::string& body)
  {
    // The vector owns the document through a pointer, so the returned reference stays valid when
    // later calls make the vector grow.
    owned_.push_back(BodyDocument(body));
    return *owned_.back();
  }
  // A document whose primary header (or footer) is the bookmark `name` around `text`.
  Document& WithHeaderBookmark(const std::string& name, const std::string& text, bool footer = false)
  {
    Document& document = Made(Paragraph("Body"));
    office::docx::Section section = document.GetSections().Item(1);
    office::docx::Range range = footer ? section.Footers(1).GetRange() : section.Headers(1).GetRange();
    range.SetText(text);
    // The range is fetched again after the write, so the bookmark is laid around the text as it
    // now stands and not around the extent taken before it.
    range = footer ? section.Footers(1).GetRange() : section.Headers(1).GetRange();
    office::docx::Bookmarks(document).Add(name, range);
    return document;
  }
  void Populate(Document& document) { PopulateWordDoc(log_, items_, document, progress_); }
  static std::string Text(Document& document) { return document.GetRange().Text(); }

  RecordingProgressForm progress_{log_};
  std::vector<std::unique_ptr<Document>> owned_;
};

TEST_F(PopulateWordDocTest, AnOrdinaryBookmarkTakesItsItemsValueOrIsMarkedMissing)
{
  // An absent value and an empty one are different cases: with no item the bookmark is marked
  // missing and two records are logged, while an item holding "" gives the same marker and leaves
  // the log empty.
  struct Case {
    const char* name;
    std::string bookmark;
    std::optional<std::string> value;  // no item when empty
    std::string shown;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"a value", "Incident", "Crash", "Crash", {}},
      {"a value over lines", "Incident", "one<br />two", "one\rtwo", {}},
      {"an empty value", "Incident", "", "(Incident Missing)", {}},
      {"no item",
       "Incident",
       std::nullopt,
       "(Incident Missing)",
       {"Bookmark (Incident) was found in template.", kNoInfoRecord}},
      {"a reserved name without item", "Secret", std::nullopt, "template text", {}},
      {"a reserved name with an item", "Secret", "x", "x", {}},
      {"reserved names are exact in case",
       "secret",
       std::nullopt,
       "(secret Missing)",
       {"Bookmark (secret) was found in template.", kNoInfoRecord}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one collector and one log file, so both are reset; otherwise an earlier
    // case's item or records would count in the next. Removing a log that does not exist is no
    // error.
    items_.InitializeContainers();
    fs::remove(folder_.Path() / "run.log");
    if (c.value)
      Item(c.bookmark, *c.value);
    Document& document = Made(Paragraph("Before ") + BookmarkParagraph(c.bookmark, "template text", 1));
    Populate(document);
    EXPECT_EQ(Text(document), "Before \r" + c.shown + "\r");
    EXPECT_EQ(Log(), c.log);
  }
}

// The item is looked up by the text inside the bookmark, here "Banner", and not by the bookmark's
// name. The class word may be followed by more text, as in "Confidential - internal", but "Secre",
// one letter short, gets neither colour nor bold.
TEST_F(PopulateWordDocTest, TheClassificationBookmarksShowTheItemTheirTextNamesColouredByItsClass)
{
  struct Case {
    const char* name;
    std::string value;
    std::string colour;  // as the file holds it; empty for untouched
    bool bold;
  };
  const std::vector<Case> cases = {
      {"secret", "SECRET", "FF0000", true},
      {"confidential", "Confidential - internal", "000080", true},
      {"unclassified", "UNCLASSIFIED", "008000", true},
      {"any other class", "Other", "", false},
      {"a word shorter than its test", "Secre", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    items_.InitializeContainers();
    Item("Banner", c.value);
    Document& document = WithHeaderBookmark("IncidentSecurityClassHeader", "Banner");
    Populate(document);
    const office::docx::Range header = document.GetSections().Item(1).Headers(1).GetRange();
    EXPECT_EQ(header.Text(), c.value + "\r");
    const pugi::xml_node properties = header.GetFont().FirstRunProperties();
    // A missing colour element reads as an empty string in pugixml, which is how the untouched
    // cases match their empty colour.
    EXPECT_EQ(std::string(properties.child("w:color").attribute("w:val").value()), c.colour);
    EXPECT_EQ(header.GetFont().Bold(), c.bold);
    EXPECT_TRUE(Log().empty());
  }
}

TEST_F(PopulateWordDocTest, AFooterWhoseTextNamesNoItemIsLoggedAndMarkedUnderItsOwnName)
{
  // This item bears the bookmark's own name and must still not be used, since the lookup goes by
  // the footer's text. Were it found, the footer would show SECRET.
  Item("IncidentSecurityClassFooter", "SECRET");
  Document& document = WithHeaderBookmark("IncidentSecurityClassFooter", "Nothing by this name", true);
  Populate(document);
  const office::docx::Range footer = document.GetSections().Item(1).Footers(1).GetRange();
  EXPECT_EQ(footer.Text(), "(IncidentSecurityClassFooter Missing)\r");
  EXPECT_TRUE(footer.GetFont().FirstRunProperties().child("w:color").empty());
  EXPECT_EQ(Log(),
            (std::vector<std::string>{"Bookmark (IncidentSecurityClassFooter) was found in template.", kNoInfoRecord}));
}

TEST_F(PopulateWordDocTest, TheStatusIsMessage220AndTheBarStepsOncePerBookmark)
{
  Item("A", "1");
  Item("B", "2");
  Document& document = Made(BookmarkParagraph("A", "a", 1) + BookmarkParagraph("B", "b", 2));
  Populate(document);
  EXPECT_EQ(progress_.captions, std::vector<std::string>{"Loading document information..."});
  // Each entry is value, minimum, maximum and delay. With two bookmarks the maximum is 2 and the
  // value goes 1, 2.
  EXPECT_EQ(progress_.updates, (std::vector<std::array<int, 4>>{{1, 0, 2, 10}, {2, 0, 2, 10}}));
  EXPECT_EQ(Text(document), "1\r2\r");
}

TEST_F(PopulateWordDocTest, ABookmarkAnEarlierWriteRemovedIsLoggedAndThePassGoesOn)
{
  Item("Outer", "replaced");
  Item("After", "filled");
  // "Inner" lies inside "Outer": writing the outer text takes the inner bookmark with it.
  Document& document =
      Made(R"(<w:p><w:bookmarkStart w:id="1" w:name="Outer"/>)" + TextRun("x ") +
           R"(<w:bookmarkStart w:id="2" w:name="Inner"/>)" + TextRun("y") +
           R"(<w:bookmarkEnd w:id="2"/><w:bookmarkEnd w:id="1"/></w:p>)" + BookmarkParagraph("After", "z", 3));
  Populate(document);
  EXPECT_EQ(Text(document), "replaced\rfilled\r");
  // Exactly one record of this procedure may appear, the one for "Inner"; "After" being filled
  // shows that the pass went on beyond it.
  const std::vector<std::string> records = LogOf("FormItemInfoCls::PopulateWordDoc - ");
  ASSERT_EQ(records.size(), 1u) << ::testing::PrintToString(Log());
}

// A column bookmark over a table of 3 rows and 2 columns, the bookmark on column 2.
class FillWordTableTest : public PopulateWordDocTest {
protected:
  // The table after the filling; the document is kept for a look at what is left.
  office::docx::Table Filled(bool combine, const std::string& name = "Loss")
  {
    Fill(combine, name);
    return document_->GetRange().GetTables().Item(1);
  }
  // The template's table is always bookmarked "Loss"; the name passed in only selects the records.
  // That is how "Extra~Loss" can fill the same table.
  void Fill(bool combine, const std::string& name = "Loss")
  {
    document_ = &Made(ColumnTable(3, 2, "Loss", 1, 1));
    const office::docx::Range range = office::docx::Bookmarks(*document_).Item("Loss").GetRange();
    FillWordTable(items_, range, name, combine);
  }
  static std::vector<std::string> Column(office::docx::Table& table, int column)
  {
    std::vector<std::string> texts;
    // Reads up to the table's present row count, so rows appended by the filling are included.
    for (int row = 1; row <= table.GetRows().Count(); ++row)
      texts.push_back(table.GetCell(row, column).GetRange().Text());
    return texts;
  }

  // Points into the documents the base fixture owns, and is null until Fill has run.
  Document* document_ = nullptr;
};

// A record's row is counted from 0 and the table's from 1, so row "5" lands in row 6 and the
// three-row table grows by three, with rows 4 and 5 left blank. Table names match whatever their
// case, but "Lost" is another table. A written cell loses the template's bold.
TEST_F(FillWordTableTest, RecordsGoToTheirRowPlusOneAppendingRowsAndIgnoringTheSlide)
{
  Cell("loss", "0", "2", "heading");
  Cell("LOSS", "1", "2", "second<br />line");
  Cell("Loss", "5", "2", "sixth");
  Cell("Lost", "2", "2", "another table's");
  office::docx::Table table = Filled(false);
  EXPECT_EQ(Column(table, 2), (std::vector<std::string>{"heading", "second\rline", "r3c2", "", "", "sixth"}));
  EXPECT_FALSE(table.GetCell(1, 2).GetRange().GetFont().Bold());
  EXPECT_TRUE(table.GetCell(3, 2).GetRange().GetFont().Bold()) << "a cell no record names keeps its look";
}

TEST_F(FillWordTableTest, ColumnZeroIsTheFirstAndAColumnPastTheTableIsSkipped)
{
  Cell("Loss", "1", "0", "first");
  Cell("Loss", "1", "3", "past");
  office::docx::Table table = Filled(false);
  EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"r1c1", "first", "r3c1"}));
  EXPECT_EQ(table.GetColumns().Count(), 2);
}

// A record of another table does not keep this one alive. Fill is used instead of Filled, which
// would ask for a table that is no longer there.
TEST_F(FillWordTableTest, WithoutRecordsTheTableIsDeleted)
{
  Cell("Other", "1", "1", "elsewhere");
  Fill(false);
  EXPECT_EQ(document_->GetRange().GetTables().Count(), 0);
  EXPECT_NE(Text(*document_).find("After the table"), std::string::npos);
}

// Here the row field does not place anything: "0" and "9" end up in the neighbouring rows 4 and 5.
// A column 1 record opens a new row at the end and later columns go into it, so a column 2 record
// that comes first has no row and is dropped. The template's own three rows stay as they were.
TEST_F(FillWordTableTest, CombinedRecordsAppendARowAtEachFirstColumnCell)
{
  Cell("Extra~Loss", "0", "2", "before any first column: dropped");
  Cell("Extra~Loss", "0", "1", "a1");
  Cell("Extra~Loss", "0", "2", "a2");
  Cell("Extra~Loss", "9", "1", "b1");
  Cell("Extra~Loss", "9", "2", "b2");
  office::docx::Table table = Filled(true, "Extra~Loss");
  EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"r1c1", "r2c1", "r3c1", "a1", "b1"}));
  EXPECT_EQ(Column(table, 2), (std::vector<std::string>{"r1c2", "r2c2", "r3c2", "a2", "b2"}));
}

TEST_F(FillWordTableTest, AFieldThatIsNoNumberReachesTheCaller)
{
  Cell("Loss", "x", "1", "value");
  EXPECT_THROW(Filled(false), GeneratorError);
}

// The bookmark's own records are placed in the existing rows, then the joined name "Extra~Loss"
// appends row 4. The part after the tilde must match the bookmark in case, so "Other~loss" is left
// out, although record names are compared without regard to case.
TEST_F(PopulateWordDocTest, TableNamesJoinedToAColumnBookmarkAppendTheirRows)
{
  Cell("Loss", "1", "2", "own");
  Cell("Extra~Loss", "0", "1", "x1");
  Cell("Extra~Loss", "0", "2", "x2");
  Cell("Other~loss", "0", "1", "not joined");
  items_.AddTable("Extra~Loss");
  items_.AddTable("Other~loss");
  // A name with no tilde has no second part to compare, which gives the one logged "Subscript out
  // of range" record checked below. It is added after the name whose rows are checked.
  items_.AddTable("NoTilde");
  Document& document = Made(ColumnTable(3, 2, "Loss", 1, 1));
  Populate(document);
  office::docx::Table table = document.GetRange().GetTables().Item(1);
  // Stops the test if the row was not appended, since the checks below read cells of row 4.
  ASSERT_EQ(table.GetRows().Count(), 4);
  EXPECT_EQ(table.GetCell(2, 2).GetRange().Text(), "own");
  EXPECT_EQ(table.GetCell(4, 1).GetRange().Text(), "x1");
  EXPECT_EQ(table.GetCell(4, 2).GetRange().Text(), "x2");
  EXPECT_EQ(Text(document).find("not joined"), std::string::npos);
  const std::vector<std::string> records = LogOf("FormItemInfoCls::PopulateWordDoc - ");
  // The count must hold before front() is called, which is undefined on an empty vector.
  ASSERT_EQ(records.size(), 1u) << ::testing::PrintToString(Log());
  EXPECT_TRUE(records.front().starts_with("FormItemInfoCls::PopulateWordDoc - 9 (Quillwork) Subscript out of range"))
      << records.front();
}

}  // namespace
}  // namespace generators::testing
