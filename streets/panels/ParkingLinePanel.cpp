/*
 * Shows a parking line's stall sizes, readout, colour and line width, and turns edits into
 * keywords sent to the shape. Leaving an edit field and stepping a spin control share one route:
 * the text is parsed, shown again in formatted form and sent in logical units. The idle update
 * rewrites the stall fields, so it holds back while either has the focus. Drawing and shape are
 * looked up on each call, and without both nothing is shown or sent.
 */
#include "streets/panels/ParkingLinePanel.h"

#include "afx/MessageBox.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/lines/kLnParking.h"
#include "streets/panels/IPanelControls.h"
#include "streets/panels/StreetPanelSource.h"

#include <sstream>

namespace {
constexpr UINT kLineWidthTitle = 2767;
constexpr UINT kUnparsedStall = 5497;
constexpr UINT kLineWidthLabel = 5700;
const char* const kShapeLabel = "   Shape: ";

int EditOf(ParkingLinePanel::Stall stall)
{
  return stall == ParkingLinePanel::Stall::kWidth ? ParkingLinePanel::kStallWidthEdit
                                                  : ParkingLinePanel::kStallLengthEdit;
}

int SpinOf(ParkingLinePanel::Stall stall)
{
  return stall == ParkingLinePanel::Stall::kWidth ? ParkingLinePanel::kStallWidthSpin
                                                  : ParkingLinePanel::kStallLengthSpin;
}

// The readout the shape writes at the scale, in fixed notation with one decimal.
std::string Readout(const kLnParking& parking, const kDgmScale& scale)
{
  std::ostringstream out;
  out.setf(std::ios::fixed, std::ios::floatfield);
  out.precision(1);
  parking.Exec_WriteMeasurements(out, scale);
  return out.str();
}

bool IsMetric()
{
  // Without globals the answer is false, so typed lengths are read as feet.
  const kGlobals* globals = GetCurrentGlobals();
  return globals != nullptr && globals->IsMetric();
}
}  // namespace

ParkingLinePanel::ParkingLinePanel(StreetPanelSource& source) : m_source(source) {}

kLnParking* ParkingLinePanel::Qry_Parking() const
{
  return m_source.Qry_ShapeOf<kLnParking>();
}

void ParkingLinePanel::Exec_Init(IPanelControls& controls)
{
  // Both spin controls start from the same rest position, to which each step returns them.
  controls.SetSpinPosition(kStallWidthSpin, kSpinRest);
  controls.SetSpinPosition(kStallLengthSpin, kSpinRest);
  kDrawing* drawing = m_source.Qry_Drawing();
  if (const kLnParking* parking = Qry_Parking(); drawing != nullptr && parking != nullptr)
    Exec_ShowStalls(controls, *drawing, *parking);
  Ntfy_attributesChanged(controls);
}

void ParkingLinePanel::Exec_ShowStalls(IPanelControls& controls, const kDrawing& drawing,
                                       const kLnParking& parking) const
{
  controls.SetText(kStallWidthEdit, drawing.Qry_Scale().FormatLength(parking.Qry_StallWidth()));
  controls.SetText(kStallLengthEdit, drawing.Qry_Scale().FormatLength(parking.Qry_StallLength()));
}

void ParkingLinePanel::Ntfy_idleUpdate(IPanelControls& controls)
{
  // Step 1: nothing to show, or the user is typing.
  kDrawing* drawing = m_source.Qry_Drawing();
  const kLnParking* parking = Qry_Parking();
  if (drawing == nullptr || parking == nullptr || controls.HasFocus(kStallWidthEdit) ||
      controls.HasFocus(kStallLengthEdit))
    return;
  // Step 2: the stalls.
  Exec_ShowStalls(controls, *drawing, *parking);
  // Step 3: the readout without its leading separator.
  std::string description = Readout(*parking, drawing->Qry_Scale());
  // A readout such as ", 12.0" becomes "12.0". One made up only of commas and spaces has no other
  // character to find, and the erase then empties it.
  if (!description.empty() && description.front() == ',')
    description.erase(0, description.find_first_not_of(", "));
  // Step 4: the type.
  description += kShapeLabel + parking->Qry_TypeName();
  controls.SetText(kDescriptionText, description);
}

void ParkingLinePanel::Ntfy_attributesChanged(IPanelControls& controls)
{
  kDrawing* drawing = m_source.Qry_Drawing();
  if (drawing == nullptr || Qry_Parking() == nullptr)
    return;
  controls.SetPickerColour(m_source.Qry_LineColour(*drawing));
  const int profile = m_source.Qry_Profile(*drawing);
  controls.SetText(kLineWidthText, LoadResString(kLineWidthLabel) +
                                       (profile == 0 ? std::string("0") : drawing->Qry_Scale().FormatLength(profile)));
}

void ParkingLinePanel::Ntfy_editLeft(IPanelControls& controls, Stall stall)
{
  // Step 0 takes the typed value as it stands, without adding or subtracting a unit.
  Exec_StallChange(controls, stall, 0);
}

void ParkingLinePanel::Ntfy_spin(IPanelControls& controls, Stall stall, int delta)
{
  if (m_source.Qry_Drawing() == nullptr || Qry_Parking() == nullptr)
    return;
  // With the focus in the edit field, the idle update leaves the field alone while the user keeps
  // stepping.
  controls.SetFocus(EditOf(stall));
  // A delta of -1 gives step code 2 and any other delta gives 1; 0 is kept for plain typing.
  Exec_StallChange(controls, stall, delta == -1 ? 2 : 1);
  // Going back to rest keeps the control from drifting to an end of its range after many steps in
  // one direction.
  controls.SetSpinPosition(SpinOf(stall), kSpinRest);
}

// The edit's text is the starting value, not the shape's stored size, so a step also takes in what
// was just typed. If the text cannot be parsed, nothing is sent and the field stays unchanged.
void ParkingLinePanel::Exec_StallChange(IPanelControls& controls, Stall stall, int step)
{
  kDrawing* drawing = m_source.Qry_Drawing();
  if (drawing == nullptr || Qry_Parking() == nullptr)
    return;
  // Step 1: the text in metres or feet as the metric option says, stepped by a whole unit.
  const int edit = EditOf(stall);
  // The scale both parses and formats the text, so the field shows the value that is sent, written
  // in the drawing's own form.
  const kDgmScale& scale = drawing->Qry_Scale();
  kDgmScale::ParsedLength parsed;
  if (!scale.ParseLength(step, controls.Qry_Text(edit), IsMetric() ? kDgmScale::kMetre : kDgmScale::kFoot, parsed,
                         false, kDgmScale::TypedUnitWords()))
  {
    // Step 2: the typed text stays for the user to mend.
    if (IsMessageDisplayOn())
      AfxMessageBox(LoadResString(kUnparsedStall), MB_OK);
    return;
  }
  // Step 3: the value shows formatted and goes to the shape.
  controls.SetText(edit, scale.FormatLength(parsed.logical));
  m_source.Exec_Send(*drawing, stall == Stall::kWidth ? "STALLWIDTHCHANGE" : "STALLLENGTHCHANGE", parsed.logical, 0,
                     m_source.Qry_Path());
}

void ParkingLinePanel::Ntfy_style()
{
  kDrawing* drawing = m_source.Qry_Drawing();
  if (drawing != nullptr && Qry_Parking() != nullptr)
    m_source.Exec_Send(*drawing, "NEXTSTALLSTYLE", 0, 0, m_source.Qry_Path());
}

void ParkingLinePanel::Ntfy_colourPicked(IPanelControls& controls)
{
  kDrawing* drawing = m_source.Qry_Drawing();
  // The picker can report that no colour is set, and that value must not reach the shape as a line
  // colour.
  const int colour = controls.Qry_PickerColour();
  if (drawing == nullptr || Qry_Parking() == nullptr || colour == StreetPanelSource::kNoColour)
    return;
  m_source.Exec_Send(*drawing, "LINECOLOR", colour, 0, m_source.Qry_Path());
}

void ParkingLinePanel::Exec_LineWidth(const WidthAsk& ask)
{
  kDrawing* drawing = m_source.Qry_Drawing();
  // An empty callback is turned away here, since calling an empty std::function throws.
  if (drawing == nullptr || Qry_Parking() == nullptr || !ask)
    return;
  const std::string current = drawing->Qry_Scale().FormatLength(m_source.Qry_Profile(*drawing));
  // The caller supplies the question, so no window is needed here. An empty answer or a width
  // below 1 sends nothing, which leaves the current width in place.
  const std::optional<int> width = ask(LoadResString(kLineWidthTitle), current);
  if (width && *width >= 1)
    m_source.Exec_Send(*drawing, "LINEWIDTH", *width, 0, m_source.Qry_Path());
}
