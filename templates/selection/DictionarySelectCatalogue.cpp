/*
 * Answers the selection dialog's catalogue calls by forwarding each one to a dictionary held by
 * reference, keeping no records of its own. Two calls do slightly more: the group query turns the
 * dictionary's output parameter into a returned vector, and the search chooses between two
 * overloads.
 */
#include "templates/selection/DictionarySelectCatalogue.h"

#include "templates/library/CTemplateDictionary.h"

#include <utility>

std::set<std::string> DictionarySelectCatalogue::GetGroups() const
{
  return m_dictionary.GetGroups();
}

ITemplateSelectCatalogue::TemplateVector DictionarySelectCatalogue::GetTemplatesOfGroup(const std::string& group) const
{
  TemplateVector templates;
  m_dictionary.GetTemplatesOfGroup(group, templates);
  return templates;
}

ITemplateSelectCatalogue::TemplateVector DictionarySelectCatalogue::SearchTemplates(const std::string& text,
                                                                                    const std::string* group)
{
  // Searches span every collection.
  const std::string everyCollection;
  // The pointer decides, not the text: null takes the overload without a group, and only the other
  // branch dereferences it. A pointer to an empty string still counts as a group.
  return group ? m_dictionary.SearchTemplates(text, everyCollection, *group, false)
               : m_dictionary.SearchTemplates(text, everyCollection, false);
}

ITemplateSelectCatalogue::TemplateInfoPtr DictionarySelectCatalogue::GetTemplateInfo(const std::string& filePath) const
{
  return m_dictionary.GetTemplateInfo(filePath);
}

long DictionarySelectCatalogue::RemoveTemplate(const std::string& filePath)
{
  return m_dictionary.RemoveTemplate(filePath);
}

std::string DictionarySelectCatalogue::GetTemplateImage(const TemplateInfoPtr& info) const
{
  return m_dictionary.GetTemplateImage(info);
}

void DictionarySelectCatalogue::SetTemplateImage(const TemplateInfoPtr& info, const std::string& image)
{
  m_dictionary.SetTemplateImage(info, image);
}

void DictionarySelectCatalogue::UpdateTemplateMetrics(const TemplateInfoPtr& info)
{
  m_dictionary.UpdateTemplateMetrics(info);
}

void DictionarySelectCatalogue::ResetStopFlag()
{
  m_dictionary.ResetStopFlag();
}

void DictionarySelectCatalogue::SetTemplateFolders(std::vector<std::string> folders)
{
  // The vector arrived by value, so moving it spares a second copy; the parameter must not be read
  // afterwards.
  m_dictionary.SetTemplateFolders(std::move(folders));
}

void DictionarySelectCatalogue::Reload(const Progress& progress)
{
  m_dictionary.Reload(progress);
}
