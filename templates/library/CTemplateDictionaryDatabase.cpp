// The catalogue's cache in SQLite: its schema, the load at start-up and every write of a record. The
// statement texts are the file's contract (the creating texts stand in sqlite_master); values reach
// them only through bound parameters.

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "platform/afx/TextUtil.h"
#include "sqlite/SqliteDatabase.h"
#include "sqlite/SqliteException.h"
#include "templates/library/CTemplateContext.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/library/TemplateCache.h"
#include "templates/library/TemplateSaveStatements.h"
#include "templates/records/CTemplateInfo.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

// Keeps the template catalogue and its SQLite cache in step: missing tables are made on demand,
// rows become records at load, and a changed record is written back with its image and keywords.
// LoadFromDB completes the schema through VerifyDBExists and hands each record to Insert; a
// damaged file goes to HealDamagedCache, which starts an empty one. UpdateTemplate and
// SetTemplateImage change memory first and reach SaveToDB through SaveOnItsOwn, while
// RemoveTemplate and UpdateTemplateMetrics run statements of their own. Record fields are copied
// or set under m_mutex, which is not held while a statement runs. A record id of 0 means that no
// row is known yet.
constexpr long kDatabaseFailure = 1;
constexpr long kDatabaseTemplateNotFound = 24;
constexpr int kSaveBusyTimeoutMs = 1000;
// The dot belongs to the text, since it is compared with what GetFileExtension returns.
constexpr const char* kTemplateExtension = ".pwdt";

struct TableText {
  const char* name;
  const char* create;
};

// In creation order. The first text holds two statements and runs as one; TemplateKeyword has a tab
// after templateId.
constexpr std::array<TableText, 5> kTables = {{
    {"Template",
     "create table Template(id INTEGER PRIMARY KEY, collection char(50), diagram char(50), grp char(50), filename "
     "char(50), label char(50), description char(200), filepath char(500), favorite bit, hidden bit, inactive bit, "
     "excluded bit, useCount smallint, lastUseTime int64, modifiedTime int64);CREATE UNIQUE INDEX ix_Template on "
     "Template (filepath);"},
    {"TemplateKeyword",
     "create table TemplateKeyword(templateId\tint references Template(id) ON DELETE CASCADE, keyword char(20));"},
    {"TemplateImage",
     "create table TemplateImage(templateId int references Template(id) ON DELETE CASCADE, image nvarchar(10000));"},
    {"Settings", "create table Settings(id int, updating int64);"},
    {"ConvertedTemplates", "create table ConvertedTemplates(templatePath nvarchar(1000));"},
}};

// The keyword and image rows are found by their template's id: at every load, save and cascading
// delete. Made on files that lack them as well; the tables' own texts stay as they are.
constexpr const char* kIndexes =
    "CREATE INDEX IF NOT EXISTS ix_TemplateKeyword on TemplateKeyword (templateId);"
    "CREATE INDEX IF NOT EXISTS ix_TemplateImage on TemplateImage (templateId);";

// A save runs inside a savepoint: a transaction of its own, or a part of the transaction its caller
// holds, which a failure rolls back alone.
constexpr const char* kSaveBegin = "SAVEPOINT template_save;";
// Releasing the outermost savepoint commits; inside a caller's transaction it only merges the save
// into that transaction.
constexpr const char* kSaveEnd = "RELEASE template_save;";
// ROLLBACK TO undoes the changes but leaves the savepoint open, so the RELEASE has to follow or
// the transaction would stay open.
constexpr const char* kSaveRollBack = "ROLLBACK TO template_save; RELEASE template_save;";

// What a save writes of a record, copied under the dictionary's lock so the database work runs
// without it.
struct RowValues {
  // Zero selects the insert statement; any other value selects the update of that row.
  std::int32_t id = 0;
  std::string collection;
  std::string diagram;
  std::string group;
  std::string fileName;
  std::string label;
  std::string description;
  std::string filePath;
  bool favorite = false;
  std::uint32_t useCount = 0;
  std::uint32_t lastUseTime = 0;
  std::int64_t modifiedTime = 0;
  std::string image;
  std::set<std::string> keywords;
};

// The caller holds m_mutex. The values fill RowValues by position, so their order must follow its
// fields: two swapped strings would still compile.
RowValues ValuesOf(const CTemplateInfo& info)
{
  return {info.GetId(),          info.GetCollection(),   info.GetDiagram(),  info.GetGroup(),   info.GetFilename(),
          info.GetLabel(),       info.GetDescription(),  info.GetFilepath(), info.IsFavorite(), info.GetUseCount(),
          info.GetLastUseTime(), info.GetModifiedTime(), info.GetImage(),    info.GetKeywords()};
}

// Rolls back after a failure; a connection without a transaction has nothing to undo.
void RollBack(SqliteDatabase& db, const char* text)
{
  // The failure that led here is already logged. SQLite may have ended the transaction by itself,
  // and the rollback then fails without harm to the caller's handling.
  try {
    db.ExecDml(text);
  } catch (const SqliteException&) {
  }
}

// Whether the path names a template file that lies below one of the folders: the rows of the cache
// are shared with other processes, so a path taken from them is checked before its file is deleted.
bool IsTemplateFileBelow(const std::vector<std::string>& folders, const std::string& path)
{
  if (!TextUtil::EqualsNoCase(FileUtil::GetFileExtension(path), kTemplateExtension))
    return false;
  // An empty folder name is passed over, and with no folders at all the answer is false.
  for (const std::string& folder : folders)
    if (!folder.empty() && FileUtil::IsBelowFolder(folder, path))
      return true;
  return false;
}

}  // namespace

std::string CTemplateDictionary::FailureText(const std::exception& failure)
{
  const std::string text = failure.what();
  return text.empty() ? "Unknown exception" : text;
}

// Can run at every opening: tables that exist are skipped one by one, so a file that has only some
// of them gets the rest.
void CTemplateDictionary::VerifyDBExists(SqliteDatabase& db)
{
  for (const TableText& table : kTables) {
    if (db.TableExists(table.name))
      continue;
    if (std::string_view(table.name) == "Template")
      QLOG(kLogInfo) << "Creating Sqlite template tables";
    db.ExecDml(table.create);
  }
  // Runs after the loop because an index can only be made on a table that exists.
  db.ExecDml(kIndexes);
}

// With a null pointer it opens a connection of its own and calls itself once with it. Failures are
// logged and not passed on, so a caller cannot tell whether the rows are gone.
void CTemplateDictionary::ClearDB(SqliteDatabase* db)
{
  try {
    if (db) {
      // Keyword and image rows go through ON DELETE CASCADE, which SQLite applies only on a
      // connection with foreign keys switched on.
      db->ExecDml("DELETE FROM Template;");
      return;
    }
    SqliteDatabase own;
    TemplateCache::Open(own, GetDatabasePath(), TemplateCache::CacheUse::kLoader);
    ClearDB(&own);
    own.Close();
  } catch (const SqliteException& failure) {
    QLOG(kLogError) << failure.what();
  }
}

// Reports no result: Load asks IsLoaded afterwards and reads the folders if the cache gave
// nothing.
void CTemplateDictionary::LoadFromDB()
{
  if (!m_context)
    return;
  const std::string folder = (std::filesystem::path(m_context->GetUserFolder()) / "Templates").string();
  FileUtil::EnsureDir(folder);
  if (!FileUtil::IsDir(folder)) {
    QLOG(kLogError) << "Directory doesn't exist: " << folder;
    return;
  }
  const std::string path = GetDatabasePath();
  QLOG(kLogInfo) << "Database filename: " << path;
  try {
    SqliteDatabase db;
    TemplateCache::Open(db, path, TemplateCache::CacheUse::kLoader);
    VerifyDBExists(db);
    // The left join keeps templates without an image row. A template with two image rows would
    // come up twice, which is why SaveToDB updates an existing row before it inserts one. The two
    // tables share no column name, so reading by name is unambiguous.
    SqliteQuery rows =
        db.ExecQuery("SELECT * FROM Template LEFT JOIN TemplateImage ON TemplateImage.templateID = Template.id;");
    // Compiled once and run again for each template with a new id bound.
    SqliteStatement keywords = db.CompileStatement("SELECT * FROM TemplateKeyword WHERE templateId = ?1;");
    for (; !rows.Eof(); rows.NextRow()) {
      auto info = std::make_shared<CTemplateInfo>();
      info->SetId(rows.GetIntField("id"));
      info->SetCollection(rows.GetStringField("collection"));
      info->SetDiagram(rows.GetStringField("diagram"));
      info->SetGroup(rows.GetStringField("grp"));
      // The file path sets level 3 to the file's stem; the stored label, set after it, wins.
      info->SetFilepath(rows.GetStringField("filepath"));
      info->SetDescription(rows.GetStringField("description"));
      info->SetLabel(rows.GetStringField("label"));
      info->SetFavorite(rows.GetIntField("favorite") != 0);
      info->SetUseCount(static_cast<std::uint32_t>(rows.GetIntField("useCount")));
      // Both times keep the low 32 bits of the stored 64-bit value.
      info->SetLastUseTime(static_cast<std::uint32_t>(rows.GetInt64Field("lastUseTime")));
      info->SetModifiedTime(static_cast<std::uint32_t>(rows.GetInt64Field("modifiedTime")));
      info->SetImage(rows.GetStringField("image"));
      keywords.BindInt(1, info->GetId());
      for (SqliteQuery words = keywords.ExecQuery(); !words.Eof(); words.NextRow())
        info->AddKeyword(words.GetStringField("keyword"));
      // SQLite refuses a new binding on a statement that is still being stepped, so it is reset
      // before the next round.
      keywords.Reset();
      Insert(info);
    }
    // Statements are finalized before the close, since open ones can keep SQLite from closing the
    // connection.
    keywords.Finalize();
    rows.Finalize();
    db.Close();
  } catch (const SqliteException& failure) {
    // The connection and its statements are locals of the try block and already destroyed here,
    // before the file is moved aside.
    if (failure.IsDamagedDatabase())
      HealDamagedCache(failure.what());
    else
      QLOG(kLogException) << failure.what();
  }
}

// True means that the damaged file was moved aside, even if making the new one then failed. On
// false the records are left as they were.
bool CTemplateDictionary::HealDamagedCache(const std::string& why)
{
  const std::string path = GetDatabasePath();
  if (!TemplateCache::MoveAside(path, why))
    return false;
  // The records' rows and icons were in the damaged file: the next rescan's walk makes and saves them.
  {
    const std::unique_lock lock(m_mutex);
    for (const auto& [key, info] : m_catalogue) {
      // An old id would make the next save update a row that the new file does not have; with 0 it
      // inserts one.
      info->SetId(0);
      info->SetImage({});
    }
  }
  try {
    SqliteDatabase db;
    TemplateCache::Open(db, path, TemplateCache::CacheUse::kLoader);
    VerifyDBExists(db);
    db.Close();
  } catch (const SqliteException& failure) {
    QLOG(kLogError) << failure.what();
  }
  return true;
}

// Without a connection the save runs on a closed one, and the failure is logged by the overload
// below. That overload also lets a caller use one set of statements for several saves.
void CTemplateDictionary::SaveToDB(TemplateInfoPtr info, SqliteDatabase* db)
{
  SqliteDatabase none;
  SqliteDatabase& connection = db ? *db : none;
  TemplateSaveStatements statements(connection);
  SaveToDB(std::move(info), statements, connection);
}

// The statements must belong to the given connection, and the caller must not hold m_mutex, which
// is locked here twice. Failures are logged, not returned.
void CTemplateDictionary::SaveToDB(TemplateInfoPtr info, TemplateSaveStatements& statements, SqliteDatabase& connection)
{
  if (!info)
    return;
  RowValues values;
  {
    const std::shared_lock lock(m_mutex);
    values = ValuesOf(*info);
  }
  try {
    connection.SetBusyTimeout(kSaveBusyTimeoutMs);
    connection.ExecDml(kSaveBegin);
    // A record with id 0 is inserted; one with id 7 updates row 7, bound as parameter 15.
    // Parameters 1 to 14 are common to both statements.
    SqliteStatement& row = statements.Of(values.id != 0 ? TemplateSaveStatements::kUpdateTemplate
                                                        : TemplateSaveStatements::kInsertTemplate);
    if (values.id != 0)
      row.BindInt(15, values.id);
    row.BindText(1, values.collection);
    row.BindText(2, values.diagram);
    row.BindText(3, values.group);
    row.BindText(4, values.fileName);
    row.BindText(5, values.label);
    row.BindText(6, values.description);
    row.BindText(7, values.filePath);
    row.BindInt(8, values.favorite ? 1 : 0);
    // Parameters 9 to 11 get 0 at every save; RowValues has no fields for them.
    row.BindInt(9, 0);
    row.BindInt(10, 0);
    row.BindInt(11, 0);
    row.BindInt(12, static_cast<int>(values.useCount));
    // A double holds whole numbers exactly up to 2^53, so 32-bit times lose nothing. The int64
    // columns have integer affinity in SQLite, which stores such a value as an integer again.
    row.BindDouble(13, static_cast<double>(values.lastUseTime));
    row.BindDouble(14, static_cast<double>(values.modifiedTime));
    row.ExecDml();

    // The id is read back by path, which works alike after an insert and an update; the unique
    // index on filepath allows one row at most.
    SqliteStatement& select = statements.Of(TemplateSaveStatements::kTemplateIdOfPath);
    select.BindText(1, values.filePath);
    SqliteQuery found = select.ExecQuery();
    // A missing row is only a warning: image and keywords are skipped, and the savepoint is still
    // released.
    if (found.Eof()) {
      QLOG(kLogWarning) << "No template database row after saving: " << values.filePath;
    } else {
      const int id = found.GetIntField("id");
      found.Finalize();
      // The throw lands in the handler below, which undoes the whole save.
      if (id < 1)
        throw std::runtime_error("Failed to insert or update template database item for: " + values.filePath);
      {
        const std::unique_lock lock(m_mutex);
        info->SetId(id);
      }
      // An empty image leaves a stored image row untouched.
      if (!values.image.empty()) {
        SqliteStatement& image = statements.Of(TemplateSaveStatements::kUpdateImage);
        image.BindText(1, values.image);
        image.BindInt(2, id);
        // No changed row means the template has no image row yet, so one is inserted.
        if (image.ExecDml() == 0) {
          SqliteStatement& insert = statements.Of(TemplateSaveStatements::kInsertImage);
          insert.BindInt(1, id);
          insert.BindText(2, values.image);
          insert.ExecDml();
        }
      }
      // Keywords are replaced as a whole: deleting first removes words the record no longer has
      // and prevents duplicates.
      SqliteStatement& erase = statements.Of(TemplateSaveStatements::kDeleteKeywords);
      erase.BindInt(1, id);
      erase.ExecDml();
      SqliteStatement& keyword = statements.Of(TemplateSaveStatements::kInsertKeyword);
      for (const std::string& word : values.keywords) {
        keyword.BindInt(1, id);
        keyword.BindText(2, word);
        keyword.ExecDml();
      }
    }
    found.Finalize();
    connection.ExecDml(kSaveEnd);
  } catch (const std::exception& failure) {
    QLOG(kLogError) << failure.what();
    // A connection that was never opened has no savepoint to undo.
    if (connection.IsOpen())
      RollBack(connection, kSaveRollBack);
  }
}

// Returns 0 on success, 24 for a path not in the catalogue and 1 for a refusal or failure.
long CTemplateDictionary::RemoveTemplate(const std::string& filePath)
{
  const TemplateInfoPtr info = GetTemplate(filePath);
  if (!info) {
    QLOG(kLogError) << "RemoveTemplate failed because template was not found: " << filePath;
    return kDatabaseTemplateNotFound;
  }
  const std::string path = info->GetFilepath();
  const std::vector<std::string> folders = TemplateFolders();
  // Both spellings are checked: the file is deleted by the caller's path, the row by the record's.
  if (!IsTemplateFileBelow(folders, filePath) || !IsTemplateFileBelow(folders, path)) {
    QLOG(kLogError) << "RemoveTemplate refused a file that is no template file in a template folder: " << filePath;
    return kDatabaseFailure;
  }
  // Declared outside the try so that the handler can still roll back on it.
  SqliteDatabase db;
  try {
    TemplateCache::Open(db, GetDatabasePath(), TemplateCache::CacheUse::kInteractive);
    // The row is deleted first but committed last, so a file that cannot be deleted gets its row
    // back.
    db.ExecDml("begin transaction;");
    SqliteStatement erase = db.CompileStatement("DELETE FROM Template WHERE filepath = ?1;");
    erase.BindText(1, path);
    erase.ExecDml();
    erase.Finalize();
    std::error_code error;
    // remove also returns false, with no error set, when the file does not exist; that counts as a
    // failure too.
    if (!std::filesystem::remove(filePath, error))
      throw std::runtime_error("Unable to delete the template file " + filePath + ": " +
                               (error ? error.message() : std::string("it does not exist")));
    RemoveEntry(filePath);
    db.ExecDml("commit transaction;");
    db.Close();
    return 0;
  } catch (const std::exception& failure) {
    QLOG(kLogError) << FailureText(failure);
    if (db.IsOpen())
      RollBack(db, "rollback transaction");
    return kDatabaseFailure;
  }
}

// Returns 0 even for a null record or a failed save, which shows only in the log.
long CTemplateDictionary::UpdateTemplate(TemplateInfoPtr info)
{
  if (!info)
    return 0;
  Enter(info, true);
  SaveOnItsOwn(info, "UpdateTemplate");
  return 0;
}

void CTemplateDictionary::SetTemplateImage(const TemplateInfoPtr& info, std::string image)
{
  if (!info)
    return;
  {
    // The block ends the lock before saving, because SaveToDB takes the same mutex and would block
    // on it.
    const std::unique_lock lock(m_mutex);
    info->SetImage(std::move(image));
  }
  SaveOnItsOwn(info, "SetTemplateImage");
}

// SaveToDB logs its own database failures; this handler mainly meets those of opening and closing,
// and the operation name serves only its log text.
void CTemplateDictionary::SaveOnItsOwn(const TemplateInfoPtr& info, const char* operation)
{
  try {
    SqliteDatabase db;
    TemplateCache::Open(db, GetDatabasePath(), TemplateCache::CacheUse::kInteractive);
    SaveToDB(info, &db);
    db.Close();
  } catch (const std::exception& failure) {
    QLOG(kLogError) << operation << " failed: " << FailureText(failure);
  }
}

long CTemplateDictionary::UpdateTemplateMetrics(const std::string& filePath)
{
  const TemplateInfoPtr info = GetTemplate(filePath);
  if (!info) {
    QLOG(kLogError) << "UpdateTemplateMetrics failed because template was not found: " << filePath;
    return kDatabaseTemplateNotFound;
  }
  UpdateTemplateMetrics(info);
  return 0;
}

// Writes just the two usage columns and leaves the rest of the row alone. With id 0 the update
// matches no row and is no error: the count stays in memory until a full save writes it.
void CTemplateDictionary::UpdateTemplateMetrics(const TemplateInfoPtr& info)
{
  if (!info)
    return;
  std::uint32_t useCount = 0;
  std::uint32_t lastUseTime = 0;
  std::int32_t id = 0;
  {
    const std::unique_lock lock(m_mutex);
    info->RecordUse();
    useCount = info->GetUseCount();
    lastUseTime = info->GetLastUseTime();
    id = info->GetId();
  }
  try {
    SqliteDatabase db;
    TemplateCache::Open(db, GetDatabasePath(), TemplateCache::CacheUse::kInteractive);
    SqliteStatement update = db.CompileStatement("UPDATE Template set useCount= ?1, lastUseTime = ?2 WHERE id = ?3");
    update.BindDouble(1, static_cast<double>(useCount));
    update.BindDouble(2, static_cast<double>(lastUseTime));
    update.BindInt(3, id);
    update.ExecDml();
    update.Finalize();
    db.Close();
  } catch (const std::exception& failure) {
    QLOG(kLogError) << "Failed to update DB with metrics: " << FailureText(failure);
  }
}
