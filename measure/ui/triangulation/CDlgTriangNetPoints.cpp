/*
 * Shows the points of a triangulation net in an editable grid, in a dialog placed clear of the net
 * on the drawing. Create builds the controls, loads the rows into m_points, fits the columns and
 * positions the window. Resizing moves the controls by the change in client size since the last
 * event, so m_lastClient has to match the layout on screen. OK closes the open editor and ends the
 * dialog only when m_points accepts the rows.
 */
#include "measure/ui/triangulation/CDlgTriangNetPoints.h"

#include "core/language/ShowHelp.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "measure/triangulation/kTriangNet.h"
#include "measure/ui/cells/ReplaceControl.h"
#include "measure/ui/triangulation/kListCtrlTriangNet.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "wx/WxResources.h"
#include "wx/WxRuntime.h"

#include <cstdint>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
constexpr std::uint32_t kSmallIcon = 3053;

// wxRect's right and bottom edges are inclusive, RECT's are exclusive, hence the added 1. With x
// 10 and width 100, GetRight() is 109 and the RECT's right is 110; FromRect takes 110 - 10 and
// gets the width 100 back.
RECT ToRect(const wxRect& rect)
{
  return {rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1, rect.GetBottom() + 1};
}

wxRect FromRect(const RECT& rect)
{
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}
}  // namespace

// The shown net serves this class only for finding its place on the screen; the context may be
// null, in which case the dialog is centred instead.
CDlgTriangNetPoints::CDlgTriangNetPoints(kTriangNet& shown, kTriangNet& copy, kDrawWndContext* context,
                                         const kDgmScale& scale, bool metric)
    : m_points(shown, copy, context, scale, metric), m_shown(shown), m_context(context)
{}

bool CDlgTriangNetPoints::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kLayout))
    return false;
  auto* list = dynamic_cast<wxListCtrl*>(FindWindow(kListCtrlTriangNet::kGridId));
  if (list == nullptr || dynamic_cast<wxTextCtrl*>(FindWindow(kMeasureListCtrl::kHelpBoxId)) == nullptr ||
      FindWindow(kNoteId) == nullptr)
    return false;
  m_grid = new kListCtrlTriangNet(m_points.Grid());
  // The grid takes the place and size of the layout's list, so these are read before the list is
  // replaced. A grid that could not be created is deleted here, as no parent window will do it.
  if (!m_grid->Create(this, list->GetPosition(), list->GetSize())) {
    delete m_grid;
    m_grid = nullptr;
    return false;
  }
  ReplaceControl(*list, *m_grid);
  if (const wxIcon icon = LoadIcon(kSmallIcon); icon.IsOk())
    SetIcon(icon);
  // Never smaller than it opens.
  SetMinSize(GetSize());
  // Recorded before the size handler is bound, so its first event already has a size to compare
  // with.
  m_lastClient = GetClientSize();
  Bind(wxEVT_BUTTON, &CDlgTriangNetPoints::OnOK, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CDlgTriangNetPoints::OnHelp, this, wxID_HELP);
  Bind(wxEVT_SIZE, &CDlgTriangNetPoints::OnSize, this);
  // The rows are loaded before the grid is shown, and the dialog is placed only after that.
  m_points.Load();
  ShowGrid();
  PlaceAwayFromTheNet();
  // Editing starts in the first cell once the dialog is shown.
  m_grid->PostCellMessage(UWM_START_EDIT, {0, 0});
  return true;
}

void CDlgTriangNetPoints::ShowGrid()
{
  // ID and Distance 1 sized to their headers first; the others follow from them.
  const auto& columns = m_points.Grid().Qry_Columns();
  // The two columns are inserted just to let the toolkit measure their headers; the computed
  // widths then go into the grid's data before ShowColumns is called.
  m_grid->DeleteAllColumns();
  m_grid->InsertColumn(0, wxString::FromUTF8(columns.at(TriangNetPointsGrid::kIdColumn).title));
  m_grid->InsertColumn(1, wxString::FromUTF8(columns.at(TriangNetPointsGrid::kFirstDistanceColumn).title));
  m_grid->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
  m_grid->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
  const std::vector<int> widths =
      TriangNetPointsColumnWidths(m_grid->GetColumnWidth(0), m_grid->GetColumnWidth(1), m_grid->GetSize().GetWidth(),
                                  wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_grid));
  for (std::size_t column = 0; column < widths.size(); ++column)
    m_points.Grid().SetColumnWidth(static_cast<int>(column), widths[column]);
  m_grid->ShowColumns();
}

// Empty when there is no device context or drawing window, or when the conversion to the screen
// fails; the caller then centres the dialog.
std::optional<POINT> CDlgTriangNetPoints::NetCentreOnScreen() const
{
  SDC* dc = Qry_EventDC(m_context);
  IDrawingWindow* window = m_context != nullptr ? m_context->Qry_Window() : nullptr;
  if (dc == nullptr || window == nullptr)
    return std::nullopt;
  // The net's bounds in the window's pixels, then its centre on the screen.
  SRect bounds = m_shown.Qry_Bounds();
  dc->WorldToDevice(bounds);
  // The sums are formed in 64 bits: edges of 2,000,000,000 and 2,100,000,000 add up to more than a
  // 32-bit integer holds, while their half, 2,050,000,000, fits again.
  POINT centre{static_cast<int>((std::int64_t{bounds.left} + bounds.right) / 2),
               static_cast<int>((std::int64_t{bounds.top} + bounds.bottom) / 2)};
  if (!window->Qry_ClientToScreen(centre))
    return std::nullopt;
  return centre;
}

void CDlgTriangNetPoints::PlaceAwayFromTheNet()
{
  const std::optional<POINT> net = NetCentreOnScreen();
  if (!net) {
    CentreOnParent();
    return;
  }
  const int found = wxDisplay::GetFromWindow(this);
  // A dialog that lies on no display falls back to display 0; this area counts only if the
  // program's top window is not a frame.
  wxRect area = wxDisplay(found == wxNOT_FOUND ? 0u : static_cast<unsigned>(found)).GetClientArea();
  // The program's frame, when there is one, stands for the work area.
  if (auto* frame = dynamic_cast<wxFrame*>(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr))
    area = frame->GetScreenRect();
  const wxSize size = GetSize();
  const POINT at = PlaceAwayFromNet(ToRect(area), *net, {size.GetWidth(), size.GetHeight()},
                                    wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
  Move(at.x, at.y);
}

// Reads the rectangles from the controls themselves, so each resize starts from where they are
// now. A control that is not found gives an all-zero rectangle, which ApplyLayout later skips
// because it looks up the same identifier.
TriangNetPointsLayout CDlgTriangNetPoints::CurrentLayout() const
{
  const auto rectOf = [this](int id) {
    const wxWindow* control = FindWindow(id);
    return control != nullptr ? ToRect(control->GetRect()) : RECT{};
  };
  // The values are matched to the members by position, so this order must follow the declaration
  // of TriangNetPointsLayout.
  return {rectOf(kListCtrlTriangNet::kGridId),
          rectOf(kMeasureListCtrl::kHelpBoxId),
          rectOf(kNoteId),
          rectOf(wxID_OK),
          rectOf(wxID_CANCEL),
          rectOf(wxID_HELP)};
}

void CDlgTriangNetPoints::ApplyLayout(const TriangNetPointsLayout& layout)
{
  const auto place = [this](int id, const RECT& rect) {
    if (wxWindow* control = FindWindow(id))
      control->SetSize(FromRect(rect));
  };
  place(kListCtrlTriangNet::kGridId, layout.grid);
  place(kMeasureListCtrl::kHelpBoxId, layout.helpBox);
  place(kNoteId, layout.note);
  place(wxID_OK, layout.ok);
  place(wxID_CANCEL, layout.cancel);
  place(wxID_HELP, layout.help);
}

void CDlgTriangNetPoints::OnSize(wxSizeEvent& event)
{
  const wxSize client = GetClientSize();
  // Minimised or empty sizes are ignored without touching m_lastClient, so restoring the window is
  // measured against its last real size and does not squeeze the controls.
  if (IsIconized() || client.GetWidth() <= 0 || client.GetHeight() <= 0 || m_grid == nullptr)
    return;
  if (m_lastClient) {
    // Going from 600 x 400 to 640 x 390 gives dx 40 and dy -10, which ResizedLayout applies to the
    // present rectangles.
    const int dx = client.GetWidth() - m_lastClient->GetWidth();
    const int dy = client.GetHeight() - m_lastClient->GetHeight();
    if (dx != 0 || dy != 0) {
      ApplyLayout(ResizedLayout(CurrentLayout(), dx, dy));
      Refresh();
    }
  }
  m_lastClient = client;
  // The event ends here, so the toolkit's own size handling does not lay the controls out a second
  // time.
  event.Skip(false);
}

void CDlgTriangNetPoints::OnOK(wxCommandEvent& /*event*/)
{
  // Closing the editor first finishes the cell being typed in before the rows are read.
  m_grid->CloseEditor();
  std::optional<GridCell> open;
  if (m_points.SaveToNet(open)) {
    EndModal(wxID_OK);
    return;
  }
  // After a refusal the dialog stays up, and the cell at fault is opened if one was named.
  if (open)
    m_grid->EditCell(open->row, open->column);
}

void CDlgTriangNetPoints::OnHelp(wxCommandEvent& /*event*/)
{
  ShowHelp(1, kLayout);
}

bool RunTriangNetPointsDialog(kTriangNet& shown, kTriangNet& copy, kDrawWndContext* context, const kDgmScale& scale,
                              bool metric)
{
  // The toolkit has to be running before a dialog is constructed. False stands for Cancel as well
  // as for a failed start or build, so the caller cannot tell these apart.
  if (!EnsureWxRuntime())
    return false;
  CDlgTriangNetPoints dialog(shown, copy, context, scale, metric);
  if (!dialog.Create(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr))
    return false;
  return dialog.ShowModal() == wxID_OK;
}
