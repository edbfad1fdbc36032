/*
 * Checks what a symbol dictionary writes to the log when asked for its catalogue, brief catalogue,
 * collection summary or verbose dump. Symbols go into a fixture catalogue, a listing runs while
 * the log is captured, and the messages of its information records are compared, in order, with
 * the expected lines. Further tests cover an empty dictionary, the width of the counts, the record
 * flags held by the shared Log instance, and the listings that a verbose load ends with.
 */
#include "core/base/Log.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/tests/CatalogueFixtures.h"
#include "symbols/records/CSymbolInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace catalogue_fixtures;

constexpr char kCatalogStart[] = "****** Start Printing Symbol Catalog ******";
constexpr char kCatalogEnd[] = "****** End Printing Symbol Catalog ******";
constexpr char kSummaryStart[] = "****** Start Printing Collection Summary ******";
constexpr char kSummaryEnd[] = "****** End Printing Collection Summary ******";
constexpr char kFullHeader[] =
    "|Application|Collection|Diagram|Layer|PrimaryGroup|Filename|Metadata|Description|"
    "SymbolText|Type|SortWeight|RingOrder|RingOnly|Dynamic|RingFilePrev|RingFileNext|"
    "Keywords|SubPath";
constexpr char kBriefHeader[] =
    "|Application|Diagram|Layer|PrimaryGroup|Filename|Metadata|Description|SymbolText|"
    "Type|SortWeight|RingOrder|RingOnly|Dynamic|RingFilePrev|RingFileNext|Keywords|SubPath";

constexpr char kCar[] = "FDX\\Coll\\Street\\Layer\\Cars\\Sedan";
// Seven parts where the car has six, so paths of both lengths are listed. "Build" sorts before
// "Coll", so this symbol comes first although Listings adds it second.
constexpr char kWall[] = "FDX\\Build\\Plan\\Layer\\Walls\\Thick\\Wall";

// The information records a listing of the dictionary writes.
std::vector<std::string> Listing(const std::function<void()>& list)
{
  // The capture has to start before the listing runs. Records of other severities are dropped, so
  // these comparisons say nothing about warnings or errors.
  const LogCapture log;
  list();
  return LogMessages(log.Text(), LogSeverityTag(kLogInfo));
}

std::string Row(const CSymbolDictionary& dictionary, const std::string& path)
{
  // The path must be in the dictionary, as the lookup's result is dereferenced at once. Since the
  // row comes from the record's own formatter, the full listing is tested for order and framing,
  // not for a row's content.
  std::string row = dictionary.GetSymbolInfo(path)->ToCatalogRow();
  row.pop_back();  // the row's own line feed ends its record
  return row;
}

TEST(CatalogueLog, Listings)
{
  HandCatalogue c;
  c.Add("Sedan.zqt", {kCar}, "sedan.xml");
  c.Add("Wall.zqt", {kWall}, "wall.xml");
  const CSymbolDictionary& d = c.dictionary;
  EXPECT_EQ(Listing([&] { d.LogCatalog(); }),
            (std::vector<std::string>{kCatalogStart, kFullHeader, Row(d, kWall), Row(d, kCar), kCatalogEnd}));
  EXPECT_EQ(Listing([&] { d.LogCatalogBrief(); }),
            (std::vector<std::string>{kCatalogStart, kBriefHeader, "|FDX|Build|Plan|Layer|Walls|Thick|Wall|wall.xml",
                                      "|FDX|Coll|Street|Layer|Cars|Sedan|sedan.xml", kCatalogEnd}));
  EXPECT_EQ(Listing([&] { d.LogCollectionSummary(); }),
            (std::vector<std::string>{kSummaryStart, "Total collections parsed        : 2",
                                      "There are    1 symbols in the Build collection",
                                      "There are    1 symbols in the Coll collection", kSummaryEnd}));
  const std::vector<std::string> verbose = Listing([&] { d.LogVerbose(); });
  // front() and back() are undefined on an empty vector, so the test stops here if nothing was
  // logged.
  ASSERT_FALSE(verbose.empty());
  EXPECT_EQ(verbose.front(), "****** Start Printing Symbol Dictionary ******");
  EXPECT_EQ(verbose.back(), "****** End Printing Symbol Dictionary ******");
}

TEST(CatalogueLog, AnEmptyDictionaryListsOnlyItsFrame)
{
  HandCatalogue c;
  const CSymbolDictionary& d = c.dictionary;
  EXPECT_EQ(Listing([&] { d.LogCatalog(); }), (std::vector<std::string>{kCatalogStart, kFullHeader, kCatalogEnd}));
  EXPECT_EQ(Listing([&] { d.LogCatalogBrief(); }),
            (std::vector<std::string>{kCatalogStart, kBriefHeader, kCatalogEnd}));
  // Without collections the summary leaves out its total line too, instead of reporting 0.
  EXPECT_EQ(Listing([&] { d.LogCollectionSummary(); }), (std::vector<std::string>{kSummaryStart, kSummaryEnd}));
}

TEST(CatalogueLog, CollectionCountsAreRightAlignedInFourPlaces)
{
  HandCatalogue c;
  // A collection met only through an excluded symbol has no symbol in the catalogue.
  c.context->AddExcluded("FDX\\Empty\\Street\\Layer\\Cars\\Gone");
  c.Add("Gone.zqt", {"FDX\\Empty\\Street\\Layer\\Cars\\Gone"});
  // Four places is a minimum width: 0 is written as three spaces and a 0, while 12345 takes five
  // places and is not cut. The index makes the paths distinct, so the shared file name does not
  // lower the count.
  for (int index = 0; index < 12345; ++index)
    c.Add("Many.zqt", {"FDX\\Many\\Street\\Layer\\Cars\\S" + std::to_string(index)});
  EXPECT_EQ(Listing([&] { c.dictionary.LogCollectionSummary(); }),
            (std::vector<std::string>{kSummaryStart, "Total collections parsed        : 2",
                                      "There are    0 symbols in the Empty collection",
                                      "There are 12345 symbols in the Many collection", kSummaryEnd}));
}

TEST(CatalogueLog, TheLogsRecordFlagsComeBackAsTheyWere)
{
  HandCatalogue c;
  c.Add("Sedan.zqt", {kCar});
  const CSymbolDictionary& d = c.dictionary;
  const LogCapture log;
  const std::function<void()> listings[] = {[&] { d.LogCatalog(); }, [&] { d.LogCatalogBrief(); },
                                            [&] { d.LogCollectionSummary(); }, [&] { d.LogVerbose(); }};
  for (const Log::RecordFlags flags :
       {Log::RecordFlags().set(), Log::RecordFlags("0010010010"), Log::RecordFlags("0111000010"), Log::RecordFlags()})
  {
    for (const auto& list : listings) {
      // Set again before each listing, so that one which left the flags changed fails its own
      // check and does not upset the next.
      Log::Instance().SetRecordFlags(flags);
      list();
      EXPECT_EQ(Log::Instance().GetRecordFlags(), flags);
    }
  }
}

TEST(CatalogueLog, AVerboseLoadEndsWithTheBriefListingAndTheSummary)
{
  Catalogue c;
  WriteFixtureTree(c);
  c.Config().SetDictLogsVerbose(true);
  const LogCapture log;
  c.Load();
  const std::vector<std::string> lines = LogMessages(log.Text(), LogSeverityTag(kLogInfo));
  const std::vector<std::string> tail = {kSummaryStart, "Total collections parsed        : 2",
                                         "There are    6 symbols in the Coll collection",
                                         "There are    1 symbols in the Favs collection", kSummaryEnd};
  ASSERT_GE(lines.size(), tail.size() + 10);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()), tail);
  EXPECT_EQ(*(lines.end() - 6), kCatalogEnd);
  // Counting back from the end: five summary lines, the catalogue's end at 6, the symbol rows at 7
  // to 13, the header at 14, the start line at 15 and the statistics at 16. Another symbol in the
  // fixture tree would shift these positions.
  EXPECT_EQ(*(lines.end() - 14), kBriefHeader) << "seven symbols between the header and the end";
  EXPECT_EQ(*(lines.end() - 16), "++++++++++++++++++++++++++++++++++++++") << "after the statistics";
}

}  // namespace
