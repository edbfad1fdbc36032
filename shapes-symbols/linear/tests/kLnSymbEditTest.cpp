/*
 * Exercises editing, text placement and painting of linear symbols, whose members are laid out
 * along one line. Helpers build a symbol from shadows at given offsets; for command tests the
 * symbol then moves into the fixture's layer, and the machine's path is pointed at it. The
 * commands the symbol issues are collected by the machine, and the tests compare them with the
 * expected sequence or inspect the symbol changed in place. Other tests work on a free-standing
 * symbol and need no layer. Member order matches offset order throughout, and several checks index
 * members on that basis.
 */
#include "core/base/MathUtil.h"
#include "core/commands/DrawingCommands.h"
#include "gdi/text/FixedTextMeasurer.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes-symbols/linear/kLnShadow.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/copies/kMultiFigWrap.h"
#include "shapes/copies/kMultiShapeWrap.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/ksText.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace lnsymb_edit_test {

// Builds one shadow of the line between the two points and sets the flag that lets it serve as an
// edge of the symbol's fill band. The axis is local and gone on return, so the shadow must not
// depend on the source line after construction.
std::unique_ptr<kLnShadow> Shadow(const SPoint& from, const SPoint& to, std::int32_t offset)
{
  const kLnWrap axis(std::make_unique<olLn>(from, to));
  auto shadow = std::make_unique<kLnShadow>(axis, offset);
  shadow->SetFlag(1, ShapeFlag::kLnSymbFillBound, true);
  return shadow;
}

// A symbol along the line of shadows at the offsets, laid out.
template <class Symbol = kLnSymb>
std::unique_ptr<Symbol> ShadowSymbol(const SPoint& from, const SPoint& to, const std::vector<std::int32_t>& offsets)
{
  // Members are added in the order of the offsets, so member i lies at offsets[i]; tests that pick
  // a member by index rely on this.
  std::vector<std::unique_ptr<kShape>> members;
  for (std::int32_t offset : offsets)
    members.push_back(Shadow(from, to, offset));
  return std::make_unique<Symbol>(std::move(members), std::make_unique<olLn>(from, to));
}

// Members that are not shadows are skipped, so the result can be shorter than the member list.
std::vector<std::int32_t> ShadowOffsets(const kLnSymb& symbol)
{
  std::vector<std::int32_t> offsets;
  for (const auto& member : symbol.Qry_Members().Qry_Members())
    if (const auto* shadow = dynamic_cast<const kLnShadow*>(member.get()))
      offsets.push_back(shadow->Qry_Offset());
  return offsets;
}

// A linear symbol whose ring yields a prepared alternate and notes the steps asked for.
class RingSymbol : public kLnSymb {
public:
  using kLnSymb::kLnSymb;
  // The override must stay const to replace the base method, which is why the recorded steps are
  // mutable. The caller receives a clone, so the prepared alternate stays here and can be handed
  // out again.
  std::unique_ptr<kShape> Qry_RingAt(const kDgmScale&, std::int32_t step) const override
  {
    // Noted before the alternate is looked at, so a request that yields nothing is still counted.
    steps.push_back(step);
    return alternate ? alternate->Clone() : nullptr;
  }
  std::unique_ptr<kShape> alternate;
  mutable std::vector<std::int32_t> steps;
};

class kLnSymbEditTest : public LineEditFixture {
protected:
  kLnSymbEditTest() { m_device.SetTextMeasurer(std::make_shared<FixedTextMeasurer>()); }

  // Places the symbol in the layer with a shape above it; the machine handles the symbol.
  DWORD AddToLayer(std::unique_ptr<kShape> symbol)
  {
    // The symbol goes in before the box, which is what puts the box above it. Ownership passes to
    // the layer, so a caller that needs the symbol later takes a reference beforehand.
    const DWORD id = m_layer->Exec_AddShape(std::move(symbol), false);
    m_above = m_layer->Exec_AddShape(std::make_unique<FakeBoxShape>(SRect(0, 10, 10, 0)), false);
    m_machine.path = {m_layer->Qry_Id(), id};
    m_machine.layer = m_layer;
    return id;
  }
  static void Label(kShape& shape, const std::string& label)
  {
    LOGFONT font{};
    shape.Qry_Style().Exec_EnsureText(font, 1, 1)->SetText(label);
  }

  DWORD m_above = 0;
};

TEST_F(kLnSymbEditTest, UngroupLeavesTheMembersPlainLinesAndATextBoxInTheSymbolsPlace)
{
  auto owned = ShadowSymbol(SPoint(0, 100), SPoint(300, 100), {20, -20});
  // Taken before the pointer is moved away; the object stays at the same address in the layer, and
  // the check of the delete command's shape against it depends on that.
  kLnSymb& symbol = *owned;
  symbol.Qry_Style().SetProfile(3);
  Label(symbol, "Main St");
  // The second member holds its own line width; the first takes the symbol's.
  symbol.Qry_Members().Qry_Members()[1]->Qry_Style().SetProfile(9);
  AddToLayer(std::move(owned));
  Command(symbol, Commands::kUngroup);

  // One delete, then one add for each of the two lines and one for the text box, then the
  // reordering. The reordering comes last because shapes just added would otherwise lie above the
  // box that was over the symbol.
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"kCmdDelete 5554", "kCmdAddShape 5559", "kCmdAddShape 5559",
                                                  "kCmdAddShape 5559", "kCmdBringToFront 0"}));
  const auto& added = m_machine.commands;
  EXPECT_EQ(added[0].shape, &symbol);
  std::vector<WORD> widths;
  // Entry 0 is the delete and entry 3 the text box, so 1 and 2 are the lines, in member order.
  for (std::size_t i = 1; i <= 2; ++i) {
    const kShape& line = *added[i].made;
    EXPECT_EQ(std::string(line.GetRuntimeClass()->m_lpszClassName), "kLnWrap") << "plain lines, no offsets";
    EXPECT_EQ(line.Qry_Style().Qry_Text(), nullptr) << "the look has no text";
    WORD width = 0;
    line.Qry_Style().Qry_Profile(width);
    widths.push_back(width);
  }
  EXPECT_EQ(widths, (std::vector<WORD>{3, 9}));
  EXPECT_EQ(added[1].select, 1) << "the first is added selected";
  EXPECT_EQ(added[2].select, 0);
  const auto* box = dynamic_cast<const kCfTxt*>(added[3].made.get());
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->Qry_Style().Qry_Text(), nullptr);
  EXPECT_EQ(box->Qry_Style().Qry_Text()->Qry_String(), "Main St");
  EXPECT_EQ(added[4].path.back(), m_above) << "the shape above goes to the front again";
}

TEST_F(kLnSymbEditTest, AlternatesOfTheRingSwapInAlongTheSameLine)
{
  struct Case {
    const char* name;
    UINT command;
    bool linearAlternate;
    std::int32_t step;
    std::vector<std::string> recorded;
    std::vector<std::int32_t> offsets;
  };
  // In the last two rows linearAlternate is false for both, and the row's name decides between a
  // plain line and no alternate. Renaming "not a linear symbol" would silently turn that row into
  // the other one.
  const std::vector<Case> cases = {
      {"next", Commands::kNextView, true, 1, {"kCmdMorphShape 33002"}, {5, -5, 40}},
      {"previous", Commands::kPreviousView, true, -1, {"kCmdMorphShape 33002"}, {5, -5, 40}},
      {"not a linear symbol", Commands::kNextView, false, 1, {}, {20, -20}},
      {"no alternate at all", Commands::kNextView, false, 1, {}, {20, -20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The machine and the layer are shared by the rows, so the commands of the previous row are
    // cleared; its symbol stays in the layer, but AddToLayer points the path at the new one.
    m_machine.commands.clear();
    auto owned = ShadowSymbol<RingSymbol>(SPoint(0, 100), SPoint(300, 100), {20, -20});
    RingSymbol& symbol = *owned;
    if (c.linearAlternate)
      symbol.alternate = ShadowSymbol(SPoint(0, 0), SPoint(50, 0), {5, -5, 40});
    else if (std::string(c.name) == "not a linear symbol")
      symbol.alternate = std::make_unique<kLnWrap>(std::make_unique<olLn>(SPoint(0, 0), SPoint(50, 0)));
    AddToLayer(std::move(owned));
    Command(symbol, c.command);
    // The ring is asked exactly once per command, even when its answer cannot be used.
    EXPECT_EQ(symbol.steps, std::vector<std::int32_t>{c.step});
    EXPECT_EQ(Recorded(), c.recorded);
    // Read from the same symbol object as before, so a swap has to replace the members inside it
    // and not the symbol itself. When the alternate is refused, the old offsets 20 and -20 must
    // remain.
    EXPECT_EQ(ShadowOffsets(symbol), c.offsets);
    EXPECT_EQ(symbol.Qry_End(), SPoint(300, 100)) << "the path stays";
    if (c.linearAlternate) {
      // The alternate was laid along (0, 0)-(50, 0). An end at x = 300, 5 away from y = 100, shows
      // that its members were laid out again along this symbol's line.
      const auto& first = dynamic_cast<const kLnShadow&>(*symbol.Qry_Members().Qry_Members().front());
      EXPECT_EQ(first.Qry_End().x, 300) << "the new members follow this line";
      EXPECT_EQ(std::abs(first.Qry_End().y - 100), 5);
    }
  }
}

TEST_F(kLnSymbEditTest, KeysSAndTAskTheRingForThePreviousAndNextAlternate)
{
  auto owned = ShadowSymbol<RingSymbol>(SPoint(0, 100), SPoint(300, 100), {20, -20});
  RingSymbol& symbol = *owned;
  AddToLayer(std::move(owned));
  for (int key : {'s', 't'}) {
    // Goes straight to the symbol's own event handler, without the Command helper, so the mapping
    // of 's' to -1 and 't' to 1 is what is checked.
    event_keyboard event(0, static_cast<UINT>(key), 1, &m_context);
    symbol.Ntfy_event(event, m_machine);
  }
  EXPECT_EQ(symbol.steps, (std::vector<std::int32_t>{-1, 1}));
}

TEST_F(kLnSymbEditTest, HintsNameDimensionsAndTouchScreens)
{
  struct Case {
    const char* name;
    const char* purpose;
    bool touch;
    UINT hint;
  };
  // The dimension hint wins over the touch-screen hint. The word may stand anywhere in the
  // purpose, as in "Road Dimension", but its case must match, so "dimension" falls back to the
  // plain hint.
  const std::vector<Case> cases = {
      {"plain", "", false, 5081},
      {"touch screen", "", true, 5099},
      {"a dimension symbol", "Road Dimension", false, 5074},
      {"a dimension symbol on a touch screen", "Dimension", true, 5074},
      {"case counts", "dimension", false, 5081},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTouchScreenMode(c.touch);
    auto symbol = ShadowSymbol(SPoint(0, 0), SPoint(100, 0), {10});
    symbol->SetProperty(32, c.purpose);
    std::string text;
    EXPECT_EQ(symbol->Qry_HintText(text), c.hint);
  }
  // The mode is a global setting that outlives the loop, so it is put back for the tests that
  // follow.
  SetTouchScreenMode(false);
}

TEST_F(kLnSymbEditTest, TheTextIsPushedClearOfTheMembersOnItsSide)
{
  struct Case {
    const char* name;
    SPoint end;
    BYTE position;
    std::vector<std::int32_t> offsets;
  };
  // Shadows of width 0: their extents are their offsets.
  const std::vector<Case> cases = {
      {"above a level line", SPoint(300, 0), 1, {60, -20}},
      {"below a level line", SPoint(300, 0), 4, {20, -60}},
      {"beside a slanted line", SPoint(300, 173), 1, {60, -20}},
      {"a line running back", SPoint(-300, 0), 1, {60, -20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto symbol = ShadowSymbol(SPoint(0, 0), c.end, c.offsets);
    Label(*symbol, "Main");
    symbol->SetTextPosition(c.position);
    SRect rect;
    double angle = 0.0;
    ASSERT_TRUE(symbol->Qry_TextRect(m_dc, rect, angle));
    // Distances across the line (to its left), of the text's centre and of the outermost member on
    // the text's side.
    const double direction = std::atan2(static_cast<double>(c.end.y), static_cast<double>(c.end.x));
    // For a line to the right the direction is 0 and this is simply p.y; for the line running back
    // it is pi and the result is -p.y. The side is thus measured relative to the run of the line,
    // not to the page.
    const auto across = [&](const SPoint& p) { return -std::sin(direction) * p.x + std::cos(direction) * p.y; };
    // Position 1 puts the text on the side of the first offset and position 4 on that of the
    // second. In each row the member picked here is the one at distance 60, while the other side
    // reaches just 20, so clearing the wrong side would show.
    const auto& outer = dynamic_cast<const kLnShadow&>(*symbol->Qry_Members().Qry_Members()[c.position == 1 ? 0 : 1]);
    const double member = across(outer.Qry_FigurePoint());
    const double text = across(rect.Qry_Center());
    // The product is positive only when both distances have the same sign, that is, when text and
    // member share a side.
    EXPECT_GT(text * member, 0.0) << "on the member's side";
    // The centre's distance less half the text's height is the edge facing the line. A text 20
    // high clearing a member at 60 has its centre near 70, which gives 60; the margin of 2 allows
    // for rounding.
    const double nearEdge = std::abs(text) - rect.Height() / 2.0;
    EXPECT_GE(nearEdge, std::abs(member) - 2.0) << "beyond the outermost member";
    EXPECT_LE(nearEdge, std::abs(member) + 2.0) << "just beyond it";
  }
}

TEST_F(kLnSymbEditTest, ThePlacedTextIsKeptUntilTheNextLayout)
{
  auto symbol = ShadowSymbol(SPoint(0, 0), SPoint(300, 0), {60, -20});
  Label(*symbol, "Main");
  symbol->SetTextPosition(1);
  SRect first;
  double angle = 0.0;
  ASSERT_TRUE(symbol->Qry_TextRect(m_dc, first, angle));
  // Setting the position does not by itself discard the rectangle already placed, so the next
  // query still returns the old one. Exec_Recalc is what makes the new position take effect.
  symbol->SetTextPosition(4);
  SRect again;
  symbol->Qry_TextRect(m_dc, again, angle);
  EXPECT_EQ(again, first);
  symbol->Exec_Recalc();
  symbol->Qry_TextRect(m_dc, again, angle);
  EXPECT_NE(again, first) << "placed anew on the other side";
  // The drawing bounds take the text in.
  const SRect bounds = symbol->Qry_InvalidBounds(m_dc, 1);
  // World y grows upwards, so a bottom at or under the text's bottom means that the bounds reach
  // down far enough to include it.
  EXPECT_LE(bounds.bottom, again.bottom);
}

TEST_F(kLnSymbEditTest, PaintsTheBandAndTheMembersButNotTheCentreLine)
{
  // A white ground makes untouched pixels differ from both the black lines and the fill colour.
  m_device.FillSolidRect(0, 0, 400, 400, 0xFFFFFF);
  // World y is bitmap row 400 - y; the line runs along y = 200.
  auto symbol = ShadowSymbol(SPoint(50, 200), SPoint(350, 200), {40, -40});
  symbol->Qry_Style().SetProfile(4);
  symbol->Qry_Style().SetLineColor(0x000000, 0);
  symbol->Qry_Style().SetFill(0x0000FF, 1, 0);
  symbol->Exec_ApplyStyleToParts();
  symbol->Draw(m_dc);
  // Row 200 is the line itself. Row 180 is y = 220, inside the band; rows 160 and 240 are y = 240
  // and 160, where the shadows run; row 140 is y = 260, beyond the upper edge.
  EXPECT_EQ(m_device.GetPixel(200, 200), 0x0000FFu) << "the centre line is not painted over the band";
  EXPECT_EQ(m_device.GetPixel(200, 180), 0x0000FFu) << "inside the band";
  EXPECT_EQ(m_device.GetPixel(200, 160), 0x000000u) << "the upper shadow";
  EXPECT_EQ(m_device.GetPixel(200, 240), 0x000000u) << "the lower shadow";
  EXPECT_EQ(m_device.GetPixel(200, 140), 0xFFFFFFu) << "outside the band";
  EXPECT_EQ(m_device.GetPixel(20, 200), 0xFFFFFFu) << "before the line's start";
}

TEST(kLnSymbWidthTest, WrapMembersWidenAcrossTheLine)
{
  const olLn path(SPoint(0, 0), SPoint(1000, 0));
  // The tick is 10 along the line and 8 across it, so a widening by 1.5 must give 12 across and
  // leave 10 along.
  const cfRect tick(SRect(-5, 4, 5, -4));
  auto pattern = std::make_unique<kMultiFigWrap>(tick, path, 0, 5, 100);
  auto group = std::make_unique<kMultiShapeWrap>(FakeBoxShape(SRect(-5, 4, 5, -4)), path, 100, -5, 0);
  std::vector<std::unique_ptr<kShape>> members;
  members.push_back(std::move(pattern));
  members.push_back(std::move(group));
  kLnSymb symbol(std::move(members), std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  symbol.Qry_Style().SetProfile(0);
  std::int32_t above = 0;
  std::int32_t below = 0;
  ASSERT_TRUE(symbol.Qry_SideExtents(above, below));
  // The extents are signed, with the lower one negative, so their difference is the full width.
  const std::int32_t width = above - below;
  // Asking for 1.5 times the measured width gives the ratio without fixing the width in the test.
  // 5 x 1.5 = 7.5 becomes 8, and -5 becomes -8.
  symbol.Exec_SetWidth(RoundToInt(width * 1.5), kDgmScale(2, kDgmScale::kPixel, 1.0, 2));
  const auto& laid = symbol.Qry_Members().Qry_Members();
  const auto& widened = dynamic_cast<const kMultiFigWrap&>(*laid[0]);
  const auto& widenedGroup = dynamic_cast<const kMultiShapeWrap&>(*laid[1]);
  EXPECT_EQ(widened.Qry_Anchor().Qry_Offset(), 8) << "5 x 1.5 rounds away from zero";
  EXPECT_EQ(widenedGroup.Qry_Placement().Qry_Offset(), -8);
  EXPECT_EQ(widened.Qry_Prototype()->Qry_BoundingRect().Height(), 12) << "the pattern's figure across by the ratio";
  EXPECT_EQ(widened.Qry_Prototype()->Qry_BoundingRect().Width(), 10) << "and not along";
  // Flipping moves each wrap member to the other side.
  symbol.Exec_FlipSides();
  // These references were taken before the flip, so flipping has to change the members in place
  // and must not replace them.
  EXPECT_EQ(widened.Qry_Anchor().Qry_Offset(), -8);
  EXPECT_EQ(widenedGroup.Qry_Placement().Qry_Offset(), 8);
}

TEST(kLnSymbInSymbolTest, ScalingTheSymbolKeepsTheLineAndScalesItsMembers)
{
  auto line = ShadowSymbol(SPoint(0, 0), SPoint(1000, 0), {10, -10});
  line->Qry_Style().SetProfile(4);
  kRSymb symbol(std::move(line));
  // The outer symbol leaves its linear member's ends and line width alone but passes the factor on
  // to the offsets across the line: 10 and -10 become 20 and -20.
  symbol.Exec_Scale(2.0);
  const auto& member = dynamic_cast<const kLnSymb&>(*symbol.Qry_Members().Qry_Members().front());
  EXPECT_EQ(member.Qry_End(), SPoint(1000, 0)) << "the symbol's transform scales the line";
  EXPECT_EQ(member.Qry_LineWidth(), 4);
  EXPECT_EQ(ShadowOffsets(member), (std::vector<std::int32_t>{20, -20}));
}
}  // namespace lnsymb_edit_test
