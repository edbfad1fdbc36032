/*
 * Gathers independent helpers for text, colours, times, system queries and running a program. The
 * splitting functions all rest on ForEachToken, which passes views of the tokens to a callback;
 * ForEachWord adds trimming and upper-casing on top, and the word search and the match ranks build
 * on that. The path functions fall back from the module's file to the executable's. The one thing
 * remembered between calls is the list of child processes that outlived their time-out in CmdExec,
 * guarded by a mutex and cleared of finished children at the start of each CmdExec call.
 */
#include "core/base/GlobalUtil.h"

#include "afx/MessageTarget.h"
#include "core/app/CCommandLineInfo.h"
#include "core/base/Log.h"
#include "core/base/StringHelpers.h"
#include "core/seams/module/UtcClock.h"

#include <algorithm>
#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/locale/encoding_utf.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <pwd.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The environment of this process, which CmdExec passes on to the child. POSIX leaves its
// declaration to the program.
extern char** environ;

namespace GlobalUtil {

namespace {

constexpr std::string_view kXmlNameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// The longest span, in either direction, that the "(gmt)" branch of ParseTimeZoneSuffix marks as
// valid.
constexpr double kMaxSpanDays = 3615897.0;
// An exit status is at most 255 and a signal gives 128 plus its number, so no finished child can
// be mistaken for a running one.
constexpr int kStillActive = 259;

// Calls `add` with a view into `text` for each token, so a callback that keeps a token must copy
// it. Runs of delimiters, also at the ends, give no empty token: "/a//b/" split at "/" gives "a"
// and "b". With empty delimiters a non-empty text is one token.
template <class Add>
void ForEachToken(std::string_view text, std::string_view delimiters, Add add)
{
  std::size_t start = text.find_first_not_of(delimiters);
  while (start != std::string_view::npos) {
    const std::size_t end = text.find_first_of(delimiters, start);
    add(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos)
      break;
    start = text.find_first_not_of(delimiters, end);
  }
}

template <class Add>
void ForEachWord(std::string_view text, std::string_view delimiters, bool upperCase, Add add)
{
  ForEachToken(text, delimiters.empty() ? kWordDelimiters : delimiters, [&](std::string_view token) {
    std::string word = boost::algorithm::trim_copy(std::string(token));
    // A token can consist of white space that is not a delimiter, such as a tab; it is dropped
    // here.
    if (word.empty())
      return;
    if (upperCase)
      boost::algorithm::to_upper(word);
    add(std::move(word));
  });
}

// A leading run of decimal digits as a number, its sign ignored; 0 when there is none.
int AbsoluteLeadingNumber(std::string_view text)
{
  const std::string trimmed = boost::algorithm::trim_copy(std::string(text));
  return std::abs(std::atoi(trimmed.c_str()));
}

// The calendar date-time of a moment in UTC or in local time, in days.
double CalendarDays(const std::tm& time)
{
  // std::tm counts years from 1900 and months from 0, while the Gregorian date wants the plain
  // year and months from 1.
  const boost::gregorian::date date(static_cast<unsigned short>(time.tm_year + 1900),
                                    static_cast<unsigned short>(time.tm_mon + 1),
                                    static_cast<unsigned short>(time.tm_mday));
  // Whole day numbers make differences right across midnight: 23:00 on the 3rd minus 01:00 on the
  // 4th is -2/24, not +22/24.
  return date.day_number() + (time.tm_hour * 3600.0 + time.tm_min * 60.0 + time.tm_sec) / 86400.0;
}

std::mutex g_unreapedMutex;
std::vector<pid_t> g_unreaped;  // children a time-out left running; reaped by later calls

void ReapFinishedChildren()
{
  std::lock_guard lock(g_unreapedMutex);
  // waitpid gives 0 while the child still runs, which keeps it listed. Its pid means it has just
  // been reaped and -1 that it cannot be waited for; both take it off the list.
  std::erase_if(g_unreaped, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace

std::vector<std::string> SplitString(std::string_view text, std::string_view delimiters)
{
  std::vector<std::string> tokens;
  ForEachToken(text, delimiters, [&](std::string_view token) { tokens.emplace_back(token); });
  return tokens;
}

void SplitStringInto(std::string_view text, std::vector<std::string>& list, std::string_view delimiters)
{
  // The tokens are complete before the assignment, so `text` may view a string inside `list`.
  list = SplitString(text, delimiters);
}

std::size_t CountTokens(std::string_view text, std::string_view delimiters)
{
  std::size_t count = 0;
  ForEachToken(text, delimiters, [&](std::string_view) { ++count; });
  return count;
}

std::string JoinStrings(const std::vector<std::string>& items, char separator)
{
  std::string text;
  for (const std::string& item : items) {
    text += item;
    text += separator;
  }
  // Takes off the separator after the last item. The text is empty here only for an empty list, as
  // each item adds at least its separator.
  if (!text.empty())
    text.pop_back();
  return text;
}

std::string GetPathElement(std::string_view text, std::size_t index)
{
  // A leading separator makes no part of its own: index 0 of "/usr/lib" is "usr".
  const std::vector<std::string> parts = SplitString(text, "\\/");
  return index < parts.size() ? parts[index] : std::string();
}

void SplitWords(std::string_view text, std::vector<std::string>& list, std::string_view delimiters, bool upperCase)
{
  ForEachWord(text, delimiters, upperCase, [&](std::string word) { list.push_back(std::move(word)); });
}

// As SplitWords, but repeated words collapse into one; words already in the set stay.
void SplitWordsIntoSet(std::string_view text, std::set<std::string>& words, std::string_view delimiters, bool upperCase)
{
  ForEachWord(text, delimiters, upperCase, [&](std::string word) { words.insert(std::move(word)); });
}

std::vector<std::string> NewSplitWords(std::string_view text, std::string_view delimiters, bool upperCase)
{
  std::vector<std::string> words;
  SplitWords(text, words, delimiters, upperCase);
  return words;
}

bool ContainsWord(std::string_view sentence, std::string_view word)
{
  if (sentence.empty() || word.empty())
    return false;
  const std::string wanted = ToUpperCopy(word);
  bool found = false;
  // `word` is compared whole and is not split itself, so one that holds a delimiter, such as
  // "a_b", is not found.
  ForEachWord(sentence, {}, true, [&](const std::string& candidate) { found = found || candidate == wanted; });
  return found;
}

bool ContainsText(std::string_view text, std::string_view part)
{
  return !text.empty() && !part.empty() && text.find(part) != std::string_view::npos;
}

// The ranks lie 3 apart so that GetSearchMatchRank can add 1 or 2 for the word's position without
// two kinds of match sharing a value.
int GetWordMatchRank(std::string_view word, std::string_view searchWord)
{
  if (word == searchWord)
    return 0;
  const std::size_t at = word.find(searchWord);
  if (at == 0)
    return 3;
  if (at != std::string_view::npos)
    return 6;
  return kNoMatch;
}

// For the name "Blue Sky" and the search text "Sky Blu", "Sky" equals the second word and gives 0
// + 2 = 2; then "Blu" begins the first word and replaces that with 3 + 1 = 4, the result.
int GetSearchMatchRank(std::string_view name, std::string_view searchText)
{
  if (name == searchText)
    return 0;
  int rank = kNoMatch;
  const std::vector<std::string> nameWords = NewSplitWords(name, {}, false);
  for (const std::string& searchWord : NewSplitWords(searchText, {}, false)) {
    for (std::size_t i = 0; i < nameWords.size(); ++i) {
      const int wordRank = GetWordMatchRank(nameWords[i], searchWord);
      // kNoMatch is the largest int, so adding a position to it would overflow; it must not enter
      // this branch.
      if (nameWords.size() >= 2 && wordRank != kNoMatch) {
        rank = wordRank + (i == 0 ? 1 : 2);
        // The first name word that matches settles this search word, even if a later one would
        // match better.
        break;
      }
      // A one-word name keeps its best rank here. A longer name gets here only with kNoMatch,
      // which leaves the rank as it was.
      rank = std::min(rank, wordRank);
    }
  }
  return rank;
}

std::string PadWithSpaces(std::string_view text)
{
  return " " + std::string(text) + " ";
}

std::string ToUpperCopy(std::string_view text)
{
  return boost::algorithm::to_upper_copy(std::string(text));
}

std::string ToLowerCopy(std::string_view text)
{
  return boost::algorithm::to_lower_copy(std::string(text));
}

bool IsDigits(std::string_view text)
{
  // Taking each character as unsigned char matters: std::isdigit is undefined for the negative
  // values that a plain char can have beyond ASCII.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool IsLetters(std::string_view text)
{
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
}

bool IsNumberText(std::string_view text)
{
  std::string number(text);
  // Just one of each is removed: "-12.5" becomes "125" and passes, while "1.2.3" keeps a full stop
  // and fails. Commas go only at the ends, so "1,234" fails too.
  for (const char once : {'.', '-'})
    if (const auto at = number.find(once); at != std::string::npos)
      number.erase(at, 1);
  boost::algorithm::trim_if(number, boost::algorithm::is_any_of(","));
  return IsDigits(number);
}

std::string KeepOnlyChars(std::string_view text, std::string_view allowed)
{
  // The leading :: picks the global function; without it this function would call itself without
  // end.
  return ::KeepOnlyChars(text, allowed);
}

std::string MakeXmlName(std::string_view text)
{
  std::string name(text);
  for (;;) {
    const auto open = name.find('[');
    const auto close = name.find(']');
    // Stops when no pair is left or the first ']' comes before the first '['. Brackets that remain
    // are dropped by the character filter below: "a[b[c]]d" becomes "a]d" and then "ad".
    if (open == std::string::npos || close == std::string::npos || close < open)
      break;
    name.erase(open, close - open + 1);
  }
  name = KeepOnlyChars(name, kXmlNameChars);
  // Checked after the filtering, which decides what the first character is: "[x]2nd" becomes
  // "_2nd".
  if (!name.empty() && std::isdigit(static_cast<unsigned char>(name.front())))
    name.insert(name.begin(), '_');
  return name;
}

COLORREF ParseHtmlColor(std::string_view text)
{
  if (text.empty() || text.front() != '#')
    return kNoColor;
  std::istringstream in{std::string(text.substr(1))};
  unsigned long value = 0;
  in >> std::hex >> value;
  // Only the low 24 bits count. Text without hexadecimal digits reads as 0, so it gives black and
  // not kNoColor.
  const auto rgb = static_cast<std::uint32_t>(value & 0xFFFFFF);
  // "#FF8000" splits into red FF, green 80 and blue 00, and RGB packs them the other way round as
  // 0x0080FF.
  return RGB(static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb));
}

std::string BoolToText(bool value)
{
  return value ? "true" : "false";
}

void ParseDateParts(std::string_view text, int& a, int& b, int& c)
{
  const std::vector<std::string> parts = SplitString(text, " :/-");
  // "05/03/2019" gives a = 2019, b = 5, c = 3. A time after the date makes more than three tokens
  // and so zeros.
  if (parts.size() != 3) {
    a = b = c = 0;
    return;
  }
  a = std::atoi(parts[2].c_str());
  b = std::atoi(parts[0].c_str());
  c = std::atoi(parts[1].c_str());
}

bool ParseTimeZoneSuffix(std::string& text, DateTimeSpan& span)
{
  span = DateTimeSpan{};
  if (text.find('(') == std::string::npos)
    return false;
  boost::algorithm::trim_right(text);
  // Searched again after the trimming. Everything from the first '(' on is taken as the zone and
  // leaves `text`, even when no number can be read from it.
  const auto open = text.find('(');
  std::string zone = text.substr(open);
  text.erase(open);
  boost::algorithm::trim_right(text);

  if (boost::algorithm::iequals(zone, "(gmt)")) {
    // Both calendar times come from this one reading of the clock, so their difference is purely
    // the zone's offset: -2/24 where local time is two hours ahead of UTC.
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    std::tm local{};
    gmtime_r(&now, &utc);
    localtime_r(&now, &local);
    span.days = CalendarDays(utc) - CalendarDays(local);
    span.valid = std::fabs(span.days) <= kMaxSpanDays;
    return true;
  }

  boost::algorithm::trim_if(zone, boost::algorithm::is_any_of("() "));
  const auto colon = zone.find(':');
  const std::string hoursText = zone.substr(0, colon);
  std::string minutesText;
  if (colon != std::string::npos)
    minutesText = zone.substr(colon + 1, zone.find(':', colon + 1) - (colon + 1));
  // The numbers are read without their sign because one sign covers hours and minutes alike:
  // "(-05:30)" gives -5/24 - 30/1440, about -0.229 days.
  int hours = AbsoluteLeadingNumber(hoursText);
  int minutes = AbsoluteLeadingNumber(minutesText);
  // The sign is taken from the text, since the number cannot carry it for zero hours: "(-00:30)"
  // must still give minus 30 minutes.
  if (boost::algorithm::trim_left_copy(hoursText).starts_with('-')) {
    hours = -hours;
    minutes = -minutes;
  }
  span.days = hours / 24.0 + minutes / 1440.0;
  return true;
}

std::string CurrentUtcTimeText()
{
  // A time_t holds whole seconds, so the text has no fraction.
  const std::time_t now = std::chrono::system_clock::to_time_t(UtcNow());
  std::string text = boost::posix_time::to_iso_extended_string(boost::posix_time::from_time_t(now));
  if (const auto t = text.find('T'); t != std::string::npos)
    text[t] = ' ';
  return text;
}

std::string FormatDuration(std::chrono::microseconds duration)
{
  using namespace std::chrono;
  // Cut down to whole milliseconds, not rounded. 1 h 2 min 5.25 s is 3725250 ms and gives
  // "02:05.250".
  const auto total = duration_cast<milliseconds>(duration).count();
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld.%03lld\n", static_cast<long long>((total / 60000) % 60),
                static_cast<long long>((total / 1000) % 60), static_cast<long long>(total % 1000));
  return text;
}

std::chrono::microseconds ElapsedSince(std::chrono::system_clock::time_point start)
{
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now() - start);
}

std::string GetModuleFilePath()
{
  Dl_info info{};
  std::error_code error;
  // Looks up which loaded file contains this very function, which finds a shared library rather
  // than the program that loaded it. The name found may be relative or a link, hence the canonical
  // path.
  if (dladdr(reinterpret_cast<void*>(&GetModuleFilePath), &info) && info.dli_fname && *info.dli_fname) {
    const auto path = std::filesystem::canonical(info.dli_fname, error);
    if (!error)
      return path.string();
  }
  return GetExecutablePath();
}

std::string GetExecutablePath()
{
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : executable.string();
}

std::string GetModuleDirectory()
{
  const std::string file = GetModuleFilePath();
  if (file.empty())
    return {};
  // Joining an empty path is what adds the closing separator.
  return (std::filesystem::path(file).parent_path() / "").string();
}

std::string GetCurrentUserName()
{
  // Asks for the effective user, whose rights the process acts with; this can differ from the user
  // who started it.
  const passwd* entry = getpwuid(geteuid());
  if (!entry || !entry->pw_name)
    return {};
  return std::string(entry->pw_name).substr(0, 99);
}

std::string GetComputerName()
{
  char name[256] = {};
  // One byte is held back and the buffer starts zeroed, so the name ends in a null even if
  // gethostname cuts it short without one.
  if (gethostname(name, sizeof name - 1) != 0)
    return {};
  return std::string(name).substr(0, 99);
}

std::string NewUuidString()
{
  GUID uuid;
  std::string text;
  return CreateUuid(uuid, text) ? text : std::string();
}

// Fills both forms from the same random UUID. An exception from the generator is turned into false
// here, which NewUuidString passes on as an empty text.
bool CreateUuid(GUID& uuid, std::string& text)
{
  try {
    const boost::uuids::uuid made = boost::uuids::random_generator()();
    const auto* bytes = made.data;
    // The bytes are in the order of the text, highest first. Putting the first three fields
    // together by shifts keeps them equal to the printed digits on any byte order: "00112233-..."
    // gives Data1 = 0x00112233.
    uuid.Data1 =
        (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
    uuid.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    uuid.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    std::copy(bytes + 8, bytes + 16, uuid.Data4);
    text = ToUpperCopy(boost::uuids::to_string(made));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string GetSystemErrorText(int error)
{
  // strerror_r would make up a text for an unknown number, so such numbers are sorted out first.
  if (!strerrordesc_np(error))
    return {};
  char buffer[512];
  // The GNU form of strerror_r returns the message, which need not lie in `buffer`; the returned
  // pointer must be used.
  return strerror_r(error, buffer, sizeof buffer);
}

bool IsRightToLeftUILanguage()
{
  const char* locale = nullptr;
  // The usual order of precedence for the message language: the first variable that is set and not
  // empty decides, and the later ones are not read.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = std::getenv(name);
    if (locale && *locale)
      break;
  }
  if (!locale)
    return false;
  const std::string_view text(locale);
  // Keeps the language code alone: "he_IL.UTF-8" becomes "he".
  const std::string language(text.substr(0, text.find_first_of("_.@")));
  static const std::set<std::string, std::less<>> kRightToLeft = {"ar", "fa", "he", "ps", "sd", "ug", "ur", "yi"};
  return kRightToLeft.contains(ToLowerCopy(language));
}

bool IsProtectedModeProcess()
{
  return false;
}

void FlushMessages(std::uint64_t window, UINT msg)
{
  DropMessages(window, msg);
}

int CmdExec(const std::string& program, const std::vector<std::string>& arguments, unsigned timeoutMs, bool quiet)
{
  ReapFinishedChildren();
  std::vector<char*> argv;
  // The pointers borrow from `program` and `arguments`, which outlive the spawn. The program's own
  // path comes first, as argv[0], and a null pointer must end the list.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // The child inherits no descriptor of ours; its standard streams go nowhere.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t child = 0;
  // posix_spawn does not search PATH, so `program` has to be a path. It returns the error number
  // itself instead of setting errno.
  const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);

  if (error != 0) {
    if (quiet)
      return 0;
    QLOG(kLogError) << "Error during CreateProcess: " << program << " " << JoinStrings(arguments, ' ');
    QLOG(kLogError) << "SystemErrMsg: " << GetSystemErrorText(error);
    return error;
  }

  // The steady clock keeps the time-out right when the system time is changed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    // waitpid has no time-out of its own, so the child is polled. It is asked before the deadline
    // is checked, so even a time-out of 0 looks once.
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      if (WIFEXITED(status))
        return WEXITSTATUS(status);
      // A child ended by a signal gives 128 plus the signal number, as shells do: 137 for signal
      // 9.
      return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : status;
    }
    // No status can be had, for example because the process ignores SIGCHLD and the system has
    // already discarded the child; the result is then 0.
    if (done < 0)
      return 0;
    if (std::chrono::steady_clock::now() >= deadline) {
      std::lock_guard lock(g_unreapedMutex);
      // The child is not killed. Its pid is kept so that a later CmdExec call can reap it;
      // otherwise it would stay a zombie after its end for as long as this process runs.
      g_unreaped.push_back(child);
      return kStillActive;
    }
    // The pause keeps the loop from using up a processor; in return an exit may be noticed about 5
    // ms late.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string DescribeRect(std::string_view label, const RECT& rect)
{
  std::ostringstream text;
  text << label << " -"
       << " left/right(width): " << rect.left << "/" << rect.right << "(" << rect.right - rect.left << ")"
       << " top/bottom(height): " << rect.top << "/" << rect.bottom << "(" << rect.bottom - rect.top << ")\n";
  return text.str();
}

std::string RectToString(const RECT& rect)
{
  std::ostringstream text;
  text << "Rectangle -"
       << " Left: " << rect.left << " Top: " << rect.top << " Right: " << rect.right << " Bottom: " << rect.bottom;
  return text.str();
}

std::string DescribeCommandLineInfo(const CCommandLineInfo& info)
{
  std::ostringstream text;
  text << "\n"
       << "ShowSplash      : " << int{info.m_bShowSplash} << "\n"
       << "RunEmbedded     : " << int{info.m_bRunEmbedded} << "\n"
       << "RunAutomated    : " << int{info.m_bRunAutomated} << "\n"
       << "RegisterPerUser : " << int{info.m_bRegisterPerUser} << "\n"
       << "ShellCommand    : " << info.m_nShellCommand << "\n"
       << "FileName        : " << info.m_strFileName << "\n"
       << "PrinterName     : " << info.m_strPrinterName << "\n"
       << "DriverName      : " << info.m_strDriverName << "\n"
       << "PortName        : " << info.m_strPortName << "\n"
       << "ShellCommand    : " << info.m_nShellCommand << "\n";
  return text.str();
}

std::u16string ToWideStatic(std::string_view text)
{
  // Takes the text as UTF-8. Characters above U+FFFF become two UTF-16 units, and invalid
  // sequences are left out, as is the default of Boost.Locale.
  return boost::locale::conv::utf_to_utf<char16_t>(text.data(), text.data() + text.size());
}

}  // namespace GlobalUtil
