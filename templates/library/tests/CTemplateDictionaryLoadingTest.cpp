// Loading the catalogue: cache or folders, the rescan on the caller's thread or on its own, a new
// template file catalogued and cached, emptying and reloading.

#include "core/app/LoaderThread.h"
#include "core/base/Log.h"
#include "templates/files/CTemplateConfig.h"
#include "templates/library/CTemplateContext.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/library/tests/TemplateCacheFixture.h"
#include "templates/records/CTemplateInfo.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <utime.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Joins the cache fixture to the test framework. The fixture is no test class itself, so the first
// test below can also create it as a plain local object.
class TemplateLoading : public TemplateCacheFixture, public ::testing::Test {
protected:
  // A starter whose threads the test can wait for.
  LoaderStarter KeepingStarter()
  {
    // The pointer goes both to the dictionary and into m_started, so the test can still wait for a
    // thread after the dictionary has dropped it. The lambda holds the fixture's address and must
    // not be called once the fixture is gone.
    return [this](std::function<void()> body) {
      m_started.push_back(StartLoaderThread(std::move(body)));
      return m_started.back();
    };
  }

  // One entry for each start the dictionary asked for, kept after the thread ends, so its size is
  // the number of starts.
  std::vector<std::shared_ptr<LoaderThread>> m_started;
};

// A plain TEST, because each row of the table needs a fixture of its own.
TEST(TemplateLoadingSources, TheCacheComesFirstInTheLoadingStateAndTheFoldersFillAnEmptyCatalogue)
{
  struct Case {
    const char* name;
    int state;
    bool cached;
    std::set<std::string> labels;
  };
  // Both template files exist in every row, so the first row shows that a filled cache keeps the
  // folders from being read, and the last that a filled cache is passed over outside state 1.
  const Case cases[] = {
      {"loading state: the cache alone", 1, true, {"From the cache"}},
      {"loading state, empty cache: the folders", 1, false, {"Alpha", "Beta"}},
      {"any other state: the folders", 0, true, {"Alpha", "Beta"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each row, otherwise the row cached by the first case would still be there
    // for the case that needs an empty cache.
    TemplateCacheFixture f;
    const std::string alpha = f.WriteTemplate("Alpha.pwdt", "Alpha");
    f.WriteTemplate("Beta.pwdt", "Beta");
    if (c.cached) {
      // The cached record points at the real Alpha file but carries a label that the file does not
      // have, so the label alone tells which source was read.
      auto info = std::make_shared<CTemplateInfo>("Streets\\Incident\\Crossings\\x");
      info->SetFilepath(alpha);
      info->SetLabel("From the cache");
      f.Dictionary().SaveToDB(info, &f.Db());
    }
    f.Context()->SetState(c.state);
    EXPECT_EQ(f.Dictionary().Load(nullptr), 0);
    std::set<std::string> labels;
    const auto all = f.Dictionary().GetTemplates();
    for (const auto& info : *all)
      labels.insert(info->GetLabel());
    EXPECT_EQ(labels, c.labels);
    EXPECT_FALSE(f.Dictionary().HasUpdateThread()) << "no auto-update flag";
  }
}

TEST_F(TemplateLoading, AProgressFunctionHearsOneHundredOnceAfterTheRescanOnTheCallingThread)
{
  WriteTemplate("Alpha.pwdt", "Alpha");
  int starts = 0;
  // Counts the requests and returns no thread, which makes a start that should not happen both
  // visible and harmless.
  m_dictionary.SetThreadStarter([&starts](std::function<void()>) {
    ++starts;
    return std::shared_ptr<LoaderThread>();
  });
  m_context->SetState(1);
  // The auto-update flag on and the icon maker kept, though no thread could start.
  ASSERT_EQ(m_dictionary.Initialize(m_context, "", 1, RecordingIconMaker()), 1);
  // Initialize has already loaded once and tried the starter. The catalogue is emptied and the
  // counter set back so that the checks below see only the second load.
  m_dictionary.ClearContents();
  starts = 0;
  std::vector<int> heard;
  std::size_t iconsWhenHeard = 0;

  // The icon files are counted inside the callback, since a count taken after Load returns could
  // not tell whether the rescan ran before or after the report of 100.
  EXPECT_EQ(m_dictionary.Load([&](int percent) {
    heard.push_back(percent);
    iconsWhenHeard = IconFiles().size();
  }),
            0);
  EXPECT_EQ(heard, std::vector<int>{100});
  EXPECT_EQ(iconsWhenHeard, 1u) << "the rescan made the icon before the progress was heard";
  EXPECT_EQ(starts, 0) << "no thread";
  // The update mark in the settings table must be back at 0 when Load returns.
  EXPECT_EQ(Value("select updating as v from Settings where id = 1;"), "0");
}

TEST_F(TemplateLoading, WithoutAProgressFunctionTheAutoUpdateFlagDecidesOnTheThread)
{
  m_context->SetState(1);
  WriteTemplate("Alpha.pwdt", "Alpha");
  m_dictionary.SetThreadStarter(KeepingStarter());
  // With the flag at 0 the catalogue is filled but no rescan is started, so success here says
  // nothing about icons.
  EXPECT_EQ(m_dictionary.Initialize(m_context, "", 0, RecordingIconMaker()), 0);
  EXPECT_TRUE(m_started.empty());
  EXPECT_EQ(m_dictionary.GetCount(), 1u);

  EXPECT_EQ(m_dictionary.Initialize(m_context, "", 1, RecordingIconMaker()), 0);
  ASSERT_EQ(m_started.size(), 1u);
  // The icons are written by the thread, so looking for them before it has ended would be a race.
  m_started[0]->Wait();
  EXPECT_EQ(IconFiles(), std::vector<std::string>{"Alpha.pwdt"});

  // The record stays after its thread has ended: a further load starts nothing and says so.
  EXPECT_EQ(m_dictionary.Load(nullptr), 0);
  EXPECT_EQ(m_started.size(), 1u);
  const std::vector<std::string> warnings = Records(kLogWarning);
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "UpdateFromFileSystem thread already running."), 1);
  // Two lines for one started thread: the message belongs to the attempt, so the Initialize with
  // the flag and the refused Load both write it.
  const std::vector<std::string> infos = Records(kLogInfo);
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Executing UpdateFromFileSystem in thread"), 2);
  m_dictionary.StopUpdateThread();
  EXPECT_FALSE(m_dictionary.HasUpdateThread());
}

// The return value 1 reports the missing rescan only. The templates were loaded before the thread
// was asked for and remain usable.
TEST_F(TemplateLoading, AThreadThatCannotStartFailsTheLoad)
{
  WriteTemplate("Alpha.pwdt", "Alpha");
  m_dictionary.SetThreadStarter([](std::function<void()>) { return std::shared_ptr<LoaderThread>(); });
  EXPECT_EQ(m_dictionary.Initialize(m_context, "", 1, RecordingIconMaker()), 1);
  EXPECT_EQ(Records(kLogError), std::vector<std::string>{"InitTemplateIcons thread couldn't run."});
  EXPECT_EQ(m_dictionary.GetCount(), 1u) << "what was loaded stays";
}

// Initialize returns 0 here too, so a caller has to ask IsLoaded to learn whether there is a
// catalogue.
TEST_F(TemplateLoading, InConvertModeNothingLoads)
{
  WriteTemplate("Alpha.pwdt", "Alpha");
  m_context->GetConfig()->SetDictInConvertMode(true);
  m_dictionary.SetThreadStarter(KeepingStarter());
  EXPECT_EQ(m_dictionary.Initialize(m_context, "", 1, RecordingIconMaker()), 0);
  EXPECT_FALSE(m_dictionary.IsLoaded());
  EXPECT_TRUE(m_started.empty());
}

TEST_F(TemplateLoading, ANewTemplateFileIsCataloguedAndCachedOnOneConnection)
{
  m_context->SetState(1);
  // The folder holds no template yet, so the record checked below can only come from AddTemplate.
  m_dictionary.Initialize(m_context, "", 0, {});
  const std::string path = WriteTemplate("New.pwdt", "New");
  const auto info = m_dictionary.AddTemplate(path);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->GetLabel(), "New");
  EXPECT_EQ(m_dictionary.GetTemplate(path), info);
  EXPECT_EQ(Value("select label as v from Template where filepath = '" + path + "';"), "New");
  // The id of the database row is carried back into the record. The query needs no condition
  // because the table holds a single row.
  EXPECT_EQ(info->GetId(), std::stoi(Value("select id as v from Template;")));

  // The file saved again: its new record updates the same row, keeping the user's mark.
  m_dictionary.AddFavorite(path);
  WriteTemplateFile(path, 156, Metadata("Newer"));
  // Two saves can fall within the same second, so the file gets a fixed modification time instead
  // of relying on the clock to tell them apart.
  const utimbuf later{1800000000, 1800000000};
  ::utime(path.c_str(), &later);
  const auto again = m_dictionary.AddTemplate(path);
  ASSERT_TRUE(again);
  // A changed file gives a new object, so a pointer held from before keeps showing the old label.
  EXPECT_NE(again, info);
  EXPECT_TRUE(again->IsFavorite());
  EXPECT_EQ(Count("Template"), 1);
  // Label and mark are joined into one value: "Newer" and 1 give "Newer1", which checks both
  // columns of the row at once.
  EXPECT_EQ(Value("select label || favorite as v from Template;"), "Newer1");
  EXPECT_TRUE(Records(kLogError).empty());
}

TEST_F(TemplateLoading, AnUnreadableTemplateFileGivesNothing)
{
  const std::string path = PathOf("Broken.pwdt");
  WriteWholeFile(path, "no header");
  EXPECT_EQ(m_dictionary.AddTemplate(path), nullptr);
  const std::vector<std::string> errors = Records(kLogError);
  // The message is counted rather than the whole list compared, so other errors may accompany it.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "Error loading template file: " + path), 1);
  EXPECT_FALSE(m_dictionary.IsLoaded());
}

TEST_F(TemplateLoading, ClearingEmptiesCatalogueCacheAndPrimaryDomainButKeepsTheCollections)
{
  m_context->SetState(1);
  const std::string alpha = WriteTemplate("Alpha.pwdt", "Alpha");
  // Gives the failure counter something to lose: it must be 1 before Clear and 0 after.
  WriteWholeFile(PathOf("Broken.pwdt"), "no header");
  m_dictionary.Initialize(m_context, "", 0, {});
  m_dictionary.SaveToDB(m_dictionary.GetTemplate(alpha), &Db());
  ASSERT_EQ(Count("Template"), 1);
  ASSERT_EQ(Count("TemplateKeyword"), 1);
  ASSERT_EQ(m_dictionary.GetTemplatesFailed(), 1u);
  m_context->SetPrimaryDiagram("Incident");
  m_context->SetPrimaryGroup("Crossings");

  m_dictionary.Clear();
  EXPECT_FALSE(m_dictionary.IsLoaded());
  EXPECT_TRUE(m_dictionary.GetGroups().empty());
  EXPECT_TRUE(m_dictionary.GetCollectionSet()->empty()) << "no record names a collection";
  // The collection met before Clear and the new Rooms make the 2 in the summary. Had Clear
  // forgotten the first, it would say 1. GetCollectionSet looks at the records instead, which is
  // why it was empty above.
  m_dictionary.Insert(Record("Rooms\\Plan\\Layouts\\Kitchen", PathOf("Kitchen.pwdt")));
  m_dictionary.LogCollectionSummary();
  EXPECT_NE(m_log.Text().find("Total collections parsed        : 2"), std::string::npos)
      << "the collections met before stay known";
  // Still 0 although a record was just inserted: Insert does not count as parsing.
  EXPECT_EQ(m_dictionary.GetTemplatesParsed(), 0u);
  EXPECT_EQ(m_dictionary.GetTemplatesFailed(), 0u);
  EXPECT_EQ(Count("Template"), 0);
  EXPECT_EQ(Count("TemplateKeyword"), 0);
  EXPECT_EQ(m_context->GetPrimaryDiagram(), "ALL");
  EXPECT_EQ(m_context->GetPrimaryGroup(), "ALL");
}

TEST_F(TemplateLoading, AReloadIsRefusedWhileARescanRuns)
{
  m_context->SetState(1);
  WriteTemplate("Alpha.pwdt", "Alpha");
  m_dictionary.Initialize(m_context, "", 0, {});
  const auto alpha = m_dictionary.GetTemplate(PathOf("Alpha.pwdt"));
  // Written after the first load, so only a reload that really reads the folder can raise the
  // count to 2.
  WriteTemplate("Beta.pwdt", "Beta");

  // Sets the running mark without any thread, which keeps the refusal independent of timing.
  // Reload returns 0 even when refused, so the test relies on the count and on the unchanged
  // record pointer.
  m_dictionary.SetUpdateRunning();
  EXPECT_EQ(m_dictionary.Reload(nullptr), 0);
  EXPECT_EQ(m_dictionary.GetCount(), 1u);
  EXPECT_EQ(m_dictionary.GetTemplate(PathOf("Alpha.pwdt")), alpha) << "untouched";

  // Takes the running mark away again; the same call then goes through.
  m_dictionary.ResetStopFlag();
  std::vector<int> heard;
  EXPECT_EQ(m_dictionary.Reload([&heard](int percent) { heard.push_back(percent); }), 0);
  EXPECT_EQ(m_dictionary.GetCount(), 2u);
  EXPECT_NE(m_dictionary.GetTemplate(PathOf("Alpha.pwdt")), alpha) << "read again";
  EXPECT_EQ(heard, std::vector<int>{100});
}

}  // namespace
