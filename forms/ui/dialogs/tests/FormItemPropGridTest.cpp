// The property editor's grid without its window: the columns the settings and the ticked captions
// give, the header, one keyed cell per item and column, the frame, and the cells written back.

#include "forms/ui/dialogs/FormItemPropGrid.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/tables/EditTableText.h"
#include "core/tables/kEditTable.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/kinds/kCfTxt.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace form_item_prop_grid_test {

// The number of the property in which a grid cell keeps its key, so that "P:5;17" on a cell stands
// for property 17 of item 5.
constexpr WORD kDescription = 19;
constexpr WORD kToolTip = 1102;

// The form "Incident" with a text box "Officer" (read-only, with a tool tip) and a combo "Unit".
class FormItemPropGridTest : public testing::Test {
protected:
  // The captions go into the string table before any grid is built, because setting lines and
  // ticks name a column by its caption. The text box is added before the combo, which makes it row
  // 0 and the combo row 1 in the tests below.
  FormItemPropGridTest()
  {
    strings.Set(8026, "Name");
    strings.Set(8078, "Tool Tip");
    strings.Set(8233, "Read Only");
    strings.Set(5100, "Text Box");
    strings.Set(5102, "Combo Box");
    layer = form.Exec_AddLayer("Form Entry");
    officer = Add<fiText>("Officer");
    officer->SetFlag(formItem::kFlagSet, formItem::kReadOnly, true);
    officer->SetProperty(kToolTip, "Badge number");
    unit = Add<fiCombo>("Unit");
  }
  // The raw pointer is taken before the move, since the layer owns the item afterwards. The
  // returned pointer is borrowed and lasts only as long as the layer keeps the shape.
  template <class Kind>
  Kind* Add(const std::string& name)
  {
    auto item = std::make_unique<Kind>(cfRect(SRect(0, 100, 200, 0)), name);
    Kind* added = item.get();
    layer->Exec_AddShape(std::move(item), false);
    return added;
  }
  // The grid's shape named so; null without one.
  kShape* Cell(FormItemPropGrid& grid, const std::string& name)
  {
    return grid.Qry_Page()->Qry_Layer("Form Entry")->Qry_Shapes().Qry_FindByProperty(formItem::kPropName, name);
  }

  // Declared ahead of the form, so it is constructed before it and destroyed after it.
  FakeStringTable strings;
  kDrawing form{"Incident", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  kLayer* layer = nullptr;
  fiText* officer = nullptr;
  fiCombo* unit = nullptr;
};

TEST_F(FormItemPropGridTest, WithoutSettingsTheGridHasTypeIdAndName)
{
  // The profile stands in before ReadSettings is called, so the settings come from this empty one.
  TempProfile profile;
  const std::vector<GridColumnSetting> settings = FormItemPropGrid::ReadSettings();
  EXPECT_TRUE(settings.empty());
  FormItemPropGrid grid;
  grid.Exec_Build(form, {}, settings);
  ASSERT_EQ(grid.Qry_Columns().size(), 3u);
  // Widths are in units of 14400 to the inch: 21600 is 1.5 inches, 9360 is 0.65 and 54000 is 3.75.
  const std::vector<std::pair<int, std::int32_t>> expected = {
      {FormItemPropGrid::kTypeColumn, 21600}, {FormItemPropGrid::kIdColumn, 9360}, {formItem::kPropName, 54000}};
  std::int32_t left = 0;
  // Columns must join without gaps: left runs through 0, 21600 and 30960, and ends at 84960.
  for (std::size_t c = 0; c < expected.size(); ++c) {
    EXPECT_EQ(grid.Qry_Columns()[c].code, expected[c].first) << c;
    EXPECT_EQ(grid.Qry_Columns()[c].left, left) << c;
    EXPECT_EQ(grid.Qry_Columns()[c].right - left, expected[c].second) << c;
    left = grid.Qry_Columns()[c].right;
  }
  kDrawing& page = *grid.Qry_Page();
  EXPECT_EQ(page.GetName(), "Shape Settings");
  EXPECT_EQ(page.Qry_Property(82), "1");
  // Building the page fills a casebook of the grid's own, and that must not count as an edit.
  EXPECT_FALSE(grid.Casebook().IsModified());

  // The Name cells are text boxes keyed to their items, a quarter inch high below the header.
  auto* name = dynamic_cast<fiText*>(Cell(grid, "col-2-row[1]"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->Qry_TextValue(), "Unit");
  EXPECT_EQ(name->Qry_Property(kDescription), "P:" + std::to_string(unit->Qry_Id()) + ";17");
  // The left edge is 21600 + 9360 = 30960. The top of -7200 leaves two strips of 3600 above row 1,
  // for the header and row 0.
  EXPECT_EQ(name->Qry_Figure()->Qry_BoundingRect(), SRect(30960, -7200, 84960, -10800));
  // Passes as soon as either of the two bits is set.
  EXPECT_NE(name->Qry_Flag(5, 0x1 | 0x4), 0u);

  std::vector<std::string> texts;
  for (const auto& member : page.Qry_Layer("Form Entry")->Qry_Shapes().Qry_Members())
    if (dynamic_cast<kCfTxt*>(member.get()) != nullptr)
      texts.push_back(member->GetName());
  // Seven texts: three captions and two for each of the two rows. The Name values are missing
  // because those cells are entry items and fail the cast above.
  EXPECT_EQ(texts, (std::vector<std::string>{"Type", "ID", "Name", "Text Box", std::to_string(officer->Qry_Id()),
                                             "Combo Box", std::to_string(unit->Qry_Id())}))
      << "header, then per row the type and the id; the frame closes the layer";
}

TEST_F(FormItemPropGridTest, TickedSettingsAddPropertyAndFlagColumnsAtLeastHalfAnInchWide)
{
  // Grid5 is left out on purpose: reading stops there, so Grid6 is not seen and four settings
  // remain.
  TempProfile profile(
      "[ShapeProperties]\r\nGrid1=Tool Tip,0.3\r\nGrid2=Value is Required,1\r\nGrid3=Read Only,0.75\r\n"
      "Grid4=Nothing Known,1\r\nGrid6=After A Gap,1\r\n");
  const std::vector<GridColumnSetting> settings = FormItemPropGrid::ReadSettings();
  ASSERT_EQ(settings.size(), 4u) << "read up to the first empty key";
  // "Value is Required" is read but not offered, while an unknown caption is offered and only
  // drops out when the columns are built.
  EXPECT_EQ(FormItemPropGrid::OfferedCaptions(settings),
            (std::vector<std::string>{"Tool Tip", "Read Only", "Nothing Known"}));
  FormItemPropGrid grid;
  // The ticks are in another order than the settings. The columns follow the ticks, so "Read Only"
  // comes before "Tool Tip" although its setting is the third.
  grid.Exec_Build(form, {"Read Only", "Nothing Known", "Tool Tip"}, settings);
  ASSERT_EQ(grid.Qry_Columns().size(), 5u) << "a caption that is neither property nor flag adds no column";
  // A flag column has no property number and carries -1; the flag set and mask it stands for are
  // found in Qry_Flags.
  EXPECT_EQ(grid.Qry_Columns()[3].code, -1);
  // 0.75 inch times 14400 gives 10800.
  EXPECT_EQ(grid.Qry_Columns()[3].right - grid.Qry_Columns()[3].left, 10800);
  EXPECT_EQ(grid.Qry_Columns()[4].code, kToolTip);
  // 0.3 inch would be 4320, below the least width of 7200.
  EXPECT_EQ(grid.Qry_Columns()[4].right - grid.Qry_Columns()[4].left, 7200) << "0.3 widens to 0.5";
  EXPECT_EQ(grid.Qry_Flags(), (std::vector<std::pair<int, DWORD>>{{formItem::kFlagSet, formItem::kReadOnly}}));

  auto* flag = dynamic_cast<fiCombo*>(Cell(grid, "col-3-row[0]"));
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->Qry_Property(formItem::kPropEditTable), "^Boolean");
  EXPECT_EQ(flag->Qry_Code(), "T");
  EXPECT_EQ(flag->Qry_ComboText(), "True");
  // A flag key holds the item's id, the flag set and the mask, so write-back can find the flag
  // without knowing the grid's columns.
  EXPECT_EQ(flag->Qry_Property(kDescription), "F:" + std::to_string(officer->Qry_Id()) + ";6;128");
  auto* unset = dynamic_cast<fiCombo*>(Cell(grid, "col-3-row[1]"));
  ASSERT_NE(unset, nullptr);
  EXPECT_EQ(unset->Qry_ComboText(), "False");
  auto* tip = dynamic_cast<fiText*>(Cell(grid, "col-4-row[0]"));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->Qry_TextValue(), "Badge number");

  // The map gives the shown text "True" under the cell's key, not the combo's code "T", and
  // Exec_WriteBack takes it in that form.
  const std::map<std::string, std::string> values = grid.Qry_CellValues();
  EXPECT_EQ(values.at("F:" + std::to_string(officer->Qry_Id()) + ";6;128"), "True");
  EXPECT_FALSE(FormItemPropGrid::Exec_WriteBack(form, values)) << "nothing changed";
}

TEST_F(FormItemPropGridTest, WritingBackChangesOnlyWhatDiffers)
{
  const std::string officerId = std::to_string(officer->Qry_Id());
  // The keys and values mix upper and lower case on purpose: "f:" and "p:" work like "F:" and
  // "P:", and "false" and "TRUE" count as flag values.
  const struct {
    const char* name;
    std::map<std::string, std::string> cells;
    bool changed;
  } cases[] = {
      {"an emptied property is removed", {{"P:" + officerId + ";1102", ""}}, true},
      {"a flag cell of False clears the flag", {{"f:" + officerId + ";6;128", "false"}}, true},
      {"an unknown item is skipped", {{"P:999;17", "Ghost"}}, false},
      {"another key kind is skipped", {{"X:" + officerId + ";17", "Other"}}, false},
      {"the same values change nothing",
       {{"p:" + officerId + ";17", "Officer"}, {"F:" + officerId + ";6;128", "TRUE"}},
       false},
  };
  for (const auto& c : cases) {
    // Both values are set again for each case, because an earlier case may have removed the tool
    // tip or cleared the flag.
    officer->SetProperty(kToolTip, "Badge number");
    officer->SetFlag(formItem::kFlagSet, formItem::kReadOnly, true);
    EXPECT_EQ(FormItemPropGrid::Exec_WriteBack(form, c.cells), c.changed) << c.name;
  }
  officer->SetProperty(kToolTip, "Badge number");
  // A property and a flag of the same item are changed in one call, to show that neither hinders
  // the other.
  FormItemPropGrid::Exec_WriteBack(form, {{"P:" + officerId + ";1102", ""}, {"F:" + officerId + ";6;128", "False"}});
  // An empty cell takes the property out of the map instead of leaving an empty value there.
  EXPECT_EQ(officer->Qry_Properties().count(kToolTip), 0u);
  EXPECT_EQ(officer->Qry_Flag(formItem::kFlagSet, formItem::kReadOnly), 0u);
  EXPECT_EQ(officer->Qry_Property(formItem::kPropName), "Officer");
}

TEST(SystemEditTables, TheShippedFileHoldsTheBooleanTableOfTheFlagCells)
{
  // The test needs this environment variable to find the resource file, and fails at once without
  // it.
  const char* source = std::getenv("QUENDA_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::ifstream file(std::string(source) + "/resources/bretables.txt");
  ASSERT_TRUE(file.is_open());
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);)
    lines.push_back(line);
  EditTableMap tables;
  ReadEditTableLines(lines, EditTableComments::None, tables);
  // Checked first because the at() below throws when the table is missing.
  ASSERT_EQ(tables.count("Boolean"), 1u);
  const kEditTable& boolean = *tables.at("Boolean");
  EXPECT_EQ(boolean.GetCount(), 2);
  // Flag cells show these texts and hand them to Exec_WriteBack, so a changed wording in the file
  // would no longer match what is compared there.
  EXPECT_EQ(boolean.Qry_TextForCode("T"), "True");
  EXPECT_EQ(boolean.Qry_TextForCode("F"), "False");
}

}  // namespace form_item_prop_grid_test
