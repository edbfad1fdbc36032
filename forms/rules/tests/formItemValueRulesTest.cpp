// The form item's value rules: the text of a missing value, whether the value counts as empty, and
// targeted results that set a property or a flag.

#include "forms/tests/FormPageFixture.h"

#include <gtest/gtest.h>

namespace value_rules_test {
namespace {
// Adds the resources that the rules need to the form page fixture. The drawing and context belong
// to the base class, so they exist before their addresses are taken.
class FormItemValueRules : public FormPageFixture {
protected:
  kParentResources resources{nullptr, nullptr, &drawing, &context, nullptr};
};

// The flag withString decides whether string 8300 is in the table, so that the wording used
// without it can be tested as well.
struct RequiredCase {
  const char* name;
  const char* toolTip;
  const char* label;
  bool withString;
  const char* expected;
};

// Read from the top, the rows give the order of preference: the tool tip as it stands, then the
// label put into the string, then the item's name. With no tool tip and no label, the item "When"
// gives "When is required."
const RequiredCase kRequiredCases[] = {
    {"ToolTipFirst", "Enter the date", "Date", true, "Enter the date"},
    {"LabelInTheString", "", "Date of loss", true, "Date of loss is required."},
    {"NameWithoutLabel", "", "", true, "When is required."},
    {"WithoutTheString", "", "Date", false, "Date is required."},
};

class RequiredTextTest : public FormItemValueRules, public testing::WithParamInterface<RequiredCase> {};

TEST_P(RequiredTextTest, ToolTipElseString8300WithTheLabel)
{
  const RequiredCase& c = GetParam();
  // Left out for the last row, which still expects "Date is required.", so a missing string must
  // not lead to an empty text.
  if (c.withString)
    strings.Set(8300, "%1 is required.");
  ValuedItem& item = AddValued("When", "");
  item.SetProperty(formItem::kPropToolTip, c.toolTip);
  item.SetProperty(formItem::kPropLabel, c.label);
  EXPECT_EQ(item.Qry_RequiredText(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RequiredTextTest, testing::ValuesIn(kRequiredCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The settings that can make a value count as empty even though it holds text.
struct EmptyCase {
  const char* name;
  const char* value;
  bool excludeRowEmpty;
  bool readOnly;
  const char* xmlPath;
  const char* formula;
  const char* linkItem;
  bool empty;
};

// Most rows keep the value "12" and change one setting. Blanks and line breaks are dropped only on
// the right, so " x" still counts. A read-only value counts if it has an XML path. A formula with
// a target does not make the value count as empty, since its result goes to the label.
const EmptyCase kEmptyCases[] = {
    {"AValue", "12", false, false, "", "", "", false},
    {"NoValue", "", false, false, "", "", "", true},
    {"BlanksAndBreaksOnTheRight", " \t\r\n", false, false, "", "", "", true},
    {"BlanksOnTheLeftCount", " x", false, false, "", "", "", false},
    {"ExcludeRowEmptyWithAValue", "12", true, false, "", "", "", true},
    {"ReadOnlyWithoutXmlPath", "12", false, true, "", "", "", true},
    {"ReadOnlyWithXmlPath", "12", false, true, "Row/Qty", "", "", false},
    {"AFormulaWithEquals", "12", false, false, "", "=add(A,B)", "", true},
    {"ATargetedFormula", "12", false, false, "", "prop(Label)=A", "", false},
    {"ALinkItem", "12", false, false, "", "", "Incident!Date", true},
};

class ValueEmptyTest : public FormItemValueRules, public testing::WithParamInterface<EmptyCase> {};

TEST_P(ValueEmptyTest, CountsValuesTheUserDidNotEnterAsEmpty)
{
  const EmptyCase& c = GetParam();
  ValuedItem& item = AddValued("Qty", c.value);
  // Each setting is written in each case, also when it is false or blank, so that a row describes
  // the item completely.
  item.SetFlag(1, formItem::kExcludeRowEmpty, c.excludeRowEmpty);
  item.SetFlag(formItem::kFlagSet, formItem::kReadOnly, c.readOnly);
  item.SetProperty(formItem::kPropXmlPath, c.xmlPath);
  item.SetProperty(formItem::kPropFormula, c.formula);
  item.SetProperty(formItem::kPropLinkItem, c.linkItem);
  EXPECT_EQ(item.Qry_IsValueEmpty(), c.empty);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueEmptyTest, testing::ValuesIn(kEmptyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected state after one targeted result, including what must stay unchanged. A count of 0
// changes also means that no repaint is expected.
struct TargetCase {
  const char* name;
  const char* target;
  const char* value;
  bool readOnlyBefore;
  const char* expectedLabel;
  const char* expectedEditTable;
  bool expectedReadOnly;
  const char* expectedValue;
  int changes;
};

// The item starts with the value "v", the label "Old" and the edit table "T1".
const TargetCase kTargetCases[] = {
    {"SetsAProperty", "prop(Label)", "New", false, "New", "T1", false, "v", 1},
    {"NameInAnyCaseAndBlanks", "PROP( label )", "New", false, "New", "T1", false, "v", 1},
    {"TheSameTextChangesNothing", "prop(Label)", "Old", false, "Old", "T1", false, "v", 0},
    {"AnotherEditTableClearsTheValue", "prop(EditTable)", "T2", false, "Old", "T2", false, "", 1},
    {"AnUnknownPropertyDoesNothing", "prop(NoSuchName)", "x", false, "Old", "T1", false, "v", 0},
    {"AnEmptyNameDoesNothing", "prop()", "x", false, "Old", "T1", false, "v", 0},
    {"NoTarget", "label", "x", false, "Old", "T1", false, "v", 0},
    {"ReadOnlySetClearsTheValue", "flag(ReadOnly)", "1", false, "Old", "T1", true, "", 1},
    {"ReadOnlyCleared", "flag(ReadOnly)", "0", true, "Old", "T1", false, "v", 1},
    {"AClearFlagStaysClear", "flag(ReadOnly)", "0", false, "Old", "T1", false, "v", 0},
    {"ASetFlagStaysSet", "Flag(readonly)", "7", true, "Old", "T1", true, "v", 0},
    {"LeadingDigitsCount", "flag(ReadOnly)", "1abc", false, "Old", "T1", true, "", 1},
    {"AnUnknownFlagDoesNothing", "flag(NoSuchFlag)", "1", false, "Old", "T1", false, "v", 0},
};

class SetPropOrFlagTest : public FormItemValueRules, public testing::WithParamInterface<TargetCase> {};

// Covers both kinds of target. A property changes only if the text differs, and a flag only if its
// state does, so repeating a result is not counted as a change.
TEST_P(SetPropOrFlagTest, AppliesTheTargetedResult)
{
  const TargetCase& c = GetParam();
  ValuedItem& item = AddValued("Item", "v");
  item.SetProperty(formItem::kPropLabel, "Old");
  item.SetProperty(formItem::kPropEditTable, "T1");
  item.SetFlag(formItem::kFlagSet, formItem::kReadOnly, c.readOnlyBefore);
  // Comes after the setup, because setting up the item may already have written to the log and
  // would make a case without changes look like a repaint.
  windowLog.clear();
  // For a flag, the leading digits of the text decide: "1abc" reads as 1 and sets it, "7" counts
  // as set, and "0" clears it.
  item.Exec_SetPropOrFlag(resources, c.value, c.target);
  EXPECT_EQ(item.Qry_Property(formItem::kPropLabel), c.expectedLabel);
  EXPECT_EQ(item.Qry_Property(formItem::kPropEditTable), c.expectedEditTable);
  EXPECT_EQ((item.Qry_ItemFlags() & formItem::kReadOnly) != 0, c.expectedReadOnly);
  // The value is lost when the edit table changes or read-only becomes set. It stays when
  // read-only is cleared, or when the flag was set already, as in "ASetFlagStaysSet".
  EXPECT_EQ(item.value, c.expectedValue);
  EXPECT_EQ(item.changes, c.changes);
  EXPECT_EQ(windowLog.empty(), c.changes == 0) << "a change repaints the item";
}

INSTANTIATE_TEST_SUITE_P(Cases, SetPropOrFlagTest, testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Setting a flag has to reach the dependents just as a new value would. The dependent is
// registered by the pair of drawing id and item id, and its name in the list proves that it was
// recalculated once.
TEST_F(FormItemValueRules, ATargetedChangeRecalculatesTheDependents)
{
  ValuedItem& source = AddValued("Source", "v");
  ValuedItem& reader = AddValued("Reader", "");
  std::vector<std::string> recalcs;
  reader.recalcs = &recalcs;
  source.Exec_AddDependent({kDrawingId, reader.Qry_Id()});
  source.Exec_SetPropOrFlag(resources, "1", "flag(ReadOnly)");
  EXPECT_EQ(recalcs, std::vector<std::string>{"Reader"});
}

// The text expected for one rule and one value; an empty text means that the value is accepted.
struct ValidationMessageCase {
  const char* name;
  const char* rule;
  const char* value;
  const char* expected;
};

const ValidationMessageCase kValidationMessageCases[] = {
    {"RequiredAndEmpty", "32", "", "When is required."},
    {"RequiredWithAValue", "32", "Monday", ""},
    {"NoRule", "", "", ""},
};

class ValidationMessageTest : public FormItemValueRules, public testing::WithParamInterface<ValidationMessageCase> {};

TEST_P(ValidationMessageTest, TheRulesMessageForTheCurrentValueOrNothing)
{
  const ValidationMessageCase& c = GetParam();
  strings.Set(8300, "%1 is required.");
  ValuedItem& item = AddValued("When", c.value);
  item.SetProperty(formItem::kPropValidationRule, c.rule);
  // Starts with old text so that a call which merely leaves the message alone fails the cases that
  // expect nothing.
  std::string message = "left from before";
  item.Qry_ValidationMessage(resources, message);
  EXPECT_EQ(message, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValidationMessageTest, testing::ValuesIn(kValidationMessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A kind whose check names the value even when it accepts it.
class ChattyItem : public ValuedItem {
public:
  using ValuedItem::ValuedItem;
  // Accepts the value but fills in a message anyway, which the caller has to discard.
  bool Qry_CheckValue(kLayer&, std::string& message) override
  {
    message = "looks fine";
    return true;
  }
};

// The result of the check decides, not the text: when the value is accepted, the message must come
// back empty even though the check wrote "looks fine".
TEST_F(FormItemValueRules, AnAcceptedValueGivesNoValidationMessage)
{
  auto& item = AddKind<ChattyItem>("Chatty", "x");
  std::string message;
  item.Qry_ValidationMessage(resources, message);
  EXPECT_EQ(message, "");
}
}  // namespace
}  // namespace value_rules_test
