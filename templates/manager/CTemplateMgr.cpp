/*
 * Starts the template catalogue from a set of folders and passes later requests on to a dictionary
 * and its context. Start-up fills the context first, because the dictionary is handed that same
 * shared object and loads from it; the two stay joined until Reset. Filter changes go to the
 * context's lists and then to the dictionary's records, and tree requests are first reduced to the
 * names behind the selected item. A new primary diagram or group is only noted until
 * ApplyPrimaryDomain is called.
 */
#include "templates/manager/CTemplateMgr.h"

#include "core/base/Log.h"
#include "templates/library/CTemplateContext.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/records/CTemplateInfo.h"

#include <set>

namespace {

// The context state in which the first load reads the cache before the folders.
constexpr int kContextLoading = 1;

// The second texts of the map's entries for the tree's selected item.
std::vector<std::string> SelectedNames(const ITemplateTree& tree, const TemplateTreeItemMap& items)
{
  std::vector<std::string> names;
  const TemplateTreeItem selected = tree.GetSelectedItem();
  if (selected == kNoTemplateTreeItem)
    return names;
  // One item may have several entries, so the whole range is read: with two entries under 5 and
  // one under 6, item 5 gives two names. An item without entries gives an empty range.
  const auto [first, last] = items.equal_range(selected);
  for (auto entry = first; entry != last; ++entry)
    names.push_back(entry->second.second);
  return names;
}

}  // namespace

// The seam binds to *m_dictionary, so the dictionary must stay declared before it: members are
// built in the order of the class, not of this list.
CTemplateMgr::CTemplateMgr()
    : m_dictionary(std::make_unique<CTemplateDictionary>()),
      m_context(std::make_shared<CTemplateContext>()),
      m_seam(*m_dictionary)
{}

// Defaulted here because unique_ptr needs the complete CTemplateDictionary to delete it, and the
// header only declares that class.
CTemplateMgr::~CTemplateMgr() = default;

void CTemplateMgr::MarkLoading()
{
  if (m_context->GetState() == 0)
    m_context->SetState(kContextLoading);
}

std::int32_t CTemplateMgr::Initialize(const std::vector<std::string>& templateFolders, const std::string& languageCode,
                                      const std::string& programFolder, const std::string& dataFolder,
                                      const std::string& userFolder, int autoUpdateCache, const IconCallback& getIcon)
{
  // Returning before the context is touched keeps the folders and language of the first load.
  if (m_dictionary->IsLoaded())
    return 0;
  m_context->Initialize(templateFolders, languageCode, programFolder, dataFolder, userFolder);
  m_context->SetState(kContextLoading);
  return static_cast<std::int32_t>(InitializeCache(dataFolder, autoUpdateCache, getIcon));
}

long CTemplateMgr::InitializeCache(const std::string& dataFolder, int autoUpdateCache, const IconCallback& getIcon)
{
  const long result = m_dictionary->Initialize(m_context, dataFolder, autoUpdateCache, getIcon);
  if (result != 0) {
    QLOG(kLogError) << "Initialization of TemplateDictionary failed: " << result;
    QLOG(kLogMessageBox) << "Initialization of TemplateDictionary failed: " << result;
  }
  return result;
}

std::shared_ptr<CTemplateConfig> CTemplateMgr::GetConfig() const
{
  return m_context->GetConfig();
}

bool CTemplateMgr::IsLoaded() const
{
  return m_dictionary->IsLoaded();
}

void CTemplateMgr::Reload()
{
  m_dictionary->Reload(nullptr);
}

void CTemplateMgr::Reset()
{
  m_dictionary->Clear();
  // GetContext and GetConfig now answer from the new context, while a later Reload still reads the
  // folders of the old one.
  m_context = std::make_shared<CTemplateContext>();
}

void CTemplateMgr::SetPrimaryDiagram(const std::string& diagram)
{
  if (diagram == m_context->GetPrimaryDiagram())
    return;
  m_context->SetPrimaryDiagram(diagram);
  // Only marked here, so setting both diagram and group costs one update of the records.
  m_primaryDomainChanged = true;
}

void CTemplateMgr::SetPrimaryGroup(const std::string& group)
{
  if (group == m_context->GetPrimaryGroup())
    return;
  m_context->SetPrimaryGroup(group);
  m_primaryDomainChanged = true;
}

void CTemplateMgr::ApplyPrimaryDomain()
{
  // The flag starts as true, so the first call updates the marks even when no diagram or group was
  // set.
  if (!m_primaryDomainChanged)
    return;
  m_dictionary->UpdateDomainVisibility();
  m_primaryDomainChanged = false;
}

long CTemplateMgr::UpdateFilter(const TemplateInfoPtr& info, TemplateUtil::TemplateFilterOperation operation,
                                TemplateUtil::TemplateFilterType type)
{
  // Without a record the context's list is left alone, but the dictionary is still called and its
  // result returned.
  if (info)
    m_context->UpdateFilter(*info, operation, type);
  return m_dictionary->UpdateFilter(info, operation, type);
}

void CTemplateMgr::UpdateFilter(const ITemplateTree& tree, TemplateUtil::TemplateFilterOperation operation,
                                TemplateUtil::TemplateFilterType type, const TemplateTreeItemMap& items)
{
  // Sets, so that a template named by two entries is handed over once.
  std::set<std::string> names;
  std::set<std::string> templatePaths;
  for (const std::string& name : SelectedNames(tree, items)) {
    names.insert(name);
    // The context's lists keep template paths; a tree may name a template by its file.
    const TemplateInfoPtr info = m_dictionary->GetTemplateInfo(name);
    templatePaths.insert(info ? info->GetTemplatePath() : name);
  }
  m_context->UpdateFilter(templatePaths, operation, type);
  m_dictionary->UpdateFilter(names, operation, type);
}

std::shared_ptr<CTemplateMgr::TemplateVector> CTemplateMgr::GetSelectedTemplates(const ITemplateTree& tree,
                                                                                 const TemplateTreeItemMap& items) const
{
  auto selected = std::make_shared<TemplateVector>();
  GetSelectedTemplates(tree, items, *selected);
  return selected;
}

void CTemplateMgr::GetSelectedTemplates(const ITemplateTree& tree, const TemplateTreeItemMap& items,
                                        TemplateVector& out) const
{
  // Names unknown to the catalogue give null and are skipped. The result is appended, and what out
  // already holds stays.
  for (const std::string& name : SelectedNames(tree, items))
    if (const TemplateInfoPtr info = m_dictionary->GetTemplateInfo(name); info && info->IsValid())
      out.push_back(info);
}
