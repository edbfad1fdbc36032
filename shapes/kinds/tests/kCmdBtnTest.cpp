/*
 * Checks a push button shape through the style it starts with, the pixels it paints and the bytes
 * it archives. The fixture gives each test a fresh 120 by 120 bitmap painted white, so a pixel the
 * shape does not reach reads back white. Every test builds its button from the same rectangle, x
 * 40 to 90 and y 50 to 80, which leaves room around it for the frame. Copies, rotation requests
 * and selection painting are then compared with that button's state before the step.
 */
#include "shapes/kinds/kCmdBtn.h"

#include "afx/CRuntimeClass.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kcmdbtn_test {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kLightGrey = 0xC0C0C0;
// Equal to kLightGrey, so a pixel test cannot tell the face from a light edge by colour alone; the
// position has to do that.
constexpr COLORREF kSilver = 0xC0C0C0;
// COLORREF keeps red in its lowest byte.
constexpr COLORREF kRed = 0x0000FF;

// A style without a fill colour yields 0x1000000, one above the largest 24-bit colour, so it
// cannot match any of the constants above by accident.
COLORREF FillOf(const kShape& shape)
{
  viColor colour;
  return shape.Qry_Style().Qry_FillColor(colour) ? colour.Qry_RGB() : kWhite + 1;
}

COLORREF LineOf(const kShape& shape)
{
  viColor colour;
  return shape.Qry_Style().Qry_LineColor(colour) ? colour.Qry_RGB() : kWhite + 1;
}

class kCmdBtnTest : public ::testing::Test {
protected:
  // Figure kinds are registered before a test body builds its first shape, and the white ground is
  // laid after the members below exist.
  kCmdBtnTest()
  {
    RegisterClosedFigureKinds();
    m_device.FillSolidRect(0, 0, 120, 120, kWhite);
  }
  COLORREF Pixel(int x, int y) const { return m_device.GetPixel(x, y); }

  TempProfile m_profile;
  // The order of these three matters: the device is made for the bitmap and the SDC keeps a
  // pointer to the device, so each must be built after, and destroyed before, the one it rests on.
  CBitmap m_bitmap{120, 120, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  SDC m_sdc{&m_device, kDgmScale(), false};
};

TEST_F(kCmdBtnTest, AButtonFromARectangleHasNoOutlineAndASilverFace)
{
  const kCmdBtn button(SRect(40, 80, 90, 50));
  EXPECT_EQ(LineOf(button), viColor::kTransparent);
  EXPECT_EQ(FillOf(button), kSilver);
  EXPECT_FALSE(button.Qry_Style().Qry_FlagBits(kStyle::kFlagNoFill));
  // A default-built button has no figure at all, so code that takes any kCmdBtn must allow for a
  // null here.
  EXPECT_EQ(kCmdBtn().Qry_Figure(), nullptr);
}

TEST_F(kCmdBtnTest, ItsFrameIsBevelledThreePixelsOutsideItsBounds)
{
  kCmdBtn button(SRect(40, 80, 90, 50));
  button.Draw(m_sdc);
  // The logical units of the default scale are the bitmap's pixels, y down.
  const SRect b = button.Qry_Bounds();
  const int left = b.left;
  const int right = b.right;
  // The rectangle is given with 80 before 50, so the smaller value is taken as the upper pixel row
  // whichever way round the bounds hold them.
  const int top = std::min(b.top, b.bottom);
  const int bottom = std::max(b.top, b.bottom);
  const int middleY = (top + bottom) / 2;
  const int middleX = (left + right) / 2;
  struct Case {
    const char* name;
    int x;
    int y;
    COLORREF colour;
  };
  // The frame is uneven. With a left edge of 40, columns 37, 38 and 39 are light grey, white and
  // light grey, while a right edge of 90 gives grey at 91, black at 92 and untouched white at 93.
  // Sampling on the middle lines keeps clear of the corners, where the sides meet.
  const Case cases[] = {
      {"outside on the left", left - 4, middleY, kWhite},
      {"left: light grey over black", left - 3, middleY, kLightGrey},
      {"left: white", left - 2, middleY, kWhite},
      {"left: light grey", left - 1, middleY, kLightGrey},
      {"right: the black ring", right + 2, middleY, kBlack},
      {"right: grey", right + 1, middleY, kGrey},
      {"outside on the right", right + 3, middleY, kWhite},
      {"bottom: the black ring", middleX, bottom + 2, kBlack},
      {"bottom: grey", middleX, bottom + 1, kGrey},
      {"top: light grey over black", middleX, top - 3, kLightGrey},
      {"top: white", middleX, top - 2, kWhite},
      {"the face", middleX, middleY, kSilver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Pixel(c.x, c.y), c.colour);
  }
}

TEST_F(kCmdBtnTest, ACloneIsAPlainButtonOverTheSameBounds)
{
  kCmdBtn button(SRect(40, 80, 90, 50));
  // Centred on 65, 65 and 50 by 30 in size, the rounded figure fills the same bounds as the
  // rectangle, so the clone can differ in kind while its bounds stay equal.
  button.Exec_AdoptFigure(std::make_unique<cfRndRect>(SPoint(65, 65), 50, 30, 8, 0.0));
  LOGFONT font;
  InitDefaultLogFont(font);
  button.Qry_Style().Exec_EnsureText(font, 1, 1)->SetText("Go");
  button.Qry_Style().SetFill(kRed, kCmdBtn::kSolidFill, 0);

  // Clone carries over the bounds only: the rounded figure, the text and the red fill set above
  // must all be missing from the copy, which has the defaults of a new button.
  const std::unique_ptr<kShape> clone = button.Clone();
  const auto* copy = dynamic_cast<const kCmdBtn*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_Bounds(), button.Qry_Bounds());
  EXPECT_EQ(copy->Qry_FigureKind(), kCmdBtn(SRect(40, 80, 90, 50)).Qry_FigureKind()) << "square corners";
  EXPECT_EQ(dynamic_cast<const cfRndRect*>(copy->Qry_Figure()), nullptr);
  EXPECT_EQ(copy->Qry_Style().Qry_Text(), nullptr);
  EXPECT_EQ(FillOf(*copy), kSilver);
  EXPECT_EQ(LineOf(*copy), viColor::kTransparent);
  // With no figure there are no bounds to copy, and the result is null rather than an empty
  // button.
  EXPECT_EQ(kCmdBtn().Clone(), nullptr);
}

TEST_F(kCmdBtnTest, RotationIsNeitherOfferedNorDone)
{
  FakeWindow window;
  FakeCmdMachine machine;
  machine.path = {4, 9};
  kCmdBtn button(SRect(40, 80, 90, 50));
  const std::string before = button.Qry_Measurements({});
  std::string unused;
  // Each command is tried both ways: the query must report it disabled, and sending it regardless
  // must leave nothing recorded in the machine.
  for (UINT command : {33148u, 33150u, 33153u, 33156u}) {
    SCOPED_TRACE(command);
    EXPECT_FALSE(button.Qry_CommandEnabled(command, unused));
    event_cmd event(command, &window);
    button.Ntfy_event(event, machine);
  }
  EXPECT_TRUE(machine.commands.empty());
  button.Exec_Rotate(1.0);
  // The pivot lies far from the button, so even a small turn would shift its position and show up
  // in the measurements.
  button.Exec_RotateAround(0.5, SPoint(500, -300));
  EXPECT_EQ(button.Qry_Measurements({}), before);
  EXPECT_FALSE(button.Qry_RotateEnabled());
}

TEST_F(kCmdBtnTest, TheArchiveFormIsSchemaOneBeforeTheClosedFigureForm)
{
  kCmdBtn button(SRect(40, 80, 90, 50));
  // Wrapping the same button as a plain closed figure gives the reference bytes, so the test does
  // not depend on the layout of that form.
  kCfWrap plain(button);
  // The button's own part is this single leading byte; everything after it must match the closed
  // figure's bytes exactly.
  std::vector<BYTE> expected{1};
  const std::vector<BYTE> closed = BlockBytes(SaveObjectToGlobalMem(plain));
  expected.insert(expected.end(), closed.begin(), closed.end());
  EXPECT_EQ(BlockBytes(SaveObjectToGlobalMem(button)), expected);

  const std::unique_ptr<kShape> loaded = ReadShapeFromGlobalMem(WriteShapeToGlobalMem(button));
  const auto* copy = dynamic_cast<const kCmdBtn*>(loaded.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_Bounds(), button.Qry_Bounds());
  EXPECT_EQ(FillOf(*copy), kSilver);
  const CRuntimeClass* cls = CRuntimeClass::FromName("kCmdBtn");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->Schema(), 1u);
}

TEST_F(kCmdBtnTest, PaintingTheSelectionLeavesTheStoredStyleAsItWas)
{
  kCmdBtn button(SRect(40, 80, 90, 50));
  LOGFONT font;
  InitDefaultLogFont(font);
  button.Qry_Style().Exec_EnsureText(font, 1, 1)->SetText("Go");
  button.Qry_Style().SetFill(kRed, kCmdBtn::kSolidFill, 0);
  // The bytes, taken after the text and fill are set, catch any change to the archived state that
  // the separate checks below do not name.
  const std::vector<BYTE> before = BlockBytes(SaveObjectToGlobalMem(button));
  LOGFONT ownFont;
  // Whether the text has its own font is noted first, because painting must not leave one behind
  // where there was none.
  const bool hadOwnFont = button.Qry_Style().Qry_Text()->Qry_Font(ownFont);

  button.Draw_Handles(m_sdc);
  // A point of the face away from the centred text.
  EXPECT_EQ(Pixel(43, 53), kSilver) << "pressed: silver over the red fill";
  // The ground is wiped so that the second reading comes from Draw and not from what Draw_Handles
  // left there.
  m_device.FillSolidRect(0, 0, 120, 120, kWhite);
  button.Draw(m_sdc);
  EXPECT_EQ(Pixel(43, 53), kRed) << "unselected: the stored fill";

  EXPECT_EQ(FillOf(button), kRed);
  LOGFONT after;
  EXPECT_EQ(button.Qry_Style().Qry_Text()->Qry_Font(after), hadOwnFont) << "no font of its own afterwards";
  EXPECT_EQ(BlockBytes(SaveObjectToGlobalMem(button)), before);
}
}  // namespace kcmdbtn_test
