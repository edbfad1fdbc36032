/*
 * Builds the attribute panel in its constructor and turns later edits into changes of the drawing.
 * The paths become shapes, the shapes a class selection, and the definitions for it a list of
 * items, which kind builders turn into controls. Builders call back into the panel, which places
 * items from left to right with a cursor (m_x, m_rowY) and records identifiers in m_ctlIds. The
 * order is fixed: window, metrics, placement, controls, caption, and only then handlers and the
 * first refresh.
 */
#include "attributes/ui/panel/kSAEngine.h"

#include "attributes/panelvalues/CommonValues.h"
#include "attributes/propbar/PropBarDefinitions.h"
#include "attributes/propbar/PropBarHide.h"
#include "attributes/propbar/PropBarSelection.h"
#include "attributes/ui/panel/PanelKindBuilders.h"
#include "attributes/ui/panel/WxPanelMetrics.h"
#include "attributes/ui/panel/kStatic.h"
#include "core/display/viColor.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/tables/SceneTypeProperty.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_multShapeAttrib.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/shape/kShape.h"
#include "ui/controls/OwnerDrawnButton.h"

#include <algorithm>
#include <array>
#include <utility>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

namespace {

// Dialog units of the panel's template: its size.
constexpr int kTemplateWidth = 257;
constexpr int kTemplateHeight = 50;
// Drawing property 82: the kind of scene.
// The caption's place after the last item of the last row, in dialog units.
constexpr short kCaptionPrefix = 8;
// The text edits that keep the right-to-left reading order: content, left, right and custom texts.
constexpr std::array<int, 7> kTextEditIds{4682, 4689, 4690, 4692, 4693, 4694, 4695};

// Whether the control is a button kind that drops right-to-left layout: check boxes and owner-drawn
// buttons.
bool IsMirroredButton(const wxWindow& control)
{
  return dynamic_cast<const wxCheckBox*>(&control) != nullptr ||
         dynamic_cast<const OwnerDrawnButton*>(&control) != nullptr;
}

// The selection's common colour under the picker indexes of the style's own colours (0 fill, 1 line,
// 2 text, 3 fill pattern); unset under any other.
COLORREF CommonPickerColour(const PanelSelection& selection, int pickerIndex)
{
  const COLORREF unset = viColor::kNotSet;
  // Picker indexes 10 to 12 end in the default too; both callers look those up themselves.
  switch (pickerIndex) {
  case 0:
    return CommonFillColor(selection, unset).value;
  case 1:
    return CommonLineColor(selection, unset).value;
  case 2:
    return CommonTextColor(selection, unset).value;
  case 3:
    return CommonFillPatternColor(selection, unset).value;
  default:
    return unset;
  }
}

}  // namespace

PanelEnvironment PanelEnvironmentFromGlobals()
{
  PanelEnvironment environment;
  kGlobals* globals = GetCurrentGlobals();
  // Without globals the struct's defaults stand, and the empty definitions make the constructor
  // build no items.
  if (!globals)
    return environment;
  environment.definitions = globals->GetPropBarXml();
  environment.metric = globals->IsMetric();
  environment.unitType = globals->GetUnitType();
  environment.layoutRTL = globals->IsLayoutRTL();
  return environment;
}

// The drawing and the paths are kept as references and the context as a bare pointer, so they must
// outlive the panel's use of them.
kSAEngine::kSAEngine(kDrawing& drawing, kMultShapePath& paths, kDrawWndContext* context, wxWindow* parent,
                     const wxFont& font, PanelEnvironment environment, std::unique_ptr<PanelMetrics> metrics)
    : m_drawing(drawing),
      m_scale(drawing.Qry_Scale()),
      m_ctx(context),
      m_paths(paths),
      m_environment(std::move(environment))
{
  // The shapes the paths still name, and their keys in selection order.
  m_paths.Qry_Shapes(m_drawing, m_shapes);
  // One key per shape, repeats included, so m_keys[i] belongs to m_shapes[i].
  for (const kShape* shape : m_shapes)
    m_keys.push_back(PropBarClassKey(*shape));
  const std::vector<const kShape*> shapes(m_shapes.begin(), m_shapes.end());
  const PropBarSelection selection = PropBarSelectionOf(shapes);
  // The mask counts for exactly one shape. With none or several it is 0, so the dimension bit
  // tested in BuildControls is clear.
  m_hideMask = m_shapes.size() == 1 ? selection.hideMask : 0;

  if (!m_environment.definitions.empty()) {
    m_xml = std::make_unique<PropBarDefinitions>(m_environment.definitions);
    m_xmlOk = m_xml->IsLoaded();
    if (m_xmlOk)
      m_actions = m_xml->ActionText();
  }
  m_sceneType = m_drawing.Qry_PropertyInt(kPropSceneType);
  m_units = PanelUnitsFor(m_environment.metric, m_sceneType);

  // If the window cannot be made, m_metrics stays null and m_built false; Qry_Metrics must not be
  // called on such a panel.
  if (!Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL))
    return;
  // Made only now because the default metrics measure this very window, which has to exist first.
  m_metrics = metrics ? std::move(metrics) : std::make_unique<WxPanelMetrics>(*this, font);
  Bind(wxEVT_CHAR_HOOK, &kSAEngine::OnCharHook, this);
  // Has to come before FitRows, which takes its row width from the client size set here.
  PlaceInParent();

  m_figureKind = selection.figureKind;
  // m_xmlOk also proves that m_xml is not null, since it is set only after the object is made.
  if (!selection.classKey.empty() && m_xmlOk) {
    std::vector<cDef> items = m_xml->Build(selection);
    if (!items.empty()) {
      FitRows(items, GetClientSize().x, *m_metrics);
      BuildControls(items);
      AppendCaption(items);
      m_built = true;
    }
  }

  // The side bar's font on the panel's own controls, not on what they hold.
  if (font.IsOk())
    for (wxWindow* child : GetChildren())
      child->SetFont(font);
  // Handlers are bound to existing controls, so this follows the building.
  BindCommands();
  BindLengthEdits();
  Ntfy_AttributesChanged(0, 0);
}

// Defaulted here rather than in the header, where PropBarDefinitions is only declared and its
// unique_ptr could not be destroyed.
kSAEngine::~kSAEngine() = default;

wxRect kSAEngine::ToWx(const RECT& rect)
{
  // The right and bottom edges are exclusive: 10 to 30 gives a width of 20. Building the wxRect
  // from two points would count both corners and give 21.
  return wxRect(wxPoint(rect.left, rect.top), wxSize(rect.right - rect.left, rect.bottom - rect.top));
}

void kSAEngine::PlaceInParent()
{
  // The template's size, then the parent's full width, centred down as far as it goes.
  const RECT size = m_metrics->MapDialogRect(RECT{0, 0, kTemplateWidth, kTemplateHeight});
  // Only the height is taken from the template; at two pixels a dialog unit, 50 units make 100
  // pixels.
  const int height = size.bottom - size.top;
  const wxSize parent = GetParent()->GetClientSize();
  SetSize(0, PanelTopIn(parent.y, height), parent.x, height);
}

// Walks the items once, in order. The cursor lives in members because the builders move it through
// BeginItem and BuildStaticText.
void kSAEngine::BuildControls(std::vector<cDef>& items)
{
  m_x = 0;
  m_row = 0;
  m_rowY = 0;
  for (cDef& item : items) {
    if (item.id == "newline") {
      ++m_row;
      m_x = 0;
      m_rowY = RowTopPixel(m_row, *m_metrics);
      continue;
    }
    // Skipped before its builder runs, so a hidden dimension group takes no room and the next item
    // closes up.
    if (item.id.starts_with("dim_") && (m_hideMask & kHideDimensions) != 0)
      continue;
    // An item whose kind has no builder makes nothing and leaves the cursor where it is.
    if (PanelKindBuilder builder = FindPanelKindBuilder(item.id))
      builder(*this, item);
  }
}

// Relies on the cursor BuildControls left behind, so it must run after it.
void kSAEngine::AppendCaption(std::vector<cDef>& items)
{
  std::vector<std::string> names;
  for (const kShape* shape : m_shapes)
    names.push_back(shape->Qry_TypeName());
  cDef caption;
  // As an ordinary "text_static" item the caption passes the same hidden test, and a mask that
  // hides this kind drops it too.
  caption.id = "text_static";
  caption.textp = SelectionCaption(names);
  caption.prefix = kCaptionPrefix;
  caption.priority = 1;
  caption.row = items.empty() ? 0 : items.back().row;
  items.push_back(caption);
  // Works on the stored element, not the local copy, so the identifier is written into the list.
  BuildStaticText(items.back(), kCaptionId, true);
}

bool kSAEngine::BeginItem(cDef& item, int ctlId, int labelId, ItemPlacement& placement)
{
  // Leaves before anything is touched: the cursor stays, the item keeps its identifier and
  // `placement` is not filled.
  if (IsPropBarKindHidden(item.id, m_hideMask))
    return false;
  item.ctlId = ctlId;
  // A label that does not start its row is right-aligned against its control.
  const long labelStyle = m_x != 0 ? wxALIGN_RIGHT : wxALIGN_LEFT;
  placement = PlaceItem(item, m_x, m_rowY, *m_metrics);
  // Moved only after the alignment was chosen and the item placed. From 0 with an advance of 60,
  // this label is left-aligned, and the next item starts at 60 with a right-aligned one.
  m_x += placement.advance;
  // Overwritten by the next item, so a builder must read Qry_LastSide before it begins another.
  m_lastSide = placement.side;
  if (!item.textp.empty()) {
    const RECT& label = placement.label;
    auto* made = new kStatic(this, wxID_ANY, wxString::FromUTF8(item.textp), ToWx(label).GetPosition(),
                             ToWx(label).GetSize(), labelStyle);
    if (labelId != -1) {
      made->SetId(labelId);
      m_ctlIds.push_back(labelId);
    }
  }
  // Fingers get taller controls.
  if (m_metrics->IsTouchScreen())
    placement.control.bottom += kPanelRowTop;
  return true;
}

wxWindow* kSAEngine::RegisterControl(const cDef& item, wxWindow* control)
{
  // A control that could not be made leaves its gap; the cursor has moved already.
  if (!control)
    return nullptr;
  // With −1 the control stays out of m_ctlIds, and its tooltip text is not used.
  if (item.ctlId != -1) {
    // Identifiers the toolkit cannot create with are given afterwards.
    if (control->GetId() != item.ctlId)
      control->SetId(item.ctlId);
    if (!item.tip.empty())
      control->SetToolTip(wxString::FromUTF8(item.tip));
    m_ctlIds.push_back(item.ctlId);
  }
  auto* edit = dynamic_cast<wxTextCtrl*>(control);
  if (edit && item.maxlength > 0)
    edit->SetMaxLength(static_cast<unsigned long>(item.maxlength));
  if (m_environment.layoutRTL) {
    // Under right-to-left layout edit 4682 is in the list and keeps its direction, while an edit
    // with an unlisted identifier is set left-to-right. Labels are neither edits nor mirrored
    // buttons and stay as they are.
    const bool textEdit = std::find(kTextEditIds.begin(), kTextEditIds.end(), item.ctlId) != kTextEditIds.end();
    if (IsMirroredButton(*control) || (edit && !textEdit))
      control->SetLayoutDirection(wxLayout_LeftToRight);
  }
  return control;
}

// Unlike BuildItem, the text fills the label rectangle and is itself the registered control.
// m_lastSide keeps the earlier item's value, and touch mode adds no height.
wxWindow* kSAEngine::BuildStaticText(cDef& item, int ctlId, bool rightAligned)
{
  if (IsPropBarKindHidden(item.id, m_hideMask))
    return nullptr;
  item.ctlId = ctlId;
  const ItemPlacement placement = PlaceItem(item, m_x, m_rowY, *m_metrics);
  m_x += placement.advance;
  const wxRect rect = ToWx(placement.label);
  auto* label = new kStatic(this, ctlId == -1 ? wxID_ANY : ctlId, wxString::FromUTF8(item.textp), rect.GetPosition(),
                            rect.GetSize(), rightAligned ? wxALIGN_RIGHT : wxALIGN_LEFT);
  return RegisterControl(item, label);
}

PanelSelection kSAEngine::Qry_Selection() const
{
  // Font heights show as the window draws them: zoomed by its drawing context's text scale factor.
  const SDC* dc = Qry_EventDC(m_ctx);
  return PanelSelection{m_drawing, m_paths, m_shapes, m_environment.metric, dc != nullptr ? dc->Qry_TextScaleX() : 1.0};
}

wxWindow* kSAEngine::Qry_KindControl(const std::string& kind) const
{
  // Looked up with find, since indexing the map would insert an empty entry for an unknown kind.
  const auto found = m_kindControls.find(kind);
  return found == m_kindControls.end() ? nullptr : found->second;
}

void kSAEngine::SetKindControl(const std::string& kind, wxWindow* control)
{
  // A null control leaves an earlier entry alone; a second real control of the same kind replaces
  // the first.
  if (control)
    m_kindControls[kind] = control;
}

bool kSAEngine::Qry_SelectionMeasurements(std::string& measurements) const
{
  measurements.clear();
  if (m_shapes.size() != 1)
    return false;
  measurements = m_shapes.front()->Qry_Measurements(std::string());
  return true;
}

ICasebookDocument* kSAEngine::Qry_Document() const
{
  return m_ctx ? m_ctx->Qry_Document() : nullptr;
}

COLORREF kSAEngine::Qry_FirstColour(int pickerIndex, COLORREF unset) const
{
  // For indexes 0 to 3 this is the selection's common colour; the first shape alone is asked only
  // for 10 to 12.
  COLORREF colour = CommonPickerColour(Qry_Selection(), pickerIndex);
  // Only a crater keeps colours under the indexes 10 to 12.
  if (pickerIndex >= 10 && pickerIndex <= 12 && !m_shapes.empty() && dynamic_cast<const kCrater*>(m_shapes.front()))
    colour = m_shapes.front()->Qry_TextColor(pickerIndex - 10);
  // Translates the internal marker into the caller's. Index 11 on a crater reads text colour 1; on
  // another shape it stays kNotSet and `unset` comes back.
  return colour == viColor::kNotSet ? unset : colour;
}

// Hands indexes 10 to 12 to CustomColor with the whole selection and makes no crater test of its
// own. Index 5 has no colour and ends up white.
COLORREF kSAEngine::Qry_PickerColor(int pickerIndex) const
{
  constexpr COLORREF kWhite = 0x00FFFFFF;
  const PanelSelection selection = Qry_Selection();
  COLORREF colour = CommonPickerColour(selection, pickerIndex);
  if (pickerIndex >= 10 && pickerIndex <= 12)
    CustomColor(selection, pickerIndex, colour);
  // Only the value counts; a colour without one shows white.
  return colour == viColor::kNotSet ? kWhite : colour;
}

void kSAEngine::ApplyAttribute(const std::string& keyword, const std::string& value1, const std::string& value2,
                               const std::string& value3, int integer1, int integer2)
{
  event_shapeAttrib attribute(m_ctx, keyword, value1, value2, value3, integer1, integer2, 0);
  // Holds the address of `attribute`, which therefore has to be declared first and live until the
  // drawing has run the change.
  event_multShapeAttrib change(m_ctx, &m_paths, &attribute);
  m_drawing.Exec_MultShapeAttrib(change);
}

void kSAEngine::FocusFirstEdit()
{
  // Identifiers are tried in the order they were registered; if no edit qualifies, the focus stays
  // where it is.
  for (int id : m_ctlIds) {
    auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(id));
    if (!edit || !edit->AcceptsFocus())
      continue;
    edit->SetFocus();
    const long end = edit->GetLastPosition();
    // Equal ends select nothing and only place the caret: for the text "12" both are 2.
    edit->SetSelection(end, end);
    return;
  }
}

void kSAEngine::OnEnter()
{
  // Without a context or window Enter moves no focus, though OnCharHook still swallows the key.
  if (m_ctx && m_ctx->Qry_Window())
    m_ctx->Qry_Window()->SetKeyboardFocus();
}

void kSAEngine::OnCharHook(wxKeyEvent& event)
{
  // The hook sees a key before the focused control does, so returning without Skip keeps Enter and
  // Escape from the edits.
  switch (event.GetKeyCode()) {
  case WXK_RETURN:
  case WXK_NUMPAD_ENTER:
    OnEnter();
    return;
  case WXK_ESCAPE:
    return;
  default:
    // Lets other keys go on to the focused control; without it nothing could be typed into the
    // edits.
    event.Skip();
  }
}
