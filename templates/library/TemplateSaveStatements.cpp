/*
 * Gives a save its SQL statements by enum value. Of compiles a statement's text when it is first
 * asked for, notes that in a flag beside it and rewinds it on later requests; Finalize clears the
 * flags too, so a later Of compiles afresh.
 */
#include "templates/library/TemplateSaveStatements.h"

#include "sqlite/SqliteDatabase.h"

namespace {
// Indexed by Statement, so the texts must keep the enum's order. Parameters 1 to 14 name the same
// columns in the update and the insert.
constexpr std::array<const char*, TemplateSaveStatements::kStatementCount> kTexts = {
    "UPDATE Template SET collection = ?1, diagram = ?2, grp = ?3, filename = ?4, label = ?5, description = ?6, "
    "filepath = ?7, favorite = ?8, hidden = ?9, inactive = ?10, excluded = ?11, useCount = ?12, lastUseTime = ?13, "
    "modifiedTime = ?14 WHERE id = ?15;",
    "INSERT INTO Template (collection, diagram, grp, filename, label, description, filepath, favorite, hidden, "
    "inactive, excluded, useCount, lastUseTime, modifiedTime) values (?1, ?2, ?3, ?4 ,?5 , ?6, ?7, ?8, ?9, ?10 ,?11 , "
    "?12, ?13, ?14);",
    "SELECT id FROM Template WHERE filepath = ?1;",
    "UPDATE TemplateImage SET image = ?1 WHERE templateID = ?2;",
    "INSERT INTO TemplateImage (templateID, image) VALUES(?1, ?2);",
    "DELETE FROM TemplateKeyword WHERE templateId = ?1;",
    "INSERT INTO TemplateKeyword VALUES (?1, ?2);",
};
}  // namespace

SqliteStatement& TemplateSaveStatements::Of(Statement statement)
{
  SqliteStatement& compiled = m_statements[statement];
  if (!m_compiled[statement]) {
    compiled = m_db.CompileStatement(kTexts[statement]);
    // Set after compiling, so that a compile that raised is tried again.
    m_compiled[statement] = true;
  } else {
    // A failed run or a query left unread leaves it where it stopped.
    compiled.Reset();
  }
  return compiled;
}

void TemplateSaveStatements::Finalize()
{
  for (std::size_t at = 0; at < m_statements.size(); ++at) {
    m_statements[at].Finalize();
    m_compiled[at] = false;
  }
}
