/*
 * Checks a wall shape that holds two lines, a centre line and a reference line, through storing,
 * copying, measuring, transforming, resizing and painting. The plain tests build walls directly or
 * through the Wall helper, and send them through Stored and Load to look at the byte form. One
 * fixture sends a line-width event through a device context in the feet scale. The other paints on
 * a white bitmap and reads single pixels back. Expected values are worked out by hand from the
 * thickness, half of which lies on either side of a line.
 */
#include "structures/walls/seWall.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/display/viColor.h"
#include "core/tables/PropertyTables.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/tests/ShapeFakes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sewall_test {
// 1200 logical units a foot, 100 an inch.
const kDgmScale kFeetScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1200);
constexpr COLORREF kWhite = 0xFFFFFF;
// A COLORREF holds blue, green and red from the high byte down, so red is the lowest byte.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;

std::vector<BYTE> Stored(kShape& shape)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  shape.Serialize(ar);
  // Closing flushes the archive's buffer into the file, so it must come before Detach takes the
  // block.
  ar.Close();
  return BlockBytes(file.Detach());
}

void Load(kShape& shape, const std::vector<BYTE>& bytes)
{
  CMemFile file(bytes.data(), bytes.size());
  // The archive is declared after the file it reads from and is therefore destroyed first.
  CArchive ar(&file, CArchive::load);
  shape.Serialize(ar);
}

// A wall of that thickness in red.
seWall Wall(const SPoint& start, const SPoint& end, WORD thickness)
{
  seWall wall(start, end);
  wall.Qry_Style().SetProfile(thickness);
  // The colour matters beyond painting: a transparent line makes Qry_Thickness answer 0, whatever
  // the profile says.
  wall.Qry_Style().SetLineColor(kRed, 0);
  return wall;
}

TEST(seWallTest, TheStoredFormKeepsOneLineWhileBothAreEqual)
{
  // A wall built from two points has its reference line equal to its centre line, so this one
  // needs a single line record.
  seWall same(SPoint(10, 20), SPoint(300, 20));
  const std::vector<BYTE> one = Stored(same);
  seWall turned(SPoint(10, 20), SPoint(300, 20));
  turned.SetReferenceLine(olLn(SPoint(5, 5), SPoint(6, 6)));
  const std::vector<BYTE> two = Stored(turned);

  // An assertion, not an expectation, because the next checks index the first two bytes.
  ASSERT_GE(one.size(), 2U);
  EXPECT_EQ(one[0], 2) << "schema";
  EXPECT_EQ(one[1], 0) << "no flag word";
  // The second line is the only difference: its record follows the equality byte.
  EXPECT_GT(two.size(), one.size());

  seWall loaded;
  Load(loaded, one);
  EXPECT_EQ(loaded.Qry_CentreLine().Qry_End(), SPoint(300, 20));
  EXPECT_EQ(loaded.Qry_ReferenceLine().Qry_Start(), SPoint(10, 20));
  EXPECT_EQ(loaded.Qry_ReferenceLine().Qry_End(), SPoint(300, 20));
  // The same object is loaded again, so its reference line must change from the centre line's copy
  // to the stored (6, 6) end.
  Load(loaded, two);
  EXPECT_EQ(loaded.Qry_CentreLine().Qry_End(), SPoint(300, 20));
  EXPECT_EQ(loaded.Qry_ReferenceLine().Qry_End(), SPoint(6, 6));
}

TEST(seWallTest, FlagsTravelFromSchemaTwoAndASchemaOneWallLoadsWithoutThem)
{
  seWall joined(SPoint(0, 0), SPoint(100, 0));
  joined.SetFlag(seWall::kFlagSet, seWall::kStartJoined | seWall::kEndJoined, true);
  seWall loaded;
  Load(loaded, Stored(joined));
  // The mask of all ones reads the whole flag set: the two join bits, 1 and 2, give 3.
  EXPECT_EQ(loaded.Qry_Flag(seWall::kFlagSet, 0xFFFFFFFF), 3U);

  // Schema 1 had no presence byte: drop it from a wall stored without flags.
  seWall plain(SPoint(0, 0), SPoint(100, 0));
  std::vector<BYTE> old = Stored(plain);
  old[0] = 1;
  // The bytes 2, 0, ... become 1, ..., so the line data follows the schema byte directly.
  old.erase(old.begin() + 1);
  // The target still carries the flags 3 of the earlier load. Reading 0 afterwards shows that
  // loading an old wall clears them.
  Load(loaded, old);
  EXPECT_EQ(loaded.Qry_Flag(seWall::kFlagSet, 0xFFFFFFFF), 0U);
  EXPECT_EQ(loaded.Qry_CentreLine().Qry_End(), SPoint(100, 0));
}

TEST(seWallTest, ACopyKeepsLinesStyleAndPropertiesButNotTheJoins)
{
  seWall wall = Wall(SPoint(0, 0), SPoint(100, 0), 20);
  wall.SetReferenceLine(olLn(SPoint(1, 1), SPoint(2, 2)));
  // The join is set before cloning, so the 0 expected of the clone shows that it was dropped and
  // not merely never set.
  wall.SetFlag(seWall::kFlagSet, seWall::kEndJoined, true);
  wall.SetProperty(34, "5.000");
  const std::unique_ptr<kShape> copy = wall.Clone();
  // Casting to a reference throws std::bad_cast if Clone gives another type, which fails the test.
  const auto& clone = dynamic_cast<const seWall&>(*copy);
  EXPECT_EQ(clone.Qry_ReferenceLine().Qry_End(), SPoint(2, 2));
  EXPECT_EQ(clone.Qry_Thickness(), 20);
  EXPECT_EQ(clone.Qry_Property(34), "5.000");
  EXPECT_EQ(clone.Qry_Flag(seWall::kFlagSet, 0xFFFFFFFF), 0U);
}

TEST(seWallTest, AWallWithoutALineHasItsFacesOnItsLineAndIsStillPickedOneUnitAway)
{
  seWall wall(SPoint(0, 0), SPoint(100, 0));
  wall.Qry_Style().SetProfile(40);
  // The profile stays 40; the transparent line alone brings the thickness to 0.
  wall.Qry_Style().SetLineColor(viColor::kTransparent, 0);
  EXPECT_EQ(wall.Qry_Thickness(), 0);
  const WallFaces faces = wall.Qry_Faces();
  EXPECT_EQ(faces.left.Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(faces.right.Qry_End(), SPoint(100, 0));
  const std::array<SPoint, 4> footprint = wall.Qry_Footprint();
  // Corners 0 and 3 are the two faces' starts, which coincide when nothing separates the faces.
  EXPECT_EQ(footprint[0], footprint[3]) << "no width";
  // The tolerance passed is 0, yet a point 1 unit off the line still hits, while one 3 units off
  // misses.
  EXPECT_TRUE(wall.Qry_IsNear(SPoint(50, 1), 0.0));
  EXPECT_FALSE(wall.Qry_IsNear(SPoint(50, 3), 0.0));
}

TEST(seWallTest, TheFootprintLengthensEachFaceByItsExtensions)
{
  struct Case {
    const char* name;
    // 0 means that the case sets no property.
    WORD property;
    const char* text;
    // In footprint order: start and end of face N, then end and start of face O.
    std::array<SPoint, 4> corners;
  };
  // A wall along x, 20 thick: face N (left of the direction) at y 10, face O at y -10.
  const Case cases[] = {
      {"none", 0, "", {SPoint(0, 10), SPoint(100, 10), SPoint(100, -10), SPoint(0, -10)}},
      {"start N earlier", 34, "5.000", {SPoint(-5, 10), SPoint(100, 10), SPoint(100, -10), SPoint(0, -10)}},
      {"end O shorter", 38, "-2.000", {SPoint(0, 10), SPoint(100, 10), SPoint(98, -10), SPoint(0, -10)}},
      {"start O", 35, "3", {SPoint(0, 10), SPoint(100, 10), SPoint(100, -10), SPoint(-3, -10)}},
      {"end N", 37, "4.5", {SPoint(0, 10), SPoint(104, 10), SPoint(100, -10), SPoint(0, -10)}},
      {"no number", 34, "abc", {SPoint(0, 10), SPoint(100, 10), SPoint(100, -10), SPoint(0, -10)}},
      {"not finite", 37, "inf", {SPoint(0, 10), SPoint(100, 10), SPoint(100, -10), SPoint(0, -10)}},
  };
  // A positive extension moves a corner outwards along the wall and a negative one inwards: 5.000
  // at the start of N turns x 0 into -5, and -2.000 at the end of O turns 100 into 98. Corners are
  // whole units, so 4.5 at the end of N gives 104. Text that is no finite number leaves the corner
  // where it was.
  for (const Case& c : cases) {
    seWall wall = Wall(SPoint(0, 0), SPoint(100, 0), 20);
    if (c.property != 0)
      wall.SetProperty(c.property, c.text);
    const std::array<SPoint, 4> footprint = wall.Qry_Footprint();
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(footprint[i], c.corners[i]) << c.name << " corner " << i;
  }
}

TEST(seWallTest, BoundsFollowTheReferenceLineAndTheFootprintBoundsTheWallLine)
{
  seWall wall = Wall(SPoint(0, 0), SPoint(100, 0), 20);
  // The reference line is put far from the centre line, so each result below tells which of the
  // two it was measured from.
  wall.SetReferenceLine(olLn(SPoint(500, 500), SPoint(500, 600)));
  // Half the thickness, 10, widens x 500 to 490 and 510, while y keeps the line's own ends. The
  // top is the larger y here.
  EXPECT_EQ(wall.Qry_Bounds(), SRect(490, 600, 510, 500));
  // As long as the line and the thickness, as wide as the thickness.
  EXPECT_EQ(wall.Qry_FootprintBounds(), SRect(-10, 10, 110, -10));
  EXPECT_EQ(wall.Qry_FrameBounds(), wall.Qry_FootprintBounds());
  // The point lies 30 from the reference line, less the half thickness of 10.
  EXPECT_DOUBLE_EQ(wall.Qry_Distance(SPoint(530, 550)), 20.0);
  EXPECT_DOUBLE_EQ(wall.Qry_DistanceToLine(SPoint(50, 30)), 20.0);
  // Only 5 from the centre line and so inside the wall: the distance stops at 0 instead of going
  // to -5.
  EXPECT_DOUBLE_EQ(wall.Qry_DistanceToLine(SPoint(50, 5)), 0.0);
}

TEST(seWallTest, TheSheetOffersTheJoinPropertiesAndFlagsOnEveryPage)
{
  const seWall wall;
  for (const char* page : {"", "Symbol", "Form Lines"}) {
    // Fresh lists for each page, so rows from one page cannot satisfy the check of the next.
    std::vector<WORD> properties;
    std::vector<ShapeFlagRow> flags;
    wall.Qry_AttribIds(page, properties, flags);
    EXPECT_EQ(properties, (std::vector<WORD>{33, 34, 35, 36, 37, 38})) << page;
    ASSERT_EQ(flags.size(), 2U) << page;
    EXPECT_EQ(flags[0].flagSet, 11);
    EXPECT_EQ(flags[0].bit, 1U);
    EXPECT_EQ(flags[1].bit, 2U);
  }
}

TEST(seWallTest, TransformsMoveBothLines)
{
  seWall wall(SPoint(0, 0), SPoint(100, 0));
  wall.SetReferenceLine(olLn(SPoint(0, 0), SPoint(0, 100)));
  wall.Exec_Offset(SPoint(10, 5));
  EXPECT_EQ(wall.Qry_CentreLine().Qry_End(), SPoint(110, 5));
  EXPECT_EQ(wall.Qry_ReferenceLine().Qry_End(), SPoint(10, 105));
  wall.Qry_Style().SetProfile(10);
  // Scaling acts on the moved wall and about the origin: the end (110, 5) becomes (220, 10), and
  // the profile doubles with it.
  wall.Exec_Scale(2.0);
  EXPECT_EQ(wall.Qry_Style().Qry_RawProfile(), 20);
  EXPECT_EQ(wall.Qry_CentreLine().Qry_End(), SPoint(220, 10));
}

class seWallAttribTest : public ::testing::Test {
protected:
  void SetLineWidth(seWall& wall, std::int32_t width)
  {
    // The scale gives the widths their meaning: 1200 units are a foot.
    SDC dc(&m_device, kFeetScale, false);
    kDrawWndContext context(nullptr, &dc);
    event_shapeAttrib event(&context, "LINEWIDTH", "", "", "", width, 0, 0);
    wall.Ntfy_event(event, m_machine);
  }

  // The bitmap comes before the device context made for it, so it is created first and destroyed
  // last.
  CBitmap m_bitmap{20, 20, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  FakeCmdMachine m_machine;
};

TEST_F(seWallAttribTest, LineWidthKeepsAWallBetweenAnInchAndTenFeet)
{
  struct Case {
    const char* name;
    std::int32_t asked;
    WORD thickness;
  };
  // The limits are 100 units for an inch and 12000 for ten feet: 50 and 0 rise to 100, 14400 falls
  // to 12000, and 1200 stays as asked.
  const Case cases[] = {
      {"half an inch", 50, 100}, {"a foot", 1200, 1200}, {"twelve feet", 14400, 12000}, {"nothing", 0, 100}};
  for (const Case& c : cases) {
    seWall wall(SPoint(0, 0), SPoint(1000, 0));
    SetLineWidth(wall, c.asked);
    EXPECT_EQ(wall.Qry_Style().Qry_RawProfile(), c.thickness) << c.name;
  }
}

// Paints on a white 200 x 200 picture, one world unit a pixel (the context's plain mapping).
class seWallPaintTest : public ::testing::Test {
protected:
  // The members are already constructed when this body runs, so the device can be filled.
  seWallPaintTest() { m_device.FillSolidRect(0, 0, 200, 200, kWhite); }
  COLORREF Pixel(int x, int y) const { return m_device.GetPixel(x, y); }

  // Declaration order matters: the device draws on the bitmap and the SDC holds a pointer to the
  // device.
  CBitmap m_bitmap{200, 200, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  SDC m_dc{&m_device, kDgmScale(), false};
};

TEST_F(seWallPaintTest, AWallPaintsItsFootprintInItsLineColour)
{
  seWall wall = Wall(SPoint(20, 100), SPoint(180, 100), 20);
  wall.Draw(m_dc);
  EXPECT_EQ(Pixel(100, 100), kRed);
  // With a thickness of 20 the wall covers y 90 to 110, so 106 is inside and 115 is outside.
  EXPECT_EQ(Pixel(100, 106), kRed);
  EXPECT_EQ(Pixel(100, 115), kWhite);
  EXPECT_EQ(Pixel(10, 100), kWhite);
}

TEST_F(seWallPaintTest, ADashedWallShowsAWhiteLineDownItsMiddle)
{
  seWall wall = Wall(SPoint(20, 100), SPoint(180, 100), 30);
  wall.Qry_Style().SetLinePattern(2);
  wall.Draw(m_dc);
  int white = 0;
  // A single pixel could fall on either a dash or a gap, so the whole middle row is counted. The
  // range stays 5 pixels inside the wall's ends, which keeps the white background out of the
  // count.
  for (int x = 25; x < 175; ++x)
    white += Pixel(x, 100) == kWhite ? 1 : 0;
  EXPECT_GT(white, 0) << "the centre line";
  EXPECT_EQ(Pixel(100, 110), kRed);
}

TEST_F(seWallPaintTest, SelectionFeedbackFillsTheFootprintGreen)
{
  seWall wall = Wall(SPoint(20, 100), SPoint(180, 100), 20);
  // Draw is not called, so the green comes from the feedback alone and not from the wall's own
  // red.
  wall.Draw_Handles(m_dc);
  EXPECT_EQ(Pixel(100, 100), kGreen);
  EXPECT_EQ(Pixel(100, 115), kWhite);
}
}  // namespace sewall_test
