#include "symbols/files/CSymbolSort.h"

#include "core/base/Log.h"
#include "core/base/XmlFile.h"
#include "core/base/XmlUtil.h"
#include "markup/XmlCursor.h"
#include "symbols/files/ISymbolFileContext.h"

#include <vector>

CSymbolSort::CSymbolSort(const ISymbolFileContext& context)
    : m_path(XmlFile::JoinPath(context.GetConfigInFolder(), "SymbolSort_" + context.GetLanguage() + ".xml"))
{
  Load();
}

long CSymbolSort::Load()
{
  QLOG(kLogInfo) << "Loading SymbolSort from: " << m_path;
  XmlCursor xml;
  if (!xml.Load(m_path)) {
    QLOG(kLogError) << "XML parser load error: " << xml.Error() << " loading: " << m_path;
    return 3;
  }
  ParseSortDomains(xml);
  return 0;
}

int CSymbolSort::GetSortWeight(const std::string& domainPath) const
{
  const auto found = m_weights.find(domainPath);
  return found == m_weights.end() ? -1 : found->second;
}

// "Domain" elements nest to any depth below the root, whatever its name. The walk keeps the path of
// every "Domain" it has entered on a stack rather than recursing, so a file nested ever so deep cannot
// exhaust the call stack.
void CSymbolSort::ParseSortDomains(XmlCursor& xml)
{
  xml.Reset();
  if (!xml.FindNext() || !xml.Enter())
    return;
  std::vector<std::string> parents{std::string()};
  for (;;) {
    if (!xml.FindNext("Domain")) {
      // The children of this level are done: back to the element that holds them.
      if (parents.size() == 1)
        return;
      parents.pop_back();
      xml.Leave();
      continue;
    }
    // A group without a name hides everything inside it.
    const std::string name = xml.Attribute("Name");
    if (name.empty())
      continue;
    const std::string path = parents.back().empty() ? name : parents.back() + "\\" + name;
    // The first element of a path wins; a weight of 0 gives no entry but its children are still read.
    if (const int weight = XmlUtil::LeadingInt(xml.Attribute("Weight")); weight != 0)
      m_weights.emplace(path, weight);
    xml.Enter();
    parents.push_back(path);
  }
}
