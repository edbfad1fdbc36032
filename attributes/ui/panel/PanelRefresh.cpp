// The attribute panel's refresh: the controls rewritten from the selected shapes after every change,
// each written only where it differs, so that no change notification (and no command behind it) fires
// when nothing changed.
#include "attributes/panelvalues/CommonValues.h"
#include "attributes/panelvalues/PanelShapeStates.h"
#include "attributes/panelvalues/PanelTexts.h"
#include "attributes/panelvalues/StyleValues.h"
#include "attributes/ui/panel/kSAEngine.h"
#include "core/commands/WindowMessages.h"
#include "core/display/viColor.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/shape/kShape.h"
#include "structures/openings/seDoor.h"
#include "structures/structure/scStructure.h"
#include "ui/controls/OwnerDrawnButton.h"
#include "ui/controls/PatternComboBox.h"
#include "ui/controls/kEdit.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <boost/algorithm/string/split.hpp>
#include <numbers>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The flag bit of a shape that asks for the caret in the panel's first edit once.
constexpr DWORD kFocusFirstEditFlag = 0x10000;
// A structure's exterior and interior dimension-line print flags.
constexpr BYTE kExteriorDimLines = 0x1;
constexpr BYTE kInteriorDimLines = 0x2;
// The solid fill, whose pattern has no colour to choose.
constexpr UINT kSolidPattern = 1;

// Writes the text only when the control shows another.
void WriteText(wxWindow* control, const std::string& text)
{
  const wxString wanted = wxString::FromUTF8(text);
  if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
    if (edit->GetValue() != wanted)
      edit->SetValue(wanted);
  } else if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
    if (combo->GetValue() != wanted)
      combo->SetValue(wanted);
  } else if (auto* label = dynamic_cast<wxStaticText*>(control)) {
    if (label->GetLabel() != wanted)
      label->SetLabel(wanted);
  }
}

// Sets the check or pressed state only when it differs.
void WriteCheck(wxWindow* control, bool checked)
{
  if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
    if (box->GetValue() != checked)
      box->SetValue(checked);
  } else if (auto* button = dynamic_cast<OwnerDrawnButton*>(control)) {
    if (button->IsChecked() != checked)
      button->SetChecked(checked);
  }
}

void EnableControl(wxWindow* control, bool enabled)
{
  if (control && control->IsEnabled() != enabled)
    control->Enable(enabled);
}

void ShowControl(wxWindow* control, bool shown)
{
  if (control && control->IsShown() != shown)
    control->Show(shown);
}

// Selects the pattern unless the selection holds it already (the low 16 bits of the item numbers);
// no selection when the shapes disagree.
void WritePattern(wxWindow* control, WORD pattern, bool equal)
{
  auto* combo = dynamic_cast<PatternComboBox*>(control);
  if (!combo)
    return;
  if (!equal) {
    if (combo->GetSelection() != wxNOT_FOUND)
      combo->SetSelection(wxNOT_FOUND);
    return;
  }
  const std::optional<UINT> selected = combo->Qry_SelectedNumber();
  if (!selected || (*selected & 0xFFFF) != pattern)
    combo->SelectNumber(pattern);
}

// The length text of a common value, empty when the shapes disagree.
std::string LengthText(bool equal, const std::string& text)
{
  return equal ? text : std::string();
}

// The items of a description: each non-empty "name=value" between "|" separators.
std::vector<std::string> DescriptionItems(const std::string& description)
{
  std::vector<std::string> parts;
  boost::algorithm::split(parts, description, [](char c) { return c == '|'; });
  std::erase_if(parts, [](const std::string& part) { return part.empty(); });
  return parts;
}

}  // namespace

void kSAEngine::Ntfy_AttributesChanged(WPARAM, LPARAM)
{
  if (!m_xmlOk || !m_ctx || !m_ctx->Qry_Window() || !m_ctx->HasDC())
    return;
  wxWindow* focused = wxWindow::FindFocus();
  const PanelSelection selection = Qry_Selection();
  std::string measurements;
  Qry_SelectionMeasurements(measurements);
  const PanelEnabling enabling = PanelEnablingFor(selection, measurements);
  const bool one = m_shapes.size() == 1;
  m_refreshing = true;
  RefreshControls(selection, enabling, one);

  // The flip buttons point along a symbol's or a circuit element's rectangle.
  if (const std::optional<double> angle = one ? FlipAngle(*m_shapes.front()) : std::nullopt) {
    ShowDirectionIcon("flip_frontToBack", DirectionIconFor(*angle));
    ShowDirectionIcon("flip_topToBottom", DirectionIconFor(*angle + std::numbers::pi / 2));
  }
  // A shape that asks for it once gets the caret at the end of the first edit.
  if (one && (m_shapes.front()->Qry_Flags() & kFocusFirstEditFlag) != 0) {
    m_shapes.front()->SetFlag(1, kFocusFirstEditFlag, false);
    FocusFirstEdit();
  }
  // The focus back where it was, when that was one of the panel's own controls.
  if (focused && focused->GetParent() == this && focused->IsEnabled() && wxWindow::FindFocus() != focused)
    focused->SetFocus();
  m_refreshing = false;
}

void kSAEngine::RefreshControls(const PanelSelection& selection, const PanelEnabling& enabling, bool one)
{
  const kDgmScale& scale = m_scale;
  const auto spinnerOf = [this](int id) { return FindWindow(id); };
  const StyleValues values = CollectStyleValues(selection);
  const auto equal = [&values](StyleValueBit bit) { return (values.equal & bit) != 0; };

  // Dimension groups that have nothing to edit.
  EnableControl(Qry_KindControl("dim_dash"), enabling.dash);
  EnableControl(spinnerOf(4061), enabling.dash);
  EnableControl(Qry_KindControl("dim_gap"), enabling.gap);
  EnableControl(spinnerOf(4063), enabling.gap);
  EnableControl(Qry_KindControl("dim_radius"), enabling.radius);
  EnableControl(spinnerOf(4071), enabling.radius);

  if (wxWindow* arrow = Qry_KindControl("arrow_width")) {
    WriteText(arrow, LengthText(equal(kEqualEndMarkWidth), scale.FormatLengthAuto(values.endMarkWidth)));
  }

  // Fill pattern, and its colour only for a pattern that has one.
  wxWindow* fillPattern = Qry_KindControl("fill_pattern");
  if (fillPattern) {
    const CommonValue<WORD> pattern = CommonFillPattern(selection);
    WritePattern(fillPattern, pattern.value, pattern.equal);
  }
  if (wxWindow* patternColour = Qry_KindControl("fill_patternColor")) {
    auto* combo = dynamic_cast<PatternComboBox*>(fillPattern);
    const std::optional<UINT> selected = combo ? combo->Qry_SelectedNumber() : std::nullopt;
    EnableControl(patternColour, selected && *selected != kSolidPattern);
  }

  // Line pattern and width: nothing to edit on a transparent line.
  if (wxWindow* linePattern = Qry_KindControl("line_pattern")) {
    WritePattern(linePattern, values.linePattern, equal(kEqualLinePattern));
    EnableControl(linePattern, enabling.line);
  }
  if (wxWindow* lineWidth = Qry_KindControl("line_width")) {
    WriteText(lineWidth, LengthText(equal(kEqualLineWidth), scale.FormatLengthAuto(values.lineWidth)));
    EnableControl(lineWidth, enabling.line);
  }
  for (int id : {4224, 4225, 4232})
    if (Qry_KindControl("line_pattern") || Qry_KindControl("line_width"))
      EnableControl(FindWindow(id), enabling.line);

  // The image attributes, once, one row per item.
  if (auto* list = dynamic_cast<wxListCtrl*>(Qry_KindControl("image_attrib")); list && one && list->GetItemCount() == 0)
  {
    const std::vector<std::string> items = DescriptionItems(m_shapes.front()->Qry_Description(0, 0));
    for (const std::string& item : items) {
      const std::size_t equals = item.find('=');
      const long row = list->InsertItem(list->GetItemCount(), "x");
      list->SetItem(row, 0, wxString::FromUTF8(item.substr(0, equals)) + ":");
      list->SetItem(row, 1, wxString::FromUTF8(equals == std::string::npos ? "" : item.substr(equals + 1)));
    }
  }

  if (one) {
    const kShape& shape = *m_shapes.front();
    WriteCheck(Qry_KindControl("snap_st_borders"), shape.Qry_Flag(5, 16) != 0);
    WriteCheck(Qry_KindControl("mtape_print"), shape.Qry_Flag(1, 8192) == 0);
    if (const auto* structure = dynamic_cast<const scStructure*>(&shape)) {
      WriteCheck(Qry_KindControl("struct_dimLnPrtExterior"), (structure->Qry_PrintFlags() & kExteriorDimLines) != 0);
      WriteCheck(Qry_KindControl("struct_dimLnPrtInterior"), (structure->Qry_PrintFlags() & kInteriorDimLines) != 0);
    }
    if (dynamic_cast<const seDoor*>(&shape))
      WriteCheck(Qry_KindControl("door_show"), IsDoorShown(shape));
  }
  // The second pattern button only while the stripe is split.
  if (wxWindow* split = Qry_KindControl("stripe_ptrnSplit")) {
    const bool pressed = one && IsSplitStripe(*m_shapes.front());
    WriteCheck(split, pressed);
    ShowControl(Qry_KindControl("stripe_ptrn2"), pressed);
  }

  // Structure element length and depth; "0" for zero.
  const CommonValue<int> length = CommonElementLength(selection);
  const auto lengthText = [&scale](int value) { return value == 0 ? std::string("0") : scale.FormatLength(value); };
  WriteText(Qry_KindControl("struct_elemLength"),
            length.equal ? m_elementCaption + " " + lengthText(length.value) : std::string());
  // The length and the half length share one edit, whose identifier says which it shows.
  WriteText(MemberUnder("struct_length", 40711), length.equal ? lengthText(length.value) : std::string());
  WriteText(MemberUnder("struct_half_length", 40746), length.equal ? lengthText(length.value / 2) : std::string());
  if (wxWindow* depth = Qry_KindControl("struct_depth")) {
    const CommonValue<int> common = CommonElementDepth(selection);
    WriteText(depth, common.equal ? lengthText(common.value) : std::string());
  }

  // Text style: the first path's state, whatever the others have.
  WriteCheck(Qry_KindControl("text_bold"), values.bold);
  WriteCheck(Qry_KindControl("text_italic"), values.italic);
  WriteCheck(Qry_KindControl("text_underline"), values.underline);
  for (const char* kind : {"text_bold", "text_italic", "text_underline", "text_btnNextPos"})
    EnableControl(Qry_KindControl(kind), enabling.text);
  if (wxWindow* height = Qry_KindControl("text_height")) {
    WriteText(height, equal(kEqualTextHeight) ? values.textHeight : std::string());
    EnableControl(height, enabling.text);
    EnableControl(FindWindow(4686), enabling.text);
    EnableControl(FindWindow(4687), enabling.text);
  }

  // Shown dimensions replace the text content.
  const bool dimensionsShown = CommonDimFlag(selection).value != 0;
  if (wxWindow* showDimensions = Qry_KindControl("text_cbDim")) {
    WriteCheck(showDimensions, dimensionsShown);
    EnableControl(Qry_KindControl("text_content"), !dimensionsShown);
    EnableControl(Qry_KindControl("text_contentCombo"), !dimensionsShown);
  }
  const std::pair<const char*, int> texts[] = {
      {"text_contentCombo", 4681}, {"text_content", 4682}, {"text_editLeft", 4689}, {"text_editRight", 4690},
      {"text_custom0", 4692},      {"text_custom1", 4693}, {"text_custom2", 4694},  {"text_custom3", 4695}};
  for (const auto& [kind, id] : texts)
    WriteText(Qry_KindControl(kind), ControlText(m_shapes, id));
}

std::string kSAEngine::Qry_SelectionFigureKind() const
{
  return m_shapes.size() == 1 ? m_shapes.front()->Qry_FigureKind() : std::string();
}

void kSAEngine::Ntfy_Idle(WPARAM, LPARAM)
{
  if (!m_xmlOk)
    return;
  // The description line of a single shape; the idle pass enables nothing.
  if (wxWindow* description = Qry_KindControl("dim_text")) {
    const bool described = m_shapes.size() == 1 && HasDescriptionLine(*m_shapes.front());
    WriteText(description, described ? m_shapes.front()->Qry_Description(0, 0) : std::string());
  }

  // A panel built for another kind of figure or unit is replaced, not patched.
  const kGlobals* globals = GetCurrentGlobals();
  const int unitType = globals ? globals->GetUnitType() : m_environment.unitType;
  if (Qry_SelectionFigureKind() != m_figureKind || unitType != m_environment.unitType) {
    if (GetParent())
      wxQueueEvent(GetParent(), new MessageEvent(Messages::kRebuildPanel, 0, 0));
    return;
  }

  std::string measurements;
  if (!Qry_SelectionMeasurements(measurements) || measurements == m_measurements)
    return;
  m_measurements = measurements;
  for (const auto& [id, key] : m_dimKeys) {
    auto* edit = dynamic_cast<kEdit*>(FindWindow(id));
    if (edit && !key.empty())
      WriteText(edit, DimensionText(m_measurements, key, m_scale));
  }
}

wxWindow* kSAEngine::MemberUnder(const std::string& kind, int id) const
{
  wxWindow* control = Qry_KindControl(kind);
  return control && control->GetId() == id ? control : nullptr;
}

void kSAEngine::ShowDirectionIcon(const std::string& kind, int icon)
{
  auto* button = dynamic_cast<OwnerDrawnButton*>(Qry_KindControl(kind));
  if (!button || Qry_DirectionIcon(kind) == icon)
    return;
  m_directionIcons[kind] = icon;
  // An icon the library lacks leaves the button without one.
  const wxIcon loaded = LoadIcon(static_cast<std::uint32_t>(icon));
  button->SetIcon(loaded.IsOk() ? wxBitmapBundle(loaded) : wxBitmapBundle());
}

int kSAEngine::Qry_DirectionIcon(const std::string& kind) const
{
  const auto found = m_directionIcons.find(kind);
  return found == m_directionIcons.end() ? 0 : found->second;
}
