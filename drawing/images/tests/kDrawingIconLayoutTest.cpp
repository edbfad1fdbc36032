/*
 * Checks that the icon palette's layout moves icons into a grid and leaves shapes on plain layers
 * where they are. The helper builds a drawing with both kinds of layer and keeps the shape ids, so
 * that each test can lay out the icons and then read the bounds back by id.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "drawing/tests/LayerFakes.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Icons of the sizes at scattered places in an icon layer, and one shape in a plain layer.
struct IconDrawing {
  // The ids are stored in the order of the rectangles, which is also the order in which the layout
  // fills its cells.
  explicit IconDrawing(const std::vector<SRect>& bounds)
  {
    kLayer* layer = drawing.Exec_AppendLayer(std::make_unique<kIconLayerEx>("IconLayer1", nullptr));
    for (const SRect& icon : bounds)
      icons.push_back(layer->Exec_AddShape(std::make_unique<FakeMember>(icon), false));
    plain =
        drawing.Exec_AddLayer("Plain")->Exec_AddShape(std::make_unique<FakeMember>(SRect(500, 500, 540, 460)), false);
  }
  // An id that is not found gives an empty rectangle, so the comparison fails instead of a null
  // pointer being read. The layer itself must exist.
  SRect Bounds(const std::string& layer, DWORD id)
  {
    kShape* shape = nullptr;
    drawing.Qry_Layer(layer)->Qry_Shapes().Qry_FindById(id, shape);
    return shape != nullptr ? shape->Qry_Bounds() : SRect();
  }

  kDrawing drawing{"*Icons*", kDgmScale(kDgmScale::kPagePixel, kDgmScale::kPixel, 1.0, 1)};
  std::vector<DWORD> icons;
  DWORD plain = 0;
  SDC dc;
};

// Icons 40 wide in cells of 60 get a margin of (60 - 40) / 2 = 10. The second starts at 60 + 10 =
// 70, and the third wraps to column 0 of the next row, at -60.
TEST(DrawingIconLayout, IconsFillRowsOfCellsBelowTheOrigin)
{
  IconDrawing icons({SRect(300, 40, 340, 0), SRect(-50, 90, -10, 50), SRect(7, 7, 47, -33)});
  icons.drawing.Exec_LayoutIcons(130, 400, 2, 60, icons.dc);
  const std::vector<SRect> expected{SRect(10, 0, 50, -40), SRect(70, 0, 110, -40), SRect(10, -60, 50, -100)};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(icons.Bounds("IconLayer1", icons.icons[i]), expected[i]) << "icon " << i;
}

TEST(DrawingIconLayout, ATallIconMakesEveryRowAsTallAndOtherLayersStay)
{
  IconDrawing icons({SRect(0, 0, 40, -90), SRect(0, 0, 40, -40), SRect(0, 0, 40, -40)});
  const SRect plain = icons.Bounds("Plain", icons.plain);
  icons.drawing.Exec_LayoutIcons(130, 400, 2, 60, icons.dc);
  EXPECT_EQ(icons.Bounds("IconLayer1", icons.icons[2]), SRect(10, -90, 50, -130)) << "rows 90 high";
  EXPECT_EQ(icons.Bounds("Plain", icons.plain), plain);
  // Zero columns must return before the index is divided by them, so the icons keep the places of
  // the first layout.
  icons.drawing.Exec_LayoutIcons(130, 400, 0, 60, icons.dc);
  EXPECT_EQ(icons.Bounds("IconLayer1", icons.icons[2]), SRect(10, -90, 50, -130)) << "no columns, no layout";
}

}  // namespace
