#pragma once
// The rules of the template edit dialog, free of any window: the label, description, tags and group
// of one template of the library as the dialog shows them, adding a group, and OK, which checks the
// fields, writes the metadata into the template file and refreshes the library's entry. The dialog
// mirrors the fields this class holds and calls it on every user action.

#include "templates/properties/ITemplateEditServices.h"
#include "templates/properties/TemplatePropertiesController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CTemplateInfo;

namespace template_properties {

// What OK hands back when it saved: the group added with Add Group (empty when none was) and the
// label saved.
struct TemplateEditResult {
  std::string newGroup;
  std::string label;
};

struct TemplateEditOk {
  std::optional<TemplateEditResult> result;
  FocusTarget focus = FocusTarget::kNone;
};

class TemplateEditController {
public:
  // Works on a copy of the template, which OK hands to the library; the groups are the library's.
  TemplateEditController(const CTemplateInfo& info, std::vector<std::string> groups, ITemplateEditServices& services);

  // The fields the dialog shows when it opens.
  void Initialise();
  // Adds the trimmed New Group Name once, in sorted place, and selects it; the group of that whole
  // name is selected when there is one.
  void AddGroup();
  TemplateEditOk Ok();

  // The template as OK changed it.
  const CTemplateInfo& Template() const { return *m_info; }
  // The metadata OK wrote last; empty before.
  const std::string& Metadata() const { return m_metadata; }

  // The dialog's fields, read by the window and written back as the user edits them.
  std::string label;
  std::string description;
  std::string tags;
  std::string newGroupName;
  // Sorted ignoring case, as the list shows them.
  ChoiceList groups;

private:
  std::string SelectedGroup() const;

  std::shared_ptr<CTemplateInfo> m_info;
  std::string m_lastAddedGroup;
  std::string m_metadata;
  ITemplateEditServices& m_services;
};

}  // namespace template_properties
