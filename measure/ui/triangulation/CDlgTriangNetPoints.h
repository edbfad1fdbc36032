#pragma once
// The "Measurement Points" dialog (layout 2421) of a triangulation net: the grid of marker points
// (4285), the help box (4248), the note (4249), OK, Cancel and Help. It opens away from the net,
// starts editing in the first cell once shown, keeps its controls in place as it is resized (never
// smaller than it opened) and ends with OK only once every row has been read into the working copy.

#include "afx/WinRecords.h"
#include "measure/triangulation/TriangNetPoints.h"

#include <optional>
#include <wx/dialog.h>

class kDgmScale;
class kDrawWndContext;
class kListCtrlTriangNet;
class kTriangNet;

class CDlgTriangNetPoints : public wxDialog {
public:
  static constexpr std::uint32_t kLayout = 2421;
  static constexpr int kNoteId = 4249;

  CDlgTriangNetPoints(kTriangNet& shown, kTriangNet& copy, kDrawWndContext* context, const kDgmScale& scale,
                      bool metric);

  // Builds the layout, puts the grid in the place of its control, fills it, places the dialog and
  // queues the opening of the first cell; false when the layout or a control is missing.
  bool Create(wxWindow* parent);

  TriangNetPoints& Points() { return m_points; }
  kListCtrlTriangNet* GridWindow() const { return m_grid; }

private:
  // The columns laid out over the grid's width.
  void ShowGrid();
  // Where the dialog goes on the screen, when the net's place is known.
  void PlaceAwayFromTheNet();
  std::optional<POINT> NetCentreOnScreen() const;
  TriangNetPointsLayout CurrentLayout() const;
  void ApplyLayout(const TriangNetPointsLayout& layout);
  void OnOK(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnSize(wxSizeEvent& event);

  TriangNetPoints m_points;
  kTriangNet& m_shown;
  kDrawWndContext* m_context;
  kListCtrlTriangNet* m_grid = nullptr;
  std::optional<wxSize> m_lastClient;
};

// Runs the dialog modally on the working copy; true on OK.
bool RunTriangNetPointsDialog(kTriangNet& shown, kTriangNet& copy, kDrawWndContext* context, const kDgmScale& scale,
                              bool metric);
