#include "structures/openings/tests/OpeningPicture.h"

#include "structures/openings/seDoor.h"
#include "structures/openings/seWin.h"
#include "structures/tests/StructureFixtures.h"

#include <gtest/gtest.h>

namespace opening_picture_test {
using namespace opening_fixtures;
using namespace structure_fixtures;

// A wall 20 thick along y = 60 from x = 10 to 190; its doors and windows sit in the middle, 100
// wide (the opening from x = 50 to 150).
const olLn kWall(SPoint(10, 60), SPoint(190, 60));

class OpeningPictureTest : public OpeningPicture {
protected:
  // The wall's own bar, for the opening to blank.
  void PaintWall() { Fill(10, 50, 180, 20, kBlack); }
  // A door 8 thick in the wall's style, its leaf in `line` (none: the style names no colour).
  static seDoor Door(std::int32_t style, std::int32_t angle, const COLORREF* line = &kBlue)
  {
    seDoor door(3, kWall, 0.5, 100.0, style, 8, 0, 1);
    door.SetSwing(style, style == seDoor::kHingedAtStart ? angle : 0, style == seDoor::kHingedAtEnd ? angle : 0);
    door.Qry_Style().SetProfile(kThickness);
    if (line != nullptr)
      door.Qry_Style().SetLineColor(*line, 0);
    return door;
  }
};

TEST_F(OpeningPictureTest, AStandardDoorBlanksItsOpeningAndPaintsItsLeafAndABlackArc)
{
  // q = 2: the base runs from x = 52 to 148; swung 90 degrees about the hinge (52, 64) the leaf bar
  // covers x = 52..60 up to y = 160, and the arc of radius 96 passes (120, 132) at 45 degrees.
  PaintWall();
  seDoor door = Door(seDoor::kHingedAtStart, 90);
  door.Draw(m_dc);
  EXPECT_EQ(Pixel(100, 55), kWhite) << "the opening blanked";
  EXPECT_EQ(Pixel(100, 69), kWhite) << "to the wall's far face";
  EXPECT_EQ(Pixel(30, 60), kBlack) << "the wall beside the opening";
  EXPECT_EQ(Pixel(56, 110), kBlue) << "the leaf bar in the line colour";
  EXPECT_EQ(Pixel(120, 132), kBlack) << "the swing arc";
  EXPECT_EQ(Pixel(110, 110), kWhite) << "inside the swing";
}

TEST_F(OpeningPictureTest, TheArcIsRedForColorRedInAnyCase)
{
  for (const char* text : {"ColorRed", "colorred", "COLORRED"}) {
    Clear();
    seDoor door = Door(seDoor::kHingedAtStart, 90);
    door.SetProperty(23, text);
    door.Draw(m_dc);
    EXPECT_EQ(Pixel(120, 132), kRed) << text;
    EXPECT_EQ(Pixel(56, 110), kBlue) << text << ": the leaf keeps the line colour";
  }
  Clear();
  seDoor other = Door(seDoor::kHingedAtStart, 90);
  other.SetProperty(23, "Blue");
  other.Draw(m_dc);
  EXPECT_EQ(Pixel(120, 132), kBlack);
}

TEST_F(OpeningPictureTest, NoArcBelowFifteenDegrees)
{
  // The leaf is blue and the background white: any black is the arc.
  struct Case {
    const char* name;
    std::int32_t style;
    std::int32_t angle;
    bool arc;
  };
  const Case cases[] = {
      {"start side at 10", seDoor::kHingedAtStart, 10, false},
      {"start side at 15", seDoor::kHingedAtStart, 15, true},
      {"end side at -14", seDoor::kHingedAtEnd, -14, false},
      {"end side at -15", seDoor::kHingedAtEnd, -15, true},
  };
  for (const Case& c : cases) {
    Clear();
    seDoor door = Door(c.style, c.angle);
    door.Draw(m_dc);
    EXPECT_GT(CountOf(kBlue), 0) << c.name << ": the leaf";
    EXPECT_EQ(CountOf(kBlack) > 0, c.arc) << c.name;
  }
}

TEST_F(OpeningPictureTest, ALeafWithoutALineColourIsGreyAndKeepsTheGrey)
{
  seDoor door = Door(seDoor::kHingedAtStart, 90, nullptr);
  viColor before;
  ASSERT_FALSE(door.Qry_Style().Qry_LineColor(before));
  door.Draw(m_dc);
  EXPECT_EQ(Pixel(56, 110), kGrey);
  viColor after;
  ASSERT_TRUE(door.Qry_Style().Qry_LineColor(after));
  EXPECT_EQ(after.Qry_RGB(), kGrey) << "the door's style keeps it";
  seDoor loaded;
  Load(loaded, Stored(door));
  viColor stored;
  ASSERT_TRUE(loaded.Qry_Style().Qry_LineColor(stored));
  EXPECT_EQ(stored.Qry_RGB(), kGrey) << "and so does the stored door";
}

TEST_F(OpeningPictureTest, ADoorwayPaintsOnlyItsBlankOpening)
{
  PaintWall();
  seDoor doorway = Door(seDoor::kDoorway, 0);
  doorway.Draw(m_dc);
  EXPECT_EQ(Pixel(100, 60), kWhite);
  EXPECT_EQ(Pixel(53, 60), kWhite) << "no closed leaf either";
  EXPECT_EQ(CountOf(kBlue), 0);
  EXPECT_EQ(Pixel(45, 60), kBlack) << "the wall one pixel past the padding";
}

TEST_F(OpeningPictureTest, AWindowIsAWhiteBoxOutlinedOnePixelPastTheWall)
{
  // A wall 6 thick: the box runs from y = 56 to 64, one device pixel past each face.
  Fill(10, 57, 180, 6, kBlue);
  seWin window(3, kWall, 0.5, 100.0);
  window.Qry_Style().SetProfile(6);
  window.Qry_Style().SetLineColor(kBlue, 0);
  window.Draw(m_dc);
  std::vector<int> black;
  for (int y = 50; y < 70; ++y)
    if (Pixel(100, y) == kBlack)
      black.push_back(y);
  EXPECT_EQ(black, (std::vector<int>{56, 64})) << "the outline on both sides";
  for (int y = 57; y < 64; ++y)
    EXPECT_EQ(Pixel(100, y), kWhite) << "inside at y = " << y;
  EXPECT_EQ(Pixel(30, 60), kBlue) << "the wall beside it";
  EXPECT_EQ(Pixel(49, 60), kBlack) << "the outline across the wall at the opening's start";
}

TEST_F(OpeningPictureTest, ADoorwayADoorAndAWindowInOneWall)
{
  // A structure of one wall 20 thick from (10, 100) to (190, 100): a doorway at 0.2, a standard
  // door at 0.5 swung 90 degrees and a window at 0.8, each 40 wide. QUENDA_PICTURE_DIR keeps the
  // picture.
  std::vector<std::unique_ptr<kShape>> walls;
  walls.push_back(MakeWall(SPoint(10, 100), SPoint(190, 100)));
  auto structure = std::make_unique<scStructure>(std::move(walls));
  structure->Qry_Style().SetProfile(kThickness);
  structure->Qry_Style().SetLineColor(kBlack, 0);
  const seWall& wall = *WallsOf(*structure)[0];
  const auto wallId = static_cast<std::int32_t>(wall.Qry_Id());
  const olLn line = wall.Qry_RefLine();
  std::vector<std::unique_ptr<seWallElement>> elements;
  elements.push_back(std::make_unique<seDoor>(wallId, line, 0.2, 40.0, seDoor::kDoorway, 8, 0, 1));
  elements.push_back(std::make_unique<seDoor>(wallId, line, 0.5, 40.0, seDoor::kHingedAtStart, 8, 0, 1));
  elements.push_back(std::make_unique<seWin>(wallId, line, 0.8, 40.0));
  for (auto& element : elements) {
    element->Qry_Style().SetProfile(kThickness);
    element->Qry_Style().SetLineColor(kBlack, 0);
    structure->Qry_Members().AddTail(std::move(element));
  }
  structure->Exec_Recalc();
  structure->Draw(m_dc);
  Keep("structure-openings.png");
  // The wall is black; its openings run 26..66 (doorway), 80..120 (door), 134..174 (window).
  EXPECT_EQ(Pixel(20, 100), kBlack) << "the wall";
  EXPECT_EQ(Pixel(46, 95), kWhite) << "the doorway blank";
  EXPECT_EQ(Pixel(90, 95), kWhite) << "the door's opening";
  EXPECT_EQ(Pixel(86, 120), kBlack) << "the door's leaf, swung off the wall";
  EXPECT_EQ(Pixel(154, 100), kWhite) << "inside the window";
  EXPECT_EQ(Pixel(154, 89), kBlack) << "the window's outline a pixel past the face";
  EXPECT_EQ(Pixel(127, 100), kBlack) << "the wall between the door and the window";
}
}  // namespace opening_picture_test
