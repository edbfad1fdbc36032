/*
 * Compiles formula text into a tree of terms by recursive descent and evaluates that tree
 * bottom-up to one text. Parse cuts off the target, expands wildcards and picks one operation; the
 * rest goes to ParseSingleTerm as one literal or reference, or to ParseArguments as a comma list
 * whose pieces become nested formulas one level deeper. An empty message means success between
 * these methods, so parsing stops at the first one. Evaluation, registration and the reference
 * check walk m_terms and need a parse before them.
 */
#include "forms/formulas/ftFormula.h"

#include "afx/TextUtil.h"
#include "forms/formulas/FormulaContext.h"
#include "forms/formulas/ReferenceNames.h"
#include "forms/formulas/ftLiterals.h"
#include "forms/formulas/ftRef.h"

#include <algorithm>
#include <cctype>

namespace {
// Nested calls deeper than this are refused rather than parsed on an ever deeper stack.
constexpr int kMaxNesting = 64;

bool IsSpace(char c)
{
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Looks at characters alone, so a sign makes the text a reference instead. An empty text would
// pass, but Parse refuses an empty body first.
bool IsNumberText(const std::string& text)
{
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == '.' || std::isdigit(static_cast<unsigned char>(c)) != 0; });
}
}  // namespace

// Calls are tried before comparisons, so an operator inside a call's arguments is left to the
// nested formula. After a failure the operation and earlier terms may remain set, so go by the
// return value.
bool ftFormula::Parse(const std::string& text, FormulaContext& context, std::string& message)
{
  message.clear();
  m_op = kOpNone;
  m_keyword.clear();
  m_target.clear();
  m_terms.clear();
  m_text = text;
  // The top formula has depth 0, so depth 64 still parses and 65 is refused.
  if (m_depth > kMaxNesting) {
    message = "invalid formula";
    return false;
  }

  // The target "prop(name)" or "flag(name)" runs up to and including the first ")".
  std::string body = text;
  if (TextUtil::StartsWithNoCase(text, "flag(") || TextUtil::StartsWithNoCase(text, "prop(")) {
    // "prop(Label)=A" splits into "prop(Label)" and "=A"; without a ")" the whole text is the
    // target and the formula counts as empty.
    const std::size_t close = text.find(')');
    m_target = text.substr(0, close == std::string::npos ? text.size() : close + 1);
    body = text.substr(m_target.size());
  }
  // Blanks and "=" on the left, white space on the right.
  const std::size_t begin = body.find_first_not_of(" =");
  body = begin == std::string::npos ? std::string() : body.substr(begin);
  while (!body.empty() && IsSpace(body.back()))
    body.pop_back();
  if (body.empty()) {
    message = "formula is empty";
    return false;
  }
  // Must come before the operation is picked: commas in an expansion then separate operands like
  // typed ones.
  if (!ExpandWildcards(body, context, message))
    return false;

  std::string arguments;
  bool haveArguments = false;
  for (const FormulaKeyword& row : FormulaCallKeywords()) {
    const std::size_t open = row.keyword.size();
    if (TextUtil::StartsWithNoCase(body, row.keyword) && body.size() > open && body[open] == '(' && body.back() == ')')
    {
      m_op = row.op;
      m_keyword = row.keyword;
      // For "concat(A,B)", open is 6 and the length 11, so three characters from position 7
      // remain: "A,B".
      arguments = body.substr(open + 1, body.size() - open - 2);
      haveArguments = true;
      break;
    }
  }
  if (!haveArguments && TextUtil::StartsWithNoCase(body, "if(")) {
    m_op = kOpIf;
    m_keyword = "if";
    arguments = body.size() >= 4 ? body.substr(3, body.size() - 4) : std::string();
    haveArguments = true;
  }
  if (!haveArguments) {
    // The first row found anywhere in the text wins, so the table's order decides where one
    // operator contains another.
    for (const FormulaKeyword& row : FormulaComparisons()) {
      if (body.find(row.keyword) == std::string::npos)
        continue;
      m_op = row.op;
      m_keyword = row.keyword;
      // One enclosing pair of parentheses goes, every operator becomes a comma.
      arguments = TextUtil::Trim(body);
      if (arguments.size() >= 2 && arguments.front() == '(' && arguments.back() == ')')
        arguments = arguments.substr(1, arguments.size() - 2);
      TextUtil::Replace(arguments, row.keyword, ",");
      TextUtil::Replace(arguments, " ,", ",");
      TextUtil::Replace(arguments, ", ", ",");
      haveArguments = true;
      break;
    }
  }
  if (!haveArguments) {
    ParseSingleTerm(body, context, message);
    return message.empty();
  }

  ParseArguments(arguments, context, message);
  if (message.empty())
    message = OperandCountMessage(m_op, m_keyword, m_terms.size());
  return message.empty();
}

// Rewrites the text in place and searches again from the start. In "add(A, Qty[*])" the term
// handed over is "Qty[*]", without the blank. Each replacement removes at least one "[*]" and adds
// none, so the loop ends.
bool ftFormula::ExpandWildcards(std::string& body, FormulaContext& context, std::string& message) const
{
  for (std::size_t star = body.find("[*]"); star != std::string::npos; star = body.find("[*]")) {
    // The term runs from after the nearest "(" or "," before it to before the nearest ")" or "," after it.
    const std::size_t before = body.find_last_of("(,", star);
    std::size_t begin = before == std::string::npos ? 0 : before + 1;
    const std::size_t after = body.find_first_of("),", star);
    const std::size_t end = after == std::string::npos ? body.size() : after;
    while (begin < end && IsSpace(body[begin]))
      ++begin;
    const std::string term = body.substr(begin, end - begin);
    const std::string expansion = context.ExpandWildcardTerm(term);
    // An expansion that still holds "[*]" would be expanded again without end.
    if (expansion.empty() || expansion.find("[*]") != std::string::npos) {
      message = "Formula term \"" + term + "\" cannot be resolved in this context";
      return false;
    }
    body.replace(begin, end - begin, expansion);
  }
  return true;
}

void ftFormula::ParseSingleTerm(const std::string& body, FormulaContext& context, std::string& message)
{
  std::unique_ptr<formulaTerm> term;
  std::string text = body;
  if (IsNumberText(body)) {
    term = std::make_unique<ftLitNbr>();
  } else if (body.front() == '"' && body.back() == '"') {
    term = std::make_unique<ftLitStr>();
    text = body.size() >= 2 ? body.substr(1, body.size() - 2) : std::string();
  } else {
    term = std::make_unique<ftRef>();
  }
  // A reference can fail without a message; the formula then has no terms and kOpNone, yet Parse
  // returns true.
  if (!term->Parse(text, context, message))
    return;
  m_terms.push_back(std::move(term));
  m_op = kOpCopy;
}

// Cuts at commas outside quotes and brackets. One comma appended at the end lets the loop cut the
// last piece too: "A,if(B,C,D)" gives "A" and "if(B,C,D)".
void ftFormula::ParseArguments(const std::string& arguments, FormulaContext& context, std::string& message)
{
  std::string list = arguments;
  while (!list.empty() && list.back() == ',')
    list.pop_back();
  list += ',';
  bool quoted = false;
  int depth = 0;
  std::size_t pieceBegin = 0;
  for (std::size_t i = 0; i < list.size() && message.empty(); ++i) {
    const char c = list[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == '(') {
      ++depth;
    } else if (!quoted && c == ')') {
      --depth;
    } else if (!quoted && c == ',') {
      // A comma inside brackets belongs to a nested call; the appended one reached there means
      // unbalanced brackets.
      if (depth != 0) {
        if (i + 1 == list.size())
          message = "invalid formula";
        continue;
      }
      const std::string piece = TextUtil::Trim(list.substr(pieceBegin, i - pieceBegin));
      pieceBegin = i + 1;
      // "A,,B" gives two operands; a quoted empty string still counts, since its quotes are part
      // of the piece.
      if (piece.empty())
        continue;
      auto nested = std::make_unique<ftFormula>();
      nested->m_depth = m_depth + 1;
      if (nested->Parse(piece, context, message))
        m_terms.push_back(std::move(nested));
    }
  }
  // A double quote that never closes leaves the rest of the list without a cut.
  if (message.empty() && quoted)
    message = "invalid formula";
}

void ftFormula::RegisterDependencies(FormulaContext& context, DWORD dependentId) const
{
  for (const auto& term : m_terms)
    term->RegisterDependencies(context, dependentId);
}

// Terms are evaluated before the operation sees them, so both branches of an "if" are read and a
// failure in the unused one fails the formula.
bool ftFormula::Evaluate(FormulaContext& context, std::string& result) const
{
  result.clear();
  std::vector<std::string> operands;
  operands.reserve(m_terms.size());
  for (const auto& term : m_terms) {
    std::string value;
    if (!term->Evaluate(context, value))
      return false;
    operands.push_back(std::move(value));
  }
  result = ApplyFormulaOp(m_op, operands, context);
  return true;
}

bool ftFormula::Qry_CheckTerms(FormulaContext& context, std::vector<std::string>& messages) const
{
  bool passed = true;
  for (const auto& term : m_terms) {
    if (const auto* nested = dynamic_cast<const ftFormula*>(term.get())) {
      // The nested call stands left of && so that it runs even after an earlier miss and its
      // messages are collected.
      passed = nested->Qry_CheckTerms(context, messages) && passed;
    } else if (dynamic_cast<const ftRef*>(term.get()) != nullptr) {
      const std::string reference = term->Text().substr(0, term->Text().find('.'));
      DWORD drawingId = 0;
      DWORD itemId = 0;
      if (!context.ResolveReference(reference, drawingId, itemId)) {
        messages.push_back(ReferenceNotFoundMessage(reference));
        passed = false;
      }
    }
  }
  return passed;
}
