#pragma once
// One named stratum of a drawing. A layer is a shape: it is stored as one, takes transformations,
// styles, painting calls and notifications like one, and passes them on to the shapes it owns. Its
// members live in a shape manager whose list order is the z-order (head = back, painted first; tail
// = front, painted last) and which keeps the selection and the focus. Beside them the layer holds
// the transient objects of editing: the shape the current drawing tool is creating (the pending
// shape, never a member) and the rubber band of an area selection.
//
// Layers named "Form Rows", "Form Entry", "Field Measurements" and "Symbol" are repaired after
// loading; "Symbol" also places its gradient and passes its fill colour to its members. The street
// layer ("Streets") and the icon layers derive from this class.

#include "core/base/kResult.h"
#include "shapes/collections/kShapeManager.h"
#include "shapes/seams/IEditingLayer.h"
#include "shapes/seams/ILayerName.h"
#include "shapes/seams/ISelectionPathLayer.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CObject;
class ICmdMachine;
class IDrawing;
class IFormEntryControl;
class SDC;
class kDgmScale;
class kDrawWndContext;
class kAttachColl;
class kDrawing;
class kEvidLink;
class kWrkBk;
class XmlCursor;
class kMultShapePath;
struct kParentResources;

class kLayer : public kShape, public ILayerName, public IEditingLayer, public ISelectionPathLayer {
  DECLARE_SERIAL(kLayer)

public:
  // The layer's own record schema; the class schema written with the class name is 1.
  static constexpr BYTE kSchema = 3;
  // The layer flag word is flag set 3.
  static constexpr int kFlagSet = 3;
  // Fill colour values that mean "no colour".
  static constexpr COLORREF kNoColour = 0xFFFFFFFF;
  static constexpr COLORREF kUnsetColour = 0x1000000;

  // An empty name (or the given one), no members, layer flags 0, no pending objects.
  kLayer();
  explicit kLayer(const std::string& name);
  // Default fields, then operator=.
  kLayer(const kLayer& other);
  // Itself: nothing. Otherwise the name, clones of the other's members with their identifiers, no
  // selection or focus, the layer flags, the kShape part (Exec_CopyFrom); the pending shape and the
  // rubber band are deleted and the pending tool is 0.
  kLayer& operator=(const kLayer& other);
  ~kLayer() override;

  // --- Archive ---
  // Schema byte 3; the layer flags as a presence byte and, when it is 1, the word (not read below
  // schema 2); the kShape record; the manager's record; the name. Loading clears the flags first
  // and repairs old settings by the name afterwards (ApplyLoadRepairs).
  void Serialize(CArchive& ar) override;
  // After "ShapeCore": "LayerCore" ("Version" 3, "Name", "Flags" the layer flags, "ShapeList" of the
  // members, ShapeListXml.h).
  void XmlWrite(XmlCursor& xml, bool storing) override;
  // A group named after the layer holding its shapes in order; an empty layer is left out, except
  // "Symbols", which the web diagram editor expects even empty.
  void SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag) override;
  // The manager's record only.
  void SerializeContents(CArchive& ar) override;
  // The settings of old files brought up to date, by the name compared without regard to case.
  void ApplyLoadRepairs();

  // --- Names ---
  std::string GetLayerName() const override { return m_name; }
  const std::string& Qry_Name() const { return m_name; }
  void SetLayerName(const std::string& name) { m_name = name; }
  // 1 when the name is "Field Measurements" exactly.
  bool IsFieldMeasurementsLayer() const;

  // --- kShape operations passed to the members ---
  void Exec_Transform(const SMatrix& matrix) override;
  // Scales the layer's own style, then every member, then Exec_ApplyStyleToParts.
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Exec_FlipHorzAbout(std::int32_t x) override;
  void Exec_FlipVertAbout(std::int32_t y) override;
  void Exec_DropHandleCache() override;
  void Exec_ResetHandles() override;

  // --- Painting passes: members back to front under a state guard of the layer's style ---
  void Draw(SDC& dc) override;
  void Draw_IfVisible(SDC& dc, const SRect& clip) override;
  void Draw_Overlay(SDC& dc) override;
  void Draw_Export(SDC& dc) override;
  void Draw_Background(SDC& dc) override;
  void Draw_OverlayPrint(SDC& dc) override;
  // Selection feedback: outlines in green, then the grips in device units. Selected members that
  // are being dragged (Draw_Handles) or not to be tracked (Draw_SelectedIfVisible) are left out.
  void Draw_Handles(SDC& dc) override;
  void Draw_SelectedIfVisible(SDC& dc, const SRect& clip) override;
  // Paints the members with the identifiers in their order; false when one of them is missing (the
  // others are painted).
  bool Draw_ShapesById(SDC& dc, const std::vector<DWORD>& ids);

  // --- Style inheritance ---
  // The members receive the parent style merged with the layer's own settings; the layer's own
  // style takes the parent as its parent.
  void SetStyle(const kStyle& parent) override;
  void Exec_ApplyStyleToParts() override;

  // --- Input: the layer's editing state machine ---
  using kShape::Ntfy_event;
  // The pending shape's creation, the rubber band of an area selection, grabbing, dragging and
  // copying the selection, clicks, context menus and the form entry window's clicks.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // Escape, F7, Tab, scrolling a form page, the rotation shortcuts, and keys for the selection.
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  // Handle caches and the drag feedback around scrolling, resizing and leaving the drawing.
  void Ntfy_event(event_drawWndState& event) override;

  // --- Notifications ---
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;

  // --- Bounds, hits and lookups ---
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  void Exec_UnionInvalidBounds(SDC& dc, int flag, SRect& bounds) const override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  bool Qry_MatchName(kSearchRequest& request, const std::string& location) override;
  // The layer itself when the path is consumed; otherwise the member path[index] continues at
  // index + 1. Null when no member has that identifier or the index lies outside the path.
  kShape* Qry_FindById(const DWORD* path, int index, int count) override;
  kShape* Qry_FindByIdDeep(const DWORD* path, int index, int count) override;
  std::unique_ptr<kShape> Clone() const override;
  // With exactly one selected member: the layer's identifier, then what the member appends; true.
  bool Qry_CollectIds(std::vector<DWORD>& ids) const override;
  kLayer* Qry_AsLayer() override { return this; }
  bool Qry_IsLayer() const override { return true; }
  // 3 and the layer flag word.
  int Qry_FlagSet(DWORD*& word) override;
  DWORD Qry_LayerFlags() const { return m_layerFlags; }

  // --- The layer's own virtual operations ---
  // Every member, back to front, is told Ntfy_inserted with the path (parent, layer, member); the
  // answer of the last one (0 for an empty layer).
  virtual int Ntfy_activate(kShape* parent, kDrawWndContext& context);
  // Empties the selection, tells every member Ntfy_removed and drops the pending objects.
  virtual void Ntfy_deactivate(kDrawWndContext& context);
  // Detaches the member (null when there is none) and reports the identifier of the member that
  // followed it, for Exec_InsertShape (0: it was the last).
  virtual std::unique_ptr<kShape> Exec_RemoveShapeKeepOrder(DWORD id, DWORD& position);
  virtual std::unique_ptr<kShape> Exec_RemoveShape(DWORD id);
  // Puts the shape back before the member `position` (0: at the front), keeping its identifier.
  virtual void Exec_InsertShape(std::unique_ptr<kShape> shape, DWORD position);
  // New identifier at the front or the back; selected and focused when `select` is set. Each
  // returns the identifier.
  DWORD Exec_AddShape(std::unique_ptr<kShape> shape, bool select) override;
  virtual DWORD Exec_AddShapeAtBack(std::unique_ptr<kShape> shape, bool select);
  virtual DWORD Exec_AddShapeBehind(std::unique_ptr<kShape> shape, bool select);
  virtual DWORD Exec_BringToFront(DWORD id);
  virtual DWORD Exec_SendToBack(DWORD id);
  virtual bool Exec_MoveShapeTo(DWORD id, DWORD position);
  // Hook run after style changes; nothing for a plain layer.
  virtual void Exec_RecalcAfterEdit();
  // Rows of `columns` members, front to back; see the source. Exec_Arrange returns the column at
  // which the next member would go.
  virtual void Exec_ArrangeFitted(int ignoredA, int ignoredB, int columns, std::int32_t columnWidth, SDC& dc);
  virtual int Exec_Arrange(int ignoredA, int ignoredB, int columns, std::int32_t columnWidth, std::int32_t rowPitch);

  // Selects one level per depth along the path: this layer at depth + 1, each found member asked to
  // go on while its depth is below `last`. A depth outside the path does nothing.
  void Exec_SelectPath(const std::vector<DWORD>& path, int depth, int last, kDrawWndContext& context) override;
  // Selects the member after the one with the identifier (the first after the last).
  void Exec_SelectNextAfter(DWORD id, kDrawWndContext& context);

  // --- What shape input asks of the layer ---
  // The union of the selected members' bounds; false when nothing is selected.
  bool Qry_SelectionBounds(SRect& bounds) const override;
  // The world bounds of the selected focus member; false without one.
  bool Qry_FocusBounds(SRect& bounds) const override;
  // Clears the selection and selects the member after the shape (the first after the last).
  kShape* Exec_SelectNext(kShape& shape) override;

  // One path per selected member, in selection order: the layer's identifier, then what the member
  // collects.
  std::unique_ptr<kMultShapePath> Qry_SelectionPaths() const override;
  // The field measurement point nearest to the point among those the members offer
  // (IFieldSnapSource), by squared distance; on equal distances the earlier member's stays. False
  // when no member offers one.
  bool Qry_SnapPoint(const SPoint& point, SPoint& nearest) const;

  // --- Commands (kLayerCommands.cpp) ---
  // A command that the drawing does not handle itself: marks on the selected members, the layer's
  // properties, rotations, file insertion, the clipboard and select all; any other command goes to
  // the selected members in selection order. The machine's path names this layer.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;

  // --- The layer command console (kLayerConsole.cpp, kLayerSamples.cpp) ---
  // One typed maintenance command on this layer. The text is compared with each keyword without
  // regard to case but as a whole, so blanks around it make another text; a text holding "=" is a
  // flag assignment ("Caption=T") on the selected form items. A text that is no command does nothing.
  void Exec_LayerCommand(kDrawWndContext& context, const std::string& text);
  // The folder whose symbol metadata files "symbolsort" rewrites: "Metadata" in the symbols folder.
  static std::string SymbolMetadataFolder();

  // --- Lists of shapes ---
  // Each appended at the front (Exec_AddShapes) or prepended at the back, in array order, without
  // selection.
  void Exec_AddShapes(std::vector<std::unique_ptr<kShape>> shapes);
  void Exec_AddShapesAtBack(std::vector<std::unique_ptr<kShape>> shapes);
  // Moves every member of the other layer that is not a form item here, keeping their order.
  void Exec_TakeShapesFrom(kLayer& other);
  // Members of any of the classes (or derived), once each, in list order.
  void Qry_ShapesOfClasses(const std::vector<const CRuntimeClass*>& classes, std::vector<kShape*>& shapes) const;
  // Every form row; the array is emptied first.
  void Qry_FormRows(std::vector<kShape*>& rows) const;
  // Form rows to `rows`, every other form item to `items`.
  void Qry_FormRowsAndItems(std::vector<kShape*>& rows, std::vector<kShape*>& items) const;
  // The first member of the class (or derived) whose property equals the text without regard to
  // case, when it is a form item; null when there is none.
  kShape* Qry_ItemByProperty(const CRuntimeClass* kind, WORD number, const std::string& text) const;

  // --- Form items and rows by key, name and snapshot (kLayerFormRows.cpp) ---
  // Row keys are dotted texts ("1.2.3"); a snapshot is the property's saved copy (number + 34464).
  // The first form row whose key (508) is the text exactly.
  kShape* Qry_FormRowByKey(const std::string& key) const;
  // The row with the key when it repeats (1901 = 10); else, by its affinity (1908: 10 and 30 the next
  // rows, 40 the previous ones), the nearest repeating row whose key has the key's parent.
  kShape* Qry_AffinityRow(const std::string& key) const;
  // The repeating rows whose saved key is the snapshot key and whose key's parent is the parent
  // key; none for an empty snapshot key.
  void Qry_RowsBySnapshot(const std::string& parent, const std::string& snapshot, std::vector<kShape*>& rows) const;
  // False when the item's maximum (1110; empty reads 0) is not 0 and its repeating rows reach it.
  bool Qry_CanAddRow(const kShape& item) const;
  // The first form item named so (without regard to case), else, when asked, the first whose saved
  // name is.
  kShape* Qry_FormItemByName(const std::string& name, bool useSnapshots) const;
  kShape* Qry_ShapeByName(const std::string& name) const;
  // Every form item whose property is the text exactly.
  void Qry_FormItemsByProperty(WORD number, const std::string& text, std::vector<kShape*>& items) const;
  // Name -> identifier of every named member, and name -> value text of every form item; the later
  // of equal names wins.
  void Qry_NameIds(std::map<std::string, DWORD>& ids) const;
  void Qry_FormValuesByName(std::map<std::string, std::string>& values) const;
  // "Form!Item[*].Suffix" as the comma-separated references of the form items matching the
  // pattern; "" for a text without "[*]".
  std::string Qry_ExpandWildcardRef(const std::string& reference) const;
  // Inserts the items, in order with new identifiers, at the first member whose key sorts after the
  // key (appended when none does).
  void Exec_ApplyFormRowKey(std::vector<std::unique_ptr<kShape>> items, const std::string& key);
  // Each member lying in a row (centre of its bounds, edges included) takes the row's key and moves
  // in front of the previous one; fold marks (509) go; every member then snapshots its key.
  void Exec_AssignRowKeys(const std::vector<kShape*>& rows);
  // Adds a clone of each of the other's members, unselected, moved by (0, offset) when given.
  void Exec_CopyShapesFrom(const kShapeColl& other, const std::int32_t* offset);
  // Copies for a new repetition of the row `sourceKey`: each member whose saved key (34972) is the
  // source key gets the target key, one whose saved key descends from it the target key followed by
  // the saved key's elements from the target key's length on; copied rows get a new Guid (60), copied
  // viewports an empty 54 and, when `newDrawings` is given, a copy of the drawing that the source
  // form's viewport of the member's name shows (a web-editor drawing with [WorkbookManager]
  // UseZarnikDgmEditor = 1), named by a new GUID, appended there and named in 54. Every copy moves
  // by the offset. The caller owns the copies and drawings.
  void Qry_CloneRowItems(const std::string& sourceKey, const std::string& targetKey, const SPoint& offset,
                         const kWrkBk* workbook, kDrawing* sourceForm, std::vector<std::unique_ptr<kShape>>& items,
                         std::vector<std::unique_ptr<kDrawing>>* newDrawings) const;

  // --- Form row layout (kLayerFormRecalc.cpp); form rows are built by the forms subsystem ---
  // The entry controls of the form items not folded away (509 empty), for the caller to own.
  void Qry_FormEntryItems(std::vector<std::unique_ptr<IFormEntryControl>>& controls);
  // True without rows; else the form row check over the rows and items, `object` handed through.
  bool Qry_FormRowsEmpty(CObject* object) const;
  // With rows: a temporary unnamed form row over an empty rectangle lays out the rows and items with
  // repetition index -1.
  void Exec_RecalcFormItems();
  // With rows: a temporary form row lays them out for the form's XML path (1101, trailing "/" gone)
  // indexed by the number of forms right before `form` in the workbook sharing its 1003, or with
  // index -1 when the form has no XML path.
  void Exec_RecalcFormRowsXml(const kWrkBk* workbook, const kDrawing& form);
  // A temporary row "AllForm" laid over the rows and items loads their values from the implicit
  // casebook XML inside the reader's current element, then, unnamed, lays them out once more.
  void Exec_LoadFormRowsXmlImplicit(XmlCursor& xml, kWrkBk* workbook, kDrawing& form, kParentResources& resources);
  // Every member in list order takes the form row operation (kShape::Exec_FormRowLayout) with this
  // layer.
  void Exec_FormRowLayoutAll(int kind, const std::string& rowKey, std::int32_t amount, kMultShapePath* paths);

  // --- Answers to the shape interface ---
  // Flag set 5 is kept in property 96 as a decimal number.
  static constexpr int kPropertyFlagSet = 5;
  // The pending shape while its draw tracker is active, else the rubber band, else the only selected
  // member writes its measurements.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  // The layer's command table over its selection, rubber band, pending shape and name.
  bool Qry_CommandEnabled(UINT command, std::string& text) override;
  // The attribute panel's properties and flags by the layer's name, ending with the three flags
  // every layer offers.
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;
  // Sets 1 and 3 as every shape; set 5 in property 96; any other set reads 0 and changes nothing.
  DWORD Qry_Flag(int flagSet, DWORD mask) const override;
  void SetFlag(int flagSet, DWORD mask, bool on) override;
  // The pending shape's hint; on "Symbol" with nothing selected string 6450 and true; otherwise
  // false with the text untouched.
  virtual bool Qry_SelectionStatus(std::string& text) const;
  // True with the pending shape's type name id, the pending tool and the shape while there is one.
  bool Qry_PendingShape(UINT& typeNameId, std::int32_t& tool, kShape*& shape) const;
  // Gives the first member in list order named `itemName` (property 17) the text, making its text
  // component from the drawing's text style along (layer, member) when it has none. 5220 for an
  // empty name or no such member, 5219 when no text component can be made (module 5, the item and
  // layer names as arguments).
  kResult Exec_SetShapeText(IDrawing* drawing, const std::string& itemName, const std::string& text);

  // --- Symbols made of the members: the layer is not changed and the caller owns the result ---
  // An articulated symbol, a line symbol, a symbol group or a copy of a lone member, finished with
  // the layer's style, flags, properties and label text; null for none (see the source).
  std::unique_ptr<kShape> Qry_MakeSymbol(const kDgmScale& scale, const kShape& drawing) const;
  // A copy of a lone member; of several, a symbol group of copies of those without a text position
  // (property 12); null when nothing is left.
  std::unique_ptr<kShape> Qry_MakeDragImage() const;
  // The link symbol (kLinkSymb) of the links library's drawing for the symbol name on the target
  // drawing, carrying the link text, with a text component from the drawing's text style along this
  // layer when it has none; null when the library, its drawing or a symbol group is missing
  // (kLayerLinkSymbol.cpp).
  std::unique_ptr<kShape> Exec_MakeLinkSymbol(kDrawing& target, const std::string& symbolName,
                                              const std::string& linkText) const;

  // --- Selection, geometry and content ---
  // With a selected focus member: its invalidation rectangle (flag 0) on the context; true.
  bool Qry_CurrentDeviceBounds(SDC& dc, SRect& bounds) const;
  // One path (layer, member) per member of the class (or derived), in list order.
  void Qry_PathsOfKind(const CRuntimeClass* kind, kMultShapePath& paths) const;
  // Every member's identifier in list order.
  void Qry_ShapeIds(std::vector<DWORD>& ids) const;
  // The identifiers of the members after the shape in list order; nothing when it is no member.
  void Qry_IdsAfter(const kShape& shape, std::vector<DWORD>& ids) const;
  // The other members lying over the shape within the tolerance: a line when three of five points
  // along it hit the shape, any other member when the centre of its bounds does.
  void Qry_ShapesOver(const kShape& shape, double tolerance, std::vector<kShape*>& over) const;
  // On "Field Measurements": the first station line's base point and true, or dragging set and
  // false while it is dragged. False elsewhere and without a station line.
  bool Qry_StationLineBase(SPoint& base, bool& dragging) const;
  // The evidence links of the layer's link symbols, in list order.
  void Qry_EvidLinks(int drawingIndex, std::vector<std::unique_ptr<kEvidLink>>& links) const;
  // For a form previewed outside the editor (kLayerEvidImages.cpp): each evidence-link item with a
  // placement (95) is replaced, right where it stands, by a copy of the picture of the attachment
  // named (17) so: the first image on the "Image" layer of its first drawing, framed by the item's
  // bounds and taking its HideInFrmEditor. An item missing any of these stays.
  void Exec_ReplaceEvidLinksWithImages(kAttachColl& attachments);
  // On a layer named "image" in any case: the first image member applies the image tool of the
  // pending shape's kind (property 11001) to the rectangle, its identifier on the machine's path
  // meanwhile. Nothing without an image or a document behind the window's drawing context.
  void Exec_ImageTool(kDrawWndContext& context, ICmdMachine& machine, const SRect& rect);
  // Every member, in list order, writes or reads its texts in the form-set document under the
  // layer's name.
  void Exec_WriteZerurizTable(const kParentResources& resources, XmlCursor& document) const;
  void Exec_ReadZerurizTable(const kParentResources& resources, XmlCursor& document,
                             const std::map<std::string, std::string>& texts, bool applyAll);

  // --- Pending objects ---
  // Replaces the pending shape; the tool describes it.
  void Exec_SetPendingShape(std::unique_ptr<kShape> shape, std::int32_t tool);
  void Exec_ClearPendingShape();
  // Lets go of the pending shape without deleting it (a command now owns it); the tool becomes 0.
  void Exec_ForgetPendingShape();
  kShape* Qry_PendingShape() const { return m_pending.get(); }
  std::int32_t Qry_PendingTool() const { return m_pendingTool; }
  void SetRubberBand(std::unique_ptr<kShape> band) { m_rubberBand = std::move(band); }
  kShape* Qry_RubberBand() const { return m_rubberBand.get(); }

  kShapeManager& Qry_Shapes() { return m_shapes; }
  const kShapeManager& Qry_Shapes() const { return m_shapes; }

  // --- Drops (kLayerDrop.cpp) ---
  // While a drag hovers: the street under an "ADDSHAPE" street-aligned shape as the target path, or
  // else what the drop member makes of it (its feedback, an angle for the dragged shape). On the drop: the drop member
  // takes it; else an "ADDSHAPE" shape is fitted (station line, reference point, street, tag size) and added, and
  // another keyword replays a click at the point and passes the drop to the one member selected then (or, on "Symbol",
  // reads a fill profile).
  void Ntfy_event(event_OLEDrag& event, ICmdMachine& machine) override;

  // --- Drawing tools (kLayerTools.cpp) ---
  // The tool ids of the tool table and 33137 (paint with a library symbol).
  static bool IsToolCommand(UINT command);

protected:
  // The pointer in world units; false without a window, a drawing context or a readable pointer.
  static bool Qry_CursorWorldPoint(kDrawWndContext* context, SPoint& point);

private:
  // What the command handler notes of the pending shape at entry; arming compares with these notes.
  struct PendingNotes {
    bool hadPending = false;
    UINT typeNameId = 0;
    std::int32_t tool = 0;
  };
  PendingNotes Qry_PendingNotes() const;
  // Arms the tool of the command, or switches it off when the noted pending shape was made by it.
  void Exec_ArmTool(event_cmd& event, ICmdMachine& machine, const PendingNotes& notes);
  // The callout tool's shape: its "(new note)" text set through a scratch machine that keeps no command.
  std::unique_ptr<kShape> Qry_NewCallout(kDrawWndContext& context, ICmdMachine& machine);
  // 33137: the library symbol of the key in argument 1 as the pending shape.
  void Exec_PaintSymbol(event_cmd& event, ICmdMachine& machine);
  // The [Attachments] defaults when argument 1 is "1", and the mark of a layer named "Image".
  void Exec_ApplyToolDefaults(event_cmd& event, ICmdMachine& machine);
  // The command handler without the tool defaults.
  void Exec_HandleCommand(event_cmd& event, ICmdMachine& machine, const PendingNotes& notes);

  // The member that accepts the drop nearest its point (front-most on ties), when its id still finds it.
  kShape* Qry_DropMember(event_OLEDrag& event) const;
  void Exec_DropShape(event_OLEDrag& event, ICmdMachine& machine, kDrawing* drawing);
  void Exec_DropKeyword(event_OLEDrag& event, ICmdMachine& machine);
  // [PrintMeasurements] InclFmMarkers and [StationLine] Increment, then the snap onto the first curb
  // return under 4 device pixels from the line's start on both axes.
  void Exec_FitStationLine(kShape& line, event_OLEDrag& event, kDrawing* drawing);
  // Into the layer's first net by a morph command (null back), or a new net in the point's place.
  std::unique_ptr<kShape> Exec_JoinNet(std::unique_ptr<kShape> point, event_OLEDrag& event, ICmdMachine& machine,
                                       kDrawing* drawing);
  void Exec_AlignToStreet(kShape& shape, event_OLEDrag& event, kDrawing* drawing);
  // [Symbols] TagIconSizingPct of the drawing's larger side, back at the point.
  void Exec_SizeTag(kShape& shape, const SPoint& point, kDrawing* drawing);

  // The command handler's parts (kLayerCommands.cpp, kLayerInsertFile.cpp, kLayerGrouping.cpp).
  void Rotate(event_cmd& event, ICmdMachine& machine);
  // The console's commands (kLayerConsole.cpp, kLayerSamples.cpp); each reports whether it changed
  // the layer.
  void Exec_AssignFormItemFlag(kDrawWndContext& context, const std::string& text);
  void Exec_CopyFormFields(kDrawWndContext& context) const;
  bool Exec_SetTextVertAlign(BYTE align);
  bool Exec_PassSymbolColour();
  void Exec_SortSymbolFiles() const;
  void Exec_SetStreetSurface(kDrawWndContext& context, int surface);
  // Adds the sample objects the text names, unselected, and gives the area they cover; false for a
  // text that names none and when their kind cannot be made.
  bool Exec_AddSample(const std::string& text, SRect& added);
  // "#RRGGBB" of the fill colour of a "Symbol" layer's own style, which its members inherit; false
  // on another layer or without a fill colour.
  bool Qry_SymbolInheritColour(std::string& colour) const;
  // Group: the selected members other than street parts are deleted and the symbol made of their
  // clones is added in their place, all as commands of the machine.
  void Group(ICmdMachine& machine);
  void CopySelection(event_cmd& event, ICmdMachine& machine);
  void Paste(event_cmd& event, ICmdMachine& machine);
  void Exec_InsertFile(event_cmd& event, ICmdMachine& machine);
  // Link symbols at the pointer (kLayerLinkPlacement.cpp).
  // 40016: the link symbol named by argument 5 carrying the link text of argument 3, at the pointer;
  // nothing when argument 1 is empty or the pointer cannot be read.
  void Exec_PlaceLink(event_cmd& event, ICmdMachine& machine);
  // A file inserted at the pointer: the editor frame attaches it (1775) and answers its link text,
  // then "CAMERA" (argument 5 names an image type) or "ARROW" goes to the pointer.
  void Exec_PlaceFileLink(const std::string& file, event_cmd& event, ICmdMachine& machine, const SPoint& cursor);
  // On "Field Measurements" message 5223 and nothing more; else the link symbol moved to the point is
  // added (5559).
  void Exec_PlaceLinkSymbol(const SPoint& cursor, ICmdMachine& machine, const std::string& symbolName,
                            const std::string& linkText);

  void DropPendingObjects();
  // Selects only the member after the one with the identifier (the first after the last); null when
  // no member has it.
  kShape* SelectAfter(DWORD id, kDrawWndContext& context);
  // Gives the shape the layer's style as its parent style.
  void Adopt(kShape& shape);
  // Adopts the shape and gives it the next identifier at the back (head) or the front (tail).
  DWORD AddMember(std::unique_ptr<kShape> shape, bool select, bool atBack);
  // Places the "Symbol" layer's gradient and paints the members that pass `test`.
  template <class Test, class Paint>
  void PaintMembers(SDC& dc, const Test& test, const Paint& paint);
  // The two selection feedback passes over the selected members that `first` admits; the second
  // takes those the first took, tested again when `retest` is set.
  template <class Test>
  void PaintSelection(SDC& dc, const Test& first, bool retest);
  void PlaceSymbolGradient();
  void TrackPendingShape(SDC& dc);

  std::string m_name;
  kShapeManager m_shapes;
  DWORD m_layerFlags = 0;
  std::unique_ptr<kShape> m_rubberBand;
  std::unique_ptr<kShape> m_pending;
  std::int32_t m_pendingTool = 0;
};

// The name of a layer or a drawing; empty for any other shape.
std::string GetLayerName(const kShape& shape);
// The container when the path is consumed (index equals count), else the child with the identifier
// path[index] going on at index + 1; null when no child has it or the index lies outside the path.
kShape* FindAlongPath(kShape& container, const kShapeColl& children, const DWORD* path, int index, int count);
// Whether the class or one of its bases carries the name: the classes of later subsystems (forms,
// streets, structures) are known here by name only.
bool IsOfClassNamed(const kShape& shape, std::string_view name);
// A new shape of the registered class of that name (a later subsystem's); null without one.
std::unique_ptr<kShape> NewShapeOfClass(const char* className);
// Whether the shape is a form item or a form row (their run-time classes, named by the forms).
bool IsFormItem(const kShape& shape);
bool IsFormRow(const kShape& shape);
// Whether the shape is a numbered-list marker or a link symbol (classes of a later subsystem).
bool IsListMarker(const kShape& shape);
bool IsLinkSymbol(const kShape& shape);
