#pragma once
// The member collection of every layer and compound shape: an indexed collection with the
// selection and the focus shape. The selection lists member identifiers in drawing (list) order
// without repeats; the focus names the member selected last and is reported only while it is
// selected. Neither is stored or copied: a load, a copy, RemoveAll and Exec_DetachAll leave them
// empty. Detaching a selected member deselects it; moving or reordering one keeps it selected.

#include "afx/GlobalBlock.h"
#include "afx/WinRecords.h"
#include "shapes/collections/kNdxOrdShapeColl.h"

#include <memory>
#include <string>
#include <vector>

class IDrawing;
class SDC;
class event_OLEDrag;
class kDgmScale;
class kDrawWndContext;

class kShapeManager : public kNdxOrdShapeColl {
public:
  static constexpr BYTE kSchema = 1;

  kShapeManager() = default;
  // A copy has the members and no selection.
  kShapeManager(const kShapeManager& source);
  kShapeManager& operator=(const kShapeManager& source);

  void RemoveAll() override;
  // Schema byte 1, then the kNdxOrdShapeColl form; a load leaves the selection empty.
  void Serialize(CArchive& ar) override;
  // As kNdxOrdShapeColl, then selects the member again when it was selected.
  bool Exec_Move(DWORD id, DWORD before) override;
  // As kShapeColl, keeping a selected member selected at its new place in the selection order.
  DWORD Exec_BringToFront(DWORD id) override;
  DWORD Exec_SendToBack(DWORD id) override;
  // Both also deselect the identifier and clear the focus when it names it.
  std::unique_ptr<kShape> Exec_Detach(DWORD id, DWORD& next) override;
  std::unique_ptr<kShape> Exec_Detach(DWORD id) override;
  void Exec_DetachAll(Members& out) override;

  // Makes the member the focus and adds it to the selection at its drawing-order place; a member
  // already selected only becomes the focus.
  void Exec_Select(const kShape& member);
  // Nothing when no member has the identifier.
  void Exec_SelectById(DWORD id);
  // Selects, then invalidates the member's invalidation rectangle of flag 1 in the window.
  void Exec_SelectAndInvalidate(const kShape& member, kDrawWndContext& context);
  void Exec_SelectByIdAndInvalidate(DWORD id, kDrawWndContext& context);
  // Each selects and invalidates members in list order; afterwards the focus is the only selected
  // identifier when exactly one is selected, else 0.
  void Exec_SelectAll(kDrawWndContext& context);
  // Members whose kShape::Qry_IsInside is true of the area.
  void Exec_SelectInside(const SRect& area, kDrawWndContext& context);
  // Takes the identifier out of the selection and selects its member again when it exists, which
  // puts it back in drawing order and makes it the focus.
  void Exec_Reselect(DWORD id);
  // Clears the focus when it names the member; a selected member is invalidated (flag 0), leaves
  // the selection and is told (kShape::Ntfy_deselected).
  void Exec_Deselect(kShape& member, kDrawWndContext& context);
  // The same for every selected member that exists, in selection order; then the selection is
  // empty and the focus cleared.
  void Exec_DeselectAll(kDrawWndContext& context);

  // The selection in selection order; false when it is empty.
  bool Qry_SelectedIds(std::vector<DWORD>& ids) const;
  bool Qry_IsSelected(DWORD id) const;
  // True with the focus identifier while the selection holds it.
  bool Qry_Focus(DWORD& id) const;
  // The selected identifiers, in selection order, whose members are being dragged; false when none.
  bool Qry_DraggingIds(std::vector<DWORD>& ids) const;
  // The union of the bounds of the listed members that exist; unlike Qry_Bounds, an all-zero
  // rectangle is merged too once the running rectangle is no longer all zero.
  SRect Qry_BoundsOfIds(const std::vector<DWORD>& ids) const;
  // The same over the members' invalidation rectangles of flag 1.
  SRect Qry_DeviceBoundsOfIds(const std::vector<DWORD>& ids, SDC& dc) const;
  // Appends property 8 (File) of every member in list order, empty texts included.
  void Qry_AllFileProperties(std::vector<std::string>& texts) const;
  // Appends the property's text of every selected member that exists, in selection order.
  void Qry_SelectedProperties(WORD number, std::vector<std::string>& texts) const;
  // Moves the member directly behind the reference member in list order (drawing just above it);
  // appends it when the reference member is the last one or no member has that identifier.
  void Exec_MoveBefore(DWORD id, DWORD reference);
  // The member that accepts the dropped payload (kShape::Qry_DropTarget) nearest the event's point;
  // among equally near ones the latest in the list. Null when none accepts it.
  kShape* Qry_ShapeNear(event_OLEDrag& event) const;

  // --- Clipboard exchange (kShapeManagerClipboard.cpp) ---
  // Copies the selection: a single selected image or bitmap shape copies itself with the context's
  // scale, any other selection goes through Exec_CopyShapesToClipboard.
  void Exec_CopyToClipboard(SDC& dc, IDrawing* drawing, const std::string& layerName);
  // Offers the private block of the listed members that are no street parts, with the context's
  // scale, and a bitmap of all listed members that the drawing paints from its layer of that name.
  // Nothing is touched when no listed member exists.
  void Exec_CopyShapesToClipboard(SDC& dc, IDrawing* drawing, const std::string& layerName,
                                  const std::vector<DWORD>& ids);
  // Reads the clipboard's shapes into `shapes` without inserting them: the bitmap as an image
  // shape when Ctrl and Alt are held or no private block is offered, else the private block's shapes
  // with identifier 0 converted to the window's scale; a block that does not read whole pastes
  // nothing and shows message 5910. The shapes stay where they were copied while the visible area
  // overlaps that place; otherwise they are centred on the target, the visible area's centre or
  // the origin. 1 when `shapes` is not empty.
  static int Qry_ClipboardShapes(std::vector<std::unique_ptr<kShape>>& shapes, kDrawWndContext* context,
                                 const SPoint* target);

private:
  // The listed members painted by the drawing into a 24-bit bitmap of 120 pixels per inch of page
  // with the "Clipboard" settings' margin, size overrides and background brush; a packed bitmap, or
  // null when a bitmap of that size cannot be made.
  GlobalBlock Qry_ClipBitmap(SDC& dc, IDrawing* drawing, const std::string& layerName,
                             const std::vector<DWORD>& ids) const;

  // Runs the indexed collection's bring-to-front or send-to-back, which leaves the selection alone,
  // then reselects a selected member so that it takes its new place in the selection order.
  DWORD Reorder(DWORD id, bool toFront);
  // Takes the first occurrence of the identifier out of the selection.
  void Unselect(DWORD id);
  // The focus becomes the only selected identifier when exactly one is selected, else 0.
  void SettleFocusAfterSelectingMany();

  std::vector<DWORD> m_selection;
  DWORD m_focus = 0;
};

// The copy bitmap's size for the world bounds: both overrides when both are at least 1; otherwise
// each side's page length at 120 pixels per inch (truncated, at least 10) grown by twice the margin.
SIZE ClipBitmapSize(const kDgmScale& scale, const SRect& bounds, int margin, int xOverride, int yOverride);
