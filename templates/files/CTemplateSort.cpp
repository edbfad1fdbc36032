/*
 * Maps domain paths to sort weights. Construction and SetFilepath both end in Load, which fills
 * the map from the sort file, while ParseSortSpecifier fills it from a nested form by calling
 * itself for each inner list. Both Add and Insert go through emplace, so the first weight given
 * for a path stays.
 */
#include "templates/files/CTemplateSort.h"

#include "core/base/Log.h"
#include "core/xml/XmlFile.h"
#include "core/xml/XmlLibraryLists.h"
#include "core/xml/XmlUtil.h"
#include "markup/XmlCursor.h"
#include "templates/library/CTemplateContext.h"

CTemplateSort::CTemplateSort(const CTemplateContext& context) : m_context(&context)
{
  SetFilepath({});
}

std::string CTemplateSort::DefaultFilepath() const
{
  if (!m_context)
    return {};
  return XmlFile::JoinPath(m_context->GetTemplateConfigFolderIn(), "TemplateSort_" + m_context->GetLanguage() + ".xml");
}

long CTemplateSort::SetFilepath(const std::string& path)
{
  m_path = path.empty() ? DefaultFilepath() : path;
  return Load();
}

long CTemplateSort::Load()
{
  XmlCursor xml;
  if (!xml.Load(m_path)) {
    QLOG(kLogInfo) << "TemplateSort did not load file: " << m_path;
    return 4;
  }
  XmlFile::ReadSortDomains(xml, m_weights);
  return 0;
}

// The cursor's nesting limit bounds the recursion: each level costs two elements of the document.
long CTemplateSort::ParseSortSpecifier(XmlCursor& xml, const std::string& prefix)
{
  // With prefix "A", an entry with domain "B" and weight 5 stores "A\B" as 5, and an entry "C" in
  // its inner list becomes "A\B\C".
  xml.Enter();
  while (xml.FindNext("SortSpecifier")) {
    xml.Enter();
    const std::string domain = xml.FindNext("Domain") ? xml.Data() : std::string();
    const std::string path = prefix + "\\" + domain;
    if (!domain.empty()) {
      // Searching again from the first child finds the weight even when it stands before the
      // domain.
      xml.ResetMain();
      // Since -1 marks a missing weight, a written -1 is logged and not stored either.
      const int weight = xml.FindNext("SortWeight") ? XmlUtil::LeadingInt(xml.Data()) : -1;
      if (weight == -1)
        QLOG(kLogError) << "No <SortWeight> found for " << path;
      else
        Insert(path, weight);
    }
    xml.ResetMain();
    if (xml.FindNext("SortSpecifierList"))
      ParseSortSpecifier(xml, path);
    // Leaving the entry lets the next search go on with its sibling.
    xml.Leave();
  }
  xml.Leave();
  return 0;
}

int CTemplateSort::GetSortWeight(const std::string& domainPath) const
{
  const auto found = m_weights.find(domainPath);
  return found == m_weights.end() ? -1 : found->second;
}

long CTemplateSort::Add(const std::string& domainPath, int weight)
{
  m_weights.emplace(domainPath, weight);
  m_changed = true;
  return 0;
}

long CTemplateSort::Insert(const std::string& domainPath, int weight)
{
  m_weights.emplace(domainPath, weight);
  return 0;
}

long CTemplateSort::Remove(const std::string& domainPath)
{
  if (m_weights.erase(domainPath) != 0)
    m_changed = true;
  return 0;
}
