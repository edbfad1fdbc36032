/*
 * Checks the layout arithmetic on plain numbers, without any image. The FrameLayout tests cover
 * frames inside the target, frames around it and sizes that must fail. The PlacePicture test then
 * runs a table of cases against a 784 x 570 area, the one the first test's layout leaves.
 */
#include "pictrel/PictrelLayout.h"

#include <gtest/gtest.h>

namespace pictrel {
namespace {

TEST(PictrelLayout, FramesLieInsideTheTargetAndLeaveThePictureArea)
{
  // The generator's template: top 4 %, bottom, left and right 1 %.
  const Layout layout = FrameLayout(800, 600, {4, 1, 1, 1}, true);
  EXPECT_EQ(layout.width, 800);
  EXPECT_EQ(layout.height, 600);
  // Top is 4 % of 600, so 24 pixels, and bottom is 6; the sides are 1 % of 800, so 8, and fill the
  // 600 - 24 - 6 = 570 rows between.
  EXPECT_EQ(layout.top, (Rect{0, 0, 800, 24}));
  EXPECT_EQ(layout.bottom, (Rect{0, 594, 800, 6}));
  EXPECT_EQ(layout.left, (Rect{0, 24, 8, 570}));
  EXPECT_EQ(layout.right, (Rect{792, 24, 8, 570}));
  EXPECT_EQ(layout.area, (Rect{8, 24, 784, 570}));
}

TEST(PictrelLayout, FramesOutsideTheTargetAreAddedAroundIt)
{
  const Layout layout = FrameLayout(800, 600, {4, 1, 1, 1}, false);
  // The frames are added to the target: 800 + 8 + 8 = 816 across and 600 + 24 + 6 = 630 down.
  EXPECT_EQ(layout.width, 816);
  EXPECT_EQ(layout.height, 630);
  EXPECT_EQ(layout.area, (Rect{8, 24, 800, 600}));
}

TEST(PictrelLayout, FramesThatLeaveNoPictureAreaGiveNoLayout)
{
  // 360 and 240 pixels use up all 600 rows; an area of exactly zero already fails.
  EXPECT_EQ(FrameLayout(800, 600, {60, 40, 0, 0}, true).width, 0);
  EXPECT_EQ(FrameLayout(800, 600, {0, 0, 50, 50}, true).width, 0);
  // This asks for 6,000,000,000 pixels, more than an int holds, so the height test refuses it.
  EXPECT_EQ(FrameLayout(800, 600, {1e9, 0, 0, 0}, false).width, 0) << "too tall an output";
  // The pixel count is capped before rounding, as 1e300 would not fit the 64-bit result; the area
  // then comes out negative.
  EXPECT_EQ(FrameLayout(800, 600, {1e300, 0, 0, 0}, true).width, 0);
}

TEST(PictrelLayout, PicturesArePlacedByTheStrategy)
{
  struct Case {
    const char* name;
    int width, height;
    Strategy strategy;
    bool scaleUp;
    Placement placement;
  };
  // The tall crop scales by 784 / 400 = 1.96, so 570 / 1.96 gives 291 rows, starting at (1000 -
  // 291) / 2 = 354. The wide fit scales by 0.784: 400 rows become 314, starting at 128. Halves are
  // cut off, so 57 rows in 570 start at 256.
  const Case cases[] = {
      // 1000 x 400 covers 784 x 570 at 1.425: 550 columns of the centre, 225 lost on each side.
      {"crop cuts the centre", 1000, 400, Strategy::kCrop, true, {{225, 0, 550, 400}, {0, 0, 784, 570}}},
      {"crop of a tall picture", 400, 1000, Strategy::kCrop, true, {{0, 354, 400, 291}, {0, 0, 784, 570}}},
      {"crop of a small picture without scaling up",
       100,
       50,
       Strategy::kCrop,
       false,
       {{0, 0, 100, 50}, {342, 260, 100, 50}}},
      {"fit keeps the proportions, centred", 1000, 400, Strategy::kFit, true, {{0, 0, 1000, 400}, {0, 128, 784, 314}}},
      {"fit scales a small picture up", 98, 57, Strategy::kFit, true, {{0, 0, 98, 57}, {0, 57, 784, 456}}},
      {"fit without scaling up", 98, 57, Strategy::kFit, false, {{0, 0, 98, 57}, {343, 256, 98, 57}}},
      {"resize fills the area", 1000, 400, Strategy::kResize, true, {{0, 0, 1000, 400}, {0, 0, 784, 570}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const Placement placement = PlacePicture(test.width, test.height, 784, 570, test.strategy, test.scaleUp);
    EXPECT_EQ(placement.source, test.placement.source);
    EXPECT_EQ(placement.target, test.placement.target);
  }
}

}  // namespace
}  // namespace pictrel
