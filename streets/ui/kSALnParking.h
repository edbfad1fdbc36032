#pragma once
// The parking line's panel in the properties side bar (dialog 1159): the line width with its
// button, the stall width and stall length each as an edit with up-down arrows, the stall style
// button, the line colour picker, the "More" button with the shape's menu, and a description line.

#include "streets/panels/ParkingLinePanel.h"
#include "streets/ui/StreetPanelDialog.h"

class wxCommandEvent;
class wxFocusEvent;
class wxMenu;
class wxSpinEvent;

class kSALnParking : public StreetPanelDialog {
public:
  static constexpr UINT kDialog = 1159;
  static constexpr UINT kMoreMenu = 2536;
  static constexpr UINT kButtonIcon = 3000;
  // Where the description label goes: the client area moved by these pixels.
  static constexpr int kDescriptionRight = 13;
  static constexpr int kDescriptionDown = 55;

  // Built as a child of the args' parent; null when the layout cannot be built.
  static kSALnParking* Make(const AttributePanelArgs& args);

  ParkingLinePanel& Qry_Logic() { return m_logic; }
  // The menu "More" opens: the first popup of menu 2536, owned by the caller; null without it.
  static wxMenu* MakeMoreMenu();
  // The window the "More" menu's commands go to: the application's main window, else the panel.
  wxWindow* Qry_MenuOwner();

private:
  explicit kSALnParking(const AttributePanelArgs& args);
  void Exec_Init();
  void OnSpin(wxSpinEvent& event, ParkingLinePanel::Stall stall, int delta);
  void OnMore(wxCommandEvent& event);
  void OnLineWidth(wxCommandEvent& event);

  ParkingLinePanel m_logic{Qry_Source()};
};
