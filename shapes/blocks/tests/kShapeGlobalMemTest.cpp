/*
 * Stores box shapes in memory blocks in three ways and reads them back, checking what each way
 * carries: the contents without properties, the object's full state, or that state together with
 * its class. Null blocks must leave a given shape as it was and create none.
 */
#include "shapes/shape/kShape.h"
#include "shapes/tests/ShapeFakes.h"

#include <gtest/gtest.h>

namespace {
TEST(kShapeGlobalMem, ContentsRoundTrip)
{
  FakeBoxShape shape(SRect(1, 20, 30, 4));
  // Property 17 is set so that contents which also took in properties would show it, in the
  // block's size and in the loaded shape.
  shape.SetProperty(17, "not contents");
  const GlobalBlock block = shape.SaveToGlobalMem();
  ASSERT_FALSE(block.IsNull());
  EXPECT_EQ(block.Size(), 16u) << "the contents alone";
  FakeBoxShape loaded;
  loaded.LoadFromGlobalMem(block);
  EXPECT_EQ(loaded.Qry_Bounds(), SRect(1, 20, 30, 4));
  EXPECT_TRUE(loaded.Qry_Properties().empty());
  EXPECT_EQ(block.Size(), 16u) << "the block stays the caller's";
}

TEST(kShapeGlobalMem, WholeObjectRoundTrip)
{
  FakeBoxShape shape(SRect(1, 20, 30, 4));
  shape.SetId(12);
  shape.SetProperty(17, "whole");
  FakeBoxShape loaded;
  LoadObjectFromGlobalMem(loaded, SaveObjectToGlobalMem(shape));
  EXPECT_EQ(loaded.Qry_Id(), 12u);
  EXPECT_EQ(loaded.Qry_Property(17), "whole");
  EXPECT_EQ(loaded.Qry_Bounds(), SRect(1, 20, 30, 4));
}

TEST(kShapeGlobalMem, ReadingCreatesTheStoredClass)
{
  FakeBoxShape shape(SRect(-5, 5, 5, -5));
  shape.SetId(3);
  // The read is given no target shape, so the class can only come from the block.
  const std::unique_ptr<kShape> read = ReadShapeFromGlobalMem(WriteShapeToGlobalMem(shape));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->IsKindOf(RUNTIME_CLASS(FakeBoxShape)));
  EXPECT_EQ(read->Qry_Id(), 3u);
  EXPECT_EQ(read->Qry_Bounds(), SRect(-5, 5, 5, -5));
}

TEST(kShapeGlobalMem, NullBlocks)
{
  FakeBoxShape shape(SRect(1, 2, 3, 1));
  shape.LoadFromGlobalMem(GlobalBlock());
  LoadObjectFromGlobalMem(shape, GlobalBlock());
  EXPECT_EQ(shape.Qry_Bounds(), SRect(1, 2, 3, 1));
  EXPECT_EQ(ReadShapeFromGlobalMem(GlobalBlock()), nullptr);
}
}  // namespace
