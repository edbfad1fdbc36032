#include "streets/ui/kSALnParking.h"

#include "drawing/drawings/kDrawing.h"
#include "wx/WxResources.h"

#include <memory>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

kSALnParking::kSALnParking(const AttributePanelArgs& args) : StreetPanelDialog(args)
{
  SetLogic(m_logic);
}

kSALnParking* kSALnParking::Make(const AttributePanelArgs& args)
{
  auto* panel = new kSALnParking(args);
  if (!panel->Create(args.parent, kDialog)) {
    delete panel;
    return nullptr;
  }
  panel->Exec_Init();
  return panel;
}

void kSALnParking::Exec_Init()
{
  using Stall = ParkingLinePanel::Stall;
  // Step 1: the up-down controls rest in the middle of their range, one step an arrow.
  for (const int id : {ParkingLinePanel::kStallWidthSpin, ParkingLinePanel::kStallLengthSpin})
    if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(id)))
      spin->SetRange(ParkingLinePanel::kSpinLowest, ParkingLinePanel::kSpinHighest);
  Bind(
      wxEVT_SPIN_UP, [this](wxSpinEvent& e) { OnSpin(e, Stall::kWidth, 1); }, ParkingLinePanel::kStallWidthSpin);
  Bind(
      wxEVT_SPIN_DOWN, [this](wxSpinEvent& e) { OnSpin(e, Stall::kWidth, -1); }, ParkingLinePanel::kStallWidthSpin);
  Bind(
      wxEVT_SPIN_UP, [this](wxSpinEvent& e) { OnSpin(e, Stall::kLength, 1); }, ParkingLinePanel::kStallLengthSpin);
  Bind(
      wxEVT_SPIN_DOWN, [this](wxSpinEvent& e) { OnSpin(e, Stall::kLength, -1); }, ParkingLinePanel::kStallLengthSpin);
  // Leaving an edit enters what was typed.
  for (const auto& [id, stall] : {std::pair{ParkingLinePanel::kStallWidthEdit, Stall::kWidth},
                                  std::pair{ParkingLinePanel::kStallLengthEdit, Stall::kLength}})
    if (wxWindow* edit = FindWindow(id)) {
      const Stall which = stall;
      edit->Bind(wxEVT_KILL_FOCUS, [this, which](wxFocusEvent& event) {
        event.Skip();
        m_logic.Ntfy_editLeft(*this, which);
      });
    }
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { m_logic.Ntfy_style(); }, ParkingLinePanel::kStyleButton);
  Bind(wxEVT_BUTTON, &kSALnParking::OnMore, this, ParkingLinePanel::kMoreButton);
  Bind(wxEVT_BUTTON, &kSALnParking::OnLineWidth, this, ParkingLinePanel::kLineWidthButton);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { m_logic.Ntfy_colourPicked(*this); }, ParkingLinePanel::kColourCommand);
  // Step 2: the three push buttons show the icon.
  const wxIcon icon = LoadIcon(kButtonIcon);
  if (icon.IsOk())
    for (const int id :
         {ParkingLinePanel::kLineWidthButton, ParkingLinePanel::kStyleButton, ParkingLinePanel::kMoreButton})
      if (auto* button = dynamic_cast<wxAnyButton*>(FindWindow(id)))
        button->SetBitmap(wxBitmap(icon));
  // Step 3: the colour picker in the place of its button.
  Exec_MakePicker(ParkingLinePanel::kColourPicker);
  // Step 4: the description line over the client area, moved right and down.
  wxWindow* description = FindWindow(ParkingLinePanel::kDescriptionText);
  if (description != nullptr && Qry_Picker() != nullptr) {
    wxRect area = GetClientRect();
    area.Offset(kDescriptionRight, kDescriptionDown);
    description->SetSize(area);
  }
  // Step 5: the stall texts, then the line width and colour.
  m_logic.Exec_Init(*this);
}

void kSALnParking::OnSpin(wxSpinEvent&, ParkingLinePanel::Stall stall, int delta)
{
  m_logic.Ntfy_spin(*this, stall, delta);
}

wxMenu* kSALnParking::MakeMoreMenu()
{
  std::unique_ptr<wxMenu> menu(LoadMenu(kMoreMenu));
  if (!menu || menu->GetMenuItemCount() == 0)
    return nullptr;
  // The first popup is the shape's menu: it is taken out of its holder.
  wxMenuItem* first = menu->FindItemByPosition(0);
  if (first == nullptr || first->GetSubMenu() == nullptr)
    return nullptr;
  std::unique_ptr<wxMenuItem> item(menu->Remove(first));
  wxMenu* popup = item->GetSubMenu();
  item->SetSubMenu(nullptr);
  return popup;
}

wxWindow* kSALnParking::Qry_MenuOwner()
{
  wxWindow* main = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
  return main != nullptr ? main : this;
}

void kSALnParking::OnMore(wxCommandEvent&)
{
  std::unique_ptr<wxMenu> popup(MakeMoreMenu());
  if (!popup)
    return;
  // At the panel's top-right corner, in the owner's coordinates, so that its commands reach the
  // owner as those of the shape's context menu do.
  wxWindow* owner = Qry_MenuOwner();
  const wxPoint corner = owner->ScreenToClient(ClientToScreen(wxPoint(GetClientSize().GetWidth(), 0)));
  owner->PopupMenu(popup.get(), corner);
}

void kSALnParking::OnLineWidth(wxCommandEvent&)
{
  const auto ask = GetPanelControlMakers().widthDialog;
  kDrawing* drawing = Qry_Source().Qry_Drawing();
  wxWindow* button = FindWindow(ParkingLinePanel::kLineWidthButton);
  if (!ask || drawing == nullptr || button == nullptr)
    return;
  const wxRect at = button->GetScreenRect();
  m_logic.Exec_LineWidth([&](const std::string& title, const std::string& current) {
    return ask(this, at, title, current, drawing->Qry_Scale());
  });
}
