/*
 * Runs PopulateWD over small documents built from body XML and checks the text, tables, shapes,
 * pictures, bookmarks and log afterwards. A test saves form items, table cells, diagrams or images
 * in the collector, builds a document with Made(), runs Populate() for one part and reads the
 * result back through the static helpers. A bookmark's name selects the item of that part, and the
 * item's type and the bookmark's kind decide the filling: text, table column, evidence picture or
 * drawing view. Tests that loop over cases empty the collector each time, and where they compare
 * log records they also remove the log file, because both outlive a case.
 */
#include "generators/word/PopulateWD.h"

#include "generators/base/GeneratorError.h"
#include "generators/collector/RecordFields.h"
#include "generators/word/tests/BodyDocuments.h"
#include "generators/word/tests/PhotoRecords.h"
#include "generators/word/tests/WordDocuments.h"
#include "office/document/Bookmarks.h"
#include "office/document/Range.h"
#include "office/document/Tables.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace generators::testing {
namespace {

// Follows the WasFound record when the part being filled has no item for the bookmark.
const std::string kNoInfo = "No info was found in ini for the above Bookmark....";

std::string WasFound(const std::string& name)
{
  return "Bookmark (" + name + ") was found in template.";
}

class PopulateWDTest : public WordTest {
protected:
  PopulateWDTest()
  {
    // Set for every test, but it reaches the text only where the document holds the AddU bookmark.
    items_.SetItemClassMarking("(U)");
    WritePng(diagramFile_, 10, 5, {0, 0, 255});
    WritePng(imageFile_, 40, 10, {255, 0, 0});
  }

  // A form item of the part; link references after the count.
  void Item(const std::string& part, const std::string& name, const std::string& value, const std::string& type,
            const std::vector<std::string>& links = {}, const std::string& count = {})
  {
    items_.SetFormItemSlideID(part);
    items_.SetFormItemName(name);
    items_.SetFormItemValue(value);
    items_.SetFormItemType(type);
    // Link references are numbered from 1, so links[0] is saved as reference 1.
    for (std::size_t link = 0; link < links.size(); ++link)
      items_.SetFormItemLinkReference(static_cast<std::int16_t>(link + 1), links[link]);
    items_.SetFormItemLinkReferenceCount(count.empty() ? std::to_string(links.size()) : count);
    items_.SaveFormItem();
  }
  // Rows count from 0 and columns from 1: row "5" and column "2" mean the cell that GetCell(6, 2)
  // returns. Both are passed as text, so that a test can also give a row that is no number.
  void Cell(const std::string& part, const std::string& table, const std::string& row, const std::string& column,
            const std::string& value)
  {
    items_.SetTableSlideID(part);
    items_.SetTableName(table);
    items_.SetTableRow(row);
    items_.SetTableCol(column);
    items_.SetTableValue(value);
    items_.SaveTableItem();
  }
  // The stated size is always 10 × 5, the size of the PNG files the tests draw for diagrams.
  void Diagram(const std::string& id, const fs::path& file)
  {
    items_.SetDiagramID(id);
    items_.SetDiagramWidth("10");
    items_.SetDiagramHeight("5");
    items_.SetDiagramPath(file.string());
    items_.SetDiagramLinkCount("0");
    items_.SaveDiagramItem();
  }
  // The stated size is free to differ from the 40 × 10 file, which is how a test gets an image of
  // width 0.
  void CustomImage(const std::string& id, const std::string& width, const std::string& height)
  {
    items_.SetCustomImageID(id);
    items_.SetCustomImageWidth(width);
    items_.SetCustomImageHeight(height);
    items_.SetCustomImagePath(imageFile_.string());
    items_.SaveCustomImageItem();
  }

  Document& Made(const std::string& body)
  {
    // The fixture owns the document, so the reference stays valid until the test ends. Growing the
    // vector moves only the pointers, not the documents.
    owned_.push_back(BodyDocument(body));
    return *owned_.back();
  }
  void Populate(Document& document, std::int16_t part = 1)
  {
    PopulateWD(log_, items_, document, part, fake_.Processor());
  }
  static std::string Text(Document& document) { return document.GetRange().Text(); }
  static std::vector<std::string> Names(Document& document)
  {
    std::vector<std::string> names;
    office::docx::Bookmarks bookmarks(document);
    for (int index = 1; index <= bookmarks.Count(); ++index)
      names.push_back(bookmarks.Item(index).Name());
    return names;
  }
  // Pictures are listed along with text boxes, so a placeholder replaced by its picture leaves the
  // count unchanged.
  static std::vector<std::string> ShapeNames(Document& document)
  {
    std::vector<std::string> names;
    for (const Shape& shape : ShapesOf(document))
      names.push_back(shape.Name());
    return names;
  }
  // The pictures in document order.
  static std::vector<Shape> PicturesInOrder(Document& document)
  {
    std::vector<Shape> pictures;
    // Text boxes are anchored drawings too; only an anchor with an a:blip inside, the reference to
    // an image, counts as a picture.
    for (const auto& anchor : document.Body().select_nodes(".//wp:anchor"))
      if (anchor.node().select_node(".//a:blip"))
        pictures.emplace_back(document, anchor.node());
    return pictures;
  }

  fs::path diagramFile_ = folder_.Path() / "diagram.png";
  fs::path imageFile_ = folder_.Path() / "image.png";
  std::vector<std::unique_ptr<Document>> owned_;
};

TEST_F(PopulateWDTest, ATemplateWithoutBookmarksStaysAsItWasAndNothingIsLogged)
{
  // The item has a value and the document has a shape of its name, yet without a bookmark neither
  // is touched.
  Item("1", "Incident", "Hit", "fiText");
  Document& document = Made(Paragraph("Plain") + TextBoxParagraph("Incident", 1, "box", 0, 0, 100, 50));
  const auto before = document.ToPackage().Part(document.MainPart());
  Populate(document);
  EXPECT_EQ(document.ToPackage().Part(document.MainPart()), before);
  EXPECT_TRUE(Log().empty());
}

// The text fillings, with and without the marker, by bookmark name.
TEST_F(PopulateWDTest, TextsCarryTheClassMarkingOnlyWhereTheTemplateAsks)
{
  struct Case {
    const char* name;
    std::string marker;  // the marker bookmark's name, empty for none
    std::string bookmark, item, value;
    std::string expected;
  };
  // The row labels go unmarked only when the bookmark is spelled in their exact case, while items
  // are found in any case. So "devicerowlabel" still finds its item but reads "(U) Device". An
  // empty value gets no marking either, which would otherwise stand alone in the text.
  const std::vector<Case> cases = {
      {"marked", "AddU", "Incident", "Incident", "Hit", "(U) Hit"},
      {"row label", "AddU", "DeviceRowLabel", "DeviceRowLabel", "Device", "Device"},
      {"charge label", "AddU", "MainChargeRowLabel", "MainChargeRowLabel", "Charge", "Charge"},
      {"label copy", "AddU", "DeviceRowLabelCopy", "DeviceRowLabelCopy", "Copy", "Copy"},
      {"label in other case", "AddU", "devicerowlabel", "DeviceRowLabel", "Device", "(U) Device"},
      {"empty value", "AddU", "Incident", "Incident", "", ""},
      {"another case of the marker", "addu", "Incident", "Incident", "Hit", "Hit"},
      {"no marker", "", "Incident", "Incident", "Hit", "Hit"},
      {"name in other case", "", "INCIDENT", "Incident", "Hit", "Hit"},
      {"line breaks", "", "Incident", "Incident", "a<br />b", "a\rb"},
      {"markup in the name", "", "a<&\"b", "A<&\"B", "x", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    items_.InitializeContainers();
    // The one INCIDENT case is saved as fiCombo, so that both types are seen to fill plain text.
    Item("1", c.item, c.value, c.bookmark == "INCIDENT" ? "fiCombo" : "fiRichText");
    Document& document = Made((c.marker.empty() ? std::string() : BookmarkParagraph(c.marker, "", 1)) +
                              BookmarkParagraph(c.bookmark, "old", 2));
    Populate(document);
    // The marker's bookmark goes but its paragraph stays, hence the leading paragraph mark: the
    // first case reads "\r(U) Hit\r".
    EXPECT_EQ(Text(document), (c.marker.empty() ? "" : "\r") + c.expected + "\r");
    // The marker goes; another case of it is an ordinary bookmark without data, cleared and logged.
    EXPECT_TRUE(Names(document).empty());
    if (c.marker == "addu")
      EXPECT_EQ(Log(), (std::vector<std::string>{WasFound("addu"), kNoInfo}));
    else
      EXPECT_TRUE(Log().empty());
    // Log() would otherwise still hold this case's records when the next one compares them.
    fs::remove(folder_.Path() / "run.log");
  }
}

TEST_F(PopulateWDTest, ABookmarkWhoseItemIsAnotherPartsIsClearedAndLogged)
{
  Item("2", "Incident", "Hit", "fiText");
  // Gives part 1 an item of its own, so that the bookmark fails for lack of a matching item and
  // not because the part is empty.
  Item("1", "Other", "x", "fiText");

  Document& withShape =
      Made(BookmarkParagraph("Incident", "old", 1) + TextBoxParagraph("Incident", 1, "box", 0, 0, 100, 50));
  Populate(withShape);
  EXPECT_TRUE(ShapeNames(withShape).empty());
  EXPECT_NE(Text(withShape).find("old"), std::string::npos) << "the shape goes, the text stays";
  EXPECT_EQ(Log(), (std::vector<std::string>{WasFound("Incident"), kNoInfo}));

  fs::remove(folder_.Path() / "run.log");
  // With no shape of the bookmark's name to delete, it is the marked text that goes, and the
  // bookmark with it. The paragraph before it keeps the document from being emptied.
  Document& withoutShape = Made(Paragraph("Before") + BookmarkParagraph("Incident", "old", 1));
  Populate(withoutShape);
  EXPECT_EQ(Text(withoutShape).find("old"), std::string::npos);
  EXPECT_TRUE(Names(withoutShape).empty());
  EXPECT_EQ(Log(), (std::vector<std::string>{WasFound("Incident"), kNoInfo})) << "no record of the missing shape";
}

TEST_F(PopulateWDTest, AColumnBookmarkFillsItsTableRowByRowAppendingMissingRows)
{
  Item("1", "Loss", "", "fiText");
  // The table's name is matched in any case, so "loss", "LOSS" and "Loss" all fill this table. The
  // two records for row "2" must not: one belongs to part 2, the other to the table "Lost".
  Cell("1", "loss", "0", "2", "first");
  Cell("1", "LOSS", "1", "2", "second<br />line");
  Cell("1", "Loss", "5", "2", "sixth");
  Cell("2", "Loss", "2", "2", "another part's");
  Cell("1", "Lost", "2", "2", "another table's");
  Document& document = Made(ColumnTable(3, 2, "Loss", 1, 1));
  Populate(document);

  office::docx::Table table = document.GetRange().GetTables().Item(1);
  // The highest row named is "5", counted from 0, so the table of three rows grows to six. Rows 4
  // and 5 are appended only to reach it and stay empty.
  ASSERT_EQ(table.GetRows().Count(), 6);
  const std::vector<std::string> expected = {"first", "second\rline", "r3c2", "", "", "sixth"};
  for (int row = 1; row <= 6; ++row) {
    SCOPED_TRACE(row);
    const office::docx::Range cell = table.GetCell(row, 2).GetRange();
    EXPECT_EQ(cell.Text(), expected[static_cast<std::size_t>(row - 1)]);
    // The table is built in bold, so text that is not bold shows that the filling set the look as
    // well. Row 3 was not filled, and empty cells have no text to check.
    if (row != 3 && !cell.Text().empty()) {
      EXPECT_FALSE(cell.GetFont().Bold());
    }
  }
  EXPECT_EQ(table.GetCell(3, 2).GetRange().GetFont().Bold(), true) << "a cell no record names keeps its look";
  EXPECT_TRUE(Log().empty());
}

TEST_F(PopulateWDTest, TheTableColumnCountsFromOneAndCellsOutsideAreSkipped)
{
  struct Case {
    const char* name;
    std::string column;
    std::string firstColumn, secondColumn;
  };
  // Column 0 is taken as column 1. The bookmark marks the first column in all three cases, yet the
  // value for column 2 lands in the second, so the cell record and not the bookmark decides the
  // column.
  for (const Case& c : {Case{"column 0", "0", "value", "r1c2"}, Case{"column 1", "1", "value", "r1c2"},
                        Case{"column 2", "2", "r1c1", "value"}})
  {
    SCOPED_TRACE(c.name);
    items_.InitializeContainers();
    Item("1", "Loss", "", "fiText");
    Cell("1", "Loss", "0", c.column, "value");
    Document& document = Made(ColumnTable(2, 2, "Loss", 0, 1));
    Populate(document);
    office::docx::Table table = document.GetRange().GetTables().Item(1);
    EXPECT_EQ(table.GetCell(1, 1).GetRange().Text(), c.firstColumn);
    EXPECT_EQ(table.GetCell(1, 2).GetRange().Text(), c.secondColumn);
  }

  // Beyond the columns, or before the first row: nothing written, so the table goes.
  for (const auto& [row, column] : {std::pair{"0", "3"}, std::pair{"-2", "1"}}) {
    SCOPED_TRACE(std::string("row ") + row + " column " + column);
    items_.InitializeContainers();
    Item("1", "Loss", "", "fiText");
    // The table has two columns, so column 3 lies past its edge, and row -2 lies before row 0, the
    // first.
    Cell("1", "Loss", row, column, "value");
    Document& document = Made(ColumnTable(2, 2, "Loss", 0, 1));
    Populate(document);
    EXPECT_EQ(document.GetRange().GetTables().Count(), 0);
    EXPECT_EQ(Text(document).find("value"), std::string::npos);
  }
}

TEST_F(PopulateWDTest, ATableNoCellRecordNamesIsDeleted)
{
  Item("1", "Loss", "", "fiText");
  // The paragraph that ColumnTable adds after the table shows that only the table is removed.
  Document& document = Made(ColumnTable(3, 2, "Loss", 1, 1));
  Populate(document);
  EXPECT_EQ(document.GetRange().GetTables().Count(), 0);
  EXPECT_NE(Text(document).find("After the table"), std::string::npos);
}

TEST_F(PopulateWDTest, ATableFailureEndsItsBookmarkAndTheWalkGoesOn)
{
  struct Case {
    const char* name;
    std::string body;
    std::string row;
    std::string record;
  };
  // 32767 is the largest signed 16-bit number, so the row after it no longer fits and the case
  // expects an overflow. The last body has a column bookmark in a plain paragraph, so there is no
  // table for it to fill.
  const std::vector<Case> cases = {
      {"row 32767", ColumnTable(2, 2, "Loss", 0, 1), "32767", "FormItemInfoCls::PopulateWD - 6 (Quillwork) Overflow 0"},
      {"row no number", ColumnTable(2, 2, "Loss", 0, 1), "x",
       "FormItemInfoCls::PopulateWD - 13 (Quillwork) Type mismatch 0"},
      {"no table in the range",
       R"(<w:p><w:bookmarkStart w:id="1" w:name="Loss" w:colFirst="0" w:colLast="0"/>)" + TextRun("text") +
           R"(<w:bookmarkEnd w:id="1"/></w:p>)",
       "0", "FormItemInfoCls::PopulateWD - 51 (Quillwork) "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    items_.InitializeContainers();
    fs::remove(folder_.Path() / "run.log");
    Item("1", "Loss", "", "fiText");
    Item("1", "Incident", "Hit", "fiText");
    Cell("1", "Loss", c.row, "1", "value");
    // The id 9 keeps this bookmark apart from the one in the case's body, which uses id 1. It
    // comes second, so its text shows whether the walk went on after the failure.
    Document& document = Made(c.body + BookmarkParagraph("Incident", "old", 9));
    Populate(document);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_TRUE(Log().front().starts_with(c.record)) << Log().front();
    EXPECT_NE(Text(document).find("Hit"), std::string::npos) << "the next bookmark is filled";
  }
}

TEST_F(PopulateWDTest, AnEvidenceLinkPlacesItsPhotographThroughThePhotoPlacement)
{
  PhotoRecord photo = OfSize("40", "30");
  photo.path = imageFile_.string();
  SavePhoto(items_, photo);  // id "P"
  // The link "p" finds the photograph saved under the id "P", as links are matched in any case.
  Item("1", "Scene", "", "fiEvidLink", {"p"});
  Document& document = Made(BookmarkParagraph("Scene", "here", 1) + TextBoxParagraph("Scene", 1, "", 10, 20, 80, 60));
  Populate(document);
  // The one shape left is the picture checked below; the text box it replaced is gone.
  EXPECT_EQ(ShapeNames(document).size(), 1u);
  ASSERT_EQ(PicturesOf(document).size(), 1u);
  EXPECT_EQ(EmbeddedBytes(document, PicturesOf(document).front()), FileBytes(imageFile_));
  // A photograph without a job has no prepared copy to miss: a good placement logs nothing.
  EXPECT_EQ(Log(), std::vector<std::string>{});
}

TEST_F(PopulateWDTest, AnEvidenceLinksCustomImageTakesThePlaceholdersBoxFittedToTheImage)
{
  CustomImage("c1", "40", "10");
  Item("1", "Scene", "", "fiEvidLink", {"C1"});
  Document& document = Made(TextBoxParagraph("Logo", 1, "logo", 0, 0, 10, 10) + BookmarkParagraph("Scene", "here", 2) +
                            TextBoxParagraph("Scene", 2, "", 10, 20, 80, 60));
  Populate(document);
  EXPECT_TRUE(Names(document).empty());
  const std::vector<Shape> pictures = PicturesOf(document);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(ShapeNames(document).size(), 2u) << "the placeholder goes";
  // 80 × 60 fitted to 4:1 is 80 × 20, centred in the box's height.
  EXPECT_EQ(BoxOf(pictures.front()), (std::array<double, 4>{10, 40, 80, 20}));
  // The Logo box is made with relative height 1 and the placeholder with 2. The picture therefore
  // does not keep the placeholder's place in the stack but ends up below Logo.
  EXPECT_LT(Stacking(pictures.front()), Stacking(document.GetShapes().Item("Logo")));
  // Both text-box paragraphs read "Anchor". Searching from 7, past the first word and its
  // paragraph mark, finds the second one, where the placeholder was anchored.
  EXPECT_EQ(pictures.front().Anchor().Start(), document.GetRange().Text().find("Anchor", 7));
  EXPECT_TRUE(Log().empty());
}

TEST_F(PopulateWDTest, AnEvidenceLinkWithoutPictureEmptiesOrMarksItsPlaceholder)
{
  struct Case {
    const char* name;
    std::string width;  // of a custom image "c1"; empty for none
    std::vector<std::string> shapes;
    std::vector<std::string> bookmarks;
  };
  // An image that is found but has no width removes both the placeholder and the bookmark. When
  // the link finds nothing, the text box stays, emptied and renamed "Skip", and the bookmark is
  // kept.
  for (const Case& c : {Case{"custom image of width 0", "0", {}, {}}, Case{"nothing found", "", {"Skip"}, {"Scene"}}}) {
    SCOPED_TRACE(c.name);
    items_.InitializeContainers();
    if (!c.width.empty())
      CustomImage("c1", c.width, "10");
    Item("1", "Scene", "", "fiEvidLink", {"c1"});
    Document& document =
        Made(BookmarkParagraph("Scene", "here", 1) + TextBoxParagraph("Scene", 1, "box", 10, 20, 80, 60));
    Populate(document);
    EXPECT_EQ(ShapeNames(document), c.shapes);
    EXPECT_EQ(Names(document), c.bookmarks);
    EXPECT_TRUE(PicturesOf(document).empty());
    if (!c.shapes.empty()) {
      EXPECT_EQ(document.GetShapes().Item("Skip").GetTextFrame().TextRange().Text(), "");
    }
    EXPECT_TRUE(Log().empty());
  }
}

TEST_F(PopulateWDTest, AnEvidenceLinkWithoutPlaceholderLogsItsStepsAndEmptiesTheBookmark)
{
  Item("1", "Scene", "", "fiEvidLink", {"c1"});
  Document& document = Made(BookmarkParagraph("Scene", "here", 1));
  Populate(document);
  EXPECT_EQ(Text(document).find("here"), std::string::npos);
  const std::vector<std::string> records = LogOf("FormItemInfoCls::UpdateBookmark - ");
  // A failed step does not end the filling. The lookup of the shape fails with 51, and the steps
  // that need that shape then fail in turn, the second record being 91 for an object that was
  // never set.
  ASSERT_EQ(records.size(), 3u) << "the lookup, the box and the anchor";
  EXPECT_TRUE(records[0].starts_with("FormItemInfoCls::UpdateBookmark - 51 (Quillwork) "));
  EXPECT_EQ(records[1],
            "FormItemInfoCls::UpdateBookmark - 91 (Quillwork) Object variable or With block variable "
            "not set 0");
  // The three steps are all that is logged, with no WasFound record, since the bookmark does have
  // an item.
  EXPECT_EQ(Log().size(), 3u);
}

TEST_F(PopulateWDTest, ADrawingViewPutsLinkOneInThePlaceholderAndEachFurtherOneOnADrawingPage)
{
  const std::array<fs::path, 3> files = {folder_.Path() / "d1.png", folder_.Path() / "d2.png",
                                         folder_.Path() / "d3.png"};
  for (std::size_t link = 0; link < files.size(); ++link) {
    // Each file gets its own shade of red, 0, 50 and 100, so that the embedded bytes tell which
    // link a picture came from.
    WritePng(files[link], 10, 5, {static_cast<unsigned char>(50 * link), 0, 0});
    Diagram("D" + std::to_string(link + 1), files[link]);
  }
  // The drawing page brings its own text box named View, like the item, so links 2 and 3 each find
  // a placeholder on the page added for them.
  WriteBodyFile(Templates() / "drawing.docx", BookmarkParagraph("SinglePage", "", 1) +
                                                  TextBoxParagraph("View", 1, "D", 0, 0, 200, 100) +
                                                  Paragraph("Drawing page"));
  Item("1", "View", "", "fiDrView", {"d1", "d2", "d3"});
  Document& document = Made(BookmarkParagraph("View", "here", 1) + TextBoxParagraph("View", 1, "D", 0, 0, 200, 100) +
                            Paragraph("Template end"));
  Populate(document);

  const std::vector<Shape> pictures = PicturesInOrder(document);
  ASSERT_EQ(pictures.size(), 3u);
  for (std::size_t link = 0; link < files.size(); ++link)
    EXPECT_EQ(EmbeddedBytes(document, pictures[link]), FileBytes(files[link])) << "link " << link + 1;
  const std::string text = Text(document);
  const std::size_t templateEnd = text.find("Template end");
  const std::size_t firstPage = text.find("Drawing page");
  const std::size_t secondPage = text.find("Drawing page", firstPage + 1);
  ASSERT_NE(secondPage, std::string::npos);
  // The text box comes before the words "Drawing page" on its page. Picture 2 must therefore stand
  // between the template's end and the first of those words, and picture 3 after them.
  EXPECT_LT(pictures[0].Anchor().Start(), static_cast<int>(templateEnd));
  EXPECT_GT(pictures[1].Anchor().Start(), static_cast<int>(templateEnd));
  EXPECT_LT(pictures[1].Anchor().Start(), static_cast<int>(firstPage));
  EXPECT_GT(pictures[2].Anchor().Start(), static_cast<int>(firstPage));
  // Every added page brings a SinglePage bookmark, and none may be left once the walk is done.
  EXPECT_FALSE(office::docx::Bookmarks(document).Exists("SinglePage"));
  EXPECT_EQ(ShapeNames(document).size(), 3u) << "every placeholder gave way to its diagram";
  EXPECT_TRUE(Log().empty());
}

TEST_F(PopulateWDTest, ADrawingPageThatCannotBeAddedLogsEachOfItsStepsAndTheWalkGoesOn)
{
  Diagram("D1", diagramFile_);
  // Both links name the same diagram. Link 1 uses the template's placeholder; link 2 needs a
  // drawing page, and this test writes no drawing.docx.
  Item("1", "View", "", "fiDrView", {"d1", "d1"});
  Item("1", "Next", "filled", "fiText");
  Document& document = Made(BookmarkParagraph("View", "here", 1) + TextBoxParagraph("View", 1, "D", 0, 0, 200, 100) +
                            BookmarkParagraph("Next", "", 2));
  Populate(document);
  EXPECT_EQ(PicturesInOrder(document).size(), 1u) << "link 1 in the template's placeholder";
  const std::vector<std::string> records = LogOf("FormItemInfoCls::UpdateBookmark - ");
  // One missing file costs four records, as the later steps are still tried: the file itself, the
  // bookmark it should have brought, the placeholder on the page, and the use of that placeholder.
  ASSERT_EQ(records.size(), 4u) << ::testing::PrintToString(records);
  EXPECT_EQ(records[0], "FormItemInfoCls::UpdateBookmark - 53 (Quillwork) File not found: drawing.doc 0");
  EXPECT_TRUE(records[1].starts_with("FormItemInfoCls::UpdateBookmark - 51 (Quillwork) ")) << "no SinglePage";
  EXPECT_TRUE(records[2].starts_with("FormItemInfoCls::UpdateBookmark - 51 (Quillwork) ")) << "no placeholder";
  EXPECT_EQ(records[3],
            "FormItemInfoCls::UpdateBookmark - 91 (Quillwork) Object variable or With block variable not set 0");
  // The bookmark after the failed view is still filled.
  EXPECT_NE(Text(document).find("filled"), std::string::npos);
}

TEST_F(PopulateWDTest, ADrawingViewWithoutLinksEmptiesItsPlaceholderAndAVideoChangesNothing)
{
  Item("1", "View", "", "fiDrView", {}, "0");
  Item("1", "Clip", "movie", "fiVideo");
  Document& document = Made(BookmarkParagraph("View", "here", 1) + TextBoxParagraph("View", 1, "D", 0, 0, 200, 100) +
                            BookmarkParagraph("Clip", "clip", 2));
  Populate(document);
  // Unlike an evidence link that finds nothing, a drawing view without links keeps its
  // placeholder's name and only empties its text.
  EXPECT_EQ(ShapeNames(document), std::vector<std::string>{"View"});
  EXPECT_EQ(document.GetShapes().Item("View").GetTextFrame().TextRange().Text(), "");
  // Neither bookmark is removed. The video's value "movie" is not written, and the text "clip"
  // stays as it was.
  EXPECT_EQ(Names(document), (std::vector<std::string>{"View", "Clip"}));
  EXPECT_NE(Text(document).find("clip"), std::string::npos);
  EXPECT_TRUE(Log().empty());
}

TEST_F(PopulateWDTest, ADrawingViewWhoseFirstLinkFindsNothingFillsTheFirstShapeOfItsName)
{
  // Only the second link has a diagram, so link 1 leaves the template's placeholder in place, and
  // two boxes named View exist once the drawing page is added.
  Diagram("D2", diagramFile_);
  WriteBodyFile(Templates() / "drawing.docx",
                BookmarkParagraph("SinglePage", "", 1) + TextBoxParagraph("View", 1, "D", 0, 0, 200, 100));
  Item("1", "View", "", "fiDrView", {"missing", "d2"});
  Document& document = Made(BookmarkParagraph("View", "here", 1) + TextBoxParagraph("View", 1, "D", 0, 0, 200, 100) +
                            Paragraph("Template end"));
  Populate(document);
  // The template's own placeholder comes first in the document, so link 2 takes it; the drawing page's
  // stays empty of a diagram.
  const std::vector<Shape> pictures = PicturesInOrder(document);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_LT(pictures.front().Anchor().Start(), static_cast<int>(Text(document).find("Template end")));
  const std::vector<std::string> names = ShapeNames(document);
  // One of the two View boxes was replaced by the picture. The check after this one finds the
  // other behind the template's end, on the drawing page.
  EXPECT_EQ(std::count(names.begin(), names.end(), "View"), 1);
  EXPECT_GT(document.GetShapes().Item("View").Anchor().Start(), static_cast<int>(Text(document).find("Template end")));
  EXPECT_TRUE(Log().empty());
}

TEST_F(PopulateWDTest, ABookmarkAnEarlierFillingTookAlongIsSkippedAndLogged)
{
  Item("1", "Outer", "new", "fiText");
  Item("1", "Inner", "inner", "fiText");
  Item("1", "Last", "last", "fiText");
  // Inner lies wholly inside Outer, around the same text, so replacing Outer's text removes Inner
  // before its turn comes.
  Document& document = Made(R"(<w:p><w:bookmarkStart w:id="1" w:name="Outer"/><w:bookmarkStart w:id="2" )"
                            R"(w:name="Inner"/>)" +
                            TextRun("old") + R"(<w:bookmarkEnd w:id="2"/><w:bookmarkEnd w:id="1"/></w:p>)" +
                            BookmarkParagraph("Last", "", 3));
  Populate(document);
  EXPECT_EQ(Text(document), "new\rlast\r");
  // The walk still comes to Inner and logs error 51 with its name, then goes on to fill Last.
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_TRUE(Log().front().starts_with("FormItemInfoCls::PopulateWD - 51 (Quillwork) ")) << Log().front();
  EXPECT_NE(Log().front().find("Inner"), std::string::npos);
}

TEST_F(PopulateWDTest, EachPartsWalkFillsItsOwnPartAndLeavesTheOthersTexts)
{
  const fs::path second = WriteBodyFile(folder_.Path() / "second.docx", BookmarkParagraph("Incident", "two", 1));
  Item("1", "Incident", "first part", "fiText");
  Item("2", "Incident", "second part", "fiText");
  Document& document = Made(BookmarkParagraph("Incident", "one", 1));
  Populate(document, 1);
  // The second part is inserted only after the first is filled. By then the first Incident
  // bookmark is gone, so the same name in the inserted file clashes with nothing.
  office::docx::Range end = document.GetRange();
  // Collapsing the range to its end places the file behind the first part's text, which has to
  // survive the insertion.
  end.Collapse(0);
  end.InsertFile(second);
  Populate(document, 2);
  EXPECT_EQ(Text(document), "first part\rsecond part\r");
  // The last item filled stays the current one.
  EXPECT_EQ(items_.CurrentItemIndex(), 2);
  EXPECT_EQ(Field(items_.CurrentItemFields(), 2), "second part");
  EXPECT_TRUE(Log().empty());
}

}  // namespace
}  // namespace generators::testing
