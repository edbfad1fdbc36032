// The cache file as the catalogue opens it: the journal it keeps, how long the user-interface
// thread's steps wait for a lock held elsewhere, and a damaged file moved aside and made again.

#include "core/base/Log.h"
#include "sqlite/SqliteDatabase.h"
#include "templates/library/CTemplateContext.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/library/tests/TemplateCacheFixture.h"
#include "templates/records/CTemplateInfo.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Alpha and Beta catalogued from the folder as the manager starts the library (the cache first), the
// first rescan run: both have their rows and icons.
void LoadAndRescan(TemplateCacheFixture& f, CTemplateDictionary& dictionary)
{
  f.WriteTemplate("Alpha.pwdt", "Alpha");
  f.WriteTemplate("Beta.pwdt", "Beta");
  f.Context()->SetState(1);
  ASSERT_EQ(dictionary.Initialize(f.Context(), "", 0, f.RecordingIconMaker()), 0);
  dictionary.UpdateFromFileSystem();
  ASSERT_EQ(f.Count("TemplateImage"), 2);
  f.Db().Close();
}

std::vector<std::string> SiblingsStartingWith(const fs::path& file, const std::string& prefix)
{
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().starts_with(prefix))
      names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

TEST(TemplateCache, TheLoaderKeepsTheCacheInTheWriteAheadJournal)
{
  TemplateCacheFixture f;
  LoadAndRescan(f, f.Dictionary());
  SqliteQuery mode = f.Db().ExecQuery("PRAGMA journal_mode;");
  ASSERT_FALSE(mode.Eof());
  EXPECT_EQ(mode.GetStringField("journal_mode"), "wal");
}

// Fault mended: a lock held elsewhere (another process's rescan, a stuck connection) froze the
// template dialog for a minute at each choice, Delete or save.
TEST(TemplateCache, TheUserInterfacesStepsWaitAboutASecondForALockHeldElsewhere)
{
  TemplateCacheFixture f;
  CTemplateDictionary& dictionary = f.Dictionary();
  LoadAndRescan(f, dictionary);
  const std::string alpha = f.PathOf("Alpha.pwdt");
  const std::string beta = f.PathOf("Beta.pwdt");
  const std::string gamma = f.WriteTemplate("Gamma.pwdt", "Gamma");
  const struct {
    const char* name;
    std::function<void()> run;
  } steps[] = {
      {"choosing a template", [&] { dictionary.UpdateTemplateMetrics(alpha); }},
      {"Delete", [&] { EXPECT_EQ(dictionary.RemoveTemplate(beta), 1); }},
      {"the properties saved", [&] { dictionary.UpdateTemplate(dictionary.GetTemplate(alpha)); }},
      {"a new template file", [&] { dictionary.AddTemplate(gamma); }},
  };

  SqliteDatabase holder;
  holder.Open(dictionary.GetDatabasePath());
  holder.ExecDml("BEGIN EXCLUSIVE;");
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const std::size_t errorsBefore = f.Records(kLogError).size();
    const auto start = std::chrono::steady_clock::now();
    step.run();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::seconds(2));
    EXPECT_GE(waited, std::chrono::milliseconds(900)) << "it waits for the lock a while";
    const std::vector<std::string> errors = f.Records(kLogError);
    ASSERT_EQ(errors.size(), errorsBefore + 1);
    EXPECT_NE(errors.back().find("SQLITE_BUSY"), std::string::npos) << errors.back();
  }
  holder.ExecDml("ROLLBACK;");
  holder.Close();

  EXPECT_TRUE(fs::exists(beta)) << "a Delete that failed deletes no file";
  EXPECT_EQ(f.Value("select count(*) as v from Template;"), "2");
  // Once the lock is gone the same step goes through.
  EXPECT_EQ(dictionary.UpdateTemplateMetrics(alpha), 0);
  EXPECT_EQ(f.Value("select useCount as v from Template where filepath = '" + alpha + "';"), "2")
      << "two uses counted in memory, the second written";
}

// Fault mended: a cache file that was no database, or one cut short, failed every load and every
// rescan from then on, and the template dialog showed no icons for good.
TEST(TemplateCache, ADamagedCacheIsMovedAsideMadeAgainAndRefilledByTheNextRescan)
{
  const struct {
    const char* name;
    std::function<void(const fs::path&)> damage;
    const char* code;
  } cases[] = {
      {"no database", [](const fs::path& file) { WriteWholeFile(file, std::string(8192, 'x')); }, "SQLITE_NOTADB"},
      {"cut short", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }, "SQLITE_CORRUPT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemplateCacheFixture f;
    LoadAndRescan(f, f.Dictionary());
    const std::string alpha = f.PathOf("Alpha.pwdt");
    // A favourite lives in the library's own list, not in the cache.
    f.Context()->AddFavorite(f.Dictionary().GetTemplate(alpha)->GetTemplatePath());
    const fs::path cache = f.Dictionary().GetDatabasePath();
    c.damage(cache);

    CTemplateDictionary again;
    ASSERT_EQ(again.Initialize(f.Context(), "", 0, f.RecordingIconMaker()), 0);
    const std::vector<std::string> warnings = f.Records(kLogWarning);
    const auto healed = std::ranges::find_if(warnings, [&](const std::string& line) {
      return line.starts_with("Template cache " + cache.string() + " was damaged (" + c.code);
    });
    ASSERT_NE(healed, warnings.end()) << f.Records(kLogWarning).size();
    EXPECT_NE(healed->find("; the cache is made again and the next rescan fills it"), std::string::npos) << *healed;
    EXPECT_EQ(
        std::ranges::count_if(warnings, [](const std::string& line) { return line.starts_with("Template cache "); }), 1)
        << "one line says so";
    EXPECT_TRUE(f.Records(kLogException).empty());
    // The file aside, named by the time; its journal files, when it left any, beside it.
    const std::vector<std::string> aside = SiblingsStartingWith(cache, "Templates.db.damaged-");
    const std::size_t stamped = std::string("Templates.db.damaged-20261217-075512").size();
    EXPECT_EQ(std::ranges::count_if(aside, [&](const std::string& name) { return name.size() == stamped; }), 1)
        << aside.size();

    again.UpdateFromFileSystem();
    EXPECT_EQ(f.Count("Template"), 2);
    EXPECT_EQ(f.Value("select image as v from TemplateImage join Template on Template.id = TemplateImage.templateId "
                      "where filepath = '" +
                      alpha + "';"),
              "icon of Alpha.pwdt");
    EXPECT_EQ(again.GetTemplate(alpha)->GetImage(), "icon of Alpha.pwdt");
    EXPECT_TRUE(again.GetTemplate(alpha)->IsFavorite());
  }
}

}  // namespace
