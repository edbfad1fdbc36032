#pragma once
// A compiled statement with numbered parameters ?1, ?2 …: bind, run as a change or as a query, reset
// for new bindings, finalize. Values reach SQL only through the bindings. Every failure raises
// SqliteException.

#include "sqlite/SqliteQuery.h"

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement {
public:
  SqliteStatement() = default;
  SqliteStatement(sqlite3* db, sqlite3_stmt* statement);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  void BindText(int parameter, std::string_view value);
  void BindInt(int parameter, int value);
  void BindDouble(int parameter, double value);
  void BindBlob(int parameter, const void* data, int bytes);
  // Runs the statement to its end and answers the number of rows it changed; resets it afterwards.
  int ExecDml();
  // Runs it as a query; the query reads the rows, and finalizing it resets this statement.
  SqliteQuery ExecQuery();
  // Back to the start, bindings cleared.
  void Reset();
  void Finalize();

private:
  sqlite3_stmt* Checked() const;
  void CheckBind(int result) const;

  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_statement = nullptr;
};
