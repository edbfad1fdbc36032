/*
 * Exercises the forms' value items through the functions and commands their callers use once
 * InstallFormServices has run. The fixture keeps the earlier form output services, installs the
 * forms' ones and restores the old set afterwards. The tests then work on the page fixture's
 * single layer: text overflow for printing, samples made by console commands, a text box built by
 * kTempFormItems, and vertical alignment set by a command word.
 */
#include "casebook/zeruriz/kTempFormItems.h"
#include "drawing/output/FormOutputServices.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"
#include "forms/startup/FormServices.h"
#include "forms/tests/FormPageFixture.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/styles/ksText.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace value_item_services_test {

class InstalledValueItems : public FormPageFixture {
protected:
  // The old output services have to be captured in the initializer, before the body replaces them.
  InstalledValueItems() : m_previous(SetFormOutputServices({})) { InstallFormServices(); }
  ~InstalledValueItems() override { SetFormOutputServices(m_previous); }

  // The reference stays valid after the move because the layer takes over the same object. Names
  // need not be unique: the overflow test adds two boxes called "Narrative".
  fiText& AddText(const std::string& name, const SRect& rect)
  {
    auto made = std::make_unique<fiText>(cfRect(rect), name);
    fiText& added = *made;
    layer->Exec_AddShape(std::move(made), false);
    return added;
  }

private:
  FormOutputServices m_previous;
};

TEST_F(InstalledValueItems, ThePrintOutputSplitsTextBoxesAndFillsOverflowPages)
{
  EXPECT_TRUE(FormServicesInstalled());
  fiText& small = AddText("Narrative", SRect(0, 6000, 4000, 0));
  // Ten lines are more than the box, 6000 units high, can show, so the overflow call returns true
  // and hands back the remainder in rest.
  small.Exec_SetTextValue("one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\neight\r\nnine\r\nten");
  std::string rest;
  EXPECT_TRUE(FormTextOverflow(small, dc, rest));
  EXPECT_FALSE(rest.empty());
  EXPECT_FALSE(small.Qry_LineCache().empty()) << "printing draws the lines laid out";

  fiText& roomy = AddText("Short", SRect(0, 3000, 4000, 0));
  roomy.Exec_SetTextValue("fits");
  // rest still holds the remainder from the first box here, so the empty check that follows proves
  // the call clears it when the text fits.
  EXPECT_FALSE(FormTextOverflow(roomy, dc, rest));
  EXPECT_TRUE(rest.empty());

  fiText& overflowPage = AddText("Narrative", SRect(0, 3000, 4000, 0));
  EXPECT_FALSE(SetFormTextItemText(overflowPage, "the rest")) << "a box without text component shows nothing";
  // Even an empty value gives the box its text component, which is why the same call fails before
  // this line and succeeds after it.
  overflowPage.Exec_SetTextValue("");
  EXPECT_TRUE(SetFormTextItemText(overflowPage, "the rest"));
  // GetName now returns the displayed text, not the name "Narrative" the box was made with.
  EXPECT_EQ(overflowPage.GetName(), "the rest");
  EXPECT_FALSE(SetFormTextItemText(AddItem("plain"), "x")) << "only text boxes take overflow text";
}

TEST_F(InstalledValueItems, TheLayerConsoleMakesTheFormItemSamples)
{
  const struct {
    const char* command;
    const char* name;
    SRect bounds;
  } cases[] = {
      {"*fiText", "text1", SRect(0, 0, 1440, -250)},           {"*fiCBox", "cbox1", SRect(0, 0, 1440, -1440)},
      {"*fiCombo", "Combo1", SRect(0, 0, 14400, -14400)},      {"*fiBtn", "Btn", SRect(0, 0, 14400, -14400)},
      {"*fiLtSeq", "LtSeq1", SRect(0, 0, 14400, -14400)},      {"*fiHighlightRgn", "item", SRect(0, 0, 1440, -250)},
      {"*fiEvidLink", "EvidLink1", SRect(0, 0, 14400, -14400)}};
  // The samples pile up on one layer, so each round compares with the count taken just before its
  // command and looks at the last shape. A failed assertion ends the whole test, not just the
  // round.
  for (const auto& c : cases) {
    const std::size_t before = layer->Qry_Shapes().Qry_Count();
    layer->Exec_LayerCommand(context, c.command);
    ASSERT_EQ(layer->Qry_Shapes().Qry_Count(), before + 1) << c.command;
    kShape* made = nullptr;
    ASSERT_TRUE(layer->Qry_Shapes().Qry_Last(made)) << c.command;
    // Adding 1 skips the asterisk, so "*fiText" is compared as "fiText". Wrapping it in
    // std::string compares the characters instead of two addresses.
    EXPECT_EQ(made->GetRuntimeClass()->m_lpszClassName, std::string(c.command + 1)) << c.command;
    EXPECT_EQ(made->Qry_Property(formItem::kPropName), c.name) << c.command;
    // The bounds take in the outline's width.
    EXPECT_NEAR(made->Qry_Bounds().Width(), c.bounds.Width(), 2) << c.command;
    // Only the size is compared, not the position; a width of 1440 passes from 1438 to 1442.
    EXPECT_NEAR(made->Qry_Bounds().Height(), c.bounds.Height(), 2) << c.command;
  }
  kShape* text = layer->Qry_Shapes().Qry_FindByProperty(formItem::kPropName, "text1");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->Qry_Flag(formItem::kFlagSet, formItem::kShellCheck), 0u) << "the text sample is spell-checked";
}

TEST_F(InstalledValueItems, CallersThatMakeTextBoxesByNameGetRealOnes)
{
  // Must be set before Build, which makes the item from it; the item is found below under the
  // path's last part, "FormGuid".
  drawing.SetProperty(kTempFormItems::kPropFormGuidXml, "/Case/FormGuid");
  kParentResources resources(nullptr, nullptr, &drawing, nullptr, nullptr);
  kTempFormItems temp;
  ASSERT_EQ(temp.Build(resources), 1);
  // The cast gives null both when no shape has the name and when the shape is of another kind, so
  // the next assertion covers both cases.
  auto* made = dynamic_cast<fiText*>(layer->Qry_Shapes().Qry_FindByProperty(formItem::kPropName, "FormGuid"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetName(), "Form");
  EXPECT_EQ(made->Qry_Value(), "Form");
  temp.Remove(drawing);
}

TEST_F(InstalledValueItems, TheVerticalAlignmentWordsReachTextBoxesAndCombos)
{
  fiText& text = AddText("A", SRect(0, 100, 200, 0));
  // Gives the box a text component, as the explicit call does for the combo below, so that both
  // have a text style to align.
  text.Exec_SetTextValue("a");
  auto combo = std::make_unique<fiCombo>(cfRect(SRect(0, 100, 200, 0)), "B");
  combo->Exec_EnsureTextComponent(nullptr, {});
  fiCombo& addedCombo = *combo;
  layer->Exec_AddShape(std::move(combo), false);
  layer->Exec_LayerCommand(context, "textvbottom");
  // Starts at a value other than the expected 2, so a match has to come from the style.
  BYTE align = 0;
  ASSERT_TRUE(text.Qry_Style().Qry_Text()->Qry_VertAlign(align));
  EXPECT_EQ(align, 2);
  ASSERT_TRUE(addedCombo.Qry_Style().Qry_Text()->Qry_VertAlign(align));
  EXPECT_EQ(align, 2);
}

}  // namespace value_item_services_test
