/*
 * Pins the results of GlobalUtil's helpers, mostly through tables of input and expected output, so
 * a changed rule shows up as one named row. Tests that depend on the environment, the time zone or
 * the clock replace these for a limited scope and put them back, because they are shared by the
 * whole process. The program-launching tests use a fixture with a captured log and a temporary
 * folder, and the last test works on a real message queue.
 */
#include "core/base/GlobalUtil.h"

#include "afx/MessageTarget.h"
#include "core/app/CCommandLineInfo.h"
#include "core/seams/module/UtcClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempFolder.h"

#include <ctime>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <regex>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A smaller rank is a closer match: 0 for equal texts, 1 for the same words in another order, 2
// for one whole word, and larger numbers for parts of words. 2147483647 means no match, which is
// also the result for an empty search or a difference in case. A search word that is not found
// does not spoil another that is: "XYZ CA" ranks like "CA".
TEST(GlobalUtilTest, SearchMatchRank)
{
  const struct {
    const char* name;
    const char* search;
    int rank;
  } cases[] = {
      {"RED CAR", "CAR", 2},    {"RED CAR", "RE", 4},       {"RED CAR", "AR", 8},      {"CAR", "CA", 3},
      {"CAR", "CAR", 0},        {"CAR", "XYZ", 2147483647}, {"RED CAR", "CAR RED", 1}, {"RED CAR", "red", 2147483647},
      {"SCARF", "CAR", 6},      {"CAR", "XYZ CA", 3},       {"RED_CAR/BIG", "BIG", 2}, {"CAR", "", 2147483647},
      {"RED CAR", "AR XYZ", 8},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GlobalUtil::GetSearchMatchRank(c.name, c.search), c.rank) << c.name << " / " << c.search;
}

TEST(GlobalUtilTest, XmlNamesAndHtmlColors)
{
  // A bracketed part is dropped with its content, an unclosed bracket alone loses only the
  // bracket, and a name that would start with a digit gets an underscore in front.
  const std::pair<const char*, const char*> names[] = {{"1st [old] Name!", "_1stName"},
                                                       {"a]b[c]d", "abcd"},
                                                       {"", ""},
                                                       {"[x][y]Field-2_b", "Field-2_b"},
                                                       {"[open", "open"}};
  for (const auto& [text, name] : names)
    EXPECT_EQ(GlobalUtil::MakeXmlName(text), name) << text;

  // COLORREF keeps red in the lowest byte, so the bytes come out reversed against the text.
  // 0x1000000 lies just above the 24-bit colours and reports a text without "#". Short and long
  // numbers are still read: "#abc" is 0x000ABC, and of "#123456789" the low 24 bits 0x456789
  // remain.
  const std::pair<const char*, COLORREF> colors[] = {
      {"#FF0000", 0x0000FF}, {"#00FF00", 0x00FF00}, {"#0000ff", 0xFF0000},  {"FF0000", 0x1000000},
      {"", 0x1000000},       {"#abc", 0xBC0A00},    {"# 102030", 0x302010}, {"#123456789", 0x896745}};
  for (const auto& [text, color] : colors)
    EXPECT_EQ(GlobalUtil::ParseHtmlColor(text), color) << text;
}

TEST(GlobalUtilTest, SplittingAndJoining)
{
  // Empty pieces are dropped wherever they occur, at the ends as well as between two separators.
  EXPECT_THAT(GlobalUtil::SplitString(",,a,,b,", ","), ElementsAre("a", "b"));
  EXPECT_THAT(GlobalUtil::SplitString("", ","), IsEmpty());
  EXPECT_EQ(GlobalUtil::CountTokens(" a b  c ", " "), 3u);
  EXPECT_EQ(GlobalUtil::JoinStrings({"a", "b"}, '\\'), "a\\b");
  EXPECT_EQ(GlobalUtil::JoinStrings({}, '\\'), "");

  std::vector<std::string> list = {"keep"};
  GlobalUtil::SplitStringInto("x;y", list, ";");
  // The earlier content is gone: this function replaces the list, whereas SplitWords below adds to
  // it.
  EXPECT_THAT(list, ElementsAre("x", "y"));

  std::vector<std::string> words = {"first"};
  GlobalUtil::SplitWords("  red car|blue_ van , ", words, "", true);
  EXPECT_THAT(words, ElementsAre("first", "RED", "CAR", "BLUE", "VAN")) << "appends, trims, upper-cases";
  std::set<std::string> set;
  GlobalUtil::SplitWordsIntoSet("b a b", set, " ", false);
  EXPECT_THAT(set, ElementsAre("a", "b"));

  // Elements count from 0, both kinds of slash separate them, and an index past the last one gives
  // an empty text.
  EXPECT_EQ(GlobalUtil::GetPathElement("Root\\Mid\\Leaf", 1), "Mid");
  EXPECT_EQ(GlobalUtil::GetPathElement("Root/Mid\\Leaf", 2), "Leaf");
  EXPECT_EQ(GlobalUtil::GetPathElement("Root\\Mid\\Leaf", 3), "");
}

TEST(GlobalUtilTest, TextTests)
{
  // The check is looser than a conversion: an empty text, "12-3" and commas at the ends pass,
  // while a comma between digits does not. Callers cannot take true as a promise that the text
  // converts.
  const std::pair<const char*, bool> numbers[] = {{"-12.5", true}, {",125,", true}, {"", true},    {"1.2.3", false},
                                                  {"12-3", true},  {"--1", false},  {"1a", false}, {"1,000", false}};
  for (const auto& [text, accepted] : numbers)
    EXPECT_EQ(GlobalUtil::IsNumberText(text), accepted) << text;

  // Case is ignored and an underscore separates words, so "red_car" contains the word but "redcar"
  // does not.
  EXPECT_TRUE(GlobalUtil::ContainsWord("The red_car", "CAR"));
  EXPECT_FALSE(GlobalUtil::ContainsWord("The redcar", "car"));
  EXPECT_FALSE(GlobalUtil::ContainsWord("", "car"));
  EXPECT_TRUE(GlobalUtil::ContainsText("abc", "bc"));
  EXPECT_FALSE(GlobalUtil::ContainsText("abc", ""));
  EXPECT_TRUE(GlobalUtil::IsLetters(""));
  EXPECT_EQ(GlobalUtil::PadWithSpaces("x"), " x ");
  EXPECT_EQ(GlobalUtil::KeepOnlyChars("a1-b2.c3", "0123456789."), "12.3");
  // The two accented letters share their first byte, so a filter working on bytes would leave a
  // stray C3 for the second.
  EXPECT_EQ(GlobalUtil::KeepOnlyChars("x\xC3\xA9y\xC3\xA8", "\xC3\xA9"), "\xC3\xA9") << "whole characters only";

  const struct {
    const char* text;
    int a, b, c;
  } dates[] = {{"12/25/2017", 2017, 12, 25}, {"1-2-3", 3, 1, 2}, {"1/2", 0, 0, 0}, {"10:20:30 x", 0, 0, 0}};
  for (const auto& d : dates) {
    // Started at -1 so that the zeros expected for unreadable texts prove the function wrote them.
    // The results come as year, month, day from a text in month, day, year order, and the year is
    // taken as written: "1-2-3" gives year 3.
    int a = -1, b = -1, c = -1;
    GlobalUtil::ParseDateParts(d.text, a, b, c);
    EXPECT_EQ(std::tie(a, b, c), std::tie(d.a, d.b, d.c)) << d.text;
  }
}

TEST(GlobalUtilTest, TimeZoneSuffix)
{
  // The sign covers hours and minutes together: -05:30 is -5.5, and -00:45 keeps its minus
  // although the hour is zero. Without a sign the offset is positive.
  const struct {
    const char* text;
    const char* rest;
    double hours;
  } cases[] = {{"10:00 (-05:30)", "10:00", -5.5},
               {"10:00 (+02:00)", "10:00", 2},
               {"x (02:00) ", "x", 2},
               {"(-00:45)", "", -0.75}};
  for (const auto& c : cases) {
    // A fresh copy, since the function cuts the suffix and the blanks around it from the text it
    // is given.
    std::string text = c.text;
    DateTimeSpan span;
    EXPECT_TRUE(GlobalUtil::ParseTimeZoneSuffix(text, span)) << c.text;
    EXPECT_EQ(text, c.rest);
    EXPECT_NEAR(span.days * 24, c.hours, 1e-9) << c.text;
    EXPECT_TRUE(span.valid);
  }

  std::string plain = "10:00";
  // Starts with a value other than 0, so the check below shows that a text without a suffix resets
  // the span.
  DateTimeSpan span{3, false};
  EXPECT_FALSE(GlobalUtil::ParseTimeZoneSuffix(plain, span));
  EXPECT_EQ(span.days, 0);
  EXPECT_EQ(plain, "10:00");

  {
    ScopedTimeZone zone("EST5");  // five hours behind UTC, no daylight saving
    std::string gmt = "10:00 (GMT)";
    EXPECT_TRUE(GlobalUtil::ParseTimeZoneSuffix(gmt, span));
    EXPECT_EQ(gmt, "10:00");
    // GMT stands for the distance from local time to UTC, which is plus five hours in this zone.
    EXPECT_NEAR(span.days, 5.0 / 24, 1e-9);
  }
}

TEST(GlobalUtilTest, TimeTexts)
{
  using namespace std::chrono;
  // Whole hours are left out and minutes start again: 1 h 2 min 3.456 s shows as 02:03.456. Below
  // a millisecond the value is cut, not rounded, as the next case shows.
  EXPECT_EQ(GlobalUtil::FormatDuration(hours(1) + minutes(2) + microseconds(3456000)), "02:03.456\n");
  EXPECT_EQ(GlobalUtil::FormatDuration(microseconds(999)), "00:00.000\n");
  EXPECT_TRUE(std::regex_match(GlobalUtil::CurrentUtcTimeText(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
  // The result counts microseconds. Only a lower bound is tested, because a busy machine may take
  // any time longer.
  EXPECT_GE(GlobalUtil::ElapsedSince(system_clock::now() - seconds(2)).count(), 2000000);
}

TEST(GlobalUtilTest, UtcTimeTextFollowsTheInstalledClock)
{
  // 2026-03-01 04:05:06.7 UTC: the fraction is cut, the date and time are UTC whatever the zone.
  const auto moment = std::chrono::system_clock::time_point(std::chrono::milliseconds(1772337906700));
  // Five hours behind UTC the local date would still be 28 February, so using local time by
  // mistake would change both halves of the text.
  ScopedTimeZone zone("EST5");
  const UtcClock previous = InstallUtcClock([moment] { return moment; });
  const std::string text = GlobalUtil::CurrentUtcTimeText();
  // Put back before the check, so the fixed clock cannot reach later tests whatever the outcome.
  InstallUtcClock(previous);
  EXPECT_EQ(text, "2026-03-01 04:05:06");
}

TEST(GlobalUtilTest, IdentityAndSystem)
{
  const std::string uuid = GlobalUtil::NewUuidString();
  EXPECT_TRUE(std::regex_match(uuid, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")))
      << uuid;
  EXPECT_NE(uuid, GlobalUtil::NewUuidString());
  GUID guid;
  std::string text;
  ASSERT_TRUE(GlobalUtil::CreateUuid(guid, text));
  char expected[16];
  // The first 13 characters tie the text to the binary value: eight hexadecimal digits of Data1, a
  // dash and four of Data2.
  std::snprintf(expected, sizeof expected, "%08X-%04X", guid.Data1, guid.Data2);
  EXPECT_TRUE(text.starts_with(expected)) << text;

  EXPECT_FALSE(GlobalUtil::GetCurrentUserName().empty());
  EXPECT_FALSE(GlobalUtil::GetComputerName().empty());
  EXPECT_TRUE(GlobalUtil::GetModuleDirectory().ends_with("/core/"));
  EXPECT_FALSE(GlobalUtil::GetSystemErrorText(ENOENT).empty());
  // An unknown error number gives an empty text, not a generic message with the number in it.
  EXPECT_EQ(GlobalUtil::GetSystemErrorText(99999), "");
  EXPECT_FALSE(GlobalUtil::IsProtectedModeProcess());

  const std::pair<const char*, bool> languages[] = {
      {"he_IL.UTF-8", true}, {"ar", true}, {"en_US.UTF-8", false}, {"fr_FR@euro", false}, {"C", false}};
  // LC_ALL outranks LC_MESSAGES, so the test controls both; a value inherited from the environment
  // could otherwise decide every row.
  ScopedEnv all("LC_ALL", "");
  for (const auto& [locale, rightToLeft] : languages) {
    ScopedEnv messages("LC_MESSAGES", locale);
    EXPECT_EQ(GlobalUtil::IsRightToLeftUILanguage(), rightToLeft) << locale;
  }
}

TEST(GlobalUtilTest, DescriptionsAndWideText)
{
  // Width and height are differences of the edges: 110 - 10 = 100 and 70 - 20 = 50.
  const RECT rect{10, 20, 110, 70};
  EXPECT_EQ(GlobalUtil::DescribeRect("Print", rect),
            "Print - left/right(width): 10/110(100) top/bottom(height): 20/70(50)\n");
  EXPECT_EQ(GlobalUtil::RectToString(rect), "Rectangle - Left: 10 Top: 20 Right: 110 Bottom: 70");

  CCommandLineInfo info;
  info.m_strFileName = "a.kvd";
  EXPECT_EQ(GlobalUtil::DescribeCommandLineInfo(info),
            "\nShowSplash      : 1\nRunEmbedded     : 0\nRunAutomated    : 0\nRegisterPerUser : 0\n"
            "ShellCommand    : 0\nFileName        : a.kvd\nPrinterName     : \nDriverName      : \n"
            "PortName        : \nShellCommand    : 0\n");

  std::string longText;
  // A long text shows that the conversion is not limited to a small buffer. The 2000 letters and
  // the two-byte é make 2002 bytes but 2001 UTF-16 units.
  for (int i = 0; i < 2000; ++i)
    longText += static_cast<char>('a' + i % 26);
  longText += "\xC3\xA9";  // é
  const std::u16string wide = GlobalUtil::ToWideStatic(longText);
  ASSERT_EQ(wide.size(), 2001u);
  EXPECT_EQ(wide[1999], u'a' + 1999 % 26);
  EXPECT_EQ(wide[2000], u'\u00e9');
  const std::u16string other = GlobalUtil::ToWideStatic("x");
  EXPECT_EQ(wide.size(), 2001u) << "a later conversion leaves the first result alone";
  EXPECT_EQ(other, u"x");
}

// Log capture and folder are members, so each test starts with its own pair and both last until
// its checks are done.
class CmdExecTest : public ::testing::Test {
protected:
  std::string LogText() const { return m_log.Text(); }

  LogCapture m_log;
  TempFolder m_folder;
};

TEST_F(CmdExecTest, RunsAProgramWithoutAShell)
{
  EXPECT_EQ(GlobalUtil::CmdExec("/bin/sh", {"-c", "exit 7"}, 5000, false), 7);
  // Through a shell the semicolon would start a second command and create "injected"; passed
  // directly, the whole text is one file name.
  const std::string marker = m_folder / "made; touch injected";
  EXPECT_EQ(GlobalUtil::CmdExec("/usr/bin/touch", {marker}, 5000, false), 0);
  EXPECT_TRUE(std::filesystem::exists(marker)) << "the argument is one file name, not shell text";
  EXPECT_FALSE(std::filesystem::exists(m_folder / "injected"));
  // The limit of 50 ms ends long before the five-second sleep, and 259 is the result for a program
  // still running then.
  EXPECT_EQ(GlobalUtil::CmdExec("/bin/sleep", {"5"}, 50, false), 259);
}

TEST_F(CmdExecTest, AProgramThatCannotStart)
{
  // The quiet run comes first because the log keeps growing: after the other call, the check for a
  // missing record could not succeed.
  EXPECT_EQ(GlobalUtil::CmdExec("/no/such/program", {"a"}, 1000, true), 0);
  EXPECT_EQ(LogText().find("CreateProcess"), std::string::npos) << "quiet: no record";
  // With quiet off the system's error number is returned, and two records are written: the command
  // line with its arguments joined by blanks, and the system's text for the error.
  EXPECT_EQ(GlobalUtil::CmdExec("/no/such/program", {"a", "b"}, 1000, false), ENOENT);
  const std::string log = LogText();
  EXPECT_NE(log.find("[ERR ] "), std::string::npos);
  EXPECT_NE(log.find("] Error during CreateProcess: /no/such/program a b\n"), std::string::npos) << log;
  EXPECT_NE(log.find("] SystemErrMsg: " + GlobalUtil::GetSystemErrorText(ENOENT) + "\n"), std::string::npos) << log;
}

}  // namespace

TEST(GlobalUtilTest, FlushMessagesRemovesOnlyThatMessageOfThatWindow)
{
  std::vector<UINT> seen;
  QueuedMessageTarget window([&](UINT msg, WPARAM, LPARAM) { seen.push_back(msg); });
  // Posting only queues the messages; nothing reaches the window before Pump.
  PostMessage(window.Id(), 1894, 0, 0);
  PostMessage(window.Id(), 1725, 0, 0);
  PostMessage(window.Id(), 1894, 0, 0);
  GlobalUtil::FlushMessages(window.Id(), 1894);
  // Names a message that is waiting, but not its window, so it must leave that message in the
  // queue.
  GlobalUtil::FlushMessages(0, 1725);
  window.Pump();
  // Both 1894 messages are gone, the one posted before 1725 and the one after it.
  EXPECT_EQ(seen, std::vector<UINT>{1725});
}
