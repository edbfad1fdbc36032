/*
 * Connects a curb return to its panel's controls in both directions. The source supplies the
 * drawing and the shape, which are looked up afresh on each call, so the panel does nothing once
 * either is gone. Texts are refreshed by the idle update and the colour by the attributes-changed
 * refresh, while user input leaves as keywords sent to the shape's path.
 */
#include "streets/panels/CurbReturnPanel.h"

#include "drawing/drawings/kDrawing.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/panels/IPanelControls.h"
#include "streets/panels/StreetPanelSource.h"

namespace {
// Idle updates come repeatedly, so comparing first avoids rewriting a control whose text is
// already right.
void SetIfDiffers(IPanelControls& controls, int control, const std::string& text)
{
  if (controls.Qry_Text(control) != text)
    controls.SetText(control, text);
}
}  // namespace

CurbReturnPanel::CurbReturnPanel(StreetPanelSource& source) : m_source(source) {}

kCrbRet* CurbReturnPanel::Qry_CurbReturn() const
{
  return m_source.Qry_ShapeOf<kCrbRet>();
}

void CurbReturnPanel::Exec_Init(IPanelControls& controls)
{
  // Only the colour is set here; the texts wait for the first idle update.
  Ntfy_attributesChanged(controls);
}

void CurbReturnPanel::Ntfy_idleUpdate(IPanelControls& controls)
{
  kDrawing* drawing = m_source.Qry_Drawing();
  const kCrbRet* curb = Qry_CurbReturn();
  if (drawing == nullptr || curb == nullptr)
    return;
  SetIfDiffers(controls, kSetbackText, curb->Qry_SetbackText(drawing->Qry_Scale()));
  SetIfDiffers(controls, kRadiusText, curb->Qry_Description(0, 0));
}

void CurbReturnPanel::Ntfy_attributesChanged(IPanelControls& controls)
{
  kDrawing* drawing = m_source.Qry_Drawing();
  if (drawing == nullptr || Qry_CurbReturn() == nullptr)
    return;
  controls.SetPickerColour(m_source.Qry_LineColour(*drawing));
}

void CurbReturnPanel::Ntfy_colourPicked(IPanelControls& controls)
{
  kDrawing* drawing = m_source.Qry_Drawing();
  const int colour = controls.Qry_PickerColour();
  if (drawing == nullptr || Qry_CurbReturn() == nullptr || colour == StreetPanelSource::kNoColour)
    return;
  m_source.Exec_Send(*drawing, "LINECOLOR", colour, 0, m_source.Qry_Path());
}

void CurbReturnPanel::Ntfy_step(bool up)
{
  kDrawing* drawing = m_source.Qry_Drawing();
  if (drawing == nullptr || Qry_CurbReturn() == nullptr)
    return;
  m_source.Exec_Send(*drawing, up ? "INCSETBACK" : "DECSETBACK", 0, 0, m_source.Qry_Path());
}
