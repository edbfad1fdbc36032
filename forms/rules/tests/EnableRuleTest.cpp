// Enablement rules: the reader of the zeruriz's rule element, and what a rule does to the item that
// names it (protect, unprotect, setprop) by the values of its source items, the dependents it
// registers and the rule found through the globals' edit rules.

#include "forms/rules/EnableRule.h"

#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "forms/tests/FormPageFixture.h"
#include "markup/XmlCursor.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace enable_rule_test {
namespace {
// Tests enablement rules from their XML text to their effect on a form item. The reader tests
// place a cursor on an element and examine the rulesets and terms that ReadEnableRule returns. The
// parameterized tests hand a rule straight to an item "Plate" whose source is "Kind", then compare
// its read-only state, property, value and change count. The last fixture lets the item find its
// rule by name in a fake zeruriz document, and so also covers registering dependents and
// re-applying the rule after a source changes.
EnableRule ReadRule(const std::string& text)
{
  XmlCursor xml;
  EXPECT_TRUE(xml.Parse(text)) << text;
  xml.FindNext();
  return ReadEnableRule(xml);
}

TEST(EnableRuleReader, AnActionMakesTheElementOneRuleset)
{
  const EnableRule rule = ReadRule(R"x(<Ruleset Name="R" Action="protect">)x"
                                   R"x(<Rule Dep="Vehicle!Kind.code" Value="T" Mod="M" EWP="false"/>)x"
                                   R"x(<Rule Dep="Other" Value="x"/><Ruleset Action="unprotect"/></Ruleset>)x");
  // The outer Action makes this element the one ruleset, so the nested "unprotect" ruleset adds
  // neither a ruleset nor a term.
  ASSERT_EQ(rule.size(), 1u);
  EXPECT_EQ(rule[0].action, "protect");
  ASSERT_EQ(rule[0].rules.size(), 2u);
  // The scene stays in the source: "Vehicle!Kind.code" splits into "Vehicle!Kind" and "code".
  EXPECT_EQ(rule[0].rules[0].source, "Vehicle!Kind");
  EXPECT_EQ(rule[0].rules[0].member, "code");
  EXPECT_EQ(rule[0].rules[0].value, "T");
  EXPECT_EQ(rule[0].rules[0].modifier, "M");
  // EWP="false" is what sets keepValue; the second term has no EWP and gets false.
  EXPECT_TRUE(rule[0].rules[0].keepValue);
  EXPECT_EQ(rule[0].rules[1].source, "Other");
  EXPECT_EQ(rule[0].rules[1].member, "");
  EXPECT_FALSE(rule[0].rules[1].keepValue);
}

TEST(EnableRuleReader, WithoutAnActionEachRulesetChildIsOne)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse(R"x(<Rules><Ruleset Name="R" Action=""><Ruleset Action="protect"><Rule Dep="A" Value="1"/>)x"
                        R"x(</Ruleset><Other/><Ruleset Action="setprop(Label)" Default="d">)x"
                        R"x(<Rule Dep="F!B.prop(Label).text" Value="2" Prop="p"/></Ruleset></Ruleset></Rules>)x"));
  // Moves to the Rules element, into its children, then onto the outer Ruleset, the element the
  // reader is to start from.
  xml.FindNext();
  xml.Enter();
  xml.FindNext("Ruleset");
  const EnableRule rule = ReadEnableRule(xml);
  // The empty Action counts as none, so the children are read instead, and the Other element
  // between them is passed over.
  ASSERT_EQ(rule.size(), 2u);
  EXPECT_EQ(rule[0].action, "protect");
  EXPECT_EQ(rule[1].action, "setprop(Label)");
  EXPECT_EQ(rule[1].defaultValue, "d");
  ASSERT_EQ(rule[1].rules.size(), 1u);
  EXPECT_EQ(rule[1].rules[0].source, "F!B.prop(Label)") << "the member is the text after the last \".\"";
  EXPECT_EQ(rule[1].rules[0].member, "text");
  EXPECT_EQ(rule[1].rules[0].prop, "p");
  EXPECT_EQ(xml.Attribute("Name"), "R") << "the cursor ends where it started";
}

TEST(EnableRuleReader, NoElementNoRulesets)
{
  XmlCursor xml;
  // This cursor was never given any text, while the next line has an element with neither an
  // Action nor children.
  EXPECT_TRUE(ReadEnableRule(xml).empty());
  EXPECT_TRUE(ReadRule("<Ruleset/>").empty());
}

class EnableRules : public FormPageFixture {
protected:
  static bool ReadOnly(const formItem& item) { return (item.Qry_ItemFlags() & formItem::kReadOnly) != 0; }

  // The document is null here, so these tests pass the rule in directly; the fixture that looks
  // rules up by name fills the document in.
  kParentResources resources{nullptr, nullptr, &drawing, &context, nullptr};
};

// One row of the protect table: the rule, the state of source and item before it, and what is
// expected of the item after it. The item starts with the value "v".
struct ProtectCase {
  const char* name;
  const char* rule;
  const char* sourceValue;
  const char* sourceModifier;
  bool readOnlyBefore;
  bool readOnly;
  const char* value;
  // In these rows 1 goes with an erased value and 0 with a kept "v", so a switch of read-only
  // alone is not counted.
  int changes;
};

// A protect ruleset unprotects when nothing matches, and unprotect is its mirror image. Action
// names ignore case, source values do not. In TheFirstMatchingRuleDecides the "Car" term fails and
// the second term matches with EWP="false", so "v" stays although the third term matches too and
// would erase it.
const ProtectCase kProtectCases[] = {
    {"ProtectOnAMatch", R"x(<Ruleset Action="protect"><Rule Dep="Kind" Value="Truck"/></Ruleset>)x", "Truck", "", false,
     true, "", 1},
    {"ProtectWithoutAMatchUnprotects", R"x(<Ruleset Action="PROTECT"><Rule Dep="Kind" Value="Truck"/></Ruleset>)x",
     "Car", "", true, false, "v", 0},
    {"TheValueComparesWithCase", R"x(<Ruleset Action="protect"><Rule Dep="Kind" Value="truck"/></Ruleset>)x", "Truck",
     "", false, false, "v", 0},
    {"UnprotectWithoutAMatchProtects", R"x(<Ruleset Action="unprotect"><Rule Dep="Kind" Value="Truck"/></Ruleset>)x",
     "Car", "", false, true, "", 1},
    {"UnprotectOnAMatch", R"x(<Ruleset Action="Unprotect"><Rule Dep="Kind" Value="Truck"/></Ruleset>)x", "Truck", "",
     true, false, "v", 0},
    {"KeepsTheValueWhenEwpIsFalse",
     R"x(<Ruleset Action="protect"><Rule Dep="Kind" Value="Truck" EWP="false"/></Ruleset>)x", "Truck", "", false, true,
     "v", 0},
    {"AnyOtherEwpErases", R"x(<Ruleset Action="protect"><Rule Dep="Kind" Value="Truck" EWP="no"/></Ruleset>)x", "Truck",
     "", false, true, "", 1},
    {"ModComparesTheModifier", R"x(<Ruleset Action="protect"><Rule Dep="Kind" Value="x" Mod="HEAVY"/></Ruleset>)x",
     "Truck", "HEAVY", false, true, "", 1},
    {"ModInsteadOfTheValue", R"x(<Ruleset Action="protect"><Rule Dep="Kind" Value="Truck" Mod="HEAVY"/></Ruleset>)x",
     "Truck", "LIGHT", false, false, "v", 0},
    {"AnEmptyDepNeverMatches", R"x(<Ruleset Action="protect"><Rule Dep="" Value=""/></Ruleset>)x", "", "", false, false,
     "v", 0},
    {"AMissingSourceNeverMatches", R"x(<Ruleset Action="protect"><Rule Dep="Nowhere" Value=""/></Ruleset>)x", "", "",
     false, false, "v", 0},
    {"TheFirstMatchingRuleDecides",
     R"x(<Ruleset Action="protect"><Rule Dep="Kind" Value="Car"/><Rule Dep="Kind" Value="Truck" EWP="false"/>)x"
     R"x(<Rule Dep="Kind" Value="Truck"/></Ruleset>)x",
     "Truck", "", false, true, "v", 0},
    {"TheSameStateChangesNothing", R"x(<Ruleset Action="protect"><Rule Dep="Kind" Value="Truck"/></Ruleset>)x", "Truck",
     "", true, true, "v", 0},
    {"AnUnknownActionIsIgnored", R"x(<Ruleset Action="hide"><Rule Dep="Kind" Value="Truck"/></Ruleset>)x", "Truck", "",
     false, false, "v", 0},
};

class ProtectRuleTest : public EnableRules, public testing::WithParamInterface<ProtectCase> {};

TEST_P(ProtectRuleTest, SetsReadOnlyByTheSourceValue)
{
  const ProtectCase& c = GetParam();
  ValuedItem& source = AddValued("Kind", c.sourceValue);
  source.modifier = c.sourceModifier;
  ValuedItem& item = AddValued("Plate", "v");
  item.SetFlag(formItem::kFlagSet, formItem::kReadOnly, c.readOnlyBefore);
  // Drops what the setup logged, so that anything found below comes from applying the rule.
  windowLog.clear();
  item.Exec_ApplyEnableRule(ReadRule(c.rule), resources);
  EXPECT_EQ(ReadOnly(item), c.readOnly);
  EXPECT_EQ(item.value, c.value);
  EXPECT_EQ(item.changes, c.changes);
  EXPECT_EQ(windowLog.empty(), c.readOnly == c.readOnlyBefore) << "a change of state repaints the item";
}

// The case names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, ProtectRuleTest, testing::ValuesIn(kProtectCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of the setprop table; expected is the item's ToolTip after the rule, which starts as
// "old".
struct SetPropCase {
  const char* name;
  const char* rule;
  const char* sourceValue;
  const char* expected;
};

// With the source "Truck" the first row skips the "Car" term and takes "truck" from the second.
// Without a match the Default is set, or an empty text if there is none. Unlike in protect rules,
// a differing Mod does not prevent a match on the value.
const SetPropCase kSetPropCases[] = {
    {"TheMatchingRulesProp",
     R"x(<Ruleset Action="setprop(ToolTip)" Default="d"><Rule Dep="Kind" Value="Car" Prop="car"/>)x"
     R"x(<Rule Dep="Kind" Value="Truck" Prop="truck"/></Ruleset>)x",
     "Truck", "truck"},
    {"NoMatchGivesTheDefault",
     R"x(<Ruleset Action="setprop(ToolTip)" Default="d"><Rule Dep="Kind" Value="Car" Prop="car"/></Ruleset>)x", "Truck",
     "d"},
    {"NoMatchWithoutDefaultEmpties",
     R"x(<Ruleset Action="setprop(ToolTip)"><Rule Dep="Kind" Value="Car" Prop="car"/></Ruleset>)x", "Truck", ""},
    {"ModIsNotCompared",
     R"x(<Ruleset Action="setprop(ToolTip)"><Rule Dep="Kind" Value="Truck" Mod="OTHER" Prop="p"/></Ruleset>)x", "Truck",
     "p"},
    {"TheCaptionStandsInForTheName",
     R"x(<Ruleset Action="setprop(Tool Tip)"><Rule Dep="Kind" Value="Truck" Prop="p"/>)x"
     R"x(</Ruleset>)x",
     "Truck", "p"},
    {"AnUnknownNameIsIgnored",
     R"x(<Ruleset Action="setprop(NoSuchName)"><Rule Dep="Kind" Value="Truck" Prop="p"/>)x"
     R"x(</Ruleset>)x",
     "Truck", "old"},
};

class SetPropRuleTest : public EnableRules, public testing::WithParamInterface<SetPropCase> {};

TEST_P(SetPropRuleTest, SetsThePropertyWithoutANotification)
{
  const SetPropCase& c = GetParam();
  // Supplies the caption for the row that writes "Tool Tip" with a space; the other known-name
  // rows use "ToolTip".
  strings.Set(8078, "Tool Tip");
  AddValued("Kind", c.sourceValue);
  ValuedItem& item = AddValued("Plate", "v");
  // A starting text that only the unknown-name row expects, so a rule that wrongly did nothing
  // would show in the others.
  item.SetProperty(formItem::kPropToolTip, "old");
  item.Exec_ApplyEnableRule(ReadRule(c.rule), resources);
  EXPECT_EQ(item.Qry_Property(formItem::kPropToolTip), c.expected);
  // Setting a property by rule neither counts as a change of the item nor touches its value.
  EXPECT_EQ(item.changes, 0);
  EXPECT_EQ(item.value, "v");
}

INSTANTIATE_TEST_SUITE_P(Cases, SetPropRuleTest, testing::ValuesIn(kSetPropCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnableRules, SettingTheEditTableClearsTheValue)
{
  AddValued("Kind", "Truck");
  ValuedItem& item = AddValued("Plate", "v");
  item.Exec_ApplyEnableRule(
      ReadRule(R"x(<Ruleset Action="setprop(EditTable)"><Rule Dep="Kind" Value="Truck" Prop="Trucks"/></Ruleset>)x"),
      resources);
  EXPECT_EQ(item.Qry_Property(formItem::kPropEditTable), "Trucks");
  // Setting ToolTip in the cases above leaves "v" alone; a new edit table erases it.
  EXPECT_EQ(item.value, "");
}

// The globals' edit rules of a zeruriz "Z.brfs" whose "Edit Rules" page holds the rules.
class EnableRulesFromTheZeruriz : public EnableRules {
protected:
  // Runs after all members are constructed, so it can use the documents declared below it.
  EnableRulesFromTheZeruriz()
  {
    const std::filesystem::path forms = m_globals->GetSysFldr(3);
    std::filesystem::create_directories(forms);
    // The file's content is not the rules: the loader set below returns m_zeruriz whatever it is
    // asked for, and the rules come from that document's page.
    std::ofstream(forms / "Z.brfs") << "zeruriz";
    // The four terms cover a plain source, a source with a member, the item itself and an item
    // that is not on the page.
    m_zeruriz->workbook.Add("Edit Rules").richText =
        R"x(<Rules><Ruleset Name="PlateRule" Action="protect"><Rule Dep="Kind" Value="Truck"/>)x"
        R"x(<Rule Dep="Owner.text" Value="x"/><Rule Dep="Plate" Value="x"/><Rule Dep="Gone" Value="x"/></Ruleset>)x"
        R"x(</Rules>)x";
    m_globals->SetZerurizFileLoader([this](const std::string&, int) { return m_zeruriz; });
    resources.document = &m_casebook;
  }

  TempGlobals m_globals;
  std::shared_ptr<FakeDocument> m_zeruriz = std::make_shared<FakeDocument>("Z.brfs", 1);
  // Has the same name as the zeruriz file; as the resources' document it is the starting point for
  // finding the rules.
  FakeDocument m_casebook{"Z.brfs", 7};
};

TEST_F(EnableRulesFromTheZeruriz, TheNamedRuleIsAppliedAndItsSourcesRecordTheItem)
{
  ValuedItem& kind = AddValued("Kind", "Truck");
  ValuedItem& owner = AddValued("Owner", "");
  ValuedItem& item = AddValued("Plate", "v");
  item.SetProperty(formItem::kPropEnableRule, "PlateRule");
  item.Exec_ApplyEnableRules(resources);
  EXPECT_TRUE(ReadOnly(item));

  item.Exec_RegisterRuleDependencies(resources);
  // A dependent is a pair of drawing id and item id, and each source holds it once. The missing
  // "Gone" does not stop the others from being recorded.
  const std::vector<kDep> expected{{kDrawingId, item.Qry_Id()}};
  EXPECT_EQ(kind.Qry_Dependents(), expected);
  EXPECT_EQ(owner.Qry_Dependents(), expected) << "the member is no part of the source";
  EXPECT_TRUE(item.Qry_Dependents().empty()) << "an item is never its own dependent";

  // A change of the source re-applies the rule.
  kind.value = "Car";
  // Assigning the value directly tells nobody, so the notification has to be sent by hand.
  kind.Ntfy_valueChanged(resources);
  // With "Car" no term matches any more: Owner is empty, Plate is not "x" and "Gone" is missing.
  // The protect rule therefore unprotects.
  EXPECT_FALSE(ReadOnly(item));
}

TEST_F(EnableRulesFromTheZeruriz, AnUnknownRuleDoesNothing)
{
  ValuedItem& kind = AddValued("Kind", "Truck");
  ValuedItem& item = AddValued("Plate", "v");
  item.SetProperty(formItem::kPropEnableRule, "NoSuchRule");
  item.Exec_ApplyEnableRules(resources);
  item.Exec_RegisterRuleDependencies(resources);
  EXPECT_FALSE(ReadOnly(item));
  EXPECT_TRUE(kind.Qry_Dependents().empty());
  // The empty optional tells an unknown rule apart from one that was found but has no rulesets.
  EXPECT_FALSE(item.Qry_EnableRule(resources).has_value());
}
}  // namespace
}  // namespace enable_rule_test
