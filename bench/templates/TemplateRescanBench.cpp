// The first rescan of a folder of N templates into an empty cache, as the library runs it at start-up:
// every template catalogued from its file, its icon made and its row saved. Its anchor, timed in the
// same iteration: the same rows (template, icon, keyword) inserted by SQLite in one transaction with
// compiled statements. Then the start from the cache the rescan left (Initialize), against a plain
// read of the same rows. Beside them the same N saves the way the cache was written before, with
// SQLite's rollback journal and a sync at every commit, so that one run shows what the write-ahead
// journal buys.

#include "sqlite/SqliteDatabase.h"
#include "templates/library/CTemplateContext.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/tests/TemplateFiles.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A template folder of `count` files and the library's other folders, removed afterwards.
class TemplateFolders {
public:
  explicit TemplateFolders(int count)
      : m_root(fs::temp_directory_path() / ("quenda-template-bench-" + std::to_string(::getpid())))
  {
    fs::create_directories(Templates());
    fs::create_directories(Data() / "System" / "Templates");
    for (int i = 0; i < count; ++i) {
      const std::string label = "Template " + std::to_string(i);
      WriteTemplateFile((Templates() / (label + ".pwdt")).string(), 156,
                        "<Template><Collection>Streets</Collection><Diagram>Incident</Diagram><Group>Crossings"
                        "</Group><Description>About " +
                            label + "</Description><Label>" + label +
                            "</Label><KeywordList><Keyword>road</Keyword></KeywordList></Template>");
    }
  }
  ~TemplateFolders()
  {
    std::error_code error;
    fs::remove_all(m_root, error);
  }
  TemplateFolders(const TemplateFolders&) = delete;
  TemplateFolders& operator=(const TemplateFolders&) = delete;

  fs::path Templates() const { return m_root / "templates"; }
  fs::path Data() const { return m_root / "data"; }
  fs::path User() const { return m_root / "user"; }
  fs::path Cache() const { return Data() / "System" / "Templates" / "Templates.db"; }
  void DropCache() const
  {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      fs::remove(Cache().string() + suffix);
  }

private:
  fs::path m_root;
};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::shared_ptr<CTemplateContext> ContextOf(const TemplateFolders& folders)
{
  auto context = std::make_shared<CTemplateContext>();
  context->Initialize({folders.Templates().string()}, "en", folders.Data().string(), folders.Data().string(),
                      folders.User().string());
  context->SetState(1);
  return context;
}

std::string IconOf(const std::string& path)
{
  return "icon of " + path;
}

// The rows a rescan of `count` templates writes, inserted in one transaction into a fresh database
// with the cache's tables: the floor of writing them.
double OneTransactionInserts(const TemplateFolders& folders, int count)
{
  const fs::path path = folders.Data() / "anchor.db";
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    fs::remove(path.string() + suffix);
  SqliteDatabase db;
  db.Open(path.string());
  db.ExecDml("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
  db.ExecDml(
      "create table Template(id INTEGER PRIMARY KEY, collection char(50), diagram char(50), grp char(50), filename "
      "char(50), label char(50), description char(200), filepath char(500), favorite bit, hidden bit, inactive bit, "
      "excluded bit, useCount smallint, lastUseTime int64, modifiedTime int64);CREATE UNIQUE INDEX ix_Template on "
      "Template (filepath);"
      "create table TemplateKeyword(templateId int, keyword char(20));"
      "create table TemplateImage(templateId int, image nvarchar(10000));");
  const Clock::time_point start = Clock::now();
  db.ExecDml("begin transaction;");
  SqliteStatement row = db.CompileStatement(
      "INSERT INTO Template (collection, diagram, grp, filename, label, description, filepath) values (?1, ?2, ?3, "
      "?4, ?5, ?6, ?7);");
  SqliteStatement image = db.CompileStatement("INSERT INTO TemplateImage VALUES (last_insert_rowid(), ?1);");
  SqliteStatement keyword = db.CompileStatement("INSERT INTO TemplateKeyword VALUES (?1, ?2);");
  for (int i = 0; i < count; ++i) {
    const std::string label = "Template " + std::to_string(i);
    const std::string file = (folders.Templates() / (label + ".pwdt")).string();
    row.BindText(1, "Streets");
    row.BindText(2, "Incident");
    row.BindText(3, "Crossings");
    row.BindText(4, label);
    row.BindText(5, label);
    row.BindText(6, "About " + label);
    row.BindText(7, file);
    row.ExecDml();
    image.BindText(1, IconOf(file));
    image.ExecDml();
    keyword.BindInt(1, i + 1);
    keyword.BindText(2, "road");
    keyword.ExecDml();
  }
  row.Finalize();
  image.Finalize();
  keyword.Finalize();
  db.ExecDml("commit transaction;");
  const double seconds = SecondsSince(start);
  db.Close();
  return seconds;
}

// Every row of the cache read back with its icon and keywords in one query each: the floor of a start.
double PlainRead(const TemplateFolders& folders)
{
  SqliteDatabase db;
  db.Open(folders.Cache().string());
  const Clock::time_point start = Clock::now();
  std::size_t bytes = 0;
  for (SqliteQuery rows =
           db.ExecQuery("SELECT * FROM Template LEFT JOIN TemplateImage ON TemplateImage.templateID = Template.id;");
       !rows.Eof(); rows.NextRow())
    bytes += rows.GetStringField("filepath").size() + rows.GetStringField("image").size();
  for (SqliteQuery rows = db.ExecQuery("SELECT * FROM TemplateKeyword;"); !rows.Eof(); rows.NextRow())
    bytes += rows.GetStringField("keyword").size();
  benchmark::DoNotOptimize(bytes);
  const double seconds = SecondsSince(start);
  db.Close();
  return seconds;
}

// The first rescan into an empty cache, then the start from it, each against its anchor.
void FirstRescan(benchmark::State& state)
{
  const auto count = static_cast<int>(state.range(0));
  const TemplateFolders folders(count);
  double rescan = 0;
  double inserts = 0;
  double start = 0;
  double read = 0;
  for (auto _ : state) {
    folders.DropCache();
    {
      CTemplateDictionary dictionary;
      dictionary.Initialize(ContextOf(folders), "", 0, IconOf);
      const Clock::time_point begin = Clock::now();
      dictionary.UpdateFromFileSystem();
      rescan += SecondsSince(begin);
    }
    inserts += OneTransactionInserts(folders, count);
    {
      CTemplateDictionary dictionary;
      const std::shared_ptr<CTemplateContext> context = ContextOf(folders);
      const Clock::time_point begin = Clock::now();
      dictionary.Initialize(context, "", 0, IconOf);
      start += SecondsSince(begin);
      if (dictionary.GetCount() != static_cast<std::size_t>(count))
        state.SkipWithError("the start did not load every template");
    }
    read += PlainRead(folders);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["rescan_ms"] = rescan / n * 1e3;
  state.counters["inserts_ms"] = inserts / n * 1e3;
  state.counters["rescan/inserts"] = rescan / inserts;
  state.counters["start_ms"] = start / n * 1e3;
  state.counters["read_ms"] = read / n * 1e3;
  state.counters["start/read"] = start / read;
}

// One transaction per template with the rollback journal and a sync at each commit: the writes
// alone, without the catalogue around them.
void RollbackJournalSaves(benchmark::State& state)
{
  const TemplateFolders folders(0);
  for (auto _ : state) {
    state.PauseTiming();
    folders.DropCache();
    SqliteDatabase db;
    db.Open(folders.Cache().string());
    db.ExecDml("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;");
    db.ExecDml(
        "create table Template(id INTEGER PRIMARY KEY, filepath char(500), label char(50));"
        "create table TemplateImage(templateId int, image nvarchar(10000));");
    state.ResumeTiming();
    for (int i = 0; i < state.range(0); ++i) {
      db.ExecDml("begin transaction;");
      SqliteStatement row = db.CompileStatement("INSERT INTO Template (filepath, label) values (?1, ?2);");
      row.BindText(1, "/templates/Template " + std::to_string(i) + ".pwdt");
      row.BindText(2, "Template " + std::to_string(i));
      row.ExecDml();
      row.Finalize();
      SqliteStatement image = db.CompileStatement("INSERT INTO TemplateImage VALUES (last_insert_rowid(), ?1);");
      image.BindText(1, "icon");
      image.ExecDml();
      image.Finalize();
      db.ExecDml("commit transaction;");
    }
    db.Close();
  }
  state.counters["templates"] = static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(FirstRescan)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RollbackJournalSaves)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
