/*
 * Checks the generated settings form in both directions: from a shape's attribute list to labelled
 * form items, and from item values back to properties and flags. ListedShape supplies the list,
 * Build() turns it into a form with one row for each attribute, and Exec_WriteBack applies a map
 * of names and values to the shape. The item names link the two halves: "S 17" is property 17, and
 * "P,1,8192" is the flag with mask 0x2000 in flag set 1. Exec_WriteBack is static and needs no
 * form, so it is tested alone as well as on the values of a built form.
 */
#include "attributes/ui/shapepages/ShapeSettingsForm.h"

#include "attributes/ui/shapepages/tests/ShapePagesFixture.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/kEditTable.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"

#include <gtest/gtest.h>
#include <memory>

namespace shape_settings_form_test {
namespace {

// A rectangle whose attribute list the test chooses.
class ListedShape : public kCfWrap {
public:
  ListedShape() : kCfWrap(SRect(0, 1000, 1000, 0)) {}
  // Replaces both output lists with the test's own and records the layer name passed in, so a test
  // can check which layer the form asked for. The record is mutable because this method is const.
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override
  {
    seenLayer = layerName;
    properties = listed;
    flags = flagRows;
  }
  std::vector<WORD> listed;
  std::vector<ShapeFlagRow> flagRows;
  mutable std::string seenLayer;
};

constexpr WORD kUnlistedProperty = 4444;

class ShapeSettingsFormTest : public ShapePagesFixture {
protected:
  // The layer takes ownership of the shape, so the plain pointer is saved before the move and
  // stays usable while the layer holds the shape. The target is set to this shape instead of the
  // fixture's rectangle.
  ShapeSettingsFormTest()
  {
    auto shape = std::make_unique<ListedShape>();
    listed = shape.get();
    const DWORD id = layer->Exec_AddShape(std::move(shape), false);
    target = ShapePageTarget(&drawing, {layer->Qry_Id(), id});
    units->AddEntry("E1", "Engine 1");
    units->AddEntry("L2", "Ladder 2");
  }

  // The form with a fake system table "Units" for property 21.
  std::unique_ptr<ShapeSettingsForm> Build()
  {
    // An empty pointer means that a property has no table. Property 21 alone gets one here, which
    // makes its row a combo box while the other property rows stay plain items.
    auto form = std::make_unique<ShapeSettingsForm>(
        [this](WORD property) { return property == 21 ? units : std::shared_ptr<kEditTable>(); });
    EXPECT_TRUE(form->Exec_Build(target));
    return form;
  }
  static formItem* Item(ShapeSettingsForm& form, const std::string& name)
  {
    // Names are matched through the item's name property. The result is null when nothing has that
    // name or when the match is not a form item.
    kShape* found =
        form.Qry_Form()->Qry_Layer("Form Entry")->Qry_Shapes().Qry_FindByProperty(formItem::kPropName, name);
    return dynamic_cast<formItem*>(found);
  }
  // The item's rectangle: left, top and right, bottom measured downward from the top.
  struct Rect {
    std::int32_t left, top, right, bottom;
  };
  // Computed from the figure's centre and size. In the form y grows upward, so lower rows have
  // more negative tops; bottom adds the height to top, which makes bottom minus top the positive
  // row height.
  static Rect Frame(kCfWrap& item)
  {
    const closedFigure& figure = *item.Qry_Figure();
    const SPoint centre = figure.Qry_FigureCenter();
    const std::int32_t top = centre.y + figure.Qry_Height() / 2;
    return {centre.x - figure.Qry_Width() / 2, top, centre.x + figure.Qry_Width() / 2, top + figure.Qry_Height()};
  }
  // Members of the layer that are not form items are taken as labels, in the order the form added
  // them.
  static std::vector<std::string> Labels(ShapeSettingsForm& form)
  {
    std::vector<std::string> labels;
    for (const auto& member : form.Qry_Form()->Qry_Layer("Form Entry")->Qry_Shapes().Qry_Members())
      if (dynamic_cast<formItem*>(member.get()) == nullptr)
        labels.push_back(member->GetName());
    return labels;
  }

  ListedShape* listed = nullptr;
  std::shared_ptr<kEditTable> units = std::make_shared<kEditTable>("Units");
};

// The form has its own scale of 14400 units an inch, independent of the edited drawing with its
// 1000. Building it must not mark its casebook as modified.
TEST_F(ShapeSettingsFormTest, TheFormIsAnInchPageOfItsOwn)
{
  listed->listed = {17};
  auto form = Build();
  kDrawing& page = *form->Qry_Form();
  EXPECT_EQ(page.GetName(), "Shape Settings");
  EXPECT_EQ(page.Qry_Scale(), kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 14400));
  EXPECT_EQ(page.Qry_PropertyInt(82), 1);
  EXPECT_NE(page.Qry_Layer("Form Entry"), nullptr);
  EXPECT_EQ(listed->seenLayer, "Layer1");
  EXPECT_FALSE(form->Qry_Casebook()->IsModified());
}

TEST_F(ShapeSettingsFormTest, PropertyRowsByKind)
{
  strings.Set(8026, "Name");
  listed->listed = {17, 21, 68, 69, 510, 1116, 1119, 1102, 504, kUnlistedProperty};
  listed->SetProperty(17, "Front door");
  listed->SetProperty(21, "L2");
  auto form = Build();
  struct Case {
    WORD property;
    bool combo;
    bool readOnly;
    int rows;
  };
  // Rows have the height of one line except 1102 with two and 504 with five. The read-only ones
  // are 68, 69, 510, 1116 and 1119.
  const Case cases[] = {
      {17, false, false, 1},  {21, true, false, 1},
      {68, false, true, 1},   {69, false, true, 1},
      {510, false, true, 1},  {1116, false, true, 1},
      {1119, false, true, 1}, {1102, false, false, 2},
      {504, false, false, 5}, {kUnlistedProperty, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    formItem* item = Item(*form, "S " + std::to_string(c.property));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(dynamic_cast<fiCombo*>(item) != nullptr, c.combo);
    EXPECT_EQ(item->Qry_Flag(formItem::kFlagSet, formItem::kReadOnly) != 0, c.readOnly);
    EXPECT_EQ(Frame(*item).bottom - Frame(*item).top, c.rows * ShapeSettingsForm::kRowHeight);
    // At 14400 units an inch, the items start 3 inches from the left, where the labels end, and
    // are 4 inches wide.
    EXPECT_EQ(Frame(*item).left, 3 * 14400);
    EXPECT_EQ(Frame(*item).right - Frame(*item).left, 4 * 14400) << "a third wider than the labels";
    EXPECT_EQ(item->Qry_Flag(5, 0x1 | 0x4), 0x5u) << "fit text to rect, constrain text growth";
  }
  EXPECT_NE(Item(*form, "S 504")->Qry_Flag(formItem::kFlagSet, formItem::kTextMultiline), 0u);
  EXPECT_EQ(Item(*form, "S 17")->Qry_Value(), "Front door");
  auto* combo = dynamic_cast<fiCombo*>(Item(*form, "S 21"));
  // The combo names its table with a leading caret. It holds both the stored code and the text
  // found for it, here L2 and "Ladder 2".
  EXPECT_EQ(combo->Qry_Property(63), "^Units");
  for (WORD shown : {64, 65, 66})
    EXPECT_EQ(combo->Qry_Property(shown), "2");
  EXPECT_EQ(combo->Qry_Property(67), "1");
  EXPECT_EQ(combo->Qry_Property(68), "L2");
  EXPECT_EQ(combo->Qry_Property(69), "Ladder 2");
  const std::vector<std::string> labels = Labels(*form);
  ASSERT_EQ(labels.size(), std::size(cases));
  EXPECT_EQ(labels.front(), "Name");
  // A property without a known label still gets a row, captioned with its number.
  EXPECT_EQ(labels.back(), "Property ID 4444");
  // Rows follow one another under the taller item: 1102 takes two rows, 504 five.
  EXPECT_EQ(Frame(*Item(*form, "S 504")).top, -9 * ShapeSettingsForm::kRowHeight);
  EXPECT_EQ(Frame(*Item(*form, "S 4444")).top, -14 * ShapeSettingsForm::kRowHeight);
}

TEST_F(ShapeSettingsFormTest, FlagRowsShowTheirStateOnceEach)
{
  const ShapeFlagRow suppress = FindShapeFlagRow(1, 0x2000);
  // The flag needs a group label or a caption string. With neither, the label check at the end
  // would have nothing to find.
  ASSERT_FALSE(GetPropertyGroupLabel(1, 0x2000).empty() && suppress.caption == 0);
  strings.Set(suppress.caption, "Suppress Print");
  listed->flagRows = {suppress, suppress};
  listed->SetFlag(1, 0x2000, true);
  auto form = Build();
  // The mask is written in decimal in the item name: 0x2000 is 8192.
  auto* combo = dynamic_cast<fiCombo*>(Item(*form, "P,1,8192"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Qry_Property(63), "^Boolean");
  EXPECT_EQ(combo->Qry_Property(68), "T");
  EXPECT_EQ(combo->Qry_Property(69), "True");
  EXPECT_EQ(Labels(*form), (std::vector<std::string>{"Suppress Print"})) << "a repeated pair shows once";
}

// Exercises each kind of entry at once. Flag words are read without regard to case, so "False"
// clears and "true" sets. A mask of 0, a word that is neither, and an unknown prefix are passed
// over without disturbing the other entries; "maybe" leaves the flag 0x20 at 0.
TEST_F(ShapeSettingsFormTest, WritingBackByName)
{
  listed->SetProperty(17, "Front door");
  listed->SetProperty(18, "Door");
  listed->SetFlag(1, 0x2000, true);
  ShapeSettingsForm::Exec_WriteBack(*listed, {
                                                 {"S 17", ""},
                                                 {"S 18", "Door"},
                                                 {"S 19", "new"},
                                                 {"P,1,8192", "False"},
                                                 {"P,1,16", "true"},
                                                 {"P,1,0", "true"},
                                                 {"P,1,32", "maybe"},
                                                 {"X 20", "ignored"},
                                             });
  EXPECT_EQ(listed->Qry_Property(17), "") << "a cleared item removes the property";
  EXPECT_EQ(listed->Qry_Property(18), "Door");
  EXPECT_EQ(listed->Qry_Property(19), "new");
  EXPECT_EQ(listed->Qry_Property(20), "");
  EXPECT_EQ(listed->Qry_Flag(1, 0x2000), 0u);
  EXPECT_EQ(listed->Qry_Flag(1, 0x10), 0x10u);
  EXPECT_EQ(listed->Qry_Flag(1, 0x20), 0u);
}

// An unedited form must not alter the shape. The table combo therefore has to return the code E1
// and not its text "Engine 1", which would otherwise be written into property 21.
TEST_F(ShapeSettingsFormTest, TheBuiltFormsValuesWriteBackUnchanged)
{
  listed->listed = {17, 21};
  listed->SetProperty(17, "Front door");
  listed->SetProperty(21, "E1");
  listed->flagRows = {FindShapeFlagRow(1, 0x2000)};
  strings.Set(listed->flagRows[0].caption, "Suppress Print");
  auto form = Build();
  const std::map<std::string, std::string> values = form->Qry_Values();
  EXPECT_EQ(values.at("S 17"), "Front door");
  EXPECT_EQ(values.at("S 21"), "E1");
  // The flag was never set, and its row reports the word that Exec_WriteBack accepts, not the
  // single letter the combo keeps as its code.
  EXPECT_EQ(values.at("P,1,8192"), "False");
  ShapeSettingsForm::Exec_WriteBack(*listed, values);
  EXPECT_EQ(listed->Qry_Property(17), "Front door");
  EXPECT_EQ(listed->Qry_Property(21), "E1");
  EXPECT_EQ(listed->Qry_Flag(1, 0x2000), 0u);
}

// The layer has no shape with id 9999, so the path finds nothing. A form that failed to build
// answers with an empty map, which can be asked for without checking first.
TEST_F(ShapeSettingsFormTest, AnObjectThatIsGoneBuildsNothing)
{
  ShapeSettingsForm form;
  EXPECT_FALSE(form.Exec_Build(ShapePageTarget(&drawing, {layer->Qry_Id(), 9999})));
  EXPECT_FALSE(form.Qry_IsBuilt());
  EXPECT_TRUE(form.Qry_Values().empty());
}

}  // namespace
}  // namespace shape_settings_form_test
