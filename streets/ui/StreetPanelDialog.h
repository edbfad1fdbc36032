#pragma once
// What the three street attribute panels share as windows: a modeless dialog built from its layout
// by number, whose controls the panel's logic reaches by id, which Enter and Escape never close, and
// which hands its logic the side bar's private messages (1725 idle update, 1726 attributes changed)
// and its colour picker's (1735 a colour picked) through its own message target.

#include "core/ui/AttributePanels.h"
#include "streets/panels/IPanelControls.h"
#include "streets/panels/IPanelLogic.h"
#include "streets/panels/StreetPanelSource.h"
#include "streets/ui/PanelControlMakers.h"
#include "wx/WindowMessageTarget.h"

#include <memory>
#include <wx/dialog.h>

class MessageEvent;

class StreetPanelDialog : public wxDialog, public IPanelControls, public IAttributePanel {
public:
  ~StreetPanelDialog() override;

  // --- IAttributePanel ---
  wxWindow* Qry_Window() override { return this; }
  TargetId Qry_MessageTargetId() const override { return m_target.Id(); }

  // --- IPanelControls, over the window's controls (the window's own focus calls stay) ---
  using wxDialog::HasFocus;
  using wxDialog::SetFocus;
  std::string Qry_Text(int control) const override;
  void SetText(int control, const std::string& text) override;
  bool HasFocus(int control) const override;
  void SetFocus(int control) override;
  int Qry_Check(int control) const override;
  void SetCheck(int control, int value) override;
  int Qry_PickerColour() const override;
  void SetPickerColour(int colour) override;
  void SetSpinPosition(int control, int position) override;

  StreetPanelSource& Qry_Source() { return m_source; }
  IColourPickerControl* Qry_Picker() { return m_picker.get(); }

protected:
  explicit StreetPanelDialog(const AttributePanelArgs& args);
  // The logic the private messages go to; set by the panel's constructor.
  void SetLogic(IPanelLogic& logic) { m_logic = &logic; }
  // Builds layout `number` as a child of the parent; false when it cannot be built.
  bool Create(wxWindow* parent, UINT number);
  // The colour picker made in the place of the button with the id; `picked` runs on a pick.
  void Exec_MakePicker(int button);

private:
  void OnMessage(MessageEvent& event);

  StreetPanelSource m_source;
  IPanelLogic* m_logic = nullptr;
  std::unique_ptr<IColourPickerControl> m_picker;
  WindowMessageTarget m_target{*this};
};
