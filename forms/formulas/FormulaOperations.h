#pragma once
// The operations of the formula language: the call keywords in the order the parser tries them, the
// comparison operators in theirs, the operand counts each accepts and what each computes.

#include <string>
#include <string_view>
#include <vector>

class FormulaContext;

enum FormulaOp : int {
  kOpNone = 0,
  kOpAdd = 1,
  kOpSub = 2,
  kOpMul = 3,
  kOpDiv = 4,
  kOpCopy = 5,
  kOpConcat = 6,
  kOpLeft = 7,
  kOpRight = 8,
  kOpMid = 9,
  kOpExtract = 10,
  kOpLen = 11,
  kOpToUpper = 12,
  kOpToLower = 13,
  kOpTrimLeft = 14,
  kOpTrimRight = 15,
  kOpTrim = 16,
  kOpCompress = 17,
  kOpIf = 18,
  kOpEqual = 19,
  kOpNotEqual = 20,
  kOpLess = 21,
  kOpLessEqual = 22,
  kOpGreater = 23,
  kOpGreaterEqual = 24,
  kOpLookup = 25,
};

struct FormulaKeyword {
  std::string_view keyword;
  FormulaOp op;
};

// The call keywords, searched in this order ("trimleft" before "trim").
const std::vector<FormulaKeyword>& FormulaCallKeywords();
// The comparison operators, searched in this order ("<>" and "<=" before "<").
const std::vector<FormulaKeyword>& FormulaComparisons();

// The operand-count message for the operation's keyword, empty when the count fits (copy, if and an
// unparsed formula accept any count).
std::string OperandCountMessage(FormulaOp op, std::string_view keyword, std::size_t count);

// The operation applied to the operands' values.
std::string ApplyFormulaOp(FormulaOp op, const std::vector<std::string>& operands, FormulaContext& context);
