#pragma once
// The template catalogue as the rest of the program reaches it through the core's seam: every
// operation goes to the manager's dictionary.

#include "core/seams/libraries/ITemplateDictionary.h"

class CTemplateDictionary;

class TemplateDictionaryAdapter : public ITemplateDictionary {
public:
  explicit TemplateDictionaryAdapter(CTemplateDictionary& dictionary) : m_dictionary(dictionary) {}

  void StopUpdateThread() override;
  long Reload(const std::function<void(int percent)>& progress) override;
  bool IsTemplateFolder(const std::string& folder) const override;
  std::shared_ptr<ITemplateInfo> GetTemplateInfo(const std::string& path) const override;
  // The record of the path; for a bare file name (no folder), the first record in key order whose file
  // name is that name, letter case aside.
  std::shared_ptr<ITemplateInfo> GetTemplate(const std::string& fileName) const override;
  std::shared_ptr<ITemplateInfo> AddTemplate(const std::string& path) override;
  void ResetStopFlag() override;
  void SetFolders(const std::vector<std::string>& folders) override;
  // Records of the template library only; another kind of entry changes nothing.
  void UpdateTemplate(const std::shared_ptr<ITemplateInfo>& info) override;
  // The fields from a cleared array: none for a text that is not XML.
  void ParseTemplateMetadata(const std::string& metadataXml, std::vector<std::string>& fields) const override;
  // The first six fields and the keywords from slot 6 on.
  std::string BuildTemplateMetadata(const std::vector<std::string>& fields) const override;

private:
  CTemplateDictionary& m_dictionary;
};
