/*
 * Loads a table of weights by domain path when constructed and answers lookups in it; the path
 * must be set before Load runs, which the initializer list ensures.
 */
#include "symbols/files/CSymbolSort.h"

#include "core/base/Log.h"
#include "core/xml/XmlFile.h"
#include "core/xml/XmlLibraryLists.h"
#include "markup/XmlCursor.h"
#include "symbols/files/ISymbolFileContext.h"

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
  XmlFile::ReadSortDomains(xml, m_weights);
  // The answer is 0 once the file has parsed, whether or not it held weights.
  return 0;
}

int CSymbolSort::GetSortWeight(const std::string& domainPath) const
{
  const auto found = m_weights.find(domainPath);
  return found == m_weights.end() ? -1 : found->second;
}
