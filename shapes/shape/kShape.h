#pragma once
// The base of every object of the drawing model (basic shapes, symbols, line shapes, streets,
// structures, form items, layers and drawings): an identifier, a flag word, a property map of 16-bit
// property numbers to texts, an embedded style chain, its archive form, and the virtual interface
// through which layers, commands, windows and exporters handle any object without knowing its
// family. The base answers every query with "nothing": the zero rectangle, 0, empty text, null
// copies and a distance that is never near.
//
// Rectangles are world rectangles (y up, top not below bottom); "meets" includes touching edges.
// Objects the interface hands out as std::unique_ptr belong to the caller.

#include "afx/CObject.h"
#include "afx/GlobalBlock.h"
#include "afx/WinRecords.h"
#include "afx/WinTypes.h"
#include "core/seams/model/IShape.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"
#include "shapes/styles/kStyle.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CHandlePoint;
class ICmdMachine;
class IEditingLayer;
class IDrawing;
class SDC;
class SMatrix;
class XmlCursor;
class event_OLEDrag;
class event_cmd;
class event_cmdBtn;
class event_drawWndState;
class event_keyboard;
class event_mouse;
class event_shapeAttrib;
class kCfWrap;
class kDgmScale;
class kDrawWndContext;
class kLayer;
class kLnWrap;
class kMultShapePath;
class kRect;
class kShapeColl;
class kShapePath;
class ksDragTracker;
class ksText;
struct CmdRequest;
struct ShapeFlagRow;
struct kBroadcastResources;
struct kParentResources;
struct kSearchRequest;

class kShape : public CObject, public IShape {
  DECLARE_SERIAL(kShape)

public:
  // The member schema of the archive form; the class schema written with the class record is 1.
  static constexpr BYTE kSchema = 5;
  // The module's cursor resource for moving and hovering.
  static constexpr int kMoveCursor = 0x1015;
  // What Qry_Distance answers when the object has no outline.
  static constexpr double kFarAway = 2147483647.0;
  // The saved copy of a property n is stored under (n + kSavedCopyOffset) mod 65536.
  static constexpr WORD kSavedCopyOffset = 34464;
  // Form row placement texts; 508 is snapshotted, a non-empty 509 keeps the object off paper and forms.
  static constexpr WORD kPropRowPlacement = 508;
  static constexpr WORD kPropRowHidden = 509;
  static constexpr WORD kPropShapeText = 510;

  using PropertyMap = std::map<WORD, std::string>;
  using ScriptHandlerMap = std::map<int, std::string>;
  // Two ends of a gradient handle line.
  using Line = std::pair<SPoint, SPoint>;

  // Identifier 0, an empty style head, edit state 0, flags 0, both maps empty.
  kShape();
  ~kShape() override;
  kShape(const kShape&) = delete;
  kShape& operator=(const kShape&) = delete;

  // The archive form of the kShape part: member schema 5, identifier, has-flags byte (+ flags),
  // property map in ascending number order, style head with its chain. Loading accepts any schema
  // (above 5 read like 5; 3 and 4 like 5; 1 skips a 32-bit value instead of flags and map; 0 and 2
  // hold identifier and style only), clears flags and map first, and finishes with the post-load
  // steps: InheritPFC sets the style's follow-fill bit; below 3 the legacy annotation conversion;
  // below 4 HideInDgmEditor adds SuppressPrint; below 5 showResizeHandles is set.
  void Serialize(CArchive& ar) override;

  // --- Storage and identity ---
  // The geometric state alone, for undo snapshots of geometric edits; the base has none.
  virtual void SerializeContents(CArchive& ar);
  // The drawing XML form, written into (storing) or read from the children of the cursor's parent, the
  // element named by the object's class: here "ShapeCore" ("Version" 5, "Id", "Flags", "ShapeStyle",
  // "ShapePropertyList"). Families add their own core after calling this. Reading clears the edit
  // state, and sets the style's follow-fill bit when flag set 1 has bit 1.
  virtual void XmlWrite(XmlCursor& xml, bool storing);
  // The SVG form for the web diagram editor; the base writes nothing.
  virtual void SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag);
  virtual kShape* Qry_Shape() { return this; }

  // --- Events ---
  virtual void Ntfy_event(event_cmdBtn& event);
  virtual void Ntfy_event(event_drawWndState& event);
  virtual void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine);
  virtual void Ntfy_event(event_OLEDrag& event, ICmdMachine& machine);
  virtual void Ntfy_event(event_cmd& event, ICmdMachine& machine);
  virtual void Ntfy_event(event_mouse& event, ICmdMachine& machine);
  virtual void Ntfy_event(event_keyboard& event, ICmdMachine& machine);

  // --- Creation, selection and membership notifications ---
  // True when creation ends with this step; the base ends at the first.
  virtual bool Exec_CreateStep(event_mouse& event, ICmdMachine& machine);
  // How the creation ended once Exec_CreateStep answered true: 1 abandoned, 2 finished.
  virtual int Qry_CreateResult() const { return 2; }
  virtual void Ntfy_selected(kDrawWndContext& context);
  virtual void Ntfy_reselected(kDrawWndContext& context);
  // Drops the handle cache.
  virtual void Ntfy_deselected(kDrawWndContext& context);
  // Families that report a change increment `linkCounter`.
  virtual void Ntfy_added(kDrawWndContext& context, int& linkCounter, const kShapePath& path);
  virtual void Ntfy_deleted(kDrawWndContext& context, int& linkCounter, const kShapePath& path);
  virtual void Ntfy_reinserted(kDrawWndContext& context, int& linkCounter, const kShapePath& path);
  virtual void Ntfy_editCancel(kDrawWndContext& context);
  // Selects the member at path[depth + 1] and lets it go on while that depth is below `last`; the
  // containers implement it, the base selects nothing.
  virtual void Exec_SelectPath(const std::vector<DWORD>& path, int depth, int last, kDrawWndContext& context);
  // Runs the handler the script-handler map names for the event through the document's script
  // manager, when the document's scripts are ready; nothing otherwise.
  virtual void Exec_ScriptEvent(int eventNumber, const kParentResources& resources);
  // Invalidates the object's invalidation rectangle of that flag (its bounds when the window paints
  // through no SDC) in the window.
  void Exec_InvalidateIn(kDrawWndContext& context, int flag) const;
  // The model's move or turn (kind, title, offset, angle, centre) for every dependent of a structure
  // that the drawing finds, that follows structures and that is not itself selected.
  void Exec_CarryToDependents(ICmdMachine& machine, const CmdRequest& model) const;
  // Both invalidate the object's invalidation rectangle (flag 0) in the window.
  virtual void Ntfy_inserted(const kShapePath& path, kDrawWndContext& context);
  virtual void Ntfy_removed(kDrawWndContext& context);

  // --- Geometry ---
  virtual void Exec_Transform(const SMatrix& matrix);
  virtual void Exec_Scale(double factor);
  // Moves the centre of the bounds onto the point.
  virtual void Exec_MoveTo(const SPoint& point);
  // Moves the object so that that edge of its bounds lies at the coordinate.
  virtual void Exec_AlignTop(std::int32_t y);
  virtual void Exec_AlignBottom(std::int32_t y);
  virtual void Exec_AlignLeft(std::int32_t x);
  virtual void Exec_AlignRight(std::int32_t x);
  virtual void Exec_Offset(const SPoint& delta);
  virtual void Exec_MoveToward(const SPoint& reference, const SPoint& target, double distance);
  // Exec_RotateAround the centre of the bounds.
  virtual void Exec_Rotate(double radians);
  virtual void Exec_RotateAround(double radians, const SPoint& centre);
  // Exec_FlipHorzAbout the middle x of the bounds.
  virtual void Exec_FlipHorz();
  virtual void Exec_FlipHorzAbout(std::int32_t x);
  // Exec_FlipVertAbout the middle y of the bounds.
  virtual void Exec_FlipVert();
  virtual void Exec_FlipVertAbout(std::int32_t y);
  // A command (a kCmd) has changed the object in the layer; both come as objects, as they belong to
  // later subsystems. Either may be null.
  virtual void Ntfy_figureChanged(CObject* command, CObject* layer);
  // The rectangle a shape being drawn now spans (ksDrawTracker::Exec_NotifyRect); false.
  virtual bool Ntfy_figureChanged(const SRect& rect);

  // --- Painting and grips ---
  // Draw when the invalidation rectangle (flag 0, or flag 1 when that is the zero rectangle)
  // meets the clip rectangle.
  virtual void Draw_IfVisible(SDC& dc, const SRect& clip);
  virtual void Draw(SDC& dc);
  virtual void Draw_Overlay(SDC& dc);
  // Draw_Handles under the test of Draw_IfVisible.
  virtual void Draw_SelectedIfVisible(SDC& dc, const SRect& clip);
  virtual void Draw_Handles(SDC& dc);
  // Builds the grip-handle cache (ksHandleCache) when the chain has none.
  virtual void Exec_BuildHandles(SDC& dc);
  // Unlinks and deletes the handle cache.
  virtual void Exec_DropHandleCache();
  // The style chain drops its handle cache.
  virtual void Exec_ResetHandles();
  // Marks that handle active in the handle cache, when there is one.
  virtual void Exec_SetActiveHandle(int handleIndex);
  virtual void Draw_Tracking(SDC& dc);
  // Draw_Tracking.
  virtual void Draw_TrackingAll(SDC& dc);
  // Draw.
  virtual void Draw_Print(SDC& dc);
  // Draw.
  virtual void Draw_Export(SDC& dc);
  virtual void Draw_Background(SDC& dc);
  // Draw_Overlay.
  virtual void Draw_OverlayPrint(SDC& dc);
  virtual void Ntfy_zoomChanged();
  virtual void Exec_ApplyStyleToParts();
  // kStyle::Assign of this style from the given one.
  virtual void SetStyle(const kStyle& style);
  // True when the new object was added to the machine; false when it is too small to keep.
  virtual bool Exec_FinishCreate(event_mouse& event, ICmdMachine& machine, int flag);
  // The default drag moves the object while a drag tracker is in its style chain. Exec_BeginDrag
  // inserts a tracker of mode 1 (move) at the button-down point unless there is one, and answers it.
  virtual ksDragTracker* Exec_BeginDrag(event_mouse& event);
  // Erases the feedback; without a tracker false. Otherwise invalidates the start rectangle, adds a
  // kCmdDrag (title 7103) holding the snapshot taken at the start, drops the tracker and answers true.
  virtual bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine);
  // Erases the feedback, snaps a Control rotation-handle drag (mode 14) to 15 degrees about the start
  // centre, Exec_DragTo the point and draws the feedback again.
  virtual void Exec_DragMove(event_mouse& event, kShape* shape);
  // In mode 1: translates by the point minus the tracker's last point, which becomes the point.
  // Other modes belong to the families.
  virtual void Exec_DragTo(const SPoint& point, kShape* shape);
  virtual void Exec_Reorder();
  // The keyed notifications of a workbook, compared with case: "SYMB_COLOR_INHERIT",
  // "TEXTBKCOLOR_UNINHERIT", "TxtSize", "FIX_TEXT_HEIGHT", "ZERURIZ_PRESAV", "GUIDS_PRE_REPLACE" and
  // "GUIDS_NOW_REPLACE" (kShapeBroadcast.cpp); any other key does nothing.
  virtual void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources);
  // The two steps of renewing GUIDs for Guid (60) when the broadcast carries a map and Guid is set:
  // "GUIDS_PRE_REPLACE" maps the GUID to a new one, "GUIDS_NOW_REPLACE" takes a non-empty mapping.
  void Exec_ReplaceGuid(const std::string& key, kBroadcastResources& resources);
  // On a full-size drawing, a point-sized font height (0 or below) becomes the positive logical
  // length of that many twips and is answered; a logical height is answered unchanged. 0 off full
  // size or without a text component with a font.
  int Exec_FixTextHeight(const kDgmScale& scale);
  // A form row operation (3 removed, 5 inserted, 6 expanded, 7 collapsed, 8 resized) at the row of
  // the dotted key `rowKey`, `amount` logical units high: moves, renumbers and collapses the object
  // by its own row key (property 508) through the row-key services; an object of a removed row is
  // appended to `paths` as [layer id, object id] for the caller to delete. `layer` is the layer
  // that holds the object (a layer is a kShape); `ignored` is not read.
  virtual void Exec_FormRowLayout(int kind, const std::string& rowKey, void* ignored, std::int32_t amount,
                                  kShape* layer, kMultShapePath* paths);
  // Adds a clone moved by the displacement to the layer, unselected; nothing without a layer or for
  // a class that cannot clone.
  virtual void Exec_DuplicateAt(IEditingLayer* layer, const SPoint& displacement);
  // Stores the text of property 508 as its saved copy (34972); removes the copy when 508 is empty.
  virtual void Exec_SnapshotProperty();
  // Appends the numbers of the properties that hold the object's texts; the base has none.
  virtual void Qry_TextPropertyIds(std::vector<WORD>& ids) const;
  // Positions the form-set document inside the object's item "propertyList" under
  // sceneList/form/layerList/layer/itemList, matched by their "name" attributes; create mode adds the
  // missing layer path and always a new item element. False for an empty item name,
  // "SlideSelector", or a path that is not found (read) or cannot be made (create).
  bool Qry_ZerurizItemElement(const kParentResources& resources, const std::string& layerName, XmlCursor& document,
                              bool create) const;
  // Adds one element per text property with a key name: "FsetText" and a "LocText" child holding
  // the text.
  void Exec_WriteZerurizTexts(const kParentResources& resources, const std::string& layerName,
                              XmlCursor& document) const;
  // Sets the properties named by the item's "LocText" elements: a text found in `texts` is replaced
  // by its entry, any other is applied only with `applyAll`; 510 goes through SetText on the named
  // layer and is skipped for form items of a casebook (DocType 7).
  void Exec_ReadZerurizTexts(const kParentResources& resources, const std::string& layerName, XmlCursor& document,
                             const std::map<std::string, std::string>& texts, bool applyAll);

  // --- Identity, descriptions and commands ---
  virtual DWORD Qry_Id() const { return m_id; }
  // 0: no menu.
  virtual UINT Qry_ContextMenuId() const;
  // Street components, curb returns and intersections answer true; collections skip them when they
  // report a neighbour.
  virtual bool Qry_IsStreetPart() const;
  // Pairs of a key, "=" and a value, each ended by ";"; empty for the base.
  virtual std::string Qry_Measurements(const std::string& request) const;
  virtual DWORD Qry_LinkedShapeId() const;
  // The identifier of another object of the same layer that this one refers to (a custom list marker
  // that labels it); 0 for none. Run-time only: never stored or copied.
  DWORD Qry_ReferencedShapeId() const { return m_referencedShapeId; }
  void SetReferencedShapeId(DWORD id) { m_referencedShapeId = id; }
  virtual std::string Qry_FigureKind() const;
  // The meaning of the two integers belongs to the families; the base writes nothing.
  virtual void Exec_WriteMeasurements(std::ostream& out, int first, int second) const;
  // The measurement readout at the drawing's scale, which the layer writes for its only selected
  // object or the one being drawn; the base writes nothing.
  virtual void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const;
  // What Exec_WriteMeasurements writes with the same integers, in fixed notation with precision 1.
  virtual std::string Qry_Description(int first, int second) const;
  // The string number of the hint; 0 for none.
  virtual UINT Qry_HintText(std::string& text) const;
  // Whether the command applies to the object: the rotations (192, 211, 33148 to 33156) while
  // neither PositionLocked nor a street part and rotation is enabled; flips, ordering, properties,
  // Copy and Cut always; anything else not. The text is never written.
  virtual bool Qry_CommandEnabled(UINT command, std::string& text);
  virtual kShape* Qry_DropTarget(event_OLEDrag& event);
  virtual kShape* Exec_Drop(event_OLEDrag& event);
  // While the style chain holds a draw tracker.
  virtual bool Qry_IsCreating() const;
  // While the style chain holds a drag tracker.
  virtual bool Qry_IsDragging() const;

  // --- Bounds, visibility and hit tests ---
  // Qry_Bounds.
  virtual SRect Qry_DeviceBounds(SDC& dc) const;
  // The zero rectangle.
  virtual SRect Qry_Bounds() const;
  // Qry_DeviceBounds.
  virtual SRect Qry_InvalidBounds(SDC& dc, int flag) const;
  virtual bool Qry_NeedsDraw(SDC& dc, const SRect& clip) const;
  // Form output (the context's output or form entry flag) hides an object with a non-empty
  // property 509 or HideInFrmEditor; the diagram editor (its editor flag) hides one being dragged
  // or with HideInDgmEditor; anything else is drawn.
  virtual bool Qry_VisibleForPass(SDC& dc) const;
  // Qry_NotDragging and the invalidation rectangle (flag 0) meets the clip rectangle.
  virtual bool Qry_NeedsTracking(SDC& dc, const SRect& clip) const;
  // While the style chain holds no drag tracker.
  virtual bool Qry_NotDragging(SDC& dc) const;
  // False when SuppressPrint is set or property 509 is not empty.
  virtual bool Qry_Printable(SDC& dc) const;
  // Unless SuppressPrint is set: a zero rectangle becomes the invalidation rectangle, any other is
  // widened to include it.
  virtual void Exec_UnionInvalidBounds(SDC& dc, int flag, SRect& bounds) const;
  virtual bool Qry_HasText() const;
  virtual bool Qry_HasSymbolText() const;
  // The rectangle that shaded (fill types 5 to 7) and gradient (21, 22) fills are laid out in;
  // false for any other fill or none.
  virtual bool Qry_FillRect(kRect& rect) const;
  virtual void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles);
  // The bounds lie inside the rectangle, edges included.
  virtual bool Qry_IsInside(const SRect& rect) const;
  // The bounds meet the rectangle.
  virtual bool Qry_Intersects(const SRect& rect) const;
  // The centre of the bounds.
  virtual SPoint Qry_Center() const;
  // The tolerance, raised to at least (line profile / 2) + 1, exceeds Qry_Distance.
  virtual bool Qry_IsNear(const SPoint& point, double tolerance) const;
  // kFarAway.
  virtual double Qry_Distance(const SPoint& point) const;
  virtual std::int32_t Qry_CenterX() const;
  virtual std::int32_t Qry_CenterY() const;
  virtual bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context);
  // `path` holds `count` identifiers from the drawing down, `index` of them consumed; the base
  // answers itself when the whole path is consumed, else null.
  virtual kShape* Qry_FindById(const DWORD* path, int index, int count);
  virtual kShape* Qry_FindByIdDeep(const DWORD* path, int index, int count);
  // The last cached handle under the point; the cache is built first (Exec_BuildHandles) when
  // missing and the window paints through a drawing context. Null when there is none.
  virtual CHandlePoint* Qry_HitHandle(const SPoint& point, kDrawWndContext& context);

  // --- Copies, names and texts ---
  // A new object of the same class and state; null for the base.
  virtual std::unique_ptr<kShape> Clone() const;
  // Clone, then SetStyle and Exec_Transform on the clone.
  virtual std::unique_ptr<kShape> Qry_CloneStyled(const kStyle& style, const SMatrix& matrix) const;
  // Clone.
  virtual std::unique_ptr<kShape> Exec_Explode();
  virtual std::unique_ptr<kShape> Exec_MakeIcon(std::int32_t width, std::int32_t height, const ksText& textStyle);
  // Appends the identifier; true.
  virtual bool Qry_CollectIds(std::vector<DWORD>& ids) const;
  virtual UINT Qry_PropertyDialogId() const;
  virtual UINT Qry_TypeNameId() const;
  // The string of Qry_TypeNameId; empty for 0.
  virtual std::string Qry_TypeName() const;
  // The text of the style chain's text component; empty without one.
  virtual std::string GetName() const;
  virtual std::string Qry_Text(int line) const;
  // 0x1000000: not set.
  virtual COLORREF Qry_TextColor(int line) const;
  // The stored text, empty when absent; for 10 and 11 every "~" reads as CR LF, and an absent 510
  // answers GetName.
  std::string Qry_Property(WORD number) const override;
  // The symbol of SymbolPath (505) has a ring order above 0 in the symbol dictionary.
  virtual bool Qry_IsRingMember() const;
  // A new symbol of the next (previous) member of the dictionary ring at the scale, with its
  // SymbolPath; null, with an ERR record from "shapeBase" unless the symbol is in no ring, when any
  // step fails.
  virtual std::unique_ptr<kShape> Qry_RingNext(const kDgmScale& scale) const;
  // A new symbol of the "Rings.ini" member `step` places from this one in the ring named by Ring
  // (20), the first member when this one is not found; null when the ring is empty or the member
  // does not load. Logs nothing; the symbol has no SymbolPath.
  virtual std::unique_ptr<kShape> Qry_RingAt(const kDgmScale& scale, std::int32_t step) const;
  virtual std::unique_ptr<kShape> Qry_RingPrev(const kDgmScale& scale) const;
  // The members of the object's "Rings.ini" ring and the object's index among them by Source (32):
  // the last entry ending with it, else the first ending with its file name; -1 when none.
  int Qry_RingMembers(std::vector<std::string>& members) const;

  // --- Kind queries ---
  virtual bool Qry_IsStructure() const;
  // True.
  virtual bool Qry_FollowsStructure() const;
  virtual bool Qry_IsCompound() const;
  // kMoveCursor.
  virtual int Qry_MoveCursor() const;
  virtual int Qry_HoverCursor() const;
  virtual kShape* Qry_Self() { return this; }
  virtual kLayer* Qry_AsLayer();
  virtual kCfWrap* Qry_AsCfWrap();
  virtual kLnWrap* Qry_AsLnWrap();
  virtual bool Qry_IsLayer() const;
  virtual bool Qry_IsSymbolic() const;
  // Whether the object takes part in arranging a layer's objects in rows; false.
  virtual bool Qry_CanArrange() const;
  // True.
  virtual bool Qry_RotateEnabled() const;

  // --- Attribute pages and flags ---
  // The property numbers and flags the property sheet offers for an object on the layer of that
  // name ("Form Lines", "Form Entry" and "Symbol" compared exactly), in the sheet's order.
  virtual void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                             std::vector<ShapeFlagRow>& flags) const;
  // When a lower-cased copy of GetName contains the request's text: appends
  // "location|label|text" (label: Label, else the type name, else the class name) and answers
  // true. An empty text never matches.
  virtual bool Qry_MatchName(kSearchRequest& request, const std::string& location);
  // map[number] = the property's text (empty when absent).
  void Exec_CopyPropertyToMap(WORD number, PropertyMap& map) const;
  // Sets every property of the map; an empty text removes it, number 0 is skipped.
  void Exec_ApplyPropertyMap(const PropertyMap& map);
  // A packed bottom-up DIB (40-byte header, colour table, rows) of `width` x `height` pixels at the
  // display's depth (24 bits without a display): the background with a border, the object fitted
  // into it with a 3-pixel margin. Null for a size that makes no bitmap.
  GlobalBlock Exec_RenderToDib(const kDgmScale& scale, int width, int height, COLORREF background, COLORREF border);
  // Moves a centre gradient's centre (fill types 21, 22) to the point; other fills stay.
  void Exec_SetGradientCentreAt(const SPoint& point);
  // Set 1: the flags ANDed with the mask; a set Qry_FlagSet reports: that word ANDed with the mask;
  // any other set: 0.
  DWORD Qry_Flag(int flagSet, DWORD mask) const override;
  // Sets or clears the mask bits of set 1 or of the set Qry_FlagSet reports; nothing for others.
  void SetFlag(int flagSet, DWORD mask, bool on) override;
  // Makes this object's style, flags, edit state and properties those of the other, and the word of
  // its own flag set when the other reports the same set; the identifier and the script handlers
  // stay.
  virtual void Exec_CopyFrom(const kShape& other);
  // The number of the class's own flag set with `word` pointing at it; -1 (word untouched) for none.
  virtual int Qry_FlagSet(DWORD*& word);
  virtual void SetId(DWORD id) { m_id = id; }

  // --- Copies that collections make of their members ---
  // The copy a deep collection copy makes: symbols copy themselves member by member; the base
  // clones.
  virtual std::unique_ptr<kShape> Qry_DeepCopy() const;
  // The restyled, transformed copy a collection copy makes: the base first hands one
  // Qry_CloneStyled copy to `second` (when given; a null copy is skipped) through its AddTail, then
  // returns another; symbols make their own styled copy.
  virtual std::unique_ptr<kShape> Qry_StyledCopy(const kStyle& style, const SMatrix& matrix, kShapeColl* second) const;

  // --- Operations shared by the families ---
  // The identifier pushed on the machine's path while the object handles the event.
  void Dispatch(event_keyboard& event, ICmdMachine& machine);
  void Dispatch(event_mouse& event, ICmdMachine& machine);
  void Dispatch(event_cmd& event, ICmdMachine& machine);
  void Dispatch(event_OLEDrag& event, ICmdMachine& machine);
  // All identifiers pushed while the object handles the attribute event.
  void Dispatch(const std::vector<DWORD>& ids, event_shapeAttrib& event, ICmdMachine& machine);
  // Gives the text component the text, creating it first when missing from the drawing's text style
  // along the path: its font when set, else the default font, and its alignments when set, else 1
  // and 1. Without a drawing the defaults are used.
  void SetText(IDrawing* drawing, const std::vector<DWORD>& path, const std::string& text);
  // Sets the font height of the text component from a setting text: a bare number is points (1 to
  // 72), a point word a point size, any other unit word a length parsed with the scale (inches, or
  // centimetres when metric, by default). False, with the font unchanged, without a text component
  // or for a text that does not read.
  bool Exec_SetTextHeightText(const std::string& text, const kDgmScale& scale);
  // The text component; when missing, one is made as SetText makes it. Null when none can be had.
  ksText* Exec_EnsureTextComponent(IDrawing* drawing, const std::vector<DWORD>& path);
  // Paints the object in the highlight style of drop targets.
  void Draw_Highlight(SDC& dc);
  // With a fill rectangle: the line joining the midpoints of its sides 0 and 2, the line from
  // corner 0 to corner 3 and the line from corner 1 to corner 2, and true; otherwise false with
  // the lines untouched.
  bool Qry_GradientLines(Line& middle, Line& first, Line& second) const;
  // While the event's drawing shows its alignment lines: snaps the point so that a moved edge (mode
  // 1: left, right, top, bottom, first qualifying line wins) or the point itself (modes 2, 3, 5, 6)
  // lies under 4 device pixels from a line onto it.
  void Exec_SnapToAlignLines(event_mouse& event, ksDragTracker& tracker);
  // The bodies of the base input handlers. Mouse: only the context-menu request (kind 5), answered
  // with the object's menu or else a style sheet command. Keys: Control turns (Left, Right), aligns
  // text (1 to 6, L) and toggles the font (B, I, U); otherwise arrows move, Delete deletes, Tab
  // selects the next object and F5 steps the text through its Class list; characters edit the name.
  // The Control and Shift keys are read when the event is handled.
  void Exec_MouseEvent(event_mouse& event, ICmdMachine& machine);
  void Exec_KeyboardEvent(event_keyboard& event, ICmdMachine& machine);
  // Deletion, text editing, flips, rotations, alignment, ordering, properties and paste; a street
  // part handles only the properties.
  void Exec_CmdEvent(event_cmd& event, ICmdMachine& machine);
  // Sets the keyword's setting and adds a kCmdMorphShape holding the whole object as it was; an
  // unknown keyword, or a property or flag already as asked, changes nothing and adds nothing.
  void Exec_AttribEvent(event_shapeAttrib& event, ICmdMachine& machine);

  // --- Identity, properties and snapshots ---
  // At least eight decimal digits with leading zeros.
  std::string Qry_IdText() const;
  // A number whose low 16 bits are 0 is ignored (the parameter keeps only those bits); an empty
  // text removes the entry.
  void SetProperty(WORD number, const std::string& text) override;
  // SetProperty of the number written with "%d".
  void SetPropertyInt(WORD number, int value);
  // The number the property's text (as Qry_Property answers it) starts with, clamped to the 32-bit
  // range; 0 when it is absent or does not start with a number.
  int Qry_PropertyInt(WORD number) const;
  // Qry_Property of the number's saved copy.
  std::string Qry_SavedProperty(WORD number) const;
  static WORD SavedCopyNumber(WORD number) { return static_cast<WORD>(number + kSavedCopyOffset); }
  // Replaces the whole property map by a copy of the other's.
  void CopyProperties(const kShape& other);
  const PropertyMap& Qry_Properties() const { return m_properties; }
  // The raw flag word of set 1.
  DWORD Qry_Flags() const { return m_flags; }
  DWORD Qry_EditState() const { return m_editState; }
  void SetEditState(DWORD state) { m_editState = state; }
  // The bits of the mask that are set in the edit state.
  DWORD Qry_StateFlag(DWORD mask) const { return m_editState & mask; }
  kStyle& Qry_Style() { return m_style; }
  const kStyle& Qry_Style() const { return m_style; }
  ScriptHandlerMap& Qry_ScriptHandlers() { return m_scriptHandlers; }
  const ScriptHandlerMap& Qry_ScriptHandlers() const { return m_scriptHandlers; }
  // Turns the key=value items of the style's annotation into properties and flags, as files of
  // member schemas below 3 kept them, then unlinks and deletes the annotation component.
  void Exec_ConvertLegacyAnnotation();

  // SerializeContents into a new block, owned by the caller.
  GlobalBlock SaveToGlobalMem();
  // SerializeContents back from the block; a null block does nothing. The block stays the caller's.
  void LoadFromGlobalMem(const GlobalBlock& block);

protected:
  // Adds a new object beside the one being handled (5559 "Add Shape."), inserted, selected when
  // asked: the path names the layer and identifier 0, as the object has none yet.
  static void Exec_AddNewShape(ICmdMachine& machine, std::unique_ptr<kShape> shape, bool select);

private:
  DWORD m_id = 0;
  kStyle m_style;
  DWORD m_editState = 0;
  DWORD m_flags = 0;
  PropertyMap m_properties;
  DWORD m_referencedShapeId = 0;
  // Never stored or copied.
  ScriptHandlerMap m_scriptHandlers;
};

// The font and alignments in effect along the path: the drawing's merged text style where it sets
// them, else the default font record and alignments 1 and 1.
void Qry_EffectiveTextStyle(IDrawing* drawing, const std::vector<DWORD>& path, LOGFONT& font, BYTE& horzAlign,
                            BYTE& vertAlign);

// The object's whole Serialize in a new block, and back; a null block does nothing.
GlobalBlock SaveObjectToGlobalMem(kShape& shape);
void LoadObjectFromGlobalMem(kShape& shape, const GlobalBlock& block);
// The object with its class record in a new block; reading creates an object of the stored class
// (the caller owns it). A null block gives null.
GlobalBlock WriteShapeToGlobalMem(const kShape& shape);
std::unique_ptr<kShape> ReadShapeFromGlobalMem(const GlobalBlock& block);
