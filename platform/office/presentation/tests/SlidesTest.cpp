/*
 * Checks the list of slides: reading ids and names, duplicating, default names and deleting. The
 * fixture has the slides 256 and 257, and each test edits a fresh copy of it. Results meant to
 * last are checked after saving and reopening, because that is when parts are written or dropped.
 */
#include "office/presentation/Slides.h"

#include "office/package/PackageError.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationCheck.h"
#include "office/presentation/Slide.h"
#include "office/presentation/tests/OfficeFixtures.h"

#include <gtest/gtest.h>
#include <set>

namespace office {
namespace {

using SlidesTest = testing::TwoSlideTest;

// Gives the ids in slide order, which need not be ascending.
std::vector<unsigned> Ids(const Presentation& presentation)
{
  std::vector<unsigned> ids;
  for (const auto& slide : presentation.GetSlides().All())
    ids.push_back(slide->SlideID());
  return ids;
}

TEST_F(SlidesTest, OpensSlidesWithIdsNamesAndHeight)
{
  const auto presentation = OpenFixture();
  // The second slide answers with a name made from its id, "Slide" and 257.
  EXPECT_EQ(testing::SlideNames(*presentation), (std::vector<std::string>{"Cover", "Slide257"}));
  EXPECT_EQ(Ids(*presentation), (std::vector<unsigned>{256, 257}));
  EXPECT_EQ(presentation->GetSlides().Item("Slide257").SlideIndex(), 2);
  // In points: 540 / 72 = 7.5 inches.
  EXPECT_DOUBLE_EQ(presentation->SlideHeight(), 540.0);
  EXPECT_EQ(presentation->Path(), "") << "untitled until saved";
}

TEST_F(SlidesTest, DuplicateFollowsTheSourceAndRoundTrips)
{
  auto presentation = OpenFixture();
  auto& copy = presentation->GetSlides().Duplicate(1);
  EXPECT_EQ(copy.SlideIndex(), 2);
  // The id is one above the highest in use, although the copy stands second and pushes 257 to
  // third place.
  EXPECT_EQ(copy.SlideID(), 258u);
  EXPECT_EQ(copy.Name(), "Slide258");
  presentation->GetSlides().Item(3).SetName("{6F1C2E0A-0B4B-4D7E-9F1A-3C2B1A0D9E8F}");

  const auto reopened = SavedAndReopened(*presentation);
  EXPECT_EQ(testing::SlideNames(*reopened),
            (std::vector<std::string>{"Cover", "Slide258", "{6F1C2E0A-0B4B-4D7E-9F1A-3C2B1A0D9E8F}"}));
  EXPECT_EQ(Ids(*reopened), (std::vector<unsigned>{256, 258, 257}));
  // Saving gave the open presentation its name; before that it was untitled.
  EXPECT_EQ(presentation->Name(), "saved.pptx");
  EXPECT_EQ(PresentationProblems(*reopened), std::vector<std::string>{});
  // The copy has a part of its own, holding the original's shapes.
  EXPECT_NE(reopened->GetSlides().Item(2).PartName(), reopened->GetSlides().Item(1).PartName());
  // Looks for the title in the copy's own XML, which shows that the content was copied and is not
  // just referred to.
  EXPECT_STREQ(reopened->GetSlides().Item(2).Xml().select_node("//p:cNvPr[@id='2']").node().attribute("name").value(),
               "Title 1");
}

TEST_F(SlidesTest, DuplicateTakesADefaultNameNoOtherSlideHas)
{
  auto presentation = OpenFixture();
  // Takes the name that the next copy, with id 258, would get by default, so the copy has to move
  // on to the next number.
  presentation->GetSlides().Item(1).SetName("Slide258");
  EXPECT_EQ(presentation->GetSlides().Duplicate(2).Name(), "Slide259");
  std::set<std::string> names;
  // Inserting returns false for a name already in the set, so a repeated name fails with that name
  // in the message.
  for (const auto& name : testing::SlideNames(*presentation))
    EXPECT_TRUE(names.insert(name).second) << name;
}

TEST_F(SlidesTest, DeleteDropsTheSlideAndItsPartOnSave)
{
  auto presentation = OpenFixture();
  // Read before deleting, since the slide is not there to ask afterwards.
  const auto part = presentation->GetSlides().Item(2).PartName();
  presentation->GetSlides().Delete(2);
  const auto reopened = SavedAndReopened(*presentation);
  EXPECT_EQ(testing::SlideNames(*reopened), (std::vector<std::string>{"Cover"}));
  EXPECT_FALSE(reopened->ToPackage().Has(part));
}

}  // namespace
}  // namespace office
