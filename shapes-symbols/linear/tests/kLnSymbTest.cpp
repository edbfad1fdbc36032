#include "shapes-symbols/linear/kLnSymb.h"

#include "afx/CArchive.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/linear/kLnShadow.h"
#include "shapes-symbols/lines/tests/LineFixtures.h"
#include "shapes/shape/ShapeFlags.h"

#include <gtest/gtest.h>
#include <vector>

namespace lnsymb_test {
using namespace line_fixtures;

// One shadow to build. bandEdge becomes the kLnSymbFillBound flag, without which a shadow never
// bounds the fill.
struct Member {
  std::int32_t offset;
  bool bandEdge;
};

// A symbol along (0, 0)-(1000, 0) of shadows at the offsets.
std::unique_ptr<kLnSymb> Symbol(const std::vector<Member>& members)
{
  const kLnWrap axis(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  std::vector<std::unique_ptr<kShape>> shapes;
  for (const Member& member : members) {
    auto shadow = std::make_unique<kLnShadow>(axis, member.offset);
    shadow->SetFlag(1, ShapeFlag::kLnSymbFillBound, member.bandEdge);
    shapes.push_back(std::move(shadow));
  }
  return std::make_unique<kLnSymb>(std::move(shapes), std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
}

// Casts by reference, so a member that is not a shadow throws and fails the test instead of being
// left out.
std::vector<std::int32_t> Offsets(const kLnSymb& symbol)
{
  std::vector<std::int32_t> offsets;
  for (const auto& member : symbol.Qry_Members().Qry_Members())
    offsets.push_back(dynamic_cast<const kLnShadow&>(*member).Qry_Offset());
  return offsets;
}

// Refers into the symbol, so the result is good only while that symbol keeps the member; an index
// out of range throws.
const kLnShadow& ShadowAt(const kLnSymb& symbol, std::size_t index)
{
  return dynamic_cast<const kLnShadow&>(*symbol.Qry_Members().Qry_Members().at(index));
}

TEST(kLnSymbTest, BuildsTheBandOnlyBetweenEdgesOnBothSides)
{
  struct Case {
    const char* name;
    std::vector<Member> members;
    bool band;
  };
  // A band needs a flagged member on both sides of the line. Two edges at 10 and 20 share a side
  // and enclose nothing across the line, so no band is built.
  const std::vector<Case> cases = {
      {"edges at +10 and -10", {{10, true}, {-10, true}}, true},
      {"edges on one side only", {{10, true}, {20, true}}, false},
      {"shadows that are no edges", {{10, false}, {-10, false}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto symbol = Symbol(c.members);
    EXPECT_EQ(symbol->Qry_Band() != nullptr, c.band);
    if (symbol->Qry_Band() != nullptr) {
      EXPECT_GT(symbol->Qry_Band()->Qry_Sides().size(), 3u);
    }
  }
}

TEST(kLnSymbTest, ShadowsFollowTheLineAndBoundsTakeThemIn)
{
  auto symbol = Symbol({{10, true}, {-30, true}});
  symbol->SetEnd(SPoint(2000, 0));
  EXPECT_EQ(ShadowAt(*symbol, 0).Qry_End().x, 2000);
  EXPECT_EQ(std::abs(ShadowAt(*symbol, 1).Qry_End().y), 30);
  const SRect bounds = symbol->Qry_Bounds();
  EXPECT_LE(bounds.left, 0);
  EXPECT_GE(bounds.right, 2000);
  // The shadows lie 10 to one side and 30 to the other, so the bounds are at least 40 high.
  EXPECT_GE(bounds.Height(), 40);
}

TEST(kLnSymbTest, ReportsItsWidthAfterTheLineMeasurements)
{
  const auto empty = Symbol({});
  EXPECT_EQ(empty->Qry_Measurements("").find("_width_"), std::string::npos);
  const auto symbol = Symbol({{3, true}, {-3, true}});
  const std::string text = symbol->Qry_Measurements("");
  // The qualified call bypasses the symbol's override; a plain virtual call would return the text
  // with the width already appended. Offsets 3 and -3 give the width 6.
  const std::string line = static_cast<const kLnWrap&>(*symbol).kLnWrap::Qry_Measurements("");
  EXPECT_EQ(text, line.empty() ? "_width_=6" : line + ";_width_=6");
}

TEST(kLnSymbTest, SettingTheWidthScalesTheMembersAcrossTheLine)
{
  // At this scale the smallest width is 2 / 2 = 1, raised to 4, which is below every width
  // requested here, so the lower limit never interferes.
  const kDgmScale plain(2, kDgmScale::kPixel, 1.0, 2);
  struct Case {
    const char* name;
    std::vector<Member> members;
    std::int32_t lineWidth;
    std::int32_t width;
    std::vector<std::int32_t> offsets;
  };
  // The offsets scale by requested over present width: 9 / 6 = 1.5 and 3 x 1.5 = 4.5, which rounds
  // to 5. The row with 99999999 is held at 11430000, half of it on each side. Members that span no
  // more than the line's own width are not scaled, and a lone shadow passes the width on to the
  // line.
  const std::vector<Case> cases = {
      {"ratio 1.5 rounds half away from zero", {{3, true}, {-3, true}}, 0, 9, {5, -5}},
      {"the same width changes nothing", {{3, true}, {-3, true}}, 0, 6, {3, -3}},
      {"above the maximum is the maximum", {{3, true}, {-3, true}}, 0, 99999999, {5715000, -5715000}},
      {"members as wide as the line are left", {{3, true}, {-3, true}}, 6, 12, {3, -3}},
      {"members narrower than the line are left", {{3, true}, {-3, true}}, 20, 40, {3, -3}},
      {"a lone shadow takes the width as line width", {{3, true}}, 0, 12, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto symbol = Symbol(c.members);
    symbol->Qry_Style().SetProfile(static_cast<WORD>(c.lineWidth));
    symbol->Exec_SetWidth(c.width, plain);
    EXPECT_EQ(Offsets(*symbol), c.offsets);
  }
  auto lone = Symbol({{3, true}});
  lone->Exec_SetWidth(12, plain);
  EXPECT_EQ(lone->Qry_LineWidth(), 12);
}

TEST(kLnSymbTest, TheSmallestWidthIsHalfASubUnitAndAtLeastFour)
{
  struct Case {
    const char* name;
    std::int32_t unit;
    std::int16_t resolution;
    std::int32_t requested;
    std::int32_t expected;
  };
  // Shadows at +-100 of width 0: the width is the sum of both offsets' sizes.
  const std::vector<Case> cases = {
      {"2 in feet becomes 4", kDgmScale::kFoot, 100, 2, 4},
      {"foot: resolution over 24", kDgmScale::kFoot, 4800, 100, 200},
      {"metre: over 200", kDgmScale::kMetre, 4800, 10, 24},
      {"inch: over 32", kDgmScale::kInch, 4800, 10, 150},
      {"centimetre: over 20", kDgmScale::kCentimetre, 4800, 10, 240},
      {"other units: over 2", kDgmScale::kPixel, 4800, 10, 2400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto symbol = Symbol({{100, true}, {-100, true}});
    // A request below the smallest width is raised to it. In inches 4800 / 32 = 150 replaces the
    // 10 asked for; against the present width of 200 that is a ratio of 0.75, so the offsets
    // become 75 and -75.
    symbol->Exec_SetWidth(c.requested, kDgmScale(2, c.unit, 1.0, c.resolution));
    const auto offsets = Offsets(*symbol);
    // The subtraction is done in 64 bits so that offsets of opposite sign cannot overflow.
    EXPECT_EQ(std::int64_t{offsets[0]} - offsets[1], c.expected);
  }
}

TEST(kLnSymbTest, RepeatedWidthChangesStartFromTheMembersAsFirstDrawn)
{
  auto symbol = Symbol({{3, true}, {-3, true}});
  const kDgmScale plain(2, kDgmScale::kPixel, 1.0, 2);
  for (int time = 0; time < 2; ++time) {
    symbol->Exec_PrepareWidthChange();
    symbol->Exec_SetWidth(9, plain);
    EXPECT_EQ(Offsets(*symbol), (std::vector<std::int32_t>{5, -5}));
  }
  // The snapshot outlives the width change itself.
  EXPECT_TRUE(symbol->Qry_HasWidthSnapshot());
  // Flips, scaling and copies start without a snapshot.
  EXPECT_FALSE(dynamic_cast<const kLnSymb&>(*symbol->Clone()).Qry_HasWidthSnapshot());
  symbol->Exec_FlipSides();
  EXPECT_FALSE(symbol->Qry_HasWidthSnapshot());
  // Takes a fresh snapshot because the flip has just dropped the last one; without it the check
  // after scaling would hold even if scaling dropped nothing.
  symbol->Exec_PrepareWidthChange();
  symbol->Exec_Scale(2.0);
  EXPECT_FALSE(symbol->Qry_HasWidthSnapshot());
}

TEST(kLnSymbTest, FlippingAboutAVerticalAxisKeepsMembersOnTheirSide)
{
  auto symbol = Symbol({{10, true}, {-20, true}});
  const std::int32_t aboveY = ShadowAt(*symbol, 0).Qry_FigurePoint().y;
  const std::int32_t belowY = ShadowAt(*symbol, 1).Qry_FigurePoint().y;
  symbol->Exec_FlipHorzAbout(500);
  // The line now runs the other way; each member still lies where it lay across it.
  EXPECT_EQ(symbol->Qry_FigurePoint(), SPoint(1000, 0));
  // The line now runs from x = 1000 to 0, so its sides have changed places. Keeping a member at
  // the same y therefore needs the opposite sign: 10 becomes -10 and -20 becomes 20.
  EXPECT_EQ(Offsets(*symbol), (std::vector<std::int32_t>{-10, 20}));
  EXPECT_EQ(ShadowAt(*symbol, 0).Qry_FigurePoint().y, aboveY);
  EXPECT_EQ(ShadowAt(*symbol, 1).Qry_FigurePoint().y, belowY);
}

TEST(kLnSymbTest, ATransformThatMirrorsTheLineFlipsTheSides)
{
  struct Case {
    const char* name;
    bool mirror;
    std::vector<std::int32_t> offsets;
  };
  // A mirror reverses the sense of left and right along the line, so the offset changes sign; a
  // quarter turn carries the sides round with the line and leaves it at 10.
  for (const Case& c : {Case{"mirror across the line", true, {-10}}, Case{"turn a quarter", false, {10}}}) {
    SCOPED_TRACE(c.name);
    auto symbol = Symbol({{10, true}});
    SMatrix matrix;
    if (c.mirror)
      matrix.SetMirrorY();
    else
      matrix.SetRotation(1.5707963267948966, SPoint(0, 0));
    symbol->Exec_Transform(matrix);
    EXPECT_EQ(Offsets(*symbol), c.offsets);
  }
}

TEST(kLnSymbTest, HitTestsRejectPointsOutsideTheBoundsAndMeasureMembers)
{
  const auto symbol = Symbol({{10, true}, {-10, true}});
  // Taken from the shadow itself, so the test does not depend on which side a positive offset
  // lies.
  const SPoint onShadow = ShadowAt(*symbol, 0).Qry_MidPoint();
  EXPECT_TRUE(symbol->Qry_IsNear(onShadow, 2.0));
  EXPECT_FALSE(symbol->Qry_IsNear(SPoint(500, 5000), 2.0));
  EXPECT_FALSE(symbol->Qry_IsNear(SPoint(-500, 0), 2.0));
  // The distance is that of the nearest member. From (500, 500) the shadows lie 490 and 510 away,
  // so 490 is expected.
  EXPECT_DOUBLE_EQ(symbol->Qry_Distance(SPoint(500, 500)),
                   std::min(ShadowAt(*symbol, 0).Qry_Distance(SPoint(500, 500)),
                            ShadowAt(*symbol, 1).Qry_Distance(SPoint(500, 500))));
}

TEST(kLnSymbTest, StoresTheLineAndTheMembersAndReloadsTheLayout)
{
  auto symbol = Symbol({{10, true}, {-10, true}});
  // A snapshot is present while storing, so its absence after reading shows that it is not carried
  // over in the archive.
  symbol->Exec_PrepareWidthChange();
  const Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(symbol.get()); });
  std::unique_ptr<kLnSymb> read;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read = ReadOwned<kLnSymb>(ar); }), 0u);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Offsets(*read), (std::vector<std::int32_t>{10, -10}));
  EXPECT_NE(read->Qry_Band(), nullptr);
  EXPECT_FALSE(read->Qry_HasWidthSnapshot());
  EXPECT_EQ(read->Qry_Bounds(), symbol->Qry_Bounds());
  // Every truncation is an archive error, never a crash.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    // Lengths run from 0 to one byte short of the whole; the complete record is left out because
    // it loads without error.
    const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_NE(CauseOf([&] { Load(cut, [&](CArchive& ar) { read = ReadOwned<kLnSymb>(ar); }); }),
              CArchiveException::none)
        << size;
  }
}
}  // namespace lnsymb_test
