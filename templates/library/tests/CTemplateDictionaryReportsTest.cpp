/*
 * Compares the text of the dictionary's four log reports: the catalogue, its brief form, the
 * collection summary and the verbose listing. A test fills the dictionary, runs a report through a
 * pointer to its method, and looks at the information records added to the log by that call. The
 * reports change the log's record flags while they write, so the tests also check that the flags
 * are back afterwards and that a log refusing information receives nothing. The log is a single
 * shared instance, so flags and levels set in a test act on each later report in it.
 */
#include "core/base/Log.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/library/tests/TemplateDictionaryFixture.h"
#include "templates/records/CTemplateInfo.h"
#include "tests/support/LogRecords.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The catalogue and its brief form share this frame and differ in the header line, which has Label
// in one and Name in the other.
constexpr char kCatalogStart[] = "****** Start Printing Template Catalog ******";
constexpr char kCatalogEnd[] = "****** End Printing Template Catalog ******";
constexpr char kSummaryStart[] = "****** Start Printing Collection Summary ******";
constexpr char kSummaryEnd[] = "****** End Printing Collection Summary ******";
constexpr char kVerboseStart[] = "****** Start Printing Template Dictionary ******";
constexpr char kVerboseEnd[] = "****** End Printing Template Dictionary ******";
constexpr char kCatalogHeader[] = "|Collection|Diagram|Group|Label|Description|SortWeight|Keywords";
constexpr char kBriefHeader[] = "|Collection|Diagram|Group|Name|Description|SortWeight|Keywords";

class TemplateDictionaryReports : public TemplateDictionaryFixture, public ::testing::Test {
protected:
  // Returns the inserted record itself, so a test can add a description or keywords afterwards and
  // still find them in the report.
  std::shared_ptr<CTemplateInfo> Add(const std::string& templatePath, const std::string& name)
  {
    auto info = Record(templatePath, PathOf(name + ".pwdt"), name);
    m_dictionary.Insert(info);
    return info;
  }

  // The information records the report writes, in a log of their own.
  std::vector<std::string> Report(void (CTemplateDictionary::*report)() const)
  {
    // The log keeps growing during a test. The number of records before the call marks where this
    // report begins, so a second report does not return the lines of the first.
    const std::size_t before = Infos().size();
    (m_dictionary.*report)();
    const std::vector<std::string> all = Infos();
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }

  // Keeps the information records only, so warnings or errors in the log do not shift the count
  // that Report depends on.
  std::vector<std::string> Infos() const { return LogMessages(m_log.Text(), LogSeverityTag(kLogInfo)); }

  // The first line of a record's text: what the record's own line of the log holds.
  static std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }
};

TEST_F(TemplateDictionaryReports, TheFourReports)
{
  const auto fourWay = Add("Streets\\Incident\\Crossings\\Four way", "Four way");
  fourWay->SetDescription("Two roads");
  fourWay->AddKeyword("junction");
  const auto kitchen = Add("Rooms\\Plan\\Layouts\\Kitchen", "Kitchen");

  // The rows follow the file paths, so Four way stands before Kitchen. The summary further down
  // goes by collection name and has Rooms before Streets.
  EXPECT_EQ(Report(&CTemplateDictionary::LogCatalog),
            (std::vector<std::string>{kCatalogStart, kCatalogHeader,
                                      "|Streets|Incident|Crossings|Four way|Two roads|1|"
                                      "Streets\\Incident\\Crossings|",
                                      "|Rooms|Plan|Layouts|Kitchen||1|Rooms\\Plan\\Layouts|", kCatalogEnd}));
  // Searched in the raw log text, because the extracted records hold only the first line of each
  // message and would never show the keywords.
  EXPECT_NE(m_log.Text().find("Streets\\Incident\\Crossings|\njunction \n"), std::string::npos)
      << "the keywords on the row's second line";
  EXPECT_EQ(Report(&CTemplateDictionary::LogCatalogBrief),
            (std::vector<std::string>{kCatalogStart, kBriefHeader, "|Streets|Incident|Crossings|Four way|Four way.pwdt",
                                      "|Rooms|Plan|Layouts|Kitchen|Kitchen.pwdt", kCatalogEnd}));
  EXPECT_EQ(Report(&CTemplateDictionary::LogCollectionSummary),
            (std::vector<std::string>{kSummaryStart, "Total collections parsed        : 2",
                                      "There are    1 templates in the Rooms collection",
                                      "There are    1 templates in the Streets collection", kSummaryEnd}));
  // The record's own text runs over several lines, so only its first line can be compared here.
  EXPECT_EQ(Report(&CTemplateDictionary::LogVerbose),
            (std::vector<std::string>{kVerboseStart, FirstLine(fourWay->ToString()), FirstLine(kitchen->ToString()),
                                      kVerboseEnd}));
}

TEST_F(TemplateDictionaryReports, AnEmptyCatalogueGivesTheFrameOnly)
{
  // The column header is written even without rows, whereas the summary leaves out its total line
  // when no collection is known.
  EXPECT_EQ(Report(&CTemplateDictionary::LogCatalog),
            (std::vector<std::string>{kCatalogStart, kCatalogHeader, kCatalogEnd}));
  EXPECT_EQ(Report(&CTemplateDictionary::LogCatalogBrief),
            (std::vector<std::string>{kCatalogStart, kBriefHeader, kCatalogEnd}));
  EXPECT_EQ(Report(&CTemplateDictionary::LogCollectionSummary), (std::vector<std::string>{kSummaryStart, kSummaryEnd}));
  EXPECT_EQ(Report(&CTemplateDictionary::LogVerbose), (std::vector<std::string>{kVerboseStart, kVerboseEnd}));
}

TEST_F(TemplateDictionaryReports, CollectionsAreCountedByTheirExactNames)
{
  // The number goes into both the template path and the file name, which gives each record a key
  // of its own.
  for (int index = 0; index < 12; ++index)
    Add("Streets\\Incident\\Crossings\\Crossing " + std::to_string(index), "Crossing " + std::to_string(index));
  // A collection stays in the set when its only template goes; one spelt otherwise counts 0.
  Add("STREETS\\Incident\\Crossings\\Shouting", "Shouting");
  // Entries are removed by file path, not by template path.
  m_dictionary.RemoveEntry(PathOf("Shouting.pwdt"));
  // The count is padded to four places: 12 gets two blanks in front, 0 gets three. 10000 needs
  // five, so it widens the line instead of being cut.
  for (int index = 0; index < 10000; ++index)
    Add("Big\\Site\\Lots\\Lot " + std::to_string(index), "Lot " + std::to_string(index));

  // The names are sorted by character code, with capitals before small letters, so STREETS comes
  // before Streets. The exact comparison keeps the 12 templates of Streets from being counted for
  // STREETS.
  EXPECT_EQ(Report(&CTemplateDictionary::LogCollectionSummary),
            (std::vector<std::string>{kSummaryStart, "Total collections parsed        : 3",
                                      "There are 10000 templates in the Big collection",
                                      "There are    0 templates in the STREETS collection",
                                      "There are   12 templates in the Streets collection", kSummaryEnd}));
}

TEST_F(TemplateDictionaryReports, TheLogsRecordFlagsComeBackAsTheyWere)
{
  Add("Streets\\Incident\\Crossings\\Four way", "Four way");
  // All flags, none, and two mixtures: a report that restored a fixed pattern instead of the one
  // it found would fail on at least three of them.
  for (const Log::RecordFlags flags :
       {Log::RecordFlags().set(), Log::RecordFlags("0010010010"), Log::RecordFlags("0111000010"), Log::RecordFlags()})
  {
    for (const auto report : {&CTemplateDictionary::LogCatalog, &CTemplateDictionary::LogCatalogBrief,
                              &CTemplateDictionary::LogCollectionSummary, &CTemplateDictionary::LogVerbose})
    {
      // Set again before each report, so that one which leaves the flags changed does not make the
      // next fail as well.
      Log::Instance().SetRecordFlags(flags);
      (m_dictionary.*report)();
      EXPECT_EQ(Log::Instance().GetRecordFlags(), flags);
    }
  }
}

TEST_F(TemplateDictionaryReports, NothingIsWrittenWhileTheLogRefusesInformation)
{
  Add("Streets\\Incident\\Crossings\\Four way", "Four way");
  // Switched off after the record is in place, so an empty result comes from the refused level and
  // not from an empty catalogue.
  Log::Instance().EnableLevel(kLogInfo, false);
  // Not even the start and end lines may appear. Report then finds the same number of records
  // before and after and returns an empty list.
  for (const auto report : {&CTemplateDictionary::LogCatalog, &CTemplateDictionary::LogCatalogBrief,
                            &CTemplateDictionary::LogCollectionSummary, &CTemplateDictionary::LogVerbose})
    EXPECT_TRUE(Report(report).empty());
  // The flags must also be intact when a report had nothing to write.
  EXPECT_EQ(Log::Instance().GetRecordFlags(), Log::RecordFlags("0010010010"));
}

}  // namespace
