/*
 * Covers the ways one style takes over another's settings: copying rebuilds the target, merging
 * adds to what the target has, assigning fills gaps with inherited values, and the two resets drop
 * a line or fill while taking over the source's head state. Whole styles are compared through
 * their serialized bytes, so a difference in any stored part of head or chain shows. Names do not
 * travel between styles, so a test gives both sides the same name before comparing bytes.
 */
#include "afx/tests/ArchiveTestSupport.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksLn.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/ChainNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using Names = std::vector<std::string>;

// Serialize is one method for both loading and storing, so the style can't be passed as const.
Bytes Stored(kStyle& style)
{
  return Store([&](CArchive& ar) { style.Serialize(ar); });
}

// A head whose profile is stored without its bit.
kStyle UnsetProfile(WORD profile)
{
  kStyle source;
  source.SetProfile(profile);
  kStyle head;
  // SetProfile alone would also set the include bit. Exec_ResetLine takes over the raw value and
  // leaves the bit clear.
  head.Exec_ResetLine(source);
  return head;
}

TEST(kStyleCopy, ScaleTheProfile)
{
  struct Case {
    const char* name;
    WORD profile;
    bool set;
    double factor;
    WORD scaled;
  };
  // With profile 3, a factor of 1.5 gives 4.5 and lands on 4, while 1.6 gives 4.8 and lands on 5.
  // Without its include bit the 3 is not scaled at all.
  const Case cases[] = {
      {"an exact half goes toward zero", 3, true, 1.5, 4},
      {"above the half rounds up", 3, true, 1.6, 5},
      {"a profile not set stays", 3, false, 1.6, 3},
      {"0 stays", 0, true, 2.0, 0},
  };
  for (const Case& c : cases) {
    kStyle head = c.set ? kStyle() : UnsetProfile(c.profile);
    if (c.set)
      head.SetProfile(c.profile);
    head.Exec_Scale(c.factor);
    // The raw value is read because the normal query answers nothing for a profile that is not
    // set.
    EXPECT_EQ(head.Qry_RawProfile(), c.scaled) << c.name;
  }
}

TEST(kStyleCopy, LineWithOnlyAColour)
{
  kStyle source;
  source.SetLineColor(RGB(10, 20, 30), 5);
  kStyle target;
  target.SetLinePattern(3);
  target.SetName("target");
  // The target's own pattern has to vanish: its line ends up with the colour bit alone, as in the
  // source.
  source.Exec_CopyTo(target);
  const ksLn* line = target.Qry_Ln();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Qry_IncludeBits(), ksLn::kIncludeColour);
  viColor colour;
  ASSERT_TRUE(target.Qry_LineColor(colour));
  EXPECT_EQ(colour, viColor(RGB(10, 20, 30), 5));
  EXPECT_EQ(target.Qry_Name(), "target") << "names do not travel";
}

TEST(kStyleCopy, CopyRebuildsTheTarget)
{
  kStyle source;
  source.SetProfile(4);
  source.SetFill(RGB(1, 2, 3), 1, 0);
  source.SetLineDash(6, 2);
  source.SetRop2(7);
  source.Qry_Fill()->SetShadedGradient(viColor(RGB(1, 1, 1)), viColor(RGB(2, 2, 2)), 0.3, 6);
  source.Qry_Fill()->SetFillRect(kRect(SPoint(1, 1), 10, 10, 0.0));
  source.SetName("source");

  kStyle target;
  // The target starts with a conflicting mode, flag and profile, so anything the copy fails to
  // clear shows up in the comparisons below.
  target.SetBkMode(1);
  target.SetFlagBits(kStyle::kFlagFollowFill);
  target.SetProfile(9);
  source.Exec_CopyTo(target);
  // The order is that of the source, although the target had its ksDrwMod first.
  EXPECT_EQ(ChainNames(target), (Names{"ksFill", "ksLn", "ksDrwMod"}));
  EXPECT_EQ(target.Qry_IncludeBits(), source.Qry_IncludeBits());
  EXPECT_EQ(target.Qry_FlagBits(), source.Qry_FlagBits());
  EXPECT_EQ(target.Qry_Fill()->Qry_Colours(), source.Qry_Fill()->Qry_Colours());
  EXPECT_EQ(target.Qry_Fill()->Qry_Parameters(), source.Qry_Fill()->Qry_Parameters());
  kRect placement;
  EXPECT_TRUE(target.Qry_Fill()->Qry_Placement(placement));
  target.SetName("source");
  EXPECT_EQ(Stored(target), Stored(source));

  // The copy constructor, assignment and ResetFrom must all give the same bytes as Exec_CopyTo.
  // The assigned style starts with a line of its own to show that this is replaced.
  kStyle copy(source);
  kStyle assigned;
  assigned.SetLineColor(RGB(5, 5, 5), 0);
  assigned = source;
  kStyle reset;
  reset.ResetFrom(source);
  for (kStyle* s : {&copy, &assigned, &reset}) {
    EXPECT_EQ(s->Qry_Name(), "");
    s->SetName("source");
    EXPECT_EQ(Stored(*s), Stored(source));
  }

  kStyle unset = UnsetProfile(7);
  kStyle unsetCopy(unset);
  WORD profile = 0;
  EXPECT_FALSE(unsetCopy.Qry_Profile(profile));
  EXPECT_EQ(unsetCopy.Qry_RawProfile(), 7) << "a profile not set still travels";
}

TEST(kStyleCopy, MergeKeepsTheTarget)
{
  kStyle source = UnsetProfile(7);
  source.SetLineColor(RGB(1, 1, 1), 0);
  kStyle target;
  target.SetProfile(2);
  target.SetRop2(7);
  target.SetLinePattern(2);
  source.Exec_MergeTo(target);
  // The source's colour joins the ksLn already there, so the target keeps its order and its
  // pattern, and no second line appears.
  EXPECT_EQ(ChainNames(target), (Names{"ksDrwMod", "ksLn"}));
  WORD profile = 0, pattern = 0;
  ASSERT_TRUE(target.Qry_Profile(profile));
  EXPECT_EQ(profile, 2) << "an unset profile is not merged";
  ASSERT_TRUE(target.Qry_LinePattern(pattern));
  EXPECT_EQ(pattern, 2);
  viColor colour;
  EXPECT_TRUE(target.Qry_LineColor(colour));

  // A cleared fill is a setting in its own right, so merging carries both the flag and the bit
  // that says the fill state is decided.
  kStyle cleared;
  cleared.ClearFill();
  kStyle into;
  cleared.Exec_MergeTo(into);
  EXPECT_TRUE(into.Qry_IncludeBits(kStyle::kIncludeFillState));
  EXPECT_TRUE(into.Qry_FlagBits(kStyle::kFlagNoFill));
}

TEST(kStyleCopy, AssignProfileAndStates)
{
  kStyle source;
  source.SetProfile(8);
  source.SetLineColor(viColor(viColor::kTransparent));
  source.ClearFill();

  kStyle own;
  own.SetProfile(3);
  // Assigning is decided item by item: the profile 3 is set here and stays, but with no line or
  // fill of its own this style takes the source's "none" flags.
  own.Assign(source);
  EXPECT_EQ(own.Qry_RawProfile(), 3) << "its own profile stays";
  EXPECT_TRUE(own.Qry_FlagBits(kStyle::kFlagNoLine)) << "no line of its own: the source's state";
  EXPECT_TRUE(own.Qry_FlagBits(kStyle::kFlagNoFill));

  // The reverse case: the line and fill are its own, so both flags stay clear, and only the
  // missing profile is taken from the source.
  kStyle plain;
  plain.SetLineColor(RGB(1, 1, 1), 0);
  plain.SetFill(RGB(2, 2, 2), 1, 0);
  plain.Assign(source);
  EXPECT_EQ(plain.Qry_RawProfile(), 8) << "the source's profile";
  EXPECT_FALSE(plain.Qry_FlagBits(kStyle::kFlagNoLine)) << "its own line decides";
  EXPECT_FALSE(plain.Qry_FlagBits(kStyle::kFlagNoFill)) << "its own fill state decides";
}

TEST(kStyleCopy, AssignTextAndFillColours)
{
  LOGFONT font;
  InitDefaultLogFont(font);
  font.lfHeight = -500;
  kStyle source;
  source.SetTextStyle(font, 2, 2, viColor(RGB(7, 7, 7)), viColor(RGB(8, 8, 8)), 0);
  source.SetFill(RGB(200, 0, 0), 1, 0);

  kStyle target;
  // Only the text colour is set explicitly. The other text values may be inherited, but their
  // include bits stay clear so that they still count as inherited.
  target.Exec_EnsureText(font, 0, 0)->SetTextColor(viColor(RGB(1, 1, 1)));
  viColor marked(RGB(0, 0, 200), 15);
  // The recorded inherited rgb equals the current one, so the colour counts as inherited.
  // Assigning swaps in the source's rgb and keeps the brightness of 15.
  marked.SetInheritedRGB(RGB(0, 0, 200));
  target.SetFill(marked, 1);
  target.Assign(source);
  viColor colour;
  ASSERT_TRUE(target.Qry_Text()->Qry_TextColor(colour));
  EXPECT_EQ(colour, viColor(RGB(1, 1, 1)));
  BYTE align = 0;
  EXPECT_FALSE(target.Qry_Text()->Qry_HorzAlign(align)) << "inherited values leave the bits";
  ASSERT_TRUE(target.Qry_FillColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), RGB(200, 0, 0)) << "an inherited colour takes the source's fill";
  EXPECT_EQ(colour.Qry_Brightness(), 15);

  kStyle follower;
  follower.SetFill(RGB(0, 50, 0), 110, 0);
  // With this flag the fill takes the source's colour although its own was set explicitly; the
  // type stays 110 instead of becoming the source's 1.
  follower.SetFlagBits(kStyle::kFlagFollowFill);
  follower.Assign(source);
  ASSERT_TRUE(follower.Qry_FillColor(colour));
  EXPECT_EQ(colour, viColor(RGB(200, 0, 0)));
  WORD type = 0;
  ASSERT_TRUE(follower.Qry_FillType(type));
  EXPECT_EQ(type, 110) << "the follower keeps its type";
}

TEST(kStyleCopy, ResetLineAndFill)
{
  kStyle source;
  source.SetProfile(5);
  source.ClearFill();
  kStyle target;
  target.SetProfile(9);
  target.SetLineColor(RGB(1, 1, 1), 0);
  target.SetFill(RGB(1, 1, 1), 1, 0);
  // The line component goes and the raw profile becomes 5, but its bit is cleared, so it no longer
  // counts as set here. The fill is not touched.
  target.Exec_ResetLine(source);
  EXPECT_EQ(ChainNames(target), (Names{"ksFill"}));
  EXPECT_FALSE(target.Qry_IncludeBits(kStyle::kIncludeProfile));
  EXPECT_EQ(target.Qry_RawProfile(), 5);
  // The fill component is dropped even though the source has one; only the no-fill flag is taken
  // over, without the include bit.
  target.Exec_ResetFill(source);
  EXPECT_EQ(ChainNames(target), Names{});
  EXPECT_FALSE(target.Qry_IncludeBits(kStyle::kIncludeFillState));
  EXPECT_TRUE(target.Qry_FlagBits(kStyle::kFlagNoFill));
}
}  // namespace
