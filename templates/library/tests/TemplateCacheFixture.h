#pragma once
// The dictionary fixture with real template files and the cache: template files of the collection
// "Streets", diagram "Incident" and group "Crossings" with their labels, the cache's folder made, a
// connection of the test's own, and an icon maker that records the files it is asked for.

#include "sqlite/SqliteDatabase.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/library/tests/TemplateDictionaryFixture.h"
#include "templates/tests/TemplateFiles.h"
#include "tests/support/LogRecords.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class TemplateCacheFixture : public TemplateDictionaryFixture {
public:
  TemplateCacheFixture()
  {
    std::filesystem::create_directories(std::filesystem::path(m_dictionary.GetDatabasePath()).parent_path());
  }

  static std::string Metadata(const std::string& label)
  {
    return "<Template><Collection>Streets</Collection><Diagram>Incident</Diagram><Group>Crossings</Group>"
           "<Description>About " +
           label + "</Description><Label>" + label +
           "</Label><KeywordList><Keyword>road</Keyword></KeywordList></Template>";
  }

  // Writes a template file of that label into the template folder.
  std::string WriteTemplate(const std::string& fileName, const std::string& label)
  {
    const std::string path = PathOf(fileName);
    WriteTemplateFile(path, 156, Metadata(label));
    return path;
  }

  std::vector<std::string> Records(int severity) const { return LogMessages(m_log.Text(), LogSeverityTag(severity)); }

  // The test's own connection to the cache, with the tables made.
  SqliteDatabase& Db()
  {
    if (!m_db.IsOpen()) {
      m_db.Open(m_dictionary.GetDatabasePath());
      m_dictionary.VerifyDBExists(m_db);
    }
    return m_db;
  }
  // The one value a query answers in its column "v" (as text); "<none>" without a row.
  std::string Value(const std::string& query)
  {
    SqliteQuery rows = Db().ExecQuery(query);
    return rows.Eof() ? "<none>" : rows.GetStringField("v", "<null>");
  }
  int Count(const std::string& table) { return std::stoi(Value("select count(*) as v from " + table + ";")); }

  // An icon maker that answers "icon of <file name>" and records the files, from any thread; `during`
  // runs inside each call.
  CTemplateDictionary::IconMaker RecordingIconMaker(std::function<void(const std::string&)> during = {})
  {
    return [this, during](const std::string& path) {
      {
        const std::lock_guard lock(m_iconMutex);
        m_iconFiles.push_back(std::filesystem::path(path).filename().string());
      }
      if (during)
        during(path);
      return "icon of " + std::filesystem::path(path).filename().string();
    };
  }
  std::vector<std::string> IconFiles() const
  {
    const std::lock_guard lock(m_iconMutex);
    return m_iconFiles;
  }

protected:
  SqliteDatabase m_db;
  mutable std::mutex m_iconMutex;
  std::vector<std::string> m_iconFiles;
};
