/*
 * Checks what happens to a symbol when it is told to switch to the next or previous view in its
 * ring. RingSymbol answers the two ring queries with clones of views a test has prepared, and
 * SymbolRing sends the command and leaves a record of the commands it led to. The tests then
 * compare that record with the symbol's own place, turn, size, label and properties. A view must
 * be prepared before the command is sent, because without one the query returns null and the
 * symbol stays as it is.
 */
#include "core/base/MathUtil.h"
#include "core/commands/DrawingCommands.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes-symbols/symbol/tests/SymbolFixtures.h"
#include "shapes/styles/ksText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace rsymb_ring_test {
namespace {

using namespace symbol_fixtures;
using namespace symbol_props;

// A symbol whose ring gives prepared views and notes which way it was asked.
class RingSymbol : public kRSymb {
public:
  using kRSymb::kRSymb;
  std::unique_ptr<kShape> Qry_RingNext(const kDgmScale&) const override
  {
    asked.push_back("next");
    // Handing out a clone keeps the prepared view in the test's hands, so the query can be
    // answered more than once.
    return next ? next->Clone() : nullptr;
  }
  std::unique_ptr<kShape> Qry_RingPrev(const kDgmScale&) const override
  {
    asked.push_back("previous");
    return previous ? previous->Clone() : nullptr;
  }
  std::unique_ptr<kShape> next;
  std::unique_ptr<kShape> previous;
  // Mutable because the ring queries that write to it are const.
  mutable std::vector<std::string> asked;
};

// One rectangle member width x height about the origin, of a class and view.
template <class Symbol = kRSymb>
std::unique_ptr<Symbol> View(std::int32_t width, std::int32_t height, const std::string& cls,
                             const std::string& subclass)
{
  auto symbol = std::make_unique<Symbol>(std::unique_ptr<kShape>(Rectangle(SPoint(0, 0), width, height)));
  symbol->SetProperty(kClass, cls);
  if (!subclass.empty())
    symbol->SetProperty(kSubclass, subclass);
  return symbol;
}

double Degrees(const kRSymb& symbol)
{
  return symbol.Qry_OrientedRect().Qry_Rotation() * 180.0 / kPi;
}

class SymbolRing : public LineEditFixture {
protected:
  SymbolRing()
  {
    // Centimetres on the page, metres in the world, 1000 logical units an inch.
    m_drawing.Exec_SetScale(kDgmScale(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 1000));
    m_machine.layer = m_layer;
  }
  void Switch(kRSymb& symbol, UINT command)
  {
    // Clearing first leaves only the commands of this one switch in the record.
    m_machine.commands.clear();
    Command(symbol, command);
  }
};

TEST_F(SymbolRing, AVehicleKeepsItsPlaceTurnSizeAndFillAcrossViews)
{
  // The expected turn is the symbol's own 30 degrees, less its extra turn, plus that of the new
  // view: 30 - 0 + 90 = 120 in the third case, 30 - 30 = 0 in the fourth. With widthKept the
  // height stays 180, otherwise it becomes the 100 of the prepared view.
  struct Case {
    const char* name;
    const char* nextView;
    const char* ownExtra;
    const char* nextExtra;
    double degrees;
    bool widthKept;
    bool fillShown;
  };
  const std::vector<Case> cases = {
      {"top to bottom: the width stays, the fill travels along", "bottom", "", "", 30.0, true, false},
      {"top to side: the side shows the fill, its height is its own", "side", "", "", 30.0, false, true},
      {"the views' extra turns: out 0, in 90", "bottom", "0", "90", 120.0, true, false},
      {"a turn of no whole degree is none", "bottom", "", "-30", 0.0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto symbol = View<RingSymbol>(400, 180, "Unit", "top");
    symbol->SetProperty(kRing, "Cars");
    if (*c.ownExtra != '\0')
      symbol->SetProperty(kRotateExtra, c.ownExtra);
    symbol->Qry_Style().SetFill(viColor(RGB(200, 0, 0), 5), 1);
    LOGFONT font{};
    symbol->Qry_Style().Exec_EnsureText(font, 1, 1)->SetText("Unit 1");
    symbol->Exec_RotateAround(30.0 * kPi / 180.0, SPoint(0, 0));
    symbol->Exec_MoveTo(SPoint(1000, 500));
    // Read from the symbol after the turn and the move, so the check compares the place before the
    // switch with the place after it.
    const SPoint centre = symbol->Qry_Bounds().Qry_Center();
    symbol->next = View(300, 100, "Unit", c.nextView);
    if (*c.nextExtra != '\0')
      symbol->next->SetProperty(kRotateExtra, c.nextExtra);

    Switch(*symbol, Commands::kNextView);

    // An assertion rather than an expectation, since the next line indexes the first recorded
    // command.
    ASSERT_EQ(Recorded(), std::vector<std::string>{"kCmdMorphShape 33381"});
    EXPECT_TRUE(m_machine.commands[0].snapshot);
    EXPECT_EQ(symbol->asked.front(), "next");
    EXPECT_EQ(symbol->Qry_Property(kSubclass), c.nextView) << "the new view's data";
    EXPECT_EQ(symbol->Qry_Property(kRing), "Cars") << "the ring stays";
    EXPECT_EQ(symbol->GetName(), "Unit 1") << "the user's label stays";
    const SPoint now = symbol->Qry_Bounds().Qry_Center();
    EXPECT_NEAR(now.x, centre.x, 2);
    EXPECT_NEAR(now.y, centre.y, 2);
    // The remainder brings the difference into -180 to 180, so angles a full turn apart count as
    // equal.
    EXPECT_NEAR(std::remainder(Degrees(*symbol) - c.degrees, 360.0), 0.0, 0.6);
    EXPECT_NEAR(symbol->Qry_OrientedRect().Qry_Width(), 400, 2) << "the length";
    EXPECT_NEAR(symbol->Qry_OrientedRect().Qry_Height(), c.widthKept ? 180 : 100, 2) << "the width";
    // RGB(200, 0, 0) keeps red in the low byte, so the colour reads 200; the 5 and the 1 are the
    // other two values given to SetFill. The fill is kept as data even where the new view doesn't
    // show it.
    EXPECT_EQ(symbol->Qry_Property(kUnitFill), "200|5,1");
    viColor fill;
    EXPECT_EQ(symbol->Qry_Style().Qry_FillColor(fill) && fill.Qry_RGB() == RGB(200, 0, 0), c.fillShown);
  }
}

TEST_F(SymbolRing, AnAreaSymbolKeepsItsAreaInTheNewProportions)
{
  // A square of 124 x 124 (its rectangle is whole even units): area 15376.
  auto symbol = View<RingSymbol>(125, 125, "ers", "");
  // The figures below rest on this 124: a side of 125 would give an area of 15625 and a factor of
  // 6.25.
  ASSERT_EQ(symbol->Qry_OrientedRect().Qry_Width(), 124);
  symbol->previous = View(10, 40, "ERS", "");
  Switch(*symbol, Commands::kPreviousView);
  ASSERT_EQ(Recorded(), std::vector<std::string>{"kCmdMorphShape 33002"});
  EXPECT_EQ(symbol->asked, std::vector<std::string>{"previous"});
  // u = sqrt(15376 / 400) = 6.2: 62 wide, 15376 / 62 = 248 high; the area, not the view's size.
  EXPECT_EQ(symbol->Qry_OrientedRect().Qry_Width(), 62);
  EXPECT_EQ(symbol->Qry_OrientedRect().Qry_Height(), 248);
}

TEST_F(SymbolRing, NoSymbolViewChangesNothing)
{
  struct Case {
    const char* name;
    bool plainShape;
  };
  for (const Case& c : {Case{"no view", false}, Case{"a view that is no symbol", true}}) {
    SCOPED_TRACE(c.name);
    auto symbol = View<RingSymbol>(400, 180, "Unit", "top");
    // In the other case next stays null, so the two rows cover a missing view and a shape that
    // can't be taken as a symbol.
    if (c.plainShape)
      symbol->next = Rectangle(SPoint(0, 0), 10, 10);
    Switch(*symbol, Commands::kNextView);
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(symbol->Qry_Property(kSubclass), "top");
    EXPECT_EQ(symbol->Qry_OrientedRect().Qry_Width(), 400);
  }
}

}  // namespace
}  // namespace rsymb_ring_test
