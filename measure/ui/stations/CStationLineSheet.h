#pragma once
// The station line's modal sheet "Station Line": the pages "Measurement Points", "Import" and
// "Export" in this order, all on the same working copy of the line. The points page is left, and OK
// ends the sheet while it is shown, only once it has read its increment and rows into the line.

#include <wx/propdlg.h>

class CPgStationLineExport;
class CPgStationLineImport;
class CPgStationLinePoints;
class kDgmScale;
class kStationLn;
class wxBookCtrlEvent;
class wxCommandEvent;

class CStationLineSheet : public wxPropertySheetDialog {
public:
  // On the working copy (not owned) at the drawing's scale with the unit flag.
  CStationLineSheet(kStationLn& copy, const kDgmScale& scale, bool metric);

  // Builds the sheet and its pages; false when a page's layout is missing.
  bool Create(wxWindow* parent);

  CPgStationLinePoints& PointsPage() const { return *m_points; }
  CPgStationLineImport& ImportPage() const { return *m_import; }
  CPgStationLineExport& ExportPage() const { return *m_export; }

private:
  void OnPageChanging(wxBookCtrlEvent& event);
  void OnOK(wxCommandEvent& event);
  // Whether the page shown may be left: only the points page checks.
  bool CanLeaveCurrentPage();

  kStationLn& m_copy;
  const kDgmScale& m_scale;
  bool m_metric;
  CPgStationLinePoints* m_points = nullptr;
  CPgStationLineImport* m_import = nullptr;
  CPgStationLineExport* m_export = nullptr;
};
