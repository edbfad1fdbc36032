#pragma once
// The window of a measurement grid: a report-view list showing a MeasureGrid's columns and rows,
// which never edits its own labels. For the cell under work it opens one short-lived editor over
// the cell (an edit box, a list box or a drop-down list, as the column says), writes the column's
// help into its parent's help box (4248), follows the editors' moves from cell to cell, opens cells
// on clicks, keeps the editor over the same place through the mouse wheel and closes it before the
// scroll bars scroll. The end of each edit reaches the grid and then the parent as a
// CellEndEditEvent. Each measurement grid derives its own from it.

#include "measure/grids/MeasureGrid.h"

#include <optional>
#include <string>
#include <wx/listctrl.h>

class CellEditor;
class CellEndEditEvent;
class CellMessageEvent;

class kMeasureListCtrl : public wxListCtrl {
public:
  // The help box in the grid's parent.
  static constexpr int kHelpBoxId = 4248;
  // The note in the grid's parent that some cells write to.
  static constexpr int kNoteId = 4249;

  explicit kMeasureListCtrl(MeasureGrid& grid);
  ~kMeasureListCtrl() override;

  // A bordered report view with grid lines.
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

  MeasureGrid& Grid() { return m_grid; }
  // The grid's columns with their titles and widths.
  void ShowColumns();
  // The grid's rows, when they changed since they were last shown.
  void ShowRows();

  // Closes the open editor (it commits) and opens the cell's; null when nothing can be edited there.
  wxWindow* EditCell(int row, int column);
  // The row under a point of the list area and the column there; -1 when none.
  int HitTestCell(const wxPoint& point, int& column) const;
  // Ends the open editor's edit as it ends on losing the focus.
  void CloseEditor();
  wxWindow* Qry_Editor() const { return m_editorWindow; }
  // Where the rows are drawn, which holds the editors.
  wxWindow* ListArea() const;
  int RowsPerPage() const;
  void FocusListArea();

  // --- From the editors ---
  // Queues the message (1829 to 1831) for the cell, handled once the editor's key is done.
  void PostCellMessage(UINT message, const GridCell& cell);
  // Queues a key that moves the editor to another row.
  void PostRowKey(GridKey key, bool control, bool down, const GridCell& cell);
  // The end of the edit: the grid stores a committed text, then the parent hears of it.
  void EndEdit(const GridCell& cell, const std::optional<std::string>& text);
  void Ntfy_EditorGone(CellEditor& editor);

protected:
  // Where the focus goes when the scroll bars or the wheel close the editor: the parent.
  virtual wxWindow* ScrollFocusTarget();
  // Scrolls further so that the row is not the last one shown, when the grid keeps one row of
  // look-ahead; true when it scrolled. None by default.
  virtual bool KeepRowAhead(int row);
  bool Qry_InClick() const { return m_inClick; }

private:
  // Closes the open editor, then opens one on the cell the grid resolves.
  template <typename Resolve>
  wxWindow* OpenResolved(Resolve resolve);
  wxWindow* OpenEditor(const GridCell& cell);
  // The row's bounds in list-area coordinates.
  wxRect RowRect(int row) const;
  void SyncColumnWidths();
  void CloseForScroll();
  void OnCellMessage(CellMessageEvent& event);
  void OnEndEdit(CellEndEditEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnClick(const wxPoint& point);
  void OnScroll(wxScrollWinEvent& event);
  void OnWheel(wxMouseEvent& event);

  MeasureGrid& m_grid;
  CellEditor* m_editor = nullptr;
  wxWindow* m_editorWindow = nullptr;
  bool m_inClick = false;
  unsigned m_shownRevision = ~0u;
};
