#pragma once
// The drop-down field of a form page: its value is a code and a text chosen from an edit table, kept
// in ComboValueCode (68) and ComboValueText (69). What the page shows (ComboOutVisual, 66) and what
// the XML and formulas receive (ComboOutData, 67) are chosen apart. The form entry window sends the
// pair with "SETTEXT": live without undo, then "FINAL" as one step from the pair before editing.

#include "core/tables/EditTableCache.h"
#include "forms/items/formItem.h"

#include <functional>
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
  // Commands, menu, type name and messages.
  static constexpr UINT kCmdConvertToText = 40156;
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
  // absent) and the code, the handles reset, the display text shown, the item repainted and the
  // document marked modified. No undo step and no change notification.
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

  // The hook that applies ClassTargetRow (1120) after a casebook XML load; nothing until installed.
  using ClassTargetHook = std::function<void(fiCombo& combo, kParentResources& resources)>;
  static ClassTargetHook SetClassTargetHook(ClassTargetHook hook);
  // Applies ClassTargetRow through the installed hook.
  void Exec_ApplyClassTargetRow(kParentResources& resources);

private:
  void Exec_SetTextEvent(event_shapeAttrib& event, ICmdMachine& machine);
  void Exec_ConvertToText(ICmdMachine& machine);

  std::string m_savedCode;
  std::string m_savedText;
};
