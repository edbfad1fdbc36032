/*
 * Adds pictures from a PNG file to two slides and checks them before and after a save. The same
 * file is placed three times, at given sizes and at its own size. The saved and reopened package
 * must then hold its bytes in one media part, and slide 1 must keep no external relationship.
 */
#include "office/package/PackageError.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationCheck.h"
#include "office/presentation/Shapes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Slides.h"
#include "office/presentation/tests/OfficeFixtures.h"

#include <fstream>
#include <gtest/gtest.h>

namespace office {
namespace {

using PictureTest = testing::TwoSlideTest;

TEST_F(PictureTest, AddsAnEmbeddedPictureLastThatSlidesShare)
{
  auto presentation = OpenFixture();
  const auto png = testing::FixtureFile("one-slide/ppt/media/image1.png");
  // The title already on slide 1 has id 2, so the picture gets id 3, while its name carries the
  // number one below its id.
  auto first = presentation->GetSlides().Item(1).GetShapes().AddPicture(png, true, false, 10, 20, 30, 40);
  EXPECT_EQ(first.Type(), ShapeType::Picture);
  EXPECT_EQ(first.Id(), 3u);
  EXPECT_EQ(first.Name(), "Picture 2");
  presentation->GetSlides().Item(2).GetShapes().AddPicture(png, false, true, 0, 0, 5, 5);
  // The picture's own size: 4 pixels at 96 per inch.
  auto own = presentation->GetSlides().Item(2).GetShapes().AddPicture(png, false, true, 1, 2, -1, -1);
  // Width and height of -1 ask for the picture's own size, 4 * 72 / 96 = 3 points; left and top
  // are still taken as given.
  EXPECT_EQ(own.Box(), (ShapeBox{1, 2, 3, 3}));

  const auto reopened = SavedAndReopened(*presentation);
  const auto package = reopened->ToPackage();
  EXPECT_EQ(testing::PartsOfType(package, "image/png").size(), 1u) << "one media part for one content";
  auto shapes = reopened->GetSlides().Item(1).GetShapes();
  // The last index is the front of the slide.
  EXPECT_EQ(shapes.Item(shapes.Count()).Box(), (ShapeBox{10, 20, 30, 40}));
  EXPECT_EQ(shapes.Item(shapes.Count()).Type(), ShapeType::Picture);
  EXPECT_EQ(PresentationProblems(*reopened), std::vector<std::string>{});
  for (const auto& relationship : package.RelationshipsOf(reopened->GetSlides().Item(1).PartName()).All())
    EXPECT_FALSE(relationship.external) << "embedded, never linked";
}

}  // namespace
}  // namespace office
