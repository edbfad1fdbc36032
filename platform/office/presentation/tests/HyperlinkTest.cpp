/*
 * Follows jumps between slides from the written sub-address to the saved file. A sub-address can
 * name its target by slide id, position or slide name; a name is looked up when the presentation
 * is saved, so the slide may get it later. A target that cannot be found then is left out of the
 * file and reported as a warning from SaveAs. The tests therefore set links, change the slides,
 * save, and compare both the warnings and what the reopened link reads.
 */
#include "office/presentation/Hyperlink.h"

#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationCheck.h"
#include "office/presentation/Shapes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Slides.h"
#include "office/presentation/tests/OfficeFixtures.h"

#include <gtest/gtest.h>

namespace office {
namespace {

using HyperlinkTest = testing::TwoSlideTest;

// Links from slide 1 of the fixture, with a duplicate of slide 1 (id 258) named "{GUID}" in second place.
struct LinkCase {
  const char* name;
  // The sub-address handed to SetSubAddress, as "id,position,title", a bare position or a slide
  // name.
  std::string written;
  // What the link reads after saving and reopening; "" for no link.
  std::string saved;
  // Whether saving reports the link as left out. An empty sub-address asks for no link, so it
  // gives no warning.
  bool warned;
};

class Links : public testing::TwoSlideTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(Links, BindAtOnceOrBySlideNameWhenSaving)
{
  auto presentation = OpenFixture();
  // The duplicate lands in second place and moves the fixture's second slide, id 257, to third.
  // That is why position 3 reads back as "257,3,", with an empty title since that slide has none.
  presentation->GetSlides().Duplicate(1).SetName("{GUID}");
  auto shape = presentation->GetSlides().Item(1).GetShapes().Item("Title 1");
  auto action = shape.ActionSettings(1);
  action.GetHyperlink().SetSubAddress(GetParam().written);
  // Until saving, the text stays as written, even where it is stale or names no slide; the normal
  // form appears only after reopening.
  EXPECT_EQ(action.GetHyperlink().SubAddress(), GetParam().written) << "reads back what was written";

  const auto warnings = presentation->SaveAs(m_folder / "saved.pptx");
  EXPECT_EQ(warnings.size(), GetParam().warned ? 1u : 0u);
  const auto reopened = Presentation::Open(m_folder / "saved.pptx");
  auto reread = reopened->GetSlides().Item(1).GetShapes().Item("Title 1").ActionSettings(1);
  EXPECT_EQ(reread.GetHyperlink().SubAddress(), GetParam().saved);
  EXPECT_EQ(reread.Action(), GetParam().saved.empty() ? ActionKind::None : ActionKind::Hyperlink);
  EXPECT_EQ(PresentationProblems(*reopened), std::vector<std::string>{});
}

// The id wins over the rest: " 256,000,No Title" finds slide 256 despite the leading space, the
// position 000 and the wrong title. Id 999 does not exist, so "999,2,No Title" falls back to
// position 2, which is the duplicate, 258. With three slides, position 9 has no target.
INSTANTIATE_TEST_SUITE_P(
    Presentation, Links,
    ::testing::Values(LinkCase{"IdIndexTitle", " 256,000,No Title", "256,1,Alpha cover", false},
                      LinkCase{"UnknownIdTakesTheIndex", "999,2,No Title", "258,2,Alpha cover", false},
                      LinkCase{"BareNumberIsAPosition", "3", "257,3,", false},
                      LinkCase{"SlideNameBoundWhenSaving", "{GUID}", "258,2,Alpha cover", false},
                      LinkCase{"UnknownNameIsLeftOut", "{OTHER}", "", true},
                      LinkCase{"PositionOutOfRangeIsLeftOut", "9", "", true}, LinkCase{"EmptyIsNoLink", "", "", false}),
    [](const auto& info) { return info.param.name; });

TEST_F(HyperlinkTest, ALinkByNameFollowsARenameBeforeSaving)
{
  auto presentation = OpenFixture();
  auto link = presentation->GetSlides().Item(1).GetShapes().Item("Title 1").ActionSettings(1).GetHyperlink();
  // No slide has this name yet. Looking it up here instead of at saving would lose the link.
  link.SetSubAddress("{LATER}");
  presentation->GetSlides().Item(2).SetName("{LATER}");
  EXPECT_EQ(presentation->SaveAs(m_folder / "saved.pptx"), std::vector<std::string>{});
  EXPECT_EQ(Presentation::Open(m_folder / "saved.pptx")
                ->GetSlides()
                .Item(1)
                .GetShapes()
                .Item("Title 1")
                .ActionSettings(1)
                .GetHyperlink()
                .SubAddress(),
            "257,2,");
}

TEST_F(HyperlinkTest, AJumpToADeletedSlideIsLeftOutAndReported)
{
  auto presentation = OpenFixture();
  presentation->GetSlides().Item(1).GetShapes().Item("Title 1").ActionSettings(1).GetHyperlink().SetSubAddress("2");
  // The link was made while slide 2 existed, so its target disappears after the jump was set.
  presentation->GetSlides().Delete(2);
  const auto warnings = presentation->SaveAs(m_folder / "saved.pptx");
  ASSERT_EQ(warnings.size(), 1u);
  // The warning has to name the shape, so that a reader can find the link that was dropped.
  EXPECT_NE(warnings[0].find("\"Title 1\""), std::string::npos) << warnings[0];
  const auto reopened = Presentation::Open(m_folder / "saved.pptx");
  EXPECT_EQ(reopened->GetSlides().Count(), 1);
  // A relationship left from slide 1 to the deleted slide would keep that slide's part in the
  // package.
  EXPECT_EQ(PresentationProblems(*reopened), std::vector<std::string>{}) << "the deleted slide is not pulled back in";
}

TEST_F(HyperlinkTest, ReplacingALinkDropsTheOldJump)
{
  auto presentation = OpenFixture();
  auto link = presentation->GetSlides().Item(1).GetShapes().Item("Title 1").ActionSettings(1).GetHyperlink();
  link.SetSubAddress("2");
  link.SetSubAddress("");
  EXPECT_EQ(link.SubAddress(), "");
  const auto& slide = presentation->GetSlides().Item(1);
  // Clearing the text is not enough: the slide's relationship to the old target must go too, or
  // the count would be two.
  EXPECT_EQ(presentation->GetPackage().RelationshipsOf(slide.PartName()).All().size(), 1u) << "only the layout's";
}

}  // namespace
}  // namespace office
