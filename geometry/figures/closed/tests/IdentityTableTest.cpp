/*
 * Compares the fixed identity of seven closed kinds, such as type name, string ids, cursor and
 * rotation flags, with a table holding one sample figure per row.
 */
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfRectCrop.h"
#include "geometry/figures/closed/cfRectLasso.h"
#include "geometry/figures/closed/cfSq.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {
TEST(ClosedKindIdentity, TypeNameStringsCursorAndRotation)
{
  struct Row {
    std::unique_ptr<closedFigure> figure;
    std::string typeName;
    UINT name, hint;
    int cursor, square, canRotate, rotationHandle;
  };
  // A plain array, because unique_ptr members cannot be copied out of an initializer list.
  // Squareness belongs to the kind and not the size: the 10 by 10 cfRect expects 0. The crosswalk
  // can rotate yet has no rotation handle.
  Row rows[] = {
      {std::make_unique<cfRect>(SPoint(0, 0), 10, 10, 0.0), "rect", 5466, 5087, 4293, 0, 1, 1},
      {std::make_unique<cfSq>(SPoint(0, 0), 10, 0.0), "sq", 5566, 5088, 4294, 1, 1, 1},
      {std::make_unique<cfRectLasso>(SRect(0, 1, 1, 0)), "rect", 5217, 5218, 4196, 0, 1, 1},
      {std::make_unique<cfRectCrop>(SRect(0, 1, 1, 0)), "rect", 5190, 5192, 4477, 0, 1, 1},
      {std::make_unique<cfCirc>(SPoint(0, 0), 5), "circ", 5035, 5072, 4288, 1, 0, 0},
      {std::make_unique<cfEllip>(SPoint(0, 0), 10, 5), "ellip", 5128, 5075, 4289, 0, 1, 1},
      {std::make_unique<cfCrossWalk>(olLn(SPoint(0, 0), SPoint(10, 0)), 600), "crwalk", 5036, 5073, 4290, 0, 1, 0},
  };
  for (const Row& row : rows) {
    // Traces the name id, since three rows share the type name "rect".
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.figure->Qry_TypeName(), row.typeName);
    EXPECT_EQ(row.figure->Qry_NameId(), row.name);
    EXPECT_EQ(row.figure->Qry_HintTextId(), row.hint);
    EXPECT_EQ(row.figure->Qry_Cursor(), row.cursor);
    EXPECT_EQ(row.figure->Qry_IsSquare(), row.square);
    EXPECT_EQ(row.figure->Qry_CanRotate(), row.canRotate);
    EXPECT_EQ(row.figure->Qry_HasRotationHandle(), row.rotationHandle);
  }
}
}  // namespace
