#pragma once
// The template dictionary that the template manager owns.

#include "core/seams/libraries/ITemplateInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ITemplateDictionary {
public:
  virtual ~ITemplateDictionary() = default;

  // Stops the database rescan thread and waits for it; afterwards no rescan thread is known.
  virtual void StopUpdateThread() = 0;
  // Reloads the library and reports progress in percent, 100 at the end: 0 when refused (a rescan
  // runs), else the load's result (0, or 1 when the rescan could not be started).
  virtual long Reload(const std::function<void(int percent)>& progress) = 0;
  virtual bool IsTemplateFolder(const std::string& folder) const = 0;
  // The entry of a template file, or null when the file is not in the library. Changes to it reach the
  // library through UpdateTemplate.
  virtual std::shared_ptr<ITemplateInfo> GetTemplateInfo(const std::string& path) const = 0;
  // The entry of the template of that file name (stem and ".pwdt"), or null when the library holds none.
  virtual std::shared_ptr<ITemplateInfo> GetTemplate(const std::string& fileName) const = 0;
  // Loads the file, inserts its entry and stores it in the template database.
  virtual std::shared_ptr<ITemplateInfo> AddTemplate(const std::string& path) = 0;
  // Lets loading and rescans run again after a stop.
  virtual void ResetStopFlag() = 0;
  // The folders the next load reads; an empty list leaves them as they are.
  virtual void SetFolders(const std::vector<std::string>& folders) = 0;
  // Writes the entry back to the database and refreshes it from its file.
  virtual void UpdateTemplate(const std::shared_ptr<ITemplateInfo>& info) = 0;
  // Fills `fields` from template metadata XML: 0 collection, 1 diagram, 2 group, 3 file name,
  // 4 description, 5 label, 6 onwards keywords. Text that is not well-formed XML gives no fields, and
  // a short text fewer than six.
  virtual void ParseTemplateMetadata(const std::string& metadataXml, std::vector<std::string>& fields) const = 0;
  // Template metadata XML from fields in the order ParseTemplateMetadata gives them.
  virtual std::string BuildTemplateMetadata(const std::vector<std::string>& fields) const = 0;
};
