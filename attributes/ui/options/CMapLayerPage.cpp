/*
 * Builds and runs an options page whose controls are made at run time from one table and placed on
 * a tab control. The model's controls record is the shared state: ReadControls copies the windows
 * into it, a model handler works on it, and ShowControls copies it back to the windows. The
 * messages that reach the model and OnKillActive keep that order, since no window is handed to the
 * model. OnInitDialog has to run first, because it makes the model, the tab control and then the
 * controls. The numbers in the table tie everything together: copying, tool tips and focus
 * requests find their windows by them.
 */
#include "attributes/ui/options/CMapLayerPage.h"

#include "attributes/ui/options/OptionPageIds.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "ui/controls/CSetColorStatic.h"
#include "ui/controls/kMapOptionsTabCtrl.h"
#include "wx/MessageEvent.h"

#include <array>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace map_layer_page {

using namespace tab_placement;

// Selects the tab control's Add call in CreateControls, and with it which columns of a ControlSpec
// have an effect.
enum class Kind { kLabel, kEdit, kList, kButton, kGroup, kRadio };

// One run-time control: its kind, number, tab, text string (labels, buttons, the group and the radio
// buttons), width (edits and lists) and where it goes from the control added before it.
struct ControlSpec {
  Kind kind;
  // ShowControls, ReadControls and kToolTips look the window up by this number, so a change here
  // has to be made there too.
  int id;
  // Index into kTabTitles, 0 to 3. The calls for the group box and the radio buttons do not take
  // it, so the column has no effect on them.
  int tab;
  UINT text;
  int width;
  // Placement bits that go with dx and dy. Push buttons and the group box are added without any of
  // the three, so their rows hold zeros.
  std::uint32_t flags;
  int dx;
  int dy;
};

// Each tab's first control starts below the strip; a label starts a new row 8 pixels below the last,
// its field follows 2 pixels below it; zoom fields sit beside their labels.
constexpr std::uint32_t kFirst = 0;
constexpr std::uint32_t kBelow = kBelowLast;
constexpr std::uint32_t kBeside = kAfterLast | kAtLastTop;
constexpr int kTabTop = 8;
constexpr int kRowGap = 8;
constexpr int kFieldGap = 2;
constexpr int kBesideGap = 5;
// Sets the second zoom pair apart on a shared row: on tab 2, edit 31 follows label 30 by 5, label
// 32 follows edit 31 by 15, and edit 33 follows label 32 by 5.
constexpr int kPairGap = 15;

// The controls in the order they are made, tab by tab.
constexpr std::array<ControlSpec, 45> kControls = {{
    {Kind::kLabel, 1, 0, 5650, 0, kFirst, 0, kTabTop},
    {Kind::kList, 2, 0, 0, 270, kBelow, 0, kFieldGap},
    {Kind::kLabel, 3, 0, 5651, 0, kBelow, 0, kRowGap},
    {Kind::kEdit, 4, 0, 0, 270, kBelow, 0, kFieldGap},
    {Kind::kLabel, 5, 0, 5646, 0, kBelow, 0, kRowGap},
    {Kind::kEdit, 6, 0, 0, 270, kBelow, 0, kFieldGap},
    {Kind::kButton, 7, 0, 4989, 0, 0, 0, 0},
    {Kind::kGroup, kTabCtrl::kGroupBoxId, 0, 5647, 0, 0, 0, 0},
    {Kind::kRadio, 9, 0, 5648, 0, kAtLastLeft | kAtLastTop, 10, 20},
    {Kind::kRadio, 10, 0, 4962, 0, kAtLastLeft | kBelow, 0, 4},
    {Kind::kRadio, 11, 0, 7205, 0, kAtLastLeft | kBelow, 0, 4},
    {Kind::kLabel, 12, 1, 5703, 0, kFirst, 0, kTabTop},
    {Kind::kEdit, 13, 1, 0, 250, kBelow, 0, kFieldGap},
    {Kind::kLabel, 14, 1, 4963, 0, kBelow, 0, kRowGap},
    {Kind::kEdit, 15, 1, 0, 250, kBelow, 0, kFieldGap},
    {Kind::kLabel, 16, 1, 4964, 0, kBelow, 0, kRowGap},
    {Kind::kEdit, 17, 1, 0, 30, kBeside, kBesideGap, 0},
    {Kind::kLabel, 18, 1, 4965, 0, kBelow, 0, kRowGap},
    {Kind::kEdit, 19, 1, 0, 30, kBeside, kBesideGap, 0},
    {Kind::kLabel, 21, 2, 4966, 0, kFirst, 0, kTabTop},
    {Kind::kEdit, 22, 2, 0, 270, kBelow, 0, kFieldGap},
    {Kind::kLabel, 37, 2, 5649, 0, kBelow, 0, kRowGap},
    {Kind::kList, 38, 2, 0, 80, kBelow, 0, kFieldGap},
    {Kind::kButton, 23, 2, 4997, 0, 0, 0, 0},
    {Kind::kLabel, 24, 2, 4967, 0, kBelow, 0, kRowGap},
    {Kind::kList, 25, 2, 0, 270, kBelow, 0, kFieldGap},
    {Kind::kLabel, 35, 2, 40845, 0, kBelow, 0, kRowGap},
    {Kind::kList, 36, 2, 0, 270, kBelow, 0, kFieldGap},
    {Kind::kLabel, 30, 2, 4973, 0, kBelow, 0, kRowGap},
    {Kind::kEdit, 31, 2, 0, 80, kBeside, kBesideGap, 0},
    {Kind::kLabel, 32, 2, 4972, 0, kBeside, kPairGap, 0},
    {Kind::kEdit, 33, 2, 0, 80, kBeside, kBesideGap, 0},
    {Kind::kLabel, 28, 2, 4971, 0, kBelow, 0, kRowGap},
    {Kind::kEdit, 29, 2, 0, 270, kBelow, 0, kFieldGap},
    {Kind::kLabel, 26, 2, 4969, 0, kBelow, 0, kRowGap},
    {Kind::kList, 27, 2, 0, 270, kBelow, 0, kFieldGap},
    {Kind::kLabel, 39, 3, 7204, 0, kFirst, 0, kTabTop},
    {Kind::kEdit, 40, 3, 0, 270, kBelow, 0, kFieldGap},
    {Kind::kLabel, 41, 3, 7206, 0, kBelow, 0, kRowGap},
    {Kind::kEdit, 42, 3, 0, 250, kBelow, 0, kFieldGap},
    {Kind::kLabel, 43, 3, 7207, 0, kBelow, 0, kRowGap},
    {Kind::kEdit, 44, 3, 0, 30, kBeside, kBesideGap, 0},
    {Kind::kLabel, 45, 3, 7208, 0, kBelow, 0, kRowGap},
    {Kind::kEdit, 46, 3, 0, 30, kBeside, kBesideGap, 0},
}};

// The tabs' titles.
constexpr std::array<UINT, 4> kTabTitles = {1051, 1052, 40758, 40799};

// The tool tips: control and string.
constexpr std::array<std::pair<int, UINT>, 19> kToolTips = {{
    {6, 4974},  {4, 4998},  {8, 4976},  {13, 4977},  {15, 4978}, {29, 4982}, {42, 5350},
    {17, 4979}, {31, 4983}, {44, 5351}, {19, 4980},  {33, 4984}, {46, 5352}, {22, 4981},
    {25, 4987}, {27, 4985}, {38, 4986}, {36, 40846}, {40, 5349},
}};

// The label above edit 4 in kControls. ShowControls recolours it only if the tab control made it
// as a CSetColorStatic.
constexpr unsigned kCustomServerLabel = 3;
// The custom server's label when the service is not ESRI.
const wxColour kGreyLabel(192, 192, 192);

wxString Text(UINT string)
{
  return wxString::FromUTF8(LoadResString(string));
}

// A number without a window gives a null pointer, which the cast passes on as null, so a missing
// control is skipped. The other Show and Read helpers rely on the same.
void ShowList(wxWindow* window, const MapChoiceList& list)
{
  auto* choice = dynamic_cast<wxChoice*>(window);
  if (choice == nullptr)
    return;
  // Refilled only when the items changed, so that the toolkit keeps its own list otherwise.
  wxArrayString items;
  for (const std::string& item : list.items)
    items.Add(wxString::FromUTF8(item));
  // Clearing also drops the selection, which is why the selection is set afterwards in either
  // case.
  if (choice->GetStrings() != items) {
    choice->Clear();
    choice->Append(items);
  }
  // An index outside the items selects nothing: with three items, 0 to 2 are selected, while -1
  // and 3 both become wxNOT_FOUND.
  choice->SetSelection(list.selected >= 0 && list.selected < static_cast<int>(list.items.size()) ? list.selected
                                                                                                 : wxNOT_FOUND);
}

// Only the selection is read back, as the user cannot change the items; it becomes wxNOT_FOUND
// (-1) when nothing is selected.
void ReadList(const wxWindow* window, MapChoiceList& list)
{
  if (const auto* choice = dynamic_cast<const wxChoice*>(window))
    list.selected = choice->GetSelection();
}

void ShowEdit(wxWindow* window, const std::string& text)
{
  auto* edit = dynamic_cast<wxTextCtrl*>(window);
  // Unchanged text is left alone, so a refresh does not move the caret of the field being typed
  // in. ChangeValue, unlike SetValue, sends no text event, so showing the record is not taken for
  // typing.
  if (edit != nullptr && edit->GetValue().utf8_string() != text)
    edit->ChangeValue(wxString::FromUTF8(text));
}

void ReadEdit(const wxWindow* window, std::string& text)
{
  if (const auto* edit = dynamic_cast<const wxTextCtrl*>(window))
    text = edit->GetValue().utf8_string();
}

// A missing window counts as unchecked, so ReadControls falls through to the next radio number.
bool IsChecked(const wxWindow* window)
{
  const auto* radio = dynamic_cast<const wxRadioButton*>(window);
  return radio != nullptr && radio->GetValue();
}

}  // namespace map_layer_page

using namespace map_layer_page;

CMapLayerPage::CMapLayerPage() : COptionPage(kMapLayerPageId) {}

CMapLayerPage::~CMapLayerPage() = default;

void CMapLayerPage::OnInitDialog()
{
  // The sheet has not yet set the page's window at this point, so the parent comes from
  // ControlParent, not GetWindow.
  wxWindow* page = ControlParent();
  // The capabilities file lies in the data folder of the globals current when the page opens.
  const kGlobals* globals = GetCurrentGlobals();
  // Without globals the model is given an empty folder name.
  m_model = std::make_unique<MapLayerPageModel>(globals != nullptr ? globals->GetDataFldr() : std::string());

  // The layout holds a place for the tab control; the tab control takes its rectangle and its number.
  wxWindow* place = FindControl(kTabControlId);
  // The rectangle is copied before the placeholder is destroyed. A layout without the placeholder
  // gives the tab control the page's whole client area.
  const wxRect rect = place != nullptr ? place->GetRect() : wxRect(wxPoint(), page->GetClientSize());
  if (place != nullptr)
    place->Destroy();
  m_tabs = new kMapOptionsTabCtrl(page, OptionControlId(kTabControlId), rect.GetPosition(), rect.GetSize());
  // The order of the titles fixes the tab indexes that kControls uses.
  for (const UINT title : kTabTitles)
    m_tabs->InsertItem(Text(title));
  m_tabs->Initialise();
  CreateControls();
  AddToolTips();

  // The model fills its record first; ShowControls would otherwise show the values the record was
  // constructed with.
  m_model->OnInitDialog();
  ShowControls();
  // Bound last, so OnMessage cannot run before the model, the tabs and the controls exist.
  page->Bind(EVT_POSTED_MESSAGE, &CMapLayerPage::OnMessage, this);
}

void CMapLayerPage::CreateControls()
{
  // The table's order matters: a control is placed relative to the one added before it, so moving
  // or inserting a row shifts those that follow.
  for (const ControlSpec& spec : kControls) {
    switch (spec.kind) {
    case Kind::kLabel:
      m_tabs->AddLabel(Text(spec.text), spec.id, spec.tab, spec.flags, spec.dx, spec.dy);
      break;
    case Kind::kEdit:
      m_tabs->AddEdit(spec.id, spec.tab, spec.flags, spec.dx, spec.dy, spec.width);
      break;
    case Kind::kList:
      m_tabs->AddComboBox(spec.id, spec.tab, spec.flags, spec.dx, spec.dy, spec.width);
      break;
    case Kind::kButton:
      m_tabs->AddPushButton(Text(spec.text), spec.id, spec.tab);
      break;
    case Kind::kGroup:
      m_tabs->AddGroupBox(Text(spec.text));
      break;
    case Kind::kRadio:
      // The first service is checked at creation.
      m_tabs->AddRadioButton(spec.id == 9, Text(spec.text), spec.id, spec.flags, spec.dx, spec.dy);
      break;
    }
  }
}

// Has to run after CreateControls, because a number whose window is not found is silently passed
// over.
void CMapLayerPage::AddToolTips()
{
  for (const auto& [control, string] : kToolTips)
    if (wxWindow* window = m_tabs->FindWindow(control))
      window->SetToolTip(Text(string));
}

void CMapLayerPage::ShowControls()
{
  // Taken by non-const reference because the focus request is cleared at the end.
  MapLayerControls& shown = m_model->Controls();
  const auto at = [this](int control) { return m_tabs->FindWindow(control); };
  ShowList(at(2), shown.services);
  ShowEdit(at(4), shown.customServerUrl);
  ShowEdit(at(6), shown.geocodeKey);
  // Exactly one radio button is checked: checking it unchecks the others of its group.
  if (auto* radio = dynamic_cast<wxRadioButton*>(at(static_cast<int>(shown.checkedRadio))))
    radio->SetValue(true);
  ShowEdit(at(13), shown.tmsUrl);
  ShowEdit(at(15), shown.tmsAttribution);
  ShowEdit(at(17), shown.tmsMinZoom);
  ShowEdit(at(19), shown.tmsMaxZoom);
  ShowEdit(at(22), shown.wmsUrl);
  ShowList(at(38), shown.versions);
  ShowList(at(25), shown.layers);
  ShowList(at(36), shown.coordinateSystems);
  ShowEdit(at(31), shown.wmsMinZoom);
  ShowEdit(at(33), shown.wmsMaxZoom);
  ShowEdit(at(29), shown.wmsAttribution);
  ShowList(at(27), shown.formats);
  ShowEdit(at(40), shown.esriUrl);
  ShowEdit(at(42), shown.esriAttribution);
  ShowEdit(at(44), shown.esriMinZoom);
  ShowEdit(at(46), shown.esriMaxZoom);

  // The custom ArcGIS server applies to the ESRI geocoder only.
  if (auto* label = dynamic_cast<CSetColorStatic*>(at(kCustomServerLabel))) {
    // Only the text colour changes; the label's present background is passed back in.
    label->SetColors(label->Qry_Background(), shown.customServerLabelGrey ? kGreyLabel : *wxBLACK);
    label->Refresh();
  }
  if (wxWindow* edit = at(4))
    edit->Enable(shown.customServerEnabled);
  m_tabs->Refresh();

  // A question answered Yes sends the user to the field to correct, once.
  if (shown.focusedControl != 0) {
    // The tab is switched only along with a focus request, and before the focus moves, so that the
    // field is on the visible tab by then.
    m_tabs->SelectPage(shown.selectedTab);
    if (wxWindow* field = at(static_cast<int>(shown.focusedControl))) {
      // Deferred until the current event is over, so that the handling still under way does not
      // take the focus away again.
      m_tabs->CallAfter([field] { field->SetFocus(); });
    }
    // ShowControls runs after each model handler; a request left standing would pull the user back
    // to this field every time.
    shown.focusedControl = 0;
  }
}

void CMapLayerPage::ReadControls()
{
  MapLayerControls& shown = m_model->Controls();
  const auto at = [this](int control) { return m_tabs->FindWindow(control); };
  ReadList(at(2), shown.services);
  ReadEdit(at(4), shown.customServerUrl);
  ReadEdit(at(6), shown.geocodeKey);
  // Radio 9 gives TMS, 10 WMS, anything else ESRI.
  shown.checkedRadio = IsChecked(at(9)) ? 9 : IsChecked(at(10)) ? 10 : 11;
  ReadEdit(at(13), shown.tmsUrl);
  ReadEdit(at(15), shown.tmsAttribution);
  ReadEdit(at(17), shown.tmsMinZoom);
  ReadEdit(at(19), shown.tmsMaxZoom);
  ReadEdit(at(22), shown.wmsUrl);
  ReadList(at(38), shown.versions);
  ReadList(at(25), shown.layers);
  ReadList(at(36), shown.coordinateSystems);
  ReadEdit(at(31), shown.wmsMinZoom);
  ReadEdit(at(33), shown.wmsMaxZoom);
  ReadEdit(at(29), shown.wmsAttribution);
  ReadList(at(27), shown.formats);
  ReadEdit(at(40), shown.esriUrl);
  ReadEdit(at(42), shown.esriAttribution);
  ReadEdit(at(44), shown.esriMinZoom);
  ReadEdit(at(46), shown.esriMaxZoom);
  // Keeps the record on the tab in view, so that a focus request switches tabs only when the model
  // has picked another one.
  shown.selectedTab = m_tabs->GetCurSel();
}

bool CMapLayerPage::OnKillActive()
{
  // A page whose window was never made has nothing to check and may be left.
  if (m_model == nullptr || m_tabs == nullptr)
    return true;
  ReadControls();
  const bool mayLeave = m_model->OnKillActive();
  // Runs even when leaving is refused, since it is what brings the tab and field to correct into
  // view.
  ShowControls();
  return mayLeave;
}

void CMapLayerPage::OnMessage(MessageEvent& event)
{
  switch (event.Message()) {
  case Messages::kTabButtonPressed:
    // The button's answer has no one to go to: a queued message is not answered.
    ReadControls();
    // WParam carries the number of the pressed button. Reading the controls first matters, because
    // ShowControls would otherwise overwrite freshly typed text with the record's older values.
    m_model->OnTabButton(static_cast<unsigned>(event.WParam()));
    ShowControls();
    return;
  case Messages::kMapServiceChanged:
    ReadControls();
    m_model->OnServiceChanged();
    ShowControls();
    return;
  case Messages::kMapLayerChanged:
    ReadControls();
    m_model->OnLayerChanged();
    ShowControls();
    return;
  case Messages::kExplorerFocus:
    // LParam carries the number of the control to focus. The record is not involved, so nothing is
    // copied either way.
    if (wxWindow* field = m_tabs->FindWindow(static_cast<int>(event.LParam())))
      field->SetFocus();
    return;
  default:
    // Lets other handlers see messages this page does not use.
    event.Skip();
    return;
  }
}
