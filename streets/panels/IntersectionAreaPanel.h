#pragma once
// The logic of the intersection area's panel (dialog 1153): one check box that shows whether the
// area hides its street's interior stripes and switches that, by an attribute keyword sent to the
// street that holds the area.

#include "afx/WinTypes.h"
#include "streets/panels/IPanelLogic.h"

#include <vector>

class IPanelControls;
class StreetPanelSource;
class kSCInt;

class IntersectionAreaPanel : public IPanelLogic {
public:
  static constexpr int kHideStripesBox = 4173;

  // The source's path is layer, street, area.
  explicit IntersectionAreaPanel(StreetPanelSource& source);

  // The intersection area at the path; null without one.
  kSCInt* Qry_Area() const;
  // The box shows the area's active flag (unticked without an area).
  void Exec_Init(IPanelControls& controls);
  // The box's value read back and sent as "SUPPRESSSTRIPES" (the area's id, the value) to the
  // street at the parent path; nothing without the area, the drawing or a parent path.
  void Ntfy_clicked(IPanelControls& controls);

private:
  StreetPanelSource& m_source;
  std::vector<DWORD> m_parentPath;
  int m_value = 0;
};
