/*
 * Follows an application's list of open presentations through opening, closing and quitting. One
 * template is opened twice to show that the two copies are untitled and independent, and a failed
 * open must leave the list as it was. At the end the file on disk must still have its first bytes.
 */
#include "office/presentation/Presentations.h"

#include "office/package/PackageError.h"
#include "office/presentation/Application.h"
#include "office/presentation/Slide.h"
#include "office/presentation/tests/OfficeFixtures.h"

#include <gtest/gtest.h>

namespace office {
namespace {

using PresentationsTest = testing::TwoSlideTest;

TEST_F(PresentationsTest, OpenListsUntitledCopiesAndCloseReleases)
{
  Application application;
  auto& presentations = application.GetPresentations();
  const auto file = testing::WriteFixture("two-slides", m_folder / "template.potx");
  auto& first = presentations.Open(file);
  auto& second = presentations.Open(file);
  ASSERT_EQ(presentations.Count(), 2);
  // Compares addresses: the list hands out the very object that Open returned, still in place
  // after a second open.
  EXPECT_EQ(&presentations.Item(1), &first);
  EXPECT_EQ(first.Path(), "");
  EXPECT_EQ(first.Name(), "");
  first.GetSlides().Delete(1);
  EXPECT_EQ(second.GetSlides().Count(), 2) << "each open is a copy of its own";

  // The later presentation moves down to index 1, and `first` must not be used from here on.
  presentations.Close(first);
  ASSERT_EQ(presentations.Count(), 1);
  EXPECT_EQ(&presentations.Item(1), &second);
  EXPECT_THROW(presentations.Item(2), PackageError);
  EXPECT_THROW(presentations.Open(m_folder / "missing.pptx"), PackageError);
  EXPECT_EQ(presentations.Count(), 1);
  application.Quit();
  EXPECT_EQ(presentations.Count(), 0);
  // Zipping the fixture again must give the same bytes each time for this comparison to hold.
  const auto bytes = testing::ZippedFixture("two-slides");
  EXPECT_EQ(ReadWholeFile(file), std::string(bytes.begin(), bytes.end())) << "opening leaves the file as it was";
}

}  // namespace
}  // namespace office
