#pragma once
// The form layout: the compound shape that holds a form page's ruled lines and the tags on them in
// one member list. Every change ends with Exec_Recalc, which rejoins the lines, refits the tags,
// takes the bounds rectangle from the lines and refreshes the cache of joined segments (the
// selection outline). The layer treats the layout as one shape; the layout hands selection,
// commands, keys, grips and drags on to its selected member and records every edit as one step.

#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/collections/feColl.h"
#include "shapes/shape/kShape.h"
#include "structures/formlayout/IFormLayout.h"

#include <memory>
#include <vector>

class event_mouse;
class event_OLEDrag;
class flLine;
class kDgmScale;

class kFormLayout : public kShape, public IFormLayout {
  DECLARE_SERIAL(kFormLayout)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr UINT kPropertyDialog = 1163;
  static constexpr UINT kTypeName = 5026;
  static constexpr UINT kContextMenu = 2588;
  static constexpr UINT kHintText = 5098;

  // No members, reserved byte 0, an empty bounds rectangle, painted bounds and cache.
  kFormLayout();
  // Takes every shape of the array over in that order; when there was one, empties the array and
  // recalculates.
  explicit kFormLayout(std::vector<std::unique_ptr<kShape>>& shapes);
  // The kShape part, then each line's clone followed by clones of the tags on it, re-pointed to the
  // clone's id (tags on no line stay behind), the painted bounds and reserved byte; recalculates.
  kFormLayout(const kFormLayout& other);
  ~kFormLayout() override;

  // Schema byte 1, the kShape part, the member list, a double written as 0.0 and skipped on load,
  // the reserved byte. Loading empties the segment cache and recalculates.
  void Serialize(CArchive& ar) override;
  // Every member's contents, then the double and the reserved byte; loading recalculates.
  void SerializeContents(CArchive& ar) override;

  // --- The layout's own operations ---
  // The members take S: lines a working copy of it with the layout's profile, absent-line marks and
  // components over it, tags their line's style; the layout's style merges S; recalculates.
  virtual void Exec_ApplyStyleDeep(const kStyle& style);
  const feColl& Qry_Members() const { return m_members; }
  BYTE Qry_ReservedByte() const { return m_reserved; }
  const cfRect& Qry_BoundsRect() const { return m_boundsRect; }
  const SRect& Qry_PaintedBounds() const { return m_paintedBounds; }
  const std::vector<olLn>& Qry_SegmentCache() const { return m_segments; }
  void Exec_ClearLineCache() { m_segments.clear(); }
  // The rotated-rectangle form of the union of the lines' rectangle bounds.
  cfRect Qry_LineBoundsRect() const;
  // Lines by ascending squared distance of their nearer placed end from the bounds centre (stable),
  // at the back of the member list; nothing moves when the order held.
  void Exec_SortLines();
  // Where a line dropped at the point and angle runs (see PlaceAcross); the marks tell whether the
  // start and the end were fitted to a line.
  struct LinePlacement {
    SPoint start;
    SPoint end;
    bool startFitted = false;
    bool endFitted = false;
  };
  LinePlacement Qry_LinePlacement(const SPoint& drop, double radians, const kDgmScale& scale, double tolerance) const;
  // The first vertical line the drop point hits: its id, and the drop point's fraction along it (the
  // middle when the length argument, 0.1 in when it does not parse, is not above 0).
  bool Qry_TagPlacement(const event_OLEDrag& event, DWORD& lineId, double& position, double& length) const;
  // The stretch of that line a tag of the length argument (0.5 in when it does not parse) covers
  // about the drop point.
  bool Qry_TagPreview(const event_OLEDrag& event, olLn& span) const;
  // One form row per tag whose cell to the right is closed, in member-list order: from the tag's
  // line to the last vertical line (the first for FormRowType 40), between the horizontal lines
  // nearest above and below, with the tag's properties, style, name as Description and row flags.
  void Exec_BuildFormRows(std::vector<std::unique_ptr<kShape>>& rows);
  // The member named by the first selected id, or null.
  kShape* Qry_SelectedMember() const;
  // Selects the last member (in list order) near the press point; the selected member hit again
  // changes nothing, a miss clears the selection. Answers the member hit, or null.
  kShape* Exec_SelectAt(const event_mouse& event);

  // --- IFormLayout ---
  feColl& Qry_FormMembers() override { return m_members; }
  void Exec_RestoreDragStart() override;
  void Exec_Recalc() override;
  bool Qry_NearestLine(const SPoint& point, DWORD& id, olLn& joined) override;
  void Exec_ApplyStyle(const kStyle& style) override { Exec_ApplyStyleDeep(style); }

  // --- kShape ---
  void Ntfy_event(event_drawWndState& event) override;
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  // "ADDLINE" adds a ruled line, "ADDTAG" a tag from the symbol library; each recorded as one step.
  void Ntfy_event(event_OLEDrag& event, ICmdMachine& machine) override;
  kShape* Qry_DropTarget(event_OLEDrag& event) override;
  // The preview of an "ADDLINE" or "ADDTAG" drop; null for anything else.
  kShape* Exec_Drop(event_OLEDrag& event) override;
  void Ntfy_deselected(kDrawWndContext& context) override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Exec_BuildHandles(SDC& dc) override;
  void Exec_DropHandleCache() override;
  void Exec_ResetHandles() override;
  void Exec_SetActiveHandle(int handleIndex) override;
  void Draw_Tracking(SDC& dc) override;
  void Exec_ApplyStyleToParts() override;
  ksDragTracker* Exec_BeginDrag(event_mouse& event) override;
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  UINT Qry_ContextMenuId() const override;
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  UINT Qry_HintText(std::string& text) const override;
  bool Qry_CommandEnabled(UINT command, std::string& text) override;
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  kShape* Qry_FindById(const DWORD* path, int index, int count) override;
  kShape* Qry_FindByIdDeep(const DWORD* path, int index, int count) override;
  CHandlePoint* Qry_HitHandle(const SPoint& point, kDrawWndContext& context) override;
  std::unique_ptr<kShape> Clone() const override;
  bool Qry_CollectIds(std::vector<DWORD>& ids) const override;
  UINT Qry_PropertyDialogId() const override;
  UINT Qry_TypeNameId() const override;
  bool Qry_IsCompound() const override;
  bool Qry_IsSymbolic() const override;
  bool Qry_CanArrange() const override;

private:
  // The double written as 0.0 (skipped on load) and the reserved byte; loading recalculates.
  void SerializeReserved(CArchive& ar);
  // The follow-up of a member list or contents read from an archive.
  void Exec_AfterLoad();
  // The lines of the member list in list order.
  std::vector<flLine*> Qry_LineMembers() const;
  // The selected member while it is being dragged, or null.
  kShape* Qry_DraggedMember() const;
  // Removes the selected member (a line with its tags) and records it; nothing for a line of a
  // layout with two lines or fewer.
  void Exec_DeleteSelected(kShape& member, event_keyboard& event, ICmdMachine& machine);
  // The end of a member's drag, recorded on the layout as one step.
  void Exec_EndMemberDrag(kShape& member, event_mouse& event, ICmdMachine& machine);

  feColl m_members;
  BYTE m_reserved = 0;
  cfRect m_boundsRect;
  SRect m_paintedBounds;
  std::vector<olLn> m_segments;
};
