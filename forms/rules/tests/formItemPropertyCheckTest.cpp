// The zeruriz property check: each of its eight checks on a form item of a zeruriz form, with the
// "ItemIssue" elements it writes (severity, names, type, property or flag caption, value, message).

#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/formulas/ftFormula.h"
#include "forms/tests/ValuedItem.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace property_check_test {
namespace {
// Mixed case on purpose: every item that Add creates carries this GUID, and "NothingToReport"
// expects no issue for it, so letter case must not matter to the GUID check.
constexpr const char* kGuid = "0123abcd-4567-89AB-cdef-0123456789ab";

// The four attributes that differ from case to case. The item's names and type are compared inside
// Check instead. The cases fill this by position, so the field order must stay severity, caption,
// value, message.
struct Issue {
  std::string severity;
  std::string propertyOrFlag;
  std::string value;
  std::string indication;
  friend bool operator==(const Issue&, const Issue&) = default;
  // Lets a failed vector comparison print its issues as readable text instead of raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const Issue& issue)
  {
    return out << issue.severity << "|" << issue.propertyOrFlag << "|" << issue.value << "|" << issue.indication;
  }
};

// The zeruriz workbook: the form "Incident" (zeruriz form name "INC") and the form "Overflow", each
// with a "Form Entry" layer; the zeruriz's edit rules hold "PlateRule", whose second rule's source
// is missing.
class PropertyCheck : public testing::Test {
public:
  // Gives the string table the captions that the check writes as "PropertyOrFlag". A case expects
  // the caption and not the number, so 8026 shows up as "Name" in "AColonInTheName".
  PropertyCheck()
  {
    for (auto [number, caption] : std::initializer_list<std::pair<UINT, const char*>>{{8026, "Name"},
                                                                                      {8079, "Formula"},
                                                                                      {8080, "Enable Rule"},
                                                                                      {8056, "Link Item"},
                                                                                      {8057, "Link Intermediary"},
                                                                                      {8076, "XML Path"},
                                                                                      {8071, "Overflow Form"},
                                                                                      {8082, "Remember Group"},
                                                                                      {8153, "Form Item GUID"},
                                                                                      {8243, "Remember Me"}})
      strings.Set(number, caption);
    form = AddForm("Incident");
    form->SetProperty(1003, "INC");
    overflow = AddForm("Overflow");
    // The folder has to exist before the file is written, because an ofstream does not create
    // missing folders. The temporary stream closes at the end of its statement, so the file is
    // complete before any check runs.
    const std::filesystem::path forms = globals->GetSysFldr(3);
    std::filesystem::create_directories(forms);
    std::ofstream(forms / "Z.brfs") << "zeruriz";
    // Two rules in one set: the source "Kind" is added by the case that needs it, while
    // "Gone.code" is never added. The message for the second rule names only the part before the
    // dot, "Gone".
    zeruriz->workbook.Add("Edit Rules").richText =
        R"(<Rules><Ruleset Name="PlateRule" Action="protect"><Rule Dep="Kind" Value="T"/>)"
        R"(<Rule Dep="Gone.code" Value="x"/></Ruleset></Rules>)";
    // The loader ignores the path and number it is given and hands out the fixture's own document,
    // so a case sees exactly the rules set up above.
    globals->SetZerurizFileLoader([this](const std::string&, int) { return zeruriz; });
    // The key is the form name, "::" and the item's name. Only an item named "Mapped" on
    // "Incident" matches it, so the other cases are not affected by this entry.
    errors["Incident::Mapped"] = "At line 12 unable to locate instance 2 of element Vehicle";
  }

  // The workbook takes ownership of the drawing and the returned pointer only borrows it. The
  // layer must be added here, since Add finds it by this exact name.
  kDrawing* AddForm(const std::string& name)
  {
    kDrawing* added = workbook.Exec_AddDrawing(
        std::make_unique<kDrawing>(name, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)), nullptr);
    added->Exec_AddLayer("Form Entry");
    return added;
  }
  // Creates an item that gives no issue by itself: it has a valid GUID, and its saved name equals
  // its current name. A case then changes one thing, and whatever is reported comes from that
  // change. The layer owns the item.
  ValuedItem& Add(kDrawing* on, const std::string& name)
  {
    auto item = std::make_unique<ValuedItem>(name, "");
    item->SetProperty(formItem::kPropFormItemGuid, kGuid);
    item->SetProperty(formItem::SavedCopyNumber(formItem::kPropName), name);
    // Taken before the move below, which leaves the unique_ptr empty.
    ValuedItem& added = *item;
    on->Qry_Layer("Form Entry")->Exec_AddShape(std::move(item), false);
    return added;
  }
  // The issues the check of the item writes.
  std::vector<Issue> Check(formItem& item)
  {
    // The cursor enters the root element before the broadcast, so that the issues are written as
    // its children. Afterwards it is reset and finds the root again to read them back from the
    // first one.
    XmlCursor xml;
    xml.Parse("<root/>");
    xml.FindNext("root");
    xml.Enter();
    // The cursor's address travels as a plain integer, so the compiler cannot check its type. The
    // cursor has to outlive the broadcast, which it does as a local declared first.
    kBroadcastResources resources(nullptr, reinterpret_cast<std::intptr_t>(&xml));
    resources.document = &casebook;
    resources.workbook = &workbook;
    // Fixed to "Incident", whatever item is passed in, so the item to check has to be on that
    // form.
    resources.drawing = form;
    resources.secondMap = &errors;
    // Sent straight to the one item and not through the workbook, so that the helper items a case
    // adds write no issues of their own.
    item.Ntfy_broadcast("FORM_VALIDATE_PROPERTIES", "", resources);
    std::vector<Issue> issues;
    xml.Reset();
    xml.FindNext("root");
    // Each call moves on to the next "ItemIssue", so the issues are gathered in document order.
    // The name and type expectations run once per issue and are not reached when there is none.
    while (xml.FindChild("ItemIssue")) {
      EXPECT_EQ(xml.ChildAttribute("QualifiedName"), item.Qry_Property(formItem::kPropName));
      // The short name comes from the saved copy. In "AColonInTheName" the qualified name is
      // "Group:Item", while the short name is still "Item", because the case changes only the
      // current property.
      EXPECT_EQ(xml.ChildAttribute("ShortName"), item.Qry_SavedProperty(formItem::kPropName));
      EXPECT_EQ(xml.ChildAttribute("ItemType"), item.Qry_TypeName());
      issues.push_back({xml.ChildAttribute("Severity"), xml.ChildAttribute("PropertyOrFlag"),
                        xml.ChildAttribute("Value"), xml.ChildAttribute("Indication")});
    }
    return issues;
  }

  TempProfile profile;
  FakeStringTable strings;
  TempGlobals globals;
  // Shared, because the loader returns a shared_ptr to this same document on each call.
  std::shared_ptr<FakeDocument> zeruriz = std::make_shared<FakeDocument>("Z.brfs", 1);
  FakeDocument casebook{"Z.brfs", 7};
  kWrkBk workbook;
  // Borrowed from the workbook, which is declared above and owns both drawings.
  kDrawing* form = nullptr;
  kDrawing* overflow = nullptr;
  std::map<std::string, std::string> errors;
};

// One row of the table. The setup runs after the item exists and before the check, and an empty
// expected list means that not a single issue may be written.
struct CheckCase {
  const char* name;
  // Sets up the item "Item" on the form "Incident" (and whatever else the case needs).
  std::function<void(PropertyCheck&, ValuedItem&)> setup;
  std::vector<Issue> expected;
};

// Must stay above kCases, which copies it: objects in one source file are initialised in the order
// of their definitions, so a later definition would still be unconstructed when the table is
// built. The dependent is listed by its saved name, "Reader", and the form by its short name,
// "INC".
const std::string kLinkedSource =
    "A linked item cannot be reliably used as a source item for a formula or enablement "
    "rule.\r\nDependent form items:\r\n\tReader in form INC";

// The rows often come in pairs that differ in a single setting, which shows what triggers an
// issue. Each row's name becomes part of a test name, so it must be unique and hold only letters
// and digits.
const CheckCase kCases[] = {
    {"NothingToReport", [](PropertyCheck&, ValuedItem&) {}, {}},
    {"AColonInTheName",
     [](PropertyCheck&, ValuedItem& item) { item.SetProperty(formItem::kPropName, "Group:Item"); },
     {{"Error", "Name", "Group:Item", "Invalid character(s) in name property"}}},
    {"BracketsOutsideARow",
     [](PropertyCheck&, ValuedItem& item) { item.SetProperty(formItem::kPropName, "Qty[1]"); },
     {}},
    {"BracketsInARow",
     [](PropertyCheck&, ValuedItem& item) {
       item.SetProperty(formItem::kPropName, "Qty[1]");
       // The only difference from the case before. Brackets in a name are accepted until the item
       // belongs to a row.
       item.SetProperty(formItem::kPropRowKey, "1");
     },
     {{"Error", "Name", "Qty[1]", "Invalid character(s) in name property"}}},
    {"AFormulaWithoutItsStart",
     [](PropertyCheck&, ValuedItem& item) { item.SetProperty(formItem::kPropFormula, "add(A,B)"); },
     {{"Error", "Formula", "add(A,B)", R"(A formula must start with "=" or "prop" or "flag")"}}},
    {"AFormulaThatDoesNotParse",
     [](PropertyCheck&, ValuedItem& item) { item.SetProperty(formItem::kPropFormula, "=sub(5)"); },
     {{"Error", "Formula", "=sub(5)", "The sub operation requires 2 operands"}}},
    {"AFormulaWithAnUnknownReference",
     [](PropertyCheck&, ValuedItem& item) { item.SetProperty(formItem::kPropFormula, "=Missing"); },
     {{"Error", "Formula", "=Missing", "Formula reference item \"Missing\" is not found in this casebook"}}},
    {"ATargetedFormula",
     [](PropertyCheck& test, ValuedItem& item) {
       // Without this item the reference to "Kind" would be reported, as "Missing" is in the case
       // above. The case also shows that a target in capitals counts as a valid start.
       test.Add(test.form, "Kind");
       item.SetProperty(formItem::kPropFormula, "PROP(Label)=concat(Kind,\"x\")");
     },
     {}},
    {"AnUnknownRule",
     [](PropertyCheck&, ValuedItem& item) { item.SetProperty(formItem::kPropEnableRule, "NoRule"); },
     {{"Error", "Enable Rule", "NoRule", "Enablement rule not found in zeruriz"}}},
    {"ARuleWithAMissingSource",
     [](PropertyCheck& test, ValuedItem& item) {
       // Satisfies the first rule of "PlateRule", so that the one issue left comes from the second
       // rule.
       test.Add(test.form, "Kind");
       item.SetProperty(formItem::kPropEnableRule, "PlateRule");
     },
     {{"Error", "Enable Rule", "PlateRule", "Enablement rule source item is not found. Rule term is Gone"}}},
    {"APrintPlaceholder",
     [](PropertyCheck&, ValuedItem& item) { item.SetProperty(formItem::kPropLinkItem, "PrintCasebookName"); },
     {}},
    {"AMissingIntermediary",
     [](PropertyCheck& test, ValuedItem& item) {
       // An item called "Evidence" does exist on the form, yet the intermediary is reported as not
       // found, so a matching name alone is not enough. Nothing further is reported for "Photo",
       // which does not exist either.
       test.Add(test.form, "Evidence");
       item.SetProperty(formItem::kPropLinkItem, "Photo");
       item.SetProperty(formItem::kPropLinkIntermed, "Evidence");
     },
     {{"Error", "Link Intermediary", "Evidence", "Link intermediary item is not found"}}},
    {"AMissingLinkSource",
     [](PropertyCheck&, ValuedItem& item) { item.SetProperty(formItem::kPropLinkItem, "Source"); },
     {{"Error", "Link Item", "Source", "Link source item is not found"}}},
    {"ALinkIntoAnotherForm",
     [](PropertyCheck& test, ValuedItem& item) {
       // "Source" is only on the other form. The link scene sends the search there; with no scene
       // and no such item on the item's own form, the result is the issue of "AMissingLinkSource".
       test.Add(test.overflow, "Source");
       item.SetProperty(formItem::kPropLinkScene, "Overflow");
       item.SetProperty(formItem::kPropLinkItem, "Source");
     },
     {}},
    {"ALinkedItemWithDependents",
     [](PropertyCheck& test, ValuedItem& item) {
       test.Add(test.form, "Source");
       ValuedItem& reader = test.Add(test.form, "Reader[2]");
       // The message must use this saved name and not the current one, "Reader[2]".
       reader.SetProperty(formItem::SavedCopyNumber(formItem::kPropName), "Reader");
       item.SetProperty(formItem::kPropLinkItem, "Source");
       item.Exec_AddDependent({test.form->Qry_Id(), reader.Qry_Id()});
       // The expected text lists "Reader" alone, so a dependent whose id finds no item adds no
       // line and does not stop the check.
       item.Exec_AddDependent({test.form->Qry_Id(), 999});
       // Hiding the item would be an issue by itself, as the next case shows. Here only the
       // dependents are reported, so that message takes precedence.
       item.SetFlag(1, formItem::kHideInFrmEditor, true);
     },
     {{"Error", "Link Item", "Source", kLinkedSource}}},
    {"ALinkedItemHiddenInTheEditor",
     [](PropertyCheck& test, ValuedItem& item) {
       test.Add(test.form, "Source");
       item.SetProperty(formItem::kPropLinkItem, "Source");
       // Both flags are set but one issue is expected: the form editor's message wins over the one
       // for print.
       item.SetFlag(1, formItem::kHideInFrmEditor | formItem::kSuppressPrint, true);
     },
     {{"Error", "Link Item", "Source", "A linked item cannot be hidden in the form editor."}}},
    {"ALinkedItemHiddenInPrint",
     [](PropertyCheck& test, ValuedItem& item) {
       test.Add(test.form, "Source");
       item.SetProperty(formItem::kPropLinkItem, "Source");
       item.SetFlag(1, formItem::kSuppressPrint, true);
     },
     {{"Error", "Link Item", "Source", "A linked item cannot be hidden in the print/pdf output."}}},
    {"TheXmlPassesError",
     [](PropertyCheck&, ValuedItem& item) {
       // The new name makes the item match the "Incident::Mapped" entry. The message recorded
       // there is the only issue expected for the path, even though the path ends in an unclosed
       // parenthesis.
       item.SetProperty(formItem::kPropName, "Mapped");
       item.SetProperty(formItem::kPropXmlPath, "Vehicle[2]/Plate(");
     },
     {{"Error", "XML Path", "Vehicle[2]/Plate(", "At line 12 unable to locate instance 2 of element Vehicle"}}},
    {"AnInvalidXmlPath",
     [](PropertyCheck&, ValuedItem& item) { item.SetProperty(formItem::kPropXmlPath, "Vehicle/Plate:No"); },
     {{"Error", "XML Path", "Vehicle/Plate:No", "Invalid character(s) in XML path property"}}},
    {"BracketsInAPathOutsideARow",
     [](PropertyCheck&, ValuedItem& item) { item.SetProperty(formItem::kPropXmlPath, "Vehicle[2]/Plate"); },
     {}},
    {"ARowItemsMasterPath",
     [](PropertyCheck&, ValuedItem& item) {
       item.SetProperty(formItem::kPropRowKey, "1");
       item.SetProperty(formItem::kPropXmlPath, "Vehicle/Plate");
       // For a row item the saved path is the one that is checked and reported: the value in the
       // issue is "Vehicle[*]/Plate", although the current path is the harmless "Vehicle/Plate".
       item.SetProperty(formItem::SavedCopyNumber(formItem::kPropXmlPath), "Vehicle[*]/Plate");
     },
     {{"Error", "XML Path", "Vehicle[*]/Plate", "Invalid character(s) in XML path property"}}},
    {"SuppressedOutputWithAPath",
     [](PropertyCheck&, ValuedItem& item) {
       item.SetProperty(formItem::kPropXmlPath, "Vehicle/Plate");
       item.SetFlag(1, formItem::kSuppressXmlOut, true);
     },
     {{"Warning", "XML Path", "Vehicle/Plate",
       "Suppress XML Output flag is True but the XML Path property is not empty"}}},
    {"AnUnknownOverflowForm",
     [](PropertyCheck&, ValuedItem& item) { item.SetProperty(formItem::kPropOverflowForm, "Nowhere"); },
     {{"Error", "Overflow Form", "Nowhere", "Overflow form not found in zeruriz"}}},
    {"AnOverflowFormWithoutTheItem",
     [](PropertyCheck& test, ValuedItem& item) {
       // Differs from "Item" only in its first letter, so the search in the overflow form has to
       // respect letter case.
       test.Add(test.overflow, "item");
       item.SetProperty(formItem::kPropOverflowForm, "Overflow");
     },
     {{"Error", "Overflow Form", "Overflow", "Overflow item (Item) not found in overflow form"}}},
    {"AnOverflowFormWithTheItem",
     [](PropertyCheck& test, ValuedItem& item) {
       test.Add(test.overflow, "Item");
       item.SetProperty(formItem::kPropOverflowForm, "Overflow");
     },
     {}},
    {"RememberMeWithoutItsButton",
     [](PropertyCheck& test, ValuedItem& item) {
       // An item with "8" in this property does not satisfy the Remember Me flag; the next case
       // passes with "4".
       test.Add(test.form, "List").SetProperty(1301, "8");
       item.SetFlag(formItem::kFlagSet, formItem::kRememberMe, true);
     },
     {{"Warning", "Remember Me", "True", "Remember Me flag is True but form has no Remember Me button"}}},
    {"RememberMeWithItsButton",
     [](PropertyCheck& test, ValuedItem& item) {
       test.Add(test.form, "Remember").SetProperty(1301, "4");
       item.SetFlag(formItem::kFlagSet, formItem::kRememberMe, true);
     },
     {}},
    {"ARememberGroupWithoutItsButton",
     [](PropertyCheck& test, ValuedItem& item) {
       ValuedItem& button = test.Add(test.form, "List");
       button.SetProperty(1301, "8");
       // The button is of the accepted kind but belongs to another group, so the group names have
       // to match as well. The next case differs only in this name.
       button.SetProperty(formItem::kPropRememberGroup, "Other");
       item.SetProperty(formItem::kPropRememberGroup, "Driver");
     },
     {{"Warning", "Remember Group", "Driver",
       "Form has no Remember List button with the specified Remember Group Name"}}},
    {"ARememberGroupWithItsButton",
     [](PropertyCheck& test, ValuedItem& item) {
       ValuedItem& button = test.Add(test.form, "List");
       button.SetProperty(1301, "8");
       button.SetProperty(formItem::kPropRememberGroup, "Driver");
       item.SetProperty(formItem::kPropRememberGroup, "Driver");
     },
     {}},
    {"AGuidInBraces",
     [](PropertyCheck&, ValuedItem& item) {
       // Braces and another mix of letter case are both accepted.
       item.SetProperty(formItem::kPropFormItemGuid, "{0123ABCD-4567-89ab-CDEF-0123456789AB}");
     },
     {}},
    {"NoGuid",
     [](PropertyCheck&, ValuedItem& item) { item.SetProperty(formItem::kPropFormItemGuid, ""); },
     {{"Error", "Form Item GUID", "", "Form Item's GUID is empty"}}},
    {"NoGuidText",
     [](PropertyCheck&, ValuedItem& item) {
       // The last group has 11 digits instead of 12. The text is not empty, so the issue is
       // "invalid" and not "empty".
       item.SetProperty(formItem::kPropFormItemGuid, "0123ABCD-4567-89ab-CDEF-0123456789A");
     },
     {{"Error", "Form Item GUID", "0123ABCD-4567-89ab-CDEF-0123456789A", "Form Item's GUID is invalid"}}},
    {"EveryProblemIsReportedInOrder",
     [](PropertyCheck&, ValuedItem& item) {
       // Three unrelated problems at once: an early one must not end the check. The lists are
       // compared element by element, so the order Name, Formula, GUID is part of what is tested.
       item.SetProperty(formItem::kPropName, "A/B");
       item.SetProperty(formItem::kPropFormula, "x");
       item.SetProperty(formItem::kPropFormItemGuid, "");
     },
     {{"Error", "Name", "A/B", "Invalid character(s) in name property"},
      {"Error", "Formula", "x", R"(A formula must start with "=" or "prop" or "flag")"},
      {"Error", "Form Item GUID", "", "Form Item's GUID is empty"}}},
};

class PropertyCheckTest : public PropertyCheck, public testing::WithParamInterface<CheckCase> {};

TEST_P(PropertyCheckTest, WritesOneIssuePerProblem)
{
  // Each case starts from a fresh fixture with this one item, so nothing a setup adds can reach
  // another case.
  ValuedItem& item = Add(form, "Item");
  GetParam().setup(*this, item);
  EXPECT_EQ(Check(item), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PropertyCheckTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The check has to parse the formula to find its errors. This test makes sure that it does so
// without replacing the item's built formula or touching the registered dependencies.
TEST_F(PropertyCheck, TheScratchFormulaLeavesTheItemsOwnAlone)
{
  ValuedItem& kind = Add(form, "Kind");
  ValuedItem& item = Add(form, "Item");
  item.SetProperty(formItem::kPropFormula, "=Kind");
  kParentResources resources(&casebook, &workbook, form, nullptr, nullptr);
  std::string message;
  // The formula must be built before its dependencies can be registered. The assertion ends the
  // test on failure, since the comparisons below would then mean nothing.
  ASSERT_TRUE(item.Exec_BuildFormula(resources, message));
  item.Exec_RegisterFormulaDeps(resources);
  const ftFormula* built = item.Qry_Formula();
  EXPECT_TRUE(Check(item).empty());
  // Compares the pointers and not the text, so a rebuilt formula with the same content would
  // normally show up too.
  EXPECT_EQ(item.Qry_Formula(), built);
  // One entry from the registration above: the check must neither add a second one nor remove the
  // first.
  EXPECT_EQ(kind.Qry_Dependents().size(), 1u);
}
}  // namespace
}  // namespace property_check_test
