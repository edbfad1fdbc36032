#pragma once
// The content of a casebook: the ordered list of its drawings (form pages and diagrams) and a map of
// numbered workbook properties. A drawing whose scene type (property 82) reads as 1 is a form; every
// other drawing is a diagram. The casebook stores one workbook right after its document header;
// attachments and zeruriz files carry workbooks of their own in the same record.
//
// The workbook owns its drawings; the removing operations hand a drawing to the caller undeleted.
// The workbook is also what the core asks of a workbook (IWorkbook, kWrkBkCore).
//
// Every lookup is a walk of the list in workbook order and answers null when nothing matches. The
// list operations that fill an output array empty it first; arrays of pointers do not own.
//
// Record: schema byte 5, the drawing list (schema byte 1, count, each drawing as an archived
// object), the last identifier issued, the property count and each property (16-bit number, string)
// in ascending number order. Reading accepts schemas 0 to 5 and reads a higher one as 5; older
// workbooks carried no property map (0, 1) or only a group name (2, 3), and before 5 a diagram named
// the form page that shows it, which loading moves into that page's drawing-view item.

#include "afx/CObject.h"
#include "afx/WinTypes.h"
#include "core/base/PropertyTexts.h"
#include "core/base/kResult.h"
#include "drawing/workbook/kDrawingColl.h"
#include "drawing/workbook/kWrkBkCore.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDC;
class IPrintContext;
class PrintDevice;
class SDC;
class SPoint;
class XmlCursor;
class kActiveFormGroup;
class kDgmScale;
class kDrawing;
class kEvidLink;
class kFormGroup;
class kShape;
class XmlCursor;
class ksText;
struct RECT;
struct SIZE;
struct VARIANT;
struct kBroadcastResources;
struct kSearchRequest;

// Inches as 1/2540 inch, truncated toward zero.
int InchesToExportUnits(float inches);
// The text without "=", ";", carriage returns and line feeds, trimmed of white space.
std::string SanitizeDrawingName(const std::string& name);
// A print rectangle (inches from the page's top-left corner) on the printer's device: left and top
// less the physical offsets (never below 0), right and bottom that plus the rectangle's width and
// height; `marginPixels` is the margin at the horizontal resolution.
RECT PrintRectangleOnDevice(const PrintDevice& device, float left, float top, float right, float bottom, float margin,
                            int& marginPixels);

class kWrkBk : public CObject, public kWrkBkCore {
  DECLARE_SERIAL(kWrkBk)

public:
  static constexpr BYTE kSchema = 5;

  // Workbook properties.
  static constexpr std::uint16_t kPropGroupName = 19;   // FsGroupName
  static constexpr std::uint16_t kPropGuid = 60;        // Guid
  static constexpr std::uint16_t kPropNextNumber = 76;  // the form-group number counter

  // No drawings (last identifier 0), an empty name and no properties.
  kWrkBk();
  kWrkBk(const kWrkBk&) = delete;
  kWrkBk& operator=(const kWrkBk&) = delete;
  ~kWrkBk() override;

  void Serialize(CArchive& ar) override;
  // "WorkbookCore" ("Version" 5, "Description" the name, "WbPropertyList", "DrawingList" of the
  // drawings of kDrawing kinds without the "Zeruriz Tables" and "Edit Rules" pages, ShapeListXml.h).
  void XmlWrite(XmlCursor& xml, bool storing) override;
  // The rich-text item is a new object of the registered class "fiRichText" (nothing is added without
  // it) whose text the forms subsystem sets (FormRowServices::setRichTextItemText).
  void Exec_AddRichTextPage(const std::string& drawingName, const std::string& itemName,
                            const std::string& richText) override;
  // Per group of Qry_FormGroups shown in the case manager: "xs:element" named MakeXmlName of the group
  // name, "minOccurs" its FormOccursMin, "maxOccurs" its FormOccursMax ("unbounded" below 1), holding
  // "FormList" with the element of each form of the group (77 without regard to case) in workbook
  // order, named MakeXmlName of the form's name with the form's own bounds, holding its content
  // (FormXsd::WriteXsdFormContent).
  void WriteXsdFormGroups(XmlCursor& xml) override;
  // The form content (FormXsd::WriteXsdFormContent) of the metadata form Exec_CreateMetadataForm builds
  // for a temporary attachment workbook of kind 10 (image) or 11 (other attachment).
  void WriteXsdMetadataForm(XmlCursor& xml, ICasebookDocument& document, bool image) override;
  // Logs "BEGIN" at information level and adds one empty "formgroup" element per distinct form group
  // number (78) of the drawings, in order of first occurrence.
  void Exec_CreateZerurizXmlSchema(XmlCursor& xml);
  // Zeruriz localisation: every drawing in list order writes its entry
  // (kDrawing::Exec_WriteZerurizLocalization) or reads its texts back
  // (kDrawing::Exec_ReadZerurizLocalization) with this workbook; the XML document is returned.
  XmlCursor& Exec_WriteLocalization(ICasebookDocument* document, XmlCursor& xml);
  XmlCursor& Exec_ReadLocalization(ICasebookDocument* document, XmlCursor& xml,
                                   const std::map<std::string, std::string>& texts, bool applyAll);

  // --- Properties and name ---
  // The stored text; empty when absent.
  std::string Qry_Property(std::uint16_t number) const override;
  // An empty text removes the property; number 0 does nothing.
  void SetProperty(std::uint16_t number, const std::string& text) override;
  // The integer written with "%d".
  void SetPropertyInt(std::uint16_t number, int value);
  const PropertyTexts& Qry_Properties() const { return m_properties; }
  // Not stored; a workbook named exactly "Pictures" shows the picture folder as its icons.
  const std::string& GetName() const { return m_name; }
  void SetName(const std::string& name) { m_name = name; }

  // --- Adding, placing and removing (a null drawing is ignored; each returns the placed drawing) ---
  // Places the drawing by form order, then sends it "PREPARE_FIRSTUSE" with an empty argument and
  // the resources (a fresh record when null).
  kDrawing* Exec_AddDrawing(std::unique_ptr<kDrawing> drawing, kBroadcastResources* resources);
  // A form with an order priority (property 1014) goes before the first form of a strictly greater
  // priority; any other drawing, and a form that finds none, goes to the end. New identifier.
  kDrawing* Exec_InsertDrawingByPriority(std::unique_ptr<kDrawing> drawing);
  // New identifier; at the head or the tail.
  kDrawing* Exec_AppendDrawing(std::unique_ptr<kDrawing> drawing, bool atHead = false);
  // New identifier; before (after) the drawing with the identifier, last when none has it.
  kDrawing* Exec_InsertDrawingBefore(std::unique_ptr<kDrawing> drawing, DWORD id);
  kDrawing* Exec_InsertDrawingAfter(std::unique_ptr<kDrawing> drawing, DWORD id);
  // Keeps the drawing's identifier (the last identifier issued rises to it) and places it before
  // the drawing with identifier `before`, last when that is 0 or no drawing has it. Placed before a
  // drawing, one whose identifier another has already is refused: false, and it stays the caller's
  // (the collection's placement, which appends without that check).
  bool Exec_PlaceDrawing(std::unique_ptr<kDrawing>& drawing, DWORD before);
  // Detach and hand over; null when there is no such drawing. The two removals the core also calls
  // hand the drawing over as the core's; Exec_DetachDrawing hands over a kDrawing.
  std::unique_ptr<IDrawing> Exec_RemoveDrawingAt(int index) override;
  std::unique_ptr<IDrawing> Exec_RemoveDrawingByName(const std::string& name) override;
  std::unique_ptr<kDrawing> Exec_DetachDrawing(DWORD id);
  void Exec_DeleteAllDrawings();
  // Appends every drawing to `out` in list order and empties the list; the number handed over.
  int Exec_DetachAllDrawings(std::vector<std::unique_ptr<kDrawing>>& out);
  // Moves the drawing one place towards the head (tail), keeping its identifier; nothing for an
  // index outside the list, index 0 up, or the last drawing down.
  void Exec_MoveDrawingUp(int index);
  void Exec_MoveDrawingDown(int index);

  // --- Finding drawings ---
  int Qry_DrawingCount() const;
  // The identifier the drawing collection issued last.
  DWORD Qry_LastDrawingId() const { return m_drawings.Qry_LastId(); }
  kDrawing* Qry_DrawingAt(int index) const;

  // --- Symbols and scale of every drawing ---
  // The first drawing's symbol (kDrawing::Exec_MakeSymbol) or drag shape (kDrawing::Qry_DragSymbol);
  // null for an empty workbook. The caller owns the shape.
  std::unique_ptr<kShape> Qry_FirstDrawingSymbol(const kDgmScale& scale) const;
  std::unique_ptr<kShape> Qry_FirstDrawingDragSymbol(const kDgmScale& scale) const;
  // kDrawing::Exec_SetScale on every drawing in order.
  void Exec_SetScaleAll(const kDgmScale& scale);
  // Expands the stored layers of every drawing, forms and diagrams alike; the names of the drawings
  // whose layers do not read, in list order (their content would otherwise pass for empty).
  std::vector<std::string> Exec_ExpandAllLayers();
  kDrawing* Qry_DrawingById(DWORD id);
  const kDrawing* Qry_DrawingByIdConst(DWORD id) const;
  // The first drawing whose name equals the text exactly.
  kDrawing* Qry_DrawingByName(const std::string& name);
  const kDrawing* Qry_DrawingByNameConst(const std::string& name) const;
  // The drawing whose name, or zeruriz name (1003) when it has one, equals the trimmed text without
  // regard to case: searched from the drawing with identifier `fromId` back to the head and then on
  // from it to the end, or from the head when `fromId` is 0; an unknown `fromId` and a text that
  // nothing answers fall back to the drawing named exactly the trimmed text.
  kDrawing* Qry_DrawingByNameOrLabel(const std::string& text, DWORD fromId);
  // The n-th diagram from 0.
  kDrawing* Qry_Diagram(int n);
  void Qry_DrawingNames(std::vector<std::string>& names) const;
  void Qry_DrawingIds(std::vector<DWORD>& ids) const;
  void Qry_FormNames(std::vector<std::string>& names) const;
  void Qry_FormIds(std::vector<DWORD>& ids) const;
  void Qry_Forms(std::vector<kDrawing*>& forms) const;
  void Qry_DiagramNames(std::vector<std::string>& names) const;
  void Qry_DiagramIds(std::vector<DWORD>& ids) const;
  int Qry_FormCount() const;
  int Qry_DiagramCount() const;
  DWORD Qry_LastId() const { return m_drawings.Qry_LastId(); }

  // --- Other services ---
  // True with the first drawing and its first image shape (kImage) when that drawing is an image
  // page (scene type 10) holding one; else false with both null.
  bool Qry_ImagePage(kDrawing*& drawing, kShape*& image) const;
  // A name no drawing has, made from the wanted one (see kWrkBkNames.cpp).
  std::string Qry_UniqueDrawingName(const std::string& wanted) const;
  // The next form-group number, advancing property 76: when that is 0 it first becomes one above
  // the largest drawing's form-group number (78); a value not above 0 hands out 1.
  int Exec_NextDrawingNumber();
  // Every drawing's command history change count in decimal, each followed by ";".
  std::string Qry_ChangeCountList() const;

  // --- The icon palette of the drawings (kWrkBkIconDrawing.cpp) ---
  // A new drawing "*Icons*" at scale (1, 1, 1.0, 1) whose text style is `textStyle`, holding one
  // kIconLayerEx "IconLayer1" that knows this workbook (profile 0, no line, no fill): the icon of
  // drawing i (kDrawing::Qry_IconShape with a label box of `labelSize`) at position i. Labels come
  // from the language's "SymbolName" of the drawing's icon symbol id, else its Description (19),
  // else its name; tool tips from "SymbolTipCommon" for a numeric ToolMsg (11), else "SymbolTip" of
  // the symbol id. The caller owns the drawing; the layer must not outlive this workbook.
  // The workbook named "Pictures" gives the picture palette of the user's pictures folder, else
  // documents folder, else home folder.
  std::unique_ptr<kDrawing> Qry_IconDrawing(const SIZE& labelSize, const ksText& textStyle);
  // The same drawing whose layer carries evidence links (kIconLayerEx::kFlagEvidenceLinks) and
  // holds one icon per picture of the folder (kIconLayerEx::Exec_LoadPictureFolder).
  std::unique_ptr<kDrawing> Qry_PictureIconDrawing(const std::string& folder, const SIZE& labelSize,
                                                   const ksText& textStyle);

  // --- Queries that ask the drawings (kWrkBkQueries.cpp) ---
  // The evidence links of every person, site, circuit and vehicle drawing (scene types 2 to 5).
  void Qry_EvidLinks(std::vector<std::unique_ptr<kEvidLink>>& links);
  // The sum of every drawing's matches of the search under the location (kDrawing::Qry_MatchCount).
  int Qry_FindCount(kSearchRequest& request, const std::string& location);
  // The drawing of exactly that name collects its identifiers (kShape::Qry_CollectIds); false when
  // there is no such drawing.
  bool Qry_DrawingIdsByName(const std::string& drawingName, std::vector<DWORD>& ids);
  // Paints the named layer of the drawing of exactly that name, moved to the position first when one
  // is given (kDrawing::Draw_Layer); 0 without that drawing or layer.
  int Exec_DrawDrawingLayer(SDC& dc, const std::string& drawingName, const std::string& layerName,
                            const SPoint* position);

  // --- Form structure (kWrkBkForms.cpp) ---
  // The forms without SuppressPrint.
  void Qry_PrintableFormIds(std::vector<DWORD>& ids) const;
  // The neighbour in the form list; null at either end and for an identifier that is no form's.
  kDrawing* Qry_NextForm(DWORD formId) const;
  kDrawing* Qry_PrevForm(DWORD formId) const;
  // The nearest form after (before) it without HideInFrmEditor; an unknown identifier starts at the
  // first form.
  kDrawing* Qry_NextVisibleForm(DWORD formId) const;
  kDrawing* Qry_PrevVisibleForm(DWORD formId) const;
  // Whether the user may delete the form, move it up, move it down in the form navigator; all false
  // for null.
  void Qry_FormEditState(const kDrawing* form, bool& mayDelete, bool& mayMoveUp, bool& mayMoveDown) const;
  // The forms whose zeruriz name equals this form's without regard to case, itself included; 0 for
  // null.
  int Qry_FormInstanceCount(const kDrawing* form) const;
  // One group per form group name (without regard to case), made from its first form.
  void Qry_FormGroups(std::vector<std::unique_ptr<kFormGroup>>& groups) const;
  // The first group shown in the case manager whose name is the drawing's form group name (without
  // regard to case); null when none or no such drawing.
  std::unique_ptr<kFormGroup> Qry_FormGroupOfDrawing(DWORD id) const;
  // One entry per form-group number (78) other than 0, in drawing order.
  void Qry_ActiveFormGroups(std::vector<std::unique_ptr<kActiveFormGroup>>& groups) const;
  // Gives every form page a form-group number (78): one without joins the form page before it when
  // both have the same group name (77, without regard to case), else gets the next number
  // (Exec_NextDrawingNumber). So every form page belongs to an active group.
  void Exec_SyncFormGroups();
  // Takes every form page out of the drawing list and appends it to `pages`, in list order.
  void Exec_TakeFormPages(std::vector<std::unique_ptr<kDrawing>>& pages);
  // The pattern with its first "#" the form's page number plus the offset and its second the page
  // count of the form's numbering group; " #" is appended to a pattern without one.
  std::string Qry_FormPageLabel(const std::string& pattern, DWORD formId, int offset) const;
  // On the form named exactly so (Qry_DrawingByName); empty outputs and null without it. The
  // pointers do not own.
  // Its drawing-view items (kDrawing::Qry_DrViews) and rich-text items (kDrawing::Qry_RichTexts),
  // appended.
  void Qry_DrViews(const std::string& formName, std::vector<kShape*>& items);
  void Qry_RichTextItems(const std::string& formName, std::vector<kShape*>& items);
  // For each of its drawing-view items without an intermediate link (93), the identifier of the
  // drawing named exactly by its LinkScene (54) when there is one, appended in item order.
  void Qry_DrViewLinkedIds(const std::string& formName, std::vector<DWORD>& ids);
  // kDrawing::Qry_FormItemById.
  kShape* Qry_FormItemById(const std::string& formName, DWORD itemId);
  // The form item whose Name (17) equals the text without regard to case
  // (kDrawing::Qry_FormItemByProperty with formItem).
  kShape* Qry_FormItemByName(const std::string& formName, const std::string& itemName);

  // --- Casebook XML of the form pages (kWrkBkFormXml.cpp) ---
  // A new group element starts at the first form page and at each whose group number (78, 0 when
  // absent) differs from the previous page's: named MakeXmlName of its group name (77), "guid" its
  // form GUID (114), "qxIgnore" "yes" with flag set 2 mask 0x80; a run whose name comes out empty is
  // left out. The record's workbook is this one meanwhile.
  void StoreFormGroupsToXmlImplicit(XmlCursor& xml, kBroadcastResources& resources) override;
  // Per group element: clones of the master's form pages whose MakeXmlName of 77 equals the tag
  // without regard to case, in master order, named with new GUIDs (flag set 2 mask 0x10) under the
  // next group number; each form element fills the first remaining clone of its name
  // (MakeXmlName of 1003) after adding the clones before it unfilled, and with "FormList" present the
  // clones left over are added too. A master that is not a kWrkBk gives no pages.
  void LoadFormGroupsFromXmlImplicit(XmlCursor& xml, IWorkbook& master, kBroadcastResources& resources,
                                     const std::function<void()>& formRead) override;

  // --- Notifications and workbook-wide passes (kWrkBkNotifications.cpp) ---
  // Keys compared case-sensitively. "PREPARE_FIRSTUSE" reaches only the forms with a zeruriz name
  // (1003), each with that name as the argument. "GUIDS_NOW_REPLACE" with a name map first renames
  // the GUID-named drawings the map names (Exec_RenameDrawingAt). "OPTCHANGE" first reaches every
  // diagram with an empty argument and a fresh record. Every key but "PREPARE_FIRSTUSE" then reaches
  // every drawing in order. The record's workbook is this one while drawings receive it.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  // Every diagram's kDrawing::Exec_SetDrViewImages with (document, this, the diagram) over its bounds.
  void Exec_SetDrViewImagesAll(ICasebookDocument* document);
  // Every drawing's "Streets" layer recalculates its intersections at the drawing's scale.
  void Exec_RecalcStreetsAll();

  // --- Names, labels and form pages of casebooks with forms (DocType 7; a DocType of 0 is worked
  // out and stored first) ---
  // kWrkBkGuidNames.cpp: every drawing not named by a GUID gets one ("SCNMCHANGE" "old=GUID" and the
  // document marked edited); then forms and the diagrams their drawing-view items show get their
  // labels (18) from their patterns (1015, else 1003, else the name) with instance or row numbers,
  // and a form's "NAVLABEL" shape on "Form Lines" its label. Labels are written only when changed.
  void Exec_AssignDrawingNames(ICasebookDocument* document);
  // kWrkBkFormPages.cpp: forms with dynamic rows are built when needed and numbered i of n (1017 =
  // n), the others recalculate their entry items; then per form the formulas are built, the values
  // pushed and the enable rules applied, in three passes. Answers the document type (0 without a
  // document). An installed FormXmlServices pass runs instead.
  int Exec_RecalcFormPagesOf(ICasebookDocument* document);
  void Exec_RecalcFormPages(ICasebookDocument* document) override { Exec_RecalcFormPagesOf(document); }
  // kWrkBkMetadataForm.cpp: for an attachment's workbook, a copy of the zeruriz form that the
  // document's FsImageMetadata (16; image workbooks, 82 = 10: "Image Metadata") or FsAttachMetadata
  // (17: "Attachment Metadata") names, its items filled from the attachment, appended; null when
  // the zeruriz names or holds no such form.
  kDrawing* Exec_CreateMetadataForm(ICasebookDocument* document);

  // --- Workbook operations (kWrkBkOperations.cpp) ---
  // Refusals carry module 1. Drawing indexes count every drawing, scene numbers only the diagrams;
  // both are 16-bit. An output argument is written only on success unless said otherwise.
  // The drawing at the index; `drawing` holds the outcome (null when absent) in every case. 5140.
  kResult Qry_DrawingByIndex(std::int16_t index, kDrawing*& drawing) const;
  // Ok when 0 <= index < count; else 5513 with the index and the last index.
  kResult Qry_CheckDrawingIndex(std::int16_t index) const;
  // 5644 with the identifier.
  kResult Qry_DrawingIndexById(DWORD id, std::int16_t& index) const;
  // The diagram of that scene number; `drawing` holds the outcome in every case. 5140.
  kResult Qry_SceneByNbr(std::int16_t number, kDrawing*& drawing);
  // A form's identifier is not found: 5644.
  kResult Qry_SceneNbrById(DWORD id, std::int16_t& number) const;
  kResult Qry_SceneName(std::int16_t number, std::string& name);
  // The diagrams' names without ";", joined by ";".
  std::string Qry_SceneNameList() const;
  // 1 when the diagram's bounds have width <= 0 and height <= 0.
  kResult Qry_IsSceneEmpty(std::int16_t number, int& empty);
  // A clone right after the drawing under the cleaned name: 5630 when that is empty, 5629 when a
  // drawing has it, 5633 when there is no clone.
  kResult Exec_CloneDrawingAt(std::int16_t index, const std::string& name);
  kResult Exec_CloneDrawingById(DWORD id, const std::string& name);
  // 5513; 5634 while fewer than two drawings remain.
  kResult Exec_DeleteDrawingAt(std::int16_t index);
  kResult Exec_DeleteDrawingById(DWORD id);
  // 5643 for an empty cleaned name, 5642 for another drawing's; sends "SCNMCHANGE" "old=new".
  kResult Exec_RenameDrawingAt(std::int16_t index, const std::string& name);
  // Moves the drawing to index + offset; 5140 for the drawing or a destination outside the list.
  kResult Exec_ShiftDrawing(std::int16_t index, std::int16_t offset);
  kResult Exec_ShiftDrawingToFirst(std::int16_t index);
  kResult Exec_ShiftDrawingToLast(std::int16_t index);
  // Appends a clone of every source drawing: one named like a drawing here takes a unique name from
  // its stem; each carries its source name in 1003, and every appended drawing receives "SCNMCHANGE"
  // with each rename pair.
  void Exec_AppendCopies(kWrkBk& source);
  // Replaces every diagram (scene type other than 1) by a web-editor drawing that takes over its whole
  // content (kDrawing::CreateWebEditorDrawing), in the diagram's place and with its identifier.
  // Nothing changes when the web-editor drawing class is not registered.
  void ConvertDiagramsToSvg();
  // The casebook file's drawings appended (5632) or inserted at the position (5640; a set sign bit
  // inserts before the first drawing, else after the drawing at the position in reverse file order).
  kResult Exec_AppendFromFile(const std::string& path);
  kResult Exec_InsertFromFile(const std::string& path, std::int16_t position);
  // A new diagram with scene 0's scale, scene type and layer names (empty layers). 5630, 5629.
  kResult Exec_AddScene(const std::string& name);
  // The drawings named by the stem and a number become stem + " " + position from 1 (an empty stem
  // stands for the default drawing name).
  kResult Exec_RenumberDrawings(const std::string& stem);
  // Every drawing without a form-group number (78) gets the next one and its name as the group name.
  void Exec_AssignFormGroupIds();
  // The text of a form item by a keyword command "Scene=<drawing index>;LayerName=..;ItemName=..;
  // ItemText=..": the drawing at the index (counting forms too; 5140) sets the named item's text on
  // the named layer (kDrawing::Exec_SetLayerShapeText: 5122 without the layer, else the layer's own).
  kResult Exec_TextSet(const std::string& command);
  // The DXF file (extension ".dxf" in any case after trailing blanks, else 5198) imported as one
  // symbol onto the scene's "Streets" layer when it has one, unselected; 5639 with the importer's
  // message.
  kResult Exec_ImportDxf(std::int16_t sceneNumber, const std::string& path);

  // --- Scene output (kWrkBkOutput.cpp) ---
  // Sizes arrive in inches and reach the drawing's exports in 1/2540 inch, truncated toward zero.
  // Export to a file runs the layer upkeep (kDrawing::Exec_ConformLayers) first and refuses an
  // existing file or one it cannot probe (5635); a failed export refuses with 5636 "text (file)".
  kResult Exec_ExportSceneToFile(std::int16_t sceneNumber, const std::string& fileName, short colorBits,
                                 short resolution, float width, float height, float margin, const std::string& options);
  // The image file's bytes (5645), its Base64 text (5645) and its letter text (5637) in the variant;
  // an FTP upload (5638).
  kResult Exec_ExportSceneToByteArray(std::int16_t sceneNumber, VARIANT& bytes, const std::string& format,
                                      short colorBits, short resolution, float width, float height, float margin,
                                      const std::string& options);
  kResult Exec_ExportSceneToBase64(std::int16_t sceneNumber, VARIANT& text, const std::string& format, short colorBits,
                                   short resolution, float width, float height, float margin,
                                   const std::string& options);
  kResult Exec_ExportSceneToText(std::int16_t sceneNumber, VARIANT& text, const std::string& format, short colorBits,
                                 short resolution, float width, float height, float margin, const std::string& options);
  kResult Exec_ExportSceneToUrl(std::int16_t sceneNumber, const std::string& url, short colorBits, short resolution,
                                float width, float height, float margin, const std::string& options);
  // The diagram's width (selector 0) or height in metres when the units text starts with "M", else
  // in feet; 0 without such a diagram.
  float Qry_SceneDimension(std::int16_t sceneNumber, std::int16_t selector, const std::string& units);

  // --- The output workbook of a casebook's printing (kWrkBkOutputAssembly.cpp) ---
  // A new workbook of every page to print, measured on the default printer, handed to the print
  // context; this workbook and its drawings stay as they are. In order: the diagrams (each told
  // "FMPRINT_MARKERS" with [PrintMeasurements] InclFmMarkers) or, for a lasso print, the zeruriz's
  // "Lasso Print" (else "Diagram Page") page and the lasso's drawing with its print rectangle (1007);
  // then, for a normal print, each form: its rows merged onto copies of its MergePrtHost host form
  // with the following forms of that host, or its clone (SuppressPrint) and its print host pages,
  // or its clone, each followed by its "FM Print" measurement tables with InclFmTable 1; the evidence
  // logs of the custom lists; the photo and attachment pages by form order; and after each page the
  // overflow pages of its rich texts and texts. Every page made runs its page scripts on a scratch
  // casebook around the output. 5047 without a default printer, 8422 ("10") when the workbook
  // cannot be made; nothing is handed over then.
  kResult Exec_BuildOutputWorkbook(IPrintContext& context);

  // --- Printing and preview (kWrkBkPrint.cpp, kWrkBkPreview.cpp) ---
  // Paints the diagram on a host's printer device context fitted into the device rectangle less the
  // margin in device pixels, its texts at the zoom that fits it into width x height inches with the
  // margin (inches), monochrome (grey mode 3) or in colour (2). Nothing for no diagram or empty
  // bounds; the device's state is restored.
  void Exec_PrintScene(std::int16_t sceneNumber, CDC& dc, const RECT& device, int marginPixels, bool monochrome,
                       float width, float height, float margin);
  // Prints a clone of the diagram through the print-to-scale engine on the named printer (blanks: the
  // default one) inside the print rectangle (inches from the page's top-left corner). Options:
  // PrtBorder, PrtColor, PrtScale, PrtTrimMarks (each "1" by default), PrintJobName; scale options:
  // TilePages (1 to 100 sheets at most) or else Scale. 5140 without the diagram; otherwise failures
  // are 5641 "text (code)", the last failing check winning: 2010 unknown printer, 2020 no printer
  // device, 2030/2040 less than 2 inches across/down, 2060 TilePages out of range; nothing is printed
  // then. The printer selection is undone on every path. `pageCount` is the sheets printed.
  kResult Exec_PrintSceneToScale(std::int16_t sceneNumber, const std::string& printerName,
                                 const std::string& scaleOptions, float left, float top, float right, float bottom,
                                 const std::string& options, std::int16_t& pageCount);
  // The control's preview of the diagram: the client rectangle (logical units of the device) filled
  // with the background colour, a symbol drawing's symbol or else the diagram fitted into it less 3
  // pixels (texts at the print zoom of width x height inches with the margin), and the rectangle
  // outlined in black. Nothing without the diagram.
  void Exec_DrawScenePreview(std::int16_t sceneNumber, COLORREF background, CDC& dc, const RECT& client, float width,
                             float height, float margin);

  // --- Field measurements (kWrkBkMeasurements.cpp) ---
  // Rewrites the document as "FieldMeasurements" (Units="Meters") holding every station line, then
  // every triangulation net of the diagram in layer order; the options are not read. 5140.
  kResult Qry_FieldMeasurements(std::int16_t sceneNumber, const std::string& options, XmlCursor& document);

  // --- Old links ---
  // Moves the form-page links of older diagrams (1001 form name, 1002 drawing-view item name) into
  // the named items' LinkScene (54), adding instances of a form whose item already shows a diagram
  // unless the workbook is a zeruriz's.
  void Exec_UpgradeDiagramLinks(bool zeruriz);

private:
  // The core's members of these names stay hidden behind the workbook's own.
  using kWrkBkCore::Qry_DrawingByNameOrLabel;
  using kWrkBkCore::Qry_DrawingIds;
  using kWrkBkCore::Qry_FormGroups;
  using kWrkBkCore::Qry_FormIds;

  // The diagram's export with the sizes in 1/2540 inch; a failed one refuses with the number and
  // its text.
  using SceneExport = std::function<bool(kDrawing& scene, int width, int height, int margin, std::string& error)>;
  kResult ExportScene(std::int16_t sceneNumber, float width, float height, float margin, UINT refusal,
                      const SceneExport& exportScene);

  // The drawing list and what the schema keeps after it.
  void LoadBody(CArchive& ar, BYTE schema);

  kDrawingColl m_drawings;
  std::string m_name;
  PropertyTexts m_properties;
};
