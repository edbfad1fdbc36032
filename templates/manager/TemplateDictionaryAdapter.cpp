/*
 * Forwards the core's catalogue calls to one dictionary, held by reference, which must outlive the
 * adapter. Simple calls pass straight through; the others bridge a difference between the two
 * sides, such as finding a record by its bare file name or splitting one list of metadata fields
 * in two. To change an entry, a caller takes it from GetTemplateInfo, edits it and gives it back
 * to UpdateTemplate.
 */
#include "templates/manager/TemplateDictionaryAdapter.h"

#include "platform/afx/TextUtil.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/records/CTemplateInfo.h"

#include <algorithm>
#include <cstddef>

namespace {

// The metadata fields before the keywords: collection, diagram, group, file name, description, label.
constexpr std::size_t kMetadataFields = 6;

}  // namespace

void TemplateDictionaryAdapter::StopUpdateThread()
{
  m_dictionary.StopUpdateThread();
}

long TemplateDictionaryAdapter::Reload(const std::function<void(int percent)>& progress)
{
  return m_dictionary.Reload(progress);
}

bool TemplateDictionaryAdapter::IsTemplateFolder(const std::string& folder) const
{
  return m_dictionary.IsTemplateFolder(folder);
}

std::shared_ptr<ITemplateInfo> TemplateDictionaryAdapter::GetTemplateInfo(const std::string& path) const
{
  // The caller may change the entry and hand it back (UpdateTemplate): it works on a copy.
  return m_dictionary.CopyTemplate(path);
}

std::shared_ptr<ITemplateInfo> TemplateDictionaryAdapter::GetTemplate(const std::string& fileName) const
{
  // Unlike GetTemplateInfo, this hands out the catalogued record itself, so a change to it shows
  // in the catalogue at once.
  if (auto info = m_dictionary.GetTemplate(fileName))
    return info;
  // A text with a slash is a path whose lookup has just failed; its file name must not match a
  // template in another folder.
  if (fileName.find('/') != std::string::npos)
    return nullptr;
  // The up-converter asks by the file name a converted template would have, wherever it lies.
  const auto all = m_dictionary.GetTemplates();
  const auto found = std::ranges::find_if(
      *all, [&fileName](const auto& info) { return TextUtil::EqualsNoCase(info->GetFilename(), fileName); });
  return found == all->end() ? nullptr : *found;
}

std::shared_ptr<ITemplateInfo> TemplateDictionaryAdapter::AddTemplate(const std::string& path)
{
  return m_dictionary.AddTemplate(path);
}

void TemplateDictionaryAdapter::ResetStopFlag()
{
  m_dictionary.ResetStopFlag();
}

void TemplateDictionaryAdapter::SetFolders(const std::vector<std::string>& folders)
{
  m_dictionary.SetTemplateFolders(folders);
}

void TemplateDictionaryAdapter::UpdateTemplate(const std::shared_ptr<ITemplateInfo>& info)
{
  // A null or foreign entry casts to null and is dropped without a word to the caller.
  if (auto record = std::dynamic_pointer_cast<CTemplateInfo>(info))
    m_dictionary.UpdateTemplate(std::move(record));
}

void TemplateDictionaryAdapter::ParseTemplateMetadata(const std::string& metadataXml,
                                                      std::vector<std::string>& fields) const
{
  fields.clear();
  CTemplateDictionary::ParseTemplateMetadata(metadataXml, fields);
}

std::string TemplateDictionaryAdapter::BuildTemplateMetadata(const std::vector<std::string>& fields) const
{
  // The smaller count keeps the split inside the list: seven fields give six and one keyword, four
  // give four and no keyword.
  const auto split = fields.begin() + static_cast<std::ptrdiff_t>(std::min(fields.size(), kMetadataFields));
  return CTemplateDictionary::BuildTemplateMetadata({fields.begin(), split}, {split, fields.end()});
}
