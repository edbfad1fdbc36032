/*
 * Computes one formula operation at a time from operand values that are already text, and holds
 * the keyword tables and operand-count messages that go with it. ApplyFormulaOp chooses a helper
 * by the operation code; the helper reads numbers or UTF-8 characters out of the text and answers
 * with text again, so a result can serve as the operand of another operation. A wrong operand
 * count raises no error here but yields an empty text or a neutral number, as OperandCountMessage
 * is the place that reports it. Apart from the constant tables nothing is kept between calls, and
 * only a lookup reaches outside, through the context.
 */
#include "forms/formulas/FormulaOperations.h"

#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "forms/formulas/FormulaContext.h"
#include "markup/XmlEscaped.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

namespace {
// The whole UTF-8 characters of a text; a byte that starts no valid sequence is one character.
std::vector<std::string_view> Characters(std::string_view text)
{
  // The views point into the bytes of the argument, so that text must outlive the result. Callers
  // pass an operand or a named local for this reason.
  std::vector<std::string_view> characters;
  for (std::size_t i = 0; i < text.size();) {
    // Unsigned, because a plain char may be negative for bytes from 0x80 up and would then pass
    // the test for ASCII.
    const auto lead = static_cast<unsigned char>(text[i]);
    // The leading bits give the length: 0xC3 shifted right by 5 is 6, so two bytes. A continuation
    // byte found in this place counts as a character of its own.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 1;
    // Must come before the loop below, which reads text[i + k] without a bounds check; a sequence
    // cut off at the end is taken byte by byte.
    if (i + length > text.size())
      length = 1;
    // Setting the length to 1 on a byte that is no continuation also ends the loop.
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
        length = 1;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

std::string Joined(const std::vector<std::string_view>& characters, std::size_t begin, std::size_t end)
{
  // The end is exclusive and may lie past the last character, which Mid relies on when its count
  // reaches beyond the text.
  std::string text;
  for (std::size_t i = begin; i < end && i < characters.size(); ++i)
    text += characters[i];
  return text;
}

bool HasPoint(const std::vector<std::string>& operands)
{
  // A point in one operand switches the whole operation to floating arithmetic, so "1.5" and "2"
  // are both read as doubles.
  return std::any_of(operands.begin(), operands.end(),
                     [](const std::string& operand) { return operand.find('.') != std::string::npos; });
}

// 32-bit integer arithmetic that wraps instead of overflowing.
int Wrap(std::int64_t value)
{
  // Keeps the low 32 bits by way of unsigned types: 2147483648 comes back as -2147483648.
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

std::string Arithmetic(FormulaOp op, const std::vector<std::string>& operands)
{
  const bool twoOperands = operands.size() == 2;
  // Subtraction and division read operands[0] and operands[1] directly, so any other count has to
  // leave here, with a zero in the format the operands call for.
  if ((op == kOpSub || op == kOpDiv) && !twoOperands)
    return HasPoint(operands) ? FormatFixed(0, 6) : "0";
  if (HasPoint(operands)) {
    // The neutral start value, 1 for a product and 0 for a sum. A zero divisor gives 0 in both the
    // floating and the integer branch.
    double result = op == kOpMul ? 1 : 0;
    if (op == kOpAdd || op == kOpMul)
      for (const std::string& operand : operands)
        result = op == kOpAdd ? result + AtofClassic(operand) : result * AtofClassic(operand);
    else if (op == kOpSub)
      result = AtofClassic(operands[0]) - AtofClassic(operands[1]);
    else
      result = AtofClassic(operands[1]) == 0 ? 0 : AtofClassic(operands[0]) / AtofClassic(operands[1]);
    return FormatFixed(result, 6);
  }
  // With no operands at all this start value is the result: "0" for add and "1" for mul.
  int result = op == kOpMul ? 1 : 0;
  // Wrapping after each operand keeps the next 64-bit step from overflowing: 65536 times 65536 is
  // 4294967296, which wraps to 0.
  if (op == kOpAdd || op == kOpMul)
    for (const std::string& operand : operands)
      result = Wrap(op == kOpAdd ? std::int64_t{result} + AtoiClamped(operand)
                                 : std::int64_t{result} * AtoiClamped(operand));
  else if (op == kOpSub)
    result = Wrap(std::int64_t{AtoiClamped(operands[0])} - AtoiClamped(operands[1]));
  else
    // Truncating division, in 64 bits so that the lowest integer divided by -1 wraps.
    result =
        AtoiClamped(operands[1]) == 0 ? 0 : Wrap(std::int64_t{AtoiClamped(operands[0])} / AtoiClamped(operands[1]));
  return IntToString(result);
}

std::string Copy(const std::vector<std::string>& operands)
{
  // A single value passes through unchanged and unescaped; only two or more become a set.
  if (operands.size() <= 1)
    return operands.empty() ? std::string() : operands[0];
  // Members are escaped so that a value containing markup characters can't be read as part of the
  // set's own structure.
  std::string set = "<set>";
  for (const std::string& operand : operands)
    set += "<member>" + markup::XmlEscaped(operand) + "</member>";
  return set + "</set>";
}

std::string Mid(const std::vector<std::string>& operands)
{
  if (operands.size() < 2 || operands.size() > 3)
    return {};
  const auto characters = Characters(operands[0]);
  const int start = AtoiClamped(operands[1]);
  // Positions count from 1, so a start equal to the number of characters still yields the last
  // one.
  if (start < 1 || static_cast<std::size_t>(start) > characters.size())
    return {};
  if (operands.size() == 2)
    return Joined(characters, start - 1, characters.size());
  const int count = AtoiClamped(operands[2]);
  if (count < 1)
    return {};
  // For "abcdef", 3 and 2 the range is 2 to 4, giving "cd". The count is limited before the
  // addition so that a huge one can't overflow the sum; Joined cuts off what still reaches past
  // the end.
  return Joined(characters, start - 1, start - 1 + std::min<std::size_t>(count, characters.size()));
}

std::string Extract(const std::vector<std::string>& operands)
{
  // The operands are the text, the field index and the delimiter. An empty delimiter must be
  // refused here because front() is called on its characters below.
  if (operands.size() != 3 || operands[0].empty() || operands[1].empty() || operands[2].empty())
    return {};
  // Digits only, so a sign, a blank or a point in the index gives an empty result.
  if (!std::all_of(operands[1].begin(), operands[1].end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return {};
  // Only the first character of the delimiter counts, though it may be several bytes long: a comma
  // followed by a blank splits at the comma alone.
  const std::string_view delimiter = Characters(operands[2]).front();
  const int index = AtoiClamped(operands[1]);
  std::size_t begin = 0;
  // Fields count from 0. For "a,b,c" and index 1 one delimiter is skipped, begin becomes 2, the
  // next delimiter is at 3, and the answer is "b". Too few delimiters give an empty text.
  for (int field = 0; field < index; ++field) {
    const std::size_t next = operands[0].find(delimiter, begin);
    if (next == std::string::npos)
      return {};
    begin = next + delimiter.size();
  }
  // The last field has no delimiter after it and runs to the end of the text.
  const std::size_t end = operands[0].find(delimiter, begin);
  return operands[0].substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

std::string LeftOrRight(FormulaOp op, const std::vector<std::string>& operands)
{
  if (operands.size() != 2)
    return {};
  const int n = AtoiClamped(operands[1]);
  if (n <= 0)
    return {};
  const auto characters = Characters(operands[0]);
  // Limited to the length so that the subtraction for the right side can't go below zero; asking
  // for 5 characters of "abc" returns all of it.
  const std::size_t count = std::min<std::size_t>(n, characters.size());
  return op == kOpLeft ? Joined(characters, 0, count)
                       : Joined(characters, characters.size() - count, characters.size());
}

std::string Trim(FormulaOp op, const std::vector<std::string>& operands)
{
  if (operands.empty() || operands.size() > 2)
    return {};
  // A missing or empty second operand means the blank alone, so tabs stay unless they are named.
  // This has to be a named local, since the members below are views into it.
  const std::string set = operands.size() == 2 && !operands[1].empty() ? operands[1] : " ";
  const auto members = Characters(set);
  const auto inSet = [&](std::string_view c) { return std::find(members.begin(), members.end(), c) != members.end(); };
  const auto characters = Characters(operands[0]);
  // Compress drops the set's characters wherever they stand, not just at the ends.
  if (op == kOpCompress) {
    std::string kept;
    for (const std::string_view c : characters)
      if (!inSet(c))
        kept += c;
    return kept;
  }
  // The kept part runs from begin up to but not including end. Trim runs both loops: two blanks,
  // "a b" and one more blank give 2 and 5. If every character is in the set, begin meets end and
  // the result is empty.
  std::size_t begin = 0;
  std::size_t end = characters.size();
  if (op == kOpTrimLeft || op == kOpTrim)
    while (begin < end && inSet(characters[begin]))
      ++begin;
  if (op == kOpTrimRight || op == kOpTrim)
    while (end > begin && inSet(characters[end - 1]))
      --end;
  return Joined(characters, begin, end);
}

std::string Compare(FormulaOp op, const std::vector<std::string>& operands)
{
  if (operands.size() != 2)
    return {};
  // Equality compares the texts exactly, unlike the orderings below: "1" and "1.0" are not equal
  // here, yet both "<=" and ">=" hold for them.
  if (op == kOpEqual || op == kOpNotEqual)
    return (operands[0] == operands[1]) == (op == kOpEqual) ? "1" : "0";
  // Numbers: floating when either side holds a point.
  int order = 0;
  // Ordering goes by number, not by text, so "10" is greater than "9".
  if (HasPoint(operands)) {
    const double a = AtofClassic(operands[0]);
    const double b = AtofClassic(operands[1]);
    order = a < b ? -1 : a > b ? 1 : 0;
  } else {
    const int a = AtoiClamped(operands[0]);
    const int b = AtoiClamped(operands[1]);
    order = a < b ? -1 : a > b ? 1 : 0;
  }
  // The last branch stands for "greater or equal", the one comparison left, as ApplyFormulaOp
  // sends no other operations here.
  const bool holds = op == kOpLess        ? order < 0
                     : op == kOpLessEqual ? order <= 0
                     : op == kOpGreater   ? order > 0
                                          : order >= 0;
  return holds ? "1" : "0";
}

bool ColumnOfKind(const std::string& kind, EditTableColumn& column)
{
  const std::string upper = AsciiUpper(kind);
  // An unknown kind also sets Modifier, so the column may be used only when the function returns
  // true. Letter case does not matter.
  column = upper == "CODE"   ? EditTableColumn::Code
           : upper == "TEXT" ? EditTableColumn::Text
                             : EditTableColumn::Modifier;
  return upper == "CODE" || upper == "TEXT" || upper == "MODIFIER";
}

std::string Lookup(const std::vector<std::string>& operands, FormulaContext& context)
{
  EditTableColumn keyColumn{};
  EditTableColumn resultColumn{};
  // The count is tested first, which makes the indexing after it valid. The operands are the
  // table, the key's column, the key and the result's column.
  if (operands.size() != 4 || !ColumnOfKind(operands[1], keyColumn) || !ColumnOfKind(operands[3], resultColumn))
    return {};
  return context.LookupEditTable(operands[0], keyColumn, operands[2], resultColumn);
}

}  // namespace

const std::vector<FormulaKeyword>& FormulaCallKeywords()
{
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // conditional operation has no entry here.
  static const std::vector<FormulaKeyword> keywords{{"add", kOpAdd},
                                                    {"sub", kOpSub},
                                                    {"mul", kOpMul},
                                                    {"div", kOpDiv},
                                                    {"copy", kOpCopy},
                                                    {"concat", kOpConcat},
                                                    {"left", kOpLeft},
                                                    {"right", kOpRight},
                                                    {"mid", kOpMid},
                                                    {"extract", kOpExtract},
                                                    {"len", kOpLen},
                                                    {"trimleft", kOpTrimLeft},
                                                    {"trimright", kOpTrimRight},
                                                    {"trim", kOpTrim},
                                                    {"compress", kOpCompress},
                                                    {"toupper", kOpToUpper},
                                                    {"tolower", kOpToLower},
                                                    {"lookup", kOpLookup}};
  return keywords;
}

const std::vector<FormulaKeyword>& FormulaComparisons()
{
  static const std::vector<FormulaKeyword> operators{{"<>", kOpNotEqual}, {"<=", kOpLessEqual}, {">=", kOpGreaterEqual},
                                                     {"=", kOpEqual},     {"<", kOpLess},       {">", kOpGreater}};
  return operators;
}

std::string OperandCountMessage(FormulaOp op, std::string_view keyword, std::size_t count)
{
  // Stays empty for operations without a case that sets it, and an empty requirement means no
  // message.
  std::string_view requirement;
  // There is no default label, so a compiler that checks enum switches can point out an operation
  // added later without a rule here.
  switch (op) {
  case kOpAdd:
  case kOpConcat:
    requirement = count >= 1 ? "" : " operation requires 1 or more operands";
    break;
  case kOpMul:
    requirement = count >= 2 ? "" : " operation requires 2 or more operands";
    break;
  case kOpSub:
  case kOpDiv:
  case kOpLeft:
  case kOpRight:
  case kOpEqual:
  case kOpNotEqual:
  case kOpLess:
  case kOpLessEqual:
  case kOpGreater:
  case kOpGreaterEqual:
    requirement = count == 2 ? "" : " operation requires 2 operands";
    break;
  case kOpMid:
    requirement = count == 2 || count == 3 ? "" : " operation requires 2 or 3 operands";
    break;
  case kOpExtract:
    requirement = count == 3 ? "" : " operation requires 3 operands";
    break;
  case kOpLen:
  case kOpToUpper:
  case kOpToLower:
    requirement = count == 1 ? "" : " operation requires 1 operand";
    break;
  case kOpTrimLeft:
  case kOpTrimRight:
  case kOpTrim:
  case kOpCompress:
    requirement = count == 1 || count == 2 ? "" : " operation requires 1 or 2 operands";
    break;
  case kOpLookup:
    requirement = count == 4 ? "" : " operation requires 4 operands";
    break;
  case kOpNone:
  case kOpCopy:
  case kOpIf:
    break;
  }
  // The requirement brings its own leading blank: sub with three operands gives "The sub operation
  // requires 2 operands".
  return requirement.empty() ? std::string() : "The " + std::string(keyword) + std::string(requirement);
}

std::string ApplyFormulaOp(FormulaOp op, const std::vector<std::string>& operands, FormulaContext& context)
{
  switch (op) {
  case kOpAdd:
  case kOpSub:
  case kOpMul:
  case kOpDiv:
    return Arithmetic(op, operands);
  case kOpCopy:
    return Copy(operands);
  case kOpConcat: {
    std::string joined;
    for (const std::string& operand : operands)
      joined += operand;
    return joined;
  }
  case kOpLeft:
  case kOpRight:
    return LeftOrRight(op, operands);
  case kOpMid:
    return Mid(operands);
  case kOpExtract:
    return Extract(operands);
  case kOpLen:
    // Counts characters rather than bytes, so an accented letter stored in two bytes adds 1.
    return operands.size() == 1 ? IntToString(static_cast<int>(Characters(operands[0]).size())) : std::string();
  case kOpToUpper:
  case kOpToLower:
    return operands.size() == 1 ? (op == kOpToUpper ? TextUtil::ToUpper(operands[0]) : TextUtil::ToLower(operands[0]))
                                : std::string();
  case kOpTrimLeft:
  case kOpTrimRight:
  case kOpTrim:
  case kOpCompress:
    return Trim(op, operands);
  case kOpIf:
    // Only the exact text "1", which Compare gives for a comparison that holds, selects the second
    // operand; "1.0" or an empty text selects the third. Both alternatives arrive already
    // evaluated.
    return operands.size() == 3 ? (operands[0] == "1" ? operands[1] : operands[2]) : std::string();
  case kOpEqual:
  case kOpNotEqual:
  case kOpLess:
  case kOpLessEqual:
  case kOpGreater:
  case kOpGreaterEqual:
    return Compare(op, operands);
  case kOpLookup:
    return Lookup(operands, context);
  case kOpNone:
    break;
  }
  // Reached for kOpNone and for a value outside the enumeration.
  return {};
}
