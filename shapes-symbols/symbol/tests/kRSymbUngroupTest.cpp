/*
 * Checks that ungrouping replaces a symbol with its shapes and a separate label at the same place
 * in the stacking order. PumpSymbol builds a symbol with a labelled, invisible text box, HeldShift
 * sets the state of the Shift key, and the test sends the command and reads the recorded requests
 * in turn: a delete, the additions, then a bring-to-front. Shift and the layer's name decide
 * whether the text box is kept.
 */
#include "core/commands/DrawingCommands.h"
#include "core/display/KeyState.h"
#include "gdi/text/FixedTextMeasurer.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes-symbols/symbol/tests/SymbolFixtures.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/styles/ksText.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace rsymb_ungroup_test {
namespace {

using namespace symbol_fixtures;
using namespace symbol_props;

// Holds Shift down (or not) for one test and puts the previous provider back.
class HeldShift {
public:
  // The lambda captures the flag by value, because the provider is called long after this
  // constructor has returned.
  explicit HeldShift(bool down)
      : m_previous(SetKeyStateProvider([down] {
          KeyState state;
          state.shift = down;
          return state;
        }))
  {}
  ~HeldShift() { SetKeyStateProvider(m_previous); }
  // A copy would put the previous provider back a second time, and while the original still counts
  // on its own.
  HeldShift(const HeldShift&) = delete;
  HeldShift& operator=(const HeldShift&) = delete;

private:
  KeyStateProvider m_previous;
};

// Two rectangles, the first with a line width of its own and flag (set 1, mask 2), and an invisible
// text box between them; the label "Pump" in the centre box.
std::unique_ptr<kRSymb> PumpSymbol()
{
  std::vector<std::unique_ptr<kShape>> shapes = TwoRectangles();
  shapes[0]->SetProperty(kLineWidth, "0.100000");
  shapes[0]->SetFlag(1, 2, true);
  std::unique_ptr<kShape> textBox = Rectangle(SPoint(50, 0), 20, 10);
  textBox->SetProperty(kTextPosition, "1");
  // The transparent line is what makes the box invisible; without it, this would be a third
  // visible rectangle.
  textBox->Qry_Style().SetLineColor(viColor(viColor::kTransparent));
  shapes.push_back(std::move(textBox));
  auto symbol = std::make_unique<kRSymb>(shapes);
  LOGFONT font{};
  symbol->Qry_Style().Exec_EnsureText(font, 1, 1)->SetText("Pump");
  symbol->SetTextPosition(kRSymb::kCentreText);
  symbol->Exec_Recalc();
  return symbol;
}

class SymbolUngroup : public LineEditFixture {
protected:
  SymbolUngroup() { m_device.SetTextMeasurer(std::make_shared<FixedTextMeasurer>()); }
};

TEST_F(SymbolUngroup, TheSymbolGivesWayToItsShapesAndLabelInItsPlace)
{
  // The count in shapes leaves out the label, which is added as one more.
  struct Case {
    const char* name;
    bool shift;
    const char* layerName;
    std::size_t shapes;
  };
  const std::vector<Case> cases = {
      {"merged: the invisible text box is dropped", false, "Streets", 2},
      {"Shift keeps every shape as it is", true, "Streets", 3},
      {"on the layer Symbol, too", false, "symbol", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HeldShift shift(c.shift);
    m_layer->SetLayerName(c.layerName);
    m_machine.commands.clear();
    auto owned = PumpSymbol();
    // The object stays where it is when the layer takes ownership, so this reference remains valid
    // after the move below.
    kRSymb& symbol = *owned;
    const DWORD id = m_layer->Exec_AddShape(std::move(owned), false);
    // Added after the symbol, so it lies above it and is the one shape that has to be brought to
    // the front again.
    const DWORD above = m_layer->Exec_AddShape(std::make_unique<FakeBoxShape>(SRect(0, 10, 10, 0)), false);
    m_machine.path = {m_layer->Qry_Id(), id};
    m_machine.layer = m_layer;

    Command(symbol, Commands::kUngroup);

    std::vector<std::string> expected{"kCmdDelete 5554"};
    expected.insert(expected.end(), c.shapes + 1, "kCmdAddShape 5559");
    expected.emplace_back("kCmdBringToFront 0");
    // The checks below index the recorded commands, so a wrong list must end the test here.
    ASSERT_EQ(Recorded(), expected);
    const std::vector<CmdRequest>& added = m_machine.commands;
    EXPECT_EQ(added[0].shape, &symbol);
    for (std::size_t i = 1; i <= c.shapes; ++i) {
      const kShape& shape = *added[i].made;
      EXPECT_EQ(added[i].select, i == 1 ? 1 : 0) << "the first shape is selected";
      // PumpSymbol gave the first rectangle a line width property and this flag; neither may
      // survive on the loose shapes, with or without Shift.
      EXPECT_EQ(shape.Qry_Property(kLineWidth), "") << i;
      EXPECT_EQ(shape.Qry_Flag(1, 2), 0u) << i;
    }
    // Index 0 is the delete and the shapes follow from 1, so the label comes at shapes + 1.
    const auto* label = dynamic_cast<const kCfTxt*>(added[c.shapes + 1].made.get());
    ASSERT_NE(label, nullptr);
    const ksText* text = label->Qry_Style().Qry_Text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Qry_String(), "Pump");
    viColor background;
    EXPECT_TRUE(text->Qry_BkColor(background) && background.Qry_RGB() == viColor::kTransparent)
        << "a centre label has no background";
    EXPECT_EQ(added.back().path.back(), above) << "the shape above goes to the front again";
    // The cases share one layer, so it is emptied before the next one adds its own shapes.
    m_layer->Qry_Shapes().RemoveAll();
  }
}

}  // namespace
}  // namespace rsymb_ungroup_test
