#pragma once
// The evidence link item ("Image Viewport"): shows one picture of the casebook on a form page. It
// links an attachment by its GUID (LinkEvidGuid, 61), or shows the custom image of a tag (the
// attachment named "*" + the tag in lower case) or an attachment of the master zeruriz named by
// property 95. In the form entry window an evidence item dropped on it ("LINKEV") links it, a double
// click opens the attachment and Delete or "Remove" unlinks it. The casebook XML export writes the
// picture with its metadata form.
//
// On screen the picture is a scaled copy of the attachment's image drawing, cached on the item and
// rebuilt when the source's change count moves; page output and print load the annotated image at
// the size needed; PDF output gets a bitmap with a link to the attachment.

#include "forms/items/formItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CISImageEx;
class ICasebookDocument;
class kAttachColl;
class kEvent;
class kWrkBk;

class fiEvidLink : public formItem {
  DECLARE_SERIAL(fiEvidLink)

public:
  // The member schema of the archive record.
  static constexpr BYTE kEvidSchema = 1;
  // Properties.
  static constexpr WORD kPropFile = 8;
  static constexpr WORD kPropMasterAttachment = 95;
  static constexpr WORD kPropCustomImageTag = 1701;
  static constexpr WORD kPropDefaultImage = 1702;
  static constexpr WORD kPropClassTargetRow = 1120;
  // The attachment properties the item reads.
  static constexpr WORD kPropAttachmentName = 17;
  static constexpr WORD kPropAttachmentGuid = 60;
  static constexpr WORD kPropSceneType = 82;
  // Type name, context menus and the undo titles.
  static constexpr UINT kTypeName = 5104;
  static constexpr UINT kContextMenu = 2574;
  static constexpr UINT kEntryMenu = 2575;
  static constexpr UINT kLinkTitle = 33369;
  static constexpr UINT kUnlinkTitle = 33370;
  // The prompt of an empty item that takes drops.
  static constexpr UINT kDropPrompt = 8421;
  // The drag keyword of an evidence item.
  static constexpr const char* kLinkKeyword = "LINKEV";
  // The scene type of an image drawing.
  static constexpr int kImageScene = 10;

  fiEvidLink();
  // The form editor's item over the rectangle; MouseResponsive set.
  fiEvidLink(const cfRect& rect, const std::string& name);
  // A copy without the cached picture.
  fiEvidLink(const fiEvidLink& other);
  fiEvidLink& operator=(const fiEvidLink&) = delete;
  ~fiEvidLink() override;

  // Schema 1, then the form item record; the cached picture is dropped after loading.
  void Serialize(CArchive& ar) override;

  // --- kShape ---
  // A "LINKEV" drop (phase 2) on an item with MouseResponsive links the attachment its second text
  // names; other drops do nothing.
  void Ntfy_event(event_OLEDrag& event, ICmdMachine& machine) override;
  // In the form entry window 36001 unlinks; elsewhere the closed-figure handling.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // In the form entry window, on a linked item with MouseResponsive: a double click posts 1763 with
  // the GUID to the frame, a right-button release offers menu 2575; other kinds nothing. Elsewhere
  // the form item's handling.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // In the form entry window a key-down of Delete unlinks; elsewhere the form item's handling.
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  using formItem::Ntfy_event;
  // "UNCACHE_IMAGE", "ATTACH_DELETE", "RECALC", "GUIDS_ATTACH_REPLACED", "CUSTOM_IMAGE_ATTACHED",
  // "ATTACH_CLASS_CHANGE" and "PREPARE_FIRSTUSE" (the default image); others, and "PREPARE_FIRSTUSE"
  // afterwards, as the form item.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  void Exec_Offset(const SPoint& delta) override;
  // Drops the cached picture, then the closed-figure reset.
  void Exec_ResetHandles() override;
  void Draw(SDC& dc) override;
  // The form item's master copies, then 36165 := CustomImageTag.
  void Exec_SnapshotProperty() override;
  UINT Qry_ContextMenuId() const override;
  // 36001 is always enabled.
  bool Qry_CommandEnabled(UINT command, std::string& text) override;
  // Itself for a "LINKEV" drag whose point lies inside the item's figure.
  kShape* Qry_DropTarget(event_OLEDrag& event) override;
  // For "LINKEV": an outline over a copy of the figure, 3 x 1.5 pixels wide (4 times that in
  // touch-screen mode); null for other keywords.
  kShape* Exec_Drop(event_OLEDrag& event) override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_TypeNameId() const override;
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;

  // --- formItem ---
  // 18 (Label) and 1104 (PromptText).
  std::vector<UINT> Qry_PropertyPages() const override;
  // The picture of LinkEvidGuid with its metadata form: PhotoId, Format, FileName, ImageMetadata,
  // SizeX, SizeY and ImageBits (Base64) or ImageFile; nothing when there is no picture to write.
  void Exec_StoreXmlExport(XmlCursor& xml, ICasebookDocument* document, kDrawing& drawing, const std::string& basePath,
                           XmlPathWriteState& state) override;
  // "imageGuid" = LinkEvidGuid; loading reads it back.
  void CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources& resources) override;
  void CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources& resources) override;
  // A feImagePort, only with MouseResponsive set.
  std::unique_ptr<IFormEntryControl> Qry_CreateEntryItem(kLayer& layer) override;
  // Never empty with [Logo] UseCustomLogo set and property 95 "logo" (any case); else empty exactly
  // without LinkEvidGuid.
  bool Qry_IsValueEmpty() const override;
  // Then, for an item with a row key and ClassTargetRow, the linked attachment's classification goes
  // to the row.
  void Ntfy_valueChanged(kParentResources& resources) override;
  // Mode 0 stores File, mode 1 attaches the stored file as the custom image when the casebook has
  // none, mode 2 deletes the custom image the stored file made; only with a CustomImageTag.
  void Exec_Remember(int mode, const std::string& section, const std::string& key,
                     kBroadcastResources& resources) override;

  // --- The evidence link's own ---
  // Empties LinkEvidGuid as one undoable step "Unlink Evidence Item", with a row recalculation for an
  // item in a row and the change notification when the event carries parent resources.
  void Exec_Unlink(kEvent& event, ICmdMachine& machine);
  // Forgets the cached picture.
  void Exec_DropImageCache();
  // The image drawing the item shows in the document (custom image by tag, else the linked
  // attachment when 95 is empty, else the master zeruriz's attachment named by 95) with the caption
  // ShowSrcName asks for; null when there is none.
  kDrawing* Qry_ImageDrawing(ICasebookDocument& document, kAttachColl& attachments, std::string& caption) const;
  // The first image shape of an image drawing, annotated with the drawing's shapes, at most
  // maxWidth x maxHeight pixels; a photograph linked to its attachment reads its bytes from the
  // document's attachments. The image is then told to free its memory. Null for other drawings.
  static std::unique_ptr<CISImageEx> Qry_AnnotatedImage(ICasebookDocument& document, kDrawing& imageDrawing,
                                                        int maxWidth, int maxHeight);
  // The attachment named "*" + the tag in lower case; null for an empty tag or none.
  static kWrkBk* Qry_CustomImageAttachment(kAttachColl& attachments, const std::string& tag);
  const kDrawing* Qry_CachedImage() const { return m_cachedImage.get(); }
  std::int32_t Qry_CachedVersion() const { return m_cachedVersion; }

private:
  // Sets LinkEvidGuid as one undoable step with the title.
  void Exec_SetLinkStep(const std::string& guid, UINT title, kEvent& event, ICmdMachine& machine);
  bool Qry_InEntryWindow(const kEvent& event) const;
  bool Qry_MouseResponsive() const { return Qry_Flag(kFlagSet, kMouseResponsive) != 0; }
  // The default image attached at first use, when DefaultImage names an image file inside the
  // zeruriz's folder or the program folder.
  void Exec_AttachDefaultImage(kBroadcastResources& resources);
  void Exec_ForgetCustomImage(const std::string& stored, kBroadcastResources& resources);
  void Exec_RestoreCustomImage(const std::string& stored, kBroadcastResources& resources);
  void Exec_ApplyClassChange(const std::string& guid, kBroadcastResources& resources);

  // Painting (fiEvidLinkPaint.cpp).
  // The cached copy of the image drawing scaled and centred into the area, rebuilt when the source's
  // change count moved; painted in the context.
  void Draw_Cached(SDC& dc, kDrawing& imageDrawing, const SRect& area);
  // The annotated image loaded at the pixel size and stretched, keeping its aspect, centred into the
  // area.
  void Draw_Loaded(SDC& dc, ICasebookDocument& document, kDrawing& imageDrawing, const SRect& area, int width,
                   int height);
  // The PDF branch: a bitmap at ResolutionDpi with a link to LinkEvidGuid; the painted drawing of the
  // workbook decides whether the picture of an image drawing gets its link.
  void Draw_Pdf(SDC& dc, ICasebookDocument& document, kDrawing& imageDrawing, const SRect& area, double widthInches,
                double heightInches, kWrkBk* workbook, std::uint32_t paintedId);
  // The caption under the picture; the area's bottom raised by its height.
  void Draw_Caption(SDC& dc, const std::string& caption, SRect& area);

  std::unique_ptr<kDrawing> m_cachedImage;
  std::int32_t m_cachedVersion = 0;
};
