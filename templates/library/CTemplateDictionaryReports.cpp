// The template catalogue written into the log as plain tables, for whoever maintains the template
// library. Each row is built only when the log takes information records, and written as its
// template is visited.

#include "core/base/Log.h"
#include "core/base/LogListingFlags.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/paths/TemplateUtil.h"
#include "templates/records/CTemplateInfo.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <mutex>
#include <sstream>
#include <string>

namespace {

constexpr char kCatalogStart[] = "****** Start Printing Template Catalog ******";
constexpr char kCatalogEnd[] = "****** End Printing Template Catalog ******";

// The brief row: each level above the last, the file's stem and its name, each closed by "|".
std::string BriefRow(const CTemplateInfo& info)
{
  std::string row = "|";
  for (const std::string& level : TemplateUtil::SplitLevels(info.GetParentPath()))
    row += level + "|";
  return row + info.GetName() + "|" + info.GetFilename();
}

}  // namespace

void CTemplateDictionary::WriteRows(const char* start, const char* header, const char* end,
                                    std::string (*row)(const CTemplateInfo&)) const
{
  const LogListingFlags flags;
  const std::shared_lock lock(m_mutex);
  QLOG(kLogInfo) << start;
  if (header)
    QLOG(kLogInfo) << header;
  for (const auto& [key, info] : m_catalogue)
    QLOG(kLogInfo) << row(*info);
  QLOG(kLogInfo) << end;
}

void CTemplateDictionary::LogCatalog() const
{
  WriteRows(kCatalogStart, "|Collection|Diagram|Group|Label|Description|SortWeight|Keywords", kCatalogEnd,
            [](const CTemplateInfo& info) { return info.ToDelimitedString(); });
}

void CTemplateDictionary::LogCatalogBrief() const
{
  // The header names more columns than the rows carry.
  WriteRows(kCatalogStart, "|Collection|Diagram|Group|Name|Description|SortWeight|Keywords", kCatalogEnd, &BriefRow);
}

void CTemplateDictionary::LogCollectionSummary() const
{
  const LogListingFlags flags;
  const std::shared_lock lock(m_mutex);
  QLOG(kLogInfo) << "****** Start Printing Collection Summary ******";
  if (!m_catalogue.empty()) {
    QLOG(kLogInfo) << "Total collections parsed        : " << std::to_string(m_collections.size());
    for (const std::string& name : m_collections) {
      // Exact names: a collection met only in another letter case counts 0.
      const auto count = std::ranges::count_if(m_catalogue, [&name](const auto& entry) {
        return entry.second->GetLevel(TemplateUtil::kCollection) == name;
      });
      // Right-aligned in four places; a larger count takes the room it needs.
      std::ostringstream line;
      line.imbue(std::locale::classic());
      line << "There are " << std::setw(4) << count << " templates in the " << name << " collection";
      QLOG(kLogInfo) << line.str();
    }
  }
  QLOG(kLogInfo) << "****** End Printing Collection Summary ******";
}

void CTemplateDictionary::LogVerbose() const
{
  WriteRows("****** Start Printing Template Dictionary ******", nullptr,
            "****** End Printing Template Dictionary ******",
            [](const CTemplateInfo& info) { return info.ToString(); });
}
