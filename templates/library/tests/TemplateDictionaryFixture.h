#pragma once
// A template dictionary over a context initialised in temporary folders: one template folder, the
// group "Crossings" weighted 10 by the sort file, and template files made on demand with the
// last-write time a test chooses.

#include "templates/library/CTemplateContext.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/records/CTemplateInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utime.h>
#include <vector>

class TemplateDictionaryFixture {
public:
  TemplateDictionaryFixture()
  {
    std::filesystem::create_directories(m_templates);
    std::filesystem::create_directories(m_data / "Config" / "en");
    WriteWholeFile(m_data / "Config" / "en" / "TemplateSort_en.xml",
                   R"(<S><Domain Name="Crossings" Weight="10"/></S>)");
    m_context->Initialize({m_templates.string()}, "en", (m_folder / "program").string(), m_data.string(),
                          (m_folder / "user").string());
    m_dictionary.SetContext(m_context);
  }

  CTemplateDictionary& Dictionary() { return m_dictionary; }
  std::shared_ptr<CTemplateContext> Context() const { return m_context; }

  // The path of a template file in the template folder; the file is not made.
  std::string PathOf(const std::string& fileName) const { return (m_templates / fileName).string(); }

  // Makes the file (when it is missing) and gives it the last-write time.
  std::string MakeFile(const std::string& fileName, std::int64_t modified)
  {
    const std::string path = PathOf(fileName);
    if (!std::filesystem::exists(path))
      WriteWholeFile(path, "template");
    const utimbuf times{static_cast<time_t>(modified), static_cast<time_t>(modified)};
    ::utime(path.c_str(), &times);
    return path;
  }

  // A record of the template path for the file, with its label and keywords; the file is not made.
  static std::shared_ptr<CTemplateInfo> Record(const std::string& templatePath, const std::string& path,
                                               const std::string& label = {},
                                               const std::vector<std::string>& keywords = {})
  {
    auto info = std::make_shared<CTemplateInfo>(templatePath);
    info->SetFilepath(path);
    if (!label.empty())
      info->SetLabel(label);
    for (const std::string& keyword : keywords)
      info->AddKeyword(keyword);
    return info;
  }

protected:
  TempFolder m_folder{"quenda-template-dictionary"};
  std::filesystem::path m_templates = m_folder / "Templates";
  std::filesystem::path m_data = m_folder / "data";
  LogCapture m_log;
  std::shared_ptr<CTemplateContext> m_context = std::make_shared<CTemplateContext>();
  CTemplateDictionary m_dictionary;
};
