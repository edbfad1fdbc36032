#pragma once
// The drawing viewport of a form page: a rectangle on the "Form Entry" layer that shows a scene of the
// casebook, named by LinkScene (54) or found through the viewport that LinkIntermed (93) names. It
// holds no picture of its own and resolves the drawing on every use. On screen it paints the scene
// fitted into its rectangle (exactly the scene's view rectangle when it has one), in the form entry
// window with a "click to edit" label over it; in PDF output it places the scene as a bitmap with a
// link over every link symbol; in the Save-as-XML export it writes the scene as an image with an
// image map of the link symbols.
//
// Three members are never stored: the content extent last measured, the change count of the scene
// when it was measured, and the rectangle of the label as last painted. Construction, copies, a reset
// of the geometry and every load clear them.

#include "forms/items/formItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class kDrawing;
class kWrkBk;

class fiDrView : public formItem {
  DECLARE_SERIAL(fiDrView)

public:
  // The member schema of the archive record; 0 and 1 carried a value and a text after the base.
  static constexpr BYTE kDrViewSchema = 3;
  static constexpr BYTE kSchemaWithTrailer = 1;
  // Properties the kind reads: the image marker (empty: the viewport counts as empty) and the form
  // navigation label of its sheet.
  static constexpr WORD kPropImageMarker = 2001;
  static constexpr WORD kPropFormNavLabel = 1015;
  // The scene's view rectangle: "left,top,right,bottom" in its world units.
  static constexpr WORD kPropViewRect = 1007;
  // The document type (document property 22) of a casebook, the only one that follows intermediaries.
  static constexpr WORD kPropDocType = 22;
  static constexpr int kCasebookDocType = 7;
  // Menu, type name and the label's texts.
  static constexpr UINT kContextMenu = 2573;
  static constexpr UINT kTypeName = 5107;
  static constexpr UINT kClickToEditText = 8419;
  static constexpr UINT kReadOnlyText = 134;
  // The extent is measured on a bitmap of this many pixels per inch of the item.
  static constexpr int kMeasureDpi = 100;
  // Items narrower or lower than this many inches paint with reduced detail.
  static constexpr double kSmallOutputInches = 4.0;

  fiDrView();
  // A viewport over the rectangle named `name`.
  fiDrView(const cfRect& rect, const std::string& name);
  // The form item copy, the caches cleared.
  fiDrView(const fiDrView& other);
  fiDrView& operator=(const fiDrView&) = delete;
  ~fiDrView() override;

  // Schema 3, then the form item record. Loading schema 0 or 1 drops the value and text after it,
  // names the scene after the item (when it has a name) and removes the text component. Loading
  // clears the caches.
  void Serialize(CArchive& ar) override;

  // --- kShape ---
  // In the form editor as a form item; otherwise the scene (below), then the label in the entry window.
  void Draw(SDC& dc) override;
  // "SCNMCHANGE" renames LinkScene, "RECALC" takes the intermediary's image marker; then as a form item.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  UINT Qry_ContextMenuId() const override;
  UINT Qry_TypeNameId() const override;
  std::unique_ptr<kShape> Clone() const override;
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;
  // The caches follow the geometry.
  void Exec_ResetHandles() override;

  // --- formItem ---
  // 18 and 1015.
  std::vector<UINT> Qry_PropertyPages() const override;
  // Always an entry item over the bounds: the transparent button opens the scene.
  std::unique_ptr<IFormEntryControl> Qry_CreateEntryItem(kLayer& layer) override;
  // The label's rectangle as last painted; empty when none.
  SRect Qry_EditHotRect() const override;
  // The image marker (2001) is empty.
  bool Qry_IsValueEmpty() const override;
  // A formula's value for the empty member, applied to the formula's target.
  void Exec_Recalc(kParentResources& resources) override;
  // The scene shown gets this item as a dependent (once), then the formula registers its own.
  void Exec_RegisterFormulaDeps(kParentResources& resources) override;
  IDrawing* Qry_LinkedDrawing(kParentResources& resources, bool indirect) override;
  using formItem::Qry_LinkedDrawing;
  // The scene's name as "DgmLink" when the scene shown has content.
  void Exec_AddBriefingLinks(XmlCursor& xml, kBroadcastResources& resources) const override;
  // The scene as an image with the image map of its link symbols (fiDrViewExport.cpp); failures go
  // into the state's error map under "<page label>::<Name>".
  void Exec_StoreXmlExport(XmlCursor& xml, ICasebookDocument* document, kDrawing& drawing, const std::string& basePath,
                           XmlPathWriteState& state) override;
  // The element with the scene as Base64 of its archive object (fiDrViewXml.cpp); none with the
  // export scope "formOnly".
  void CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources& resources) override;
  // Appends the scene the element carries to the workbook and shows it.
  void CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources& resources) override;
  // The element under the export scope given rather than the application's.
  void Exec_StoreXmlScoped(XmlCursor& xml, kParentResources& resources, const std::string& scope);
  // With [WorkbookManager] UseZarnikDgmEditor set: every "diagramSvg" child makes a web-editor scene
  // named by "imageGuid" (a new GUID when empty) from its document and "drawingStream", appended to
  // the workbook with the form's group and shown by the item.
  void Exec_LoadWebScenes(XmlCursor& xml, kParentResources& resources, kWrkBk& workbook, const kDrawing& form);

  // --- The viewport's own ---
  // The scene shown: through the viewport LinkIntermed names (only in a casebook, one level deep),
  // else the workbook's drawing named LinkScene; null when none.
  kDrawing* Qry_ShownDrawing(const kParentResources& resources, bool indirect) const;
  // The PDF branch: the scene as a bitmap of the item's size (1/2540 inch) at [ImageConversion_Pdf]
  // ResolutionDpi placed at the item rectangle (page units of 1/2540 inch), and a link over every link
  // symbol with a target (fiDrViewPdf.cpp).
  void Draw_Pdf(SDC& dc, const SRect& itemRect, const SIZE& size, kDrawing& drawing);
  // The grey "click to edit" label over the item; its text rectangle becomes the edit hint rectangle.
  void Draw_EditHint(SDC& dc);

  // A corner of a link symbol in the pixels of an image of the world rectangle `covered`: x from the
  // left, y from the top, each rounded half away from zero. The rectangle has a width and a height
  // (the export leaves the others out).
  static POINT Qry_ImageMapPoint(const SPoint& corner, const SRect& covered, const SIZE& pixels);
  // The scene's view rectangle (1007) when it is set and not empty.
  static std::optional<SRect> Qry_ViewRect(const kDrawing& drawing);
  const SRect& Qry_ContentExtent() const { return m_contentExtent; }
  std::int32_t Qry_ContentVersion() const { return m_contentVersion; }

private:
  // The scene's content extent, measured again when its change count moved since the last time.
  const SRect& Qry_MeasuredExtent(kDrawing& drawing, const SIZE& size);
  // The scene in the device rectangle of the item of that size (1/2540 inch); `smallOutput` asks for
  // reduced detail.
  void Draw_Scene(SDC& dc, const RECT& device, kDrawing& drawing, const SIZE& size, bool smallOutput);
  void Exec_ClearCaches();

  SRect m_contentExtent;
  std::int32_t m_contentVersion = 0;
  SRect m_editHintRect;
};
