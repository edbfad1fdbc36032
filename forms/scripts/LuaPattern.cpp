#include "forms/scripts/LuaPattern.h"

#include <cctype>
#include <cstring>

namespace lua_pattern {
namespace {

constexpr std::size_t kNoMatch = std::string_view::npos;
// Nested quantifiers and captures deeper than this are refused rather than matched on an ever deeper
// stack; Lua gives up at the same depth.
constexpr int kMaxDepth = 200;
// Bytes of a plain comparison that count as one step.
constexpr std::size_t kBytesPerStep = 64;

// Thrown inside the matcher, caught where it answers.
struct Malformed {
  const char* message;
};
struct Exhausted {};

void TakeSteps(long long& steps, long long taken)
{
  steps -= taken;
  if (steps < 0)
    throw Exhausted{};
}

// The character classes "%a" … "%x" (and the old "%z"); an upper-case letter is the complement. Any
// other character stands for itself.
bool InClass(unsigned char c, unsigned char letter)
{
  bool in = false;
  switch (std::tolower(letter)) {
  case 'a':
    in = std::isalpha(c) != 0;
    break;
  case 'c':
    in = std::iscntrl(c) != 0;
    break;
  case 'd':
    in = std::isdigit(c) != 0;
    break;
  case 'g':
    in = std::isgraph(c) != 0;
    break;
  case 'l':
    in = std::islower(c) != 0;
    break;
  case 'p':
    in = std::ispunct(c) != 0;
    break;
  case 's':
    in = std::isspace(c) != 0;
    break;
  case 'u':
    in = std::isupper(c) != 0;
    break;
  case 'w':
    in = std::isalnum(c) != 0;
    break;
  case 'x':
    in = std::isxdigit(c) != 0;
    break;
  case 'z':
    in = c == 0;
    break;
  default:
    return letter == c;
  }
  return std::isupper(letter) != 0 ? !in : in;
}

class Matcher {
public:
  Matcher(std::string_view subject, std::string_view pattern, long long& steps, PatternMatch& match)
      : m_subject(subject), m_pattern(pattern), m_steps(steps), m_match(match)
  {}

  // One past the match of the pattern from `at` of the subject, or kNoMatch.
  std::size_t From(std::size_t at) { return Match(at, 0); }

private:
  // Keeps the count of nested calls of Match.
  class Nesting {
  public:
    explicit Nesting(int& depth) : m_depth(depth)
    {
      if (++m_depth > kMaxDepth)
        throw Malformed{"pattern too complex"};
    }
    ~Nesting() { --m_depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

  private:
    int& m_depth;
  };

  char PatternAt(std::size_t p) const { return p < m_pattern.size() ? m_pattern[p] : '\0'; }

  // Matches the pattern from `p` against the subject from `s`. Single items are matched in the loop;
  // quantifiers and captures, which may have to try again, call it anew for the rest of the pattern.
  std::size_t Match(std::size_t s, std::size_t p)
  {
    const Nesting nesting(m_depth);
    while (true) {
      TakeSteps(m_steps, 1);
      if (p == m_pattern.size())
        return s;
      switch (m_pattern[p]) {
      case '(':
        if (PatternAt(p + 1) == ')')
          return OpenCapture(s, p + 2, kPositionCapture);
        return OpenCapture(s, p + 1, kUnclosedCapture);
      case ')':
        return CloseCapture(s, p + 1);
      case '$':
        // Only at the end of the pattern does "$" anchor; elsewhere it is itself.
        if (p + 1 == m_pattern.size())
          return s == m_subject.size() ? s : kNoMatch;
        break;
      case '%':
        if (PatternAt(p + 1) == 'b') {
          s = Balanced(s, p + 2);
          if (s == kNoMatch)
            return kNoMatch;
          p += 4;
          continue;
        }
        if (PatternAt(p + 1) == 'f') {
          p += 2;
          if (PatternAt(p) != '[')
            throw Malformed{"missing '[' after '%f' in pattern"};
          const std::size_t end = ItemEnd(p);
          const auto before = static_cast<unsigned char>(s == 0 ? '\0' : m_subject[s - 1]);
          const auto after = static_cast<unsigned char>(s < m_subject.size() ? m_subject[s] : '\0');
          // The frontier: where the subject passes from outside the set into it.
          if (InSet(before, p, end - 1) || !InSet(after, p, end - 1))
            return kNoMatch;
          p = end;
          continue;
        }
        if (std::isdigit(static_cast<unsigned char>(PatternAt(p + 1))) != 0) {
          s = BackReference(s, static_cast<unsigned char>(m_pattern[p + 1]));
          if (s == kNoMatch)
            return kNoMatch;
          p += 2;
          continue;
        }
        break;
      default:
        break;
      }
      // A single item, perhaps with a quantifier after it.
      const std::size_t end = ItemEnd(p);
      const bool matches = s < m_subject.size() && Single(s, p, end);
      switch (PatternAt(end)) {
      case '?':
        if (matches)
          if (const std::size_t rest = Match(s + 1, end + 1); rest != kNoMatch)
            return rest;
        p = end + 1;
        continue;
      case '+':
        return matches ? Longest(s + 1, p, end) : kNoMatch;
      case '*':
        return Longest(s, p, end);
      case '-':
        return Shortest(s, p, end);
      default:
        if (!matches)
          return kNoMatch;
        ++s;
        p = end;
        continue;
      }
    }
  }

  // One past the single item at `p`: a character, ".", a class "%x" or a set "[...]".
  std::size_t ItemEnd(std::size_t p) const
  {
    const char first = m_pattern[p++];
    if (first == '%') {
      if (p >= m_pattern.size())
        throw Malformed{"malformed pattern (ends with '%')"};
      return p + 1;
    }
    if (first != '[')
      return p;
    if (PatternAt(p) == '^')
      ++p;
    // The first member may be "]" itself; an escaped character never closes the set.
    do {
      if (p >= m_pattern.size())
        throw Malformed{"malformed pattern (missing ']')"};
      const char member = m_pattern[p++];
      if (member == '%' && p < m_pattern.size())
        ++p;
    } while (PatternAt(p) != ']');
    return p + 1;
  }

  // Whether the subject's character at `s` matches the single item from `p` to `end`.
  bool Single(std::size_t s, std::size_t p, std::size_t end) const
  {
    const auto c = static_cast<unsigned char>(m_subject[s]);
    switch (m_pattern[p]) {
    case '.':
      return true;
    case '%':
      return InClass(c, static_cast<unsigned char>(m_pattern[p + 1]));
    case '[':
      return InSet(c, p, end - 1);
    default:
      return static_cast<unsigned char>(m_pattern[p]) == c;
    }
  }

  // Whether the character is in the set from "[" at `p` to "]" at `close`.
  bool InSet(unsigned char c, std::size_t p, std::size_t close) const
  {
    bool wanted = true;
    ++p;
    if (m_pattern[p] == '^') {
      wanted = false;
      ++p;
    }
    while (p < close) {
      const auto member = static_cast<unsigned char>(m_pattern[p]);
      if (member == '%') {
        if (InClass(c, static_cast<unsigned char>(m_pattern[p + 1])))
          return wanted;
        p += 2;
      } else if (p + 2 < close && m_pattern[p + 1] == '-') {
        const auto last = static_cast<unsigned char>(m_pattern[p + 2]);
        if (member <= c && c <= last)
          return wanted;
        p += 3;
      } else {
        if (member == c)
          return wanted;
        ++p;
      }
    }
    return !wanted;
  }

  // "*" and "+": as many repetitions of the item as match, then fewer until the rest matches.
  std::size_t Longest(std::size_t s, std::size_t p, std::size_t end)
  {
    std::size_t count = 0;
    while (s + count < m_subject.size() && Single(s + count, p, end)) {
      TakeSteps(m_steps, 1);
      ++count;
    }
    while (true) {
      if (const std::size_t rest = Match(s + count, end + 1); rest != kNoMatch)
        return rest;
      if (count == 0)
        return kNoMatch;
      --count;
    }
  }

  // "-": as few repetitions of the item as let the rest match.
  std::size_t Shortest(std::size_t s, std::size_t p, std::size_t end)
  {
    while (true) {
      if (const std::size_t rest = Match(s, end + 1); rest != kNoMatch)
        return rest;
      if (s >= m_subject.size() || !Single(s, p, end))
        return kNoMatch;
      ++s;
    }
  }

  std::size_t OpenCapture(std::size_t s, std::size_t p, std::ptrdiff_t length)
  {
    if (m_match.captureCount >= kMaxCaptures)
      throw Malformed{"too many captures"};
    m_match.captures[m_match.captureCount++] = Capture{s, length};
    const std::size_t rest = Match(s, p);
    if (rest == kNoMatch)
      --m_match.captureCount;
    return rest;
  }

  std::size_t CloseCapture(std::size_t s, std::size_t p)
  {
    // The innermost capture still open.
    int open = m_match.captureCount - 1;
    while (open >= 0 && m_match.captures[open].length != kUnclosedCapture)
      --open;
    if (open < 0)
      throw Malformed{"invalid pattern capture"};
    Capture& closed = m_match.captures[open];
    closed.length = static_cast<std::ptrdiff_t>(s - closed.start);
    const std::size_t rest = Match(s, p);
    if (rest == kNoMatch)
      closed.length = kUnclosedCapture;
    return rest;
  }

  // "%1" … "%9": the text of a closed capture again.
  std::size_t BackReference(std::size_t s, unsigned char digit) const
  {
    static const char* const kInvalid[] = {
        "invalid capture index %0", "invalid capture index %1", "invalid capture index %2", "invalid capture index %3",
        "invalid capture index %4", "invalid capture index %5", "invalid capture index %6", "invalid capture index %7",
        "invalid capture index %8", "invalid capture index %9",
    };
    const int index = digit - '1';
    if (index < 0 || index >= m_match.captureCount || m_match.captures[index].length == kUnclosedCapture)
      throw Malformed{kInvalid[index + 1]};
    const Capture& capture = m_match.captures[index];
    // A position capture has no text: nothing matches it.
    if (capture.length == kPositionCapture)
      return kNoMatch;
    const auto length = static_cast<std::size_t>(capture.length);
    if (m_subject.size() - s < length || m_subject.compare(s, length, m_subject.substr(capture.start, length)) != 0)
      return kNoMatch;
    return s + length;
  }

  // "%bxy": from an x to the y that balances it.
  std::size_t Balanced(std::size_t s, std::size_t p)
  {
    if (p + 1 >= m_pattern.size())
      throw Malformed{"malformed pattern (missing arguments to '%b')"};
    if (s >= m_subject.size() || m_subject[s] != m_pattern[p])
      return kNoMatch;
    const char open = m_pattern[p];
    const char close = m_pattern[p + 1];
    int depth = 1;
    for (std::size_t at = s + 1; at < m_subject.size(); ++at) {
      TakeSteps(m_steps, 1);
      // The closing character is looked at first, so that "%b''" pairs quotes.
      if (m_subject[at] == close) {
        if (--depth == 0)
          return at + 1;
      } else if (m_subject[at] == open) {
        ++depth;
      }
    }
    return kNoMatch;
  }

  std::string_view m_subject;
  std::string_view m_pattern;
  long long& m_steps;
  PatternMatch& m_match;
  int m_depth = 0;
};

}  // namespace

MatchStatus MatchAt(std::string_view subject, std::string_view pattern, std::size_t start, long long& steps,
                    PatternMatch& match)
{
  match = PatternMatch{};
  try {
    Matcher matcher(subject, pattern, steps, match);
    const std::size_t end = matcher.From(start);
    if (end == kNoMatch)
      return MatchStatus::kNoMatch;
    match.end = end;
    return MatchStatus::kMatched;
  } catch (const Malformed& malformed) {
    match.error = malformed.message;
    return MatchStatus::kMalformed;
  } catch (const Exhausted&) {
    return MatchStatus::kStopped;
  }
}

MatchStatus FindPlain(std::string_view subject, std::string_view text, std::size_t start, long long& steps,
                      std::size_t& at)
{
  if (text.empty()) {
    at = start;
    return MatchStatus::kMatched;
  }
  try {
    std::size_t from = start;
    while (from + text.size() <= subject.size()) {
      // The next place where the text's first character occurs, then the whole text compared there.
      const std::size_t last = subject.size() - text.size();
      const void* found = std::memchr(subject.data() + from, text[0], last - from + 1);
      if (found == nullptr)
        break;
      const auto candidate = static_cast<std::size_t>(static_cast<const char*>(found) - subject.data());
      TakeSteps(steps, static_cast<long long>(1 + (candidate - from + text.size()) / kBytesPerStep));
      if (std::memcmp(subject.data() + candidate, text.data(), text.size()) == 0) {
        at = candidate;
        return MatchStatus::kMatched;
      }
      from = candidate + 1;
    }
    return MatchStatus::kNoMatch;
  } catch (const Exhausted&) {
    return MatchStatus::kStopped;
  }
}

bool HasSpecials(std::string_view pattern)
{
  return pattern.find_first_of(std::string_view("^$*+?.([%-", 10)) != std::string_view::npos;
}

}  // namespace lua_pattern
