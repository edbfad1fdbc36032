#pragma once
// A list of template paths kept in an XML file: the template library's favourites,
// "TemplateFavorites.xml" in the user folder. The list is ordered and compared case-sensitively.
// Adding and removing mark it changed; a changed list is written when it is loaded again or destroyed.

#include "templates/files/TemplateFilterType.h"
#include "templates/paths/TemplateTreeItemMap.h"

#include <cstddef>
#include <set>
#include <string>

class CTemplateContext;
class XmlCursor;

class CTemplateFilterDictionary {
public:
  explicit CTemplateFilterDictionary(TemplateUtil::TemplateFilterType type = TemplateUtil::kFilterNone);
  // Saves first when changed.
  virtual ~CTemplateFilterDictionary();
  CTemplateFilterDictionary(const CTemplateFilterDictionary&) = delete;
  CTemplateFilterDictionary& operator=(const CTemplateFilterDictionary&) = delete;

  // Favourites only: takes the context's favourites path (builds it in the user folder and stores it
  // back when empty) and loads the file. Any other type logs an error and stays unloaded.
  void Initialize(CTemplateContext& context);
  // 0 when read, 4 when the file is not XML (or missing), 23 when its root holds no "FilterList".
  // Writes pending changes first.
  long Load();
  // Reads the "FilterList" below the cursor's current element: 0, or 23 when there is none.
  long ParseFilters(XmlCursor& xml);
  // Writes the file (root "TemplateFilter"), creating its folder, and clears the changed flag even
  // when the write fails (which is logged), so a failed write is not tried again.
  void Save();

  // Marks the list changed, also when the path was already there.
  long Add(const std::string& path);
  // Does not mark the list changed.
  long Insert(const std::string& path);
  // Marks the list changed only when the path was there.
  long Remove(const std::string& path);
  bool Contains(const std::string& path) const { return m_filters.count(path) != 0; }
  bool HasFilters() const { return !m_filters.empty(); }
  bool IsChanged() const { return m_changed; }

  // Fills the tree with every path in ascending order; the last level of each path always gets an
  // item of its own. 9 with the warning "STATUS_DICT_EMPTY" when the list is empty, else 0. The
  // search text does not filter.
  long Populate(ITemplateTree& tree, const std::string& searchText, std::size_t first, std::size_t last,
                const std::string& rootText, TemplateTreeItemMap& items) const;

  const std::set<std::string>& GetFilters() const { return m_filters; }
  TemplateUtil::TemplateFilterType GetType() const { return m_type; }
  const std::string& GetPath() const { return m_path; }
  void SetPath(const std::string& path) { m_path = path; }

private:
  std::set<std::string> m_filters;
  CTemplateContext* m_context = nullptr;
  TemplateUtil::TemplateFilterType m_type;
  bool m_changed = false;
  std::string m_path;
};
