#pragma once
// The drop-down field of a form page: its value is a code and a text chosen from an edit table, kept
// in ComboValueCode (68) and ComboValueText (69). What the page shows (ComboOutVisual, 66) and what
// the XML and formulas receive (ComboOutData, 67) are chosen apart. The form entry window sends the
// pair with "SETTEXT": live without undo, then "FINAL" as one step from the pair before editing.

#include "core/tables/EditTableCache.h"
#include "forms/items/formItem.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class event_cmd;

class fiCombo : public formItem {
  DECLARE_SERIAL(fiCombo)

public:
  // The member schema of the archive record; schema 2 records carry the pair after the base record.
  static constexpr BYTE kComboSchema = 3;
  // The run-time mark of a live edit not yet committed (the shape's state word, never stored).
  static constexpr DWORD kLiveEdit = 0x40000;
  // Properties.
  static constexpr WORD kPropComboEditShow = 64;
  static constexpr WORD kPropComboComplete = 65;
  static constexpr WORD kPropComboOutVisual = 66;
  static constexpr WORD kPropComboOutData = 67;
  static constexpr WORD kPropComboValueText = 69;
  static constexpr WORD kPropMaxChars = 1401;
  static constexpr WORD kPropEditTableXref = 1801;
  static constexpr WORD kPropComboSuggestion = 1802;
  static constexpr WORD kPropComboShortList = 1803;
  static constexpr WORD kPropClassTargetRow = 1120;
  // ComboOutVisual and ComboOutData values.
  static constexpr int kShowCode = 1;
  static constexpr int kShowText = 2;
  static constexpr int kShowFormatted = 3;
  static constexpr int kOutputCode = 1;
  static constexpr int kOutputText = 2;
  // Menu, type name and messages.
  static constexpr UINT kContextMenu = 2572;
  static constexpr UINT kTypeName = 5102;
  static constexpr UINT kSelectFromListText = 8301;

  fiCombo();
  fiCombo(const cfRect& rect, const std::string& name);
  // The form item copy; no live edit pending, no saved pair.
  fiCombo(const fiCombo& other);
  fiCombo& operator=(const fiCombo&) = delete;
  ~fiCombo() override;

  // Schema 3, then the form item record; a schema 2 record's two trailing strings become 68 and 69.
  void Serialize(CArchive& ar) override;

  // --- kShape ---
  // "SETTEXT" (any case) live or final; others as the form item.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // The conversion to a text box (40156); others as the closed figure.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  using formItem::Ntfy_event;
  // The display text brought up to date, then the form item's painting.
  void Draw(SDC& dc) override;
  // The shape's reset, the saved pair emptied and the live-edit mark cleared.
  void Exec_ResetHandles() override;
  // The form item's master copies and EditTableXref (1801).
  void Exec_SnapshotProperty() override;
  // EditTable (63) of the form "*:..." or "*<..." answers "*" and the reference resolved against this
  // item's name; everything else as stored.
  std::string Qry_Property(std::uint16_t number) const override;
  // "GUIDS_NOW_REPLACE" renews the GUID part of an item-table code before the form item's handling;
  // "PREPARE_FIRSTUSE" with a code and parent resources classifies the target row after it.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  using formItem::Exec_WriteMeasurements;
  UINT Qry_ContextMenuId() const override;
  UINT Qry_TypeNameId() const override;
  std::unique_ptr<kShape> Clone() const override;
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;

  // --- formItem ---
  // 18, 59, 1104, 1102, 1802.
  std::vector<UINT> Qry_PropertyPages() const override;
  // The element's data found in the table by code (ComboOutData 1) or text (2) becomes the pair.
  void Exec_LoadXmlValue(XmlCursor& xml, int flag) override;
  std::unique_ptr<IFormEntryControl> Qry_CreateEntryItem(kLayer& layer) override;
  bool Qry_CheckValue(kLayer& layer, std::string& message) override;
  // The ToolTip; else 8301 for a list-only item without code, 8300 for an empty output; else empty.
  std::string Qry_RequiredText() const override;
  // The display text.
  std::string Qry_ValueInLayer(kLayer& layer) const override;
  // The output value by ComboOutData: 1 the code (the text when the code is empty and LimitToList is
  // clear), 2 the text, otherwise empty.
  std::string Qry_Value() const override;
  // "code" (any case) the code, "text" the text, anything else the output value.
  std::string Qry_MemberValue(const std::string& member) const override;
  // ComboSuggestion's part after its first "|", else the ToolTip.
  std::string Qry_StatusText() const override;
  // The form item's, then code and text emptied.
  void Exec_ClearValue() override;
  // A list-only item with text but no code shows the validation-error brush; else the form item's.
  void Draw_EntryBackground(SDC& dc) override;
  // A rule reads the modifier of the code.
  RuleSourceValue Qry_RuleSourceValue(const std::string& member, kParentResources& sourceResources) override;
  void Exec_FillSampleData(const std::string& prefix, kParentResources& resources) override;
  void Exec_Remember(int mode, const std::string& section, const std::string& key,
                     kBroadcastResources& resources) override;
  // The source of an item-built table, or else of the cross-reference, gets this combo as a dependent;
  // then the formula registers its own references.
  void Exec_RegisterFormulaDeps(kParentResources& resources) override;
  // The item-built table's text follows its source (no notification), or else the cross-reference
  // chooses the edit table; then a targeted formula sets the code or another target.
  void Exec_Recalc(kParentResources& resources) override;
  // The form item's notification, then the classification of ClassTargetRow.
  void Ntfy_valueChanged(kParentResources& resources) override;
  // The form item's qualification, then the item named in EditTableXref qualified for the row.
  void Exec_QualifyForRow(const kShape& row, const std::string& indexText) override;
  // Attributes "code" and "text" on the item's element; reading takes a code found in the table, or
  // a text for a text-displaying item, then the classification target.
  void CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources& resources) override;
  void CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources& resources) override;

  // --- The combo's own ---
  std::string Qry_Code() const { return Qry_Property(kPropComboValueCode); }
  std::string Qry_ComboText() const { return Qry_Property(kPropComboValueText); }
  // By ComboOutVisual: 1 the code, 2 the text, 3 Format with "%1" the code and "%2" the text (code,
  // blank and text when Format has neither; empty when both are empty), otherwise empty.
  std::string Qry_DisplayText() const;
  // ComboSuggestion up to its first "|".
  std::string Qry_Suggestion() const;
  // What formulas read of the combo: the modifier of the code in the resolved table; empty without a
  // table, a code or an entry.
  std::string Qry_CodeModifier(kParentResources& resources);
  // A script's selection: with a text component and a new code, the table's text for it (empty when
  // absent) and the code, the handles reset, the display text shown and the item repainted; then the
  // classification of ClassTargetRow. No undo step and no change notification; the script marks the
  // document modified.
  void SetCode(const std::string& code, kParentResources& resources);
  // The pair and the display text.
  void Exec_SetPair(const std::string& code, const std::string& text);
  // The text component shows the display text (nothing without one).
  void Exec_ShowDisplayText();
  // The table EditTable (63) names; null when it does not resolve.
  EditTableCache::TablePtr Qry_ResolvedTable();
  // A setting of 0 to 4; anything else counts as 0.
  int Qry_Setting(WORD number) const;
  const std::string& Qry_SavedCode() const { return m_savedCode; }
  const std::string& Qry_SavedText() const { return m_savedText; }

  // --- Links, cross-references and classification (fiComboLinks.cpp) ---
  // A cross-reference "#T#I" or "#T#S!I": the mapping table T, the scene S (may be empty) and the
  // source item I.
  struct Xref {
    std::string table;
    std::string scene;
    std::string item;
  };
  // The parts of a cross-reference; none unless it begins with "#", its second "#" stands at
  // position 2 or later, and T and I are not empty.
  static std::optional<Xref> ParseXref(const std::string& text);
  // The combo a cross-reference names: the item named I (any case) on the form S (by name or label,
  // searched from the resources' drawing) or on the resources' drawing; null when the text is not
  // usable, either is missing or the item is no combo.
  static fiCombo* Qry_XrefSource(const std::string& text, kParentResources& resources);
  // The form item an item-built table's code DDDDDDIIIIII[_G] names: item IIIIII on the "Form
  // Entry" layer of drawing DDDDDD of the resources' workbook; null without a "*" table or a code.
  formItem* Qry_TableSource(kParentResources& resources);
  // The enclosing row of that name (any case) and everything in it take the table, code and text as
  // their classification, and the combo's text takes the row's line colour (black for a transparent
  // or white one). Without such a row, a combo of an attachment's workbook tells the casebook's main
  // workbook ("ATTACH_CLASS_CHANGE" with the three texts and its workbook's Guid).
  void Exec_ClassifyRow(const std::string& rowName, kParentResources& resources);
  // Exec_ClassifyRow with ClassTargetRow (1120); nothing when it is empty.
  void Exec_ApplyClassTargetRow(kParentResources& resources);

private:
  // Step 2 of Exec_Recalc: the edit table the cross-reference source's value maps to.
  void Exec_RecalcXrefTable(kParentResources& resources);
  // Step 3 of Exec_Recalc: a formula whose target is the code, or any other target.
  void Exec_RecalcTargetedFormula(kParentResources& resources);
  // The code with its GUID part renewed by the map; unchanged when it has none or none is mapped.
  static std::string Qry_RenewedCode(const std::string& code, const std::map<std::string, std::string>& guids);
  void Exec_SetTextEvent(event_shapeAttrib& event, ICmdMachine& machine);
  void Exec_ConvertToText(ICmdMachine& machine);

  std::string m_savedCode;
  std::string m_savedText;
};
