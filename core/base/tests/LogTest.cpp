/*
 * Exercises the log through its files and its gates. The fixture's tests share the process-wide
 * Log instance, which is destroyed around each test so that Init can open a new file in that
 * test's folder; the gate tests build Log objects of their own instead. Records are written by
 * QLOG, LogStatement or Write, then read back as lines and checked for tag, time stamps, scope and
 * text. The last tests cover the record flags and the way LogListingFlags changes them for a while
 * and restores them.
 */
#include "core/base/Log.h"

#include "core/app/ModuleAppName.h"
#include "core/base/LogListingFlags.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <regex>
#include <stdexcept>
#include <unistd.h>

namespace {

std::vector<std::string> Lines(const std::string& text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The first bracket holds a tag padded to four characters, or the bare number for a severity
// without a tag. The scope bracket may be empty, as it is for records made by Write.
const std::regex kRecordLine(R"(^\[(TMG|DBG[1-5]|DBG |MBX |TRC |MET |INF |WRN |EXC |ERR |FTL |LASTVAL|\d+)\] )"
                             R"(\[\d{4}-\d\d-\d\d, \d\d:\d\d:\d\d\.\d{6}\] \[\d+:\d\d:\d\d\] \[.*\] .*)");

// Init does nothing on a log that is already initialised, so a leftover instance would keep
// writing to the previous test's folder. Destroying it on both sides also shields tests outside
// this fixture.
class LogTest : public ::testing::Test {
protected:
  void SetUp() override { Log::DestroyInstance(); }
  void TearDown() override { Log::DestroyInstance(); }

  // Opens the process log in a fresh folder and returns the text written to its file so far.
  std::string Contents() const
  {
    // Gives an empty string unless the folder holds exactly one file, so a missing log or a second
    // one makes the text checks fail.
    const auto files = FilesIn(m_folder.Path());
    return files.size() == 1 ? ReadWholeFile(files.front()) : std::string();
  }

  // TearDown runs before members are destroyed, so the log instance is gone before this folder
  // object is.
  TempFolder m_folder;
};

std::string Outer(int& innerLine);

// The two functions' names as this compiler spells them (GCC and clang differ), which the log records.
std::string g_innerName;
// Inner and Outer fill these names when they run, so they can be used in expectations only after
// Outer has been called.
std::string g_outerName;

std::string Inner(int& innerLine)
{
  g_innerName = __PRETTY_FUNCTION__;
  // Must stay directly above the QLOG line, because the + 1 stands for that next line.
  innerLine = __LINE__ + 1;
  QLOG(kLogWarning) << "inner";
  return "outer";
}

std::string Outer(int& innerLine)
{
  g_outerName = __PRETTY_FUNCTION__;
  // Inner runs as an operand of this statement, while Outer's scope is already open. Its record is
  // therefore written first and carries Outer's scope in front of its own; the returned "outer"
  // then becomes the text of this record.
  QLOG(kLogError) << Inner(innerLine);
  return {};
}

TEST_F(LogTest, SeverityTagsAndRecordLayout)
{
  ASSERT_TRUE(Log::Instance().Init(m_folder.Path().string()));
  const struct {
    int severity;
    const char* tag;
  } cases[] = {{0, "TMG"},   {1, "DBG5"},  {3, "DBG3"},  {5, "DBG1"},     {6, "DBG "},
               {7, "MBX "},  {8, "TRC "},  {9, "MET "},  {10, "INF "},    {11, "WRN "},
               {12, "EXC "}, {13, "ERR "}, {14, "FTL "}, {15, "LASTVAL"}, {20, "20"}};
  // Building LogStatement directly goes round the checks in QLOG, so severities that a new log has
  // switched off, such as 0 and 5, still produce records. The path is there to show that only the
  // file's base name is logged.
  for (const auto& c : cases)
    LogStatement(c.severity, "void Caller()", "/src/core/Caller.cpp", 7).Stream() << "sev " << c.severity;

  const auto lines = Lines(Contents());
  for (const auto& c : cases) {
    // Starts at the bracket closing the timer field and runs to the end of the line. Keeping "sev
    // " in it separates the numbers: a line ending in "sev 11" does not end in "sev 1".
    const std::string suffix = "] [void Caller() (Caller.cpp:7)] sev " + std::to_string(c.severity);
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      // The length test comes first because the unsigned subtraction would wrap on a line shorter
      // than the suffix, such as a banner line.
      return line.size() > suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
    });
    ASSERT_NE(found, lines.end()) << c.tag;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    EXPECT_EQ(found->rfind("[" + std::string(c.tag) + "] ", 0), 0u) << *found;
    EXPECT_TRUE(std::regex_match(*found, kRecordLine)) << *found;
    // Also requires the record to be written within ten seconds of the timer's start.
    EXPECT_NE(found->find("] [00:00:0"), std::string::npos) << "timer with two-digit hours: " << *found;
  }
}

TEST_F(LogTest, LevelGate)
{
  Log log;
  const struct {
    int severity;
    bool enabled;
  } cases[] = {{0, false}, {5, false}, {6, true}, {10, true}, {14, true}};
  for (const auto& c : cases)
    EXPECT_EQ(log.IsLevelEnabled(c.severity), c.enabled) << c.severity;
  // The gate accepts 0 to 14 only, although a record with severity 15 can be written and has a
  // tag.
  EXPECT_THROW(log.IsLevelEnabled(15), std::out_of_range);
  log.EnableLevel(3, true);
  log.SetDefaultLevels();
  EXPECT_TRUE(log.IsLevelEnabled(3)) << "default levels clear nothing";
}

TEST_F(LogTest, SourceGate)
{
  // At severity 3 a file passes if its base name was enabled, whatever its letter case or path
  // separator, or if debug is on for all sources. At severity 6 the source list plays no part:
  // FileUtil.cpp passes even though only other.cpp is enabled.
  const struct {
    std::vector<std::string> sources;
    bool debugAll;
    int severity;
    const char* file;
    bool expected;
  } cases[] = {
      {{"fileutil.cpp"}, false, 3, "C:\\src\\FileUtil.cpp", true},
      {{"fileutil.cpp"}, false, 3, "/work/core/FILEUTIL.CPP", true},
      {{"fileutil.cpp"}, false, 3, "C:\\src\\Other.cpp", false},
      {{}, false, 3, "C:\\src\\FileUtil.cpp", false},
      {{}, true, 3, "C:\\src\\FileUtil.cpp", true},
      {{}, false, 6, "C:\\src\\FileUtil.cpp", true},
      {{"other.cpp"}, false, 6, "FileUtil.cpp", true},
  };
  for (const auto& c : cases) {
    // A new log for each case keeps enabled sources from carrying over to the next.
    Log log;
    for (const auto& source : c.sources)
      log.EnableSource(source);
    log.SetDebugAll(c.debugAll);
    EXPECT_EQ(log.IsSourceEnabled(c.severity, c.file), c.expected) << c.file << " level " << c.severity;
  }
}

TEST_F(LogTest, GatesComeBeforeFormatting)
{
  ASSERT_TRUE(Log::Instance().Init(m_folder.Path().string()));
  int evaluated = 0;
  // Counts how often a streamed operand is evaluated. A closed gate must skip the whole
  // expression, so costly or side-effecting operands do not run for a record that is not written.
  auto count = [&] { return ++evaluated; };
  QLOG(kLogDebug3) << count();
  QLOG_SRC(kLogDebug3, "FileUtil.cpp") << count();
  EXPECT_EQ(evaluated, 0);
  QLOG(kLogInfo) << count();
  EXPECT_EQ(evaluated, 1);
}

TEST_F(LogTest, ScopesOfWriteAndOfStatements)
{
  ASSERT_TRUE(Log::Instance().Init(m_folder.Path().string()));
  // Write has no enclosing statement here, so the scope bracket stays empty. It applies the level
  // gate itself, which drops the debug record below.
  Log::Instance().Write(kLogInfo, "Script.cpp", "from a script");
  Log::Instance().Write(kLogDebug2, "Script.cpp", "never written");
  int innerLine = 0;
  Outer(innerLine);

  const std::string text = Contents();
  EXPECT_NE(text.find("] [] from a script\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("never written"), std::string::npos);

  // The record should read like "[Outer (LogTest.cpp:N)->Inner (LogTest.cpp:M)] inner", with the
  // enclosing scope first and M taken from innerLine.
  const std::string inner = g_innerName + " (LogTest.cpp:" + std::to_string(innerLine) + ")";
  const auto lines = Lines(text);
  const auto innerRecord = std::find_if(lines.begin(), lines.end(),
                                        [](const std::string& l) { return l.find("] inner") != std::string::npos; });
  ASSERT_NE(innerRecord, lines.end());
  EXPECT_TRUE(innerRecord->starts_with("[WRN ] ")) << *innerRecord;
  EXPECT_NE(innerRecord->find("[" + g_outerName + " (LogTest.cpp:"), std::string::npos) << *innerRecord;
  EXPECT_NE(innerRecord->find(")->" + inner + "] inner"), std::string::npos) << *innerRecord;
  EXPECT_NE(text.find("(LogTest.cpp:"), std::string::npos);
  // This record is written after Inner has returned, so its scope must name Outer alone.
  const auto outerRecord =
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.ends_with("] outer"); });
  ASSERT_NE(outerRecord, lines.end());
  EXPECT_EQ(outerRecord->find("->"), std::string::npos) << "the inner scope is closed again: " << *outerRecord;
}

TEST_F(LogTest, FileNameAndBanner)
{
  SetModuleAppName("Editor");
  ASSERT_TRUE(Log::Instance().Init(m_folder.Path().string()));
  // The name is process-wide, so it is cleared at once for later tests. The file name and the
  // banner still say Editor because they were made during Init.
  SetModuleAppName("");
  const auto files = FilesIn(m_folder.Path());
  ASSERT_EQ(files.size(), 1u);
  const std::string name = files.front().filename().string();
  EXPECT_TRUE(std::regex_match(
      name, std::regex(R"(tmp-Editor \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d )" + std::to_string(getpid()) + R"(\.log)")))
      << name;
  EXPECT_EQ(Log::Instance().GetFilePath(), files.front().string());

  const auto lines = Lines(Contents());
  const std::string dashes(79, '-');
  ASSERT_GE(lines.size(), 9u);
  // The banner is a single record whose text begins with a line break: the first line holds only
  // the record's prefix, and the following lines have none.
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\[INF \] \[[^\]]+\] \[00:00:00\] \[\] )"))) << lines[0];
  EXPECT_EQ(lines[1], dashes);
  EXPECT_TRUE(std::regex_match(
      lines[2], std::regex(R"(Log initialized at   : \d{4}-[A-Z][a-z]{2}-\d\d \d\d:\d\d:\d\d(\.\d{6})?)")))
      << lines[2];
  EXPECT_EQ(lines[3], "Application          : Editor");
  // Has the shape of __DATE__ and __TIME__, where a day below ten is padded with a space instead
  // of a zero.
  EXPECT_TRUE(
      std::regex_match(lines[4], std::regex(R"(Compiled             : [A-Z][a-z]{2} [ \d]\d \d{4} \d\d:\d\d:\d\d)")))
      << lines[4];
  EXPECT_TRUE(std::regex_match(lines[5], std::regex(R"(Running under thread : \d{4,})"))) << lines[5];
  EXPECT_TRUE(lines[6].starts_with("Execution folder     : /")) << lines[6];
  EXPECT_TRUE(lines[7].starts_with("User name            : ")) << lines[7];
  EXPECT_EQ(lines[8], dashes);
}

TEST_F(LogTest, SecondInitChangesNothing)
{
  TempFolder other;
  ASSERT_TRUE(Log::Instance().Init(m_folder.Path().string()));
  const std::string path = Log::Instance().GetFilePath();
  // The second call still reports success, but neither moves the log nor creates a file in the
  // other folder.
  EXPECT_TRUE(Log::Instance().Init(other.Path().string()));
  EXPECT_EQ(Log::Instance().GetFilePath(), path);
  EXPECT_TRUE(FilesIn(other.Path()).empty());
}

TEST_F(LogTest, EmptyFolderUsesTheApplicationDataFolder)
{
  // With an empty folder argument, Init builds the path from this variable, then "Log", then the
  // application name.
  ScopedEnv appData("QUENDA_USER_APPDATA", m_folder.Path().string());
  SetModuleAppName("Editor");
  ASSERT_TRUE(Log::Instance().Init(""));
  SetModuleAppName("");
  const auto folder = m_folder.Path() / "Log" / "Editor";
  ASSERT_EQ(FilesIn(folder).size(), 1u);
  EXPECT_EQ(std::filesystem::path(Log::Instance().GetFilePath()).parent_path(), folder);
}

TEST_F(LogTest, ApplicationNameDefaults)
{
  SetModuleAppName("");
  ASSERT_TRUE(Log::Instance().Init(m_folder.Path().string()));
  EXPECT_EQ(Log::Instance().GetApplicationName(), "Default");
}

TEST_F(LogTest, FolderThatCannotBeCreated)
{
  // A plain file stands where a parent folder is needed, so creating "logs" below it fails
  // whatever the user's permissions are.
  WriteWholeFile(m_folder.Path() / "plain", "x");
  EXPECT_TRUE(Log::Instance().Init((m_folder.Path() / "plain" / "logs").string()));
  EXPECT_TRUE(Log::Instance().IsInitialized());
  QLOG(kLogError) << "goes nowhere";
  EXPECT_TRUE(Log::Instance().Init(m_folder.Path().string())) << "marked initialised: a later call does nothing";
  // The one file is "plain" itself, so the second Init has opened no log here.
  EXPECT_EQ(FilesIn(m_folder.Path()).size(), 1u);
}

}  // namespace

namespace {

TEST(LogRecordFlags, ANewLogHasFlagsOneFourAndSevenOn)
{
  Log log;
  // The leftmost character is the highest flag, 9, and the rightmost is flag 0. The ones here are
  // flags 7, 4 and 1.
  EXPECT_EQ(log.GetRecordFlags(), Log::RecordFlags("0010010010"));
  log.SetRecordFlag(9, true);
  log.SetRecordFlag(1, false);
  EXPECT_EQ(log.GetRecordFlags(), Log::RecordFlags("1010010000"));
  // The count is one past the last valid flag, 9.
  EXPECT_THROW(log.SetRecordFlag(Log::kRecordFlagCount, true), std::out_of_range);
}

TEST(LogRecordFlags, AListingSwitchesOneSixSevenAndEightOffAndPutsTheSetBack)
{
  Log::DestroyInstance();
  struct Case {
    const char* name;
    Log::RecordFlags before;
    Log::RecordFlags during;
  };
  // A listing only clears flags: from 7, 4 and 1 just 4 stays on, and from an empty set nothing is
  // switched on.
  const Case cases[] = {
      {"a new log's flags", Log::RecordFlags("0010010010"), Log::RecordFlags("0000010000")},
      {"every flag", Log::RecordFlags().set(), Log::RecordFlags("1000111101")},
      {"none", Log::RecordFlags(), Log::RecordFlags()},
  };
  for (const Case& c : cases) {
    Log::Instance().SetRecordFlags(c.before);
    {
      // The inner block sets the listing's lifetime: construction changes the flags, and leaving
      // the block restores the saved set.
      const LogListingFlags listing;
      // The process's one set: whatever else writes meanwhile takes the listing's flags.
      EXPECT_EQ(Log::Instance().GetRecordFlags(), c.during) << c.name;
    }
    EXPECT_EQ(Log::Instance().GetRecordFlags(), c.before) << c.name;
  }
  Log::DestroyInstance();
}

}  // namespace
