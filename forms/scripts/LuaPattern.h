#pragma once
// Lua's string patterns as the string library's find, match, gmatch and gsub read them ("%a", sets,
// the quantifiers "*", "+", "-" and "?", captures, back references, "%b" and "%f"), matched by a
// backtracking matcher of our own that counts its steps. A pattern that backtracks without end inside
// the C library is out of reach of the interpreter's instruction hook; here each step is taken from a
// budget the caller gives, so such a pattern is stopped like any other endless loop.
//
// The results are plain values without owned memory, so that a Lua binding may raise its errors (a
// long jump) with a result alive.

#include <cstddef>
#include <string_view>

namespace lua_pattern {

// What Lua allows as captures of one pattern.
constexpr int kMaxCaptures = 32;
// The length of a capture that has not been closed, and of a position capture "()".
constexpr std::ptrdiff_t kUnclosedCapture = -1;
constexpr std::ptrdiff_t kPositionCapture = -2;

struct Capture {
  std::size_t start = 0;
  std::ptrdiff_t length = kUnclosedCapture;
};

enum class MatchStatus {
  kMatched,
  kNoMatch,
  // The pattern is malformed; `error` says how, in Lua's words.
  kMalformed,
  // The step budget ran out before the answer was known.
  kStopped,
};

struct PatternMatch {
  // One past the matched text.
  std::size_t end = 0;
  int captureCount = 0;
  Capture captures[kMaxCaptures];
  const char* error = nullptr;
};

// Matches the pattern (its anchor "^" already taken off) at `start` of the subject. Every step of the
// matcher takes one from `steps`.
MatchStatus MatchAt(std::string_view subject, std::string_view pattern, std::size_t start, long long& steps,
                    PatternMatch& match);

// The first occurrence of `text` in the subject at or after `start` (the plain search of find), in `at`;
// kNoMatch when there is none. Comparing 64 bytes takes a step.
MatchStatus FindPlain(std::string_view subject, std::string_view text, std::size_t start, long long& steps,
                      std::size_t& at);

// True when the pattern holds a character that is special in patterns, so that find must match it as
// a pattern rather than search for it as plain text.
bool HasSpecials(std::string_view pattern);

}  // namespace lua_pattern
