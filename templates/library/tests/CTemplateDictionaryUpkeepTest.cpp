// The catalogue's upkeep: favourites and uses from the filters, emptying, domains, marks, searches,
// folders and refreshed records.

#include "core/base/Log.h"
#include "platform/afx/TextUtil.h"
#include "templates/library/CTemplateContext.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/library/tests/TemplateCacheFixture.h"
#include "templates/records/CTemplateInfo.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using TemplateUtil::TemplateFilterOperation;
using TemplateUtil::TemplateFilterType;

// The four levels are collection, diagram, group and label. The tests below lean on each one:
// "Streets\\Incident" as a domain, "Incident" as the primary diagram, "streets" as a word found in
// the collection alone.
constexpr char kFourWayPath[] = "Streets\\Incident\\Crossings\\Four way";

// The cache fixture is a plain class rather than a gtest one, so a test can also make further
// fixtures as local objects, each with its own dictionary, context and log.
class TemplateUpkeep : public TemplateCacheFixture, public ::testing::Test {
protected:
  // The base constructors have already set the context and made the cache's folder. The empty last
  // argument means that no icon maker is given.
  TemplateUpkeep()
  {
    m_context->SetState(1);
    m_dictionary.Initialize(m_context, "", 0, {});
  }

  // A catalogued record of a template file of the template path, with its cache row.
  std::shared_ptr<CTemplateInfo> Catalogued(const std::string& templatePath, const std::string& fileName)
  {
    // The test and the catalogue share this one record, so a change made through the dictionary
    // can be read from the returned pointer.
    auto info = Record(templatePath, MakeFile(fileName, 1700000000));
    m_dictionary.Insert(info);
    // The first call of Db() opens the connection and makes the tables, so the save finds its
    // table.
    m_dictionary.SaveToDB(info, &Db());
    return info;
  }
};

// The lookup differs from the catalogued path only in the case of the file name. An unknown path
// returns 24 instead of 0 and logs one error naming it.
TEST_F(TemplateUpkeep, RemovingAFavouriteFindsThePathInAnyCase)
{
  const auto info = Catalogued(kFourWayPath, "Four way.pwdt");
  m_dictionary.AddFavorite(info->GetFilepath());
  EXPECT_EQ(m_dictionary.RemoveFavorite(PathOf("FOUR WAY.PWDT")), 0);
  EXPECT_FALSE(info->IsFavorite());
  EXPECT_EQ(m_dictionary.RemoveFavorite(PathOf("Nowhere.pwdt")), 24);
  // Comparing the whole list also shows that the successful removal before it logged no error.
  EXPECT_EQ(Records(kLogError), std::vector<std::string>{"RemoveFavorite failed because template was not found: " +
                                                         PathOf("Nowhere.pwdt")});
}

TEST_F(TemplateUpkeep, FilterUpdatesReachTheRecordsTheirNamesStandFor)
{
  // Which string the case hands to UpdateFilter: the record's file path, its template path, or one
  // that matches no record.
  enum Name { kFilePath, kTemplatePath, kUnknown };
  struct Case {
    const char* name;
    TemplateFilterType type;
    TemplateFilterOperation operation;
    Name named;
    // This and the next two fields are what is expected after the call: the favourite flag, the
    // use count, and whether an error was logged.
    bool favourite;
    std::uint32_t uses;
    bool reported;
  };
  const Case cases[] = {
      {"favourite added by file path", TemplateUtil::kFilterFavorites, TemplateUtil::kFilterOpAdd, kFilePath, true, 0,
       false},
      {"favourite added by template path", TemplateUtil::kFilterFavorites, TemplateUtil::kFilterOpAdd, kTemplatePath,
       true, 0, false},
      {"favourite removed", TemplateUtil::kFilterFavorites, TemplateUtil::kFilterOpRemove, kTemplatePath, false, 0,
       false},
      {"recent: a use counted", TemplateUtil::kFilterRecent, TemplateUtil::kFilterOpAdd, kTemplatePath, true, 1, false},
      {"frequent: a use counted", TemplateUtil::kFilterFrequent, TemplateUtil::kFilterOpAdd, kFilePath, true, 1, false},
      {"recent removal: nothing, silently", TemplateUtil::kFilterRecent, TemplateUtil::kFilterOpRemove, kFilePath, true,
       0, false},
      {"another list: nothing", TemplateUtil::kFilterNone, TemplateUtil::kFilterOpAdd, kFilePath, true, 0, false},
      {"an unknown name is reported", TemplateUtil::kFilterFavorites, TemplateUtil::kFilterOpAdd, kUnknown, true, 0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case keeps counts, rows and logged errors from carrying over. It is
    // not a TemplateUpkeep, so the state and the Initialize call are repeated here.
    TemplateCacheFixture f;
    f.Context()->SetState(1);
    f.Dictionary().Initialize(f.Context(), "", 0, {});
    const auto info = TemplateDictionaryFixture::Record(kFourWayPath, f.MakeFile("Four way.pwdt", 1700000000));
    f.Dictionary().Insert(info);
    f.Dictionary().SaveToDB(info, &f.Db());
    // The record starts as a favourite so that a removal has something to clear. That is why the
    // recent, frequent and unknown-name cases expect true as well.
    info->SetFavorite(true);
    const std::string name = c.named == kFilePath       ? info->GetFilepath()
                             : c.named == kTemplatePath ? kFourWayPath
                                                        : "Streets\\Nowhere";

    // The result is 0 even for a name that matches nothing; only the log tells that case apart.
    EXPECT_EQ(f.Dictionary().UpdateFilter(std::set<std::string>{name}, c.operation, c.type), 0);
    EXPECT_EQ(info->IsFavorite(), c.favourite);
    EXPECT_EQ(info->GetUseCount(), c.uses);
    // A use counted through the filter reaches the cache row too. The query needs no condition
    // because the table holds one row.
    EXPECT_EQ(f.Value("select useCount as v from Template;"), std::to_string(c.uses));
    const std::vector<std::string> errors = f.Records(kLogError);
    // The message tests for an empty list first, since front() on an empty vector is undefined.
    EXPECT_EQ(errors.empty(), !c.reported) << (errors.empty() ? "" : errors.front());
  }
}

TEST_F(TemplateUpkeep, TheRecordFormNamesTheRecordsFile)
{
  const auto info = Catalogued(kFourWayPath, "Four way.pwdt");
  EXPECT_EQ(m_dictionary.UpdateFilter(info, TemplateUtil::kFilterOpAdd, TemplateUtil::kFilterFavorites), 0);
  EXPECT_TRUE(info->IsFavorite());
  // The favourite added before counts as no use, so this single call brings the count to exactly
  // 1.
  EXPECT_EQ(m_dictionary.UpdateFilter(info, TemplateUtil::kFilterOpAdd, TemplateUtil::kFilterRecent), 0);
  EXPECT_EQ(info->GetUseCount(), 1u);
  EXPECT_TRUE(Records(kLogError).empty());
}

TEST_F(TemplateUpkeep, ClearingTheContentsLeavesAnEmptyUsableCatalogueAndCache)
{
  Catalogued(kFourWayPath, "Four way.pwdt");
  m_dictionary.CountTemplateParsed();
  m_dictionary.CountTemplateFailed();
  // A row must exist beforehand, or the zero expected after clearing would prove nothing.
  ASSERT_EQ(Count("Template"), 1);

  m_dictionary.ClearContents();
  EXPECT_FALSE(m_dictionary.IsLoaded());
  EXPECT_TRUE(m_dictionary.GetGroups().empty());
  EXPECT_EQ(m_dictionary.GetTemplatesParsed(), 0u);
  EXPECT_EQ(m_dictionary.GetTemplatesFailed(), 1u) << "only the parsed count goes back";
  EXPECT_EQ(Count("Template"), 0);
  // The connection is already open, so Db() does not make the tables again: this save needs the
  // table to be there still after the clearing.
  const auto again = Catalogued(kFourWayPath, "Four way.pwdt");
  EXPECT_EQ(m_dictionary.GetTemplate(again->GetFilepath()), again);
  EXPECT_EQ(Count("Template"), 1);
}

TEST_F(TemplateUpkeep, RemovingADomainErasesItsEntriesButNotTheirRows)
{
  Catalogued(kFourWayPath, "Four way.pwdt");
  Catalogued("Streets\\Incident\\Layouts\\Roundabout", "Roundabout.pwdt");
  const auto kitchen = Catalogued("Rooms\\Plan\\Layouts\\Kitchen", "Kitchen.pwdt");
  // A domain is the first two levels, so both groups under it go, Crossings and Layouts, while the
  // kitchen's "Rooms\\Plan" stays.
  m_dictionary.RemoveDomain("Streets\\Incident");
  EXPECT_EQ(*m_dictionary.GetTemplates(), CTemplateDictionary::TemplateVector{kitchen});
  EXPECT_EQ(Count("Template"), 3);
  // An empty domain matches no entry rather than all of them: the kitchen remains.
  m_dictionary.RemoveDomain("");
  EXPECT_EQ(m_dictionary.GetCount(), 1u);
}

TEST_F(TemplateUpkeep, MarksForEveryRecordAndTheCurrentDomain)
{
  const auto fourWay = Catalogued(kFourWayPath, "Four way.pwdt");
  const auto kitchen = Catalogued("Rooms\\Plan\\Layouts\\Kitchen", "Kitchen.pwdt");
  m_dictionary.MarkAllTemplates();
  EXPECT_TRUE(fourWay->HasSpareMark());
  EXPECT_TRUE(kitchen->HasSpareMark());

  // The name is compared with the diagram level: "Incident" takes in the four way, and the
  // kitchen's "Plan" falls outside.
  m_context->SetPrimaryDiagram("Incident");
  m_dictionary.UpdateDomainVisibility();
  EXPECT_TRUE(fourWay->IsInDomain());
  EXPECT_FALSE(kitchen->IsInDomain());
}

TEST_F(TemplateUpkeep, ASearchTextMatchStoresTheSmallestWeight)
{
  struct Case {
    const char* name;
    const char* text;
    bool matchCollection;
    bool matched;
  };
  const Case cases[] = {
      {"the collection alone, not asked", "streets", false, false},
      {"the collection alone, asked", "streets", true, true},
      {"the label", "four way", false, true},
      {"a keyword", "junction", false, true},
      {"nothing", "kitchen", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto info = Record(kFourWayPath, PathOf("Four way.pwdt"), "Four way", {"junction"});
    // A rank set beforehand shows whether the call wrote one: without a match it must still be -5.
    info->SetSearchRank(-5);
    const std::string upper = TextUtil::ToUpper(c.text);
    // The expected rank is the smallest of the single weights, computed from upper-cased text
    // while MatchSearchText gets the text as typed. INT_MAX keeps the collection from winning when
    // it was not asked for.
    const int expected = std::min({info->MatchLabel(upper, false), info->MatchKeywords(upper, false),
                                   c.matchCollection ? info->MatchCollection(upper, false) : INT_MAX});
    // The record is never inserted; the match works on the one passed in. "streets" fails with the
    // collection left out and succeeds with it.
    EXPECT_EQ(m_dictionary.MatchSearchText(c.text, info, c.matchCollection, false), c.matched);
    EXPECT_EQ(info->GetSearchRank(), c.matched ? expected : -5);
  }
}

TEST_F(TemplateUpkeep, AnEmptyFolderListKeepsTheContextsFolders)
{
  const std::vector<std::string> folders = m_context->GetTemplateFolders();
  // An empty list is ignored, whereas a filled one replaces the old folders entirely instead of
  // adding to them.
  m_dictionary.SetTemplateFolders({});
  EXPECT_EQ(m_context->GetTemplateFolders(), folders);
  m_dictionary.SetTemplateFolders({"/elsewhere"});
  EXPECT_EQ(m_context->GetTemplateFolders(), std::vector<std::string>{"/elsewhere"});
}

TEST_F(TemplateUpkeep, AUseIsCountedInMemory)
{
  const auto info = Catalogued(kFourWayPath, "Four way.pwdt");
  m_dictionary.RecordUseOf(info);
  EXPECT_EQ(info->GetUseCount(), 1u);
  EXPECT_NE(info->GetLastUseTime(), 0u);
  // The row keeps the 0 it was saved with, unlike a use counted through UpdateFilter, which is
  // written at once.
  EXPECT_EQ(Value("select useCount as v from Template;"), "0");
}

TEST_F(TemplateUpkeep, RefreshingCopiesTheFilesLevelsOrAddsAnUnknownRecord)
{
  const std::string path = WriteTemplate("Four way.pwdt", "Old");
  // The reload catalogues the file from the folder as "Streets\\Incident\\Crossings\\Old".
  m_dictionary.Reload(nullptr);
  const auto known = m_dictionary.GetTemplate(path);
  ASSERT_TRUE(known);
  known->SetFavorite(true);
  // Only the file changes here; the record in memory keeps its old levels until the refresh.
  WriteTemplateFile(path, 156,
                    "<Template><Collection>Rooms</Collection><Diagram>Plan</Diagram><Group>Layouts</Group>"
                    "<Description>New words</Description><Label>New</Label></Template>");

  // The record passed in serves to find the entry by its file path. Its own levels say "Four way",
  // yet the entry ends as "Rooms\\Plan\\Layouts\\New", as the file has it.
  EXPECT_TRUE(m_dictionary.RefreshTemplate(Record(kFourWayPath, path)));
  // The entry is changed in place, so pointers held elsewhere see the new values.
  EXPECT_EQ(m_dictionary.GetTemplate(path), known);
  EXPECT_EQ(known->GetTemplatePath(), "Rooms\\Plan\\Layouts\\New");
  EXPECT_EQ(known->GetDescription(), "New words");
  EXPECT_TRUE(known->IsFavorite()) << "the rest stays";

  // No file is made for this path. With no entry to update, the passed record itself becomes the
  // entry.
  const auto unknown = Record("Rooms\\Plan\\Kitchens\\Galley", PathOf("Galley.pwdt"));
  EXPECT_TRUE(m_dictionary.RefreshTemplate(unknown));
  EXPECT_EQ(m_dictionary.GetTemplate(PathOf("Galley.pwdt")), unknown);
}

}  // namespace
