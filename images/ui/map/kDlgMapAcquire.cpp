/*
 * Drives the map acquisition panel: it builds the controls from a layout, places them for the view
 * the frame shows and passes the user's input on. A press on the acquire button copies the fields
 * into m_acquisition and sends them; the map image arrives later as a posted message and goes back
 * to m_acquisition, which reaches the drawing and the frame through the host methods here. Slider
 * moves are judged by m_visibility before they change the drawing. Make has to find the controls
 * before the handlers are bound, because these use most lookups without a null check.
 */
#include "images/ui/map/kDlgMapAcquire.h"

#include "control/windows/IWindowDrawing.h"
#include "control/windows/ImageAdjustments.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "geometry/figures/input/InputEvents.h"
#include "images/ui/map/DrawingWindowMapPanel.h"
#include "images/ui/map/IMapPanelWindow.h"
#include "shapes/events/event_shapeAttrib.h"
#include "web/CefListValue.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <charconv>
#include <climits>
#include <vector>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace map_panel {

constexpr UINT kConfigureTipString = 4990;
// Names the visibility attribute to the drawing and also keys the phases m_visibility hands out,
// so both uses must pass the same word.
constexpr char kVisibilityKeyword[] = "IE_VI";
// The visibility's range and the slider's steps.
constexpr int kVisibilityMax = 100;
constexpr int kPageStep = 5;
constexpr int kTickStep = 20;
// The layout's distances, in pixels.
constexpr int kMargin = 8;
constexpr int kFirstRadioTop = 12;
constexpr int kSecondRadioTop = 36;
constexpr int kLabelGap = 16;
constexpr int kEditGap = 8;
constexpr int kAcquireGap = 24;
constexpr int kButtonGap = 8;
constexpr int kVisibilityGap = 32;
constexpr int kGroupInset = 4;
constexpr int kGroupLabelTop = 16;
constexpr int kSaveTop = 24;

// The controls the layout places or hides, every one but the always hidden label.
constexpr UINT kEditorControls[] = {
    kDlgMapAcquire::kModeFrameBox,     kDlgMapAcquire::kAddressModeButton, kDlgMapAcquire::kCoordinatesModeButton,
    kDlgMapAcquire::kMapSizeLabelId,   MapAcquisition::kMapSizeEditId,     kDlgMapAcquire::kAddressLabelId,
    MapAcquisition::kAddressEditId,    kDlgMapAcquire::kLatitudeLabelId,   map_acquire::kLatitudeEditId,
    kDlgMapAcquire::kLongitudeLabelId, map_acquire::kLongitudeEditId,      kDlgMapAcquire::kAcquireButton,
    kDlgMapAcquire::kConfigureButton,  kDlgMapAcquire::kVisibilityBox,     kDlgMapAcquire::kVisibilitySliderId,
    kDlgMapAcquire::kVisibilitySpinId, kDlgMapAcquire::kVisibilityLabelId,
};

// Asked anew on each use and without regard to case, so "WMS" and "wms" count alike and a changed
// setting shows at the next layout.
bool IsWms()
{
  return boost::algorithm::iequals(map_acquire::MapServiceType(), "wms");
}

// The map size typed: digits only; one too long for an int reads as the largest, which the range
// check refuses.
int MapSizeOf(const std::string& text)
{
  // Stays 0 when nothing can be read: "640" gives 640, an empty field gives 0 and "99999999999"
  // gives INT_MAX.
  int value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure == std::errc::result_out_of_range)
    return INT_MAX;
  return failure == std::errc() ? value : 0;
}

std::string TextOf(wxWindow* window)
{
  // The cast also gives null for a null window, so a missing control reads as empty text.
  const auto* edit = dynamic_cast<wxTextCtrl*>(window);
  return edit != nullptr ? edit->GetValue().utf8_string() : std::string();
}

void SetText(wxWindow* window, const std::string& text)
{
  // ChangeValue sends no text event, unlike SetValue, so filling a field from code does not look
  // like typing.
  if (auto* edit = dynamic_cast<wxTextCtrl*>(window))
    edit->ChangeValue(wxString::FromUTF8(text));
}

// Places the window and shows it; the height stays the window's own unless given.
void Place(wxWindow* window, int x, int y, int width = -1, int height = -1)
{
  // A missing control is passed over, so callers can hand in a lookup's result directly.
  if (window == nullptr)
    return;
  // Stands in for a width or height that is zero or negative, not just for the default -1.
  const wxSize best = window->GetBestSize();
  window->SetSize(x, y, width > 0 ? width : best.x, height > 0 ? height : best.y);
  window->Show();
}

// The first free pixel row under the window, or 0 for null. GetBottom is the last row inside it: a
// window at y 20 and 30 high has bottom 49, so this gives 50.
int Bottom(const wxWindow* window)
{
  return window != nullptr ? window->GetRect().GetBottom() + 1 : 0;
}

}  // namespace map_panel

using namespace map_panel;

kDlgMapAcquire::kDlgMapAcquire(wxWindow* parent, kDrawingEditWnd& drawingWindow)
    : kDlgMapAcquire(parent, MakeDrawingWindowMapPanel(drawingWindow))
{}

// The caller keeps ownership here: m_ownedWindow stays empty, and the given object must outlive
// the panel.
kDlgMapAcquire::kDlgMapAcquire(wxWindow* parent, IMapPanelWindow& window) : m_window(window)
{
  Make(parent);
}

// m_ownedWindow is declared before m_window and so is initialised first; swapping the two members
// would dereference a pointer not yet set.
kDlgMapAcquire::kDlgMapAcquire(wxWindow* parent, std::unique_ptr<IMapPanelWindow> window)
    : m_ownedWindow(std::move(window)), m_window(*m_ownedWindow)
{
  Make(parent);
}

void kDlgMapAcquire::Make(wxWindow* parent)
{
  m_made = LoadPanel(*this, parent, kLayout);
  if (!m_made)
    return;
  // One missing control makes the whole panel count as not made, which also turns LayOut into a
  // no-op.
  for (const UINT control : kEditorControls)
    if (Control(control) == nullptr)
      m_made = false;
  // Nothing is bound past this point unless the controls exist, since the handlers dereference
  // their lookups.
  if (!m_made || Control(kSaveButton) == nullptr || Control(kCancelButton) == nullptr)
    return;
  SetBackgroundColour(*wxWHITE);
  Initialise();
  BindScrollHelper(*this, m_scroller);
  // A new size lays the controls out again for the new width.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    LayOut();
    // Lets the toolkit's own size handling run as well.
    event.Skip();
  });
  Bind(wxEVT_BUTTON, &kDlgMapAcquire::OnButton, this);
  Bind(wxEVT_RADIOBUTTON, &kDlgMapAcquire::OnRadio, this);
  Bind(EVT_POSTED_MESSAGE, &kDlgMapAcquire::OnMessage, this);
  // Bound on the slider itself and not on the panel, so scroll events from elsewhere do not reach
  // OnSlider.
  for (const wxEventTypeTag<wxScrollEvent>& type :
       {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
        wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_CHANGED})
    Control(kVisibilitySliderId)->Bind(type, &kDlgMapAcquire::OnSlider, this);
  Bind(wxEVT_SPIN_UP, &kDlgMapAcquire::OnSpin, this);
  Bind(wxEVT_SPIN_DOWN, &kDlgMapAcquire::OnSpin, this);
  Bind(wxEVT_SHOW, &kDlgMapAcquire::OnShow, this);
}

// Takes the layout's control number, which LayoutControlId turns into the toolkit's window id;
// event ids must be compared through the same conversion.
wxWindow* kDlgMapAcquire::Control(UINT control) const
{
  return FindWindow(LayoutControlId(control));
}

void kDlgMapAcquire::Initialise()
{
  auto* slider = dynamic_cast<wxSlider*>(Control(kVisibilitySliderId));
  auto* spin = dynamic_cast<wxSpinButton*>(Control(kVisibilitySpinId));
  if (slider != nullptr) {
    slider->SetRange(0, kVisibilityMax);
    slider->SetLineSize(1);
    slider->SetPageSize(kPageStep);
    slider->SetTickFreq(kTickStep);
  }
  if (spin != nullptr)
    spin->SetRange(0, kVisibilityMax);
  // Slider and label start at 100 and the spin at 0; the drawing is not touched. The first idle
  // update in the diagram editor brings them to the drawing's real value.
  ShowVisibility(kVisibilityMax, 0, kVisibilityMax);
  if (wxWindow* hidden = Control(kHiddenLabelId))
    hidden->Hide();
  Control(MapAcquisition::kMapSizeEditId)->SetValidator(wxTextValidator(wxFILTER_DIGITS));

  // Starts in address mode; mode 1 is coordinates. ShowValues and LayOut both go by this field.
  m_acquisition.mode = 0;
  m_acquisition.Initialise(m_window.MapPageLoading());
  Control(kConfigureButton)->SetToolTip(wxString::FromUTF8(LoadResString(kConfigureTipString)));
  // Has to follow Initialise, as the button's text and enabled state are asked of m_acquisition.
  ShowAcquireButton();
  ShowValues();
  // The first layout once the panel has its size.
  wxQueueEvent(GetEventHandler(), new MessageEvent(Messages::kOptionsClosed, 0, 0));
}

void kDlgMapAcquire::ShowValues()
{
  // Setting the button from code sends no radio event, so OnRadio does not run and no layout
  // follows from here.
  dynamic_cast<wxRadioButton*>(Control(m_acquisition.mode == 0 ? kAddressModeButton : kCoordinatesModeButton))
      ->SetValue(true);
  if (IsWms())
    SetText(Control(MapAcquisition::kMapSizeEditId), std::to_string(m_acquisition.mapSize));
  SetText(Control(map_acquire::kLatitudeEditId), m_acquisition.latitude);
  SetText(Control(map_acquire::kLongitudeEditId), m_acquisition.longitude);
  SetText(Control(MapAcquisition::kAddressEditId), m_acquisition.address);
}

void kDlgMapAcquire::ReadValues()
{
  // The two buttons are one choice, so reading the coordinates button is enough: off means address
  // mode.
  m_acquisition.mode = dynamic_cast<wxRadioButton*>(Control(kCoordinatesModeButton))->GetValue() ? 1 : 0;
  // With another service the size field is hidden and the stored map size stays as it was.
  if (IsWms())
    m_acquisition.mapSize = MapSizeOf(TextOf(Control(MapAcquisition::kMapSizeEditId)));
  m_acquisition.latitude = TextOf(Control(map_acquire::kLatitudeEditId));
  m_acquisition.longitude = TextOf(Control(map_acquire::kLongitudeEditId));
  m_acquisition.address = TextOf(Control(MapAcquisition::kAddressEditId));
}

void kDlgMapAcquire::ShowAcquireButton()
{
  wxWindow* button = Control(kAcquireButton);
  button->Enable(m_acquisition.IsAcquireEnabled());
  button->SetLabel(wxString::FromUTF8(m_acquisition.AcquireText()));
}

void kDlgMapAcquire::LayOut()
{
  // Size events and host calls may ask for a layout of a panel that could not be built.
  if (!m_made)
    return;
  // The controls lie on the scrolled content: its top is above the client's by the scroll position.
  const int top = -m_scroller.GetScrollPos().y;
  const int width = GetClientSize().x;
  // A client 300 wide gives 284. The floor of 1 matters because Place takes a width of 0 or less
  // as a request for the best width.
  const int stretched = std::max(width - 2 * kMargin, 1);
  // Running lower edge of what has been placed so far, in the same scrolled coordinates as top;
  // each block starts from it and moves it down.
  int bottom = top;
  if (m_window.IsDiagramEditorActive()) {
    Control(kSaveButton)->Hide();
    Control(kCancelButton)->Hide();
    // The frame round the two mode buttons.
    wxWindow* frame = Control(kModeFrameBox);
    wxWindow* second = Control(kCoordinatesModeButton);
    const int frameTop = top + kMargin;
    // Covers the second button's offset, its height and a margin: a button 20 high gives 36 + 20 +
    // 8 = 64.
    const int frameHeight = kSecondRadioTop + second->GetBestSize().y + kMargin;
    Place(frame, kMargin, frameTop, stretched, frameHeight);
    Place(Control(kAddressModeButton), 2 * kMargin, frameTop + kFirstRadioTop);
    Place(second, 2 * kMargin, frameTop + kSecondRadioTop);
    bottom = Bottom(frame);
    // Each label 16 pixels under the control above, its edit 8 under it, stretched to the width.
    const auto placeRow = [&](UINT label, UINT edit, bool shown) {
      // A hidden row leaves bottom unchanged, so the next shown row moves up and no gap remains.
      if (!shown) {
        Control(label)->Hide();
        Control(edit)->Hide();
        return;
      }
      Place(Control(label), kMargin, bottom + kLabelGap);
      // The label must be placed first, as the edit hangs from its new lower edge. With bottom at
      // 100 and a label 15 high, the label lies at 116 and the edit at 139.
      Place(Control(edit), kMargin, Bottom(Control(label)) + kEditGap, stretched);
      bottom = Bottom(Control(edit));
    };
    const bool coordinates = m_acquisition.mode == 1;
    // The calls run from top to bottom, so their order is the order on screen. The address row and
    // the coordinate rows exclude each other.
    placeRow(kMapSizeLabelId, MapAcquisition::kMapSizeEditId, IsWms());
    placeRow(kAddressLabelId, MapAcquisition::kAddressEditId, !coordinates);
    placeRow(kLatitudeLabelId, map_acquire::kLatitudeEditId, coordinates);
    placeRow(kLongitudeLabelId, map_acquire::kLongitudeEditId, coordinates);
    Place(Control(kAcquireButton), kMargin, bottom + kAcquireGap);
    Place(Control(kConfigureButton), kMargin, Bottom(Control(kAcquireButton)) + kButtonGap);
    bottom = Bottom(Control(kConfigureButton));

    const UINT visibilityControls[] = {kVisibilityBox, kVisibilitySliderId, kVisibilitySpinId, kVisibilityLabelId};
    // Without shapes on the map layer there is no image to fade, so the whole group is hidden and
    // takes no height.
    if (m_window.MapLayerHasShapes()) {
      wxWindow* label = Control(kVisibilityLabelId);
      wxWindow* spin = Control(kVisibilitySpinId);
      wxWindow* slider = Control(kVisibilitySliderId);
      const int groupTop = bottom + kVisibilityGap;
      // The tallest of the three sets the row, so the box encloses them whatever the platform's
      // control sizes.
      const int rowHeight = std::max({label->GetBestSize().y, spin->GetBestSize().y, slider->GetBestSize().y});
      Place(Control(kVisibilityBox), kMargin, groupTop, stretched, kGroupLabelTop + rowHeight + kMargin);
      // The value label 8 pixels inside the group's right edge, the spin 8 to its left, the slider from
      // 4 inside the group's left edge to 4 before the spin.
      const int groupRight = kMargin + stretched;
      // Worked from right to left. With a stretched width of 284 the group's right edge is 292; a
      // label 20 wide lies at 264, a spin 16 wide at 240, and the slider runs from 12 for 224
      // pixels.
      const int labelX = groupRight - kMargin - label->GetBestSize().x;
      Place(label, labelX, groupTop + kGroupLabelTop);
      const int spinX = labelX - kMargin - spin->GetBestSize().x;
      Place(spin, spinX, groupTop + kGroupLabelTop);
      const int sliderX = kMargin + kGroupInset;
      // The slider takes what is left between the edge and the spin; the floor of 1 keeps Place
      // from using the best width in a narrow panel.
      Place(slider, sliderX, groupTop + kGroupLabelTop, std::max(spinX - kGroupInset - sliderX, 1));
      bottom = Bottom(Control(kVisibilityBox));
    } else {
      for (const UINT control : visibilityControls)
        Control(control)->Hide();
    }
  } else {
    // The map view shows: only its two buttons.
    for (const UINT control : kEditorControls)
      Control(control)->Hide();
    // Place shows the two buttons again after a diagram editor layout has hidden them.
    Place(Control(kSaveButton), kMargin, top + kSaveTop);
    Place(Control(kCancelButton), kMargin, Bottom(Control(kSaveButton)) + kButtonGap);
    bottom = Bottom(Control(kCancelButton));
  }
  // Subtracting top takes the scroll position out again: scrolled by 50, a bottom of 350 means
  // content 400 high.
  m_scroller.SetDisplaySize(width, bottom - top);
}

bool kDlgMapAcquire::HasDrawing() const
{
  return m_window.Drawing() != nullptr;
}

CCasebookDoc* kDlgMapAcquire::Document() const
{
  return m_window.Document();
}

void kDlgMapAcquire::Focus(UINT control)
{
  if (wxWindow* window = Control(control))
    window->SetFocus();
}

void kDlgMapAcquire::OpenMapOptions()
{
  m_window.OpenMapOptions();
}

LRESULT kDlgMapAcquire::SendToFrame(UINT message, WPARAM wParam, LPARAM lParam)
{
  return m_window.SendToFrame(message, wParam, lParam);
}

// True only when the drawing answers 1; without a drawing the command counts as failed.
bool kDlgMapAcquire::ExecuteCommand(const map_acquire::MapImageCommand& command)
{
  IWindowDrawing* drawing = m_window.Drawing();
  if (drawing == nullptr)
    return false;
  event_cmd event(&m_window.Context(), command.command, command.texts);
  return drawing->Exec_Command(event) == 1;
}

// Posted rather than run directly, so the zoom happens after the current message has been handled.
void kDlgMapAcquire::ZoomToFit()
{
  m_window.PostCommand(Commands::kZoomToFit);
}

void kDlgMapAcquire::OnButton(wxCommandEvent& event)
{
  const int id = event.GetId();
  if (id == LayoutControlId(kAcquireButton)) {
    // The typed values must be in m_acquisition before it sends them.
    ReadValues();
    const int sent = m_acquisition.SendMapProps();
    // The geocoded position shows in the coordinate fields.
    ShowValues();
    // A successful send may have changed the frame's view, so the controls are chosen again.
    if (sent != 0)
      LayOut();
  } else if (id == LayoutControlId(kConfigureButton)) {
    m_window.OpenMapOptions();
  } else if (id == LayoutControlId(kSaveButton)) {
    m_window.SendToFrame(Messages::kMapSaveImage, 0, 0);
  } else if (id == LayoutControlId(kCancelButton)) {
    m_window.SendToFrame(Messages::kMapDone, 0, 0);
    // Comes after the message because LayOut asks the frame again which view it shows.
    LayOut();
  } else {
    event.Skip();
  }
}

void kDlgMapAcquire::OnRadio(wxCommandEvent& event)
{
  const int id = event.GetId();
  if (id == LayoutControlId(kAddressModeButton))
    m_acquisition.mode = 0;
  else if (id == LayoutControlId(kCoordinatesModeButton))
    m_acquisition.mode = 1;
  else
    return event.Skip();
  // Only the mode has changed; text typed in the rows now hidden stays in its controls and returns
  // when the user switches back.
  LayOut();
}

void kDlgMapAcquire::OnMessage(MessageEvent& event)
{
  switch (event.Message()) {
  case Messages::kMapImage: {
    // The map view's extent and image data, a list that lives for the message.
    const auto* image = reinterpret_cast<const CefListValue*>(event.WParam());
    // A message without a list is ignored. The strings are handed on within this call, because the
    // list is not valid afterwards.
    if (image != nullptr)
      m_acquisition.OnMapImage(image->GetString(0), image->GetString(1));
    return;
  }
  case Messages::kCloseSymbolPopups:
    // The frame's refresh: back to the diagram editor, laid out for it.
    m_window.SendToFrame(Messages::kMapDone, 0, 0);
    LayOut();
    return;
  case Messages::kMapPageLoading:
    // The new state has to be stored before the button is refreshed from it.
    m_acquisition.OnLoadingState(event.WParam());
    ShowAcquireButton();
    return;
  // Initialise queues this same message to get the first layout.
  case Messages::kOptionsClosed:
    // The map settings may have changed: the map size shows for WMS only.
    LayOut();
    return;
  case Messages::kIdleUpdate:
    OnIdleUpdate();
    return;
  default:
    event.Skip();
    return;
  }
}

void kDlgMapAcquire::OnIdleUpdate()
{
  // With the panel hidden or the map view showing, the visibility controls are out of sight and
  // need no update.
  if (!IsShown() || !m_window.IsDiagramEditorActive())
    return;
  // Repeated on idle so that the visibility group appears or goes as the map layer gains or loses
  // its shapes.
  LayOut();
  const int current = CurrentVisibility();
  // Catches a visibility changed by other means than this panel. The controls are written only on
  // a difference, so idle updates do not keep resetting them.
  if (dynamic_cast<wxSlider*>(Control(kVisibilitySliderId))->GetValue() != current)
    ShowVisibility(current, current, current);
}

int kDlgMapAcquire::CurrentVisibility() const
{
  return image_adjustments::Qry_ImageAdjustments(m_window.Drawing()).visibility;
}

void kDlgMapAcquire::ApplyVisibility(int value, int phase)
{
  IWindowDrawing* drawing = m_window.Drawing();
  std::vector<DWORD> path;
  // Fills the path to the shape to change. Without a drawing or a shape nothing is applied, yet
  // the label below still takes the value.
  if (drawing != nullptr && drawing->Qry_FirstShapePath(path)) {
    event_shapeAttrib event(&m_window.Context(), kVisibilityKeyword, "", "", "", value, phase, 0);
    drawing->Exec_ShapeAttrib(event, path);
  }
  dynamic_cast<wxStaticText*>(Control(kVisibilityLabelId))->SetLabel(wxString::Format("%d", value));
}

// Writes the controls alone and leaves the drawing as it is; ApplyVisibility is the one that
// changes the image. The values are separate because the spin starts out different from the other
// two.
void kDlgMapAcquire::ShowVisibility(int slider, int spin, int label)
{
  dynamic_cast<wxSlider*>(Control(kVisibilitySliderId))->SetValue(slider);
  dynamic_cast<wxSpinButton*>(Control(kVisibilitySpinId))->SetValue(spin);
  dynamic_cast<wxStaticText*>(Control(kVisibilityLabelId))->SetLabel(wxString::Format("%d", label));
}

void kDlgMapAcquire::OnSlider(wxScrollEvent& event)
{
  // m_visibility gets the event's kind, the new position and the drawing's present value, and
  // answers where the slider belongs and whether to apply a value. No answer means the event is
  // dropped.
  const auto step = m_visibility.OnSlider(TrackbarCodeOf(event.GetEventType()), event.GetPosition(),
                                          CurrentVisibility(), kVisibilityKeyword);
  if (!step)
    return;
  auto* slider = dynamic_cast<wxSlider*>(Control(kVisibilitySliderId));
  // Moves the slider only when the rule wants it somewhere other than where the user left it.
  if (slider->GetValue() != step->slider)
    slider->SetValue(step->slider);
  // The slider may be moved without a change to the drawing; the value and its phase go together
  // when there is one.
  if (step->applied)
    ApplyVisibility(*step->applied, step->phase);
}

void kDlgMapAcquire::OnSpin(wxSpinEvent& event)
{
  // The spin keeps no value of its own: the step is taken from the slider.
  event.Veto();
  auto* slider = dynamic_cast<wxSlider*>(Control(kVisibilitySliderId));
  // One step up from 99 gives 100; a further step gives 101, which the range check below refuses,
  // leaving drawing and slider alone.
  const int value = slider->GetValue() + (event.GetEventType() == wxEVT_SPIN_UP ? 1 : -1);
  if (value < 0 || value > kVisibilityMax)
    return;
  // The phase comes from the same rule object as the slider's, so both controls share one sequence
  // for the keyword.
  ApplyVisibility(value, m_visibility.NextPhase(kVisibilityKeyword));
  // ApplyVisibility updates just the label. Without this line the next spin step would start from
  // the old value.
  slider->SetValue(value);
}

void kDlgMapAcquire::OnShow(wxShowEvent& event)
{
  // Hiding the panel drops what the slider rule remembers, so a later use starts afresh.
  if (!event.IsShown())
    m_visibility.Forget();
  event.Skip();
}
