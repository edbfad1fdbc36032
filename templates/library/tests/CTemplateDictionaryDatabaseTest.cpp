/*
 * Checks how CTemplateDictionary keeps its records in a SQLite cache: making the tables, saving,
 * loading, clearing, removing and counting uses, and what remains when one of these fails. A test
 * puts a record in the dictionary, lets the dictionary write it, and reads the rows back over a
 * connection of its own. That connection is mostly closed before the dictionary opens the file
 * itself and opens again when next needed. Failures are expected as log records and result codes,
 * so the tests compare the log as well as the rows.
 */
#include "core/base/Log.h"
#include "sqlite/SqliteDatabase.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/library/tests/TemplateDictionaryFixture.h"
#include "templates/records/CTemplateInfo.h"
#include "tests/support/LogRecords.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// "create table" as SQLite stores it in sqlite_master.
std::string CapitalCreate(const std::string& text)
{
  // 13 is the length of "create table " with its last space, so "create table Settings(id int)"
  // becomes "CREATE TABLE Settings(id int)". The index texts are in capitals already and pass
  // unchanged.
  return text.rfind("create table ", 0) == 0 ? "CREATE TABLE " + text.substr(13) : text;
}

class TemplateDatabase : public TemplateDictionaryFixture, public ::testing::Test {
protected:
  // SQLite creates a missing database file but not the folder it lies in.
  TemplateDatabase() { fs::create_directories(fs::path(m_dictionary.GetDatabasePath()).parent_path()); }

  std::vector<std::string> Records(int severity) const { return LogMessages(m_log.Text(), LogSeverityTag(severity)); }

  // A connection of the test's own to the cache, with the tables made.
  SqliteDatabase& Db()
  {
    // Opens on demand, so a test may close m_db and simply ask again. Making the tables also
    // writes the creation record to the log on a new file, which tests that count records have to
    // allow for.
    if (!m_db.IsOpen()) {
      m_db.Open(m_dictionary.GetDatabasePath());
      m_dictionary.VerifyDBExists(m_db);
    }
    return m_db;
  }

  // The one value a query answers in its column "v" (as text); "<none>" without a row.
  std::string Value(const std::string& query)
  {
    // A query without a row must be told apart from a null value, hence two different marks.
    SqliteQuery rows = Db().ExecQuery(query);
    return rows.Eof() ? "<none>" : rows.GetStringField("v", "<null>");
  }
  int Count(const std::string& table) { return std::stoi(Value("select count(*) as v from " + table + ";")); }

  // A catalogued record of a real template file with a label, a description, keywords and an image.
  std::shared_ptr<CTemplateInfo> Catalogued(const std::string& fileName, const std::vector<std::string>& keywords = {},
                                            const std::string& image = {})
  {
    // Insert puts the record in the dictionary only. It has no row, and its id stays 0, until it
    // is saved. The last path level "x" gives way to the label.
    auto info =
        Record("Streets\\Incident\\Crossings\\x", MakeFile(fileName, 1700000000), "Label of " + fileName, keywords);
    info->SetDescription("About " + fileName);
    info->SetImage(image);
    m_dictionary.Insert(info);
    return info;
  }

  SqliteDatabase m_db;
};

TEST_F(TemplateDatabase, TheFirstLoadCreatesTheFiveTablesWithTheirExactTexts)
{
  // Db() must not run before the loads, since it would make the tables itself.
  ASSERT_FALSE(fs::exists(m_dictionary.GetDatabasePath()));
  m_dictionary.LoadFromDB();
  // The second load finds the tables in place and must make nothing; the counts at the end prove
  // it.
  m_dictionary.LoadFromDB();

  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Template",
       "create table Template(id INTEGER PRIMARY KEY, collection char(50), diagram char(50), grp char(50), filename "
       "char(50), label char(50), description char(200), filepath char(500), favorite bit, hidden bit, inactive bit, "
       "excluded bit, useCount smallint, lastUseTime int64, modifiedTime int64)"},
      {"ix_Template", "CREATE UNIQUE INDEX ix_Template on Template (filepath)"},
      {"TemplateKeyword",
       "create table TemplateKeyword(templateId\tint references Template(id) ON DELETE CASCADE, keyword char(20))"},
      {"TemplateImage",
       "create table TemplateImage(templateId int references Template(id) ON DELETE CASCADE, image nvarchar(10000))"},
      {"Settings", "create table Settings(id int, updating int64)"},
      {"ConvertedTemplates", "create table ConvertedTemplates(templatePath nvarchar(1000))"},
      {"ix_TemplateKeyword", "CREATE INDEX ix_TemplateKeyword on TemplateKeyword (templateId)"},
      {"ix_TemplateImage", "CREATE INDEX ix_TemplateImage on TemplateImage (templateId)"},
  };
  // SQLite keeps each text as it ran, but writes its first two words in capitals.
  for (const auto& [name, text] : expected)
    EXPECT_EQ(Value("select sql as v from sqlite_master where name = '" + name + "';"), CapitalCreate(text)) << name;
  // Five tables and three indexes. The integer primary key of Template is the row id itself and
  // adds no index of its own.
  EXPECT_EQ(Count("sqlite_master"), 8);
  const std::vector<std::string> infos = Records(kLogInfo);
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Creating Sqlite template tables"), 1);
  // The file name is logged by each load, the creation only by the one that made the tables.
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Database filename: " + m_dictionary.GetDatabasePath()), 2);
}

TEST_F(TemplateDatabase, AMissingTableIsCreatedAloneWithoutTheCreationRecord)
{
  Db().ExecDml("drop table Settings;");
  // Closed so that the load opens the file with the table already missing.
  m_db.Close();
  m_dictionary.LoadFromDB();
  EXPECT_EQ(Value("select sql as v from sqlite_master where name = 'Settings';"),
            "CREATE TABLE Settings(id int, updating int64)");
  const std::vector<std::string> infos = Records(kLogInfo);
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Creating Sqlite template tables"), 1) << "only the test's own";
}

// The rows of a template's keywords and icon are found through an index on its id, at every load, save
// and cascading delete, also in a file written before the indexes were.
TEST_F(TemplateDatabase, KeywordAndImageRowsAreFoundByIndex)
{
  // Leaves a file as it was before the two indexes existed; the load has to add them to tables
  // that are already there.
  Db().ExecDml("drop index ix_TemplateKeyword; drop index ix_TemplateImage;");
  m_db.Close();
  m_dictionary.LoadFromDB();
  const struct {
    const char* name;
    const char* statement;
    const char* index;
  } cases[] = {
      {"the load's keywords", "SELECT * FROM TemplateKeyword WHERE templateId = 1;", "ix_TemplateKeyword"},
      {"the save's keywords", "DELETE FROM TemplateKeyword WHERE templateId = 1;", "ix_TemplateKeyword"},
      {"the save's icon", "UPDATE TemplateImage SET image = 'x' WHERE templateID = 1;", "ix_TemplateImage"},
  };
  for (const auto& c : cases) {
    std::string plan;
    // The plan depends on the tables and indexes, not on the rows, so empty tables are enough. A
    // search through an index names it in the "detail" column; a full scan would not.
    for (SqliteQuery rows = Db().ExecQuery(std::string("EXPLAIN QUERY PLAN ") + c.statement); !rows.Eof();
         rows.NextRow())
      plan += rows.GetStringField("detail") + ";";
    EXPECT_NE(plan.find(std::string("INDEX ") + c.index), std::string::npos) << c.name << ": " << plan;
  }
}

// Inside a transaction of its caller (the rescan's walk saves many records in one), a save that fails
// rolls back alone: the saves before and after it stay.
TEST_F(TemplateDatabase, AFailedSaveInACallersTransactionRollsBackAlone)
{
  const auto first = Catalogued("Four way.pwdt", {"road"}, "icon-1");
  // Has the same file path as the first record but no id, so its save is an insert that the unique
  // index on filepath refuses.
  const auto clash = Record("Other\\Diagram\\Group\\x", PathOf("Four way.pwdt"), "Other label", {"other"});
  clash->SetImage("icon-2");
  const auto last = Catalogued("Roundabout.pwdt", {"circle"}, "icon-3");
  // Db() opens the connection here; the saves then get the same m_db and run inside this
  // transaction.
  Db().ExecDml("begin transaction;");
  m_dictionary.SaveToDB(first, &m_db);
  m_dictionary.SaveToDB(clash, &m_db);
  m_dictionary.SaveToDB(last, &m_db);
  m_db.ExecDml("commit transaction;");

  // A failed save must not leave an id behind, or the next save would try to update a row that
  // does not exist.
  EXPECT_EQ(clash->GetId(), 0);
  EXPECT_GT(last->GetId(), 0);
  // The sorted subquery fixes the order in which the labels are joined.
  EXPECT_EQ(Value("select group_concat(label, ',') as v from (select label from Template order by label);"),
            "Label of Four way.pwdt,Label of Roundabout.pwdt");
  EXPECT_EQ(
      Value("select group_concat(keyword, ',') as v from (select keyword from TemplateKeyword order by keyword);"),
      "circle,road");
  EXPECT_EQ(Value("select group_concat(image, ',') as v from (select image from TemplateImage order by image);"),
            "icon-1,icon-3");
  // One record for the one failure: the saves around it succeed silently, and the failure itself
  // does not reach the caller as an exception.
  EXPECT_EQ(Records(kLogError),
            std::vector<std::string>{"SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: Template.filepath"});
}

TEST_F(TemplateDatabase, SavingInsertsThenUpdatesOneRowAndReplacesKeywords)
{
  const auto info = Catalogued("Four way.pwdt", {"road", "cross"}, "icon-1");
  info->SetFavorite(true);
  info->SetUseCount(3);
  // Does not fit a signed 32-bit integer, so it shows that the whole unsigned value is bound and
  // stored.
  info->SetLastUseTime(4000000000u);
  m_dictionary.SaveToDB(info, &Db());
  ASSERT_GT(info->GetId(), 0) << "the new id is stored in the record";
  // The save leaves its wait for locks, one second, set on the connection it was given.
  EXPECT_EQ(m_db.ExecQuery("PRAGMA busy_timeout;").GetIntField("timeout"), 1000) << "for the rest of its life";

  const std::string id = std::to_string(info->GetId());
  struct Column {
    const char* name;
    std::string value;
  };
  // The names go into the query as they stand, so an expression such as typeof(useCount) works
  // like a column.
  const std::vector<Column> columns = {
      {"collection", "Streets"},
      {"diagram", "Incident"},
      {"grp", "Crossings"},
      {"filename", "Four way.pwdt"},
      {"label", "Label of Four way.pwdt"},
      {"description", "About Four way.pwdt"},
      {"filepath", PathOf("Four way.pwdt")},
      {"favorite", "1"},
      {"hidden", "0"},
      {"inactive", "0"},
      {"excluded", "0"},
      {"useCount", "3"},
      {"typeof(useCount)", "integer"},
      {"lastUseTime", "4000000000"},
      {"typeof(lastUseTime)", "integer"},
      {"modifiedTime", "1700000000"},
      {"typeof(modifiedTime)", "integer"},
  };
  for (const Column& column : columns)
    EXPECT_EQ(Value(std::string("select ") + column.name + " as v from Template where id = " + id + ";"), column.value)
        << column.name;
  EXPECT_EQ(
      Value("select group_concat(keyword, ',') as v from (select keyword from TemplateKeyword order by keyword);"),
      "cross,road");
  EXPECT_EQ(Value("select image as v from TemplateImage where templateId = " + id + ";"), "icon-1");

  // Saved again with its id: the same row changes; an empty image keeps the stored one.
  info->SetFavorite(false);
  info->SetImage("");
  info->ClearKeywords();
  info->AddKeyword("junction");
  m_dictionary.SaveToDB(info, &Db());
  // Saved twice without a change: were the old keywords not deleted first, "junction" would be
  // there twice.
  m_dictionary.SaveToDB(info, &Db());
  EXPECT_EQ(Count("Template"), 1);
  EXPECT_EQ(Value("select favorite as v from Template;"), "0");
  EXPECT_EQ(Value("select group_concat(keyword, ',') as v from TemplateKeyword;"), "junction");
  EXPECT_EQ(Value("select image as v from TemplateImage;"), "icon-1");
  // An image that is not empty replaces the stored one in its row, so the count stays 1.
  info->SetImage("icon-2");
  info->ClearKeywords();
  m_dictionary.SaveToDB(info, &Db());
  EXPECT_EQ(Count("TemplateImage"), 1);
  EXPECT_EQ(Value("select image as v from TemplateImage;"), "icon-2");
  EXPECT_EQ(Count("TemplateKeyword"), 0) << "no keywords leave none";
  EXPECT_TRUE(Records(kLogError).empty());
}

TEST_F(TemplateDatabase, ANewRecordForAPathWithARowFailsWholeAndReachesNoCaller)
{
  const auto first = Catalogued("Four way.pwdt", {"road"}, "icon-1");
  m_dictionary.SaveToDB(first, &Db());
  // A second record for the stored path with every other part different, so that anything it left
  // behind would show in the checks below.
  auto second = Record("Other\\Diagram\\Group\\x", PathOf("Four way.pwdt"), "Other label", {"other"});
  second->SetImage("icon-2");
  // Returns normally: the constraint failure is caught and logged inside the save.
  m_dictionary.SaveToDB(second, &Db());

  EXPECT_EQ(second->GetId(), 0);
  EXPECT_EQ(Count("Template"), 1);
  EXPECT_EQ(Value("select label as v from Template;"), "Label of Four way.pwdt");
  EXPECT_EQ(Value("select group_concat(keyword) as v from TemplateKeyword;"), "road");
  EXPECT_EQ(Value("select image as v from TemplateImage;"), "icon-1");
  EXPECT_EQ(Records(kLogError),
            std::vector<std::string>{"SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: Template.filepath"});
  // The rollback ended the transaction: the connection writes again.
  EXPECT_EQ(m_db.ExecDml("update Template set hidden = 0;"), 1);
}

TEST_F(TemplateDatabase, ARowIdBelowOneFailsTheSaveAndRollsItBack)
{
  const auto info = Catalogued("Four way.pwdt", {"road"});
  // Planted by hand, since SQLite numbers new rows from 1 in an empty table.
  Db().ExecDml("insert into Template (id, filepath, label) values (-5, '" + PathOf("Four way.pwdt") + "', 'kept');");
  // An id other than 0 makes the save an update, which does find the row with -5. The id below 1
  // then counts as a failure, and the changed label has to be undone.
  info->SetId(-5);
  m_dictionary.SaveToDB(info, &Db());
  EXPECT_EQ(Value("select label as v from Template;"), "kept") << "the update is rolled back";
  // The keyword "road" must not be stored for a record whose save failed.
  EXPECT_EQ(Count("TemplateKeyword"), 0);
  EXPECT_EQ(Records(kLogError), std::vector<std::string>{"Failed to insert or update template database item for: " +
                                                         PathOf("Four way.pwdt")});
}

TEST_F(TemplateDatabase, SavedRecordsLoadBackThroughInsert)
{
  const auto info = Catalogued("Four way.pwdt", {"road", "cross"}, "icon-1");
  info->SetFavorite(true);
  info->SetUseCount(7);
  info->SetLastUseTime(4000000000u);
  m_dictionary.SaveToDB(info, &Db());
  // No keywords and no image, to show that their missing rows do not stop a load.
  const auto plain = Catalogued("T.pwdt");
  m_dictionary.SaveToDB(plain, &Db());
  // A row of nulls but its path and levels, and a last use time beyond 32 bits.
  Db().ExecDml(
      "insert into Template (collection, diagram, grp, filepath, lastUseTime) values ('Streets', "
      "'Incident', 'Crossings', '" +
      PathOf("Null.pwdt") + "', 4294967303);");
  m_db.Close();

  // Insert gives a new record the favourite mark of the user's favourites and the file's own time,
  // whatever the row said.
  m_context->AddFavorite("Streets\\Incident\\Crossings\\Label of Four way.pwdt");
  // A new dictionary on the same context: its records can come only from the file, not from those
  // still held by m_dictionary.
  CTemplateDictionary loaded;
  loaded.SetContext(m_context);
  loaded.LoadFromDB();
  ASSERT_EQ(loaded.GetCount(), 3u);
  const auto back = loaded.GetTemplate(PathOf("Four way.pwdt"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetId(), info->GetId());
  EXPECT_EQ(back->GetTemplatePath(), "Streets\\Incident\\Crossings\\Label of Four way.pwdt")
      << "the label wins level 3";
  EXPECT_EQ(back->GetLabel(), "Label of Four way.pwdt");
  EXPECT_EQ(back->GetDescription(), "About Four way.pwdt");
  EXPECT_TRUE(back->IsFavorite());
  EXPECT_EQ(back->GetUseCount(), 7u);
  EXPECT_EQ(back->GetLastUseTime(), 4000000000u);
  EXPECT_EQ(back->GetModifiedTime(), 1700000000);
  EXPECT_EQ(back->GetImage(), "icon-1");
  EXPECT_EQ(back->GetKeywords(), (std::set<std::string>{"cross", "road"}));
  EXPECT_TRUE(loaded.GetTemplate(PathOf("T.pwdt"))->GetKeywords().empty());

  const auto null = loaded.GetTemplate(PathOf("Null.pwdt"));
  ASSERT_TRUE(null);
  EXPECT_EQ(null->GetTemplatePath(), "Streets\\Incident\\Crossings\\") << "a null label is empty and wins too";
  EXPECT_EQ(null->GetDescription(), "");
  EXPECT_EQ(null->GetImage(), "");
  // Its path is not among the favourites, so it is not marked.
  EXPECT_FALSE(null->IsFavorite());
  EXPECT_EQ(null->GetUseCount(), 0u);
  EXPECT_EQ(null->GetLastUseTime(), 7u) << "the low 32 bits";
}

TEST_F(TemplateDatabase, NothingIsReadWhenTheUserTemplatesFolderCannotBeMade)
{
  // A row is stored first, so that a count of 0 means the load stopped and not that there was
  // nothing to load.
  m_dictionary.SaveToDB(Catalogued("Four way.pwdt"), &Db());
  m_db.Close();
  // A plain file under the folder's name keeps a folder from being made there.
  WriteWholeFile(m_folder / "user" / "Templates", "a file in the way");
  CTemplateDictionary loaded;
  loaded.SetContext(m_context);
  loaded.LoadFromDB();
  EXPECT_EQ(loaded.GetCount(), 0u);
  const std::vector<std::string> errors = Records(kLogError);
  // Searched for instead of compared with the whole list, so other errors do not matter here.
  EXPECT_NE(
      std::find(errors.begin(), errors.end(), "Directory doesn't exist: " + (m_folder / "user" / "Templates").string()),
      errors.end());
}

TEST_F(TemplateDatabase, ADatabaseFailureKeepsTheRecordsLoadedBeforeIt)
{
  // A keyword table without the column "keyword" fails at the first template that has keywords.
  Db().ExecDml("drop table TemplateKeyword;create table TemplateKeyword(templateId int, word char(20));");
  // The saves still work on the changed table: without keywords they only delete by templateId, a
  // column it does have.
  m_dictionary.SaveToDB(Catalogued("A.pwdt"), &Db());
  m_dictionary.SaveToDB(Catalogued("B.pwdt"), &Db());
  // The first row of an empty table gets id 1 and the next one 2, so the keyword belongs to B. A
  // is loaded before the failure and stays; B is not entered.
  Db().ExecDml("insert into TemplateKeyword values (2, 'x');");
  m_db.Close();

  CTemplateDictionary loaded;
  loaded.SetContext(m_context);
  loaded.LoadFromDB();
  EXPECT_TRUE(loaded.GetTemplate(PathOf("A.pwdt")));
  EXPECT_FALSE(loaded.GetTemplate(PathOf("B.pwdt")));
  // The wrapper's own error is logged at exception severity, unlike the constraint failures above,
  // which are errors.
  EXPECT_EQ(Records(kLogException),
            std::vector<std::string>{"SQLITE_WRAPPER_ERROR[1000]: Invalid field name requested"});
}

TEST_F(TemplateDatabase, ClearingDeletesTheKeywordAndImageRowsWithTheTemplates)
{
  for (const bool ownConnection : {true, false}) {
    SCOPED_TRACE(ownConnection ? "its own connection" : "a given connection");
    m_dictionary.SaveToDB(Catalogued("A.pwdt", {"a", "b"}, "icon-a"), &Db());
    m_dictionary.SaveToDB(Catalogued("B.pwdt", {"c"}, "icon-b"), &Db());
    // Closed so that clearing does not share the file with the test's connection.
    m_db.Close();
    if (ownConnection) {
      // Null makes the dictionary open the database by itself.
      m_dictionary.ClearDB(nullptr);
    } else {
      SqliteDatabase given;
      // Opened without VerifyDBExists, so clearing may not rely on the caller having prepared the
      // connection.
      given.Open(m_dictionary.GetDatabasePath());
      m_dictionary.ClearDB(&given);
    }
    EXPECT_EQ(Count("Template"), 0);
    EXPECT_EQ(Count("TemplateKeyword"), 0);
    EXPECT_EQ(Count("TemplateImage"), 0);
    m_db.Close();
    // Clearing empties the tables; the entries in memory are taken out here, so that the second
    // round starts as the first did.
    m_dictionary.RemoveEntry(PathOf("A.pwdt"));
    m_dictionary.RemoveEntry(PathOf("B.pwdt"));
  }
}

// One case of a removal. The single flag "removed" stands for row, file and entry together,
// because a refusal must leave all three and a success must leave none.
struct RemoveCase {
  const char* name;
  const char* fileName;  // in the template folder unless outside
  bool outside;
  long result;
  bool removed;  // row, file and entry gone
};

TEST_F(TemplateDatabase, RemovingDeletesRowFileAndEntryOfTemplateFilesInTemplateFoldersOnly)
{
  // A removal deletes a file from disk, so both conditions matter: the path must lie in a template
  // folder and carry the template extension, in either case of letters. The apostrophe would end a
  // quoted SQL text if the path were written into the statement.
  const std::vector<RemoveCase> cases = {
      {"a template", "Four way.pwdt", false, 0, true},
      {"an apostrophe in the path", "O'Brien's corner.pwdt", false, 0, true},
      {"upper-case extension", "Loud.PWDT", false, 0, true},
      {"a file outside the template folders", "Outside.pwdt", true, 1, false},
      {"no template extension", "Notes.txt", false, 1, false},
  };
  fs::create_directories(m_folder / "elsewhere");
  for (const RemoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.outside ? (m_folder / "elsewhere" / c.fileName).string() : PathOf(c.fileName);
    // Refused files get a file, an entry and a row too; otherwise their absence after the call
    // would prove nothing.
    WriteWholeFile(path, "template");
    auto info = Record("Streets\\Incident\\Crossings\\x", path);
    m_dictionary.Insert(info);
    m_dictionary.SaveToDB(info, &Db());
    m_db.Close();

    EXPECT_EQ(m_dictionary.RemoveTemplate(path), c.result);
    // Bound and not quoted as elsewhere, because the path with the apostrophe would break the
    // query text.
    SqliteStatement row = Db().CompileStatement("select count(*) as n from Template where filepath = ?1;");
    row.BindText(1, path);
    EXPECT_EQ(row.ExecQuery().GetIntField("n"), c.removed ? 0 : 1);
    // SQLite does not close a connection that still has an unfinalized statement, so this comes
    // before Close.
    row.Finalize();
    m_db.Close();
    EXPECT_EQ(fs::exists(path), !c.removed);
    EXPECT_EQ(m_dictionary.GetTemplate(path) == nullptr, c.removed);
  }
  // One for the file outside the folders and one for the .txt file.
  EXPECT_EQ(Records(kLogError).size(), 2u) << "each refusal is logged";
}

TEST_F(TemplateDatabase, AFileThatCannotBeDeletedRollsTheRowBackAndKeepsTheEntry)
{
  // A folder that is not empty cannot be deleted as a file, whoever runs the test.
  const std::string path = PathOf("Stuck.pwdt");
  fs::create_directories(fs::path(path) / "inside");
  auto info = Record("Streets\\Incident\\Crossings\\x", path);
  m_dictionary.Insert(info);
  m_dictionary.SaveToDB(info, &Db());
  m_db.Close();

  // A deleted row can be restored by a rollback, a deleted file cannot. So the row goes first and
  // the file second, and the row comes back when the file will not go.
  EXPECT_EQ(m_dictionary.RemoveTemplate(path), 1);
  EXPECT_EQ(Count("Template"), 1);
  EXPECT_TRUE(m_dictionary.GetTemplate(path));
  EXPECT_EQ(Records(kLogError).size(), 1u);
}

TEST_F(TemplateDatabase, ADatabaseFailureInRemovingIsCaughtAndKeepsTheFile)
{
  const auto info = Catalogued("Four way.pwdt");
  // The removal opens the file without making the tables again, so its delete meets a missing
  // table. It fails before the file is touched, and the file and the entry stay.
  Db().ExecDml("drop table TemplateKeyword;drop table TemplateImage;drop table Template;");
  m_db.Close();
  EXPECT_EQ(m_dictionary.RemoveTemplate(info->GetFilepath()), 1);
  EXPECT_TRUE(fs::exists(info->GetFilepath()));
  EXPECT_TRUE(m_dictionary.GetTemplate(info->GetFilepath()));
  EXPECT_EQ(Records(kLogError), std::vector<std::string>{"SQLITE_ERROR[1]: no such table: Template"});
  // A path that is not catalogued has its own result, 24, apart from the 1 of a failed or refused
  // removal.
  EXPECT_EQ(m_dictionary.RemoveTemplate(PathOf("Unknown.pwdt")), 24);
}

TEST_F(TemplateDatabase, UpdatingReEntersTheRecordAndSavesIt)
{
  // Makes the file and the tables first, as UpdateTemplate gets no connection from the test.
  Db();
  const auto info = Catalogued("Four way.pwdt", {"road"});
  EXPECT_EQ(m_dictionary.UpdateTemplate(info), 0);
  EXPECT_GT(info->GetId(), 0);
  EXPECT_EQ(m_dictionary.GetTemplate(info->GetFilepath()), info);
  // The id stored by the first update is still in the record, so this one changes the same row and
  // the count stays 1.
  info->SetLabel("Renamed");
  EXPECT_EQ(m_dictionary.UpdateTemplate(info), 0);
  EXPECT_EQ(Count("Template"), 1);
  EXPECT_EQ(Value("select label as v from Template;"), "Renamed");

  // A database that cannot be opened is logged by UpdateTemplate's own handler.
  m_db.Close();
  fs::remove(m_dictionary.GetDatabasePath());
  // A folder at the database's path cannot be opened as a file, whoever runs the test.
  fs::create_directories(m_dictionary.GetDatabasePath());
  // The result is still 0: the record was re-entered in memory, and a failed write is only logged.
  EXPECT_EQ(m_dictionary.UpdateTemplate(info), 0);
  const std::vector<std::string> errors = Records(kLogError);
  ASSERT_EQ(errors.size(), 1u);
  // Finding the prefix at position 0 tests how the message starts; the wording after it is left
  // open.
  EXPECT_EQ(errors[0].rfind("UpdateTemplate failed: SQLITE_CANTOPEN[14]: ", 0), 0u) << errors[0];
  EXPECT_EQ(m_dictionary.GetTemplate(info->GetFilepath()), info) << "the re-entered record stays";
}

TEST_F(TemplateDatabase, MetricsCountAUseAndWriteIt)
{
  // Comes before the first Db(), which would create the file that must not exist here.
  EXPECT_EQ(m_dictionary.UpdateTemplateMetrics(PathOf("Unknown.pwdt")), 24);
  EXPECT_EQ(Records(kLogError),
            std::vector<std::string>{"UpdateTemplateMetrics failed because template was not found: " +
                                     PathOf("Unknown.pwdt")});
  EXPECT_FALSE(fs::exists(m_dictionary.GetDatabasePath())) << "the database is not touched";

  const auto saved = Catalogued("Four way.pwdt");
  m_dictionary.SaveToDB(saved, &Db());
  // The name is given in other letters than the stored "Four way.pwdt": the lookup ignores case.
  EXPECT_EQ(m_dictionary.UpdateTemplateMetrics(PathOf("FOUR WAY.pwdt")), 0);
  EXPECT_EQ(saved->GetUseCount(), 1u);
  EXPECT_EQ(Value("select useCount as v from Template;"), "1");
  EXPECT_EQ(Value("select lastUseTime as v from Template;"), std::to_string(saved->GetLastUseTime()));
  // Later than the time given to the file, so it is the time of use and not the modified time.
  EXPECT_GT(saved->GetLastUseTime(), 1700000000u);

  // Counted in memory although it was never saved. With id 0 the update meets no row, so the sum
  // over the table stays at 1.
  const auto unsaved = Catalogued("T.pwdt");
  m_dictionary.UpdateTemplateMetrics(unsaved);
  EXPECT_EQ(unsaved->GetUseCount(), 1u);
  EXPECT_EQ(Value("select sum(useCount) as v from Template;"), "1") << "id 0 changes no row";

  // A failure keeps the use counted in memory.
  Db().ExecDml("drop table TemplateKeyword;drop table TemplateImage;drop table Template;");
  m_db.Close();
  m_dictionary.UpdateTemplateMetrics(saved);
  EXPECT_EQ(saved->GetUseCount(), 2u);
  // The last record is taken because the unknown path above has already logged one.
  EXPECT_EQ(Records(kLogError).back(), "Failed to update DB with metrics: SQLITE_ERROR[1]: no such table: Template");
}

TEST_F(TemplateDatabase, TwoThreadsWriteInTurnWhileOneHoldsAShortTransaction)
{
  Db();
  // The tables exist from here on, but no connection of the fixture stays open to take part in the
  // locking.
  m_db.Close();
  const auto info = Catalogued("Four way.pwdt", {"road"});
  // The holder's transaction has written when the other thread starts: it waits for the commit.
  std::promise<void> written;
  std::thread holder([this, &written] {
    SqliteDatabase db;
    db.Open(m_dictionary.GetDatabasePath());
    db.ExecDml("begin transaction;");
    // A plain "begin" takes no lock in SQLite; this first write does. The signal is therefore
    // given after it.
    db.ExecDml("insert into Settings values (1, 0);");
    written.set_value();
    // Well below the one second that a save waits for a lock, so the save is delayed but does not
    // fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    db.ExecDml("commit transaction;");
  });
  written.get_future().wait();
  SqliteDatabase db;
  db.Open(m_dictionary.GetDatabasePath());
  // Starts while the other connection holds the write lock, and gets through after its commit.
  m_dictionary.SaveToDB(info, &db);
  // Joined before the checks, so that both writes are finished when the rows are counted.
  holder.join();
  EXPECT_GT(info->GetId(), 0);
  EXPECT_EQ(Count("Template"), 1);
  EXPECT_EQ(Count("Settings"), 1);
  EXPECT_TRUE(Records(kLogError).empty());
}

}  // namespace
