// Floating shapes listed and looked up, pictures and rectangles placed where a placeholder stood,
// made invisible, sent to the back, carrying a bookmark, and written in the order the format requires.
#include "office/document/Shapes.h"

#include "office/document/Application.h"
#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/tests/DocumentFixtures.h"
#include "office/package/PackageError.h"
#include "tests/support/OfficeFixture.h"

#include <fstream>
#include <set>
#include <string_view>

namespace office::docx {
namespace {

using testing::DocumentTest;

// The path is worked out during static initialization, before any test runs. The image is borrowed
// from a presentation fixture.
const auto kPicture = office::testing::FixtureFile("one-slide/ppt/media/image1.png");

// The anchors of the saved body, in document order.
std::vector<pugi::xml_node> SavedAnchors(const pugi::xml_document& xml)
{
  // The nodes are handles into xml, so the caller has to keep that document alive while using
  // them.
  std::vector<pugi::xml_node> anchors;
  for (const auto& found : xml.select_nodes("//wp:anchor"))
    anchors.push_back(found.node());
  return anchors;
}

TEST_F(DocumentTest, ShapesListTheBodysFloatingShapes)
{
  auto& document = Add("placeholders", "placeholders.dotx");
  auto shapes = document.GetShapes();
  EXPECT_EQ(shapes.Count(), 3);
  const auto photo = shapes.Item("Photo");
  EXPECT_EQ(photo.ID(), 1);
  EXPECT_DOUBLE_EQ(photo.Left(), 36);
  EXPECT_DOUBLE_EQ(photo.Top(), 18);
  EXPECT_DOUBLE_EQ(photo.Width(), 144);
  EXPECT_DOUBLE_EQ(photo.Height(), 108);
  EXPECT_EQ(photo.GetTextFrame().TextRange().Text(), "PH1:job");
  EXPECT_EQ(shapes.Item("Diagram1").GetTextFrame().TextRange().Text(), "D");
  // The anchor is an empty range at the start of the paragraph that holds the shape. Here that is
  // 16, the length of "Incident report" and its \r.
  EXPECT_EQ(photo.Anchor().Text(), "");
  EXPECT_EQ(photo.Anchor().Start(), std::string_view("Incident report\r").size());
  // An unknown name throws, and so does an index outside 1 to 3, on either side.
  EXPECT_THROW(shapes.Item("missing"), PackageError);
  EXPECT_THROW(shapes.Item(0), PackageError);
  EXPECT_THROW(shapes.Item(4), PackageError);
  // A picture has no text frame: callers read that as "no text".
  EXPECT_FALSE(shapes.Item("Logo").GetTextFrame().HasText());
  // Asking for the frame and for HasText is allowed on a picture; only asking for the text range
  // throws.
  EXPECT_THROW(shapes.Item("Logo").GetTextFrame().TextRange(), PackageError);
  // The fallback's copy of the text is no text of the body.
  EXPECT_EQ(document.GetRange().Text(), "Incident report\rPhoto here\rDiagram here\rLogo\r");
}

TEST_F(DocumentTest, ShapesOfTheSameNameFindTheFirstInDocumentOrder)
{
  auto& document = Add("placeholders", "placeholders.dotx");
  auto shapes = document.GetShapes();
  // Now shapes 1 and 2 are both called "Photo", and the lookup gives the earlier one.
  shapes.Item("Diagram1").SetName("Photo");
  EXPECT_EQ(shapes.Item("Photo").ID(), 1);
  shapes.Item("Logo").SetName("Diagram1");
  // Shape 2 gave this name up and shape 3 took it over, so lookups go by the current names and not
  // by those read from the file.
  EXPECT_EQ(shapes.Item("Diagram1").ID(), 3);
}

TEST_F(DocumentTest, AnyChangeDropsTheFallbackOfThatShapeOnly)
{
  auto& document = Add("placeholders", "placeholders.dotx");
  // The fallback is a second copy of the shape for readers that do not know the newer markup.
  // After a change it would still describe the old shape, so it is dropped.
  document.GetShapes().Item("Photo").SetName("Renamed");
  const auto xml = Parsed(Saved(document), "/word/document.xml");
  EXPECT_EQ(xml.select_nodes("//mc:AlternateContent").size(), 1u);
  // The one remaining fallback belongs to the shape that was not touched.
  EXPECT_EQ(std::string(xml.select_node("//mc:Fallback//v:shape").node().attribute("id").value()), "Diagram1");
  EXPECT_TRUE(xml.select_node("//wp:docPr[@name='Renamed']"));
}

TEST_F(DocumentTest, APictureTakesThePlaceOfItsPlaceholder)
{
  auto& document = Add("placeholders", "placeholders.dotx");
  auto shapes = document.GetShapes();
  auto placeholder = shapes.Item("Photo");
  // The false and true ask for a picture that is not linked but saved with the document. Position,
  // size and anchor are read from the placeholder while it still exists.
  const auto added = shapes.AddPicture(kPicture, false, true, placeholder.Left(), placeholder.Top(),
                                       placeholder.Width(), placeholder.Height(), placeholder.Anchor());
  EXPECT_EQ(shapes.Count(), 4);
  // A new shape goes to the end of the list although it is anchored in the second paragraph, so
  // Item(Count()) is a way to reach it.
  EXPECT_EQ(shapes.Item(shapes.Count()).ID(), added.ID());
  // The fixture uses the ids 1 to 3, so the new shape gets 4.
  EXPECT_EQ(added.ID(), 4);
  shapes.Item(shapes.Count()).ZOrder(1);
  placeholder.Delete();
  EXPECT_EQ(shapes.Count(), 3);

  const auto package = Saved(document);
  const auto xml = Parsed(package, "/word/document.xml");
  EXPECT_FALSE(xml.select_node("//wp:docPr[@name='Photo']"));
  EXPECT_FALSE(xml.select_node("//v:shape[@id='Photo']"));
  // The placeholder's text stood both in its text box and in the fallback's copy, and neither may
  // be left.
  EXPECT_FALSE(xml.select_node("//w:t[text()='PH1:job']"));
  auto& reopened = m_application.GetDocuments().Add(m_folder / "saved.docx");
  auto reread = reopened.GetShapes();
  // Three shapes remain and the picture is still the last in the list. Deleting shape 1 did not
  // renumber it either: its id stays 4.
  const auto picture = reread.Item(3);
  EXPECT_EQ(picture.ID(), 4);
  EXPECT_DOUBLE_EQ(picture.Left(), 36);
  EXPECT_DOUBLE_EQ(picture.Top(), 18);
  EXPECT_DOUBLE_EQ(picture.Width(), 144);
  EXPECT_DOUBLE_EQ(picture.Height(), 108);
  EXPECT_EQ(picture.Anchor().Start(), std::string_view("Incident report\r").size());
  const auto anchor = picture.Node();
  EXPECT_STREQ(anchor.child("wp:positionH").attribute("relativeFrom").value(), "margin");
  EXPECT_STREQ(anchor.child("wp:positionV").attribute("relativeFrom").value(), "paragraph");
  EXPECT_STREQ(anchor.child("wp:wrapSquare").attribute("wrapText").value(), "bothSides");
  // The lowest of the stacking, still in front of the text.
  for (int index = 1; index < 3; ++index)
    EXPECT_LT(anchor.attribute("relativeHeight").as_llong(),
              reread.Item(index).Node().attribute("relativeHeight").as_llong());
  EXPECT_STREQ(anchor.attribute("behindDoc").value(), "0");
  // Embedded beside the document, never linked.
  const auto id = anchor.select_node(".//a:blip").node().attribute("r:embed").value();
  // The relationship id comes from the reopened document but is looked up in the saved package, so
  // this also relies on reopening to keep such ids.
  const auto part = package.TargetOf("/word/document.xml", id);
  EXPECT_TRUE(part.starts_with("/word/media/")) << part;
  EXPECT_TRUE(package.Has(part));
}

TEST_F(DocumentTest, SendingToTheBackGoesBelowEveryOtherShape)
{
  auto& document = Add("placeholders", "placeholders.dotx");
  auto shapes = document.GetShapes();
  // Looks the shape up again on each call, so it reads the stacking as it is after the latest
  // change.
  const auto stacking = [&](const char* name) {
    return shapes.Item(name).Node().attribute("relativeHeight").as_llong();
  };
  // Below the picture's 1: at 0.
  shapes.Item("Photo").ZOrder(1);
  EXPECT_EQ(stacking("Photo"), 0);
  // Nothing is below 0: the others move up.
  shapes.Item("Diagram1").ZOrder(1);
  // Photo already holds 0 and Diagram1 cannot go to -1. Diagram1 takes 0 and the others are
  // raised, keeping their order: Photo stays below Logo.
  EXPECT_EQ(stacking("Diagram1"), 0);
  EXPECT_GT(stacking("Photo"), 0);
  EXPECT_GT(stacking("Logo"), stacking("Photo"));
  // ZOrder(1) sends to the back; 0 is refused with an error rather than ignored.
  EXPECT_THROW(shapes.Item("Logo").ZOrder(0), PackageError);
}

TEST_F(DocumentTest, AddPictureRefusesLinksAndFilesThatAreNoPictures)
{
  auto& document = Add("placeholders", "placeholders.dotx");
  auto shapes = document.GetShapes();
  const auto anchor = shapes.Item("Photo").Anchor();
  // The flags are the other way round here: linked and not saved with the document, which is
  // refused even for a proper picture.
  EXPECT_THROW(shapes.AddPicture(kPicture, true, false, 0, 0, 10, 10, anchor), PackageError);
  const auto text = m_folder / "notes.png";
  // The stream is a temporary, so the file is closed and complete at the end of this statement.
  // Its name ends in .png, so only its content can give it away.
  std::ofstream(text) << "not a picture";
  EXPECT_THROW(shapes.AddPicture(text, false, true, 0, 0, 10, 10, anchor), PackageError);
  // Shape type 1 is the rectangle used in the other tests; type 2 is refused.
  EXPECT_THROW(shapes.AddShape(2, 0, 0, 10, 10, anchor), PackageError);
  // Still the fixture's three: a refused call must not leave a partly added shape behind.
  EXPECT_EQ(shapes.Count(), 3);
}

TEST_F(DocumentTest, AnInvisibleRectangleCarriesABookmark)
{
  auto& document = Add("placeholders", "placeholders.dotx");
  auto shapes = document.GetShapes();
  // Taken before the deletion, because the placeholder cannot be asked for its anchor afterwards.
  const auto anchor = shapes.Item("Photo").Anchor();
  shapes.Item("Photo").Delete();
  // Added after its placeholder is gone, in the frames the anchor range remembers.
  auto rectangle = shapes.AddShape(1, 40, 30, 20, 10, anchor);
  EXPECT_EQ(shapes.Item(shapes.Count()).ID(), rectangle.ID());
  // The id serves as the name so that the shape can be found again after reopening. That works
  // only if the id itself survives the save, which the check of Name() against ID() confirms.
  rectangle.SetName(std::to_string(rectangle.ID()));
  // Transparency runs opposite to the alpha in the file: 1 is fully transparent and is written as
  // alpha 0.
  rectangle.Fill().SetTransparency(1);
  rectangle.Line().SetTransparency(1);
  // The rectangle has had no text set, so the bookmark marks an empty place in its text frame.
  document.GetBookmarks().Add("abcd", rectangle.GetTextFrame().TextRange());

  Saved(document);
  auto& reopened = m_application.GetDocuments().Add(m_folder / "saved.docx");
  const auto found = reopened.GetShapes().Item(std::to_string(rectangle.ID()));
  EXPECT_EQ(found.Name(), std::to_string(found.ID()));
  EXPECT_DOUBLE_EQ(found.Fill().Transparency(), 1);
  EXPECT_DOUBLE_EQ(found.Line().Transparency(), 1);
  EXPECT_STREQ(found.Node().child("wp:positionH").attribute("relativeFrom").value(), "margin");
  const auto mark = reopened.GetBookmarks().Item("abcd").GetRange();
  // A text frame is a story of its own. Equal stories show that the bookmark came back inside this
  // rectangle and not in the body.
  EXPECT_EQ(mark.Story(), found.GetTextFrame().TextRange().Story());
  // Still painted (alpha 0), not "no fill": the shape stays a target.
  EXPECT_TRUE(found.Node().select_node(".//wps:spPr/a:solidFill/a:srgbClr/a:alpha[@val='0']"));
  EXPECT_TRUE(found.Node().select_node(".//wps:spPr/a:ln/a:solidFill/a:srgbClr/a:alpha[@val='0']"));
}

TEST_F(DocumentTest, NewAnchorsKeepTheRequiredOrderAndAttributes)
{
  auto& document = Add("placeholders", "placeholders.dotx");
  auto shapes = document.GetShapes();
  // Diagram1 is a shape with a fallback, which makes its anchor the harder place to insert new
  // shapes.
  const auto anchor = shapes.Item("Diagram1").Anchor();
  shapes.AddShape(1, 1, 2, 3, 4, anchor);
  shapes.AddPicture(kPicture, false, true, 1, 2, 3, 4, anchor);
  const auto xml = Parsed(Saved(document), "/word/document.xml");
  // The format defines an anchor's children as a sequence, so the whole list is compared: a
  // missing, extra or swapped element fails.
  const std::vector<std::string> order{"wp:simplePos", "wp:positionH",         "wp:positionV",
                                       "wp:extent",    "wp:effectExtent",      "wp:wrapSquare",
                                       "wp:docPr",     "wp:cNvGraphicFramePr", "a:graphic"};
  int checked = 0;
  for (const auto saved : SavedAnchors(xml)) {
    // Ids 1 to 3 are the fixture's own anchors, which are not under test. The two added above have
    // higher ids.
    if (saved.child("wp:docPr").attribute("id").as_int() < 4)
      continue;
    ++checked;
    std::vector<std::string> children;
    for (const auto child : saved.children())
      children.emplace_back(child.name());
    EXPECT_EQ(children, order);
    for (const char* required : {"distT", "distB", "distL", "distR", "simplePos", "relativeHeight", "behindDoc",
                                 "locked", "layoutInCell", "allowOverlap"})
      EXPECT_TRUE(saved.attribute(required)) << required;
    // The new anchors must stand outside Diagram1's mc:AlternateContent. Inside its choice they
    // would be lost to readers that take the fallback.
    EXPECT_FALSE(saved.parent().parent().select_node("ancestor::mc:AlternateContent"));
  }
  // Without this count the test would pass even if the loop skipped every anchor.
  EXPECT_EQ(checked, 2);
}

TEST_F(DocumentTest, InsertedShapesKeepIdsUniqueAndNamesFindable)
{
  auto& document = Add("letter", "letter.dotx");
  auto end = document.GetRange();
  end.Collapse(0);
  end.InsertFile(office::testing::WriteFixture("placeholders", m_folder / "placeholders.docx"));
  auto shapes = document.GetShapes();
  // One text box from the letter and three shapes from the inserted file.
  EXPECT_EQ(shapes.Count(), 4);
  std::set<int> ids;
  for (int index = 1; index <= shapes.Count(); ++index)
    ids.insert(shapes.Item(index).ID());
  // The set drops duplicates, so four entries mean that no inserted shape shares an id with
  // another.
  EXPECT_EQ(ids.size(), 4u);
  // Names are kept as they were on insertion, and shapes from both files can be found by them.
  EXPECT_EQ(shapes.Item("Text Box 1").GetTextFrame().TextRange().Text(), "Box note");
  EXPECT_EQ(shapes.Item("Photo").GetTextFrame().TextRange().Text(), "PH1:job");
  EXPECT_NO_THROW(shapes.Item("Diagram1"));
}

// One way to damage the fixture's main part: the first occurrence of from is replaced by to. The
// name becomes part of the test's name.
struct DamageCase {
  const char* name;
  const char* from;
  const char* to;
};

class DamagedAnchorTest : public DocumentTest, public ::testing::WithParamInterface<DamageCase> {};

// Damages the same package once for both ways in, opening it directly and inserting it into
// another document. Both have to refuse it.
TEST_P(DamagedAnchorTest, OpeningFailsWithAClearMessage)
{
  auto parts = office::testing::ZippedFixture("placeholders");
  auto package = Package::Read(parts);
  auto xml = std::string(package.Part("/word/document.xml"));
  const auto at = xml.find(GetParam().from);
  // Stops the test if the fixture no longer contains the text to damage; replacing at npos would
  // throw out_of_range instead of giving a plain failure.
  ASSERT_NE(at, std::string::npos);
  xml.replace(at, std::string_view(GetParam().from).size(), GetParam().to);
  package.SetPart("/word/document.xml", xml, package.Types().TypeOf("/word/document.xml"));
  try {
    // Reads the package from memory, without a file or an application. The error has to name the
    // part and say that a floating shape is at fault.
    Document::Read(package, "Damaged");
    ADD_FAILURE() << "opened";
  } catch (const PackageError& error) {
    EXPECT_NE(std::string(error.what()).find("/word/document.xml"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("floating shape"), std::string::npos) << error.what();
  }
  // Inserted, the file fails the same way and leaves the document as it was.
  package.Save(m_folder / "damaged.docx");
  auto& document = Add("letter", "letter.dotx");
  // The written package is the measure of "unchanged", which needs equal documents to be written
  // as equal bytes.
  const auto before = document.ToPackage().Write();
  auto end = document.GetRange();
  end.Collapse(0);
  EXPECT_THROW(end.InsertFile(m_folder / "damaged.docx"), PackageError);
  EXPECT_EQ(document.ToPackage().Write(), before);
}

// The extent case includes the start of the next element in its search text, so that it hits the
// anchor's extent and not another place with the same size. "3.5e" begins like a number but has an
// exponent without digits, so reading only the leading part would let it through. The lambda names
// each test after its case; such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedAnchorTest,
    ::testing::Values(DamageCase{"MissingDrawingProperties", "<wp:docPr id=\"3\" name=\"Logo\"/>", ""},
                      DamageCase{"ExtentNoNumber", "cx=\"914400\" cy=\"914400\"/><wp:effect",
                                 "cx=\"wide\" cy=\"914400\"/><wp:effect"},
                      DamageCase{"OffsetNoNumber", "<wp:posOffset>3810000<", "<wp:posOffset>3.5e<"},
                      DamageCase{"IdNoNumber", "<wp:docPr id=\"2\"", "<wp:docPr id=\"two\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace office::docx
