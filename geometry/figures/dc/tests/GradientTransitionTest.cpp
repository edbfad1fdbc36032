/*
 * Checks that a colour stop behaves as an independent value: its defaults, its construction from
 * three values, and its copying inside a vector. The tests build stops from literals and read them
 * back through the accessors.
 */
#include "geometry/figures/dc/GradientTransition.h"

#include "afx/WinTypes.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(GradientTransitionTest, DefaultStopIsWhiteAtTheStart)
{
  const GradientTransition stop;
  EXPECT_EQ(stop.Qry_Source(), 0);
  EXPECT_EQ(stop.Qry_Position(), 0.0);
  EXPECT_EQ(stop.Qry_Colour().Qry_RGB(), RGB(255, 255, 255));
  EXPECT_EQ(stop.Qry_Colour().Qry_Brightness(), 0);
  EXPECT_TRUE(stop.IsKindOf(RUNTIME_CLASS(GradientTransition)));
}

TEST(GradientTransitionTest, ThreeValuesAreTakenAndTheColourIsCopied)
{
  viColor colour(RGB(10, 20, 30), -12);
  colour.SetFlags(viColor::kFlagInherited);
  const GradientTransition stop(4, 0.25, colour);
  // Changing the source colour after construction shows that the stop holds its own copy, which
  // must still read 10, 20, 30.
  colour.SetRGB(RGB(1, 1, 1));
  EXPECT_EQ(stop.Qry_Source(), 4);
  EXPECT_EQ(stop.Qry_Position(), 0.25);
  EXPECT_EQ(stop.Qry_Colour().Qry_RGB(), RGB(10, 20, 30));
  EXPECT_EQ(stop.Qry_Colour().Qry_Brightness(), -12);
  EXPECT_TRUE(stop.Qry_Colour().Qry_IsInherited());
}

TEST(GradientTransitionTest, StopsBehaveAsValuesInAnOrderedList)
{
  const struct {
    std::int32_t source;
    std::int32_t storedPosition;
    COLORREF rgb;
  } stored[] = {{2, 0, RGB(255, 0, 0)}, {3, 4500, RGB(0, 255, 0)}, {4, 10000, RGB(0, 0, 255)}};
  std::vector<GradientTransition> stops;
  for (const auto& s : stored)
    stops.emplace_back(s.source, s.storedPosition / 10000.0, viColor(s.rgb));
  std::vector<GradientTransition> copy = stops;
  // The originals go first, so the checks below can pass only if the copies stand without them.
  stops.clear();
  ASSERT_EQ(copy.size(), 3u);
  EXPECT_EQ(copy[0].Qry_Position(), 0.0);
  // 4500 / 10000.0 need not be the nearest double to 0.45, so this comparison allows rounding; 0.0
  // and 1.0 come out exact.
  EXPECT_DOUBLE_EQ(copy[1].Qry_Position(), 0.45);
  EXPECT_EQ(copy[2].Qry_Position(), 1.0);
  for (std::size_t i = 0; i < copy.size(); ++i) {
    EXPECT_EQ(copy[i].Qry_Source(), stored[i].source);
    EXPECT_EQ(copy[i].Qry_Colour().Qry_RGB(), stored[i].rgb);
  }
}

}  // namespace
