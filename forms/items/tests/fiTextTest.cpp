/*
 * Exercises the plain text form item: typing and committing, conversion to other kinds, its
 * height, entry control, required check, insertion, sample data, remembered values, splitting and
 * recalculation. Edits arrive as SETTEXT events and any resulting commands are collected by a fake
 * machine, so the tests can compare their order and load a snapshot to see what undo restores.
 * Many tests run a table of cases with a new item for each. The derived fitting fixture first
 * measures the line height on the drawing context, and its tests express the expected heights in
 * that measure.
 */
#include "forms/items/fiText.h"

#include "core/commands/FormEntryCommands.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/rows/kFormRowHelper.h"
#include "forms/entry/feText.h"
#include "forms/items/SampleNumbers.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiRichText.h"
#include "forms/tests/FormPageFixture.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/ShapeFakes.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fi_text_test {

// Items made here start without a text component; Exec_SetTextValue, even with an empty string,
// gives them one, and tests that change the font or alignment call it first.
class fiTextTest : public FormPageFixture {
protected:
  fiText& AddText(const std::string& name, const SRect& rect = SRect(0, 100, 200, 0))
  {
    return AddKind<fiText>(cfRect(rect), name);
  }
  // A SETTEXT event as the entry item sends it: live texts, then "FINAL".
  void SendText(fiText& item, FakeCmdMachine& machine, const std::string& first, const std::string& text,
                const std::string& before, int repaint = 0)
  {
    // `first` tells a live text, where it is empty, from a commit, where it is \"FINAL\" in either
    // case. `before` is the text from before editing, which the commit compares with and undo goes
    // back to.
    event_shapeAttrib event(&context, "settext", first, text, before, repaint, 0, 0);
    item.Ntfy_event(event, machine);
  }
  // The text the undo step's snapshot gives back.
  static std::string UndoneText(const CmdRequest& request)
  {
    // Loading into a separate item leaves the edited one as it is, so both texts can be checked.
    fiText restored;
    LoadObjectFromGlobalMem(restored, request.snapshot);
    return restored.GetName();
  }
};

TEST_F(fiTextTest, LiveTextsAndTheirCommitMakeOneStepBackToTheTextBeforeEditing)
{
  fiText& item = AddText("Name");
  dc.SetFormEntryFlag(true);
  FakeCmdMachine machine = MachineFor(item);
  // The item itself did not hold \"Old\" before; the value travels with the event. By the time of
  // the commit the live texts have already changed the item, so undo could not take the old text
  // from there.
  SendText(item, machine, "", "J", "Old");
  EXPECT_EQ(item.GetName(), "J");
  SendText(item, machine, "", "Jo", "Old");
  SendText(item, machine, "", "Joe", "Old");
  EXPECT_TRUE(machine.commands.empty()) << "typing records nothing";
  // The text before comes with trailing blanks and a line break, and the lower-case \"final\" must
  // count as a commit.
  SendText(item, machine, "final", "Joe", "Old  \r\n");
  ASSERT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5532"});
  EXPECT_EQ(machine.commands[0].path, PathOf(item));
  EXPECT_EQ(UndoneText(machine.commands[0]), "Old") << "undo leads back to the trimmed third value";
  EXPECT_EQ(item.GetName(), "Joe");
}

// Trailing white space is cut from the text before but not from the new one. \"Hello \\t\\r\\n\"
// therefore becomes \"Hello\" and equals the new text, which gives no step, while \"Hello  \"
// against \"Hello\" differs and gives one.
TEST_F(fiTextTest, ACommitRecordsOnlyATextThatDiffersFromTheTrimmedTextBefore)
{
  const struct {
    const char* name;
    const char* before;
    const char* text;
    std::size_t steps;
    const char* after;
  } cases[] = {
      {"the same text records nothing and keeps the trimmed text", "Hello \t\r\n", "Hello", 0, "Hello"},
      {"trailing blanks make the text differ", "Hello", "Hello  ", 1, "Hello  "},
      {"a new text records", "Hello", "Bye", 1, "Bye"},
  };
  for (const auto& c : cases) {
    fiText& item = AddText("Name");
    // Stands in for what live typing left in the item, so the first case also shows that a commit
    // without a step still replaces it, with \"Hello\".
    item.Exec_SetTextValue("typed");
    FakeCmdMachine machine = MachineFor(item);
    SendText(item, machine, "FINAL", c.text, c.before);
    EXPECT_EQ(machine.commands.size(), c.steps) << c.name;
    EXPECT_EQ(item.GetName(), c.after) << c.name;
  }
}

// Either sign is enough by itself: a row key on the item or the mark in its edit state. The text
// step comes first and the recalculation after it.
TEST_F(fiTextTest, ARowsItemAlsoRecalculatesItsRows)
{
  const struct {
    const char* name;
    const char* rowKey;
    DWORD mark;
  } cases[] = {{"a row key", "1.2", 0}, {"a row member", "", kFormRowHelper::kDynamicRowMark}};
  for (const auto& c : cases) {
    fiText& item = AddText("Name");
    item.Exec_SetTextValue("a");
    item.SetProperty(formItem::kPropRowKey, c.rowKey);
    // The mark is added to the state by an or, so the bits already set there are kept.
    item.SetEditState(item.Qry_EditState() | c.mark);
    FakeCmdMachine machine = MachineFor(item);
    SendText(item, machine, "FINAL", "b", "a");
    ASSERT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 5532", "kCmdRecalcFormRows 0"}))
        << c.name;
    EXPECT_EQ(machine.commands[1].command, 1u) << c.name << ": mode 1";
  }
}

TEST_F(fiTextTest, TypingIntoAnItemWithoutTextMakesItsTextComponent)
{
  fiText& item = AddText("Name");
  ASSERT_EQ(item.Qry_Style().Qry_Text(), nullptr);
  dc.SetFormEntryFlag(true);
  FakeCmdMachine machine = MachineFor(item);
  SendText(item, machine, "", "x", "");
  // Asked for again after the event, since there was no component before it; the live text had to
  // create one.
  const ksText* text = item.Qry_Style().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Qry_String(), "x");
  EXPECT_TRUE(machine.commands.empty());
}

TEST_F(fiTextTest, ConvertingToAComboReplacesTheItem)
{
  fiText& item = AddText("Plate");
  item.SetProperty(formItem::kPropLabel, "Plate number");
  FakeCmdMachine machine = MachineFor(item);
  event_cmd convert(Commands::kConvertToCombo, &context);
  item.Ntfy_event(convert, machine);
  // The old item is deleted before the new one is added, so the order of the two commands is part
  // of what is checked.
  ASSERT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdDelete 7124", "kCmdAddShape 5559"}));
  EXPECT_EQ(machine.commands[0].shape, &item);
  // The new item is carried by the second command. The cast gives null for another kind, and the
  // assertion stops the test before it is used.
  const auto* combo = dynamic_cast<const fiCombo*>(machine.commands[1].made.get());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(machine.commands[1].inserted, 1);
  EXPECT_EQ(machine.commands[1].select, 1);
  EXPECT_EQ(combo->Qry_Property(formItem::kPropLabel), "Plate number");
  for (const WORD number : {fiCombo::kPropComboEditShow, fiCombo::kPropComboComplete})
    EXPECT_EQ(combo->Qry_Property(number), "2") << number;
  for (const WORD number : {fiCombo::kPropComboOutVisual, fiCombo::kPropComboOutData})
    EXPECT_EQ(combo->Qry_Property(number), "1") << number;
  // Both flags must be set: the answer is compared with the whole mask, so having one of them is
  // not enough.
  EXPECT_EQ(combo->Qry_Flag(kCfWrap::kFlagSet, kCfWrap::kTextFitToRect | kCfWrap::kTextConstrain),
            kCfWrap::kTextFitToRect | kCfWrap::kTextConstrain);

  // The other conversion makes a rich-text box with the item's settings in its place.
  FakeCmdMachine other = MachineFor(item);
  event_cmd toRichText(Commands::kConvertToRichText, &context);
  item.Ntfy_event(toRichText, other);
  // The machine just collects commands, so the first conversion did not remove the item and it can
  // be converted again. The count is asserted before the second command is read.
  ASSERT_EQ(other.commands.size(), 2u);
  const auto* rich = dynamic_cast<const fiRichText*>(other.commands[1].made.get());
  ASSERT_NE(rich, nullptr);
  EXPECT_EQ(rich->Qry_Property(formItem::kPropLabel), "Plate number");
}

// A single-line item is raised to its font height and a fifth more: 20 gives 24 and 40 gives 48.
// Drawing does this once and sets a flag, so a larger font alone changes nothing until
// Exec_ResetHandles lets the rule run again.
TEST_F(fiTextTest, ASingleLineItemGrowsToItsMinimumHeightOnceUntilItMoves)
{
  fiText& item = AddText("Name", SRect(0, 100, 200, 90));
  item.Exec_SetTextValue("a");
  // The font is copied, changed and given back through SetFont; changing the copy by itself would
  // not reach the item.
  LOGFONT font = item.Qry_Style().Qry_Text()->Qry_LogFont();
  font.lfHeight = 20;
  item.Qry_Style().Qry_Text()->SetFont(font);
  item.Draw(dc);
  EXPECT_EQ(item.Qry_Figure()->Qry_BoundingRect().Height(), 24);
  EXPECT_NE(item.Qry_StateFlag(fiText::kMinHeightApplied), 0u);
  font.lfHeight = 40;
  item.Qry_Style().Qry_Text()->SetFont(font);
  item.Draw(dc);
  EXPECT_EQ(item.Qry_Figure()->Qry_BoundingRect().Height(), 24) << "the rule ran once";
  item.Exec_ResetHandles();
  item.Draw(dc);
  EXPECT_EQ(item.Qry_Figure()->Qry_BoundingRect().Height(), 48) << "after a reset it runs again";

  fiText& twips = AddText("Twips", SRect(0, 100, 200, 90));
  twips.Exec_SetTextValue("a");
  // A negative height is read as twips, so 300 twips are first converted at the drawing's scale
  // before the fifth is added.
  font.lfHeight = -300;
  twips.Qry_Style().Qry_Text()->SetFont(font);
  twips.Draw(dc);
  const int logical = dc.Qry_Scale().TwipsToLogical(300.0);
  // The twips become logical units at the drawing's scale (rounded either way).
  EXPECT_NEAR(twips.Qry_Figure()->Qry_BoundingRect().Height(), logical + logical / 5, 1);

  fiText& multiline = AddText("Lines", SRect(0, 100, 200, 90));
  multiline.Exec_SetTextValue("a");
  // The flag has to be set before the first Draw, because that is when the height rule would run.
  multiline.SetFlag(formItem::kFlagSet, formItem::kTextMultiline, true);
  font.lfHeight = 20;
  multiline.Qry_Style().Qry_Text()->SetFont(font);
  multiline.Draw(dc);
  EXPECT_EQ(multiline.Qry_Figure()->Qry_BoundingRect().Height(), 10) << "multi-line items keep their height";
}

// Alignment and case each add a style bit to the base style of a single-line or multi-line
// control: 1 centres, 2 aligns right and 0 adds nothing, while case \"1\" is upper and \"2\"
// lower.
TEST_F(fiTextTest, TheEntryItemCarriesTheStylesAndLimits)
{
  const struct {
    const char* name;
    bool multiline;
    int align;
    const char* textCase;
    DWORD style;
  } cases[] = {
      {"single line", false, -1, "", feText::kSingleLineStyle},
      {"multi-line, centred", true, 1, "", feText::kMultilineStyle | feText::kCentred},
      {"right aligned, upper case", false, 2, "1",
       feText::kSingleLineStyle | feText::kRightAligned | feText::kUpperCase},
      {"lower case", false, 0, "2", feText::kSingleLineStyle | feText::kLowerCase},
  };
  for (const auto& c : cases) {
    fiText& item = AddText("Field");
    // Creates the text component that the alignment below is set on; without it Qry_Text would
    // give null.
    item.Exec_SetTextValue("");
    // Minus one leaves the alignment that a new component has, so the first case covers the
    // default.
    if (c.align >= 0)
      item.Qry_Style().Qry_Text()->SetHorzAlign(static_cast<BYTE>(c.align));
    item.SetFlag(formItem::kFlagSet, formItem::kTextMultiline, c.multiline);
    item.SetProperty(formItem::kPropTextCase, c.textCase);
    item.SetProperty(fiText::kPropMaxChars, "12");
    item.SetProperty(fiText::kPropTextAllowed, "3");
    const std::unique_ptr<IFormEntryControl> made = item.Qry_CreateEntryItem(*layer);
    const auto* spec = dynamic_cast<const feText*>(made.get());
    ASSERT_NE(spec, nullptr) << c.name;
    EXPECT_EQ(spec->Qry_Style(), c.style) << c.name;
    EXPECT_EQ(spec->GetName(), "Field") << c.name;
    // The path runs from the layer to the item, in that order.
    EXPECT_EQ(spec->Qry_IdPath(), (std::vector<DWORD>{layer->Qry_Id(), item.Qry_Id()})) << c.name;
    EXPECT_EQ(spec->Qry_MaxChars(), 12) << c.name;
    EXPECT_EQ(spec->Qry_TextAllowed(), 3) << c.name;
  }
  // Items with these names get no entry control, whatever their other settings, and the lower-case
  // spelling of the first shows that case does not matter there.
  for (const char* name : {"printpagenumber", "PrintCustomerName"})
    EXPECT_EQ(AddText(name).Qry_CreateEntryItem(*layer), nullptr) << name;
  fiText& linked = AddText("Linked");
  linked.SetProperty(formItem::kPropLinkItem, "Other");
  EXPECT_EQ(linked.Qry_CreateEntryItem(*layer), nullptr);
}

// Rule bit 32 makes the value required and blanks count as empty. Read-only items are excused
// unless bit 0x40 is set as well: 96 is 32 and 64 together, so that case fails. A linked item
// passes even when empty.
TEST_F(fiTextTest, TheRequiredCheck)
{
  const struct {
    const char* name;
    const char* value;
    const char* rule;
    bool readOnly;
    const char* link;
    bool valid;
  } cases[] = {
      {"blanks fail a required value", "   ", "32", false, "", false},
      {"a value passes", " x ", "32", false, "", true},
      {"an optional value passes empty", "", "16", false, "", true},
      {"a read-only item passes", "", "32", true, "", true},
      {"rule bit 0x40 checks a read-only item", "", "96", true, "", false},
      {"a linked item passes", "", "32", false, "Other", true},
  };
  for (const auto& c : cases) {
    fiText& item = AddText("Field");
    item.SetProperty(formItem::kPropLabel, "Plate");
    item.Exec_SetTextValue(c.value);
    item.SetProperty(formItem::kPropValidationRule, c.rule);
    item.SetFlag(formItem::kFlagSet, formItem::kReadOnly, c.readOnly);
    item.SetProperty(formItem::kPropLinkItem, c.link);
    // Starts with a leftover text, so a passing check has to clear the message and not merely
    // leave it alone.
    std::string message = "stale";
    EXPECT_EQ(item.Qry_CheckValue(*layer, message), c.valid) << c.name;
    EXPECT_EQ(message, c.valid ? "" : "Plate is required.") << c.name;
  }
}

TEST_F(fiTextTest, InsertingAnotherItemsText)
{
  strings.Set(fiText::kSourceEmptyText, "Source item (%1) is empty");
  kParentResources resources(nullptr, nullptr, &drawing, &context, nullptr);
  fiText& target = AddText("Target");
  target.Exec_SetTextValue("own");
  fiText& source = AddText("Source");
  source.Exec_SetTextValue("");
  source.SetProperty(formItem::kPropLabel, "Notes");
  std::string message;
  EXPECT_FALSE(target.Exec_InsertFromItem(source, 0, resources, message));
  EXPECT_EQ(message, "Source item (Notes) is empty");
  // Without a label the message falls back to the item's name.
  source.SetProperty(formItem::kPropLabel, "");
  target.Exec_InsertFromItem(source, 0, resources, message);
  EXPECT_EQ(message, "Source item (Source) is empty");
  EXPECT_EQ(target.GetName(), "own");

  source.Exec_SetTextValue("src");
  EXPECT_TRUE(target.Exec_InsertFromItem(source, 0, resources, message));
  // Place 0 puts the source before the text and place 1 after it, with a line break between the
  // two in both cases.
  EXPECT_EQ(target.GetName(), "src\r\nown");
  EXPECT_TRUE(target.Exec_InsertFromItem(source, 1, resources, message));
  EXPECT_EQ(target.GetName(), "src\r\nown\r\nsrc");
}

// One fixed number makes the results predictable. 20000 leaves 2 when divided by 9, and one more
// gives 3; divided by 999 in whole numbers it gives 20, written with two decimals as 20.00. The
// length limit and the case setting are applied to the finished sample, and an empty limit cuts
// nothing.
TEST_F(fiTextTest, SampleValuesByTheAllowedCharacters)
{
  std::vector<int> numbers{20000};
  // The source belongs to the whole program and this one refers to a local vector, so the previous
  // source must be put back before the test returns. The checks in between are EXPECTs, which do
  // not leave the test early.
  const std::function<int()> previous = SetSampleNumberSource([&] { return numbers.front(); });
  kParentResources resources(nullptr, nullptr, &drawing, &context, nullptr);
  const struct {
    const char* name;
    const char* allowed;
    const char* maxChars;
    const char* textCase;
    const char* sample;
  } cases[] = {
      {"digits: rand() % 9 + 1", "2", "", "", "3"},
      {"letters", "3", "", "", "ABCDEFG"},
      {"letters and digits cut to MaxChars", "4", "5", "", "A1B2C"},
      {"letters and digits lower-cased", "4", "", "2", "a1b2c3d4e5f6g7"},
      {"a decimal: rand() / 999 with two decimals", "5", "", "", "20.00"},
      {"any text: name, prefix and rand()", "0", "", "1", "FIELD-FILL-20000"},
      {"any text too", "1", "", "", "Field-fill-20000"},
      {"another value leaves the item empty", "6", "", "", ""},
  };
  for (const auto& c : cases) {
    fiText& item = AddText("Field");
    // The item must be empty, since one that has text is not filled, as the last item shows.
    item.Exec_SetTextValue("");
    item.SetProperty(fiText::kPropTextAllowed, c.allowed);
    item.SetProperty(fiText::kPropMaxChars, c.maxChars);
    item.SetProperty(formItem::kPropTextCase, c.textCase);
    item.Exec_FillSampleData("fill", resources);
    EXPECT_EQ(item.GetName(), c.sample) << c.name;
  }
  fiText& filled = AddText("Filled");
  filled.Exec_SetTextValue("kept");
  filled.SetProperty(fiText::kPropTextAllowed, "3");
  filled.Exec_FillSampleData("fill", resources);
  EXPECT_EQ(filled.GetName(), "kept");
  SetSampleNumberSource(previous);
}

TEST_F(fiTextTest, RememberedValuesLiveInTheProfileInBase64)
{
  kBroadcastResources resources;
  fiText& item = AddText("Officer");
  // Holds a line break and is long enough for Base64 to be wrapped, the two things that could put
  // a line break into the stored value.
  item.Exec_SetTextValue("Line one\r\nLine two, long enough to wrap a Base64 line of sixty-four characters");
  item.Exec_Remember(formItem::kRememberSave, "RememberMe_Crew", "Officer", resources);
  const std::string stored = IniReadString("RememberMe_Crew", "Officer", "");
  // A profile value takes one line, so a break inside it would cut off the rest when it is read
  // back.
  EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos);
  EXPECT_FALSE(stored.empty());

  fiText& restored = AddText("Officer");
  // Emptied so that the text found after restoring can have come just from the profile.
  restored.Exec_SetTextValue("");
  restored.Exec_Remember(formItem::kRememberRestore, "RememberMe_Crew", "Officer", resources);
  EXPECT_EQ(restored.GetName(), item.GetName());

  // Forgetting a value the user changed keeps the text, and always empties the stored one.
  item.Exec_SetTextValue("changed");
  item.Exec_Remember(formItem::kRememberForget, "RememberMe_Crew", "Officer", resources);
  EXPECT_EQ(item.GetName(), "changed");
  // The default \"absent\" would be returned for a missing key, so an empty result shows that the
  // key is still there with nothing in it.
  EXPECT_EQ(IniReadString("RememberMe_Crew", "Officer", "absent"), "");
  // Stores the text again, because the forgetting above emptied the value. Now the item's text
  // equals the stored one, and forgetting clears both.
  restored.Exec_Remember(formItem::kRememberSave, "RememberMe_Crew", "Officer", resources);
  restored.Exec_Remember(formItem::kRememberForget, "RememberMe_Crew", "Officer", resources);
  EXPECT_EQ(restored.GetName(), "") << "the remembered text itself is forgotten";

  // The stored value is empty at this point, so restoring has nothing to apply and must leave
  // \"mine\" in place.
  fiText& untouched = AddText("Officer");
  untouched.Exec_SetTextValue("mine");
  untouched.Exec_Remember(formItem::kRememberRestore, "RememberMe_Crew", "Officer", resources);
  EXPECT_EQ(untouched.GetName(), "mine") << "an empty stored value is not applied";
}

}  // namespace fi_text_test

namespace fi_text_test {

// Adds items with a known font and the height of one of their lines. WideText sets `lineHeight`,
// so it has to run before a test calculates with it.
class fiTextFitTest : public fiTextTest {
protected:
  // A wide text box from y 10000 down whose font makes one line `lineHeight` high.
  fiText& WideText(const std::string& text)
  {
    // The box is so wide that the short test texts do not wrap; the number of lines comes from
    // their line breaks alone.
    fiText& item = AddText("Narrative", SRect(0, kTop, 100000, kTop - 100));
    item.Exec_SetTextValue(text);
    LOGFONT font = item.Qry_Style().Qry_Text()->Qry_LogFont();
    font.lfHeight = 100;
    item.Qry_Style().Qry_Text()->SetFont(font);
    // The line height of the item's font on the context.
    kDCStateGuard guard(dc, item.Qry_Style());
    std::string fitting, rest;
    // Called for its effect on the context: fitting a single letter makes the line height of the
    // item's font available, and the two resulting strings are not used.
    dc.Exec_SplitToFit("X", SRect(0, 100000, 100000, 0), fitting, rest, nullptr);
    lineHeight = dc.Qry_LineHeight();
    // The height is read before this, while the item's style still applies. Restoring then keeps
    // the measuring from influencing the fitting that the test does on the same context.
    guard.Restore();
    return item;
  }
  std::int32_t Bottom(const fiText& item) const { return item.Qry_Figure()->Qry_BoundingRect().bottom; }

  static constexpr std::int32_t kTop = 10000;
  std::int32_t lineHeight = 0;
};

// The new height is the lines and half a line more, measured down from the top. With a line of
// 120, two lines give 240 and 60, so the bottom moves from 9900 to 9700. An empty text still takes
// one line.
TEST_F(fiTextFitTest, ATextThatFitsShrinksToItsLines)
{
  const struct {
    const char* name;
    const char* text;
    int lines;
  } cases[] = {{"two lines", "one\r\ntwo", 2}, {"an empty text measures one line", "", 1}};
  for (const auto& c : cases) {
    fiText& item = WideText(c.text);
    ASSERT_GT(lineHeight, 0);
    // The leftover text shows that a fitting item clears `rest` itself.
    std::string rest = "stale";
    EXPECT_FALSE(item.Exec_FitToHeight(dc, 10 * lineHeight, rest)) << c.name;
    EXPECT_EQ(rest, "") << c.name;
    EXPECT_EQ(item.GetName(), c.text) << c.name;
    EXPECT_EQ(Bottom(item), kTop - (c.lines * lineHeight + lineHeight / 2)) << c.name;
  }
}

// Eight lines meet a height of five. The item keeps the part that fits and hands the remainder
// back in `rest`; joined again they must give the whole text, line breaks included.
TEST_F(fiTextFitTest, ATextThatDoesNotFitKeepsItsFittingPartAndRoomForTheMarker)
{
  const std::string whole = "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\neight";
  fiText& item = WideText(whole);
  const std::int32_t height = 5 * lineHeight;
  std::string rest;
  EXPECT_TRUE(item.Exec_FitToHeight(dc, height, rest));
  EXPECT_FALSE(rest.empty());
  EXPECT_EQ(item.GetName() + rest, whole) << "nothing is lost";
  const std::string keptText = item.GetName();
  // Lines are counted as line breaks and one more, so a kept text that ends in a break counts an
  // empty last line too.
  const std::int32_t kept = 1 + static_cast<std::int32_t>(std::count(keptText.begin(), keptText.end(), '\n'));
  const std::int32_t secondFitBottom = kTop - height + lineHeight + lineHeight / 2;
  // With y upwards the larger value is the higher bottom, so the box stops at whichever limit
  // comes first. With a line of 120 the height is 600 and the second fit's bottom 9580. Two kept
  // lines also end at 9580, while three would reach 9460 and are held at 9580.
  EXPECT_EQ(Bottom(item), std::max(kTop - (lineHeight + lineHeight / 2 + kept * lineHeight), secondFitBottom));
  EXPECT_GE(Bottom(item), secondFitBottom) << "never below the second fit's bottom";
}

// With no text component there is nothing to measure: the answer is false, `rest` is cleared and
// the box keeps its height.
TEST_F(fiTextFitTest, WithoutTextComponentNothingFits)
{
  fiText& item = AddText("Bare", SRect(0, kTop, 1000, kTop - 100));
  std::string rest = "stale";
  EXPECT_FALSE(item.Exec_FitToHeight(dc, 5000, rest));
  EXPECT_EQ(rest, "");
  EXPECT_EQ(Bottom(item), kTop - 100);
}

TEST_F(fiTextTest, RecalculationTakesTheFormulaOrTheRowNumber)
{
  kParentResources resources(nullptr, nullptr, &drawing, &context, nullptr);
  AddValued("Src", "from source");
  fiText& calculated = AddText("Calc");
  calculated.Exec_SetTextValue("old");
  calculated.SetProperty(formItem::kPropFormula, "=Src");
  std::string message;
  // The formula has to be built before Exec_Recalc can use it; the message is shown if building
  // fails.
  ASSERT_TRUE(calculated.Exec_BuildFormula(resources, message)) << message;
  calculated.Exec_Recalc(resources);
  EXPECT_EQ(calculated.GetName(), "from source");

  fiText& targeted = AddText("Target");
  targeted.Exec_SetTextValue("kept");
  // Naming a target sends the result to that property, so the label changes and the text does not.
  targeted.SetProperty(formItem::kPropFormula, "prop(Label)=Src");
  ASSERT_TRUE(targeted.Exec_BuildFormula(resources, message)) << message;
  targeted.Exec_Recalc(resources);
  EXPECT_EQ(targeted.GetName(), "kept") << "a targeted formula leaves the text";
  EXPECT_EQ(targeted.Qry_Property(formItem::kPropLabel), "from source");

  fiText& number = AddText("Number");
  number.Exec_SetTextValue("");
  // No formula is needed here, as the link name alone selects the row number. The index and the
  // count are each raised by one and fill the two # signs in order, so 1 and 2 become \"2 of 3\".
  number.SetProperty(formItem::kPropLinkItem, "PrintRowNumber");
  number.SetProperty(formItem::kPropInstanceIndex, "1");
  number.SetProperty(formItem::kPropInstanceCount, "2");
  number.SetProperty(formItem::kPropFormat, "# of #");
  number.Exec_Recalc(resources);
  EXPECT_EQ(number.GetName(), "2 of 3");
}

// Breaks all three conditions at once: a fitting flag is on, the multi-line flag is not set, and
// the item stands in no row container although it has a row key.
TEST_F(fiTextTest, AnAutoGrowTextChecksItsFlagsAndRow)
{
  fiText& item = AddText("Story");
  item.SetFlag(formItem::kFlagSet, formItem::kRowTextAuto, true);
  item.SetFlag(kCfWrap::kFlagSet, kCfWrap::kTextFitVertical, true);
  item.SetProperty(formItem::kPropRowKey, "4");
  XmlCursor xml;
  xml.Parse("<root/>");
  xml.FindNext("root");
  // Entering the root makes it the place where the messages are written.
  xml.Enter();
  // The cursor travels as a number holding its address, so it must live as long as these resources
  // are in use.
  kBroadcastResources resources(nullptr, reinterpret_cast<std::intptr_t>(&xml));
  resources.drawing = &drawing;
  item.Exec_ValidateProperties(resources);
  const std::string written = xml.Text();
  const std::string intro = "This edit control is configured as an auto-grow text box. ";
  // Each text is looked for separately, so other output and the order of the messages do not
  // matter. The first one names all three flags, although the test sets just the vertical fit.
  for (const std::string& text :
       {intro + "These flags must be set to False: Fit Text to Rect, Fit Text Vertical, Constrain Text Growth",
        intro + "The Multiline Text Box flag must be set to True.",
        intro + "It must be placed inside an auto-grow text row container"})
    EXPECT_NE(written.find(text), std::string::npos) << text << "\n" << written;
}

}  // namespace fi_text_test
