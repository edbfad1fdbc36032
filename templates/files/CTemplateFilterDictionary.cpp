/*
 * Holds a sorted set of template paths and keeps it in step with one XML file. Initialize settles
 * the path and then loads, so it comes before any use of the file unless SetPath gives the path.
 * Changes stay in memory under a changed flag, which Load and the destructor turn into a write.
 */
#include "templates/files/CTemplateFilterDictionary.h"

#include "core/base/Log.h"
#include "core/xml/XmlFile.h"
#include "core/xml/XmlLibraryLists.h"
#include "markup/XmlCursor.h"
#include "templates/library/CTemplateContext.h"
#include "templates/paths/TemplateTreeFiller.h"

CTemplateFilterDictionary::CTemplateFilterDictionary(TemplateUtil::TemplateFilterType type) : m_type(type) {}

CTemplateFilterDictionary::~CTemplateFilterDictionary()
{
  if (m_changed)
    Save();
}

void CTemplateFilterDictionary::Initialize(CTemplateContext& context)
{
  m_context = &context;
  if (m_type != TemplateUtil::kFilterFavorites) {
    QLOG(kLogError) << "Invalid template filter dictionary type";
    return;
  }
  // The path must be settled before Load, which reads from m_path. Storing a built path back gives
  // later readers of the context the same one.
  m_path = context.GetFavoritesFilepath();
  if (m_path.empty()) {
    m_path = XmlFile::JoinPath(context.GetUserFolder(), "TemplateFavorites.xml");
    context.SetFavoritesFilepath(m_path);
  }
  if (Load() == 0)
    QLOG(kLogInfo) << "Favorites dictionary loaded: " << m_path;
  else
    QLOG(kLogInfo) << "Favorites dictionary not loaded: " << m_path;
}

long CTemplateFilterDictionary::Load()
{
  // Writing first puts pending changes into the file, so the read below finds them there.
  if (m_changed)
    Save();
  return XmlFile::ReadFilterListFile(m_path, m_filters, {4, 23});
}

long CTemplateFilterDictionary::ParseFilters(XmlCursor& xml)
{
  return XmlFile::ReadFilterList(xml, m_filters) ? 0 : 23;
}

void CTemplateFilterDictionary::Save()
{
  XmlFile::WriteFilterList(m_path, "TemplateFilter", m_filters);
  m_changed = false;
}

long CTemplateFilterDictionary::Add(const std::string& path)
{
  m_filters.insert(path);
  m_changed = true;
  return 0;
}

long CTemplateFilterDictionary::Insert(const std::string& path)
{
  m_filters.insert(path);
  return 0;
}

long CTemplateFilterDictionary::Remove(const std::string& path)
{
  // For a set, erase returns 1 or 0, so removing an unknown path causes no later write.
  if (m_filters.erase(path) != 0)
    m_changed = true;
  return 0;
}

long CTemplateFilterDictionary::Populate(ITemplateTree& tree, const std::string& /*searchText*/, std::size_t first,
                                         std::size_t last, const std::string& rootText,
                                         TemplateTreeItemMap& items) const
{
  // Leaving before the filler is built keeps the tree and the item map untouched.
  if (m_filters.empty()) {
    QLOG(kLogWarning) << "STATUS_DICT_EMPTY";
    return 9;
  }
  TemplateTreeFiller filler(tree, first, last, rootText, items);
  for (const std::string& path : m_filters)
    filler.Add(path, true);
  return 0;
}
