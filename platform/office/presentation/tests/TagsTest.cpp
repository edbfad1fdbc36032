/*
 * Checks a slide's tags, which are name and value pairs, through lookup, adding, deleting and
 * duplicating the slide. Each test opens its own two-slide fixture, where slide 2 carries KIND and
 * ORDER and slide 1 has none. The tests that replace or delete tags save and reopen the
 * presentation before reading them, so they judge what reached the file; the element-order test
 * looks at the slide's XML in memory instead.
 */
#include "office/presentation/Tags.h"

#include "office/package/PackageError.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationCheck.h"
#include "office/presentation/Slide.h"
#include "office/presentation/tests/OfficeFixtures.h"

#include <gtest/gtest.h>
#include <utility>

namespace office {
namespace {

using TagList = std::vector<std::pair<std::string, std::string>>;

TagList List(Tags tags)
{
  TagList list;
  // Positions run from 1 to Count() inclusive; one past the end throws.
  for (int i = 1; i <= tags.Count(); ++i)
    list.emplace_back(tags.Name(i), tags.Value(i));
  return list;
}

using TagsTest = testing::TwoSlideTest;

TEST_F(TagsTest, ReadsTheFileOrderAndIgnoresCase)
{
  const auto presentation = OpenFixture();
  auto tags = presentation->GetSlides().Item(2).GetTags();
  EXPECT_EQ(List(tags), (TagList{{"KIND", "body"}, {"ORDER", "2"}}));
  EXPECT_EQ(tags.Item("kind"), "body");
  EXPECT_EQ(tags.Item("missing"), "");
  EXPECT_EQ(presentation->GetSlides().Item(1).GetTags().Count(), 0);
  EXPECT_THROW(tags.Name(3), PackageError);
}

TEST_F(TagsTest, AddReplacesInPlaceOrAppendsUpperCaseAndRoundTrips)
{
  auto presentation = OpenFixture();
  auto tags = presentation->GetSlides().Item(2).GetTags();
  // The lower-case name matches KIND, so the value changes and the tag stays first; "Photo Id"
  // matches nothing and is appended.
  tags.Add("kind", "title");
  tags.Add("Photo Id", "{A1}");
  presentation->GetSlides().Item(1).GetTags().Add("first", "yes");

  const auto reopened = SavedAndReopened(*presentation);
  EXPECT_EQ(List(reopened->GetSlides().Item(2).GetTags()),
            (TagList{{"KIND", "title"}, {"ORDER", "2"}, {"PHOTO ID", "{A1}"}}));
  EXPECT_EQ(List(reopened->GetSlides().Item(1).GetTags()), (TagList{{"FIRST", "yes"}}));
  EXPECT_EQ(PresentationProblems(*reopened), std::vector<std::string>{});
}

TEST_F(TagsTest, TheListGoesAfterTheShapeTreeAndBeforeTheExtensions)
{
  auto presentation = OpenFixture();
  auto& slide = presentation->GetSlides().Item(1);
  auto common = slide.Xml().document_element().child("p:cSld");
  // The extension list is there before the tag is added, so a plain append would put the tags
  // after it and fail the check.
  common.append_child("p:extLst");
  slide.GetTags().Add("A", "1");
  std::vector<std::string> children;
  for (auto child : common.children())
    children.emplace_back(child.name());
  EXPECT_EQ(children, (std::vector<std::string>{"p:spTree", "p:custDataLst", "p:extLst"}));
}

TEST_F(TagsTest, ADuplicateHasTagsOfItsOwn)
{
  auto presentation = OpenFixture();
  auto& copy = presentation->GetSlides().Duplicate(2);
  // Each slide loses a different tag, so a list shared by both would end up empty.
  copy.GetTags().Delete("KIND");
  presentation->GetSlides().Item(2).GetTags().Delete("order");

  const auto reopened = SavedAndReopened(*presentation);
  EXPECT_EQ(List(reopened->GetSlides().Item(2).GetTags()), (TagList{{"KIND", "body"}}));
  EXPECT_EQ(List(reopened->GetSlides().Item(3).GetTags()), (TagList{{"ORDER", "2"}}));
}

}  // namespace
}  // namespace office
