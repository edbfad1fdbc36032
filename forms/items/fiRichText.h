#pragma once
// The rich-text box of a form page: a rectangle on the "Form Entry" layer whose value is rich text
// (RTF) held as the text of its text component, with the editor's content count beside it (property
// 1203, 0 for empty). It draws through the rich-text engine into a cached recording laid out for
// the printed page, so screen, print and page output break the text alike; a text longer than the
// box prints its first page with "(continued on next page)" in a strip at the bottom, and the
// workbook's page composition continues it on further pages. An empty box shows "click to edit" in
// the form entry window, where the entry item opens the rich-text page.

#include "forms/items/formItem.h"
#include "gdi/metafiles/Metafile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CDC;
class kDgmScale;

class fiRichText : public formItem {
  DECLARE_SERIAL(fiRichText)

public:
  // The member schema of the archive record.
  static constexpr BYTE kRichTextSchema = 1;
  // Properties the kind reads.
  static constexpr WORD kPropContentCount = 1203;
  static constexpr WORD kPropMarginPoints = 1204;
  static constexpr WORD kPropFormatXml = 1205;
  // Run-time mark in the shape's state word (never stored): insertion filled the empty box.
  static constexpr DWORD kWasEmpty = 0x40000;
  // Flag of set 1: the rich-text view puts the caret at the end of the text when it opens the box,
  // and clears the flag.
  static constexpr DWORD kCaretToEnd = 0x20000;
  // Menu, type name and the strings the kind shows.
  static constexpr UINT kContextMenu = 2591;
  static constexpr UINT kTypeName = 5101;
  static constexpr UINT kSourceEmptyText = 5229;
  static constexpr UINT kClickToEditText = 8419;
  static constexpr UINT kContinuedText = 8423;
  // Property pages of the sheet.
  static constexpr UINT kRichTextPage = 18;
  // Margins below this many points count as this many.
  static constexpr int kMinMarginPoints = 4;
  // The height of the marker strip under the text, in twips.
  static constexpr int kMarkerStripTwips = 240;
  // The placeholder's colour.
  static constexpr COLORREF kPlaceholderGrey = 0x808080;

  fiRichText();
  // A rich-text box over the rectangle named `name`, without a text component.
  fiRichText(const cfRect& rect, const std::string& name);
  // The form item copy without the rendering; a linked item's copy starts empty.
  fiRichText(const fiRichText& other);
  fiRichText& operator=(const fiRichText&) = delete;
  ~fiRichText() override;

  // Schema 1, then the form item record; loading drops the rendering.
  void Serialize(CArchive& ar) override;

  // --- kShape ---
  // "SETTEXT" (any case); others as the form item.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  using formItem::Ntfy_event;
  // The frame, then the rendered text (below).
  void Draw(SDC& dc) override;
  // Writes nothing.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  using formItem::Exec_WriteMeasurements;
  UINT Qry_ContextMenuId() const override;
  UINT Qry_TypeNameId() const override;
  std::unique_ptr<kShape> Clone() const override;
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;
  // A line "location|label|text" for every place the request's text occurs in the plain text, the
  // text taken from the place to 80 characters beyond it; true when a line was added.
  bool Qry_MatchName(kSearchRequest& request, const std::string& location) override;

  // --- formItem ---
  // 18, 1102.
  std::vector<UINT> Qry_PropertyPages() const override;
  // A drawing viewport's entry item (the rich-text page opens from it); none when locked.
  std::unique_ptr<IFormEntryControl> Qry_CreateEntryItem(kLayer& layer) override;
  // Linked items are valid; otherwise an empty display value with ValidationRule 32 or more is not.
  bool Qry_CheckValue(kLayer& layer, std::string& message) override;
  // RichFormatXml 1: the rich text; otherwise its plain text.
  std::string Qry_Value() const override;
  // The click rectangle when there is one.
  SRect Qry_EditHotRect() const override;
  // `position` 0 inserts at "start", any other at "end".
  bool Exec_InsertFromItem(formItem& source, int position, kParentResources& resources, std::string& message) override;
  // The plain text, with the rich text handed on.
  std::string Qry_BriefingText(kBroadcastResources& resources, std::string& richText) const override;
  // The "value" child in the item's element; reading always sets the text and notifies.
  void CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources& resources) override;
  void CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources& resources) override;

  // --- The rich-text box's own ---
  // ReadOnly set or a LinkItem.
  bool Qry_IsLocked() const;
  // Inserts the source's text at "start", "end" or a bookmark through the shared engine: rich text
  // as rich text, plain text with a line break between it and the box's text. A growing content
  // stores the new rich text and count, drops the rendering, repaints and marks the document edited
  // (true); otherwise message 5229 with the source's label. Without a text component, false.
  bool Exec_InsertFromItemAt(formItem& source, const std::string& position, kParentResources& resources,
                             std::string& message);
  // The rich text as plain text through the shared engine; empty without text or engine.
  std::string Qry_PlainText() const;
  // The rich text and content count set directly, the rendering dropped.
  void Exec_SetRichText(const std::string& richText, int contentCount);
  // The text from outside the editor, with the content count the engine finds in it.
  void Exec_SetRichText(const std::string& richText);

  // The margin between frame and text in logical units: the points (at least 4) as twips, plus half
  // the frame's line width.
  std::int32_t Qry_Margin(const kDgmScale& scale) const;
  // The bounds shrunk by the margin, the bottom raised by the marker strip unless the page
  // composition laid the item out full height.
  SRect Qry_TextRect(const kDgmScale& scale) const;
  // The strip under the text rectangle where the continuation marker goes.
  SRect Qry_MarkerRect(const kDgmScale& scale) const;
  // The bounds shrunk by half the margin plus half the line width.
  SRect Qry_InnerRect(const kDgmScale& scale) const;

  // Renders the text from character `from` (its page `firstPage` of the layout) into a new cached
  // recording of the text rectangle, laid out on the reference context; `text` receives the value.
  // Unless forced, an unchanged text and rectangle return the cached last page index. The page
  // count, or -1 for an empty text or a failed recording. `outBounds` (when given) receives the
  // bounds with the bottom under the height the page used and the margin.
  int Exec_Render(const kDgmScale& scale, std::string& text, int firstPage, bool force, SRect* outBounds,
                  std::size_t from = 0);
  // Deletes the rendering: no recording, empty text, zero rectangle, both page indexes -1.
  void Exec_DropRendering();
  // Plays the cached recording into the text rectangle; nothing without one.
  void Draw_Metafile(SDC& dc);
  // "(continued on next page)" at the bottom right of the marker strip.
  void Draw_ContinuedMarker(SDC& dc);

  const Metafile& Qry_Rendering() const { return m_rendering; }
  int Qry_FirstPage() const { return m_firstPage; }
  int Qry_LastPage() const { return m_lastPage; }
  const std::string& Qry_RenderedText() const { return m_renderedText; }
  const SRect& Qry_RenderedRect() const { return m_renderedRect; }
  // The character where the text after the rendered page goes on; 0 when the rendering holds the rest.
  std::size_t Qry_ContinueAt() const { return m_continueAt; }
  const SRect& Qry_ClickRect() const { return m_clickRect; }

private:
  void Exec_SetTextEvent(event_shapeAttrib& event, ICmdMachine& machine);
  // The empty item's placeholder in the form entry window; sets the click rectangle.
  void Draw_Placeholder(SDC& dc);

  Metafile m_rendering;
  int m_firstPage = -1;
  int m_lastPage = -1;
  std::string m_renderedText;
  SRect m_renderedRect;
  std::size_t m_continueAt = 0;
  SRect m_clickRect;
};
