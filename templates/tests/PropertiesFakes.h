/*
 * Answers the rules' questions from public members that a test fills beforehand, and notes each
 * request that would change something, so the test can check it afterwards. Nothing touches the
 * disk, and the members are not linked: creating a folder does not make it exist for later
 * questions.
 */
#pragma once
// A fake of what the template properties rules ask of the editor: labels, folders and the default
// folder setting from its members, and the messages it was asked to show, in order.

#include "templates/properties/ITemplatePropertiesServices.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace template_properties {

struct ShownMessage {
  int number;
  std::string argument;
  MessageIcon icon;
};

class FakePropertiesServices : public ITemplatePropertiesServices {
public:
  // A layer without a label is shown under its own name.
  std::string LayerLabel(const std::string& layerName) const override
  {
    const auto found = labels.find(layerName);
    return found == labels.end() ? layerName : found->second;
  }
  std::string DefaultTemplateFolder() const override { return defaultFolder; }
  // Writing the same folder again counts too, so `settingWrites` can reveal a needless write.
  void SetDefaultTemplateFolder(const std::string& folder) override
  {
    defaultFolder = folder;
    ++settingWrites;
  }
  std::string CustomTemplatesFolder() const override { return customFolder; }
  std::vector<std::string> TemplateFolders() const override { return templateFolders; }
  std::vector<std::string> FoldersBelow(const std::string& folder) const override
  {
    const auto found = below.find(folder);
    return found == below.end() ? std::vector<std::string>() : found->second;
  }
  bool IsFolder(const std::string& path) const override { return existing.count(path) > 0; }
  // The request is noted even when `creatable` makes it fail. The path is not added to `existing`,
  // so IsFolder() keeps its answer.
  bool EnsureFolder(const std::string& path) override
  {
    created.push_back(path);
    return creatable;
  }
  void ShowMessage(int stringNumber, const std::string& argument, MessageIcon icon) override
  {
    messages.push_back({stringNumber, argument, icon});
  }

  std::map<std::string, std::string> labels;
  std::string defaultFolder;
  int settingWrites = 0;
  std::string customFolder = "/home/u/Templates/Custom";
  std::vector<std::string> templateFolders;
  std::map<std::string, std::vector<std::string>> below;
  std::set<std::string> existing;
  std::vector<std::string> created;
  bool creatable = true;
  std::vector<ShownMessage> messages;
};

}  // namespace template_properties
