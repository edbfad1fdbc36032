#pragma once
// The save-as tool dialog beside an open picture: a choice between the original and the edited
// picture and a link, "Save" with the picture's name, that asks the owner to export the choice.

#include "afx/MessageTarget.h"

#include <string>
#include <wx/panel.h>

class CLinkBtn;
class MessageEvent;
class wxRadioButton;

class kDlgImageToolsSaveAs : public wxPanel {
public:
  static constexpr unsigned kLayout = 1362;
  static constexpr int kOriginal = 5043;
  static constexpr int kEdited = 5044;
  static constexpr int kLink = 5045;

  // The owner receives the export request.
  explicit kDlgImageToolsSaveAs(TargetId owner);

  // Loads the layout as a modeless child of the tools panel, its link text made a link; false when
  // the layout lacks a control.
  bool Create(wxWindow* parent);

private:
  // The picture's name (1778, its text for the length of the call) and link clicks (1749).
  void OnMessage(MessageEvent& event);

  TargetId m_owner;
  CLinkBtn* m_link = nullptr;
  wxRadioButton* m_original = nullptr;
  // The link's text as the layout has it, with "%1" where the name goes.
  std::string m_template;
};
