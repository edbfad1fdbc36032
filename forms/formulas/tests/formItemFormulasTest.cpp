// Form items with formulas on one form page: references to siblings, the values they read with
// their members and formats, the dependents each formula records (through intermediate formulas,
// once per item), cycles that end with empty values, the failure log of an unknown reference and the
// recalculation a change starts, each dependent once after what it reads.

#include "forms/formulas/FormulaRecalcPass.h"
#include "forms/formulas/ftFormula.h"
#include "forms/startup/FormServices.h"
#include "forms/tests/FormPageFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Gives each item a pointer to one shared list, recalcs, from which the tests read which items
// were recalculated and in what order.
class FormItemFormulas : public FormPageFixture {
protected:
  // Only stores the formula's text as a property. It is compiled by Exec_BuildFormula, so a
  // formula may name an item that is added later, as long as that item exists before the build.
  ValuedItem& Add(const std::string& name, const std::string& value = {}, const std::string& formula = {})
  {
    ValuedItem& added = AddValued(name, value);
    added.recalcs = &recalcs;
    if (!formula.empty())
      added.SetProperty(formItem::kPropFormula, formula);
    return added;
  }
  // Builds every formula before registering any dependents, as a workbook's recalculation does.
  void BuildAll(const std::vector<formItem*>& items)
  {
    for (formItem* item : items) {
      std::string message;
      EXPECT_TRUE(item->Exec_BuildFormula(resources, message)) << message;
    }
    // The order of the items here is the order of registration, which decides the order of
    // dependents that do not read one another.
    for (formItem* item : items)
      item->Exec_RegisterFormulaDeps(resources);
  }

  kParentResources resources{nullptr, nullptr, &drawing, nullptr, nullptr};
  std::vector<std::string> recalcs;
};

TEST_F(FormItemFormulas, AFormulaReadsItsSiblingsAndFormatsItsValue)
{
  ValuedItem& a = Add("A", "1.5");
  ValuedItem& b = Add("B", "2");
  ValuedItem& total = Add("Total", "", "=add(A,B)");
  BuildAll({&a, &b, &total});
  // A sum with a fraction comes out with six decimals; whole operands give a whole text, such as
  // the "3" of the wildcard test below.
  EXPECT_EQ(total.Qry_ValueForMember(resources, ""), "3.500000");
  // Set after the build and without another one: the format is applied when the value is read, not
  // when the formula compiles.
  total.SetProperty(formItem::kPropFormat, "%.2f kg");
  EXPECT_EQ(total.Qry_ValueForMember(resources, ""), "3.50 kg");
  total.SetProperty(formItem::kPropFormat, "%s");
  EXPECT_EQ(total.Qry_ValueForMember(resources, ""), "3.500000") << "a format that is no number conversion is not used";
}

TEST_F(FormItemFormulas, TextCaseAppliesToTheFormattedValue)
{
  ValuedItem& a = Add("A", "7");
  ValuedItem& shown = Add("Shown", "", "=A");
  BuildAll({&a, &shown});
  shown.SetProperty(formItem::kPropFormat, "%x");
  shown.SetProperty(formItem::kPropTextCase, "1");
  // Changed after the build and without a notification, so the expected text also shows that the
  // formula reads its source anew on each call.
  a.value = "255";
  // "%x" turns 255 into "ff" and the text case then raises it. In the other order the case would
  // act on the digits "255" and the result would stay "ff".
  EXPECT_EQ(shown.Qry_ValueForMember(resources, ""), "FF");
}

struct MemberCase {
  const char* name;
  const char* value;
  const char* member;
  const char* expected;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FormItemMember : public FormItemFormulas, public testing::WithParamInterface<MemberCase> {};

TEST_P(FormItemMember, ReadsTheMember)
{
  ValuedItem& item = Add("Item", GetParam().value);
  item.SetProperty(formItem::kPropLabel, "Date of incident");
  item.SetFlag(6, 0x80, true);
  EXPECT_EQ(item.Qry_ValueForMember(resources, GetParam().member), GetParam().expected);
}

// The date is read month first, so 05/03/2019 becomes 20190503. What cannot be read falls back to
// the plain value, except an unknown flag, which reads as "0".
const MemberCase kMemberCases[] = {
    {"NoMemberIsTheValue", "x", "", "x"},
    {"TimeStampOfADate", "05/03/2019 14:30", "astimestamp", "20190503-143000"},
    {"TimeStampWithoutCase", "05/03/2019 14:30", "AsTimeStamp", "20190503-143000"},
    {"TimeStampOfNoDateIsTheValue", "soon", "astimestamp", "soon"},
    {"Property", "x", "prop(Label)", "Date of incident"},
    {"UnknownPropertyIsTheValue", "x", "prop(NoSuchProperty)", "x"},
    {"FlagSet", "x", "flag(ReadOnly)", "1"},
    {"FlagUnknown", "x", "flag(NoSuchFlag)", "0"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormItemMember, testing::ValuesIn(kMemberCases),
                         [](const testing::TestParamInfo<MemberCase>& info) { return info.param.name; });

TEST_F(FormItemFormulas, DependentsAreRecordedOnceAndThroughIntermediateFormulas)
{
  ValuedItem& a = Add("A", "1");
  ValuedItem& twice = Add("Twice", "", "=add(A,A)");
  ValuedItem& later = Add("Later", "", "=copy(Twice)");
  BuildAll({&a, &twice, &later});
  // FormulaDependents follows the records onward through Twice to Later, while Qry_Dependents
  // gives an item's own records. Twice reads A two times and is still listed once.
  EXPECT_EQ(FormulaDependents(a, resources),
            (std::vector<kDep>{{kDrawingId, twice.Qry_Id()}, {kDrawingId, later.Qry_Id()}}));
  EXPECT_EQ(a.Qry_Dependents(), (std::vector<kDep>{{kDrawingId, twice.Qry_Id()}})) << "the direct record alone";
  EXPECT_EQ(twice.Qry_Dependents(), (std::vector<kDep>{{kDrawingId, later.Qry_Id()}}));
  // The stored value stays empty because nothing was recalculated; asking for the member evaluates
  // the formulas, 1 + 1 and then the copy.
  EXPECT_EQ(later.Qry_Value(), "");
  EXPECT_EQ(later.Qry_ValueForMember(resources, ""), "2");
}

TEST_F(FormItemFormulas, ACycleEndsInRegistrationAndEvaluationWithEmptyValues)
{
  ValuedItem& x = Add("X", "", "=concat(Y,\"x\")");
  ValuedItem& y = Add("Y", "", "=concat(X,\"y\")");
  ValuedItem& self = Add("Self", "", "=concat(Self,\"s\")");
  BuildAll({&x, &y, &self});
  EXPECT_EQ(x.Qry_Dependents(), (std::vector<kDep>{{kDrawingId, y.Qry_Id()}}));
  EXPECT_EQ(y.Qry_Dependents(), (std::vector<kDep>{{kDrawingId, x.Qry_Id()}}));
  EXPECT_TRUE(self.Qry_Dependents().empty()) << "an item is never its own dependent";
  // X is reached again through Y but is not listed among its own dependents.
  EXPECT_EQ(FormulaDependents(x, resources), (std::vector<kDep>{{kDrawingId, y.Qry_Id()}}));
  EXPECT_TRUE(FormulaDependents(self, resources).empty());
  // The failure of the inner read travels up through both formulas. Had the repeated item merely
  // given an empty text, X would read "yx".
  EXPECT_EQ(x.Qry_ValueForMember(resources, ""), "");
  EXPECT_EQ(y.Qry_ValueForMember(resources, ""), "");
  EXPECT_EQ(self.Qry_ValueForMember(resources, ""), "");
}

TEST_F(FormItemFormulas, BuildingKeepsTheReadersAndAFormulaWithoutInstances)
{
  ValuedItem& a = Add("A", "1");
  ValuedItem& sum = Add("Sum", "", "=add(A,1)");
  ValuedItem& total = Add("Total", "", "=add(Sum,1)");
  BuildAll({&a, &sum, &total});
  const ftFormula* built = sum.Qry_Formula();
  ASSERT_NE(built, nullptr);
  std::string message;
  ASSERT_TRUE(sum.Exec_BuildFormula(resources, message));
  // Compares addresses: a second build of a formula without instance brackets must keep the
  // compiled object, not replace it with an equal one.
  EXPECT_EQ(sum.Qry_Formula(), built);
  // The reader recorded on Sum must survive the rebuild, or a change of A would no longer reach
  // Total.
  EXPECT_EQ(sum.Qry_Dependents(), (std::vector<kDep>{{kDrawingId, total.Qry_Id()}}));
  EXPECT_EQ(FormulaDependents(a, resources),
            (std::vector<kDep>{{kDrawingId, sum.Qry_Id()}, {kDrawingId, total.Qry_Id()}}));
}

TEST_F(FormItemFormulas, EmptyBracketsTakeTheItemsInstanceIndex)
{
  Add("Qty[2]", "5");
  ValuedItem& row = Add("Line", "", "=copy(Qty[])");
  // Needed before the build, where "Qty[]" takes this index and becomes "Qty[2]".
  row.SetProperty(formItem::kPropInstanceIndex, "2");
  std::string message;
  ASSERT_TRUE(row.Exec_BuildFormula(resources, message)) << message;
  EXPECT_EQ(row.Qry_ValueForMember(resources, ""), "5");
}

TEST_F(FormItemFormulas, AnUnknownReferenceIsRefusedAndLogged)
{
  LogCapture log;
  drawing.SetProperty(formItem::kPropLabel, "Incident");
  ValuedItem& total = Add("Total", "", "=add(A,Missing)");
  // Added after Total but before the build, so A resolves and the message names Missing alone.
  Add("A", "1");
  std::string message;
  EXPECT_FALSE(total.Exec_BuildFormula(resources, message));
  EXPECT_EQ(message, "Formula reference item \"Missing\" is not found in this casebook");
  EXPECT_FALSE(total.Qry_HasFormula());
  EXPECT_NE(log.Text().find("formItem::Qry_LinkedCasebookItem failed to locate item: Missing from item Total in form "
                            "Incident"),
            std::string::npos);
}

TEST_F(FormItemFormulas, WildcardTermsExpandOverTheMatchingItems)
{
  // The layer asks the installed forms which names match.
  InstallFormServices();
  Add("Qty[0]", "1");
  Add("Qty[1]", "2");
  // Does not match "Qty[*]"; if it were included, the sum would be 43 instead of 3.
  Add("Other[0]", "40");
  ValuedItem& total = Add("Total", "", "=add(Qty[*])");
  std::string message;
  ASSERT_TRUE(total.Exec_BuildFormula(resources, message)) << message;
  EXPECT_EQ(total.Qry_ValueForMember(resources, ""), "3");
}

TEST_F(FormItemFormulas, AChangeRecalculatesEachDependentInOrder)
{
  ValuedItem& a = Add("A", "1");
  ValuedItem& first = Add("First", "", "=copy(A)");
  ValuedItem& second = Add("Second", "", "=add(A,First)");
  BuildAll({&a, &first, &second});
  a.Exec_AddDependent({kDrawingId, 12345});  // an item since removed is skipped
  a.Ntfy_valueChanged(resources);
  // Second depends on A both directly and through First, yet it appears once, and after First,
  // whose value it reads.
  EXPECT_EQ(recalcs, (std::vector<std::string>{"First", "Second"}));
}

// The links are RecalculatingItem objects, whose `value` holds the result once they were
// recalculated. A wrong order therefore shows up as a stale number and not just in recalcs.
class FormulaChain : public FormItemFormulas {
protected:
  RecalculatingItem& AddLink(const std::string& name, const std::string& formula)
  {
    auto& added = AddKind<RecalculatingItem>(name, std::string());
    added.recalcs = &recalcs;
    added.SetProperty(formItem::kPropFormula, formula);
    return added;
  }
};

TEST_F(FormulaChain, AChangeRecalculatesEachDependentOnceAfterWhatItReads)
{
  ValuedItem& head = Add("Head", "1");
  std::vector<formItem*> built{&head};
  std::vector<RecalculatingItem*> links;
  // L1 reads Head and each later link reads the one before it, adding 1.
  for (int i = 1; i <= 5; ++i) {
    links.push_back(&AddLink("L" + std::to_string(i),
                             "=add(" + std::string(i == 1 ? "Head" : "L" + std::to_string(i - 1)) + ",1)"));
    built.push_back(links.back());
  }
  // The last link registers first, so the head lists its dependents against their order.
  std::reverse(built.begin() + 1, built.end());
  BuildAll(built);
  // Brings the links to 2 through 6 in chain order, which counts as one change each. Clearing
  // recalcs afterwards leaves only what the change of Head causes.
  for (RecalculatingItem* link : links)
    link->Exec_Recalc(resources);
  recalcs.clear();

  head.value = "10";
  head.Ntfy_valueChanged(resources);
  EXPECT_EQ(recalcs, (std::vector<std::string>{"L1", "L2", "L3", "L4", "L5"}));
  for (std::size_t i = 0; i < links.size(); ++i) {
    // With Head at 10 the links must be 11 to 15. A link recalculated before its source would
    // still build on the old value.
    EXPECT_EQ(links[i]->value, std::to_string(11 + i)) << links[i]->Qry_Property(formItem::kPropName);
    EXPECT_EQ(links[i]->changes, 2) << "the change of the first recalculation and of this one";
  }
}

TEST_F(FormulaChain, RegisteringAChainRecordsEachLinkOnItsSourceAlone)
{
  ValuedItem& head = Add("Head", "1");
  std::vector<formItem*> built{&head};
  for (int i = 1; i <= 40; ++i)
    built.push_back(&AddLink("L" + std::to_string(i),
                             "=add(" + std::string(i == 1 ? "Head" : "L" + std::to_string(i - 1)) + ",1)"));
  BuildAll(built);
  std::size_t records = 0;
  for (const formItem* item : built)
    records += item->Qry_Dependents().size();
  // Recording each link on everything above it would give 40 + 39 + ... + 1 = 820 records.
  EXPECT_EQ(records, 40u) << "one record per reference, not one per item below";
  const std::vector<kDep> all = FormulaDependents(head, resources);
  ASSERT_EQ(all.size(), 40u);
  // built[0] is the head, so dependent i is link i + 1. The order must follow the chain even
  // though only direct records exist.
  for (std::size_t i = 0; i < all.size(); ++i)
    EXPECT_EQ(all[i].itemId, built[i + 1]->Qry_Id()) << i;

  head.value = "5";
  head.Ntfy_valueChanged(resources);
  ASSERT_EQ(recalcs.size(), 40u);
  // 5 plus 1 for each of the 40 links; the value is right only if all of them ran in order.
  EXPECT_EQ(static_cast<RecalculatingItem*>(built.back())->value, "45");
}

// Dependents that do not read one another are recalculated in the order the workbook registered them,
// whichever source each was recorded on.
TEST_F(FormulaChain, IndependentDependentsKeepTheOrderOfRegistration)
{
  ValuedItem& head = Add("Head", "1");
  RecalculatingItem& first = AddLink("First", "=add(Head,1)");
  RecalculatingItem& second = AddLink("Second", "=add(Head,2)");
  RecalculatingItem& onFirst = AddLink("OnFirst", "=add(First,1)");
  // OnFirst is registered before Second although it was created after it and lies one step further
  // from Head. The expected lists follow this order, not creation or distance.
  BuildAll({&head, &first, &onFirst, &second});
  EXPECT_EQ(
      FormulaDependents(head, resources),
      (std::vector<kDep>{{kDrawingId, first.Qry_Id()}, {kDrawingId, onFirst.Qry_Id()}, {kDrawingId, second.Qry_Id()}}));

  head.value = "10";
  head.Ntfy_valueChanged(resources);
  EXPECT_EQ(recalcs, (std::vector<std::string>{"First", "OnFirst", "Second"}));
  // Both end at 12 by different ways: 10 + 1 + 1 through First, and 10 + 2 directly.
  EXPECT_EQ(onFirst.value, "12");
  EXPECT_EQ(second.value, "12");
}

// A dependent recorded without a formula reference (a rule, a table link) reads its source alone: what
// reads that dependent follows from the dependent's own change, not from the source's.
TEST_F(FormulaChain, ADirectRecordIsNotFollowedFurther)
{
  ValuedItem& source = Add("Source", "1");
  RecalculatingItem& ruled = AddLink("Ruled", "=add(Other,1)");
  ValuedItem& other = Add("Other", "3");
  RecalculatingItem& reader = AddLink("Reader", "=add(Ruled,1)");
  BuildAll({&source, &other, &ruled, &reader});
  // Ruled's formula reads Other and not Source, so this record is the only link between the two.
  source.Exec_AddDependent({kDrawingId, ruled.Qry_Id()});
  EXPECT_EQ(FormulaDependents(source, resources), (std::vector<kDep>{{kDrawingId, ruled.Qry_Id()}}));
  // The same dependent reached from Other is followed on to Reader, because Ruled's formula does
  // read Other.
  EXPECT_EQ(FormulaDependents(other, resources),
            (std::vector<kDep>{{kDrawingId, ruled.Qry_Id()}, {kDrawingId, reader.Qry_Id()}}));
}

TEST_F(FormulaChain, ACycleAmongTheDependentsEndsWithEachRecalculatedOnce)
{
  ValuedItem& head = Add("Head", "1");
  RecalculatingItem& x = AddLink("X", "=concat(Head,Y)");
  RecalculatingItem& y = AddLink("Y", "=concat(X,\"y\")");
  RecalculatingItem& after = AddLink("After", "=concat(Head,\"!\")");
  BuildAll({&head, &x, &y, &after});

  // Head keeps its value "1"; the notification alone starts the pass.
  head.Ntfy_valueChanged(resources);
  // X and Y read each other, so no order between them is right and none is checked: just that each
  // ran once and that the pass ended.
  EXPECT_EQ(recalcs.size(), 3u);
  EXPECT_EQ(std::count(recalcs.begin(), recalcs.end(), "X"), 1);
  EXPECT_EQ(std::count(recalcs.begin(), recalcs.end(), "Y"), 1);
  EXPECT_EQ(x.value, "");
  EXPECT_EQ(y.value, "");
  // After is outside the cycle and must get its value even though X and Y end empty.
  EXPECT_EQ(after.value, "1!");
}

TEST_F(FormulaChain, ADependentListedOnlyByItsSourceIsRecalculatedWhenTheSourceChanges)
{
  ValuedItem& head = Add("Head", "1");
  RecalculatingItem& middle = AddLink("Middle", "=add(Head,1)");
  RecalculatingItem& last = AddLink("Last", "=add(Middle,1)");
  std::string message;
  ASSERT_TRUE(middle.Exec_BuildFormula(resources, message)) << message;
  ASSERT_TRUE(last.Exec_BuildFormula(resources, message)) << message;
  middle.Exec_RegisterFormulaDeps(resources);
  // Recorded on the source alone, as a cross-reference records its dependent: the head does not list it.
  middle.Exec_AddDependent({kDrawingId, last.Qry_Id()});
  // Secures the premise of the test: if Head listed Last, the result below would not show that the
  // change travels through Middle.
  ASSERT_EQ(head.Qry_Dependents(), (std::vector<kDep>{{kDrawingId, middle.Qry_Id()}}));

  head.value = "5";
  head.Ntfy_valueChanged(resources);
  // Last is reached through the record on Middle and must run after it: Middle becomes 5 + 1 = 6,
  // and Last reads that 6 to give 7.
  EXPECT_EQ(recalcs, (std::vector<std::string>{"Middle", "Last"}));
  EXPECT_EQ(middle.value, "6");
  EXPECT_EQ(last.value, "7");
}
}  // namespace
