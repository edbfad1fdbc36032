// The combo's links: cross-reference texts, tables built from form items and the GUIDs in their
// codes, tables chosen by another combo, formulas that set the code, and the classification of an
// enclosing row or, on an attachment's form, of the casebook.
#include "core/testing/ZerurizFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"
#include "forms/rows/fiFormRow.h"
#include "forms/tests/EditTableFixture.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/styles/ksText.h"
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fi_combo_links_test {

// Besides "Makes": "Kinds" maps a kind of vehicle to the table of its makes, "Bikes" lists bikes.
class ComboLinks : public EditTableFixture {
protected:
  ComboLinks()
  {
    // Writes the table file whole, so Makes is listed again with the added tables. A line is a
    // code, a tab and a text; in Kinds the text is itself a table reference, and BOAT has an empty
    // one.
    WriteWholeFile(std::filesystem::path(globals->GetPgmFldr()) / "system" / "bretables.txt",
                   "[Makes]\r\nFO\tFord\tdomestic\r\nCH\tChevrolet\tdomestic\r\nVW\tVolkswagen\timport\r\n"
                   "[Kinds]\r\nCAR\t^Makes\r\nBIKE\t^Bikes\r\nBOAT\t\r\n"
                   "[Bikes]\r\nHD\tHarley\r\nDU\tDucati\r\n");
    sources = workbook.Exec_AppendDrawing(std::make_unique<kDrawing>("Sources", drawing.Qry_Scale()));
    // The id becomes the first six digits of the codes that point at this form.
    sources->SetId(12);
    sourceLayer = sources->Exec_AddLayer("Form Entry");
    auto item = std::make_unique<fiText>(cfRect(SRect(0, 100, 200, 0)), "Witness");
    source = item.get();
    sourceLayer->Exec_AddShape(std::move(item), false);
    source->Exec_SetTextValue("Jane Roe");
    // Six digits of drawing id, six of item id.
    char code[16];
    // Zero padding keeps the two ids at fixed positions: drawing 12 and item 345 would give
    // "000012000345". That is twelve characters and a terminator, which fits the buffer, and
    // snprintf cuts off anything longer.
    std::snprintf(code, sizeof code, "%06u%06u", static_cast<unsigned>(sources->Qry_Id()),
                  static_cast<unsigned>(source->Qry_Id()));
    sourceCode = code;
  }
  fiCombo& AddCombo(const std::string& name = "Make")
  {
    fiCombo& combo = AddKind<fiCombo>(cfRect(SRect(0, 100, 200, 0)), name);
    combo.Exec_EnsureTextComponent(nullptr, {});
    // With "2" the combo shows its text. The cross-reference tests look a source combo up by its
    // code, not by the text it shows.
    combo.SetProperty(fiCombo::kPropComboOutVisual, "2");
    combo.SetProperty(fiCombo::kPropComboOutData, "1");
    return combo;
  }
  // A combo whose table is built from form items, pointing at the witness.
  fiCombo& AddItemTableCombo(std::string code = {})
  {
    // An empty argument stands for the witness's code, since a non-static member cannot be a
    // default argument. An empty code can therefore not be passed through this helper.
    if (code.empty())
      code = sourceCode;
    fiCombo& combo = AddCombo("Pick");
    // The leading "*" marks a table built from form items; "Sources!Witness" names the form and
    // the item on it.
    combo.SetProperty(formItem::kPropEditTable, "*Sources!Witness");
    combo.Exec_SetPair(code, "Jane Roe");
    return combo;
  }
  // A test item that records recalculations, made a dependent of the item.
  ValuedItem& Listener(formItem& of)
  {
    ValuedItem& listener = AddValued("Listener", "");
    listener.recalcs = &recalcs;
    // Entered directly as a dependent, so that a notification from the item can be seen in recalcs
    // without any formula.
    of.Exec_AddDependent(kDep{kDrawingId, listener.Qry_Id()});
    return listener;
  }
  bool Depends(const formItem& on, const formItem& item) const
  {
    const std::vector<kDep>& dependents = on.Qry_Dependents();
    // An entry matches only when both the drawing id and the item id agree.
    return std::ranges::find(dependents, kDep{kDrawingId, item.Qry_Id()}) != dependents.end();
  }

  kWrkBk workbook;
  std::string sourceCode;
  // These three are not owned: the drawing belongs to the workbook, the layer to the drawing and
  // the text to the layer.
  kDrawing* sources = nullptr;
  kLayer* sourceLayer = nullptr;
  fiText* source = nullptr;
  std::vector<std::string> recalcs;
  // Carries the workbook, through which a drawing id in a code and a form name in a reference are
  // resolved.
  kParentResources resources{nullptr, &workbook, &drawing, &context, nullptr};
};

// ParseXref takes the table from between the first two "#" and divides the rest at its first "!"
// into scene and item. Without a "!" the scene stays empty. A missing table or item name gives
// nothing at all.
TEST(ComboXref, OnlyAMappingTableAndASourceNameMakeAUsableCrossReference)
{
  const struct {
    const char* name;
    const char* text;
    std::optional<std::vector<std::string>> parts;
  } cases[] = {
      {"table and item", "#Map#Src", std::vector<std::string>{"Map", "", "Src"}},
      {"table, scene and item", "#Map#Page!Src", std::vector<std::string>{"Map", "Page", "Src"}},
      {"an empty scene is this form", "#Map#!Src", std::vector<std::string>{"Map", "", "Src"}},
      {"only the first \"!\" parts the scene", "#Map#A!B!C", std::vector<std::string>{"Map", "A", "B!C"}},
      {"no leading \"#\"", "Map#Src", std::nullopt},
      {"an empty table", "##Src", std::nullopt},
      {"nothing after the table", "#Map#", std::nullopt},
      {"nothing after the \"!\"", "#Map#Page!", std::nullopt},
      {"no second \"#\"", "#MapSrc", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<fiCombo::Xref> xref = fiCombo::ParseXref(c.text);
    // This has to be an ASSERT: the comparison below reads *c.parts, which exists only when both
    // sides agree.
    ASSERT_EQ(xref.has_value(), c.parts.has_value()) << c.name;
    if (xref) {
      EXPECT_EQ((std::vector<std::string>{xref->table, xref->scene, xref->item}), *c.parts) << c.name;
    }
  }
}

TEST_F(ComboLinks, AnItemTableCodeRegistersTheComboOnItsSourceAndTakesItsTextQuietly)
{
  // The lookup by id is what turns the first six digits of a code into a form, so it is checked
  // before the code is used.
  ASSERT_EQ(workbook.Qry_DrawingById(12), sources);
  fiCombo& combo = AddItemTableCombo();
  Listener(combo);
  // Reads the two ids out of the code and enters the combo among the witness's dependents, so a
  // later change of the witness reaches it.
  combo.Exec_RegisterFormulaDeps(resources);
  EXPECT_TRUE(Depends(*source, combo)) << "drawing 12, the witness's id";

  source->Exec_SetTextValue("Richard Roe");
  // Cleared after the text is set, so that what is logged afterwards comes from the notification
  // alone.
  windowLog.clear();
  source->Ntfy_valueChanged(resources);
  EXPECT_EQ(combo.Qry_ComboText(), "Richard Roe");
  EXPECT_EQ(combo.GetName(), "Richard Roe") << "the display text";
  // Only the text follows the source. The code goes on naming the same item and so stays valid.
  EXPECT_EQ(combo.Qry_Code(), sourceCode);
  EXPECT_TRUE(recalcs.empty()) << "the combo's own dependents hear nothing";
  EXPECT_FALSE(windowLog.empty()) << "the item is repainted";

  windowLog.clear();
  combo.Exec_Recalc(resources);
  EXPECT_TRUE(windowLog.empty()) << "the same text: nothing to do";
}

TEST_F(ComboLinks, ACodeNamingNoItemRegistersNothing)
{
  const struct {
    const char* name;
    const char* table;
    const char* code;
  } cases[] = {
      {"an unknown drawing", "*Sources!Witness", "000013000345"},
      {"an unknown item", "*Sources!Witness", "000012000999"},
      {"a code too short for an item id", "*Sources!Witness", "000012"},
      {"a table not built from items", "^Makes", "000012000345"},
  };
  for (const auto& c : cases) {
    // Starts each case without dependents, so that an entry left by an earlier one cannot be
    // mistaken for a new one.
    source->Exec_ClearDependents();
    fiCombo& combo = AddItemTableCombo(c.code);
    // Overrides the item table set by the helper; the last case needs a table of another sort
    // beside a well-formed code.
    combo.SetProperty(formItem::kPropEditTable, c.table);
    combo.Exec_RegisterFormulaDeps(resources);
    EXPECT_TRUE(source->Qry_Dependents().empty()) << c.name;
  }
}

TEST_F(ComboLinks, ReplacedGuidsRenewTheGuidPartOfItemTableCodes)
{
  // Codes are cut at a fixed place: twelve digits at positions 0 to 11, "_" at 12 and the GUID
  // from 13 on. "000012000345_OLD-GUID" thus looks up "OLD-GUID", while in "00001200034_OLD-GUID"
  // the "_" is at 11 and nothing is replaced. A GUID mapped to an empty string keeps the old one.
  std::map<std::string, std::string> guids{{"OLD-GUID", "NEW-GUID"}, {"GONE", ""}};
  const struct {
    const char* name;
    const char* table;
    const char* code;
    const char* renewed;
  } cases[] = {
      {"a mapped GUID", "*Sources!Witness", "000012000345_OLD-GUID", "000012000345_NEW-GUID"},
      {"a GUID not in the map", "*Sources!Witness", "000012000345_OTHER", "000012000345_OTHER"},
      {"a GUID mapped to nothing", "*Sources!Witness", "000012000345_GONE", "000012000345_GONE"},
      {"no \"_\" at position 12", "*Sources!Witness", "00001200034_OLD-GUID", "00001200034_OLD-GUID"},
      {"shorter than 13 characters", "*Sources!Witness", "000012000345", "000012000345"},
      {"a table not built from items", "^Makes", "000012000345_OLD-GUID", "000012000345_OLD-GUID"},
  };
  for (const auto& c : cases) {
    fiCombo& combo = AddItemTableCombo(c.code);
    combo.SetProperty(formItem::kPropEditTable, c.table);
    kBroadcastResources broadcast;
    // The broadcast only points at the map, which must live until the notification has been
    // handled.
    broadcast.replacementMap = &guids;
    combo.Ntfy_broadcast("GUIDS_NOW_REPLACE", {}, broadcast);
    EXPECT_EQ(combo.Qry_Code(), c.renewed) << c.name;
  }
}

TEST_F(ComboLinks, AGuidReplacementRenewsTheCodeSavedForALiveEditToo)
{
  std::map<std::string, std::string> guids{{"OLD-GUID", "NEW-GUID"}};
  fiCombo& combo = AddItemTableCombo("000012000345_OLD-GUID");
  FakeCmdMachine machine = MachineFor(combo);
  // A live edit keeps the pair before editing for the commit's undo step.
  event_shapeAttrib live(&context, "SETTEXT", "", "000012000345_OLD-GUID", "Jane Roe", 0, 0, 0);
  // Besides setting the pair, a live SETTEXT saves the one from before, which here has the same
  // code.
  combo.Ntfy_event(live, machine);
  ASSERT_EQ(combo.Qry_SavedCode(), "000012000345_OLD-GUID");
  kBroadcastResources broadcast;
  broadcast.replacementMap = &guids;
  combo.Ntfy_broadcast("GUIDS_NOW_REPLACE", {}, broadcast);
  EXPECT_EQ(combo.Qry_Code(), "000012000345_NEW-GUID");
  // Left as it was, the saved code would bring the replaced GUID back when the edit is undone.
  EXPECT_EQ(combo.Qry_SavedCode(), "000012000345_NEW-GUID");
}

TEST_F(ComboLinks, TheCrossReferenceSourcesValueChoosesTheTable)
{
  fiCombo& kind = AddCombo("Kind");
  kind.SetProperty(formItem::kPropEditTable, "^Kinds");
  kind.Exec_SetPair("BIKE", "^Bikes");
  fiCombo& make = AddCombo("Make");
  // Reads as: look up the value of item Kind in table ^Kinds. The code BIKE gives "^Bikes" there,
  // and that becomes this combo's table.
  make.SetProperty(fiCombo::kPropEditTableXref, "#^Kinds#Kind");
  make.SetProperty(formItem::kPropEditTable, "^Makes");
  make.Exec_SetPair("FO", "Ford");
  Listener(make);
  // Makes the combo a dependent of its source, so that the source's notification below
  // recalculates it.
  make.Exec_RegisterFormulaDeps(resources);
  ASSERT_TRUE(Depends(kind, make));

  kind.Ntfy_valueChanged(resources);
  EXPECT_EQ(make.Qry_Property(formItem::kPropEditTable), "^Bikes");
  // FO is a code of ^Makes and means nothing in ^Bikes, so code and text go together with the old
  // table.
  EXPECT_EQ(make.Qry_Code(), "") << "the value of another table is cleared";
  EXPECT_EQ(make.Qry_ComboText(), "");
  EXPECT_EQ(recalcs, std::vector<std::string>{"Listener"}) << "and the change notified";

  recalcs.clear();
  make.Exec_SetPair("HD", "Harley");
  // The reference gives ^Bikes once more. Clearing depends on the table being a different one, so
  // the pair survives and no dependent is notified.
  make.Exec_Recalc(resources);
  EXPECT_EQ(make.Qry_Code(), "HD") << "the same table keeps the value";
  EXPECT_TRUE(recalcs.empty());
}

TEST_F(ComboLinks, WithoutAUsableSourceValueTheTableIsEmptied)
{
  const struct {
    const char* name;
    const char* xref;
    const char* sourceCode;
  } cases[] = {
      {"an emptied source", "#^Kinds#Kind", ""},
      {"a value the mapping does not have", "#^Kinds#Kind", "TRUCK"},
      {"a value mapped to no table", "#^Kinds#Kind", "BOAT"},
      {"a missing source", "#^Kinds#Nobody", "CAR"},
      {"a mapping table that does not resolve", "#^Missing#Kind", "CAR"},
      {"an unusable reference", "#^Kinds#", "CAR"},
  };
  for (const auto& c : cases) {
    fiCombo& kind = AddCombo("Kind");
    kind.SetProperty(formItem::kPropEditTable, "^Kinds");
    kind.Exec_SetPair(c.sourceCode, "");
    fiCombo& make = AddCombo("Make");
    make.SetProperty(fiCombo::kPropEditTableXref, c.xref);
    // A table and a pair are set beforehand, so that emptying them is a visible change.
    make.SetProperty(formItem::kPropEditTable, "^Makes");
    make.Exec_SetPair("FO", "Ford");
    recalcs.clear();
    Listener(make);
    make.Exec_Recalc(resources);
    EXPECT_EQ(make.Qry_Property(formItem::kPropEditTable), "") << c.name;
    EXPECT_EQ(make.Qry_Code(), "") << c.name;
    EXPECT_EQ(recalcs, std::vector<std::string>{"Listener"}) << c.name;
    // The source is found by its name, so both combos must be gone before the next case adds
    // others named Kind and Make.
    layer->Exec_RemoveShape(kind.Qry_Id());
    layer->Exec_RemoveShape(make.Qry_Id());
  }
}

TEST_F(ComboLinks, ASceneInTheCrossReferenceNamesTheSourcesForm)
{
  auto item = std::make_unique<fiCombo>(cfRect(SRect(0, 100, 200, 0)), "Kind");
  fiCombo& kind = *item;
  sourceLayer->Exec_AddShape(std::move(item), false);
  kind.SetProperty(formItem::kPropEditTable, "^Kinds");
  // Made without AddCombo, because it belongs on the other form's layer, so this setting is
  // repeated by hand.
  kind.SetProperty(fiCombo::kPropComboOutData, "1");
  kind.Exec_SetPair("CAR", "^Makes");
  EXPECT_EQ(fiCombo::Qry_XrefSource("#^Kinds#Sources!KIND", resources), &kind) << "names in any case";
  // An empty scene means the form in the resources, and the search does not go on to other forms
  // when the name is missing there.
  EXPECT_EQ(fiCombo::Qry_XrefSource("#^Kinds#Kind", resources), nullptr) << "not on this form";
  EXPECT_EQ(fiCombo::Qry_XrefSource("#^Kinds#Sources!Witness", resources), nullptr) << "a text item is no source";

  fiCombo& make = AddCombo("Make");
  make.SetProperty(fiCombo::kPropEditTableXref, "#^Kinds#Sources!Kind");
  // A recalculation fetches the table by itself; no dependency was registered before it.
  make.Exec_Recalc(resources);
  EXPECT_EQ(make.Qry_Property(formItem::kPropEditTable), "^Makes");
}

TEST_F(ComboLinks, AFormulaTargetingTheCodeSetsTheCodeAndTheTablesText)
{
  // With the target, the formula's value becomes the code and the table supplies the text. A code
  // that the table lacks is still taken, with an empty text, so XX does not keep Ford. Without a
  // target the value is not applied to the combo.
  const struct {
    const char* name;
    const char* formula;
    const char* value;
    const char* code;
    const char* text;
  } cases[] = {
      {"a code of the table", "prop(ComboValueCode)=Src", "VW", "VW", "Volkswagen"},
      {"the target in capitals", "PROP(COMBOVALUECODE)=Src", "CH", "CH", "Chevrolet"},
      {"a code the table does not have", "prop(ComboValueCode)=Src", "XX", "XX", ""},
      {"the same code changes nothing", "prop(ComboValueCode)=Src", "FO", "FO", "Ford"},
      {"no target: the combo stays", "=Src", "VW", "FO", "Ford"},
  };
  for (const auto& c : cases) {
    ValuedItem& src = AddValued("Src", c.value);
    fiCombo& combo = AddCombo();
    combo.SetProperty(formItem::kPropEditTable, kTable);
    combo.Exec_SetPair("FO", "Ford");
    combo.SetProperty(formItem::kPropFormula, c.formula);
    std::string message;
    ASSERT_TRUE(combo.Exec_BuildFormula(resources, message)) << c.name << ": " << message;
    recalcs.clear();
    // Attached after the formula is built, so only the recalculation can reach it.
    Listener(combo);
    combo.Exec_Recalc(resources);
    EXPECT_EQ(combo.Qry_Code(), c.code) << c.name;
    EXPECT_EQ(combo.Qry_ComboText(), c.text) << c.name;
    // FO is the code set before each recalculation, so any other expected code means a change and
    // one notification.
    const bool changed = std::string(c.code) != "FO";
    EXPECT_EQ(recalcs.size(), changed ? 1U : 0U) << c.name << ": a new code is notified";
    // The formula finds Src by name, and a leftover one would carry the value of the previous
    // case.
    layer->Exec_RemoveShape(src.Qry_Id());
    layer->Exec_RemoveShape(combo.Qry_Id());
  }
}

TEST_F(ComboLinks, ACodeSetByFormulaEndsALiveEdit)
{
  AddValued("Src", "VW");
  fiCombo& combo = AddCombo();
  combo.SetProperty(formItem::kPropEditTable, kTable);
  FakeCmdMachine machine = MachineFor(combo);
  event_shapeAttrib live(&context, "SETTEXT", "", "CH", "Chevrolet", 0, 0, 0);
  combo.Ntfy_event(live, machine);
  // Makes sure that a live edit is under way, since the checks at the end would also hold for a
  // combo never edited.
  ASSERT_NE(combo.Qry_StateFlag(fiCombo::kLiveEdit), 0U);
  combo.SetProperty(formItem::kPropFormula, "prop(ComboValueCode)=Src");
  std::string message;
  ASSERT_TRUE(combo.Exec_BuildFormula(resources, message)) << message;
  combo.Exec_Recalc(resources);
  EXPECT_EQ(combo.Qry_Code(), "VW");
  EXPECT_EQ(combo.Qry_StateFlag(fiCombo::kLiveEdit), 0U);
  // The saved pair belongs to the edit that the formula has overridden, so it is emptied together
  // with the flag.
  EXPECT_EQ(combo.Qry_SavedCode(), "");
  EXPECT_EQ(combo.Qry_SavedText(), "");
}

TEST_F(ComboLinks, AFormulaWithAnotherTargetSetsThatProperty)
{
  AddValued("Src", "Pick a make");
  fiCombo& combo = AddCombo();
  combo.SetProperty(formItem::kPropEditTable, kTable);
  // A target other than the code takes the general route: the value goes into the named property.
  combo.SetProperty(formItem::kPropFormula, "prop(ToolTip)=Src");
  std::string message;
  ASSERT_TRUE(combo.Exec_BuildFormula(resources, message)) << message;
  combo.Exec_Recalc(resources);
  EXPECT_EQ(combo.Qry_Property(formItem::kPropToolTip), "Pick a make");
}

TEST_F(ComboLinks, ARelativeItemTableReferenceIsResolvedAgainstTheComboName)
{
  const struct {
    const char* name;
    const char* stored;
    // The last part of the combo's name gives way to the name after the colon: "Group:Row:Pick"
    // with "*:Witnesses" answers "*Group:Row:Witnesses". References without "*:" at the start come
    // back unchanged.
    const char* answered;
  } cases[] = {
      {"a sibling", "*:Witnesses", "*Group:Row:Witnesses"},
      {"an absolute item table", "*Sources!Witness", "*Sources!Witness"},
      {"a table of the zeruriz", ":Makes", ":Makes"},
      {"\"<\" has no relative meaning of its own", "*<Witnesses", "*<Witnesses"},
  };
  for (const auto& c : cases) {
    fiCombo& combo = AddCombo("Group:Row:Pick");
    combo.SetProperty(formItem::kPropEditTable, c.stored);
    EXPECT_EQ(combo.Qry_Property(formItem::kPropEditTable), c.answered) << c.name;
  }
}

TEST_F(ComboLinks, TheCrossReferenceIsKeptAsMasterAndQualifiedForTheRow)
{
  fiFormRow row(cfRect(SRect(0, 100, 200, 0)));
  row.SetProperty(formItem::kPropName, "Vehicles[2]");
  const struct {
    const char* name;
    const char* master;
    const char* qualified;
  } cases[] = {
      {"an item of the row", "#^Kinds#Kind", "#^Kinds#Vehicles[2]:Kind"},
      {"a sibling", "#^Kinds#:Kind", "#^Kinds#Vehicles[2]:Kind"},
      {"another form", "#^Kinds#Sources!Kind", "#^Kinds#Sources!Kind"},
      {"none", "", ""},
  };
  for (const auto& c : cases) {
    fiCombo& combo = AddCombo("Make");
    combo.SetProperty(fiCombo::kPropEditTableXref, c.master);
    combo.Exec_SnapshotProperty();
    EXPECT_EQ(combo.Qry_SavedProperty(fiCombo::kPropEditTableXref), c.master) << c.name;
    // Shows which copy is used: the qualified text is built from the saved master, not from the
    // current value.
    combo.SetProperty(fiCombo::kPropEditTableXref, "changed");
    combo.Exec_QualifyForRow(row, "2");
    // With an empty master there is nothing to qualify, and the current value is left standing.
    EXPECT_EQ(combo.Qry_Property(fiCombo::kPropEditTableXref), std::string(c.master).empty() ? "changed" : c.qualified)
        << c.name;
  }
}

// A row "Vehicle" (key 4, blue lines) holding the instance row 4.0 with a combo and a text item,
// and a text item of row 5 beside it.
class ComboClassification : public ComboLinks {
protected:
  ComboClassification()
  {
    vehicle = &AddRow("Vehicle", "4");
    AddRow("Unit", "4.0");
    combo = &AddCombo("Kind");
    // Key 4.0 lies under the row with key 4, which is how a classification of Vehicle comes to
    // include this combo.
    combo->SetProperty(formItem::kPropRowKey, "4.0");
    combo->SetProperty(formItem::kPropEditTable, kTable);
    // Written in lower case although the row is named Vehicle, so the tests here rely on a match
    // in any case.
    combo->SetProperty(fiCombo::kPropClassTargetRow, "vehicle");
    inside = &AddValued("Inside", "");
    inside->SetProperty(formItem::kPropRowKey, "4.0");
    outside = &AddValued("Outside", "");
    outside->SetProperty(formItem::kPropRowKey, "5");
  }
  fiFormRow& AddRow(const std::string& name, const std::string& key)
  {
    // Each row gets the same rectangle, so it is the row key that tells them apart.
    fiFormRow& row = AddKind<fiFormRow>(cfRect(SRect(0, 500, 1000, 0)));
    row.SetProperty(formItem::kPropName, name);
    row.SetProperty(formItem::kPropRowKey, key);
    row.Qry_Style().SetLineColor(viColor(0xFF0000));
    return row;
  }
  // Joins code and text with a slash; an item that was never classified gives "/".
  std::string ClassOf(const formItem& item) const
  {
    return item.Qry_Property(formItem::kPropClassCode) + "/" + item.Qry_Property(formItem::kPropClassification);
  }
  COLORREF TextColour() const
  {
    viColor colour;
    combo->Qry_Style().Qry_Text()->Qry_TextColor(colour);
    return colour.Qry_RGB();
  }

  fiFormRow* vehicle = nullptr;
  fiCombo* combo = nullptr;
  ValuedItem* inside = nullptr;
  ValuedItem* outside = nullptr;
};

TEST_F(ComboClassification, AValueChangeClassifiesTheNamedRowAndEverythingInIt)
{
  combo->Exec_SetPair("VW", "Volkswagen");
  // Setting the pair does not classify anything yet; the notification does, taking the row from
  // the combo's target property.
  combo->Ntfy_valueChanged(resources);
  EXPECT_EQ(ClassOf(*vehicle), "VW/Volkswagen");
  EXPECT_EQ(ClassOf(*inside), "VW/Volkswagen");
  EXPECT_EQ(ClassOf(*combo), "VW/Volkswagen");
  EXPECT_EQ(ClassOf(*outside), "/") << "another row";
  EXPECT_EQ(TextColour(), 0xFF0000U) << "the row's line colour";
}

TEST_F(ComboClassification, AWhiteOrTransparentRowLineGivesBlackText)
{
  for (const COLORREF line : {COLORREF{0xFFFFFF}, viColor::kTransparent}) {
    vehicle->Qry_Style().SetLineColor(viColor(line));
    // Set to green in each pass, so that black must come from the classification and not from the
    // pass before.
    combo->Qry_Style().Qry_Text()->SetTextColor(viColor(0x00FF00));
    // The row's name is passed in here, so the target property plays no part.
    combo->Exec_ClassifyRow("Vehicle", resources);
    EXPECT_EQ(TextColour(), 0U) << line;
  }
}

TEST_F(ComboClassification, SetCodeAndFirstUseClassifyAndAnEmptyTargetDoesNot)
{
  // Takes only the code: the text Chevrolet comes from the table, and the row is classified
  // without a separate notification.
  combo->SetCode("CH", resources);
  EXPECT_EQ(ClassOf(*vehicle), "CH/Chevrolet") << "after SetCode";

  combo->Exec_SetPair("FO", "Ford");
  kBroadcastResources firstUse;
  // The broadcast owns its copy of the resources, from which the handler gets the drawing where
  // the row is looked up.
  firstUse.parentResources = std::make_unique<kParentResources>(resources);
  combo->Ntfy_broadcast("PREPARE_FIRSTUSE", {}, firstUse);
  EXPECT_EQ(ClassOf(*vehicle), "FO/Ford") << "on first use";

  // With an empty target both routes, the notification and SetCode, leave the row alone, so it
  // keeps the classification from first use.
  combo->SetProperty(fiCombo::kPropClassTargetRow, "");
  combo->Exec_SetPair("VW", "Volkswagen");
  combo->Ntfy_valueChanged(resources);
  combo->SetCode("CH", resources);
  EXPECT_EQ(ClassOf(*vehicle), "FO/Ford") << "no target row";
}

// A casebook whose main workbook records what it is told.
class RecordingWorkbook : public FakeWorkbook {
public:
  // Puts the notification, its argument and the three texts into one string, so that a single
  // comparison covers them all.
  void Ntfy_broadcast(const std::string& notification, const std::string& argument,
                      kBroadcastResources& resources) override
  {
    heard.push_back(notification + "(" + argument + ") " + resources.text1 + "|" + resources.text2 + "|" +
                    resources.text3);
  }
  std::vector<std::string> heard;
};

class CasebookWithMain : public FakeDocument {
public:
  // The document keeps ownership; the pointer is good only while the document lives.
  IWorkbook* GetWrkBk() override { return &main; }
  RecordingWorkbook main;
};

TEST_F(ComboClassification, WithoutTheRowAnAttachmentsComboTellsTheCasebook)
{
  CasebookWithMain casebook;
  // This value returns as the argument of the broadcast, telling the casebook which attachment
  // changed.
  workbook.SetProperty(60, "{ATTACHMENT-GUID}");
  resources.document = &casebook;
  combo->Exec_SetPair("VW", "Volkswagen");
  // No row has this name, so the combo turns to the casebook's main workbook instead. The three
  // texts are its table, its code and its text, in that order.
  combo->Exec_ClassifyRow("Trailer", resources);
  EXPECT_EQ(casebook.main.heard,
            std::vector<std::string>{"ATTACH_CLASS_CHANGE({ATTACHMENT-GUID}) ^Makes|VW|Volkswagen"});
  EXPECT_EQ(ClassOf(*vehicle), "/");

  casebook.main.heard.clear();
  combo->Exec_ClassifyRow("Vehicle", resources);
  EXPECT_TRUE(casebook.main.heard.empty()) << "the row is found";

  // Now the combo's workbook and the casebook's main one are the same object, so there is no
  // attachment to report even though the row is missing.
  resources.workbook = &casebook.main;
  combo->Exec_ClassifyRow("Trailer", resources);
  EXPECT_TRUE(casebook.main.heard.empty()) << "the casebook's own workbook does nothing";
}

}  // namespace fi_combo_links_test
