/*
 * Shows and switches the stripe hiding of an intersection area. The area is read through the
 * source, but the change goes to its street, whose path is worked out once on construction.
 */
#include "streets/panels/IntersectionAreaPanel.h"

#include "drawing/drawings/kDrawing.h"
#include "streets/areas/kSCInt.h"
#include "streets/panels/IPanelControls.h"
#include "streets/panels/StreetPanelSource.h"

IntersectionAreaPanel::IntersectionAreaPanel(StreetPanelSource& source) : m_source(source)
{
  // The street's path: the area's without its last id.
  m_parentPath = source.Qry_Path();
  // For example, {layer, street, area} becomes {layer, street}.
  if (!m_parentPath.empty())
    m_parentPath.pop_back();
}

kSCInt* IntersectionAreaPanel::Qry_Area() const
{
  return m_source.Qry_ShapeOf<kSCInt>();
}

void IntersectionAreaPanel::Exec_Init(IPanelControls& controls)
{
  // Without an area the value stays 0 and the box is unticked.
  if (const kSCInt* area = Qry_Area())
    m_value = area->Qry_AreaActive() ? 1 : 0;
  controls.SetCheck(kHideStripesBox, m_value);
}

void IntersectionAreaPanel::Ntfy_clicked(IPanelControls& controls)
{
  m_value = controls.Qry_Check(kHideStripesBox);
  kDrawing* drawing = m_source.Qry_Drawing();
  const kSCInt* area = Qry_Area();
  if (drawing == nullptr || area == nullptr || m_parentPath.empty())
    return;
  m_source.Exec_Send(*drawing, "SUPPRESSSTRIPES", static_cast<int>(area->Qry_Id()), m_value, m_parentPath);
}
