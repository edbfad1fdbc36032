// Curb returns painted by the drawing context of the shapes onto a bitmap, pixels checked at chosen
// points; the apex marks of drag pictures and the rough curve between unpaved streets.

#include "afx/WinRecords.h"
#include "core/settings/ProfileAccess.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "shapes/dc/SDC.h"
#include "shapes/tests/PixelMapping.h"
#include "streets/curbs/tests/CurbCornerFixture.h"
#include "tests/support/TempProfile.h"

namespace {
constexpr int kSize = 200;
constexpr COLORREF kBackground = RGB(200, 220, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kRed = 255;

// One world unit a pixel, y up: world (x, -y) is pixel (x, y). The corner of setbacks 60 moved down
// by 200 has its apex on pixel (100, 100), its tangent points on (160, 100) and (100, 40) and its arc
// about (160, 40).
class kCrbRetPaintTest : public CurbCornerFixture {
protected:
  kCrbRetPaintTest()
  {
    m_device.FillSolidRect(RECT{0, 0, kSize, kSize}, kBackground);
    MapOneUnitAPixelYUp(m_dc);
  }

  std::unique_ptr<kCrbRet> PaintedCorner()
  {
    auto corner = Corner(60, 60, true, 2);
    corner->Qry_Style().SetFill(kGreen, 1, 0);
    corner->Exec_Offset(SPoint(0, -200));
    return corner;
  }

  COLORREF Pixel(int x, int y) const { return m_bitmap.GetPixel(x, y); }

  TempProfile m_profile;
  CBitmap m_bitmap{kSize, kSize, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  SDC m_dc{&m_device, kFeet, false};
};

TEST_F(kCrbRetPaintTest, TheWedgeBetweenApexAndArcIsFilledAndTheArcDrawn)
{
  const auto corner = PaintedCorner();
  ASSERT_TRUE(corner->Qry_ArcMode());
  corner->Draw(m_dc);
  EXPECT_EQ(Pixel(106, 94), kGreen) << "inside the wedge, near the apex";
  EXPECT_EQ(Pixel(140, 60), kBackground) << "beyond the arc, toward its centre";
  EXPECT_EQ(Pixel(160, 100), kBlack) << "the arc's end at tangent point 1";
  EXPECT_EQ(Pixel(100, 40), kBlack) << "its end at tangent point 2";
  EXPECT_EQ(Pixel(101, 99), kGreen) << "no mark beside the apex in the drawing itself";
}

TEST_F(kCrbRetPaintTest, ApexMarksShowOnlyInADragsPictureAndOnlyWhenAskedFor)
{
  struct Case {
    const char* name;
    int showApexMarks;
    bool dragImage;
    bool marked;
  };
  for (const Case& c :
       {Case{"the default, in a drag's picture", 0, true, false}, Case{"asked for, in the drawing", 1, false, false},
        Case{"asked for, in a drag's picture", 1, true, true}})
  {
    m_device.FillSolidRect(RECT{0, 0, kSize, kSize}, kBackground);
    IniWriteInt("Visual", "ShowApexMarks", c.showApexMarks);
    m_dc.SetDragImageFlag(c.dragImage);
    PaintedCorner()->Draw(m_dc);
    EXPECT_EQ(Pixel(100, 100) == kBlue, c.marked) << c.name << ": the apex pixel";
    EXPECT_EQ(Pixel(99, 99) == kRed && Pixel(101, 101) == kRed, c.marked) << c.name << ": the arc's diagonal marks";
    EXPECT_EQ(Pixel(97, 100) == kBlue, c.marked) << c.name << ": the circle's left edge";
  }
}

TEST_F(kCrbRetPaintTest, ACornerBetweenUnpavedStreetsIsRough)
{
  // Painted, so that the curves are traced with the corners' own pens.
  const auto smooth = Corner(300, 300);
  smooth->Draw(m_dc);
  const SPointArray even = smooth->Qry_Curve(m_dc);
  m_streetA->SetSurface(kStrt::kGravel, kFeet);
  m_streetB->SetSurface(kStrt::kGravel, kFeet);
  const auto rough = Corner(300, 300);
  rough->Exec_RefreshStyle(m_layer);
  ASSERT_EQ(rough->Qry_EdgeKind(), kCrbRet::kIrregular);
  rough->Qry_Style().SetProfile(20);
  rough->Draw(m_dc);
  const SPointArray jagged = rough->Qry_Curve(m_dc);
  ASSERT_GT(jagged.GetSize(), 2);
  EXPECT_EQ(jagged.First(), even.First()) << "the ends stay";
  EXPECT_EQ(jagged.Last(), even.Last());
  bool moved = false;
  for (std::ptrdiff_t index = 1; index + 1 < jagged.GetSize(); ++index)
    moved = moved || jagged.GetAt(index) != even.GetAt(std::min(index, even.GetSize() - 1));
  EXPECT_TRUE(moved) << "points between the ends leave the smooth curve";
  EXPECT_EQ(rough->Qry_Curve(m_dc).GetData()[1], jagged.GetAt(1)) << "a second paint does not roughen it more";
}
}  // namespace
