#pragma once
// The statements a save of a catalogued record runs on the cache, each compiled on its first use on a
// connection and kept for the saves after it: a rescan saves a record per template on one connection,
// and compiling seven statements per record cost more than running them. The texts are the file's
// contract; values reach them only through bound parameters.

#include "sqlite/SqliteStatement.h"

#include <array>

class SqliteDatabase;

class TemplateSaveStatements {
public:
  enum Statement {
    kUpdateTemplate,
    kInsertTemplate,
    kTemplateIdOfPath,
    kUpdateImage,
    kInsertImage,
    kDeleteKeywords,
    kInsertKeyword,
    kStatementCount,
  };

  explicit TemplateSaveStatements(SqliteDatabase& db) : m_db(db) {}
  // Finalized, so that the connection can close after them.
  ~TemplateSaveStatements() { Finalize(); }
  TemplateSaveStatements(const TemplateSaveStatements&) = delete;
  TemplateSaveStatements& operator=(const TemplateSaveStatements&) = delete;

  // The statement at its start with no bindings, compiled now when it was not yet. Raises
  // SqliteException as compiling does.
  SqliteStatement& Of(Statement statement);
  void Finalize();

private:
  SqliteDatabase& m_db;
  std::array<SqliteStatement, kStatementCount> m_statements;
  std::array<bool, kStatementCount> m_compiled{};
};
