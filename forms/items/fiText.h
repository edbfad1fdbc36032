#pragma once
// The text box of a form page: a rectangle on the "Form Entry" layer whose value is the text of its
// text component (GetName). The form entry window sends typed text with "SETTEXT", live without undo
// and once more with "FINAL" as one undoable step; rows split a growing text across pages, and
// printing draws the lines it laid out last with a "(continued on next page)" marker.

#include "forms/items/formItem.h"

#include <cstdint>
#include <string>
#include <vector>

class event_cmd;

class fiText : public formItem {
  DECLARE_SERIAL(fiText)

public:
  // The member schema of the archive record; schema 1 records are upgraded when read.
  static constexpr BYTE kTextSchema = 2;
  // Run-time marks in the shape's state word (never stored): the minimum height was applied (a
  // handle reset clears it); row pagination split the text, so printing draws the marker.
  static constexpr DWORD kMinHeightApplied = 0x10000;
  static constexpr DWORD kContinued = 0x20000;
  // TextCase values.
  static constexpr int kUpperCase = 1;
  static constexpr int kLowerCase = 2;
  // Properties the kind reads.
  static constexpr WORD kPropTextAllowed = 1106;
  static constexpr WORD kPropMaxChars = 1401;
  // Menu, type name and the strings the kind shows.
  static constexpr UINT kContextMenu = 2569;
  static constexpr UINT kTypeName = 5100;
  static constexpr UINT kConvertToComboTitle = 7124;
  static constexpr UINT kConvertToRichTextTitle = 7125;
  static constexpr UINT kAddShapeTitle = 5559;
  static constexpr UINT kSourceEmptyText = 5229;
  static constexpr UINT kContinuedText = 8423;
  static constexpr UINT kMoreText = 8425;

  fiText();
  // A text box over the rectangle named `name`, without a text component.
  fiText(const cfRect& rect, const std::string& name);
  // The form item copy with the line cache; a linked item's copy starts empty.
  fiText(const fiText& other);
  fiText& operator=(const fiText&) = delete;
  ~fiText() override;

  // Schema 2, then the form item record. Loading empties the line cache and upgrades a schema 1
  // record: fit to rect and constrain set, fit vertical and multi-line cleared; a text component
  // gets the default face at height -200 and weight 400, alignments 0, inset 0, and no fill.
  void Serialize(CArchive& ar) override;

  // --- kShape ---
  // "SETTEXT" (any case) live or final; others as the form item.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // The conversions to a combo (40023) and to a rich text (40057); others as the closed figure.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  using formItem::Ntfy_event;
  // The minimum height once, then the overflow painting in the output states, else the form item's.
  void Draw(SDC& dc) override;
  // Clears the minimum-height mark, then the shape's reset.
  void Exec_ResetHandles() override;
  // Writes nothing.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  using formItem::Exec_WriteMeasurements;
  UINT Qry_ContextMenuId() const override;
  UINT Qry_TypeNameId() const override;
  std::unique_ptr<kShape> Clone() const override;
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;

  // --- formItem ---
  // 510 (unlinked items only), 18, 59, 1104, 1102.
  std::vector<UINT> Qry_PropertyPages() const override;
  // The element's data becomes the text.
  void Exec_LoadXmlValue(XmlCursor& xml, int flag) override;
  std::unique_ptr<IFormEntryControl> Qry_CreateEntryItem(kLayer& layer) override;
  // A linked text (LinkItem set) shows the attachment's linked value (LinkIntermed set), a print
  // placeholder ("PrintPageNumber", "PrintRowClassification", "ContinuedFromPageNumber",
  // "PrintCustomerName", "PrintRowNumber", "PrintCasebookName", any case) or the display value of
  // the item of that name on the drawing LinkScene names. Nothing without a text component.
  void Draw_LinkedValue(SDC& dc, kParentResources& resources) override;
  bool Qry_CheckValue(kLayer& layer, std::string& message) override;
  // `position` 0 ("start") puts the source's text first, any other after this item's text.
  bool Exec_InsertFromItem(formItem& source, int position, kParentResources& resources, std::string& message) override;
  void Exec_ValidateProperties(kBroadcastResources& resources) override;
  void Exec_Recalc(kParentResources& resources) override;
  void Exec_FillSampleData(const std::string& prefix, kParentResources& resources) override;
  void Exec_Remember(int mode, const std::string& section, const std::string& key,
                     kBroadcastResources& resources) override;
  // The "value" child in the item's element; reading sets a changed text and notifies.
  void CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources& resources) override;
  void CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources& resources) override;

  // --- The text box's own ---
  // Empties the line cache; with an empty text false. Otherwise fits the text into the bounds on the
  // context, keeps the fitting lines and answers whether text remained over (in `rest`).
  bool Exec_LayoutLines(SDC& dc, std::string& rest);
  // Row pagination: fits the text into the bounds made `height` high, keeps the fitting part and
  // answers the rest; the bottom follows the lines kept. False, with an empty rest, without a text
  // component.
  bool Exec_FitToHeight(SDC& dc, std::int32_t height, std::string& rest);
  // The text as the text component holds it; empty without one.
  std::string Qry_TextValue() const;
  // Sets the text of the text component, made first from the drawing's text style at the path when
  // missing (null drawing: the defaults).
  void Exec_SetTextValue(const std::string& text, IDrawing* drawing = nullptr, const std::vector<DWORD>& path = {});
  const std::vector<std::string>& Qry_LineCache() const { return m_lines; }

private:
  void Exec_SetTextEvent(event_shapeAttrib& event, ICmdMachine& machine);
  // Makes the kind by class name, copies this item into it and replaces this item by it; a combo
  // gets its fit flags and display settings.
  void Exec_Convert(const char* className, UINT deleteTitle, bool toCombo, ICmdMachine& machine);
  // The minimum-height rule of a single-line item.
  void Exec_ApplyMinimumHeight(SDC& dc);
  void Draw_Overflow(SDC& dc);
  void Draw_Marker(SDC& dc, UINT text);

  std::vector<std::string> m_lines;
};
