/*
 * Exercises the editing operations of ksFill: stepping the gradient angle, placing a centre
 * gradient by a point on a shape, and marking and clearing inherited colours. The tests build a
 * fill through its setters, run an operation and then mostly read the raw colour and parameter
 * maps, because the answering methods can cover a missing entry with a default. The marking tests
 * hand in a kBroadcastResources, whose changed count tells whether the call altered the fill, and
 * repeat the call to show that a second pass changes nothing.
 */
#include "core/base/MathUtil.h"
#include "geometry/SPoint.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksFill.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace ks_fill_editing_test {
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A shape whose gradient fill area is given.
class AreaShape : public kShape {
public:
  explicit AreaShape(const kRect& area) : m_area(area) {}
  bool Qry_FillRect(kRect& rect) const override
  {
    rect = m_area;
    return true;
  }

private:
  kRect m_area;
};

// Reads the parameter map directly instead of asking Qry_FillAngle, which answers a default (15
// degrees for centre gradients, 0 otherwise) when no angle is stored and so could not show that
// the entry was removed.
std::optional<std::int16_t> StoredAngle(const ksFill& fill)
{
  const auto found = fill.Qry_Parameters().find(ksFill::kAngle);
  if (found == fill.Qry_Parameters().end())
    return std::nullopt;
  return found->second;
}

TEST(ksFillEditing, AngleSteppingTable)
{
  // Linear types step by whole degrees after rounding, so 10.4 becomes 10, then 11, stored as 660.
  // Centre types above 17 degrees step by the number of segments in a full turn: 30 degrees is 12
  // segments, so up gives 360 / 11 = 32.73 degrees, stored as 1964. At least 4 segments remain,
  // which is why an increase from 120 degrees lands on 90.
  const struct {
    const char* name;
    WORD type;
    double degrees;
    bool increase;
    std::optional<std::int16_t> stored;  // sixtieths of a degree; none when removed
  } cases[] = {
      {"linear: one degree up", 5, 0.0, true, 60},
      {"linear: 359 up wraps to none", 5, 359.0, true, std::nullopt},
      {"linear: one degree down", 6, 40.0, false, 39 * 60},
      {"linear: rounds to whole degrees first", 7, 10.4, true, 11 * 60},
      {"centre: 30 up is 11 segments", 21, 30.0, true, static_cast<std::int16_t>(RoundToInt(360.0 / 11 * 60))},
      {"centre: 30 down is 13 segments", 22, 30.0, false, static_cast<std::int16_t>(RoundToInt(360.0 / 13 * 60))},
      {"centre: 120 up stops at 4 segments", 21, 120.0, true, 90 * 60},
      {"centre: 18 up goes by segments", 21, 18.0, true, static_cast<std::int16_t>(RoundToInt(360.0 / 19 * 60))},
      {"centre: 17 down is one degree", 21, 17.0, false, 16 * 60},
      {"centre: 16 up is one degree", 21, 16.0, true, 17 * 60},
      {"centre: 15 down clamped back to 15", 21, 15.0, false, 15 * 60},
      {"solid: nothing", 1, 0.0, true, std::nullopt},
  };
  for (const auto& c : cases) {
    ksFill fill;
    fill.BeginGradient(viColor(kRed), c.type);
    // The table is in degrees but the setter takes radians. A start of 0 stores no angle, so the
    // first case also covers stepping from a missing entry.
    fill.SetFillAngle(c.degrees * kPi / 180.0);
    if (c.increase)
      fill.Exec_IncreaseFillAngle();
    else
      fill.Exec_DecreaseFillAngle();
    EXPECT_EQ(StoredAngle(fill), c.stored) << c.name;
  }
}

TEST(ksFillEditing, CentreFromAPointAndBackOnARotatedArea)
{
  // The area is centred on (1000, 500) and turned by 0.6, so a conversion that left out the
  // rotation would miss the points away from the centre.
  const AreaShape shape(kRect(SPoint(1000, 500), 800, 400, 0.6));
  ksFill fill;
  fill.SetCentreGradient(0.5, 0.0, kPi / 6, viColor(kRed), viColor(kBlue));
  for (const SPoint point : {SPoint(1100, 620), SPoint(900, 400), SPoint(1000, 500), SPoint(700, 650)}) {
    fill.SetGradientCentreFromPoint(shape, point);
    SPoint back;
    ASSERT_TRUE(fill.Qry_GradientCentrePoint(shape, back));
    // The centre is stored as whole ten-thousandths of the area, so the way back goes through
    // rounding. One unit of the 800 width is 12.5 such steps, which leaves a tolerance of one unit
    // ample.
    EXPECT_LE(std::abs(back.x - point.x), 1) << point.x << "," << point.y;
    EXPECT_LE(std::abs(back.y - point.y), 1) << point.x << "," << point.y;
  }

  // The centre of the area is halfway across and on the middle line.
  fill.SetGradientCentreFromPoint(shape, SPoint(1000, 500));
  EXPECT_EQ(fill.Qry_Parameters().at(ksFill::kCentreX), 5000);
  EXPECT_EQ(fill.Qry_Parameters().at(ksFill::kCentreY), 0);

  // A linear gradient has no centre: setting one must leave no stray parameters behind, and asking
  // for it must fail.
  ksFill linear;
  linear.BeginGradient(viColor(kRed), 5);
  linear.SetGradientCentreFromPoint(shape, SPoint(1000, 500));
  EXPECT_TRUE(linear.Qry_Parameters().empty()) << "centre gradients only";
  SPoint none;
  EXPECT_FALSE(linear.Qry_GradientCentrePoint(shape, none));
}

TEST(ksFillEditing, MarkingNeedsTheInheritBroadcast)
{
  ksFill fill;
  fill.SetShadedGradient(viColor(kRed), viColor(kBlue), 0.0, 5);
  kBroadcastResources record;
  // The colour text matches the red start colour, so only the message name can keep the entry from
  // being marked.
  EXPECT_FALSE(fill.Exec_MarkInheritedColour("RECALC", "#FF0000", record));
  EXPECT_EQ(fill.Qry_Colours().at(ksFill::kStartColour), viColor(kRed));
  EXPECT_EQ(record.changed, 0);
}

TEST(ksFillEditing, MarkingFlagsTheNamedColourOnce)
{
  ksFill fill;
  fill.SetFill(viColor(kRed, 30), 1);
  // Gives the solid fill a second entry that does not match the broadcast colour, to show that
  // marking goes entry by entry.
  fill.SetFillPatternColor(viColor::kTransparent, 0);
  kBroadcastResources record;
  ASSERT_TRUE(fill.Exec_MarkInheritedColour("SYMB_COLOR_INHERIT", "#FF0000", record));
  viColor marked(kRed, 30);
  marked.SetFlags(viColor::kFlagInherited);
  EXPECT_EQ(fill.Qry_Colours().at(ksFill::kFillColour), marked);
  EXPECT_EQ(fill.Qry_Colours().at(ksFill::kPatternColour), viColor(viColor::kTransparent));
  EXPECT_EQ(record.changed, 1);

  kBroadcastResources again;
  fill.Exec_MarkInheritedColour("SYMB_COLOR_INHERIT", "#FF0000", again);
  EXPECT_EQ(again.changed, 0) << "entries already marked are left alone";

  kBroadcastResources other;
  fill.Exec_MarkInheritedColour("SYMB_COLOR_INHERIT", "#00FF00", other);
  EXPECT_EQ(other.changed, 0);

  // Only marked entries take an inherited colour, so the change to green confirms that the mark
  // took effect.
  fill.ApplyInheritedColour(viColor(kGreen));
  EXPECT_EQ(fill.Qry_Colours().at(ksFill::kFillColour).Qry_RGB(), kGreen);
}

TEST(ksFillEditing, MarkingShadesGradientsOnce)
{
  const struct {
    const char* name;
    WORD type;
  } cases[] = {{"two colours", 5}, {"mirrored", 6}, {"centre", 21}};
  for (const auto& c : cases) {
    ksFill fill;
    if (c.type == 21) {
      fill.SetCentreGradient(0.25, -0.5, kPi / 4, viColor(kRed), viColor(kBlue));
    } else {
      fill.SetShadedGradient(viColor(kRed), viColor(kBlue), 0.3, c.type);
      fill.SetFillAngle(kPi / 3);
    }
    // Copied before marking, so that the later comparison catches a shading step that rebuilds the
    // gradient and loses its angle or position.
    const auto parameters = fill.Qry_Parameters();
    kBroadcastResources record;
    fill.Exec_MarkInheritedColour("SYMB_COLOR_INHERIT", "", record);
    // Both colours get a new brightness, yet the count is 1: it counts the fill, not its entries.
    EXPECT_EQ(record.changed, 1) << c.name;
    EXPECT_EQ(fill.Qry_Type(), c.type) << c.name;
    EXPECT_EQ(fill.Qry_Colours().at(ksFill::kStartColour), viColor(kRed, -15)) << c.name;
    // The second colour is stored under the end key for type 5, but under the middle key for the
    // mirrored and centre types.
    const WORD secondKey = c.type == 5 ? ksFill::kEndColour : ksFill::kMiddleColour;
    EXPECT_EQ(fill.Qry_Colours().at(secondKey), viColor(kBlue, 10)) << c.name;
    EXPECT_EQ(fill.Qry_Parameters(), parameters) << c.name << ": position and angle kept";

    kBroadcastResources again;
    fill.Exec_MarkInheritedColour("SYMB_COLOR_INHERIT", "", again);
    EXPECT_EQ(again.changed, 0) << c.name << ": already shaded";
  }
}

TEST(ksFillEditing, ClearingMarksKeepsBrightnessButNotOfTransparentColours)
{
  ksFill fill;
  fill.SetShadedGradient(viColor(kRed, 40), viColor(viColor::kTransparent, 25), 0.0, 5);
  ksFill::ColourMap colours = fill.Qry_Colours();
  fill.Exec_ClearInheritMarks();
  EXPECT_EQ(fill.Qry_Colours(), colours) << "nothing marked, nothing changes";

  // Setting an inherited RGB marks the colour. Clearing the marks then keeps the brightness 40 of
  // the red, while the transparent colour drops from 25 to 0; unmarked, it kept its 25 above.
  viColor red(kRed, 40);
  red.SetInheritedRGB(kRed);
  viColor clear(viColor::kTransparent, 25);
  clear.SetInheritedRGB(viColor::kTransparent);
  fill.SetShadedGradient(red, clear, 0.0, 5);
  fill.Exec_ClearInheritMarks();
  EXPECT_EQ(fill.Qry_Colours().at(ksFill::kStartColour), viColor(kRed, 40));
  EXPECT_EQ(fill.Qry_Colours().at(ksFill::kEndColour), viColor(viColor::kTransparent, 0));
}
}  // namespace ks_fill_editing_test
