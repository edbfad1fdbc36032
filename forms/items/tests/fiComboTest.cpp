/*
 * Exercises a combo form item that holds a code and a text as one pair, checking what it shows,
 * outputs, validates, loads, remembers and passes to its entry control. Tests add items through
 * the fixture, set string properties and a pair, then read the result back from the item. Edits
 * arrive as "SetText" events: an empty first argument is a live edit, while "FINAL" commits and
 * may add commands to the fake machine. The text component has to exist before a commit is
 * recorded, before a script can set a code, and before the item's name can show the pair.
 */
#include "forms/items/fiCombo.h"

#include "core/commands/FormEntryCommands.h"
#include "core/settings/ProfileAccess.h"
#include "forms/entry/feCombo.h"
#include "forms/items/SampleNumbers.h"
#include "forms/items/fiText.h"
#include "forms/tests/EditTableFixture.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/ShapeFakes.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fi_combo_test {

class fiComboTest : public EditTableFixture {
protected:
  // The default name matters: the required-check test expects "Make" where its messages have %1.
  // Loops call this once per case, so no pair or flag carries over from the case before.
  fiCombo& AddCombo(const std::string& name = "Make") { return AddKind<fiCombo>(cfRect(SRect(0, 100, 200, 0)), name); }
  // Calls the handler directly, so the item's new state and any commands in the machine can be
  // checked as soon as this returns.
  void SendPair(fiCombo& item, FakeCmdMachine& machine, const std::string& first, const std::string& code,
                const std::string& text)
  {
    event_shapeAttrib event(&context, "SetText", first, code, text, 0, 0, 0);
    item.Ntfy_event(event, machine);
  }
  // The element holding the text as its data, current in the cursor.
  static void ElementWithData(XmlCursor& xml, const std::string& data)
  {
    // ASSERT macros need a function returning void, which is why the cursor is filled through a
    // reference. The data goes into the markup unescaped, so it must not contain characters such
    // as "<" or "&".
    ASSERT_TRUE(xml.Parse("<v>" + data + "</v>"));
    ASSERT_TRUE(xml.FindNext());
  }
  // Base classes are constructed before members, so the fixture's drawing and context can be
  // pointed to here. The other three entries stay null for every call that takes these resources.
  kParentResources resources{nullptr, nullptr, &drawing, &context, nullptr};
};

TEST_F(fiComboTest, TheDisplayTextFollowsComboOutVisual)
{
  // In a format, %1 is the code and %2 the text, and repeated placeholders are all replaced: "%2
  // [%1] %1" with A1 and Alpha gives "Alpha [A1] A1". With both parts empty the format is dropped
  // altogether, so "(%1)" gives an empty string and not "()".
  const struct {
    const char* name;
    const char* visual;
    const char* format;
    const char* code;
    const char* text;
    const char* shown;
  } cases[] = {
      {"0 shows nothing", "0", "", "A1", "Alpha", ""},
      {"1 the code", "1", "", "A1", "Alpha", "A1"},
      {"2 the text", "2", "", "A1", "Alpha", "Alpha"},
      {"3 the format with the code", "3", "(%1)", "A1", "Alpha", "(A1)"},
      {"3 the format with both, every time", "3", "%2 [%1] %1", "A1", "Alpha", "Alpha [A1] A1"},
      {"3 without a placeholder: code, blank, text", "3", "", "A1", "Alpha", "A1 Alpha"},
      {"3 with neither code nor text", "3", "(%1)", "", "", ""},
      {"4 shows nothing", "4", "", "A1", "Alpha", ""},
      {"a value outside 0 to 4 counts as 0", "7", "", "A1", "Alpha", ""},
  };
  for (const auto& c : cases) {
    fiCombo& combo = AddCombo();
    combo.Exec_EnsureTextComponent(nullptr, {});
    combo.SetProperty(fiCombo::kPropComboOutVisual, c.visual);
    combo.SetProperty(formItem::kPropFormat, c.format);
    combo.Exec_SetPair(c.code, c.text);
    // The computed text, the item's name and the value in the layer must agree, so a change to one
    // path that misses the others fails here.
    EXPECT_EQ(combo.Qry_DisplayText(), c.shown) << c.name;
    EXPECT_EQ(combo.GetName(), c.shown) << c.name << ": the text component shows it";
    EXPECT_EQ(combo.Qry_ValueInLayer(*layer), c.shown) << c.name;
  }
}

TEST_F(fiComboTest, TheOutputValueFollowsComboOutData)
{
  // The text is "Alpha" in each case, so the code, the output setting and the list-only flag
  // decide the result. With setting 1 and no code, the typed "Alpha" comes out unless the item is
  // limited to its list, where it is not a valid choice and the value is empty.
  const struct {
    const char* name;
    const char* data;
    bool limit;
    const char* code;
    const char* value;
  } cases[] = {
      {"1 the code", "1", false, "A1", "A1"},
      {"1 without code gives the typed text", "1", false, "", "Alpha"},
      {"1 without code on a list-only item gives nothing", "1", true, "", ""},
      {"2 the text", "2", false, "A1", "Alpha"},
      {"0 nothing", "0", false, "A1", ""},
      {"outside 0 to 4 nothing", "-1", false, "A1", ""},
  };
  for (const auto& c : cases) {
    fiCombo& combo = AddCombo();
    combo.SetProperty(fiCombo::kPropComboOutData, c.data);
    combo.SetFlag(formItem::kFlagSet, formItem::kLimitToList, c.limit);
    combo.Exec_SetPair(c.code, "Alpha");
    EXPECT_EQ(combo.Qry_Value(), c.value) << c.name;
  }
  fiCombo& combo = AddCombo();
  combo.Exec_SetPair("A1", "Alpha");
  EXPECT_EQ(combo.Qry_MemberValue("CODE"), "A1");
  EXPECT_EQ(combo.Qry_MemberValue("Text"), "Alpha");
  combo.SetProperty(fiCombo::kPropComboOutData, "2");
  // A name that is neither code nor text still gives a value: with output setting 2 it is the
  // text, as for the item as a whole.
  EXPECT_EQ(combo.Qry_MemberValue("other"), "Alpha");
}

TEST_F(fiComboTest, LiveEditsAndTheirCommitMakeOneStepFromThePairBeforeEditing)
{
  fiCombo& combo = AddCombo();
  combo.SetProperty(fiCombo::kPropComboOutVisual, "2");
  combo.Exec_EnsureTextComponent(nullptr, {});
  combo.Exec_SetPair("FO", "Ford");
  // A fill is set first so that its clearing by the commit can be seen further down.
  combo.Qry_Style().SetFill(viColor(0x00FFFF), 1);
  FakeCmdMachine machine = MachineFor(combo);
  // The first live edit saves FO/Ford and the second must not overwrite it with CH/Chevrolet.
  // Otherwise undo would return to an intermediate pair instead of the one before editing.
  SendPair(combo, machine, "", "CH", "Chevrolet");
  SendPair(combo, machine, "", "VW", "Volkswagen");
  EXPECT_TRUE(machine.commands.empty());
  EXPECT_EQ(combo.Qry_Code(), "VW");
  EXPECT_EQ(combo.GetName(), "Volkswagen");
  EXPECT_EQ(combo.Qry_SavedCode(), "FO") << "the pair before editing is saved once";
  EXPECT_EQ(combo.Qry_SavedText(), "Ford");

  SendPair(combo, machine, "FINAL", "CH", "Chevrolet");
  ASSERT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5532"});
  // Loading the command's snapshot into a separate item shows what undo would bring back, without
  // touching the edited combo. It must hold FO/Ford, although VW/Volkswagen was current when the
  // commit arrived.
  fiCombo undone;
  LoadObjectFromGlobalMem(undone, machine.commands[0].snapshot);
  EXPECT_EQ(undone.Qry_Code(), "FO");
  EXPECT_EQ(undone.Qry_ComboText(), "Ford");
  EXPECT_EQ(combo.Qry_Code(), "CH");
  EXPECT_EQ(combo.GetName(), "Chevrolet");
  // Starts at 1 so that a query which left the variable untouched could not pass as a cleared
  // fill.
  WORD fillType = 1;
  combo.Qry_Style().Qry_FillType(fillType);
  EXPECT_EQ(fillType, 0) << "the fill is cleared";
  // The commit drops the saved pair and the live flag together, so the next round of editing can
  // save its own starting pair.
  EXPECT_TRUE(combo.Qry_SavedCode().empty());
  EXPECT_EQ(combo.Qry_StateFlag(fiCombo::kLiveEdit), 0u);
}

TEST_F(fiComboTest, ACommitAfterLiveEditsRecordsEvenTheUnchangedPair)
{
  fiCombo& combo = AddCombo();
  combo.Exec_EnsureTextComponent(nullptr, {});
  combo.Exec_SetPair("FO", "Ford");
  FakeCmdMachine machine = MachineFor(combo);
  SendPair(combo, machine, "FINAL", "FO", "Ford");
  EXPECT_TRUE(machine.commands.empty()) << "an unchanged pair without live edits records nothing";
  SendPair(combo, machine, "", "CH", "Chevrolet");
  // The pair ends where it began, FO/Ford, yet one command is recorded because a live edit came
  // between. Comparing only the first and last pair would miss this case.
  SendPair(combo, machine, "FINAL", "FO", "Ford");
  EXPECT_EQ(machine.commands.size(), 1u);

  // A row key adds the row recalculation.
  combo.SetProperty(formItem::kPropRowKey, "2");
  // A new machine keeps the earlier command out of the list. The item is back at FO, so VW is a
  // real change, and the shape command must come before the row recalculation.
  FakeCmdMachine rowMachine = MachineFor(combo);
  SendPair(combo, rowMachine, "FINAL", "VW", "Volkswagen");
  EXPECT_EQ(rowMachine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 5532", "kCmdRecalcFormRows 0"}));
}

TEST_F(fiComboTest, ACommitWithoutTextComponentRecordsNothingYetEndsTheLiveEdit)
{
  fiCombo& combo = AddCombo();
  // Sets the live flag by hand, with OR to keep the other state bits. The commit must clear it
  // even though it records nothing and leaves the code empty.
  combo.SetEditState(combo.Qry_EditState() | fiCombo::kLiveEdit);
  FakeCmdMachine machine = MachineFor(combo);
  SendPair(combo, machine, "FINAL", "CH", "Chevrolet");
  EXPECT_TRUE(machine.commands.empty());
  EXPECT_EQ(combo.Qry_StateFlag(fiCombo::kLiveEdit), 0u);
  EXPECT_EQ(combo.Qry_Code(), "");
}

TEST_F(fiComboTest, ConvertingToATextBox)
{
  fiCombo& combo = AddCombo();
  combo.SetProperty(formItem::kPropLabel, "Make");
  FakeCmdMachine machine = MachineFor(combo);
  event_cmd convert(Commands::kConvertToText, &context);
  combo.Ntfy_event(convert, machine);
  // The delete comes before the add, so the new shape is in the second command. Asserting the
  // whole list first also protects the index used next.
  ASSERT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdDelete 40156", "kCmdAddShape 5559"}));
  const auto* text = dynamic_cast<const fiText*>(machine.commands[1].made.get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Qry_Property(formItem::kPropLabel), "Make");
  EXPECT_NE(text->Qry_Flag(kCfWrap::kFlagSet, kCfWrap::kTextFitToRect), 0u);
}

TEST_F(fiComboTest, AnXmlValueIsLookedUpByCodeOrText)
{
  // Every case starts from FO/Ford, so an expected "FO" means the load changed nothing. The output
  // setting picks what is compared: "Chevrolet" finds CH under setting 2, but under 1 it is
  // matched against codes and finds none.
  const struct {
    const char* name;
    const char* data;
    const char* output;
    const char* table;
    const char* code;
  } cases[] = {
      {"by code", "VW", "1", kTable, "VW"},
      {"by text", "Chevrolet", "2", kTable, "CH"},
      {"a code not in the table changes nothing", "XX", "1", kTable, "FO"},
      {"a text looked up as code changes nothing", "Chevrolet", "1", kTable, "FO"},
      {"another output setting changes nothing", "VW", "3", kTable, "FO"},
      {"a table that does not resolve changes nothing", "VW", "1", "^Missing", "FO"},
  };
  for (const auto& c : cases) {
    fiCombo& combo = AddCombo();
    combo.SetProperty(formItem::kPropEditTable, c.table);
    combo.SetProperty(fiCombo::kPropComboOutData, c.output);
    combo.Exec_SetPair("FO", "Ford");
    XmlCursor xml;
    ElementWithData(xml, c.data);
    combo.Exec_LoadXmlValue(xml, 0);
    EXPECT_EQ(combo.Qry_Code(), c.code) << c.name;
  }
}

TEST_F(fiComboTest, TheRequiredCheckAndItsMessages)
{
  strings.Set(8300, "%1 is required.");
  strings.Set(fiCombo::kSelectFromListText, "The value of %1 must be selected from the dropdown list.");
  // The list check does not depend on the rule: typed "Fjord" without a code fails even with rule
  // "0". An empty value fails under rule "32" but passes under "16". Read-only overrides both
  // checks, so "Fjord" passes there in spite of rule "32".
  const struct {
    const char* name;
    const char* code;
    const char* text;
    bool limit;
    const char* rule;
    bool readOnly;
    const char* tip;
    const char* message;
  } cases[] = {
      {"a chosen pair passes", "FO", "Ford", true, "32", false, "", ""},
      {"a typed text on a list-only item fails", "", "Fjord", true, "0", false, "",
       "The value of Make must be selected from the dropdown list."},
      {"an empty required value fails", "", "", false, "32", false, "", "Make is required."},
      {"an empty optional value passes", "", "", false, "16", false, "", ""},
      {"the tool tip replaces the message", "", "", false, "32", false, "Pick a make", "Pick a make"},
      {"a read-only item passes", "", "Fjord", true, "32", true, "", ""},
  };
  for (const auto& c : cases) {
    fiCombo& combo = AddCombo();
    combo.SetProperty(fiCombo::kPropComboOutData, "1");
    combo.Exec_SetPair(c.code, c.text);
    combo.SetFlag(formItem::kFlagSet, formItem::kLimitToList, c.limit);
    combo.SetProperty(formItem::kPropValidationRule, c.rule);
    combo.SetFlag(formItem::kFlagSet, formItem::kReadOnly, c.readOnly);
    combo.SetProperty(formItem::kPropToolTip, c.tip);
    // A non-empty start value proves that a passing check clears the message instead of leaving
    // the caller's old text. A pass is expected exactly where the expected message is empty.
    std::string message = "stale";
    EXPECT_EQ(combo.Qry_CheckValue(*layer, message), std::string(c.message).empty()) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
  }
}

TEST_F(fiComboTest, TheSuggestionAndTheTooltipShareOneProperty)
{
  fiCombo& combo = AddCombo();
  combo.SetProperty(formItem::kPropToolTip, "Tip");
  EXPECT_EQ(combo.Qry_Suggestion(), "");
  EXPECT_EQ(combo.Qry_StatusText(), "Tip");
  // A value without a bar replaces only the suggestion, so the tip set earlier survives.
  combo.SetProperty(fiCombo::kPropComboSuggestion, "FO");
  EXPECT_EQ(combo.Qry_Suggestion(), "FO");
  EXPECT_EQ(combo.Qry_StatusText(), "Tip");
  // Only the first bar separates the two parts; later ones belong to the tip, which becomes "Most
  // cars here|are Fords" and replaces "Tip".
  combo.SetProperty(fiCombo::kPropComboSuggestion, "FO|Most cars here|are Fords");
  EXPECT_EQ(combo.Qry_Suggestion(), "FO");
  EXPECT_EQ(combo.Qry_StatusText(), "Most cars here|are Fords");
}

TEST_F(fiComboTest, FormulasAndRulesReadTheModifierOfTheCode)
{
  fiCombo& combo = AddCombo();
  combo.SetProperty(formItem::kPropEditTable, kTable);
  combo.Exec_SetPair("VW", "Volkswagen");
  EXPECT_EQ(combo.Qry_CodeModifier(resources), "import");
  EXPECT_EQ(combo.Qry_RuleSourceValue("", resources).modifier, "import");
  // A code the table lacks gives an empty modifier, the same as no code at all, so callers cannot
  // tell the two apart by it.
  combo.Exec_SetPair("XX", "");
  EXPECT_EQ(combo.Qry_CodeModifier(resources), "");
  combo.Exec_SetPair("", "");
  EXPECT_EQ(combo.Qry_CodeModifier(resources), "");
}

TEST_F(fiComboTest, SampleValuesPickAnEntryOfTheTable)
{
  // A fixed number makes the pick predictable: 4 % 3 is 1, the second of three entries counting
  // from zero. The previous source is kept and put back at the end so that later tests do not get
  // this one. The checks between are EXPECTs, which do not leave the test early on failure.
  const std::function<int()> previous = SetSampleNumberSource([] { return 4; });
  fiCombo& combo = AddCombo();
  combo.SetProperty(formItem::kPropEditTable, kTable);
  combo.Exec_FillSampleData("", resources);
  EXPECT_EQ(combo.Qry_Code(), "CH") << "entry 4 % 3";
  EXPECT_EQ(combo.Qry_ComboText(), "Chevrolet");
  combo.Exec_SetPair("VW", "Volkswagen");
  combo.Exec_FillSampleData("", resources);
  EXPECT_EQ(combo.Qry_Code(), "VW") << "a chosen code stays";
  SetSampleNumberSource(previous);
}

TEST_F(fiComboTest, RememberedPairsLiveInTwoPlainKeys)
{
  kBroadcastResources broadcast;
  fiCombo& combo = AddCombo();
  combo.Exec_SetPair("FO", "Ford");
  combo.Exec_Remember(formItem::kRememberSave, "RememberMe_Car", "Make", broadcast);
  EXPECT_EQ(IniReadString("RememberMe_Car", "Make_code", ""), "FO");
  EXPECT_EQ(IniReadString("RememberMe_Car", "Make_text", ""), "Ford");
  // A second item that never held the pair shows that the restore reads the stored keys.
  fiCombo& other = AddCombo();
  other.Exec_Remember(formItem::kRememberRestore, "RememberMe_Car", "Make", broadcast);
  EXPECT_EQ(other.Qry_Code(), "FO");
  EXPECT_EQ(other.Qry_ComboText(), "Ford");
  // Forgetting empties the stored keys in any case, but clears the item only if it still holds the
  // remembered pair. Here CH differs from the stored FO, so the item keeps CH.
  other.Exec_SetPair("CH", "Chevrolet");
  other.Exec_Remember(formItem::kRememberForget, "RememberMe_Car", "Make", broadcast);
  EXPECT_EQ(other.Qry_Code(), "CH") << "a changed pair stays";
  // The default "absent" would show a missing key, so the empty result means the key remains with
  // an empty value.
  EXPECT_EQ(IniReadString("RememberMe_Car", "Make_code", "absent"), "");
  // Saves again because the forget above emptied the keys. This time item and store match, so the
  // item is cleared too.
  combo.Exec_Remember(formItem::kRememberSave, "RememberMe_Car", "Make", broadcast);
  combo.Exec_Remember(formItem::kRememberForget, "RememberMe_Car", "Make", broadcast);
  EXPECT_EQ(combo.Qry_Code(), "");
  EXPECT_EQ(combo.Qry_ComboText(), "");
}

TEST_F(fiComboTest, AScriptSetsACodeWithoutUndoOrNotification)
{
  fiCombo& combo = AddCombo();
  combo.SetProperty(formItem::kPropEditTable, kTable);
  combo.SetProperty(fiCombo::kPropComboOutVisual, "3");
  // No command machine is passed, so this route has nowhere to record an undo step.
  combo.SetCode("VW", resources);
  EXPECT_EQ(combo.Qry_Code(), "") << "nothing without a text component";
  combo.Exec_EnsureTextComponent(nullptr, {});
  combo.SetCode("VW", resources);
  EXPECT_EQ(combo.Qry_Code(), "VW");
  EXPECT_EQ(combo.Qry_ComboText(), "Volkswagen");
  EXPECT_EQ(combo.GetName(), "VW Volkswagen");
  // Unlike the XML load, which ignores an unknown code, a script's code is kept and the old text
  // is dropped, so "Volkswagen" cannot stay beside ZZ.
  combo.SetCode("ZZ", resources);
  EXPECT_EQ(combo.Qry_Code(), "ZZ");
  EXPECT_EQ(combo.Qry_ComboText(), "") << "a code the table lacks has no text";
}

TEST_F(fiComboTest, TheEntryItemAndTheSnapshot)
{
  fiCombo& combo = AddCombo();
  combo.SetProperty(formItem::kPropEditTable, kTable);
  combo.SetProperty(fiCombo::kPropComboEditShow, "3");
  // Deliberately out of range: the entry control must receive 0 instead of 9.
  combo.SetProperty(fiCombo::kPropComboComplete, "9");
  combo.SetProperty(fiCombo::kPropComboOutVisual, "2");
  combo.SetProperty(fiCombo::kPropMaxChars, "20");
  combo.SetFlag(formItem::kFlagSet, formItem::kLimitToList, true);
  const std::unique_ptr<IFormEntryControl> made = combo.Qry_CreateEntryItem(*layer);
  // Only borrowed from the owning pointer above, so it is valid as long as that one lives.
  const auto* spec = dynamic_cast<const feCombo*>(made.get());
  ASSERT_NE(spec, nullptr);
  EXPECT_EQ(spec->Qry_IdPath().back(), combo.Qry_Id());
  EXPECT_EQ(spec->Qry_EditTable(), kTable);
  EXPECT_EQ(spec->Qry_ListMode(), 3);
  EXPECT_EQ(spec->Qry_Completion(), 0) << "outside 0 to 4";
  EXPECT_EQ(spec->Qry_Display(), 2);
  EXPECT_TRUE(spec->Qry_LimitToList());
  EXPECT_EQ(spec->Qry_MaxChars(), 20);

  combo.SetProperty(fiCombo::kPropEditTableXref, "#Xref#Other");
  // Copies the cross reference string as it stands into property 36265, where it is read back
  // unresolved.
  combo.Exec_SnapshotProperty();
  EXPECT_EQ(combo.Qry_Property(36265), "#Xref#Other");
}

}  // namespace fi_combo_test
