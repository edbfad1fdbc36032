/*
 * Checks the state of a kStructDimLine apart from its layout and painting: what is stored, copied,
 * compared, cleared and moved. The ends belong to the stored line part, while the label's
 * rectangle, marks and picture are working state that loading clears. Replacing the figure clears
 * the rectangle, and moving the line shifts the rectangle but drops the picture. The tests first
 * give that state values through Placed, Exec_TestOutside and Draw, so that clearing it can be
 * seen.
 */
#include "shapes-symbols/lines/kStructDimLine.h"

#include "afx/CArchive.h"
#include "core/tables/PropertyTables.h"
#include "shapes-symbols/lines/tests/LineFixtures.h"
#include "shapes-symbols/lines/tests/StructDimLineFixture.h"
#include "shapes/shape/ShapeFlags.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace struct_dim_line_test {
using namespace line_fixtures;
using namespace struct_dim_line_fixtures;

using kStructDimLineTest = StructDimLineFixture;

TEST_F(kStructDimLineTest, TheRecordIsSchemaOneAndTheLinePartAndLoadingForgetsTheLabel)
{
  kStructDimLine line = Placed(SPoint(0, 0), SPoint(300, 0), "10'");
  line.SetKey("A B 10'");
  // Together with the label placed above, these two calls set the marks that loading must clear
  // again.
  line.Exec_TestOutside({}, 50.0);
  line.SetLabelDrawn(true);
  ASSERT_FALSE(line.Qry_LabelRect().IsEmpty());

  // A plain kLnWrap with the same ends gives the bytes expected for the line part.
  kLnWrap plain(SPoint(0, 0), SPoint(300, 0), false, SPoint(0, 0));
  const Bytes linePart = Store([&](CArchive& ar) { plain.Serialize(ar); });
  const Bytes stored = Store([&](CArchive& ar) { line.Serialize(ar); });
  // One byte with the value 1 comes first and the line part follows. The key and the label text
  // set above add nothing to the record.
  EXPECT_EQ(stored, Concat({Bytes{1}, linePart}));

  // Read back into the laid-out line itself: every label field is cleared.
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { line.Serialize(ar); }), 0u);
  EXPECT_TRUE(line.Qry_LabelRect().IsNull());
  EXPECT_EQ(line.Qry_LabelShift(), SPoint(0, 0));
  EXPECT_EQ(line.Qry_LabelAngle(), 0.0);
  EXPECT_FALSE(line.Qry_Outside());
  EXPECT_FALSE(line.Qry_LabelDrawn());
  EXPECT_EQ(line.Qry_End(), SPoint(300, 0));

  // By class name through the owning read.
  const Bytes object = Store([&](CArchive& ar) { ar.WriteObject(&line); });
  std::unique_ptr<kStructDimLine> read;
  EXPECT_EQ(Load(object, [&](CArchive& ar) { read = ReadOwned<kStructDimLine>(ar); }), 0u);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Qry_End(), SPoint(300, 0));
}

TEST_F(kStructDimLineTest, ACopyKeepsKeyTextRectangleShiftAndAngleButNotCornersMarksOrPicture)
{
  kStructDimLine line = Placed(SPoint(20, 100), SPoint(220, 100), "AB");
  line.SetKey("k");
  // The outside mark, the drawn mark and the picture are set first; otherwise a copy that wrongly
  // took them over would go unnoticed.
  line.Exec_TestOutside({}, 10.0);
  line.Draw(m_dc);
  ASSERT_TRUE(line.Qry_LabelDrawn());
  ASSERT_TRUE(line.Qry_Outside());
  ASSERT_TRUE(line.Qry_HasPicture());

  for (const bool assigned : {false, true}) {
    SCOPED_TRACE(assigned ? "assignment" : "copy constructor");
    // The assigned line starts with other ends, so equal ends afterwards must come from the
    // assignment. Both ways of copying have to give the same result.
    auto made = assigned ? std::make_unique<kStructDimLine>(SPoint(1, 1), SPoint(2, 2))
                         : std::make_unique<kStructDimLine>(line);
    if (assigned)
      *made = line;
    const kStructDimLine& copy = *made;
    EXPECT_EQ(copy.Qry_Key(), "k");
    EXPECT_EQ(copy.Qry_LabelText(), "AB");
    EXPECT_EQ(copy.Qry_LabelRect(), line.Qry_LabelRect());
    EXPECT_EQ(copy.Qry_LabelShift(), line.Qry_LabelShift());
    EXPECT_EQ(copy.Qry_LabelAngle(), line.Qry_LabelAngle());
    // The rectangle is copied but the corners are not, so the corners of a copy are of no use
    // until its label is laid out again.
    EXPECT_EQ(copy.Qry_LabelCorners(), SQuad());
    EXPECT_FALSE(copy.Qry_LabelDrawn());
    EXPECT_FALSE(copy.Qry_Outside());
    EXPECT_FALSE(copy.Qry_HasPicture());
    EXPECT_TRUE(copy.Qry_EndsEqual(line));
    EXPECT_TRUE(copy.Qry_SameAs(line));
  }
  // The drag tracker's copy of values makes the lines the same.
  kStructDimLine other(SPoint(5, 5), SPoint(50, 5));
  // The lines must differ before CopyValues, or the check after it would prove nothing.
  EXPECT_FALSE(other.Qry_SameAs(line));
  other.CopyValues(line);
  EXPECT_TRUE(other.Qry_SameAs(line));
}

TEST_F(kStructDimLineTest, ReplacingTheFigureClearsTheLabelAndEndsCompare)
{
  kStructDimLine line = Placed(SPoint(0, 0), SPoint(300, 0), "AB");
  kStructDimLine same(SPoint(0, 0), SPoint(300, 0));
  EXPECT_TRUE(line.Qry_EndsEqual(same));
  // The new figure has the same length but runs upwards. The old rectangle belonged to the former
  // direction and is cleared.
  line.SetFigureFrom(olLn(SPoint(0, 0), SPoint(0, 300)));
  EXPECT_TRUE(line.Qry_LabelRect().IsNull());
  EXPECT_TRUE(line.Qry_EndsDiffer(same));
  EXPECT_EQ(line.Qry_End(), SPoint(0, 300));
  line.SetFigure(nullptr);
  EXPECT_EQ(line.Qry_End(), SPoint(0, 300)) << "null keeps the figure";
}

TEST_F(kStructDimLineTest, InvalidBoundsAreTheEndsWithTheLabelAndTheIdsEndInTheWallAndTags)
{
  kStructDimLine bare(SPoint(10, 50), SPoint(110, 20));
  // Without a label the bounds are the box of the two ends, here x 10 to 110 and y 20 to 50.
  EXPECT_EQ(bare.Qry_InvalidBounds(m_dc, 0), SRect(10, 50, 110, 20));
  // Sixteen characters make a label 164 wide on a line of 100. Centred at x 60 it reaches from -22
  // to 142, past both ends.
  kStructDimLine line = Placed(SPoint(10, 50), SPoint(110, 50), "ABCDEFGHIJKLMNOP");
  SRect expected = SRect(10, 50, 110, 50);
  expected = UnionWorldRect(expected, line.Qry_LabelRect());
  EXPECT_EQ(line.Qry_InvalidBounds(m_dc, 0), expected);
  EXPECT_LT(expected.left, 10) << "a label wider than the line widens the bounds";

  std::vector<WORD> ids, shapeIds;
  std::vector<ShapeFlagRow> flags, shapeFlags;
  line.Qry_AttribIds("Structures", ids, flags);
  kShape plain;
  plain.Qry_AttribIds("Structures", shapeIds, shapeFlags);
  // The line's ids are those of a plain shape with three more at the end. The comparison covers
  // their order too.
  shapeIds.insert(shapeIds.end(), {39, 40, 41});
  EXPECT_EQ(ids, shapeIds);
}

TEST_F(kStructDimLineTest, AnOffsetMovesTheLabelAndDropsThePicture)
{
  kStructDimLine line = Placed(SPoint(20, 100), SPoint(220, 100), "AB");
  // Drawing first gives the line a picture and a drawn mark to lose.
  line.Draw(m_dc);
  const SRect before = line.Qry_LabelRect();
  // The rectangle moves by the same amount as the line and needs no new layout. The picture was
  // made for the old place and has to be built again.
  line.Exec_Offset(SPoint(10, -5));
  SRect moved = before;
  moved.Offset(10, -5);
  EXPECT_EQ(line.Qry_LabelRect(), moved);
  EXPECT_FALSE(line.Qry_HasPicture());
  EXPECT_FALSE(line.Qry_LabelDrawn());
}
}  // namespace struct_dim_line_test
