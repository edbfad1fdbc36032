// The catalogue written into the log as plain tables, for whoever maintains the symbol library.

#include "core/base/Log.h"
#include "core/base/LogListingFlags.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/SymbolDictionaryLog.h"
#include "symbols/paths/SymbolUtil.h"
#include "symbols/records/CSymbolInfo.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {

// Writes the dictionary to the log at info level, one message per line, each listing framed by a
// start and an end line. The listings are const walks over m_symbolMap that differ in what they
// take from each entry, and they share WriteLine as their way out. Load runs the brief catalogue
// and the collection summary when the configuration asks for verbose logging.
void WriteLine(const std::string& line)
{
  QLOG_SRC(kLogInfo, kSymbolDictionaryLogSource) << line;
}

constexpr char kCatalogStart[] = "****** Start Printing Symbol Catalog ******";
constexpr char kCatalogEnd[] = "****** End Printing Symbol Catalog ******";

}  // namespace

void CSymbolDictionary::LogCatalog() const
{
  // A named object lives until the method returns, so it spans the whole listing; a temporary
  // would be gone before the first line.
  const LogListingFlags flags;
  WriteLine(kCatalogStart);
  WriteLine(
      "|Application|Collection|Diagram|Layer|PrimaryGroup|Filename|Metadata|Description|SymbolText|Type|"
      "SortWeight|RingOrder|RingOnly|Dynamic|RingFilePrev|RingFileNext|Keywords|SubPath");
  for (const auto& [path, info] : m_symbolMap)
    WriteLine(info->ToCatalogRow());
  WriteLine(kCatalogEnd);
}

void CSymbolDictionary::LogCatalogBrief() const
{
  const LogListingFlags flags;
  WriteLine(kCatalogStart);
  WriteLine(
      "|Application|Diagram|Layer|PrimaryGroup|Filename|Metadata|Description|SymbolText|Type|SortWeight|"
      "RingOrder|RingOnly|Dynamic|RingFilePrev|RingFileNext|Keywords|SubPath");
  // Fewer columns than the header names: the levels above the leaf, the leaf and the metadata name.
  for (const auto& [path, info] : m_symbolMap) {
    // Levels A and B, leaf C and metadata name m.xml give "|A|B|C|m.xml", without a closing bar.
    std::string row = "|";
    for (const std::string& level : SymbolUtil::SplitLevels(info->GetSubPath()))
      row += level + "|";
    WriteLine(row + info->GetLeafName() + "|" + info->GetMetadata());
  }
  WriteLine(kCatalogEnd);
}

void CSymbolDictionary::LogCollectionSummary() const
{
  const LogListingFlags flags;
  WriteLine("****** Start Printing Collection Summary ******");
  // An empty dictionary logs just the two framing lines.
  if (!m_symbolMap.empty()) {
    WriteLine("Total collections parsed        : " + std::to_string(m_collectionNames.size()));
    for (const std::string& name : m_collectionNames) {
      // Counts map entries, which are paths: a symbol listed under three paths of a collection
      // counts three times. Each name costs a full pass over the map.
      const auto count = std::ranges::count_if(
          m_symbolMap, [&name](const auto& entry) { return entry.second->GetCollection() == name; });
      // Right-aligned in four places; a larger count takes the room it needs.
      std::ostringstream line;
      // The classic locale keeps digit grouping out, so 1234 stays "1234".
      line.imbue(std::locale::classic());
      line << "There are " << std::setw(4) << count << " symbols in the " << name << " collection";
      WriteLine(line.str());
    }
  }
  WriteLine("****** End Printing Collection Summary ******");
}

void CSymbolDictionary::LogVerbose() const
{
  const LogListingFlags flags;
  WriteLine("****** Start Printing Symbol Dictionary ******");
  for (const auto& [path, info] : m_symbolMap)
    WriteLine(info->ToString());
  WriteLine("****** End Printing Symbol Dictionary ******");
}
