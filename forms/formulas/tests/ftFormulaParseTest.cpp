// How formula texts compile: the refusals with their exact messages, the order keywords and
// comparison operators are tried in, argument splitting, literals against references, targets and the
// expansion of "[*]" terms.

#include "forms/formulas/ftFormula.h"
#include "forms/formulas/ftRef.h"
#include "forms/formulas/tests/FakeFormulaContext.h"

#include <gtest/gtest.h>

namespace {
// Checks what Parse makes of a formula text, in two tables and a set of single tests. The refusal
// table expects false and an exact message; the operation table expects success and looks at the
// operation and the number of top-level terms. The single tests cover what a row can't express:
// the kept target, the ids inside a reference, absent instances, wildcard expansion and the
// nesting limit. Some also evaluate, to show that the compiled terms yield the right value.
struct RefusalCase {
  const char* name;
  const char* formula;
  const char* message;
};

class FormulaRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(FormulaRefusal, IsRefusedWithItsMessage)
{
  FakeFormulaContext context;
  // Both names resolve, so rows using x and y are refused for the reason they name and not for a
  // missing item.
  context.AddItem("x", "abc");
  context.AddItem("y", "abd");
  ftFormula formula;
  std::string message;
  EXPECT_FALSE(formula.Parse(GetParam().formula, context, message));
  EXPECT_EQ(message, GetParam().message);
}

// The messages are compared whole, so wording, singular or plural and the quoted name all matter.
// Comparisons don't chain: x<y<x counts as three operands of one operator. An unquoted -5 is
// looked up as an item name, so negative literals need quotes. A target with a blank body gives
// the same message as an empty text.
const RefusalCase kRefusalCases[] = {
    {"SubOfOne", "=sub(5)", "The sub operation requires 2 operands"},
    {"AddOfNone", "=add()", "The add operation requires 1 or more operands"},
    {"MulOfOne", "=mul(2)", "The mul operation requires 2 or more operands"},
    {"MidOfFour", "=mid(\"a\",1,1,1)", "The mid operation requires 2 or 3 operands"},
    {"ExtractOfTwo", "=extract(\"a\",1)", "The extract operation requires 3 operands"},
    {"LenOfTwo", "=len(\"a\",\"b\")", "The len operation requires 1 operand"},
    {"TrimOfThree", "=trim(\"a\",\"b\",\"c\")", "The trim operation requires 1 or 2 operands"},
    {"LookupOfThree", "=lookup(\"T\",\"code\",\"k\")", "The lookup operation requires 4 operands"},
    {"ComparisonOfThree", "=x<y<x", "The < operation requires 2 operands"},
    {"Empty", "", "formula is empty"},
    {"OnlyEquals", "=", "formula is empty"},
    {"OnlyTarget", "prop(Label) = ", "formula is empty"},
    {"UnclosedQuote", "=concat(\"ab,x)", "invalid formula"},
    {"UnknownReference", "=add(x,z)", "Formula reference item \"z\" is not found in this casebook"},
    {"NegativeNumberIsAReference", "=add(-5,1)", "Formula reference item \"-5\" is not found in this casebook"},
    {"LeftEqualsRightIsOneLeftCall", "=left(x,1)=right(y,1)",
     "Formula reference item \"1),right(y\" is not found in this casebook"},
    {"UnresolvedWildcard", "=add(Qty[*])", "Formula term \"Qty[*]\" cannot be resolved in this context"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormulaRefusal, testing::ValuesIn(kRefusalCases),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// The terms field counts only the outermost operation's operands, so concat(add(a,b),a) has 2, the
// nested add being one of them.
struct OperationCase {
  const char* name;
  const char* formula;
  FormulaOp op;
  std::size_t terms;
};

class FormulaOperation : public testing::TestWithParam<OperationCase> {};

TEST_P(FormulaOperation, CompilesToTheOperation)
{
  FakeFormulaContext context;
  context.AddItem("a", "1");
  context.AddItem("b", "2");
  ftFormula formula;
  std::string message;
  // Stops here on a refusal, since the operation and terms below only mean something after a
  // successful compile.
  ASSERT_TRUE(formula.Parse(GetParam().formula, context, message)) << message;
  EXPECT_EQ(formula.Op(), GetParam().op);
  EXPECT_EQ(formula.Terms().size(), GetParam().terms);
}

// Several rows pin the order of matching. The text a<=b contains both "<" and "=", so the
// two-character operator has to win over either one alone. In the if row, the "=" inside the
// parentheses belongs to the first argument and must not turn the whole formula into a comparison.
// Commas split only outside quotes and nested parentheses, and empty arguments at the end are
// dropped, so concat(a,b,,) keeps 2 terms.
const OperationCase kOperationCases[] = {
    {"TrimleftBeforeTrim", "=trimleft(a)", kOpTrimLeft, 1},
    {"TrimrightBeforeTrim", "=trimright(a)", kOpTrimRight, 1},
    {"KeywordWithoutCase", "=ADD(a,b)", kOpAdd, 2},
    {"LessEqualBeforeLessAndEqual", "=a<=b", kOpLessEqual, 2},
    {"NotEqualBeforeLess", "=a<>b", kOpNotEqual, 2},
    {"GreaterEqualBeforeEqual", "=a>=b", kOpGreaterEqual, 2},
    {"EnclosingParenthesesDropped", "=(a = b)", kOpEqual, 2},
    {"IfTakesItsArguments", "=if(a=b,\"x\",\"y\")", kOpIf, 3},
    {"CommaInsideQuotesDoesNotSplit", "=concat(\"a,b\",a)", kOpConcat, 2},
    {"CommaInsideParenthesesDoesNotSplit", "=concat(add(a,b),a)", kOpConcat, 2},
    {"TrailingCommasDropped", "=concat(a,b,,)", kOpConcat, 2},
    {"SingleReferenceIsACopy", "=a", kOpCopy, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormulaOperation, testing::ValuesIn(kOperationCases),
                         [](const testing::TestParamInfo<OperationCase>& info) { return info.param.name; });

TEST(FormulaParseTest, TargetIsKeptUpToItsParenthesisWithoutCase)
{
  FakeFormulaContext context;
  context.AddItem("A", "1");
  context.AddItem("B", "2");
  ftFormula formula;
  std::string message;
  ASSERT_TRUE(formula.Parse("PROP(Label)=concat(A,B)", context, message)) << message;
  // The target keeps the case it was written in, although the keyword is recognised in any case.
  EXPECT_EQ(formula.Target(), "PROP(Label)");
  EXPECT_EQ(formula.Op(), kOpConcat);
}

TEST(FormulaParseTest, ReferenceKeepsItsIdsAndMember)
{
  FakeFormulaContext context;
  // Only the part before the dot is registered, so the reference resolves only if ".code" is split
  // off as the member.
  context.AddItem("Form!Type", "R");
  ftFormula formula;
  std::string message;
  ASSERT_TRUE(formula.Parse("=Form!Type.code", context, message)) << message;
  // The cast gives null if the term was compiled to something other than a reference; the
  // assertion then stops the test before the pointer is used.
  const auto* ref = dynamic_cast<const ftRef*>(formula.Terms().at(0).get());
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->DrawingId(), 1u);
  EXPECT_EQ(ref->ItemId(), 1u);
  EXPECT_EQ(ref->Member(), "code");
}

// An instance the context reports as not there yet is skipped, unlike an unknown name, which
// refuses the whole formula. Here add is left with one operand and gives 4.
TEST(FormulaParseTest, InstanceNotYetThereIsLeftOutWithoutAMessage)
{
  FakeFormulaContext context;
  context.AddItem("Qty[0]", "4");
  context.zeroInstances.insert("Qty[3]");
  ftFormula formula;
  std::string message;
  ASSERT_TRUE(formula.Parse("=add(Qty[0],Qty[3])", context, message)) << message;
  std::string result;
  ASSERT_TRUE(formula.Evaluate(context, result));
  EXPECT_EQ(result, "4");
}

// Qty[*] becomes three references and Price[*] one, so add gets 4 terms of value 2 and gives 8.
TEST(FormulaParseTest, WildcardTermsExpandUntilNoneIsLeft)
{
  FakeFormulaContext context;
  for (const char* name : {"Qty[0]", "Qty[1]", "Qty[2]", "Price[0]"})
    context.AddItem(name, "2");
  // An expansion is formula text with commas, so one wildcard can turn into several operands of
  // the surrounding operation.
  context.expansions["Qty[*]"] = "Qty[0],Qty[1],Qty[2]";
  context.expansions["Price[*]"] = "Price[0]";
  ftFormula formula;
  std::string message;
  ASSERT_TRUE(formula.Parse("=add(Qty[*], Price[*])", context, message)) << message;
  EXPECT_EQ(formula.Terms().size(), 4u);
  std::string result;
  ASSERT_TRUE(formula.Evaluate(context, result));
  EXPECT_EQ(result, "8");
}

TEST(FormulaParseTest, ExpansionStillHoldingAWildcardIsRefusedRatherThanRepeated)
{
  FakeFormulaContext context;
  // The expansion returns the wildcard itself, so replacing until none is left would never end;
  // Parse has to notice this and refuse.
  context.expansions["Qty[*]"] = "Qty[*]";
  ftFormula formula;
  std::string message;
  EXPECT_FALSE(formula.Parse("=add(Qty[*])", context, message));
  EXPECT_EQ(message, "Formula term \"Qty[*]\" cannot be resolved in this context");
}

// One operand is enough for add, so each level is valid by itself and only the depth can cause the
// refusal.
TEST(FormulaParseTest, DeepNestingIsRefused)
{
  FakeFormulaContext context;
  std::string text = "1";
  // Wraps the text once per round: after two rounds it is add(add(1)).
  for (int i = 0; i < 200; ++i)
    text = "add(" + text + ")";
  ftFormula formula;
  std::string message;
  EXPECT_FALSE(formula.Parse("=" + text, context, message));
  EXPECT_EQ(message, "invalid formula");
}
}  // namespace
