/*
 * Checks the metric dictionary through XML files in temporary folders and, for the selection by
 * last node, in memory alone. Where messages are checked, a LogCapture is made after the setup and
 * before the call under test, so that only the messages of interest are compared. Scopes matter
 * here, since destroying a modified dictionary writes its file.
 */
#include "symbols/files/CDomainPathMetricDictionary.h"

#include "symbols/files/tests/SymbolFileFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/Unprivileged.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds a metrics document from pairs of path and value. A null pointer leaves the element out
// while "" writes an empty one, so a case can test the two apart. Nothing is escaped, so the texts
// must be plain.
std::string MetricsFile(const std::vector<std::pair<const char*, const char*>>& entries)
{
  std::string text = "<Metrics><DomainPathMetricList>";
  for (const auto& [path, value] : entries) {
    text += "<DomainPathMetric>";
    if (path)
      text += std::string("<Path>") + path + "</Path>";
    if (value)
      text += std::string("<Value>") + value + "</Value>";
    text += "</DomainPathMetric>";
  }
  return text + "</DomainPathMetricList></Metrics>";
}

TEST(CDomainPathMetricDictionary, FirstRunCreatesAnEmptyFile)
{
  const TempFolder folder("quenda-symbols");
  const std::string path = (folder / "SymbolMetrics.xml").string();
  const LogCapture log;
  CDomainPathMetricDictionary metrics;
  EXPECT_EQ(metrics.Initialize(path), 0);
  EXPECT_FALSE(metrics.IsModified());
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogInfo)),
            std::vector<std::string>{"No DomainPathMetrics file present - creating empty: " + path});
  EXPECT_EQ(FirstLine(path), R"(<?xml version="1.0" encoding="UTF-8"?>)");
  EXPECT_EQ(ChildNamesAt(path, "/Metrics"), std::vector<std::string>{"DomainPathMetricList"});
  EXPECT_EQ(ChildNamesAt(path, "/Metrics/DomainPathMetricList"), std::vector<std::string>{});
}

TEST(CDomainPathMetricDictionary, ReadsItsEntries)
{
  struct Case {
    const char* name;
    std::string text;
    long result;
    // Keys to look up after the load, not the whole content: a 0 may stand for a key not held, as
    // with the empty path.
    std::vector<std::pair<const char*, std::uint32_t>> values;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"no value counts 1, letters 0, the rest its leading number",
       MetricsFile({{"A\\UseCount", nullptr}, {"B\\UseCount", "abc"}, {"C\\UseCount", "12x"}, {"D\\UseCount", ""}}),
       0,
       {{"A\\UseCount", 1}, {"B\\UseCount", 0}, {"C\\UseCount", 12}, {"D\\UseCount", 1}},
       {}},
      {"an empty path is skipped",
       MetricsFile({{"", "5"}, {nullptr, "6"}, {"A\\UseCount", "7"}}),
       0,
       {{"", 0}, {"A\\UseCount", 7}},
       {"<DomainPathMetric> <Path> is empty", "<DomainPathMetric> <Path> is empty"}},
      {"the first of equal paths wins",
       MetricsFile({{"A\\UseCount", "3"}, {"A\\UseCount", "9"}}),
       0,
       {{"A\\UseCount", 3}},
       {}},
      {"minus one reads back as the largest value",
       MetricsFile({{"A\\LastUseTime", "-1"}}),
       0,
       {{"A\\LastUseTime", 4294967295u}},
       {}},
      {"keys held keep their values",
       MetricsFile({{"Held\\UseCount", "1"}, {"B\\UseCount", "2"}}),
       0,
       {{"Held\\UseCount", 40}, {"B\\UseCount", 2}},
       {}},
      {"no Metrics",
       "<Other><DomainPathMetricList/></Other>",
       7,
       {{"Held\\UseCount", 40}},
       {"XML Node not found: <Metrics>"}},
      {"no list",
       "<Metrics><Other/></Metrics>",
       7,
       {{"Held\\UseCount", 40}},
       {"XML Node not found: <DomainPathMetricList>"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const TempFolder folder("quenda-symbols");
    const std::string path = (folder / "Metrics.xml").string();
    CDomainPathMetricDictionary metrics;
    metrics.Initialize(path);
    metrics.SetValue("Held\\UseCount", 40);
    // 40 is saved before the file is replaced, since Load writes pending changes first and would
    // overwrite the case's text. With the flag clear, a 40 found after the load can come only from
    // memory.
    ASSERT_TRUE(metrics.Save());
    WriteWholeFile(path, test.text);
    const LogCapture log;
    EXPECT_EQ(metrics.Load(), test.result);
    for (const auto& [key, value] : test.values)
      EXPECT_EQ(metrics.GetValue(key), value) << key;
    EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)), test.errors);
    EXPECT_FALSE(metrics.IsModified());
  }
}

TEST(CDomainPathMetricDictionary, CountsAndWritesThirtyTwoBits)
{
  const TempFolder folder("quenda-symbols");
  const std::string path = (folder / "Metrics.xml").string();
  {
    CDomainPathMetricDictionary metrics;
    metrics.Initialize(path);
    EXPECT_EQ(metrics.GetValue("A\\UseCount"), 0u);
    EXPECT_EQ(metrics.AddToValue("A\\UseCount", 2), 0);
    EXPECT_TRUE(metrics.IsModified());
    metrics.AddToValue("A\\UseCount", 3);
    EXPECT_EQ(metrics.GetValue("A\\UseCount"), 5u);
    metrics.SetValue("B\\UseCount", 4294967295u);
    metrics.AddToValue("C\\UseCount", 4294967295u);
    // 4294967295 + 2 wraps at 2^32 and leaves 1.
    metrics.AddToValue("C\\UseCount", 2);
    EXPECT_EQ(metrics.GetValue("C\\UseCount"), 1u);
    // 2^31 is the first value whose signed form is negative, so it is written as -2147483648.
    metrics.SetValue("D\\LastUseTime", 2147483648u);
  }
  // Leaving the scope above destroyed the modified dictionary, and that wrote the file.
  EXPECT_EQ(TextsAt(path, "/Metrics/DomainPathMetricList/DomainPathMetric", "Path"),
            std::vector<std::string>{"A\\UseCount"});
  std::vector<std::string> values;
  XmlCursor xml;
  ASSERT_TRUE(xml.Load(path));
  // Each call goes on to the next match, so the values come in file order, which is the ascending
  // key order A to D.
  while (xml.FindPath("//Value"))
    values.push_back(xml.Data());
  EXPECT_EQ(values, (std::vector<std::string>{"5", "-1", "1", "-2147483648"}));

  CDomainPathMetricDictionary back;
  EXPECT_EQ(back.Initialize(path), 0);
  EXPECT_EQ(back.GetValue("B\\UseCount"), 4294967295u);
  EXPECT_EQ(back.GetValue("D\\LastUseTime"), 2147483648u);
  EXPECT_EQ(back.GetCount(), 4u);
}

TEST(CDomainPathMetricDictionary, GivesTheMetricsOfOneKind)
{
  CDomainPathMetricDictionary metrics;
  metrics.SetValue("Street\\Car\\UseCount", 3);
  metrics.SetValue("Street\\Bus\\LastUseTime", 100);
  metrics.SetValue("Street\\Bus\\UseCount", 5);
  // A path of one node is no match for its own name: the call below gives two metrics, not three.
  metrics.SetValue("UseCount", 9);
  const auto counts = metrics.GetMetricsNamed("UseCount");
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0]->ToString(), "Street\\Bus\\UseCount: 5");
  EXPECT_EQ(counts[0]->GetParentPath(), "Street\\Bus");
  EXPECT_EQ(counts[1]->ToString(), "Street\\Car\\UseCount: 3");
  const auto times = metrics.GetMetricsNamed("LastUseTime");
  ASSERT_EQ(times.size(), 1u);
  EXPECT_EQ(times[0]->GetValue(), 100u);
  EXPECT_TRUE(metrics.GetMetricsNamed("Other").empty());
}

TEST(CDomainPathMetricDictionary, KeepsAnUnreadableFileAsBackup)
{
  const TempFolder folder("quenda-symbols");
  const std::string path = (folder / "Metrics.xml").string();
  WriteWholeFile(path, MetricsFile({{"A\\UseCount", "6"}}));
  CDomainPathMetricDictionary metrics;
  ASSERT_EQ(metrics.Initialize(path), 0);
  // The file is changed behind the dictionary, whose flag is clear, so Load does not write first
  // and meets the broken text. The unclosed elements and the control character keep it from
  // parsing.
  WriteWholeFile(path, "<Metrics><DomainPathMetricList>\x01");
  const LogCapture log;
  EXPECT_EQ(metrics.Load(), 1);
  EXPECT_EQ(ReadWholeFile(path + ".bak"), "<Metrics><DomainPathMetricList>\x01");
  EXPECT_EQ(TextsAt(path, "/Metrics/DomainPathMetricList/DomainPathMetric", "Path"),
            std::vector<std::string>{"A\\UseCount"});
  const std::vector<std::string> warnings = LogMessages(log.Text(), LogSeverityTag(kLogWarning));
  ASSERT_EQ(warnings.size(), 2u);
  // rfind at position 0 tests for a prefix, which leaves the parser's own reason open.
  EXPECT_EQ(warnings[0].rfind("XML parser load error: ", 0), 0u) << warnings[0];
  EXPECT_EQ(warnings[1], "Kept the unreadable file as: " + path + ".bak");
}

TEST(CDomainPathMetricDictionary, AnEmptyPathMeansTheUsersFolder)
{
  const TempFolder folder("quenda-symbols");
  // Must be set before Initialize, which asks for the user's folder when the path is empty.
  const ScopedEnv appData("QUENDA_USER_APPDATA", folder.Path().string());
  CDomainPathMetricDictionary metrics;
  EXPECT_EQ(metrics.Initialize(""), 0);
  EXPECT_EQ(std::filesystem::path(metrics.GetPath()).filename(), "Metrics.xml");
  EXPECT_TRUE(std::filesystem::exists(metrics.GetPath()));
  // Only the start is compared, so the file may lie in a subfolder of the one set.
  EXPECT_EQ(std::filesystem::path(metrics.GetPath()).parent_path().string().rfind(folder.Path().string(), 0), 0u);
}

TEST(CDomainPathMetricDictionary, AFailedSaveStaysModified)
{
  const TempFolder folder("quenda-symbols");
  const std::string path = (folder / "Metrics.xml").string();
  {
    CDomainPathMetricDictionary first;
    // Creates the file while the folder can still be written, so that the later Initialize finds
    // one and need not save.
    first.Initialize(path);
  }
  // Permission bits do not bind a privileged user, for whom the save would succeed.
  RunUnprivileged({folder.Path()}, [&] {
    // Neither a file beside it nor the file itself can be written.
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    const LogCapture log;
    CDomainPathMetricDictionary metrics;
    // Reading is still allowed and nothing is pending, so the load succeeds without a write.
    EXPECT_EQ(metrics.Initialize(path), 0);
    metrics.AddToValue("A\\UseCount", 1);
    EXPECT_FALSE(metrics.Save());
    EXPECT_TRUE(metrics.IsModified());
    // Counted before the dictionary is destroyed, because its destructor tries the failed save
    // again.
    EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)).size(), 1u);
  });
}

}  // namespace
