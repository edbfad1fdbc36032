// The editing a slide show generator does on a template, saved and read back by the model.
#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationCheck.h"
#include "office/presentation/PresentationTypes.h"
#include "office/presentation/Shapes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Slides.h"
#include "office/presentation/tests/OfficeFixtures.h"

#include <gtest/gtest.h>
#include <set>

namespace office {
namespace {

// The tests share one edited presentation as their subject but each builds its own, so a test may
// go on editing what it reopened.
class RoundTripTest : public testing::TwoSlideTest {
protected:
  // The fixture edited as a generator does and saved, then opened again.
  std::unique_ptr<Presentation> EditedAndReopened()
  {
    const auto presentation = testing::EditedAsAGeneratorDoes(m_folder);
    // Saving returns the warnings, and the reopened presentation does not carry them, so they are
    // kept here for the test to read.
    m_warnings = presentation->SaveAs(m_folder / "saved.pptx");
    return Presentation::Open(m_folder / "saved.pptx");
  }

  std::vector<std::string> m_warnings;
};

// Gives the target of the shape's mouse click, which is action setting 1. A shape without a link
// gives an empty string.
std::string Link(Slide& slide, const std::string& shape)
{
  return slide.GetShapes().Item(shape).ActionSettings(1).GetHyperlink().SubAddress();
}

TEST_F(RoundTripTest, SlidesKeepOrderNamesAndIds)
{
  const auto reopened = EditedAndReopened();
  std::vector<std::string> names;
  std::vector<unsigned> ids;
  for (const auto& slide : reopened->GetSlides().All()) {
    names.push_back(slide->Name());
    ids.push_back(slide->SlideID());
    // The name has just been added, so the list's size is the slide's position counted from 1.
    EXPECT_EQ(slide->SlideIndex(), static_cast<int>(names.size()));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Cover", "Slide258", "Slide257", "Back", testing::kRoundTripGuid}));
  // Ids stay with their slides and do not follow position: 258 stands before 257.
  EXPECT_EQ(ids, (std::vector<unsigned>{256, 258, 257, 259, 260}));
  EXPECT_EQ(m_warnings, std::vector<std::string>{});
  EXPECT_EQ(PresentationProblems(*reopened), std::vector<std::string>{});
}

TEST_F(RoundTripTest, TagsKeepValuesAndOrderAndStayTheirOwners)
{
  const auto reopened = EditedAndReopened();
  auto& slides = reopened->GetSlides();
  auto tags = slides.Item(3).GetTags();
  ASSERT_EQ(tags.Count(), 3);
  // Names come back in upper case, in the order they were added; the lookups below show that case
  // does not matter when asking.
  EXPECT_EQ((std::vector<std::string>{tags.Name(1), tags.Name(2), tags.Name(3)}),
            (std::vector<std::string>{"KIND", "ORDER", "EXTRA"}));
  EXPECT_EQ(tags.Value(3), "last");
  EXPECT_EQ(slides.Item(1).GetTags().Item("STAGE"), "draft");
  EXPECT_EQ(slides.Item(2).GetTags().Item("Stage"), "final") << "the copy's own tag part";
  EXPECT_EQ(slides.Item(2).GetShapes().Item("Heading").GetTags().Item("role"), "heading");

  // Deletes on the copy, then on the original, looking at the other one each time. Tags stored in
  // a part shared by both slides would vanish from both.
  slides.Item(2).GetShapes().Item("Heading").GetTags().Delete("ROLE");
  EXPECT_EQ(slides.Item(1).GetShapes().Item("Title 1").GetTags().Item("Role"), "heading");
  slides.Item(1).GetTags().Delete("stage");
  EXPECT_EQ(slides.Item(2).GetTags().Item("STAGE"), "final");
  EXPECT_EQ(slides.Item(5).GetTags().Item("kind"), "body") << "inserted tags came along";
}

TEST_F(RoundTripTest, ThePictureIsEmbeddedFirstInItsBox)
{
  const auto reopened = EditedAndReopened();
  // Index 1 is the back of the slide, so the picture lies behind the other shapes.
  auto picture = reopened->GetSlides().Item(3).GetShapes().Item(1);
  EXPECT_EQ(picture.Type(), ShapeType::Picture);
  EXPECT_EQ(picture.Box(), (ShapeBox{36, 72, 144, 108}));
  const auto transform = picture.Element().child("p:spPr").child("a:xfrm");
  // The box is in points but stored in EMU, 12700 to the point: 36 points are 457200 and 108 are
  // 1371600.
  EXPECT_EQ(transform.child("a:off").attribute("x").as_llong(), 36 * 12700);
  EXPECT_EQ(transform.child("a:ext").attribute("cy").as_llong(), 108 * 12700);
  EXPECT_EQ(testing::PartsOfType(reopened->ToPackage(), "image/png").size(), 2u)
      << "the inserted file's picture and the added one";
}

TEST_F(RoundTripTest, LinksAreSlideJumpsToTheIntendedSlides)
{
  const auto reopened = EditedAndReopened();
  auto& slides = reopened->GetSlides();
  // A slide jump reads as slide id, slide index and title text. The title is the text on the
  // slide, not the slide's name, which is "Cover" here.
  EXPECT_EQ(Link(slides.Item(3), "Box"), "256,1,Alpha cover");
  // Nothing follows the last comma because the title text is empty.
  EXPECT_EQ(Link(slides.Item(2), "Heading"), "260,5,") << "the guid link, bound by slide name when saving";
  EXPECT_EQ(Link(slides.Item(5), "Box"), "259,4,Beta cover") << "the inserted file's own jump";
  EXPECT_EQ(Link(slides.Item(1), "Title 1"), "");
  // The action is read from the XML, since the sub-address alone does not show that the link is
  // stored as a slide jump.
  const auto link =
      slides.Item(3).GetShapes().Item("Box").Element().child("p:nvSpPr").child("p:cNvPr").child("a:hlinkClick");
  EXPECT_STREQ(link.attribute("action").value(), "ppaction://hlinksldjump");
}

TEST_F(RoundTripTest, TheInheritedPlaceholderReportsItsLayoutsBox)
{
  const auto reopened = EditedAndReopened();
  // The values are the layout's EMU divided by 12700, for example 2130425 / 12700 = 167.75.
  EXPECT_EQ(reopened->GetSlides().Item(1).GetShapes().Item("Title 1").Box(), (ShapeBox{54, 167.75, 612, 115.75}));
}

}  // namespace
}  // namespace office
