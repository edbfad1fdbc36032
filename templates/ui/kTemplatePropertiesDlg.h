#pragma once
// The modal dialog "Template Properties" (layout 1060) in which the user describes a drawing being
// saved as a template, or an existing template: label, description, tags, group, the layers to keep
// and, when saving, the folder that receives the file. Its rules are the controller's; this class
// shows the controller's fields, hands the user's edits back before each action and ends with OK once
// the controller gives a result.

#include "core/seams/desktop/TemplatePropertiesDialog.h"
#include "templates/properties/TemplatePropertiesController.h"

#include <optional>
#include <set>
#include <string>
#include <wx/dialog.h>

class CTemplateMgr;
class kDrawing;
class wxButton;
class wxCheckListBox;
class wxChoice;
class wxListBox;
class wxStaticBox;
class wxTextCtrl;

class kTemplatePropertiesDlg : public wxDialog {
public:
  static constexpr unsigned kLayout = 1060;
  static constexpr int kLabelEdit = 4175;
  static constexpr int kLayerList = 4199;
  static constexpr int kDescriptionEdit = 4177;
  static constexpr int kTagsEdit = 4176;
  static constexpr int kGroupList = 4005;
  static constexpr int kNewGroupEdit = 4180;
  static constexpr int kAddGroupButton = 40751;
  static constexpr int kFolderBox = 40850;
  static constexpr int kFolderChoice = 40846;
  // Between the folder area and what lies above it.
  static constexpr int kFolderAreaGap = 10;

  kTemplatePropertiesDlg(template_properties::TemplatePropertiesInput input,
                         template_properties::ITemplatePropertiesServices& services);

  // Loads the layout over the parent and shows the fields; false when the layout did not load.
  bool Create(wxWindow* parent);

  // After OK: the folder, label, metadata and the names of the layers to keep.
  const std::optional<template_properties::TemplatePropertiesResult>& GetResult() const { return m_result; }

  wxTextCtrl& Label() const { return *m_label; }
  wxTextCtrl& Description() const { return *m_description; }
  wxTextCtrl& Tags() const { return *m_tags; }
  wxCheckListBox& Layers() const { return *m_layers; }
  wxListBox& Groups() const { return *m_groups; }
  wxTextCtrl& NewGroup() const { return *m_newGroup; }
  wxChoice& Folders() const { return *m_folders; }
  wxStaticBox& FolderBox() const { return *m_folderBox; }

  // The user pressed OK: the controller checks the fields; the dialog ends only with a result.
  void Accept();
  void AddGroup();
  void FolderChanged();

private:
  // The controller's fields into the controls, and the user's edits back.
  void ShowFields();
  void ShowGroups();
  void ReadFields();
  // Layer mode: the folder area goes, the dialog shrinks by its height and the gap above it, and
  // OK and Cancel move up as much.
  void HideFolderArea();

  void OnOk(wxCommandEvent& event);
  void OnAddGroup(wxCommandEvent& event);
  void OnFolderChanged(wxCommandEvent& event);

  template_properties::TemplatePropertiesController m_controller;
  std::optional<template_properties::TemplatePropertiesResult> m_result;
  wxTextCtrl* m_label = nullptr;
  wxTextCtrl* m_description = nullptr;
  wxTextCtrl* m_tags = nullptr;
  wxCheckListBox* m_layers = nullptr;
  wxListBox* m_groups = nullptr;
  wxTextCtrl* m_newGroup = nullptr;
  wxChoice* m_folders = nullptr;
  wxStaticBox* m_folderBox = nullptr;
};

// What the dialog describes for a request: the drawing's layers in order with whether each holds
// anything, its SceneType, the metadata, save mode for a new template, and the diagram and file name
// of the library's entry when there is one; the groups are the library's.
template_properties::TemplatePropertiesInput TemplatePropertiesInputOf(const TemplatePropertiesRequest& request,
                                                                       const std::set<std::string>& groups);

// Runs the dialog modally over the active window for the request, with the groups of the manager's
// catalogue (none without a manager): the choice after OK, nothing after Cancel, for a request
// without a drawing or when the layout did not load.
std::optional<TemplatePropertiesChoice> RunTemplatePropertiesDialog(const TemplatePropertiesRequest& request,
                                                                    CTemplateMgr* manager);
