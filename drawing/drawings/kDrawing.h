#pragma once
// One page of a casebook: a scene diagram, a form page, a symbol or another kind of page, as its
// scene type (property 82) says. A drawing is a shape whose children are layers: it keeps them in
// order in a packed layer list, makes at most one of them active, and owns its scale, an optional
// icon, its own flag word (flag set 2), the undo history of its edits, the formula dependencies other
// pages have on it and the shared index of its form items. The workbook stores every drawing through
// the archive record of this class, in any schema from 0 to 9.
//
// The drawing is also what the core asks of a drawing (IDrawing, kDrawingCore). Both the shape and
// that interface are IShape, so the drawing answers the four IShape members once for both through
// the shape's own.

#include "core/base/kResult.h"
#include "core/display/viColor.h"
#include "drawing/commands/ICmdDrawing.h"
#include "drawing/commands/kCmdHistory.h"
#include "drawing/drawings/kDep.h"
#include "drawing/drawings/kDrawingCore.h"
#include "drawing/rows/kFormHelper.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/kDgmScale.h"
#include "shapes/collections/kLayerColl.h"
#include "shapes/seams/IActiveLayerDrawing.h"
#include "shapes/seams/ILayerName.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ICasebookDocument;
class IDrawingWindow;
class IFormEntryControl;
class IWorkbook;
class XmlCursor;
class event_OLEDrag;
class event_cmd;
class event_keyboard;
class event_mouse;
class event_multShapeAttrib;
class event_settingsChange;
class event_shapeAttrib;
class kCmdMachine;
class kEvent;
class kEditTable;
class kEvidLink;
class kFormIndex;
class XmlCursor;
class CFile;
class kBM;
class kLayer;
class kMultShapePath;
class kWrkBk;
class ksText;
class ICasebookDocument;
class kDrawWndContext;
struct VARIANT;
struct kSearchRequest;

namespace storage {
class Storage;
}

class kDrawing : public kShape, public ICmdDrawing, public ILayerName, public IActiveLayerDrawing, public kDrawingCore {
  DECLARE_SERIAL(kDrawing)

public:
  // The drawing's own record schema; the class schema written with the class name is 1.
  static constexpr BYTE kSchema = 9;
  // The drawing flag word is flag set 2.
  static constexpr int kFlagSet = 2;
  // Flag set 2, bit 16: the name is a GUID.
  static constexpr DWORD kNameIsGuid = 16;
  // Scene types (property 82).
  static constexpr int kSceneForm = 1;
  static constexpr int kScenePerson = 2;
  static constexpr int kSceneSite = 3;
  static constexpr int kSceneCircuit = 4;
  static constexpr int kSceneVehicle = 5;
  static constexpr int kSceneSymbol = 9;
  static constexpr int kSceneImage = 10;
  // The size of a made icon: pixels of its picture and units of its bitmap shape.
  static constexpr std::int32_t kIconWidth = 56;
  static constexpr std::int32_t kIconHeight = 32;

  // Empty name, no layers, scale (0, 0, 10.0, 100), no icon, flags 0, empty history, no active layer.
  kDrawing();
  // The name and scale, and the default style chain, font and text height every layer inherits.
  kDrawing(const std::string& name, const kDgmScale& scale);
  kDrawing(const kDrawing& other);
  // Itself: nothing. Otherwise the name, the layers (a packed list stays packed), the scale, the
  // kShape part and the flags; an empty history, no active layer, a clone of the icon, street
  // intersections recalculated, and no form group (properties 77 and 78 removed).
  kDrawing& operator=(const kDrawing& other);
  ~kDrawing() override;

  // A new drawing of the scene type (1, 2, 4, 5; any other is a site, 3) named after string 127
  // with " 1", with that type's layers and scale; null when it cannot be made.
  static std::unique_ptr<kDrawing> CreateForSceneType(int sceneType);

  // --- Archive ---
  // Stores schema 9; loads schemas 0 to 9 (above 9 as 9), then repairs (ApplyLoadRepairs) with the
  // name of the archive's file.
  void Serialize(CArchive& ar) override;
  // After "ShapeCore": "DrawingCore" ("Version" 9, "Name", "Flags" the drawing flags, "Scale",
  // "LayerList" of the layers of kLayer kinds, ShapeListXml.h).
  void XmlWrite(XmlCursor& xml, bool storing) override;
  // The web diagram editor's document: the "svg" root with the view box of the bounds and the style,
  // the viewport group that mirrors y for the screen, and every layer inside it.
  void SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag) override;
  // The layer list, the active layer and the scale.
  void SerializeContents(CArchive& ar) override;
  // The scene type settled from the file name and the layers, a "Form Lines" layer for a form page
  // that has none, and the old display mode (property 1023) turned into flags.
  void ApplyLoadRepairs(const std::string& fileName);

  // --- Name, scale, flags ---
  // The name, for the shape and the core drawing alike.
  std::string GetName() const override { return m_name; }
  std::string GetLayerName() const override { return m_name; }
  // Sets the name; flag set 2 bit 16 tells whether it is a GUID (36 characters, 32 without '-').
  void Exec_SetName(const std::string& name);
  kDgmScale& GetScale() { return m_scale; }
  const kDgmScale& Qry_Scale() const override { return m_scale; }
  // Rescales the contents by the conversion factor unless it is exactly 1, stores the scale, and
  // broadcasts "SCALE_POST_CHANGE" to every layer.
  void Exec_SetScale(const kDgmScale& scale) override;
  int Qry_FlagSet(DWORD*& word) override;
  DWORD Qry_DrawingFlags() const { return m_flags; }
  // The scene type (property 82 as an integer, 0 when empty).
  int Qry_SceneType() const;

  // --- Layers ---
  // A new layer of that name (a street layer for "Streets") with a copy of the drawing's style, at
  // the tail or the head.
  kLayer* Exec_AddLayer(const std::string& name);
  kLayer* Exec_AddLayerFirst(const std::string& name);
  // Appends the layer (nothing for null) and gives it the drawing's style as its parent.
  kLayer* Exec_AppendLayer(std::unique_ptr<kLayer> layer);
  // 0 when no layer has the name; otherwise deletes it (the active layer becomes 0 when it was
  // that one) and returns 1.
  int Exec_DeleteLayer(const std::string& name);
  void Exec_RemoveAllLayers() override;
  void Qry_LayerNames(std::vector<std::string>& names);
  kLayer* Qry_Layer(const std::string& name);
  kLayer* Qry_LayerById(DWORD id);
  // Every icon layer lays its icons out in list order, `columns` to a row of square cells of
  // `cellSize` pixels from the world origin to the right and downwards; a row is as high as the
  // tallest icon when that exceeds the cell. Each icon is centred in its cell's width with its top at
  // the cell's top. The palette's client size and context are not needed for that.
  void Exec_LayoutIcons(int width, int height, int columns, int cellSize, SDC& dc);
  bool Qry_FirstLayer(kLayer*& layer);
  bool Qry_FieldMeasurementsLayer(kLayer*& layer);
  bool Qry_FormEntryLayerId(DWORD& id);
  // The first member of the named layer whose Name (17) is the shape name; null when either is
  // missing.
  kShape* Qry_NamedShapeOnLayer(const std::string& layerName, int ignored, const std::string& shapeName);
  // On the "Form Entry" layer: its first form item of the class whose property equals the text
  // without regard to case (kLayer::Qry_ItemByProperty); null without that layer.
  kShape* Qry_FormItemByProperty(const CRuntimeClass* kind, WORD number, const std::string& text);
  // --- Form entry access (kDrawingFormEntry.cpp): on "Form Entry"; nothing without that layer ---
  // The member with the identifier when it is a form item.
  kShape* Qry_FormItemById(DWORD id);
  void Qry_FormEntryShapesOfClasses(const std::vector<const CRuntimeClass*>& classes, std::vector<kShape*>& shapes);
  // The drawing viewports, the evidence links not placed (property 95 empty) and the rich texts.
  void Qry_DrViews(std::vector<kShape*>& items);
  void Qry_EvidLinks(std::vector<kShape*>& items);
  void Qry_RichTexts(std::vector<kShape*>& items);
  void Qry_FormItemsByProperty(WORD number, const std::string& text, std::vector<kShape*>& items);
  void Qry_NameIdMap(std::map<std::string, DWORD>& ids);
  // On the named layer (any layer), the member named so without regard to case.
  kShape* Qry_LayerShapeByName(const std::string& layerName, const std::string& shapeName);
  // The reference with "[*]" expanded over the matching items; "" without the layer.
  std::string Qry_ReferenceText(const std::string& reference);
  // The items the filter accepts with a non-blank display text: codes "%06d%06d" of this drawing's
  // and the item's identifiers (with "_" and the row's Guid for an item of a row), modifiers (68)
  // and texts; null when none is accepted. The caller owns the table.
  std::unique_ptr<kEditTable> Qry_RowItemTable(const std::string& filter);
  // Every form item with an enable rule (1107) applies it.
  void Exec_ApplyEnableRules(kParentResources& resources);
  // Removes the items linked to "PrintPageNumber" or "PrintCustomerName" and, on "Form Lines", the
  // first member whose name begins with "www." (without regard to case).
  void Exec_RemovePrintItems();
  // --- Form values (kDrawingFormValues.cpp): on "Form Entry"; nothing without that layer ---
  // The form item named by the reference (snapshot names too when asked), looked up here and then on
  // the earlier pages of the resources' workbook, nearest first, while each shares the zeruriz form
  // (1003) of the page after it; null when none has it.
  kShape* Qry_FormItemValue(const std::string& reference, const kParentResources& resources, bool useSnapshots);
  // The entry controls of the form items not folded away, for the caller to own.
  void Qry_EntryControls(std::vector<std::unique_ptr<IFormEntryControl>>& controls);
  // Every form item in layer order rebuilds its formula (one shared text buffer), or passes its
  // value into its formula, with resources of the document, the workbook and this drawing.
  void Exec_BuildFormulas(ICasebookDocument* document, IWorkbook* workbook);
  void Exec_PushValuesToFormulas(ICasebookDocument* document, IWorkbook* workbook);
  // The form items with an XML path (1101), in layer order. Writing (direction nonzero): the first
  // path with a '/' after its first character names a root element added at the cursor and entered
  // (items before it are skipped); each item then adds the element named by its path after the root
  // and '/' holding its display text; the cursor stays inside the root. Reading (direction 0): each
  // item's path, made one-based, is looked up from the document start and its text, after the
  // item's label when it shows one, becomes the item's text; missing elements are skipped.
  void Exec_ExchangeXmlPathValues(XmlCursor& xml, int direction);
  // Form entry shows this form (kDrawingFormEntryShown.cpp). In a casebook with forms (DocType 7, a
  // DocType of 0 worked out and stored first): with the context's row refresh set and dynamic rows,
  // the form keeps an empty last row (kFormHelper::Exec_EnsureEmptyLastRow); then, when the scripts
  // are ready and there is a script manager, "FormReady" goes to it with (document, its workbook,
  // this drawing).
  void Ntfy_FormEntryShown(kDrawWndContext& context);
  // The layer's rows laid out for the form's XML path indexed by the page's place among the pages of
  // its form in the resources' workbook (kLayer::Exec_RecalcFormRowsXml).
  void Exec_UpdateFormEntry(const kParentResources& resources);
  // The zeruriz of the casebook (through the globals' cache), its workbook and in it the drawing
  // named by this page's 1003; true only when both were found.
  bool Qry_ZerurizFormDrawing(ICasebookDocument& document, kWrkBk*& workbook, kDrawing*& drawing);
  // --- Viewports (kDrawingViewports.cpp) ---
  // In the workbook's drawing order, the first viewport item whose 54 is this drawing's name exactly:
  // its drawing's name and its name (17) out, and 1. 0 when none does, or when `itemName` comes in
  // not empty.
  int Qry_ShowingViewport(kWrkBk& workbook, std::string& drawingName, std::string& itemName);
  // The size the drawing is shown at, in inches as "%.2f" in properties 1008 (width) and 1009
  // (height), written before the editor shows it (kDrawingDisplaySize.cpp): the size of the viewport
  // item that shows it on a form of the workbook; else, for an image page, the photo frame of the
  // zeruriz's "Photo Page" (kAttachColl::Qry_PhotoPageImageSize), 5.00 x 4.00 without one. Any other
  // drawing, and one whose viewport item cannot be found, keeps both properties.
  void Exec_StoreDisplaySize(ICasebookDocument& document, kWrkBk& workbook);
  // 0 when no layer has the name; else the active layer is deactivated, the named one activated.
  int Exec_ActivateLayer(const std::string& name, kDrawWndContext& context);
  // Deactivates the active layer, then activates the layer at the index (0 = head); -1 and an
  // index past the end return 0 (the active identifier stays as it was).
  int Exec_ActivateLayerAt(int index, kDrawWndContext& context);
  std::string Qry_ActiveLayerName() const override;
  DWORD Qry_ActiveLayerId() const override { return m_activeLayer; }
  kLayer* Qry_ActiveLayer();
  void Exec_AddShapeToLayer(const std::string& name, std::unique_ptr<kShape> shape);
  void Exec_AddShapesToLayer(std::vector<std::unique_ptr<kShape>> shapes, const std::string& name);
  kLayerColl& Qry_Layers() { return m_layers; }
  kLayerColl& Qry_LayerColl() override { return m_layers; }

  // --- Maintenance (kDrawingMaintenance.cpp) ---
  // Takes the named layer out of the list and hands it over (the active layer becomes 0 when it was
  // that one); null without such a layer.
  std::unique_ptr<kLayer> Exec_DetachLayer(const std::string& name);
  // The named layer's Exec_SetShapeText; without the layer the failure 5122 "Layer %1 not found"
  // (module 4, line 5916) with the name.
  kResult Exec_SetLayerShapeText(const std::string& layerName, const std::string& shapeName, const std::string& text);
  // Deletes every member of the named layer; nothing without it.
  void Exec_ClearLayer(const std::string& name);
  // The active layer lets go of its pending shape (the tool object whose selection the editor frame
  // and the symbol browser cancel) and its pending tool.
  void Exec_ClearSelection();
  // An active street layer named exactly "Streets" ends and abandons the street under construction.
  void Exec_EndStreetConstruction();
  // A "Streets" layer whose lane widths are pending gives its streets [StreetDefaults]
  // TravelLaneWidth.
  void Exec_ApplyPendingLaneWidths();
  // Takes over the whole content of the source through the drawing's record, as a save keeps it: the
  // name, the layers with every shape, the scale, the flags, the style and the properties. What a
  // derived drawing adds to the record stays its own.
  void Exec_TakeOverContent(kDrawing& source);
  // A new web-editor drawing (the class registered as "kSvgDrawing", made by that name) that has taken
  // over the source's content; null when that class is not registered.
  static std::unique_ptr<kDrawing> CreateWebEditorDrawing(kDrawing& source);
  // Scales the content to fit the box (left, top, width, height; top measured downwards), centres it
  // there, and takes the scale centimetre/centimetre, 1.0, 1000 without rescaling. Nothing for
  // content empty both ways.
  void Exec_FitIntoBox(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

  // The layer upkeep before an export (kDrawingConform.cpp). With a "Streets" layer: an empty
  // "Field Measurements" layer goes while [DrawingLayers] UseFieldMeasurements is 0, a missing one
  // comes while it is not, and "Sat Image" becomes "Map". Then an inch/foot scale below LuPerFoot
  // becomes ratio 20 at LuPerFoot, a centimetre/metre one below LuPerMeter takes LuPerMeter, unless
  // the rescaled content would reach half the coordinate limit.
  void Exec_ConformLayers();

  // --- Conformance (kDrawingConformance.cpp) ---
  // A drawing created, loaded or given a new template: the name (Exec_SetName), no icon label (30),
  // the scene type from the layers when 82 is empty ("Form Entry" 1, "Person" 2, "Circuit" 4,
  // "Vehicle" or "Milveh" 5, else 3). A form then rebuilds its rows and stops; any other drawing
  // conforms its layers, streets and text height, marks a text size pending, moves to (0, 0), turns
  // by `angle` degrees when not 0 and broadcasts "CONFORM_STRIPES".
  void Exec_Conform(const std::string& name, std::int16_t angle);
  // The default text height of [Fonts] ImageTextHeight (image pages) or TextHeight, "10 pts" by
  // default, parsed with the scale.
  void Exec_ResetTextHeight();
  // False, nothing moved, while the bounds lie within half the coordinate limit b; otherwise the
  // content is centred on (0, 0) and, when a side exceeds 2b, the resolution scaled by 2b x 0.9 over
  // the longer side (at least 1); true.
  bool Exec_FitToCoordinateLimit();
  // The options sheet over the parent at the first page (0: its default); a settings change on OK
  // with a context applies as one undoable machine (Exec_SettingsChange) and message 1892 goes to
  // every window below the main window. Without a settings snapshot no sheet is shown.
  void Exec_PropertiesDialog(IDrawingWindow* parent, kDrawWndContext* context, UINT firstPage);

  // --- Form rows (kDrawingFormRows.cpp): rows are the fiFormRow items of "Form Entry" ---
  // Every member of every layer, layer by layer, takes the row operation (3 removed, 6 expanded, 7
  // collapsed) at the row key with the height; objects of a removed row are collected in `paths`.
  void Ntfy_RowOperation(int kind, const std::string& key, std::int32_t height, kMultShapePath* paths);
  // With a key: the row's objects are collected (kind 3 with the row's height) and detached, those
  // of "Form Lines" into `lines`, the others from "Form Entry" into `entries`, for the caller.
  void Exec_RemoveRowContent(kShape& row, const std::string& key, std::vector<std::unique_ptr<kShape>>& lines,
                             std::vector<std::unique_ptr<kShape>>& entries);
  // Folds the keyed row (its height kept in 1905); with `showHeaderChild` the first child row (key
  // ".0" appended) unfolds when it is of type 20.
  void Exec_CollapseRow(kShape& row, bool showHeaderChild);
  // Unfolds every folded row with a stored height and removes the height.
  void Exec_ExpandCollapsedRows();
  // Clones of the source row's objects on "Form Lines" and "Form Entry" for the target key, moved
  // so that the row's top lies at `top`, with copies of the scenes their viewports show, for the
  // caller. Nothing for an empty key or without a row of the source key.
  void Exec_CopyRowContent(const std::string& sourceKey, const std::string& targetKey, std::int32_t top,
                           const kWrkBk* workbook, std::vector<std::unique_ptr<kShape>>& lines,
                           std::vector<std::unique_ptr<kShape>>& entries,
                           std::vector<std::unique_ptr<kDrawing>>& drawings);
  // True without rows on "Form Entry", else the row's own emptiness (false without the forms).
  bool Qry_RowIsEmpty(kShape& row);
  void Qry_FormRows(std::vector<kShape*>& rows);
  // With "Form Rows": whether it holds a form layout; else whether "Form Entry" holds a row.
  bool Qry_HasFormRows();
  // Dynamic rows get new row GUIDs while "Form Rows" holds no form layout. Otherwise "Form Rows" goes,
  // type-20 rows fold, then rows of flag 0x4000000 fold with their header child, and the entry
  // items are recalculated. The pending text size is cleared either way.
  void Exec_RebuildFormRows();
  void Exec_RecalcFormEntry();
  // "Form Lines" and "Form Entry" add copies of the other's same-named layers' members.
  void Exec_CopyFormLayersFrom(kDrawing& other, const std::int32_t* offset);
  // "ZERURIZ_PRESAV" on a form: the row items rebuilt from the form layout, arranged, assigned their
  // objects on every layer and clipped to the form's area. "ZERURIZ_POSTSAV": the row items go.
  void Exec_BuildRowsBeforeZerurizSave();
  void Exec_RemoveRowsAfterZerurizSave();
  // --- Print preparation and host pages (kDrawingPrintRows.cpp, kDrawingPrintHost.cpp) ---
  // Removes empty optional rows, rescanning after each; a row whose removal takes nothing away is
  // not taken again.
  void Exec_DropEmptyRows();
  // Folds the rows that do not print (type 20, flag 0x2000, empty rows of flag 13/8), one at a time.
  void Exec_CollapseRowsForPrint();
  // The page printed rows are laid onto: the zeruriz's host form less its "Body" member (whose
  // bounds go to `body`), else a plain "<1003>_Print" form page with empty "Form Lines" and "Form
  // Entry" layers and an empty `body`. The caller owns it.
  std::unique_ptr<kDrawing> Form_CreatePrintHostPage(ICasebookDocument& document, const std::string& hostForm,
                                                     SRect& body);
  // Distributes the rows over as many host pages (8.5 x 11 in) as they need, appended to the
  // workbook under unique names; a page that places no row, or the thousandth page, ends it.
  void Exec_PaginateForm(SDC& dc, kWrkBk& workbook, ICasebookDocument& document);

  // --- Symbol shapes (the caller owns them) ---
  // The "Symbol" layer's symbol with its source (property 32: File, "\", name), the catalogue's
  // texts, a street's lane width and the white filling of [Visual] SymbolFillWhite; null without.
  std::unique_ptr<kShape> Exec_MakeSymbol(const kDgmScale& scale);
  // The drag image of a "Drag Image" layer with content, else the symbol filled white (a group not
  // of class "ers", an articulated symbol with a coloured fill); null without.
  std::unique_ptr<kShape> Qry_DragSymbol(const kDgmScale& scale);

  // --- Sizes by scene type and bounds (logical units) ---
  // 2, 12, 240, 2 and 48 in for scene types 1 to 5; a symbol's larger side / 5, or 6 in when it
  // is empty; 2 in for any other type.
  std::int32_t Qry_DefaultExtent() const;
  // The larger side / 100, or Qry_DefaultExtent / 20 when the drawing is empty; both truncated.
  std::int32_t Qry_HitTolerance() const;
  // A straight line from (0, 0) to (Qry_DefaultExtent, 0) set up for the layer; null when no line
  // can be made.
  std::unique_ptr<kShape> Qry_NewDimensionLine(DWORD layerId);
  // The form, alignment and printing properties and flags by scene type; the layer name is not used.
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;

  // --- Dependencies, form index, icon, history ---
  // Kept once per drawing and item identifier pair.
  void Exec_AddDependency(const kDep& dependency);
  void Exec_RemoveAllDependencies();
  const std::vector<kDep>& Qry_Dependencies() const { return m_dependencies; }
  // Created bound to this drawing on first request, then shared.
  std::shared_ptr<kFormIndex> Qry_FormIndex();

  // --- Zeruriz localisation (kDrawingLocalization.cpp) ---
  // Appends the drawing's entry as the last child of the first "sceneList" under a top-level element
  // (nothing without one): "form" for a form page, else "drawing", named after the drawing, whose
  // "propertyList" holds FormGroupLabel (75), Label (18) and, for a form page, FormNavLabel (1015),
  // each with its text as "FsetText" and as its "LocText" child; then a form page's layers write
  // their members' entries. Nothing for "Zeruriz Tables" and "Edit Rules" in any case.
  void Exec_WriteZerurizLocalization(ICasebookDocument* document, IWorkbook* workbook, XmlCursor& xml);
  // Applies the first entry of the drawing's kind whose name is the drawing's own in a zeruriz (the
  // document's type 1) and its zeruriz name (1003) in a casebook: a "LocText" the map translates
  // sets its property (named by the element without regard to case) to the translation, any other
  // only with `applyAll`, an empty one then removing it. A form page's layers then read theirs. A
  // document type of 0 is worked out and stored first.
  void Exec_ReadZerurizLocalization(ICasebookDocument* document, IWorkbook* workbook, XmlCursor& xml,
                                    const std::map<std::string, std::string>& texts, bool applyAll);
  // The drawing's dynamic rows, made on first use and owned by the drawing; a copy starts without.
  kFormHelper* GetFormHelper() override;
  kShape* Qry_Icon() const { return m_icon.get(); }
  void SetIcon(std::unique_ptr<kShape> icon) { m_icon = std::move(icon); }
  kCmdHistory& Qry_History() { return m_history; }
  const kCmdHistory& Qry_History() const { return m_history; }

  // --- Image export (kDrawingExport*.cpp) ---
  // Sizes in 1/2540 inch, resolution in pixels per inch, colour depth in bits per pixel. Each returns
  // true on success with an empty error text; otherwise the error text names the failure, the file,
  // the settings and the options. Options are "key=value" pairs: FitToDrawing, Compress, Quality.
  // The file is written beside the target and moved over it only when complete.
  bool Exec_ExportImage(const std::string& fileName, short colorBits, short resolution, std::string options, int width,
                        int height, int margin, std::string& error, SRect* outRect = nullptr, SIZE* outSize = nullptr,
                        const SRect* area = nullptr);
  // The image file's bytes as a byte array (VT_ARRAY | VT_UI1); `extension` ("png") names the format.
  bool Exec_ExportImageToByteArray(VARIANT& bytes, const std::string& extension, short colorBits, short resolution,
                                   const std::string& options, int width, int height, int margin, std::string& error,
                                   SRect* outRect = nullptr, SIZE* outSize = nullptr);
  // The image file as Base64 text (ReadFileBase64's layout).
  bool Exec_ExportImageToBase64(std::string& text, const std::string& extension, short colorBits, short resolution,
                                const std::string& options, int width, int height, int margin, std::string& error,
                                SRect* outRect = nullptr, SIZE* outSize = nullptr);
  // The image file as two letters a byte (FileToLetterText).
  bool Exec_ExportImageToLetterText(std::string& text, const std::string& extension, short colorBits, short resolution,
                                    const std::string& options, int width, int height, int margin, std::string& error,
                                    SRect* outRect = nullptr);
  // As the letter text, stored in the variant as VT_BSTR on success; the variant is untouched otherwise.
  bool Exec_ExportImageToLetterVariant(VARIANT& variant, const std::string& extension, short colorBits,
                                       short resolution, const std::string& options, int width, int height, int margin,
                                       std::string& error, SRect* outRect = nullptr);
  // Uploads the image to an FTP URL ("ftp://user:password@host:port/folder/name.ext", "png" when the
  // name has no extension). Error texts show the URL without its user-info.
  bool Exec_ExportImageToFtp(const std::string& url, short colorBits, short resolution, const std::string& options,
                             int width, int height, int margin, std::string& error, SRect* outRect = nullptr);
  // Exports with the [Export] settings: ColorBits (8), PPI (150), Width and Height ("4 in"), Margin
  // (".2 in"), Compress (1 gives "Compress=1; FitToDrawing=1").
  bool Exec_ExportImageWithSettings(const std::string& fileName, std::string& error);

  // --- Metafiles and icon (kDrawingMetafile.cpp, kDrawingIcon.cpp) ---
  // An old-style metafile with the extents of its picture header (mapping mode 8, anisotropic).
  struct WmfPicture {
    int mapMode = 8;
    int xExt = 0;
    int yExt = 0;
    std::vector<BYTE> bits;
  };
  // The drawing as an enhanced metafile of width x height (1/2540 inch, in and out: the size fitted to
  // the content's aspect) with a margin of at least 80; with `frameToFit` clear the frame keeps the
  // size asked for, the picture centred in it. 1 when made, else 0.
  int Exec_RenderEmf(std::vector<BYTE>& emf, int& width, int& height, int margin, bool frameToFit);
  // The drawing as an old-style metafile for width x height (1/2540 inch), content far from the
  // origin drawn through a moved clone. 1 when made, else 0.
  int Exec_RenderWmf(WmfPicture& picture, int width, int height, int margin);
  // A packed DIB of width x height filled with the background, framed in the frame colour, the
  // drawing fitted into it with a 3-pixel margin; null when nothing could be rendered.
  GlobalBlock Qry_SizedDib(int width, int height, COLORREF background, COLORREF frame);
  // Renders a square icon of [BaseDrawings] IconHeight (100) pixels and makes it the icon.
  void Exec_RenderIcon();
  // Takes the icon (may be null), dropping the old one, and stamps it with the history's change
  // count as property 83.
  void Exec_SetIcon(std::unique_ptr<kBM> icon);
  void Exec_DeleteIcon();
  // An icon symbol of the icon's clone (flag 0x1000 set, at the origin, top at 0) with the label in
  // a box of `size` under it and the icon's properties; without an icon a white 56 x 32 rectangle
  // outlined in blue with the drawing's properties. Property 17 is the drawing's name. Null when no
  // icon symbol can be made.
  std::unique_ptr<kShape> Qry_IconShape(const std::string& label, const SIZE& size, const ksText& textStyle);
  // A bitmap icon's clone with flag 0x1000 cleared; null when the icon is no bitmap shape.
  std::unique_ptr<kShape> Qry_IconClone() const;
  // The icon's property 57; empty without an icon.
  std::string Qry_IconSymbolId() const;
  // Copies a bitmap icon's picture file into `file` from its start: 1, or 0 without a bitmap icon.
  int Exec_CopyIcon(CFile& file) const;
  // A bitmap icon's picture file as Base64 text; empty without one (and logged when it fails).
  std::string Qry_IconBase64() const;

  // --- Icon making and exchange (kDrawingIconMaking.cpp) ---
  // Exec_SetIcon with a bitmap shape over (0, 0)-(56, 32) holding the whole BMP file.
  void Exec_SetIconFromFile(CFile& file);
  // The symbol (Exec_MakeSymbol) alone in a copy of the drawing, exported through a temporary BMP
  // of the work folder as 56 x 32 pixels at 8 bits on light grey, becomes the icon and goes to the
  // clipboard; false without a symbol or a picture.
  bool Exec_MakeIcon();
  // A drawing is also a shape that makes its palette icon like any other.
  using kShape::Exec_MakeIcon;
  // The first image shape of the "Image" layer as a bitmap shape becomes the icon; false without
  // the layer, an image or a bitmap.
  bool Exec_MakeIconFromImage(ICasebookDocument& document);
  // A bitmap icon copies itself to the clipboard with the drawing's scale; false without one or
  // when the clipboard took nothing.
  bool Exec_CopyIconToClipboard();
  // The clipboard's bitmap becomes a bitmap icon's picture, or a new icon; false (nothing changed)
  // without a sound bitmap on the clipboard.
  bool Exec_PasteIcon();
  // A bitmap icon writes its picture into the storage's "Thumbnail" stream, recording the storage's
  // path, or reads it back from there; nothing without a bitmap icon.
  void Exec_SaveIconThumbnail(storage::Storage& storage, const std::string& storagePath);
  void Exec_LoadIconThumbnail(storage::Storage& storage);
  // Sets a property of the icon; nothing without one.
  void Exec_SetIconProperty(WORD number, const std::string& text);
  // Every template icon layer (kIconLayer), in order, brings its icons in line with the template
  // files (kIconLayer::Exec_SyncTemplateIcons); 1 when any of them changed (kDrawingIconLayers.cpp).
  int Exec_UpdateIconLayers(const std::vector<std::string>& files, const SIZE& size, const ksText& labelStyle);

  // --- Typed commands of the drawing command prompt (kDrawingTypedCommands.cpp) ---
  // Runs the maintenance command the text names ("dup=N", "addlayer:", "inslayer:", "dellayer:",
  // "cvtScale", "?Scale", "?Settings", "iconmake", "iconcopy", "iconpaste"; keywords in any case)
  // and replies by message box while [Visual] MessageDisplay is on. A command that changed the
  // drawing marks the context's document modified. Unknown text does nothing.
  void Exec_TypedCommand(kDrawWndContext& context, const std::string& text);

  // --- Copy Drawing and Save as Image (kDrawingCopy.cpp) ---
  // Puts the drawing on the clipboard as a packed bitmap (8 bits, 150 pixels per inch, within 6.5 x 9
  // inches, cropped) and an enhanced metafile, whichever could be made, rendered from a copy that
  // took the "FMPRINT_MARKERS" broadcast of [PrintMeasurements] InclFmMarkers. 1 when something was
  // offered.
  int Exec_CopyDrawing();
  // 0 for a drawing without content; otherwise runs the image export dialog over the whole drawing
  // with the metafile formats, [Export] DefaultFormat chosen and DefaultFolder to start in, and
  // returns 1.
  int Exec_SaveAsImage();

  // --- Map capture (kDrawingMapCapture.cpp) ---
  // Replaces every shape of the layer "Map" by the image as one undoable action: a kCmdDelete (7100)
  // of each shape, then a kCmdAddShape (5559) of the image, with the busy cursor on meanwhile. 1
  // when the image was placed; 0, the image deleted, without a "Map" layer or an image.
  int Exec_ReplaceMap(std::unique_ptr<kShape> image, kDrawWndContext& context);
  // The image shape of a 40100 command: the fourth text's Base64 picture, framed in world units as
  // large as the first text's area on the ground (west, south, east, north in degrees), its property
  // 2302 the bounds in radians. Null with message 7203 when the text decodes to nothing, 7202 when the
  // area is 15000 ft or more; null without a message when the bytes are no picture, the area does not
  // read or the shape cannot be made.
  std::unique_ptr<kShape> Map_Capture_Image(const event_cmd& event);
  // The image shape of a 40108 command: the WMS picture (DownloadWmsMap) of the square of the fourth
  // text's side in feet about the first text's centre (longitude, latitude in degrees), framed and
  // marked as Map_Capture_Image does. Null without a message when the texts do not read, no work file
  // can be named or no image shape can be made; null with "Map Server Error: " and the reason when the
  // download fails, the box is 15000 ft or more (7202) or the picture does not read. The downloaded
  // file is gone afterwards, whatever happened.
  std::unique_ptr<kShape> Map_Capture_WMS(const event_cmd& event);

  // --- kShape operations ---
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  // Street layers recalculate their intersections afterwards ("legacyIsect" = "true").
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Exec_Rotate(double radians) override;
  void Exec_DropHandleCache() override;
  void Exec_ResetHandles() override;
  void Exec_ApplyStyleToParts() override;
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  // Appends "FormIssue" elements to the XML writer the resources carry in their value: a form page
  // shown in the case manager without a group name, then a form-set name (1003) above 35 characters.
  void Exec_ValidateFormProperties(kBroadcastResources& resources) const;
  // --- Casebook XML (kDrawingFormXml.cpp) ---
  // Adds the form element named MakeXmlName of the master form name (1003) after the current one:
  // the dynamic row regions (page header, initial header, row header, each row but the empty ones
  // while rows can be added, row footer, page footer), else the "AllForm" row of "Form Entry".
  // The record points at this form, with fresh parent resources, meanwhile. Nothing without a name.
  void StoreFormToXmlImplicit(XmlCursor& xml, kBroadcastResources& resources);
  // Reads the current element (the form element's first child) as the "AllForm" row of "Form
  // Entry" (kLayer::Exec_LoadFormRowsXmlImplicit), then rebuilds the form rows; nothing without
  // that layer.
  void LoadFormFromXmlImplicit(XmlCursor& xml, kBroadcastResources& resources);
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  // The drawing itself when start equals end; otherwise the layer path[start] goes on at start + 1.
  // Null when the layer is missing or start lies outside the path.
  kShape* Qry_FindById(const DWORD* path, int index, int count) override;
  kShape* Qry_FindByIdDeep(const DWORD* path, int index, int count) override;
  std::unique_ptr<kShape> Clone() const override;
  // The object the whole path (layer first) names; null when there is none.
  kShape* Qry_FindByPath(const std::vector<DWORD>& path);
  // Whether the object is selected in its layer.
  bool Qry_IsPathSelected(DWORD layerId, DWORD shapeId);

  // --- Painting (each pass under a state guard of the drawing's style) ---
  // The "Form Entry" overlay of a form page for viewing, then every layer that passes
  // Qry_VisibleForPass; while a layer is active every other one but "Field Measurements" is greyed
  // (Draw only in an editing context). Alignment lines follow while editing with flag 8 set and the
  // context's output flag clear.
  void Draw(SDC& dc) override;
  void Draw_IfVisible(SDC& dc, const SRect& clip) override;
  // A form page in a context without the editor flag: the "Form Entry" layer's overlay.
  void Draw_Overlay(SDC& dc) override;
  // Grey mode off, then the active layer's selection feedback; nothing without an active layer.
  void Draw_SelectedIfVisible(SDC& dc, const SRect& clip) override;
  void Draw_Handles(SDC& dc) override;
  // Exec_RenderToDC with colour mode 2.
  void Draw_Export(SDC& dc) override;
  // A form page: the printable "Form Entry" layer's print overlay.
  void Draw_OverlayPrint(SDC& dc) override;
  // The union of what the layers report through Exec_UnionInvalidBounds (flag 1) on the context,
  // texts included.
  void Qry_PaintBounds(SRect& bounds, SDC& dc);
  // A form page: (0, 0) to (page width, -page height) of Qry_PageSize in world units; any other
  // drawing: Qry_Bounds.
  void Qry_PageRect(SRect& rect);
  // The x values of property 1004 and the negated y values of property 1005, lengths separated by
  // ";" parsed with the scale; pieces that do not parse are skipped.
  void Qry_AlignmentLines(std::vector<std::int32_t>& xs, std::vector<std::int32_t>& ys) const;
  // Blue lines at the alignment positions across a fixed 8.5 by 11 in page (form pages) or the whole
  // coordinate range.
  void Draw_AlignmentLines(SDC& dc);
  // Draws the named layer with grey mode off; "Drag Image" first gets raster operation 6 for good and
  // a non-zero offset moves the layer there first. 0 when the layer is missing, else 1.
  int Draw_Layer(SDC& dc, const std::string& layerName, const SPoint& offset);
  // The listed members of the named layer (kLayer::Draw_ShapesById); 0 when the layer is missing.
  int Draw_LayerShapes(SDC& dc, const std::string& layerName, const std::vector<DWORD>& ids);
  // The active layer's selection bounds; false without an active layer.
  bool Qry_SelectionBounds(SRect& bounds);
  // Every layer in order arranges its members fitted in rows.
  void Exec_ArrangeLayersFitted(int columns, std::int32_t columnWidth, SDC& dc, int ignoredA, int ignoredB);

  // --- Pictures and output ---
  // Colour mode 1 renders monochrome, any other in colour.
  static constexpr int kMonochrome = 1;
  // The drawing rendered into a new bitmap at `resolution` pixels per inch of width x height (1/2540
  // in each) with a margin, the content fitted and centred; `crop` trims the unused width or height,
  // `shown` receives the world area shown and `area` shows that area instead of the whole drawing.
  // An invalid bitmap for an empty drawing.
  virtual CBitmap Exec_RenderBitmap(int colourMode, int resolution, int width, int height, int margin, bool crop,
                                    SRect* shown, const SRect* area);
  // That rendering as a packed DIB (40-byte header, colour table, rows); null without a bitmap.
  GlobalBlock Qry_Bitmap(int colourMode, int resolution, int width, int height, int margin, bool crop, SRect* shown,
                         const SRect* area);
  // The output pass of prints and exports: the pending text size, the print overlay, then the export
  // and background passes of every printable layer, under grey mode `colourMode`.
  void Exec_RenderToDC(SDC& dc, int colourMode);
  // The page size in inches: properties 1010 and 1011 when set (8.5 and 11 otherwise), each held to
  // 4 to 36.
  void Qry_PageSize(double& width, double& height) const;

  // --- Queries along shape paths (a path: layer identifier first, then nested shapes) ---
  // The member with the shape identifier in the layer with the layer identifier; null when either is
  // missing.
  kShape* Qry_ShapeByPath(DWORD layerId, DWORD shapeId);
  // The object at the whole path when it is of the class (or derived); null otherwise.
  kShape* Qry_PathShapeOfClass(const std::vector<DWORD>& path, const CRuntimeClass* kind);
  // The text (GetName) and a property of the object at the whole path; empty without one.
  std::string Qry_ShapeText(const std::vector<DWORD>& path);
  std::string Qry_PathProperty(const std::vector<DWORD>& path, WORD number);
  // False unless the path has exactly two identifiers and the layer exists; then whether the second
  // is selected there.
  bool Qry_IsPathSelected(const std::vector<DWORD>& path);
  // Every layer's members of the class (or derived), layer by layer.
  void Qry_ShapesOfClass(const CRuntimeClass* kind, std::vector<kShape*>& shapes);
  // The active layer's status hint; false without an active layer.
  bool Qry_SelectionStatus(std::string& text);
  // Whether the active layer has a selected member; false without an active layer.
  bool Qry_HasSelection();
  // The active layer's measurements; nothing without an active layer.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  // Style values along the path: the deepest object that has the value answers, else its parents,
  // the layer and the drawing; `inherited` is set when the deepest object did not answer. Without
  // an answer: black, profile 0, pattern 0, white (0xFFFFFF), fill type 1 and no colour
  // (0x1000000). An inherited fill or fill pattern colour carries the inherited flag.
  void Qry_PathLineColor(viColor& colour, const std::vector<DWORD>& path, bool& inherited);
  WORD Qry_PathProfile(const std::vector<DWORD>& path, bool& inherited);
  WORD Qry_PathLinePattern(const std::vector<DWORD>& path, bool& inherited);
  void Qry_PathFillColor(viColor& colour, const std::vector<DWORD>& path, bool& inherited);
  WORD Qry_PathFillType(const std::vector<DWORD>& path, bool& inherited);
  void Qry_PathFillPatternColor(viColor& colour, const std::vector<DWORD>& path, bool& inherited);
  // The font fields of the deepest text component with a font, else of the default font (-240).
  void Qry_TextFont(LOGFONT& font, const std::vector<DWORD>& path, bool& inherited);
  // A text component merged along the path: each setting from the deepest object that sets it, the
  // text, break mode and margin only from the object at the whole path. False when no object on the
  // path has a text component.
  bool Qry_TextStyle(const std::vector<DWORD>& path, ksText& merged);
  // The attribute panel's summary of the shapes of the paths (which share a layer): nine values
  // (line colour, profile, line pattern, fill colour, font height, bold, italic, underline, text
  // colour; bits 0x1 to 0x100) of the first shape, falling back to the layer's; a bit of `uniform`
  // clears where a later shape differs, a bit of `own` where any shape sets the value itself.
  struct StyleSummary {
    DWORD uniform = 511;
    DWORD own = 511;
    viColor lineColour;
    WORD profile = 0;
    WORD linePattern = 0;
    viColor fillColour;
    LONG fontHeight = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    viColor textColour;
  };
  void Qry_StyleSummary(const kMultShapePath& paths, StyleSummary& summary);
  // Property 18, else 1003, else the name.
  std::string Qry_DisplayLabel() const;
  // The paths (layer, member) of every layer's members lying over the shape (tolerance 0), the
  // shape itself left out.
  void Exec_CollectDependents(const kShape& shape, std::vector<std::vector<DWORD>>& paths);
  // Every layer's evidence links, tagged with the drawing's identifier.
  void Qry_EvidenceLinks(std::vector<std::unique_ptr<kEvidLink>>& links);
  // The matches of the search under the name, extended by "|" and the label (18, else the name)
  // while it holds at most one "|": on a form page those of "Form Entry" only, else of every layer.
  int Qry_MatchCount(kSearchRequest& request, const std::string& name);
  bool Qry_MatchName(kSearchRequest& request, const std::string& name) override;

  // --- Input entry points (kDrawingInput.cpp) ---
  // Every edit arrives here. An event whose window context is an editing context (the drawing
  // context's editor flag) on a view-only document is ignored by the mouse, keyboard and command
  // entries. Each edit runs in a new command machine with the active layer's identifier on its path;
  // a machine whose Exec_Do reports something done goes into the history, any other is deleted.
  // Events without a window context change nothing.
  // Mouse input: snapping to the "Field Measurements" layer's points (with a marker for eligible
  // moves), a click of a non-editing window on the drawing's command text, else the active layer.
  void Ntfy_inputEvent(event_mouse& event);
  void Ntfy_keyboardEvent(event_keyboard& event);
  // 1 when the active layer's handling was committed; a drag over also reaches every other layer
  // with a throwaway machine that never runs.
  int Ntfy_OLEDrag(event_OLEDrag& event);
  // The object at the path (a layer identifier, then shape identifiers) handles the event with every
  // identifier of the path pushed; 1 when committed, 0 also when there is no such object.
  virtual int Exec_ShapeAttrib(event_shapeAttrib& event, const std::vector<DWORD>& path);
  // Every path of the event that finds an object, in one machine committed once.
  virtual int Exec_MultShapeAttrib(event_multShapeAttrib& event);
  // One machine with the settings command and, with a "Streets" layer, its street recalculation;
  // message 1858 goes to every window below the main window before the commit.
  void Exec_SettingsChange(event_settingsChange& event);
  // Whether the active layer has a pending shape; with it, its type name string, tool and shape.
  bool Qry_HasPendingShape();
  bool Qry_PendingShape(UINT& typeNameId, std::int32_t& tool, kShape*& shape);
  // The keyword of the stripe pattern the active street layer has selected; false when the active
  // layer is no street layer or has none set.
  bool Qry_StripePatternName(std::string& keyword);
  // Whether the active street layer's selected pattern is of type 0 (none).
  bool Qry_StripePatternIsNone();
  // The active layer's path of its single selected object; false without an active layer.
  bool Qry_CollectIds(std::vector<DWORD>& ids) const override;

  // --- Commands (kDrawingCommands.cpp) ---
  // Whether the command is enabled; undo and redo also set the menu text.
  bool Qry_CommandEnabled(UINT command, std::string& text) override;

  // --- ICmdDrawing ---
  kShape& Qry_Object() override { return *this; }
  IDrawing* Qry_CoreDrawing() override;
  IEditingLayer* Qry_EditingLayer(DWORD id) override;
  void Exec_ActivateLayer(const std::string& name) override;
  // The whole drawing through its record, and back.
  GlobalBlock SaveToGlobalMem() override;
  void LoadFromGlobalMem(const GlobalBlock& block) override;
  kShape* Exec_AppendRectLayer(const std::string& name, const SRect& rect) override;
  void Exec_DeleteLayer(kShape* layer) override;
  // The drawing's own commands (drawing properties, erase and start over, text size, alignment
  // lines, marker rectangles, undo, redo) answer 1 when the drawing completed them (the text size,
  // alignment line and marker commands answer 0); any other goes to the active layer in a machine
  // and answers 0, as does an ignored view-only event.
  int Exec_Command(event_cmd& event) override;
  void Exec_ApplyTextSize() override;
  // Each dependency's viewport item (looked up in the resources' workbook) takes the rectangle as
  // "left,top,right,bottom" in 2001, or an empty text for an empty rectangle.
  void Exec_SetDrViewImages(const kParentResources& resources, const SRect& changed) override;
  void Exec_DeselectAll(kDrawWndContext& context) override;
  void Exec_SelectOnly(const std::vector<DWORD>& path, kDrawWndContext& context) override;

  // --- IShape, once for the shape and the core drawing ---
  std::string Qry_Property(WORD number) const override { return kShape::Qry_Property(number); }
  void SetProperty(WORD number, const std::string& text) override { kShape::SetProperty(number, text); }
  DWORD Qry_Flag(int flagSet, DWORD mask) const override { return kShape::Qry_Flag(flagSet, mask); }
  void SetFlag(int flagSet, DWORD mask, bool on) override { kShape::SetFlag(flagSet, mask, on); }

private:
  // The core's members of these names stay hidden behind the drawing's own.
  using kDrawingCore::Exec_AppendLayer;
  using kDrawingCore::Qry_TextStyle;

  // Whether the event is to be ignored: an editing context on a view-only document.
  static bool IsViewOnly(const kEvent& event);
  // Executes the machine and keeps it in the history when it did something; deletes it otherwise.
  // 1 when done; a machine of only a form-row operation is not kept (the history still counts the
  // change).
  int Commit(std::unique_ptr<kCmdMachine> machine, kDrawWndContext& context);
  // The active layer handles the event in a new machine with its identifier pushed, then the
  // machine is committed; 0 without an active layer.
  template <class Event>
  int PassToActiveLayer(Event& event, kDrawWndContext& context);
  void Exec_AddAlignLine(const event_cmd& event);
  void Exec_UpdateMarkerRects(kDrawWndContext* context);
  // "dup=N": the members of every layer lying over the active layer's selected shape are copied N
  // times, copy i moved down by i + 1 of its heights, trailing "1"s of their names numbered on;
  // true when a copy was added.
  bool Exec_DuplicateSelection(int count);
  // The keys a drawing answers itself: "DOCUPGRADE_VER_126", "FIX_TEXT_HEIGHT",
  // "FORM_VALIDATE_PROPERTIES" and "GUIDS_PRE_REPLACE".
  void Ntfy_keyedBroadcast(const std::string& key, const std::string& data, kBroadcastResources& resources);
  // Deactivates the active layer (when there is one) and activates `layer`.
  void Activate(kLayer& layer, kDrawWndContext* context);
  kLayer* AddLayer(const std::string& name, bool atHead);
  void LoadRecord(CArchive& ar, BYTE schema);
  void StoreRecord(CArchive& ar);
  // The schema 5 block: the two sizes and the print settings and contents inline or compressed.
  void LoadPackedBlock(CArchive& ar);
  void SetDefaultStyle();

  std::string m_name;
  kLayerColl m_layers;
  kDgmScale m_scale;
  std::unique_ptr<kShape> m_icon;
  DWORD m_flags = 0;
  std::vector<kDep> m_dependencies;
  kCmdHistory m_history;
  DWORD m_activeLayer = 0;
  std::shared_ptr<kFormIndex> m_formIndex;
  std::unique_ptr<kFormHelper> m_formHelper;
};
