// What compiled formulas compute: the arithmetic, text and comparison operations over literals and
// item values, and the edit table lookup.

#include "forms/formulas/ftFormula.h"
#include "forms/formulas/tests/FakeFormulaContext.h"

#include <gtest/gtest.h>

namespace {
// Runs each formula through the two steps a caller uses: Parse compiles the text against a
// context, then Evaluate computes a text result from a context. The table rows share one test body
// and one fixed set of items and edit table rows, so a new case only needs a row. The two tests
// after the table need their own setup: one evaluates against a different context than it compiled
// with, the other checks the edge of the integer range.
struct EvaluationCase {
  const char* name;
  const char* formula;
  // Compared as exact text, so the number format counts too: "3" and "3.000000" are different
  // results.
  const char* expected;
};

class FormulaEvaluation : public testing::TestWithParam<EvaluationCase> {};

TEST_P(FormulaEvaluation, ComputesTheOperation)
{
  FakeFormulaContext context;
  context.AddItem("A", "abc");
  context.AddItem("B", "abc");
  // Differs from A only in case, which is what lets the A=C row prove that text comparison
  // respects case.
  context.AddItem("C", "ABC");
  // Each row holds code, text and modifier in that order, so looking up text "Red" for its
  // modifier gives "warm".
  context.tables["Colors"] = {{"R", "Red", "warm"}, {"B", "Blue", "cold"}};
  ftFormula formula;
  std::string message;
  ASSERT_TRUE(formula.Parse(GetParam().formula, context, message)) << message;
  // A non-empty start value proves that rows expecting "" had their result written by Evaluate
  // rather than left alone.
  std::string result = "unchanged";
  EXPECT_TRUE(formula.Evaluate(context, result));
  EXPECT_EQ(result, GetParam().expected);
}

// Positions in mid count from 1, while extract counts fields from 0: mid("abcdef",2,3) starts at
// "b", and extract("a;b;c",1,";") gives the second field. A decimal point in an operand switches
// arithmetic to floating, which shows as six decimals. The row "2.5"<"10" gives 1 because the
// operands compare as numbers; as texts, "10" would sort first.
const EvaluationCase kEvaluationCases[] = {
    {"AddIntegers", "=add(1,2)", "3"},
    {"AddWithPointIsFloating", "=add(1.5,2)", "3.500000"},
    {"MulOfThree", "=mul(2,3,4)", "24"},
    {"DivTruncates", "=div(7,2)", "3"},
    {"DivByZero", "=div(7,0)", "0"},
    {"FloatingDivByZeroIsZeroAsAFloatingNumber", "=div(1.5,0)", "0.000000"},
    {"SubReadsLeadingDigits", "=sub(\"12abc\",2)", "10"},
    {"MidStartAndCount", "=mid(\"abcdef\",2,3)", "bcd"},
    {"MidStartZero", "=mid(\"abcdef\",0,3)", ""},
    {"MidStartBeyondLength", "=mid(\"abcdef\",7,3)", ""},
    {"MidToTheEnd", "=mid(\"abcdef\",4)", "def"},
    {"MidCountsCharacters", "=mid(\"aéb\",2,1)", "é"},
    {"ExtractField", "=extract(\"a;b;c\",1,\";\")", "b"},
    {"ExtractSignedIndex", "=extract(\"a;b;c\",\"+1\",\";\")", ""},
    {"ExtractIndexWithLetters", "=extract(\"a;b;c\",\"1a\",\";\")", ""},
    {"ExtractBeyondFields", "=extract(\"a;b;c\",3,\";\")", ""},
    {"LeftTwo", "=left(\"abcdef\",2)", "ab"},
    {"LeftZero", "=left(\"abcdef\",0)", ""},
    {"RightNegative", "=right(\"abcdef\",\"-1\")", ""},
    {"RightMoreThanLength", "=right(\"abc\",9)", "abc"},
    {"LenCountsCharacters", "=len(\"é\")", "1"},
    {"TrimDefaultBlank", "=trim(\"  ab  \")", "ab"},
    {"TrimLeftOfSet", "=trimleft(\"xxabx\",\"x\")", "abx"},
    {"TrimRightEmptySetIsBlank", "=trimright(\"ab  \",\"\")", "ab"},
    {"CompressRemovesEverySetCharacter", "=compress(\"a-b c-d\",\"- \")", "abcd"},
    {"ToUpper", "=toupper(\"abé\")", "ABÉ"},
    {"ToLower", "=tolower(\"ABC\")", "abc"},
    {"CopyOfThreeIsASet", "=copy(\"a\",\"b\",\"c\")",
     "<set><member>a</member><member>b</member><member>c</member></set>"},
    {"CopyOfOne", "=copy(\"a\")", "a"},
    {"ConcatOfReferencesAndString", "=concat(A,\"-\",C)", "abc-ABC"},
    {"IfEqualTexts", "=if(A=B,\"x\",\"y\")", "x"},
    {"IfComparesWithCase", "=if(A=C,\"x\",\"y\")", "y"},
    {"NotEqual", "=A<>C", "1"},
    {"LessIntegers", "=2<10", "1"},
    {"LessFloating", "=\"2.5\"<\"10\"", "1"},
    {"GreaterEqualFloating", "=\"2.5\">=\"2.50\"", "1"},
    {"LessEqualIsOneOperator", "=3<=3", "1"},
    {"LessOfEqualsIsFalse", "=3<3", "0"},
    {"GreaterOfEqualsIsFalse", "=3>3", "0"},
    {"LookupTextOfCode", "=lookup(\"Colors\",\"code\",\"B\",\"text\")", "Blue"},
    {"LookupKindsWithoutCase", "=lookup(\"Colors\",\"TEXT\",\"Red\",\"Modifier\")", "warm"},
    {"LookupUnknownKind", "=lookup(\"Colors\",\"name\",\"B\",\"text\")", ""},
    {"LookupMissingTable", "=lookup(\"Sizes\",\"code\",\"B\",\"text\")", ""},
    {"SingleQuoteIsEmptyString", "=\"", ""},
    {"NumberLiteral", "=12.5", "12.5"},
    {"TargetKeptAndBodyEvaluated", "prop(Label)=concat(A,B)", "abcabc"},
};

// The name field becomes part of the test name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FormulaEvaluation, testing::ValuesIn(kEvaluationCases),
                         [](const testing::TestParamInfo<EvaluationCase>& info) { return info.param.name; });

TEST(FormulaEvaluationTest, AFailingReferenceEmptiesTheWholeResult)
{
  FakeFormulaContext context;
  context.AddItem("A", "1");
  ftFormula formula;
  std::string message;
  ASSERT_TRUE(formula.Parse("=add(A,2)", context, message));
  // The item disappears after compiling: its value can no longer be read.
  FakeFormulaContext emptied;
  // Starts non-empty to show that a failed evaluation clears the result instead of leaving the old
  // text behind.
  std::string result = "stale";
  EXPECT_FALSE(formula.Evaluate(emptied, result));
  EXPECT_EQ(result, "");
}

// The true quotient is 2147483648, one more than the largest 32-bit signed integer, so it wraps
// round to -2147483648.
TEST(FormulaEvaluationTest, IntegerArithmeticWrapsInsteadOfOverflowing)
{
  FakeFormulaContext context;
  ftFormula formula;
  std::string message;
  // The operands are quoted because a bare leading minus would be taken as an item reference, not
  // a number.
  ASSERT_TRUE(formula.Parse("=div(\"-2147483648\",\"-1\")", context, message));
  std::string result;
  EXPECT_TRUE(formula.Evaluate(context, result));
  EXPECT_EQ(result, "-2147483648");
}
}  // namespace
