/*
 * Lets code written against ITemplateSelectCatalogue work on a CTemplateDictionary without
 * including the dictionary's header, which only the .cpp needs.
 */
#pragma once
// The template catalogue as the selection dialog asks it: the dictionary's operations.

#include "templates/selection/ITemplateSelectCatalogue.h"

class CTemplateDictionary;

class DictionarySelectCatalogue : public ITemplateSelectCatalogue {
public:
  // The dictionary must outlive the catalogue.
  explicit DictionarySelectCatalogue(CTemplateDictionary& dictionary) : m_dictionary(dictionary) {}

  std::set<std::string> GetGroups() const override;
  TemplateVector GetTemplatesOfGroup(const std::string& group) const override;
  TemplateVector SearchTemplates(const std::string& text, const std::string* group) override;
  TemplateInfoPtr GetTemplateInfo(const std::string& filePath) const override;
  long RemoveTemplate(const std::string& filePath) override;
  std::string GetTemplateImage(const TemplateInfoPtr& info) const override;
  void SetTemplateImage(const TemplateInfoPtr& info, const std::string& image) override;
  void UpdateTemplateMetrics(const TemplateInfoPtr& info) override;
  void ResetStopFlag() override;
  void SetTemplateFolders(std::vector<std::string> folders) override;
  void Reload(const Progress& progress) override;

private:
  // Not owned. Being a reference, it is bound once in the constructor and cannot be pointed at
  // another dictionary later; copies of the adapter share the same one. Const methods here still
  // reach the dictionary as a non-const object.
  CTemplateDictionary& m_dictionary;
};
