// The first rescan of a folder of N templates into an empty cache, as the library runs it at start-up:
// every template catalogued from its file, its icon made and its row saved in a transaction of its
// own. Beside it the same N saves the way the cache was written before, with SQLite's rollback journal
// and a sync at every commit, so that one run shows what the write-ahead journal buys.

#include "sqlite/SqliteDatabase.h"
#include "templates/library/CTemplateContext.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/tests/TemplateFiles.h"

#include <benchmark/benchmark.h>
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

void FirstRescan(benchmark::State& state)
{
  const TemplateFolders folders(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    folders.DropCache();
    auto context = std::make_shared<CTemplateContext>();
    context->Initialize({folders.Templates().string()}, "en", folders.Data().string(), folders.Data().string(),
                        folders.User().string());
    context->SetState(1);
    CTemplateDictionary dictionary;
    state.ResumeTiming();
    dictionary.Initialize(context, "", 0, [](const std::string& path) { return "icon of " + path; });
    dictionary.UpdateFromFileSystem();
  }
  state.counters["templates"] = static_cast<double>(state.range(0));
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

BENCHMARK(FirstRescan)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RollbackJournalSaves)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
