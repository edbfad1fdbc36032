/*
 * Checks how a street's name label is placed, pulled in, styled, measured, painted and stored.
 * Placement tests give the label a box first, because the limits depend on its height, then call
 * Exec_Place with a clearance or Exec_PlaceAt with a point and read back the relative position,
 * the signed offset and the box centre. Drags and new labels find their street through a path that
 * the fake drawing resolves. Paint tests draw on a bitmap with a substitute text measurer and
 * watch whether the box changes.
 */
#include "streets/components/kSCName.h"

#include "core/testing/GlobalsFixture.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/text/FixedTextMeasurer.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/ShapeFakes.h"
#include "streets/components/tests/ComponentTestSupport.h"
#include "streets/components/tests/StreetFakes.h"
#include "tests/support/TempProfile.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
// StreetDrawing answers this path with its street. The tests that need a label off a street put 99
// in place of the street id, which finds nothing.
const std::vector<DWORD> kStreetPath{FakeStreet::kLayerId, FakeStreet::kStreetId};

// A label with a box of the size, unplaced.
std::unique_ptr<kSCName> LabelWithBox(std::int32_t width, std::int32_t height)
{
  auto label = std::make_unique<kSCName>();
  label->SetLabelBox(cfRect(SPoint(0, 0), width, height, 0.0));
  return label;
}

// The smallest distance of the box's corners from the straight axis along x.
double NearestCorner(const kSCName& label)
{
  // The axis lies on y = 0, so the distance is just the size of y. Going through the corners
  // instead of the centre keeps the result right for a turned box.
  double nearest = 1e300;
  for (const SPoint& corner : label.Qry_LabelBox().Qry_Corners())
    nearest = std::min(nearest, std::fabs(static_cast<double>(corner.y)));
  return nearest;
}

// The room beyond either end is two box heights as a share of the axis length: 2 x 50 / 1000 =
// 0.1, so positions run from -0.1 to 1.1. Without a height the range is 0 to 1.
TEST(kSCName, ThePositionIsClampedToTheAxisOrTwoBoxHeightsBeyond)
{
  struct Case {
    const char* name;
    std::int32_t height;
    double position;
    double clamped;
  };
  for (const Case& c :
       {Case{"no box, before the start", 0, -0.5, 0.0}, Case{"no box, past the end", 0, 1.7, 1.0},
        Case{"box of 50: 100 units before the start", 50, -0.5, -0.1},
        Case{"box of 50: 100 units past the end", 50, 1.7, 1.1}, Case{"box of 50, inside", 50, 0.4, 0.4}})
  {
    const auto label = LabelWithBox(c.height > 0 ? 80 : 0, c.height);
    label->SetRelativePosition(c.position);
    // A clearance this large never pulls the label towards the axis, so only the clamping along it
    // is tested.
    label->Exec_Place(StraightAxis(), 1e9);
    EXPECT_DOUBLE_EQ(label->Qry_RelativePosition(), c.clamped) << c.name;
    // The box must follow the clamped position, not the one that was set: 1.1 gives x = 1100,
    // beyond the end of the axis.
    EXPECT_EQ(label->Qry_LabelBox().Qry_FigureCenter().x, std::lround(c.clamped * 1000)) << c.name;
  }
}

TEST(kSCName, ALabelDraggedFarComesBackToTheDragClearance)
{
  StreetDrawing drawing;
  FakeCmdMachine machine;
  machine.drawing = &drawing;
  // The drawing finds the street only by a path of two ids, so the label's own id at the end has
  // to be left off for the lookup.
  machine.path = {FakeStreet::kLayerId, FakeStreet::kStreetId, 3};
  const auto label = LabelWithBox(80, 40);
  // Exec_PlaceAt takes the point as it is, which leaves an offset of -2000. The pull towards the
  // axis happens at the end of the drag.
  label->Exec_PlaceAt(drawing.street.axis, SPoint(500, -2000));
  event_mouse event;
  label->Exec_EndDrag(event, machine);
  // (400 + 100) / 2 = 250 from the axis to the nearest corner, on the negative side.
  EXPECT_NEAR(NearestCorner(*label), 250.0, 0.5);
  // The offset goes to the box centre, so half the height of 40 comes on top of the clearance: 250
  // + 20 = 270, with the sign of the side kept.
  EXPECT_NEAR(label->Qry_Offset(), -270.0, 0.5);
  // A layout's clearance of 2.5 x 100 + 0.5 x 400 = 450 leaves it where it is.
  label->Exec_Place(drawing.street.axis, Qry_LayoutNameClearance(drawing.street));
  EXPECT_NEAR(label->Qry_Offset(), -270.0, 0.5);
  // Beyond it, a layout pulls it in to 450.
  label->SetOffset(-900.0);
  // At -900 the nearest corners are 880 from the axis, which is over the limit of 450.
  label->Exec_Place(drawing.street.axis, Qry_LayoutNameClearance(drawing.street));
  EXPECT_NEAR(NearestCorner(*label), 450.0, 0.5);
}

TEST(kSCName, AnEndOfDragOffAStreetOnlyEndsTheDrag)
{
  StreetDrawing drawing;
  FakeCmdMachine machine;
  machine.drawing = &drawing;
  // Without a street there are no widths to work out a clearance from, so the offset stays where
  // the drop put it.
  machine.path = {FakeStreet::kLayerId, 99, 3};
  const auto label = LabelWithBox(80, 40);
  label->Exec_PlaceAt(drawing.street.axis, SPoint(500, -2000));
  event_mouse event;
  label->Exec_EndDrag(event, machine);
  EXPECT_DOUBLE_EQ(label->Qry_Offset(), -2000.0);
}

TEST(kSCName, ALabelDroppedOnTheAxisKeepsAPositiveZeroOffset)
{
  const auto label = LabelWithBox(80, 40);
  label->Exec_PlaceAt(StraightAxis(), SPoint(300, 0));
  EXPECT_EQ(label->Qry_Offset(), 0.0);
  // Negative zero compares equal to 0.0, so the check above cannot tell them apart. The sign
  // matters because the offset is stored as a double, and the two zeros have different bytes.
  EXPECT_FALSE(std::signbit(label->Qry_Offset()));
  EXPECT_DOUBLE_EQ(label->Qry_RelativePosition(), 0.3);
  label->Exec_PlaceAt(StraightAxis(), SPoint(300, -40));
  EXPECT_DOUBLE_EQ(label->Qry_Offset(), -40.0);
}

TEST(kSCName, AZeroLengthAxisKeepsPositionAndOffset)
{
  // With both ends on one point the axis has no direction and no length to divide by, so neither
  // placement can work out a position.
  const olLn point(SPoint(50, 50), SPoint(50, 50));
  const auto label = LabelWithBox(80, 40);
  label->SetRelativePosition(0.6);
  label->SetOffset(-30.0);
  label->Exec_Place(point, 10.0);
  label->Exec_PlaceAt(point, SPoint(500, 500));
  EXPECT_DOUBLE_EQ(label->Qry_RelativePosition(), 0.6);
  EXPECT_DOUBLE_EQ(label->Qry_Offset(), -30.0);
  // The box has not even moved to the axis point (50, 50): both calls leave the label wholly
  // untouched.
  EXPECT_EQ(label->Qry_LabelBox().Qry_FigureCenter(), SPoint(0, 0));
}

TEST(kSCName, TheTextBoxGrowsByItsMarginsAndFollowsTheAlignments)
{
  kSCName label;
  // The label box runs from (-100, 50) to (100, -50), with top as the larger y. Aligned left and
  // top, the 122 x 62 box starts at (-100, 50) and ends at -100 + 122 = 22 and 50 - 62 = -12.
  // Right and bottom count back from (100, -50) in the same way.
  label.SetLabelBox(cfRect(SPoint(0, 0), 200, 100, 0.0));
  struct Case {
    const char* name;
    std::int16_t margin;
    BYTE horz;
    BYTE vert;
    SRect box;  // left, top, right, bottom
  };
  for (const Case& c : {
           Case{"no margin, centred", 0, 1, 1, SRect{-50, 25, 50, -25}},
           Case{"margin 1 gives 122 x 62", 1, 1, 1, SRect{-61, 31, 61, -31}},
           Case{"left and top", 1, 0, 0, SRect{-100, 50, 22, -12}},
           Case{"right and bottom", 1, 2, 2, SRect{-22, 12, 100, -50}},
           Case{"other values centre", 1, 7, 3, SRect{-61, 31, 61, -31}},
       })
  {
    const SRect box = label.Qry_TextBoxFor(SIZE{100, 50}, c.margin, c.horz, c.vert);
    EXPECT_EQ(box.left, c.box.left) << c.name;
    EXPECT_EQ(box.top, c.box.top) << c.name;
    EXPECT_EQ(box.right, c.box.right) << c.name;
    EXPECT_EQ(box.bottom, c.box.bottom) << c.name;
  }
}

class kSCNameGlobals : public GlobalsFixture {};

TEST_F(kSCNameGlobals, ANewLabelTakesTheWholeTypefaceAndSitsHalfALaneOut)
{
  // The face name is in place before the globals load. It has several words, so a name cut at a
  // space would fail, and its 26 characters still fit lfFaceName.
  m_install.WriteProfile("[Fonts]\r\nTypeFaceShapes=Liberation Serif Condensed\r\n");
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  StreetDrawing drawing;
  const kSCName label("Main Street", &drawing, kStreetPath);
  const ksText* text = label.Qry_Style().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(label.Qry_Text(), "Main Street");
  EXPECT_STREQ(text->Qry_LogFont().lfFaceName, "Liberation Serif Condensed");
  EXPECT_EQ(text->Qry_LogFont().lfHeight, -240);
  EXPECT_EQ(text->Qry_LogFont().lfCharSet, 1);
  BYTE align = 0;
  ASSERT_TRUE(text->Qry_HorzAlign(align));
  EXPECT_EQ(align, 1);
  ASSERT_TRUE(text->Qry_VertAlign(align));
  EXPECT_EQ(align, 1);
  viColor colour;
  ASSERT_TRUE(text->Qry_BkColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), viColor::kTransparent);
  ASSERT_TRUE(label.Qry_Style().Qry_LineColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), viColor::kTransparent);
  ASSERT_TRUE(label.Qry_Style().Qry_FillColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), 0xFFFFFFu);
  // Half the fake street's lane width of 100. The x of 300 below comes from the starting position
  // of 0.3 on an axis 1000 long.
  EXPECT_DOUBLE_EQ(label.Qry_Offset(), 50.0);
  EXPECT_EQ(label.Qry_LabelBox().Qry_FigureCenter(), SPoint(300, 50));
}

TEST(kSCName, ANewLabelTakesTheTextStylesWholeFontAndOffAStreetStaysUnplaced)
{
  StreetDrawing drawing;
  LOGFONT styled{};
  styled.lfHeight = 300;
  styled.lfWeight = 700;
  SetLogFontFace(styled, "DejaVu Sans");
  drawing.font = styled;
  // The drawing has a street, but not under this path, so there is no lane width to halve and the
  // offset stays 0 instead of 50.
  const kSCName label("Elm", &drawing, {FakeStreet::kLayerId, 99});
  const LOGFONT& font = label.Qry_Style().Qry_Text()->Qry_LogFont();
  EXPECT_STREQ(font.lfFaceName, "DejaVu Sans");
  EXPECT_EQ(font.lfHeight, 300);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_DOUBLE_EQ(label.Qry_Offset(), 0.0);
  EXPECT_DOUBLE_EQ(label.Qry_RelativePosition(), 0.3);
}

class kSCNamePaint : public ::testing::Test {
protected:
  kSCNamePaint() : m_bitmap(200, 200, 32), m_device(CDC::ForBitmap(m_bitmap))
  {
    m_device.SetTextMeasurer(std::make_shared<FixedTextMeasurer>());
  }

  TempProfile m_profile;
  // The order of these members matters: the device is built on the bitmap and the SDC takes the
  // device's address. Members are built in this order and destroyed in reverse.
  CBitmap m_bitmap;
  CDC m_device;
  SDC m_dc{&m_device, kFeet, false};
};

TEST_F(kSCNamePaint, AnEmptyTextDrawsNothingAndIsMeasuredOnX)
{
  kSCName label("", nullptr, {});
  label.Qry_Style().Qry_Text()->SetMargin(0);
  label.SetLabelBox(cfRect(SPoint(0, 0), 7, 7, 0.0));
  label.Draw(m_dc);
  EXPECT_EQ(label.Qry_LabelBox().Qry_Width(), 7) << "not re-measured: nothing drawn";
  kSCName x("X", nullptr, {});
  x.Qry_Style().Qry_Text()->SetMargin(0);
  // The text box is aligned inside the label box, so both labels need the same one before their
  // edges can be compared.
  x.SetLabelBox(label.Qry_LabelBox());
  const SRect box = label.Qry_TextBox(m_dc);
  const SRect expected = x.Qry_TextBox(m_dc);
  // With the margin at 0 the width can only come from measured text, which shows that the empty
  // label was not measured as empty.
  EXPECT_GT(box.right - box.left, 0);
  EXPECT_EQ(box.left, expected.left);
  EXPECT_EQ(box.right, expected.right);
  EXPECT_EQ(box.top, expected.top);
}

TEST_F(kSCNamePaint, ACopyReMeasuresItsBoxAtTheNextPaint)
{
  kSCName label("Oak Avenue", nullptr, {});
  label.Draw(m_dc);
  const std::int32_t measured = label.Qry_LabelBox().Qry_Width();
  ASSERT_GT(measured, 0);
  // Setting the box does not clear the extent remembered from the first paint. The next paint
  // measures the same extent, sees no change and leaves the 5 wide box and its rotation alone.
  label.SetLabelBox(cfRect(SPoint(10, 10), 5, 5, 0.5));
  label.Draw(m_dc);
  EXPECT_EQ(label.Qry_LabelBox().Qry_Width(), 5) << "the same extent keeps the box";
  // The clone takes over the box but not the remembered extent, so its first paint counts as a
  // change and sizes the box anew.
  const std::unique_ptr<kShape> copy = label.Clone();
  auto& copied = dynamic_cast<kSCName&>(*copy);
  EXPECT_EQ(copied.Qry_LabelBox().Qry_Width(), 5);
  copied.Draw(m_dc);
  EXPECT_EQ(copied.Qry_LabelBox().Qry_Width(), measured);
  EXPECT_EQ(copied.Qry_LabelBox().Qry_Rotation(), 0.0) << "a new extent clears the rotation";
}

TEST(kSCName, TheRecordRoundTripsByteForByte)
{
  kSCName label;
  label.SetLabelBox(cfRect(SPoint(120, -40), 300, 60, 0.25));
  label.SetRelativePosition(0.75);
  label.SetOffset(-123.5);
  // Each part is stored by itself to build the expected record: a schema byte of 1, the kShape
  // part, the box, then the position before the offset. Changing this order would make stored
  // labels unreadable.
  const std::vector<BYTE> shapePart = StoredBytes([&](CArchive& ar) { label.kShape::Serialize(ar); });
  cfRect box = label.Qry_LabelBox();
  const std::vector<BYTE> boxPart = StoredBytes([&](CArchive& ar) { box.Serialize(ar); });
  const std::vector<BYTE> numbers = StoredBytes([&](CArchive& ar) { ar << 0.75 << -123.5; });
  EXPECT_EQ(StoredBytes([&](CArchive& ar) { label.Serialize(ar); }), Joined({{1}, shapePart, boxPart, numbers}));
  // The contents form leaves out the schema byte and the kShape part.
  EXPECT_EQ(StoredBytes([&](CArchive& ar) { label.SerializeContents(ar); }), Joined({boxPart, numbers}));

  const std::vector<BYTE> bytes = StoredObject(label);
  const auto read = LoadedObject<kSCName>(bytes);
  ASSERT_TRUE(read);
  EXPECT_DOUBLE_EQ(read->Qry_RelativePosition(), 0.75);
  EXPECT_DOUBLE_EQ(read->Qry_Offset(), -123.5);
  // Storing the object again also catches a lost field that the two checks above do not look at.
  EXPECT_EQ(StoredObject(*read), bytes);
}
}  // namespace
