/*
 * The catalogue in memory is tested here without a folder scan: records are made by hand, given to
 * Insert or Add, and looked up by file path in varying letter case. Insert draws on the file's
 * modification time and on the favourites, group weights and primary domain of the context, so a
 * test sets those up before it inserts. When a file is already catalogued, the outcome depends on
 * its time and the exact spelling of its path. The remaining tests cover removal, favourites,
 * folder matching, the database path, the counters and ownership of the composite document.
 */
#include "templates/library/CTemplateDictionary.h"

#include "core/base/Log.h"
#include "platform/markup/XmlCursor.h"
#include "templates/files/CTemplateConfig.h"
#include "templates/library/CTemplateContext.h"
#include "templates/library/tests/TemplateDictionaryFixture.h"
#include "templates/records/CTemplateInfo.h"
#include "tests/support/LogRecords.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The four levels are collection, diagram, group and name. The tests expect the group Crossings to
// have weight 10.
constexpr char kFourWay[] = "Streets\\Incident\\Crossings\\Four way";

class TemplateDictionary : public TemplateDictionaryFixture, public ::testing::Test {
protected:
  std::vector<std::string> Errors() const { return LogMessages(m_log.Text(), LogSeverityTag(kLogError)); }
};

TEST_F(TemplateDictionary, ANewRecordEntersUnderItsLowerCasedPath)
{
  // The context knows favourites by template path, not by file path. This must precede Insert,
  // which copies the mark to the record.
  m_context->AddFavorite(kFourWay);
  const std::string path = MakeFile("Four way.pwdt", 1700000000);
  const auto info = Record(kFourWay, path);
  EXPECT_TRUE(m_dictionary.Insert(info));

  EXPECT_EQ(m_dictionary.GetTemplate(PathOf("four way.pwdt")), info);
  EXPECT_EQ(m_dictionary.GetTemplateInfo(PathOf("FOUR WAY.PWDT")), info);
  EXPECT_EQ(m_dictionary.GetTemplates()->size(), 1u);
  EXPECT_EQ(info->GetModifiedTime(), 1700000000);
  EXPECT_TRUE(info->IsFavorite());
  EXPECT_EQ(info->GetDomainSortWeights(), std::vector<std::uint32_t>{10}) << "the group's weight from the sort";
  EXPECT_EQ(m_dictionary.GetGroups(), std::set<std::string>{"Crossings"});
  EXPECT_EQ(*m_dictionary.GetCollectionSet(), std::set<std::string>{"Streets"});
  EXPECT_TRUE(m_dictionary.IsLoaded());
  EXPECT_EQ(m_dictionary.GetCount(), 1u);
}

TEST_F(TemplateDictionary, ARecordOfAMissingFileHasNoModifiedTimeAndNoFavouriteOfItsOwn)
{
  const auto info = Record("Rooms\\Plan\\Kitchens\\Galley", PathOf("Galley.pwdt"));
  // A stale value is set to show that Insert overwrites it with 0 when the file does not exist,
  // rather than leaving it alone.
  info->SetModifiedTime(99);
  m_dictionary.Insert(info);
  EXPECT_EQ(m_dictionary.GetTemplate(PathOf("Galley.pwdt")), info);
  EXPECT_EQ(info->GetModifiedTime(), 0);
  EXPECT_FALSE(info->IsFavorite());
  // The largest unsigned 32-bit value stands for a group that has no weight.
  EXPECT_EQ(info->GetDomainSortWeights(), std::vector<std::uint32_t>{4294967295u}) << "a group without weight";
}

// A second record for a catalogued file: which one the catalogue keeps, and the marks of both.
TEST(TemplateDictionaryInsert, AFileAlreadyCatalogued)
{
  enum Kept { kFirst, kSecond };
  struct Case {
    const char* name;
    const char* secondFile;
    std::int64_t secondTime;
    Kept kept;
    bool marksCleared;
    std::int64_t secondModified;
  };
  // The entry has time 1000. The same path with time 2000 replaces it; with 1000 the first record
  // stays, but the marks are still cleared. A path spelled in other case has the same key but is
  // not taken for the same file, so the first record stays, the marks remain and the second record
  // gets no time.
  const Case cases[] = {
      {"a changed file replaces the entry", "Four way.pwdt", 2000, kSecond, true, 2000},
      {"an unchanged file keeps the entry", "Four way.pwdt", 1000, kFirst, true, 1000},
      {"a path in another case changes nothing", "FOUR WAY.pwdt", 2000, kFirst, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemplateDictionaryFixture f;
    const auto first = TemplateDictionaryFixture::Record(kFourWay, f.MakeFile("Four way.pwdt", 1000));
    f.Dictionary().Insert(first);
    // Both records are marked missing, so the checks can tell whether Insert cleared the marks or
    // left them.
    first->SetMissing();
    // For the same file name this also changes the time on disk, so the first record now holds the
    // older value.
    const auto second = TemplateDictionaryFixture::Record(kFourWay, f.MakeFile(c.secondFile, c.secondTime));
    second->SetMissing();

    // True does not mean that the record was entered: the result is the same when the earlier
    // entry is kept.
    EXPECT_TRUE(f.Dictionary().Insert(second));
    EXPECT_EQ(f.Dictionary().GetCount(), 1u);
    EXPECT_EQ(f.Dictionary().GetTemplate(f.PathOf("four way.pwdt")), c.kept == kFirst ? first : second);
    EXPECT_EQ(first->IsMissing(), !c.marksCleared);
    EXPECT_EQ(second->IsMissing(), !c.marksCleared);
    EXPECT_EQ(second->GetModifiedTime(), c.secondModified);
  }
}

// Fault mended: the record of a changed file used to lose the favourite mark and the group's weight
// of the entry it replaced (and its database row and usage with them).
TEST_F(TemplateDictionary, TheRecordOfAChangedFileKeepsWhatTheCatalogueKnewOfIt)
{
  const auto first = Record(kFourWay, MakeFile("Four way.pwdt", 1000));
  m_dictionary.Insert(first);
  m_dictionary.AddFavorite(first->GetFilepath());
  first->SetId(42);
  first->SetUseCount(3);
  first->SetLastUseTime(1700000000);
  ASSERT_EQ(first->GetDomainSortWeights(), std::vector<std::uint32_t>{10});

  // The file is the same but the template path differs, so the mark, id and usage can come only
  // from the entry being replaced.
  const auto changed = Record("Streets\\Incident\\Crossings\\Five way", MakeFile("Four way.pwdt", 2000));
  m_dictionary.Insert(changed);
  ASSERT_EQ(m_dictionary.GetTemplate(PathOf("Four way.pwdt")), changed);
  EXPECT_TRUE(changed->IsFavorite()) << "not in the context's favourites, marked in the catalogue";
  EXPECT_EQ(changed->GetDomainSortWeights(), std::vector<std::uint32_t>{10});
  EXPECT_EQ(changed->GetId(), 42);
  EXPECT_EQ(changed->GetUseCount(), 3u);
  EXPECT_EQ(changed->GetLastUseTime(), 1700000000u);

  // Moved to another group: the new group's weight (none) and the group offered.
  const auto moved = Record("Streets\\Incident\\Layouts\\Five way", MakeFile("Four way.pwdt", 3000));
  m_dictionary.Insert(moved);
  EXPECT_EQ(moved->GetDomainSortWeights(), std::vector<std::uint32_t>{4294967295u});
  EXPECT_TRUE(moved->IsFavorite());
  EXPECT_EQ(m_dictionary.GetGroups(), (std::set<std::string>{"Crossings", "Layouts"}));
}

TEST_F(TemplateDictionary, OutsideThePrimaryDomainNothingEntersWhenTheFilterComesFirst)
{
  m_context->SetPrimaryDiagram("Incident");
  m_context->SetPrimaryGroup("Crossings");
  const auto outside = Record("Rooms\\Plan\\Kitchens\\Galley", PathOf("Galley.pwdt"));
  const auto inside = Record(kFourWay, PathOf("Four way.pwdt"));

  // This setting decides whether the primary diagram and group are checked on insertion. With it
  // on, Insert still returns true for a record it leaves out.
  m_context->GetConfig()->SetDictFiltersBeforePrimary(true);
  EXPECT_TRUE(m_dictionary.Insert(outside));
  EXPECT_TRUE(m_dictionary.Insert(inside));
  EXPECT_EQ(m_dictionary.GetTemplate(PathOf("Galley.pwdt")), nullptr);
  EXPECT_EQ(m_dictionary.GetTemplate(PathOf("Four way.pwdt")), inside);
  EXPECT_EQ(m_dictionary.GetGroups(), std::set<std::string>{"Crossings"}) << "the left-out group is not offered";

  m_context->GetConfig()->SetDictFiltersBeforePrimary(false);
  // The very same record enters once the check is off, so nothing about its refusal is remembered.
  m_dictionary.Insert(outside);
  EXPECT_EQ(m_dictionary.GetTemplate(PathOf("Galley.pwdt")), outside);
}

TEST_F(TemplateDictionary, AddingATakenKeyKeepsTheFirstEntryAndSaysSo)
{
  const auto first = Record(kFourWay, PathOf("Four way.pwdt"));
  // The paths differ only in letter case and so share one key. Add, unlike Insert, never replaces
  // an entry, and its message names the template by the file's stem, FOUR WAY, instead of the last
  // level of its path.
  const auto second = Record("Rooms\\Plan\\Halls\\Four way", PathOf("FOUR WAY.pwdt"));
  m_dictionary.Add(first);
  m_dictionary.Add(second);
  EXPECT_EQ(m_dictionary.GetTemplate(PathOf("Four way.pwdt")), first);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Error inserting TemplatePath: Rooms\\Plan\\Halls\\FOUR WAY from: "
                                               "FOUR WAY.pwdt"});
}

TEST_F(TemplateDictionary, KeysAreLowerCasedWithTheLettersOfWindows1252)
{
  // Ö, Ä and Œ lie outside ASCII. Lower-casing only A to Z would leave them as they are, and the
  // look-ups below would miss the entry.
  const auto info = Record("Straßen\\Unfall\\Kreuzungen\\Öl", PathOf("ÖLSPUR ÄRGER Œuvre.pwdt"));
  m_dictionary.Insert(info);
  EXPECT_EQ(m_dictionary.GetTemplate(PathOf("ölspur ärger œuvre.pwdt")), info);
  m_dictionary.RemoveEntry(PathOf("Ölspur Ärger Œuvre.PWDT"));
  // Removing the last entry makes the catalogue count as not loaded.
  EXPECT_FALSE(m_dictionary.IsLoaded());
}

TEST_F(TemplateDictionary, RemovingAnEntryKeepsItsGroupOfferedAndAHeldRecord)
{
  const auto info = Record(kFourWay, PathOf("Four way.pwdt"));
  m_dictionary.Insert(info);
  m_dictionary.RemoveEntry(PathOf("FOUR WAY.pwdt"));
  EXPECT_EQ(m_dictionary.GetTemplate(PathOf("Four way.pwdt")), nullptr);
  EXPECT_EQ(m_dictionary.GetCount(), 0u);
  EXPECT_EQ(info->GetName(), "Four way") << "the record outlives its entry";
  // Removing a path that is no longer there has no effect. The set of groups only grows through
  // insertion here and is not reduced by a removal.
  m_dictionary.RemoveEntry(PathOf("Four way.pwdt"));
  EXPECT_EQ(m_dictionary.GetGroups(), std::set<std::string>{"Crossings"});
}

TEST_F(TemplateDictionary, AddFavoriteMarksOnlyACataloguedRecord)
{
  const auto info = Record(kFourWay, PathOf("Four way.pwdt"));
  m_dictionary.Insert(info);
  EXPECT_EQ(m_dictionary.AddFavorite(PathOf("four WAY.pwdt")), 0);
  EXPECT_TRUE(info->IsFavorite());
  EXPECT_FALSE(m_context->IsFavorite(kFourWay)) << "only the mark in memory";

  const std::string unknown = PathOf("Roundabout.pwdt");
  // An unknown path gives an error code and a log line, and no entry is created for it.
  EXPECT_EQ(m_dictionary.AddFavorite(unknown), 24);
  EXPECT_EQ(m_dictionary.GetCount(), 1u);
  EXPECT_EQ(Errors(), std::vector<std::string>{"AddFavorite failed because template was not found: " + unknown});
}

TEST_F(TemplateDictionary, TemplateFoldersAreRecognisedInAnyLetterCase)
{
  struct Case {
    const char* name;
    std::string folder;
    bool expected;
  };
  // The whole path is compared without regard to case, so a folder below a template folder does
  // not match.
  const Case cases[] = {
      {"empty text", "", false},
      {"the folder as given", m_templates.string(), true},
      {"the folder in capitals", (m_folder.Path() / "TEMPLATES").string(), true},
      {"a folder below it", (m_templates / "Streets").string(), false},
      {"another folder", m_data.string(), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(m_dictionary.IsTemplateFolder(c.folder), c.expected) << c.name;
}

TEST_F(TemplateDictionary, TheDatabaseLiesInTheSystemTemplatesFolderOfTheDataFolder)
{
  EXPECT_EQ(m_dictionary.GetDatabasePath(), (m_data / "System" / "Templates" / "Templates.db").string());
  // Without a context there is no data folder, so the path is empty instead of a relative one.
  EXPECT_EQ(CTemplateDictionary().GetDatabasePath(), "");
}

TEST_F(TemplateDictionary, CountsAndCompositeDocument)
{
  m_dictionary.CountTemplateParsed();
  m_dictionary.CountTemplateParsed();
  m_dictionary.CountTemplateFailed();
  EXPECT_EQ(m_dictionary.GetTemplatesParsed(), 2u);
  EXPECT_EQ(m_dictionary.GetTemplatesFailed(), 1u);
  // One reset clears both counters, which otherwise run on from call to call.
  m_dictionary.ResetCounts();
  EXPECT_EQ(m_dictionary.GetTemplatesParsed(), 0u);
  EXPECT_EQ(m_dictionary.GetTemplatesFailed(), 0u);

  EXPECT_FALSE(m_dictionary.HasCompositeDocument());
  // The dictionary takes over the document. Passing null drops the one it holds.
  m_dictionary.SetCompositeDocument(std::make_unique<XmlCursor>());
  EXPECT_TRUE(m_dictionary.HasCompositeDocument());
  m_dictionary.SetCompositeDocument(nullptr);
  EXPECT_FALSE(m_dictionary.HasCompositeDocument());
}

}  // namespace
