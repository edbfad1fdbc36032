/*
 * Puts find, match, gmatch and gsub into a state's string table, running lua_pattern's matcher and
 * paying for its steps from the run's instruction budget. Apart from a plain find, they try the
 * pattern at one start after another through MatchHere, which does the charging. A match comes
 * back as offsets into the subject, which PushCapture and PushCaptures turn into Lua values; gsub
 * gathers its result in a luaL_Buffer through AddReplacement. Offsets are 0-based here and become
 * 1-based when handed to the script. Between calls only gmatch's iterator keeps a place, in an
 * upvalue.
 */
#include "forms/scripts/LuaStringMatch.h"

#include "forms/scripts/LuaPattern.h"
#include "forms/scripts/LuaSandbox.h"

#include <cctype>
#include <lauxlib.h>
#include <lua.h>
#include <string_view>

// Lua raises its errors by a long jump: only plain values (string views, the match) live on the C
// stack of these functions.
namespace {
using lua_pattern::MatchStatus;
using lua_pattern::PatternMatch;

// The view points into Lua's own string, so the value must stay on the stack while the view is
// used. A number is turned into a string in its stack slot; other types raise an argument error.
std::string_view CheckedText(lua_State* state, int index)
{
  std::size_t length = 0;
  const char* text = luaL_checklstring(state, index, &length);
  return {text, length};
}

// A position of the string library (1-based, negative from the end) as a 1-based position from 0.
std::size_t StartPosition(lua_Integer position, std::size_t length)
{
  if (position >= 0)
    return static_cast<std::size_t>(position);
  // Adding 1 before negating keeps the smallest lua_Integer from overflowing. With length 5,
  // position -2 gives back 2 and the result 4; position -7 reaches before the text and gives 0.
  const auto back = static_cast<std::size_t>(-(position + 1)) + 1;
  return back > length ? 0 : length - back + 1;
}

// Matches at `start` under the run's budget: true when it matched; a malformed pattern raises Lua's
// message and a spent budget stops the run.
bool MatchHere(lua_State* state, std::string_view subject, std::string_view pattern, std::size_t start,
               PatternMatch& match)
{
  const long long left = LuaInstructionsLeft(state);
  // The matcher counts down this copy, so the state's budget is unchanged until the difference is
  // spent below. Each start position is charged separately, which makes a long scan draw on one
  // budget.
  long long steps = left;
  switch (lua_pattern::MatchAt(subject, pattern, start, steps, match)) {
  case MatchStatus::kMatched:
    SpendLuaInstructions(state, left - steps);
    return true;
  case MatchStatus::kNoMatch:
    SpendLuaInstructions(state, left - steps);
    return false;
  case MatchStatus::kMalformed:
    luaL_error(state, "%s", match.error);
    return false;
  case MatchStatus::kStopped:
    StopLuaRun(state);
    return false;
  }
  return false;
}

// Pushes capture `index` of the match that began at `start`; without captures index 0 is the whole
// match.
void PushCapture(lua_State* state, std::string_view subject, std::size_t start, const PatternMatch& match, int index)
{
  if (index >= match.captureCount) {
    // Index 0 is let through so that a pattern without captures still offers its whole match, also
    // as "%1" in a replacement string. A higher index past the captures is an error.
    if (index != 0)
      luaL_error(state, "invalid capture index");
    lua_pushlstring(state, subject.data() + start, match.end - start);
    return;
  }
  const lua_pattern::Capture& capture = match.captures[index];
  if (capture.length == lua_pattern::kUnclosedCapture)
    luaL_error(state, "unfinished capture");
  if (capture.length == lua_pattern::kPositionCapture)
    lua_pushinteger(state, static_cast<lua_Integer>(capture.start + 1));
  else
    lua_pushlstring(state, subject.data() + capture.start, static_cast<std::size_t>(capture.length));
}

// Pushes the captures (or the whole match when there are none and `wholeWithout`); their number.
int PushCaptures(lua_State* state, std::string_view subject, std::size_t start, const PatternMatch& match,
                 bool wholeWithout)
{
  const int count = match.captureCount == 0 && wholeWithout ? 1 : match.captureCount;
  // A pattern may have up to 32 captures, more than the 20 free stack slots Lua guarantees a C
  // function.
  luaL_checkstack(state, count, "too many captures");
  for (int index = 0; index < count; ++index)
    PushCapture(state, subject, start, match, index);
  return count;
}

// Shared body of find and match: `find` puts the two positions before the captures and allows the
// plain search, while match answers the whole text when the pattern has no captures.
int FindOrMatch(lua_State* state, bool find)
{
  const std::string_view subject = CheckedText(state, 1);
  std::string_view pattern = CheckedText(state, 2);
  const std::size_t init = StartPosition(luaL_optinteger(state, 3, 1), subject.size());
  std::size_t start = init < 1 ? 0 : init - 1;
  // A start equal to the size is allowed, since an empty pattern matches at the very end; beyond
  // it there is nothing to try.
  if (start > subject.size()) {
    lua_pushnil(state);
    return 1;
  }
  if (find && (lua_toboolean(state, 4) != 0 || !lua_pattern::HasSpecials(pattern))) {
    const long long left = LuaInstructionsLeft(state);
    long long steps = left;
    std::size_t at = 0;
    const MatchStatus status = lua_pattern::FindPlain(subject, pattern, start, steps, at);
    if (status == MatchStatus::kStopped)
      return StopLuaRun(state);
    SpendLuaInstructions(state, left - steps);
    if (status == MatchStatus::kNoMatch) {
      lua_pushnil(state);
      return 1;
    }
    lua_pushinteger(state, static_cast<lua_Integer>(at + 1));
    // The 1-based last position equals the 0-based end: a 3-byte text found at 2 gives 3 and 5. An
    // empty text gives an end one below its start.
    lua_pushinteger(state, static_cast<lua_Integer>(at + pattern.size()));
    return 2;
  }
  const bool anchored = !pattern.empty() && pattern[0] == '^';
  if (anchored)
    pattern.remove_prefix(1);
  while (true) {
    PatternMatch match;
    if (MatchHere(state, subject, pattern, start, match)) {
      if (!find)
        return PushCaptures(state, subject, start, match, true);
      lua_pushinteger(state, static_cast<lua_Integer>(start + 1));
      lua_pushinteger(state, static_cast<lua_Integer>(match.end));
      return PushCaptures(state, subject, start, match, false) + 2;
    }
    // The end of the subject is itself tried once before giving up, and an anchored pattern gets a
    // single attempt.
    if (anchored || start >= subject.size())
      break;
    ++start;
  }
  lua_pushnil(state);
  return 1;
}

int Find(lua_State* state)
{
  return FindOrMatch(state, true);
}

int Match(lua_State* state)
{
  return FindOrMatch(state, false);
}

// The iterator gmatch answers; its upvalues are the subject, the pattern and where the next search
// starts. "^" is no anchor here, and after an empty match the search goes on one character further.
int NextMatch(lua_State* state)
{
  std::size_t length = 0;
  const char* text = lua_tolstring(state, lua_upvalueindex(1), &length);
  const std::string_view subject(text, length);
  const char* patternText = lua_tolstring(state, lua_upvalueindex(2), &length);
  const std::string_view pattern(patternText, length);
  for (auto start = static_cast<std::size_t>(lua_tointeger(state, lua_upvalueindex(3))); start <= subject.size();
       ++start) {
    PatternMatch match;
    if (MatchHere(state, subject, pattern, start, match)) {
      // An empty match at the end stores size + 1, so the next call skips the loop and returns
      // nothing, which ends a Lua for loop.
      const std::size_t next = match.end == start ? match.end + 1 : match.end;
      lua_pushinteger(state, static_cast<lua_Integer>(next));
      lua_replace(state, lua_upvalueindex(3));
      return PushCaptures(state, subject, start, match, true);
    }
  }
  return 0;
}

int Gmatch(lua_State* state)
{
  // Checking here also turns numbers into strings, so NextMatch can read both upvalues without
  // testing for null.
  luaL_checkstring(state, 1);
  luaL_checkstring(state, 2);
  lua_settop(state, 2);
  lua_pushinteger(state, 0);
  lua_pushcclosure(state, NextMatch, 3);
  return 1;
}

// Adds the replacement text (argument 3) with "%0" … "%9" put in and "%%" for "%".
void AddTemplate(lua_State* state, luaL_Buffer& buffer, std::string_view subject, std::size_t start,
                 const PatternMatch& match)
{
  const std::string_view replacement = CheckedText(state, 3);
  for (std::size_t at = 0; at < replacement.size(); ++at) {
    if (replacement[at] != '%') {
      luaL_addchar(&buffer, replacement[at]);
      continue;
    }
    ++at;
    // A "%" at the end of the replacement reads as a zero character, which is neither a digit nor
    // "%", and so raises the error.
    const char next = at < replacement.size() ? replacement[at] : '\0';
    if (std::isdigit(static_cast<unsigned char>(next)) == 0) {
      if (next != '%')
        luaL_error(state, "invalid use of '%%' in replacement string");
      luaL_addchar(&buffer, next);
    } else if (next == '0') {
      luaL_addlstring(&buffer, subject.data() + start, match.end - start);
    } else {
      PushCapture(state, subject, start, match, next - '1');
      // A position capture is a number, so it is made text first. Removing the original leaves one
      // value above the buffer, as luaL_addvalue needs, since the buffer may keep its storage on
      // the stack.
      luaL_tolstring(state, -1, nullptr);
      lua_remove(state, -2);
      luaL_addvalue(&buffer);
    }
  }
}

// Adds what replaces the match: the template's text, the function's result for the captures or the
// table's value for the first; false or nil keeps the matched text.
void AddReplacement(lua_State* state, luaL_Buffer& buffer, std::string_view subject, std::size_t start,
                    const PatternMatch& match, int kind)
{
  if (kind == LUA_TFUNCTION) {
    lua_pushvalue(state, 3);
    const int count = PushCaptures(state, subject, start, match, true);
    lua_call(state, count, 1);
  } else if (kind == LUA_TTABLE) {
    PushCapture(state, subject, start, match, 0);
    lua_gettable(state, 3);
  } else {
    AddTemplate(state, buffer, subject, start, match);
    return;
  }
  // The function and table cases arrive with one value on top of the stack; strings and numbers
  // are accepted, and anything else but false or nil raises an error.
  if (lua_toboolean(state, -1) == 0) {
    lua_pop(state, 1);
    lua_pushlstring(state, subject.data() + start, match.end - start);
  } else if (lua_isstring(state, -1) == 0) {
    luaL_error(state, "invalid replacement value (a %s)", luaL_typename(state, -1));
  }
  luaL_addvalue(&buffer);
}

int Gsub(lua_State* state)
{
  const std::string_view subject = CheckedText(state, 1);
  std::string_view pattern = CheckedText(state, 2);
  const int kind = lua_type(state, 3);
  // The default is the most matches possible, as each round either advances at least one character
  // or ends the loop.
  const auto most = static_cast<std::size_t>(luaL_optinteger(state, 4, static_cast<lua_Integer>(subject.size() + 1)));
  luaL_argcheck(state, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                "string/function/table expected");
  const bool anchored = !pattern.empty() && pattern[0] == '^';
  if (anchored)
    pattern.remove_prefix(1);
  luaL_Buffer buffer;
  luaL_buffinit(state, &buffer);
  std::size_t at = 0;
  std::size_t replaced = 0;
  while (replaced < most) {
    PatternMatch match;
    const bool matched = MatchHere(state, subject, pattern, at, match);
    if (matched) {
      ++replaced;
      AddReplacement(state, buffer, subject, at, match, kind);
    }
    // After an empty match one character is copied, so the loop always advances. Replacing "x*" by
    // "-" in "abc" gives "-a-b-c-" and 4: an empty match before each letter and one at the end.
    if (matched && match.end > at)
      at = match.end;
    else if (at < subject.size())
      luaL_addchar(&buffer, subject[at++]);
    else
      break;
    if (anchored)
      break;
  }
  // Copies what is left when the replacement limit or an anchor ended the loop early; otherwise
  // this adds nothing.
  luaL_addlstring(&buffer, subject.data() + at, subject.size() - at);
  luaL_pushresult(&buffer);
  lua_pushinteger(state, static_cast<lua_Integer>(replaced));
  return 2;
}
}  // namespace

void OpenBoundedStringMatching(lua_State* state)
{
  static const luaL_Reg kFunctions[] = {
      {"find", Find}, {"match", Match}, {"gmatch", Gmatch}, {"gsub", Gsub}, {nullptr, nullptr},
  };
  // The string library must be open already. Its table is changed in place, so method calls such
  // as s:find(p), which look in the same table, get these functions too.
  lua_getglobal(state, "string");
  luaL_setfuncs(state, kFunctions, 0);
  lua_pop(state, 1);
}
