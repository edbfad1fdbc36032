/*
 * Keeps one connection handle and turns SQLite result codes into exceptions around it. Open fills
 * the handle, and the operations that need it fetch it through Checked, so work before Open or
 * after Close raises instead of passing SQLite a null handle. Text either runs to its end here or
 * becomes a prepared statement handed to a SqliteQuery or SqliteStatement, which finalizes it.
 */
#include "sqlite/SqliteDatabase.h"

#include "sqlite/SqliteException.h"
#include "sqlite/SqliteRank.h"

#include <sqlite3.h>
#include <utility>

SqliteDatabase::~SqliteDatabase()
{
  // The _v2 form: a statement the caller still holds keeps the connection until it is finalized.
  if (m_db)
    sqlite3_close_v2(m_db);
}

sqlite3* SqliteDatabase::Checked() const
{
  if (!m_db)
    throw SqliteException(SqliteException::kWrapperError, "Database not open");
  return m_db;
}

void SqliteDatabase::Open(const std::string& path)
{
  // The member is cleared before the new attempt, so an Open that fails leaves the object closed.
  if (m_db)
    sqlite3_close_v2(std::exchange(m_db, nullptr));
  sqlite3* db = nullptr;
  const int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually supplies a handle even when opening fails. Its message is copied before the
  // handle is closed, and closing a null one does nothing.
  if (result != SQLITE_OK) {
    const SqliteException failure(result, db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
    sqlite3_close_v2(db);
    throw failure;
  }
  m_db = db;
  // Both calls go through Checked, so the member must be set by now.
  SetBusyTimeout(kDefaultBusyTimeoutMs);
  ExecDml("PRAGMA foreign_keys = ON;");
}

void SqliteDatabase::Close()
{
  if (!m_db)
    return;
  // Unlike the _v2 form, this call refuses while statements are unfinalized; the handle is kept,
  // so the caller can finalize them and close again.
  if (sqlite3_close(m_db) != SQLITE_OK)
    throw SqliteException(SqliteException::kWrapperError, "Unable to close database");
  m_db = nullptr;
}

void SqliteDatabase::SetBusyTimeout(int milliseconds)
{
  sqlite3_busy_timeout(Checked(), milliseconds);
}

bool SqliteDatabase::TableExists(const std::string& table)
{
  SqliteStatement count = CompileStatement("select count(*) from sqlite_master where type='table' and name=?1;");
  count.BindText(1, table);
  // Borrows the statement of `count`, which is declared first and so outlives it. The name
  // comparison is case-sensitive.
  const SqliteQuery rows = count.ExecQuery();
  return !rows.Eof() && rows.GetIntField("count(*)") > 0;
}

int SqliteDatabase::ExecDml(const std::string& text)
{
  sqlite3* db = Checked();
  char* error = nullptr;
  const int result = sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error);
  if (result != SQLITE_OK) {
    // SQLite allocated the error text, so it is copied and freed before the throw.
    const std::string message = error ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    throw SqliteException(result, message);
  }
  return sqlite3_changes(db);
}

SqliteQuery SqliteDatabase::ExecQuery(const std::string& text)
{
  sqlite3* db = Checked();
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &statement, nullptr);
  // A failed prepare leaves the statement null, so there is nothing to finalize.
  if (result != SQLITE_OK)
    throw SqliteException(result, sqlite3_errmsg(db));
  result = sqlite3_step(statement);
  if (result != SQLITE_ROW && result != SQLITE_DONE) {
    const SqliteException failure(result, sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    throw failure;
  }
  // The first step is already taken; its result tells the query whether it stands on a row, and
  // `true` hands over the statement.
  return SqliteQuery(db, statement, result, true);
}

SqliteStatement SqliteDatabase::CompileStatement(const std::string& text)
{
  sqlite3* db = Checked();
  sqlite3_stmt* statement = nullptr;
  const int result = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &statement, nullptr);
  if (result != SQLITE_OK)
    throw SqliteException(result, sqlite3_errmsg(db));
  return SqliteStatement(db, statement);
}

void SqliteDatabase::RegisterRankFunction()
{
  sqlite3* db = Checked();
  // -1 accepts any argument count, which leaves the weights optional.
  const int result =
      sqlite3_create_function(db, "rank", -1, SQLITE_UTF8, nullptr, SqliteRankFunction, nullptr, nullptr);
  if (result != SQLITE_OK)
    throw SqliteException(result, sqlite3_errmsg(db));
}
