#pragma once
// The lasso: a closed-figure shape that marks a rectangular area of a drawing for output. In the
// interactive editor window it has the window show a "Print" and an "Export" button just above it;
// a press of one asks the view that hosts the window to print the marked area or to export it. The
// buttons follow its editing state: hidden while it is dragged or deselected, removed when it is
// deleted.
//
// The buttons are named by the lasso's two paths: the print path is its own path as the drawing last
// gave it, the export path the same with element 1. A path counts as set when its drawing identifier
// is not 0. The drawing hands the paths again whenever it adds or inserts the lasso; they are never
// stored or copied, so a copy sends nothing until it is added.

#include "shapes/kinds/kCfWrap.h"
#include "shapes/shape/kShapePath.h"

#include <memory>

class IDrawingWindow;
class cfRect;

class kLasso : public kCfWrap {
  DECLARE_SERIAL(kLasso)

public:
  // The member schema of the archive form; the class schema written with the class record is 1.
  static constexpr BYTE kSchema = 1;
  static constexpr UINT kMenu = 2601;
  static constexpr UINT kHint = 5095;
  static constexpr UINT kTypeName = 5221;
  // Captions and tool tips of the buttons.
  static constexpr UINT kPrintCaption = 124;
  static constexpr UINT kPrintTip = 126;
  static constexpr UINT kExportCaption = 122;
  static constexpr UINT kExportTip = 125;
  // The element identifier of the export path.
  static constexpr DWORD kExportElement = 1;

  // No figure, closed-figure flags 0.
  kLasso();
  // Adopts the rectangle, which may be null.
  explicit kLasso(std::unique_ptr<cfRect> rect);
  // The closed-figure part as the closed-figure copy makes it; paths zero.
  explicit kLasso(const kCfWrap& other);
  kLasso(const kLasso& other);

  const kShapePath& Qry_PrintPath() const { return m_printPath; }
  const kShapePath& Qry_ExportPath() const { return m_exportPath; }

  // Member schema 1, then the closed-figure form. Loading ignores the schema.
  void Serialize(CArchive& ar) override;
  // A lasso made with the copy constructor: no paths.
  std::unique_ptr<kShape> Clone() const override;

  // A press of the print button (element 0 of the path the event carries) posts Messages::kPrintArea, of the
  // export button (element 1) Messages::kExportArea, to the view that hosts the event's window; nothing
  // without such a view or for another element.
  void Ntfy_event(event_cmdBtn& event) override;
  using kCfWrap::Ntfy_event;
  // Show each set button.
  void Ntfy_selected(kDrawWndContext& context) override;
  void Ntfy_reselected(kDrawWndContext& context) override;
  // Drops the handle cache, then hides each set button.
  void Ntfy_deselected(kDrawWndContext& context) override;
  // Takes the paths from the path and, unless the window holds a button for the export path already,
  // registers both buttons and shows them.
  void Ntfy_added(kDrawWndContext& context, int& linkCounter, const kShapePath& path) override;
  // Removes each set button, then the base's notification.
  void Ntfy_deleted(kDrawWndContext& context, int& linkCounter, const kShapePath& path) override;
  // As Ntfy_added, without showing the buttons.
  void Ntfy_reinserted(kDrawWndContext& context, int& linkCounter, const kShapePath& path) override;
  // Hides each set button.
  void Ntfy_editCancel(kDrawWndContext& context) override;
  // Invalidates first; takes the paths only while the export path is not set, and registers both
  // buttons (hidden) unless the window holds one for the export path.
  void Ntfy_inserted(const kShapePath& path, kDrawWndContext& context) override;
  // Removes each set button when the export path is set and the window holds its button; then
  // invalidates.
  void Ntfy_removed(kDrawWndContext& context) override;

  // Both do nothing: a lasso never turns.
  void Exec_Rotate(double radians) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  bool Qry_RotateEnabled() const override;
  bool Qry_HasRotateHandle() const override;
  // Hide each set button, then the base's drag start.
  ksDragTracker* Exec_BeginDrag(event_mouse& event) override;
  // Show each set button, then the closed-figure end of drag.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;

  UINT Qry_ContextMenuId() const override;
  UINT Qry_HintText(std::string& text) const override;
  UINT Qry_TypeNameId() const override;
  // The closed-figure rectangle; in the editor window its top is raised by the height of two
  // horizontal scroll bars in logical units, the row above the lasso where the window shows the
  // buttons.
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;

private:
  // Print path := the path; export path := the path with element kExportElement.
  void Exec_TakePaths(const kShapePath& path);
  // Unless the window answers that it holds a button for the export path, registers the print and the
  // export button and, when `show`, shows each set one.
  void Exec_RegisterButtons(IDrawingWindow& window, bool show) const;
  // Shows or hides each set button in the context's window; nothing without one.
  void Exec_ShowButtons(kDrawWndContext* context, bool show) const;
  void Exec_RemoveButtons(kDrawWndContext& context) const;

  kShapePath m_printPath;
  kShapePath m_exportPath;
};
