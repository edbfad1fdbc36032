/*
 * Checks the icon as the drawing renders, clones, copies and encodes it, and the composite shape
 * built from it for a palette. The fixture installs an icon maker that keeps the parts it is
 * given, so tests can inspect the picture and the label one by one. A recurring distinction is
 * between no icon, an icon that is no bitmap, and a bitmap without a picture: the first two lead
 * to plain fallbacks, the last is logged as an error.
 */
#include "afx/CMemFile.h"
#include "core/files/FileHelpers.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/tests/TestDibs.h"
#include "gdi/objects/Dib.h"
#include "shapes/kinds/kBM.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/ksText.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempProfile.h"

#include <cstring>
#include <gtest/gtest.h>

namespace drawing_icon_test {
namespace {

// The parts are public so that a test can look at what the drawing handed to the icon maker.
class FakeIcon : public kShape {
public:
  explicit FakeIcon(std::vector<std::unique_ptr<kShape>> members) : members(std::move(members)) {}
  std::vector<std::unique_ptr<kShape>> members;
};

// The block must begin with a BITMAPINFOHEADER. Copying it out avoids reading the bytes through a
// pointer that may not be aligned for it.
LONG DibWidth(const GlobalBlock& dib)
{
  BITMAPINFOHEADER header;
  std::memcpy(&header, dib.Data(), sizeof header);
  return header.biWidth;
}

class DrawingIconTest : public testing::Test {
protected:
  DrawingIconTest()
  {
    // Installing returns the maker that was there before, which the destructor puts back so that
    // other tests are not affected.
    m_previous = InstallIconMaker([](std::vector<std::unique_ptr<kShape>> members) -> std::unique_ptr<kShape> {
      return std::make_unique<FakeIcon>(std::move(members));
    });
    m_drawing.SetProperty(21, "site");
  }
  ~DrawingIconTest() override { InstallIconMaker(m_previous); }

  // The height of 64 set here is the side that the rendered icon must have. It is declared before
  // the drawing, so the profile is in place when the drawing is made.
  TempProfile m_profile{"[BaseDrawings]\nIconHeight=64\n"};
  TempGlobals m_globals;
  FakeStringTable m_strings;
  IconMaker m_previous;
  kDrawing m_drawing{"Plan", kDgmScale(2, 2, 20.0, 762)};
};

TEST_F(DrawingIconTest, RenderedIconIsASquareBitmapOfIconHeightStampedWithTheChangeCount)
{
  m_drawing.Qry_History().SetChangeCount(7);
  m_drawing.Exec_RenderIcon();
  const auto* icon = dynamic_cast<const kBM*>(m_drawing.Qry_Icon());
  ASSERT_NE(icon, nullptr);
  const GlobalBlock dib = icon->Qry_PackedDib();
  ASSERT_FALSE(dib.IsNull());
  BITMAPINFOHEADER header;
  std::memcpy(&header, dib.Data(), sizeof header);
  EXPECT_EQ(header.biWidth, 64);
  // A bitmap stored from the top row down has a negative height, so the sign is dropped before
  // comparing.
  EXPECT_EQ(std::abs(header.biHeight), 64);
  EXPECT_EQ(icon->Qry_Property(83), "7");
}

// The colours are passed background first, then frame. Pixels 0 and 19 are the outermost of 20 and
// show the frame; 10 lies inside and shows the background.
TEST_F(DrawingIconTest, SizedDibIsFramedInTheFrameColourOverTheBackground)
{
  const GlobalBlock dib = m_drawing.Qry_SizedDib(20, 20, 0x00FF00, 0x0000FF);
  ASSERT_FALSE(dib.IsNull());
  EXPECT_EQ(DibWidth(dib), 20);
  const auto parsed = Dib::FromPacked(std::span<const std::uint8_t>(dib.Data(), dib.Size()));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->Pixel(0, 0), 0x0000FFu);
  EXPECT_EQ(parsed->Pixel(19, 19), 0x0000FFu);
  EXPECT_EQ(parsed->Pixel(10, 10), 0x00FF00u);
}

TEST_F(DrawingIconTest, IconShapeHoldsTheMarkedCloneAtTheOriginAndTheLabelBoxUnderIt)
{
  // The bitmap is placed well away from the origin, so a top of 0 later on proves that the clone
  // was moved.
  auto bitmap = std::make_unique<kBM>(SRect(1000, 900, 1200, 500), SolidDib(8, 8));
  bitmap->SetProperty(57, "sym-7");
  m_drawing.Exec_SetIcon(std::move(bitmap));
  const std::unique_ptr<kShape> made = m_drawing.Qry_IconShape("Kitchen", SIZE{300, 60}, ksText());
  auto* icon = dynamic_cast<FakeIcon*>(made.get());
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->members.size(), 2u);
  const kShape& clone = *icon->members[0];
  EXPECT_NE(dynamic_cast<const kBM*>(&clone), nullptr);
  EXPECT_NE(clone.Qry_Flag(1, ShapeFlag::kIconBorderDraw), 0u);
  const SRect cloneBounds = clone.Qry_Bounds();
  EXPECT_EQ(cloneBounds.top, 0);
  const auto* label = dynamic_cast<const kCfWrap*>(icon->members[1].get());
  ASSERT_NE(label, nullptr);
  const SRect box = label->Qry_Bounds();
  // Bounds take the outline's width on each side.
  EXPECT_NEAR(box.right - box.left, 300, 2);
  // Centred at x 0, at the clone's bottom less half the box less its top less one.
  EXPECT_EQ((box.left + box.right) / 2, 0);
  // The box is 60 high, so its centre lies 30 lower, plus a gap of 1: a clone with its top at 0
  // and its bottom at -400 would put the centre at -431.
  EXPECT_EQ((box.top + box.bottom) / 2, cloneBounds.bottom - 30 - cloneBounds.top - 1);
  EXPECT_EQ(made->Qry_Property(57), "sym-7") << "the icon's properties";
  // Property 17 holds the drawing's name and not the label text passed in.
  EXPECT_EQ(made->Qry_Property(17), "Plan");
}

// The fallback has a single part, so the label is left out here. Property 21 comes from the
// fixture's drawing and shows whose properties are used when there is no icon.
TEST_F(DrawingIconTest, WithoutAnIconTheShapeIsABlueFramedWhiteRectangleWithTheDrawingsProperties)
{
  const std::unique_ptr<kShape> made = m_drawing.Qry_IconShape("Kitchen", SIZE{300, 60}, ksText());
  auto* icon = dynamic_cast<FakeIcon*>(made.get());
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->members.size(), 1u);
  const SRect bounds = icon->members[0]->Qry_Bounds();
  // Bounds take the outline's width on each side.
  EXPECT_NEAR(bounds.right - bounds.left, 56, 2);
  EXPECT_NEAR(bounds.top - bounds.bottom, 32, 2);
  EXPECT_NEAR(bounds.left, 0, 1);
  EXPECT_NEAR(bounds.bottom, 0, 1);
  EXPECT_EQ(made->Qry_Property(21), "site");
  EXPECT_EQ(made->Qry_Property(17), "Plan");
}

// The flag is cleared on the clone alone; the drawing's own icon must still have it afterwards.
TEST_F(DrawingIconTest, CloneOfABitmapIconDropsTheBorderFlag)
{
  auto bitmap = std::make_unique<kBM>(SolidDib(4, 4));
  bitmap->SetFlag(1, ShapeFlag::kIconBorderDraw, true);
  m_drawing.Exec_SetIcon(std::move(bitmap));
  const std::unique_ptr<kShape> clone = m_drawing.Qry_IconClone();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Qry_Flag(1, ShapeFlag::kIconBorderDraw), 0u);
  EXPECT_NE(m_drawing.Qry_Icon()->Qry_Flag(1, ShapeFlag::kIconBorderDraw), 0u);
}

TEST_F(DrawingIconTest, AnIconThatIsNoBitmapCountsAsNoneForCopyCloneAndBase64)
{
  m_drawing.SetIcon(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10));
  m_drawing.Qry_Icon()->SetProperty(57, "sym-9");
  LogCapture log;
  EXPECT_EQ(m_drawing.Qry_IconClone(), nullptr);
  CMemFile target;
  EXPECT_EQ(m_drawing.Exec_CopyIcon(target), 0);
  EXPECT_EQ(m_drawing.Qry_IconBase64(), "");
  // An icon of another kind is an ordinary case, so the empty text must come without an error in
  // the log.
  EXPECT_TRUE(LogMessages(log.Text(), "ERR ").empty());
  EXPECT_EQ(m_drawing.Qry_IconSymbolId(), "sym-9") << "any icon's property";
  EXPECT_NE(m_drawing.Qry_IconShape("x", SIZE{10, 10}, ksText()), nullptr);
}

TEST_F(DrawingIconTest, BitmapIconCopiesAndGivesItsPictureFileAsBase64)
{
  m_drawing.Exec_SetIcon(std::make_unique<kBM>(SolidDib(4, 4)));
  const auto* icon = dynamic_cast<const kBM*>(m_drawing.Qry_Icon());
  const std::vector<BYTE> picture(icon->Qry_Picture().begin(), icon->Qry_Picture().end());
  CMemFile target;
  // These 16 bytes leave the position behind them. The copy must still start at the beginning, or
  // the old text would be read back in front of the picture.
  target.Write("old bytes beyond", 16);
  EXPECT_EQ(m_drawing.Exec_CopyIcon(target), 1);
  target.SeekToBegin();
  EXPECT_EQ(ReadFileBytes(target), picture);
  // The expected text is encoded from the same picture bytes, so the test compares the two routes
  // and not a fixed string.
  CMemFile source(picture.data(), picture.size());
  std::string expected;
  ASSERT_TRUE(ReadFileBase64(source, expected));
  EXPECT_EQ(m_drawing.Qry_IconBase64(), expected);
}

// Unlike an icon of another kind, a bitmap shape with nothing in it counts as a failure: the text
// is empty and exactly one error is logged.
TEST_F(DrawingIconTest, ABitmapIconWithoutPictureLogsTheBase64Failure)
{
  m_drawing.Exec_SetIcon(std::make_unique<kBM>());
  LogCapture log;
  EXPECT_EQ(m_drawing.Qry_IconBase64(), "");
  const std::vector<std::string> errors = LogMessages(log.Text(), "ERR ");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Failed to get base 64 for icon.");
}

}  // namespace
}  // namespace drawing_icon_test
