// The attribute panel's commands: every control the user operates becomes one change of the drawing,
// to all selected shapes, to the one selected shape's path, or as an editor command, each one undo
// step. Handlers are bound to the control objects themselves: several controls share an identifier.
#include "attributes/panelvalues/CommonValues.h"
#include "attributes/ui/panel/kSAEngine.h"
#include "core/commands/DrawingCommands.h"
#include "core/display/viColor.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "measure/triangulation/kTriangNet.h"
#include "shapes-symbols/callout/kCallout.h"
#include "shapes-symbols/lists/CustomListChoice.h"
#include "shapes-symbols/lists/kCustomListColl.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/shape/kShape.h"
#include "shapes/stations/kStationLn.h"
#include "streets/components/kSCDiv.h"
#include "streets/street/kStrt.h"
#include "ui/controls/CGenericWidthDlg.h"
#include "ui/controls/OwnerDrawnButton.h"
#include "ui/controls/PatternComboBox.h"
#include "ui/controls/kColorPicker.h"
#include "ui/controls/kSelectCustomListDlg.h"
#include "wx/WxResources.h"

#include <array>
#include <boost/algorithm/string/replace.hpp>
#include <memory>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

namespace {

// The divider menu and its commands with the divider kind each sets.
constexpr std::uint32_t kDividerMenu = 2523;
struct DividerCommand {
  UINT command;
  int kind;
};
constexpr std::array<DividerCommand, 4> kDividerCommands{{{Commands::kDividerTurnLane, 2},
                                                          {Commands::kDividerNone, 0},
                                                          {Commands::kDividerPainted, 3},
                                                          {Commands::kDividerWide, 1}}};
// The text controls and the shape's text line each custom text shows.
constexpr int kContentCombo = 4681;
constexpr int kContentEdit = 4682;
constexpr int kLeftEdit = 4689;
constexpr int kRightEdit = 4690;
constexpr int kFirstCustom = 4692;
constexpr int kLastCustom = 4695;

// The picker kinds by picker index.
const char* PickerKind(int pickerIndex)
{
  switch (pickerIndex) {
  case 0:
    return "fill_color_chooser";
  case 1:
    return "line_color_chooser";
  case 2:
    return "text_color";
  case 3:
    return "fill_patternColor";
  case 10:
    return "color_custom0";
  case 11:
    return "color_custom1";
  case 12:
    return "color_custom2";
  default:
    return nullptr;
  }
}

// The kind of each text control.
const char* TextKind(int controlId)
{
  switch (controlId) {
  case kContentCombo:
    return "text_contentCombo";
  case kContentEdit:
    return "text_content";
  case kLeftEdit:
    return "text_editLeft";
  case kRightEdit:
    return "text_editRight";
  case 4692:
    return "text_custom0";
  case 4693:
    return "text_custom1";
  case 4694:
    return "text_custom2";
  case 4695:
    return "text_custom3";
  default:
    return nullptr;
  }
}

std::string TextOf(const wxWindow* control)
{
  if (const auto* edit = dynamic_cast<const wxTextCtrl*>(control))
    return edit->GetValue().utf8_string();
  if (const auto* combo = dynamic_cast<const wxComboBox*>(control))
    return combo->GetValue().utf8_string();
  return {};
}

// A check box's state after its click, or a push-like button's.
bool IsOn(const wxWindow& control)
{
  if (const auto* box = dynamic_cast<const wxCheckBox*>(&control))
    return box->GetValue();
  if (const auto* button = dynamic_cast<const OwnerDrawnButton*>(&control))
    return button->IsChecked();
  return false;
}

// The text controls show line breaks as "~".
std::string WithLineBreaks(std::string text)
{
  boost::algorithm::replace_all(text, "~", "\r\n");
  return text;
}

// The divider kind of a street (its divider component's, 0 without one) or of a divider component;
// -1 for any other shape.
int DividerKindOf(const kShape& shape)
{
  if (const auto* street = dynamic_cast<const kStrt*>(&shape)) {
    const kSCDiv* divider = street->Qry_Components().Qry_Divider();
    return divider ? divider->Qry_DividerKind() : 0;
  }
  if (const auto* divider = dynamic_cast<const kSCDiv*>(&shape))
    return divider->Qry_DividerKind();
  return -1;
}

// The first submenu of a menu of the resource library; the menu is the caller's to delete.
wxMenu* FirstSubmenu(wxMenu& menu)
{
  if (menu.GetMenuItemCount() == 0)
    return nullptr;
  return menu.FindItemByPosition(0)->GetSubMenu();
}

}  // namespace

void kSAEngine::BindCommands()
{
  // Buttons and check boxes to all selected shapes.
  const auto send = [this](const char* keyword, int integer) { ApplyAttribute(keyword, "", "", "", integer); };
  BindClick("stripe_ptrnSplit", [send](wxWindow& c) { send("SETNPATTERNS", IsOn(c) ? 2 : 1); });
  BindClick("stripe_ptrn1", [send](wxWindow&) { send("NEXTPATTERN", 0); });
  BindClick("stripe_ptrn2", [send](wxWindow&) { send("NEXTPATTERN", 1); });
  BindClick("struct_dimLnPrtExterior", [send](wxWindow& c) { send("DLPRTEXT", IsOn(c) ? 1 : 0); });
  BindClick("struct_dimLnPrtInterior", [send](wxWindow& c) { send("DLPRTINT", IsOn(c) ? 1 : 0); });
  BindClick("door_show", [send](wxWindow& c) { send("SHOWDOOR", IsOn(c) ? 1 : 0); });
  BindClick("overheadDoor_show", [send](wxWindow&) { send("SHOWOVERHEADDOOR", 0); });
  BindClick("door_flip", [send](wxWindow&) { send("FLIPDOOR", 0); });
  BindClick("text_btnNextPos", [send](wxWindow&) { send("NEXTTEXTPOSITION", 1); });
  BindClick("mtape_print", [send](wxWindow& c) { send("PRINTFLAG", IsOn(c) ? 1 : 0); });
  BindClick("snap_st_borders", [send](wxWindow& c) { send("SNAP2ST", IsOn(c) ? 1 : 0); });
  BindClick("style_next", [send](wxWindow&) { send("STYLENEXT", 0); });
  BindClick("arrow_show", [send](wxWindow&) { send("AR_SHN", 0); });
  BindClick("arrow_style", [send](wxWindow&) { send("AR_STN", 0); });
  // The style toggles make the whole selection the opposite of the first shape.
  BindClick("text_bold",
            [this, send](wxWindow&) { send("TOGGLETEXTBOLD", CommonBold(Qry_Selection()).value ? 0 : 1); });
  BindClick("text_italic",
            [this, send](wxWindow&) { send("TOGGLETEXTITALIC", CommonItalic(Qry_Selection()).value ? 0 : 1); });
  BindClick("text_underline",
            [this, send](wxWindow&) { send("TOGGLETEXTUNDERLINE", CommonUnderline(Qry_Selection()).value ? 0 : 1); });
  BindClick("text_cbDim", [this, send](wxWindow& c) {
    send("TOGGLEDIMENSIONS", 0);
    // Without dimensions shown the text is typed again.
    if (IsOn(c))
      return;
    wxWindow* content = Qry_KindControl("text_content");
    if (!content)
      content = Qry_KindControl("text_contentCombo");
    if (content)
      content->SetFocus();
  });

  // Pattern lists on a changed selection.
  if (wxWindow* linePattern = Qry_KindControl("line_pattern"))
    linePattern->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnPatternChosen(true); });
  if (wxWindow* fillPattern = Qry_KindControl("fill_pattern"))
    fillPattern->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnPatternChosen(false); });

  // Text entry: the content on every change; the left, right and custom texts not while a refresh
  // writes them. The edit hears of the change too: its own handler, bound before this one, marks the
  // misspelt words.
  for (int id : {kContentEdit, kLeftEdit, kRightEdit, 4692, 4693, 4694, 4695}) {
    wxWindow* edit = Qry_KindControl(TextKind(id));
    if (!edit || edit->GetId() != id)
      continue;
    edit->Bind(wxEVT_TEXT, [this, id](wxCommandEvent& event) {
      event.Skip();
      if (id != kContentEdit && m_refreshing)
        return;
      Exec_ApplyText(id);
    });
  }
  if (wxWindow* combo = Qry_KindControl("text_contentCombo")) {
    combo->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Exec_ApplyText(kContentCombo); });
    combo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnContentChosen(); });
  }

  // Structure and street changes of the one selected shape.
  BindClick("btn_remove", [this](wxWindow&) {
    if (m_paths.Qry_Count() != 1 || m_shapes.empty())
      return;
    // A copy of the path, as the event may outlive nothing the selection holds.
    const std::vector<DWORD> path = *m_paths.Qry_FirstPath();
    ApplyToPath(path, "REMOVEREGION", "", static_cast<int>(m_shapes.front()->Qry_Id()));
  });
  BindClick("btn_dividerType", [this](wxWindow&) { OnDividerButton(); });
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
    if (!OnDividerCommand(event.GetId()))
      event.Skip();
  });
  if (m_elementButton)
    m_elementButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnElementLength(); });

  // Editor commands.
  BindEditorCommand("flip_frontToBack", Commands::kFrontToBack);
  BindEditorCommand("flip_topToBottom", Commands::kTopToBottom);
  BindEditorCommand("flip_ringnext", Commands::kNextView);
  BindEditorCommand("nonunit_ringnext", Commands::kNextView);
  BindClick("stationln_editMeasurements", [this](wxWindow&) { OnStationLine(Commands::kEditMeasurements, false); });
  BindClick("stationln_activate", [this](wxWindow&) { OnStationLine(Commands::kBringToFront, true); });
  BindClick("custom_list", [this](wxWindow&) { OnCustomList(); });
  BindClick("menu_more", [this](wxWindow&) { OnMoreButton(); });
}

void kSAEngine::BindClick(const std::string& kind, std::function<void(wxWindow&)> handler)
{
  wxWindow* control = Qry_KindControl(kind);
  if (!control)
    return;
  const auto clicked = [control, handler](wxCommandEvent&) { handler(*control); };
  control->Bind(wxEVT_BUTTON, clicked);
  control->Bind(wxEVT_TOGGLEBUTTON, clicked);
  control->Bind(wxEVT_CHECKBOX, clicked);
}

void kSAEngine::BindEditorCommand(const std::string& kind, UINT command)
{
  BindClick(kind, [this, command](wxWindow&) {
    if (m_shapes.size() != 1)
      return;
    wxBusyCursor wait;
    ExecCommand(command);
  });
}

kShape* kSAEngine::Qry_SoleShape() const
{
  return m_shapes.size() == 1 && m_paths.Qry_Count() == 1 ? m_shapes.front() : nullptr;
}

void kSAEngine::ApplyToPath(const std::vector<DWORD>& path, const std::string& keyword, const std::string& value2,
                            int integer1, const std::string& value3, int integer2)
{
  event_shapeAttrib attribute(m_ctx, keyword, "", value2, value3, integer1, integer2, 0);
  m_drawing.Exec_ShapeAttrib(attribute, path);
}

void kSAEngine::ExecCommand(UINT command)
{
  event_cmd event(m_ctx, command, {});
  m_drawing.Exec_Command(event);
}

void kSAEngine::Ntfy_ColourPicked(WPARAM pickerIndex, LPARAM)
{
  const int index = static_cast<int>(pickerIndex);
  const char* kind = PickerKind(index);
  auto* picker = kind ? dynamic_cast<kColorPicker*>(Qry_KindControl(kind)) : nullptr;
  if (!picker)
    return;
  const COLORREF colour = picker->GetColor();
  const int value = static_cast<int>(colour);
  switch (index) {
  case 0: {
    if (colour == viColor::kNotSet)
      return;
    // A fill needs a pattern: none for transparent, else the first shape's, solid in place of none.
    WORD pattern = 0;
    if (colour != viColor::kTransparent) {
      pattern = CommonFillPattern(Qry_Selection()).value;
      if (pattern == 0)
        pattern = 1;
    }
    ApplyAttribute("FILLCOLOR", "", "", "", value, pattern);
    return;
  }
  case 1:
    ApplyAttribute("LINECOLOR", "", "", "", value);
    return;
  case 2:
    ApplyAttribute("TEXTCOLOR", "", "", "", value);
    return;
  case 3:
    ApplyAttribute("FILLPTRNCOLOR", "", "", "", value);
    return;
  default:
    ApplyAttribute("CUSTOMCOLORSET", "", "", "", value, index - 10);
    return;
  }
}

void kSAEngine::OnPatternChosen(bool line)
{
  auto* combo = dynamic_cast<PatternComboBox*>(Qry_KindControl(line ? "line_pattern" : "fill_pattern"));
  const std::optional<UINT> pattern = combo ? combo->Qry_SelectedNumber() : std::nullopt;
  if (!pattern)
    return;
  if (line) {
    ApplyAttribute("LINEPATTERN", "", "", "", static_cast<int>(*pattern));
    return;
  }
  // A fill pattern goes with the fill colour the picker shows.
  auto* fill = dynamic_cast<kColorPicker*>(Qry_KindControl("fill_color_chooser"));
  if (!fill || fill->GetColor() == viColor::kNotSet)
    return;
  ApplyAttribute("FILLCOLOR", "", "", "", static_cast<int>(fill->GetColor()), static_cast<int>(*pattern));
}

void kSAEngine::Exec_ApplyText(int controlId)
{
  kShape* shape = Qry_SoleShape();
  const char* kind = TextKind(controlId);
  wxWindow* control = kind ? MemberUnder(kind, controlId) : nullptr;
  if (!shape || !control)
    return;
  std::string text = TextOf(control);
  // A callout shows "~" as it is.
  if (!dynamic_cast<const kCallout*>(shape))
    text = WithLineBreaks(text);
  if (wxWindow* textColour = Qry_KindControl("text_color"))
    textColour->Enable();
  if (controlId == kLeftEdit || controlId == kRightEdit) {
    wxWindow* left = MemberUnder("text_editLeft", kLeftEdit);
    wxWindow* right = MemberUnder("text_editRight", kRightEdit);
    // The two halves about a tab, as typed.
    if (left && right)
      text = TextOf(left) + "\t" + TextOf(right);
  }
  const std::vector<DWORD>& path = *m_paths.Qry_FirstPath();
  if (controlId >= kFirstCustom && controlId <= kLastCustom) {
    const int line = controlId - kFirstCustom;
    if (text != shape->Qry_Text(line))
      ApplyToPath(path, "SETCUSTOMTEXT", text, line);
    return;
  }
  if (text != shape->GetName())
    ApplyToPath(path, "SETTEXT", text, 0);
}

void kSAEngine::OnContentChosen()
{
  kShape* shape = Qry_SoleShape();
  auto* combo = dynamic_cast<wxComboBox*>(Qry_KindControl("text_contentCombo"));
  if (!shape || !combo || combo->GetSelection() == wxNOT_FOUND)
    return;
  // A chosen item breaks its lines for callouts too.
  const std::string text = WithLineBreaks(combo->GetString(static_cast<unsigned>(combo->GetSelection())).utf8_string());
  if (text != shape->GetName())
    ApplyToPath(*m_paths.Qry_FirstPath(), "SETTEXT", text, 0);
}

void kSAEngine::OnDividerButton()
{
  wxWindow* button = Qry_KindControl("btn_dividerType");
  if (m_shapes.size() != 1 || !button)
    return;
  std::unique_ptr<wxMenu> menu(LoadMenu(kDividerMenu));
  wxMenu* dividers = menu ? FirstSubmenu(*menu) : nullptr;
  if (!dividers)
    return;
  // The current kind checked.
  const int kind = DividerKindOf(*m_shapes.front());
  for (const DividerCommand& divider : kDividerCommands)
    if (wxMenuItem* item = dividers->FindItem(divider.command); item && item->IsCheckable())
      item->Check(divider.kind == kind);
  const wxRect at = button->GetRect();
  PopUpMenu(*dividers, wxPoint(at.GetRight() + 1, at.GetTop()), *this);
}

bool kSAEngine::OnDividerCommand(int command)
{
  const auto found =
      std::find_if(kDividerCommands.begin(), kDividerCommands.end(),
                   [command](const DividerCommand& divider) { return static_cast<int>(divider.command) == command; });
  if (found == kDividerCommands.end())
    return false;
  kShape* shape = Qry_SoleShape();
  if (!shape)
    return true;
  std::vector<DWORD> path = *m_paths.Qry_FirstPath();
  if (dynamic_cast<const kStrt*>(shape)) {
    ApplyToPath(path, "SETDIVIDER", "", found->kind);
  } else if (dynamic_cast<const kSCDiv*>(shape)) {
    // A divider component's street takes it.
    path.pop_back();
    if (!path.empty())
      ApplyToPath(path, "SETDIVIDER", "", found->kind);
  }
  return true;
}

void kSAEngine::OnElementLength()
{
  const CommonValue<int> length = CommonElementLength(Qry_Selection());
  if (!length.equal || !m_elementButton)
    return;
  const wxRect screen = m_elementButton->GetScreenRect();
  CGenericWidthDlg dialog(m_scale, screen.GetLeft(), screen.GetBottom() + 1, CGenericWidthDlg::kSmallWidth,
                          m_elementCaption, this);
  dialog.SetWidthText(m_scale.FormatLength(length.value));
  if (dialog.ShowModal() == wxID_OK)
    ApplyAttribute("ELEMSIZE", "", "", "", dialog.GetWidthValue());
}

void kSAEngine::OnCustomList()
{
  ICasebookDocument* document = Qry_Document();
  const std::shared_ptr<kCustomListColl> lists =
      document ? std::dynamic_pointer_cast<kCustomListColl>(document->Qry_CustomListColl()) : nullptr;
  kSelectCustomListDlg dialog(m_ctx, m_shapes, lists, this);
  if (dialog.ShowModal() != wxID_OK || !lists || m_shapes.empty())
    return;
  const kCustomList* list = dialog.Qry_ChosenList();
  const kMultShapePath::Path* path = m_paths.Qry_FirstPath();
  kShape* layerShape = path && !path->empty() ? m_drawing.Qry_FindById(path->data(), 0, 1) : nullptr;
  kLayer* layer = layerShape ? layerShape->Qry_AsLayer() : nullptr;
  if (!list || !layer)
    return;
  // The ticks become links, the markers follow, and the drawing hears of it.
  Exec_ConfirmCustomListChoice(m_drawing, *layer, *m_shapes.front(), *lists, *list, dialog.Qry_Ticks(), m_ctx);
}

void kSAEngine::OnMoreButton()
{
  wxWindow* button = Qry_KindControl("menu_more");
  if (m_shapes.size() != 1 || !button || m_shapes.front()->Qry_ContextMenuId() == 0)
    return;
  std::unique_ptr<wxMenu> menu(LoadMenu(m_shapes.front()->Qry_ContextMenuId()));
  wxMenu* commands = menu ? FirstSubmenu(*menu) : nullptr;
  wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  if (!commands || !main)
    return;
  // The main window takes the chosen command, along the editor's route.
  const wxRect at = button->GetRect();
  PopUpMenu(*commands, wxPoint(at.GetRight() + 1, at.GetTop()), *main);
}

void kSAEngine::OnStationLine(UINT command, bool activate)
{
  if (m_shapes.size() != 1)
    return;
  const kShape* shape = m_shapes.front();
  const bool stationLine = dynamic_cast<const kStationLn*>(shape) != nullptr;
  const bool net = dynamic_cast<const kTriangNet*>(shape) != nullptr;
  if (activate ? !stationLine : !(stationLine || net))
    return;
  ExecCommand(command);
  // The grid beside the drawing shows the activated line's stations.
  if (activate && m_ctx && m_ctx->Qry_Window())
    m_ctx->Qry_Window()->Exec_NotifyGrid(0);
}

void kSAEngine::PopUpMenu(wxMenu& menu, const wxPoint& at, wxWindow& owner)
{
  owner.PopupMenu(&menu, owner.ScreenToClient(ClientToScreen(at)));
}
