/*
 * Checks which text backgrounds the symbol, its members and the layer end up with when a symbol on
 * a layer is labelled through the SETTEXT keyword.
 */
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes-symbols/symbol/tests/SymbolFixtures.h"
#include "shapes/styles/ksText.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace rsymb_label_background_test {
namespace {

using namespace symbol_fixtures;

// A shape without a text style gives the RGB value of kNotSet.
COLORREF TextBackground(const kShape& shape)
{
  viColor colour(viColor::kNotSet);
  if (const ksText* text = shape.Qry_Style().Qry_Text())
    text->Qry_BkColor(colour);
  return colour.Qry_RGB();
}

using SymbolLabelBackground = LineEditFixture;

TEST_F(SymbolLabelBackground, ANewLabelGivesTheMembersTheDrawingsTextBackgroundUnlessTheyHaveTheirOwn)
{
  LOGFONT font{};
  // The layer's red is the default; only the second member gets a colour of its own, blue, so the
  // two members show both outcomes.
  m_layer->Qry_Style().Exec_EnsureText(font, 1, 1)->SetTextBkColor(viColor(RGB(255, 0, 0)));
  std::vector<std::unique_ptr<kShape>> shapes = TwoRectangles();
  shapes[0]->SetText(nullptr, {}, "a");
  shapes[1]->SetText(nullptr, {}, "b");
  shapes[1]->Qry_Style().Qry_Text()->SetTextBkColor(viColor(RGB(0, 0, 255)));
  auto owned = std::make_unique<kRSymb>(shapes);
  // Taken before ownership passes to the layer, which keeps the symbol alive afterwards.
  kRSymb& symbol = *owned;
  // The path names the layer, then the identifier the layer gave the symbol.
  m_machine.path = {m_layer->Qry_Id(), m_layer->Exec_AddShape(std::move(owned), false)};

  Keyword(symbol, "SETTEXT", "Pump");

  ASSERT_EQ(Recorded(), std::vector<std::string>{"kCmdMorphShape 5532"});
  EXPECT_EQ(symbol.GetName(), "Pump");
  EXPECT_EQ(TextBackground(symbol), RGB(255, 255, 255)) << "the label itself stands on white";
  const auto& members = symbol.Qry_Members().Qry_Members();
  EXPECT_EQ(TextBackground(*members[0]), RGB(255, 0, 0));
  EXPECT_EQ(TextBackground(*members[1]), RGB(0, 0, 255)) << "its own background stays";
}

}  // namespace
}  // namespace rsymb_label_background_test
