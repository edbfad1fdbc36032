#pragma once
// The modal dialog "Edit Template Properties" (layout 40824) of the template selection: label,
// description, tags and group of one template of the library. Its rules are the controller's; this
// class shows the controller's fields, hands the user's edits back before each action and ends with
// OK once the controller has saved.

#include "templates/properties/TemplateEditController.h"
#include "templates/selection/ITemplateSelectView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <wx/dialog.h>

class CTemplateDictionary;
class CTemplateInfo;
class wxListBox;
class wxTextCtrl;

class CTemplateEditDlg : public wxDialog {
public:
  static constexpr std::uint32_t kLayout = 40824;
  static constexpr int kLabelEdit = 4175;
  static constexpr int kTagsEdit = 4176;
  static constexpr int kDescriptionEdit = 4177;
  static constexpr int kGroupList = 4005;
  static constexpr int kNewGroupEdit = 4180;
  static constexpr int kAddGroupButton = 40751;

  CTemplateEditDlg(const CTemplateInfo& info, std::vector<std::string> groups,
                   template_properties::ITemplateEditServices& services);

  // Loads the layout over the parent and shows the fields; false when the layout did not load.
  bool Create(wxWindow* parent);

  // After OK: the group added and the label saved.
  const std::optional<template_properties::TemplateEditResult>& GetResult() const { return m_result; }

  wxTextCtrl& Label() const { return *m_label; }
  wxTextCtrl& Description() const { return *m_description; }
  wxTextCtrl& Tags() const { return *m_tags; }
  wxListBox& Groups() const { return *m_groups; }
  wxTextCtrl& NewGroup() const { return *m_newGroup; }

  // The user pressed OK: the controller checks and saves; the dialog ends only when it saved.
  void Accept();
  void AddGroup();

private:
  void ShowGroups();
  void ReadFields();
  void OnOk(wxCommandEvent& event);
  void OnAddGroup(wxCommandEvent& event);

  template_properties::TemplateEditController m_controller;
  std::optional<template_properties::TemplateEditResult> m_result;
  wxTextCtrl* m_label = nullptr;
  wxTextCtrl* m_description = nullptr;
  wxTextCtrl* m_tags = nullptr;
  wxListBox* m_groups = nullptr;
  wxTextCtrl* m_newGroup = nullptr;
};

// Runs the dialog modally over the parent for a template of the catalogue, with the catalogue's
// groups; true with the group added and the label saved after OK.
bool ShowTemplateEditDialog(wxWindow* parent, const CTemplateInfo& info, CTemplateDictionary& dictionary,
                            TemplateEditOutcome& outcome);
