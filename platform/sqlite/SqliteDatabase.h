#pragma once
// One connection to an SQLite database file. Opening creates the file when it is missing (read-write,
// create), switches foreign keys on (SQLite enforces them, cascades included, only on connections that
// ask) and waits up to 60000 ms for another connection's lock. Texts run here are the caller's
// constants: values go into statements through the bound parameters of CompileStatement. Every
// failure raises SqliteException; a connection that is not open raises "Database not open".

#include "sqlite/SqliteQuery.h"
#include "sqlite/SqliteStatement.h"

#include <string>

struct sqlite3;

class SqliteDatabase {
public:
  static constexpr int kDefaultBusyTimeoutMs = 60000;

  SqliteDatabase() = default;
  // Closes the connection; statements still alive keep it until they are finalized.
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Closes an open connection first.
  void Open(const std::string& path);
  // Raises "Unable to close database" (the connection stays open) while statements of it are alive
  // and not finalized.
  void Close();
  bool IsOpen() const { return m_db != nullptr; }

  void SetBusyTimeout(int milliseconds);
  // Whether a table of that name exists.
  bool TableExists(const std::string& table);
  // Runs the text, which may hold several statements, and answers the rows the last one changed.
  int ExecDml(const std::string& text);
  // Runs a query text; the query owns its statement.
  SqliteQuery ExecQuery(const std::string& text);
  SqliteStatement CompileStatement(const std::string& text);
  // Registers the SQL function "rank" (SqliteRank.h) on this connection.
  void RegisterRankFunction();

private:
  sqlite3* Checked() const;

  sqlite3* m_db = nullptr;
};
