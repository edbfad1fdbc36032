/*
 * Checks how a diagram is set into the running text at a bookmark, with a fake in place of the
 * image processor. Each test saves a diagram record first, because its position is an argument of
 * the placement, and then lets Add build a new document and place the diagram there. The results
 * are read back from that document's XML, so the helpers that look for pictures need a preceding
 * Add.
 */
#include "generators/word/AddBookmarkDiagram.h"

#include "generators/word/tests/BodyDocuments.h"
#include "generators/word/tests/WordDocuments.h"
#include "office/document/Bookmarks.h"
#include "office/document/Range.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace generators::testing {
namespace {

class AddBookmarkDiagramTest : public WordTest {
protected:
  // The file is 10 × 4 pixels, while the records state sizes of their own; only the proportion 10
  // : 4 agrees with a record of 1000 × 400.
  AddBookmarkDiagramTest() { WritePng(picture_, 10, 4, {0, 0, 255}); }

  // A diagram record of the size; returns its position.
  std::int16_t Diagram(const std::string& width, const std::string& height, const fs::path& path)
  {
    items_.SetDiagramID("D1");
    items_.SetDiagramWidth(width);
    items_.SetDiagramHeight(height);
    items_.SetDiagramPath(path.string());
    items_.SetDiagramLinkCount("0");
    items_.SaveDiagramItem();
    // The record just saved is the last one, so several calls in one test each get the position of
    // their own record.
    return static_cast<std::int16_t>(items_.DiagramItems().size() - 1);
  }
  // A document whose bookmark "Scene" holds the job text, with a description after it, and the
  // diagram placed at that bookmark.
  bool Add(const std::string& jobText, std::int16_t position, FakeImageProcessor& fake)
  {
    document_ = BodyDocument(Paragraph("Before") + BookmarkParagraph("Scene", jobText, 1) +
                             BookmarkParagraph("PhotoDesc", "Describe the scene", 2) + Paragraph("After"));
    office::docx::Bookmark scene = office::docx::Bookmarks(*document_).Item("Scene");
    return AddBookmarkDiagram(log_, items_, *document_, scene, position, fake.Processor());
  }
  // The pictures set into the text, in document order.
  std::vector<pugi::xml_node> InlinePictures() const
  {
    // The nodes are handles into the current document's tree and must not be used after another
    // Add has replaced it.
    std::vector<pugi::xml_node> pictures;
    for (const auto& found : document_->Body().select_nodes(".//wp:inline"))
      pictures.push_back(found.node());
    return pictures;
  }
  // The embedded bytes of a picture set into the text.
  std::string Embedded(pugi::xml_node picture) const
  {
    // The blip names a relationship, not a part; the main part's relationships lead from it to the
    // stored image.
    const std::string part =
        document_->MainTarget(picture.select_node(".//a:blip").node().attribute("r:embed").value());
    return part.empty() ? std::string() : document_->GetPackage().Part(part);
  }
  // The extent of a picture set into the text, in points.
  static std::array<double, 2> Extent(pugi::xml_node picture)
  {
    const pugi::xml_node extent = picture.child("wp:extent");
    // Extents are stored in English Metric Units, 12700 to a point: 4445000 is 350 points.
    return {extent.attribute("cx").as_double() / 12700, extent.attribute("cy").as_double() / 12700};
  }

  // Initialised before the constructor's body runs, which writes the file to this path.
  fs::path picture_ = folder_.Path() / "d1.png";
  std::unique_ptr<Document> document_;
};

TEST_F(AddBookmarkDiagramTest, AJobsFramedCopyTakesTheBookmarksPlace350PointsWide)
{
  // The fake succeeds and writes a copy of 20 × 10 pixels. The height expected below follows that
  // copy, 350 × 10 / 20 = 175; the diagram's own 1000 × 400 would give 140.
  FakeImageProcessor fake(0, {20, 10, {0, 200, 0}});
  ASSERT_TRUE(Add(JobText(false), Diagram("1000", "400", picture_), fake));
  ASSERT_EQ(fake.Jobs().size(), 1u);
  EXPECT_EQ(FakeImageProcessor::ValueAt(fake.Jobs()[0], "//TargetWidth"), "1000");
  EXPECT_EQ(FakeImageProcessor::ValueAt(fake.Jobs()[0], "//TargetHeight"), "400");
  // The copy is the run's own, gone once placed.
  const fs::path output = FakeImageProcessor::OutputPathOf(fake.Jobs()[0]);
  EXPECT_NE(output.parent_path(), Templates());
  EXPECT_FALSE(fs::exists(output));

  const std::vector<pugi::xml_node> pictures = InlinePictures();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(Extent(pictures[0]), (std::array<double, 2>{350, 175}));
  EXPECT_STREQ(
      pictures[0].child("wp:cNvGraphicFramePr").child("a:graphicFrameLocks").attribute("noChangeAspect").value(), "1");
  EXPECT_NE(Embedded(pictures[0]), FileBytes(picture_)) << "the framed copy";
  // In the text where the job was, and the description emptied.
  EXPECT_EQ(document_->GetRange().Text().find("job"), std::string::npos);
  EXPECT_EQ(document_->GetRange().Text().find("Describe"), std::string::npos);
  // The paragraph before the bookmark keeps its text and its mark, which the range's text shows as
  // a carriage return.
  EXPECT_TRUE(document_->GetRange().Text().starts_with("Before\r")) << document_->GetRange().Text();
  EXPECT_TRUE(Log().empty());
}

TEST_F(AddBookmarkDiagramTest, WithoutAJobOrWhenItFailsThePlainDiagramIsSetIn)
{
  struct Case {
    const char* name;
    const char* job;
    int answer;
    std::size_t jobs;
  };
  // A null job stands for the full job text. One character is too short to count as a job, so the
  // processor is not called; the answer 6 is a failure after one call.
  const Case cases[] = {{"no job text", "", 0, 0}, {"one character", "D", 0, 0}, {"a failing job", nullptr, 6, 1}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    FakeImageProcessor fake(test.answer);
    ASSERT_TRUE(Add(test.job ? test.job : JobText(true), Diagram("10", "4", picture_), fake));
    EXPECT_EQ(fake.Jobs().size(), test.jobs);
    const std::vector<pugi::xml_node> pictures = InlinePictures();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(Embedded(pictures[0]), FileBytes(picture_));
    // The plain file's proportion decides the height: 350 × 4 / 10 = 140.
    EXPECT_EQ(Extent(pictures[0]), (std::array<double, 2>{350, 140}));
  }
}

TEST_F(AddBookmarkDiagramTest, ADiagramWithoutSizeLeavesTheDocumentAndAMissingFileIsLogged)
{
  FakeImageProcessor fake;
  // A width of 0 is refused before any work: no job runs and the bookmark keeps its text.
  EXPECT_FALSE(Add("job text", Diagram("0", "400", picture_), fake));
  EXPECT_NE(document_->GetRange().Text().find("job text"), std::string::npos);
  EXPECT_TRUE(fake.Jobs().empty());

  // Unlike the missing size, a missing file still returns true. The text "D" starts no job, so the
  // single record expected below comes from the insertion alone.
  EXPECT_TRUE(Add("D", Diagram("10", "4", folder_.Path() / "missing.png"), fake));
  EXPECT_TRUE(InlinePictures().empty());
  const std::vector<std::string> records = LogOf("FormItemInfoCls::AddBookmarkDiagram - ");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NE(records[0].find("missing.png"), std::string::npos) << records[0];
}

}  // namespace
}  // namespace generators::testing
