#include "drawing/workbook/kDrawingColl.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/tests/SiteDrawings.h"
#include "shapes/collections/PackingAhead.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace drawing_coll_test {
namespace {

// The body length its stored list records.
std::size_t BodyLength(kDrawing& drawing)
{
  const Bytes stored = Store([&](CArchive& ar) { drawing.Qry_Layers().Serialize(ar); });
  return stored[1] | stored[2] << 8 | stored[3] << 16 | static_cast<std::size_t>(stored[4]) << 24;
}

TEST(DrawingColl, DrawingsWhoseListsArePackedOnWorkersAreStoredAsOneThreadStoresThem)
{
  kDrawingColl drawings;
  for (const int shapes : {4500, 0, 10, 12000, 2100, 7500, 9000, 1, 5400})
    drawings.AddTail(SiteDrawingWithShapes(shapes));
  // A drawing read back and never expanded keeps its stored bytes, packed on no thread.
  const Bytes packedRecord = Store([](CArchive& ar) { SiteDrawingWithShapes(900)->Serialize(ar); });
  auto packed = std::make_unique<kDrawing>();
  Load(packedRecord, [&](CArchive& ar) { packed->Serialize(ar); });
  ASSERT_TRUE(packed->Qry_Layers().Qry_Packed());
  drawings.InsertAt(std::move(packed), drawings.Qry_Members()[3]->Qry_Id());

  std::size_t bodies = 0;
  for (const auto& member : drawings.Qry_Members())
    bodies += BodyLength(static_cast<kDrawing&>(*member));
  // The workers start before half of the bodies are written.
  ASSERT_GT(bodies, 2 * PackingAhead::Defaults().threshold);

  const Bytes oneThread = Store([&](CArchive& ar) { drawings.kShapeColl::Serialize(ar); });
  for (int round = 0; round < 3; ++round)
    EXPECT_EQ(Store([&](CArchive& ar) { drawings.Serialize(ar); }), oneThread) << round;
}

}  // namespace
}  // namespace drawing_coll_test
