#pragma once
// What the template selection dialog asks of the template catalogue. The dictionary answers through
// DictionarySelectCatalogue; the dialog's tests answer with a fake.

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CTemplateInfo;

class ITemplateSelectCatalogue {
public:
  using TemplateInfoPtr = std::shared_ptr<CTemplateInfo>;
  using TemplateVector = std::vector<TemplateInfoPtr>;
  using Progress = std::function<void(int percent)>;

  virtual ~ITemplateSelectCatalogue() = default;

  virtual std::set<std::string> GetGroups() const = 0;
  // The records of the group (case aside), in the catalogue's order.
  virtual TemplateVector GetTemplatesOfGroup(const std::string& group) const = 0;
  // The records of every collection whose label or keywords match the text without regard to case:
  // of the group when one is given, else of every group.
  virtual TemplateVector SearchTemplates(const std::string& text, const std::string* group) = 0;
  // The record of the file path; null when the catalogue does not hold it.
  virtual TemplateInfoPtr GetTemplateInfo(const std::string& filePath) const = 0;
  // Deletes the template's file, cache row and entry: 0, anything else when nothing was deleted.
  virtual long RemoveTemplate(const std::string& filePath) = 0;
  // The record's icon in its stored text form; a background rescan may be setting it meanwhile.
  virtual std::string GetTemplateImage(const TemplateInfoPtr& info) const = 0;
  // Gives the record the icon and saves the record to the cache.
  virtual void SetTemplateImage(const TemplateInfoPtr& info, const std::string& image) = 0;
  // Counts one use of the record and stores it.
  virtual void UpdateTemplateMetrics(const TemplateInfoPtr& info) = 0;
  // Stops a running background rescan at its next template.
  virtual void ResetStopFlag() = 0;
  virtual void SetTemplateFolders(std::vector<std::string> folders) = 0;
  // Loads the catalogue again; the progress function hears 100 at the end.
  virtual void Reload(const Progress& progress) = 0;
};
