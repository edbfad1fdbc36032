#pragma once
// The form item: the base of every item a form page carries on its "Form Entry" layer (text, rich
// text, combo, check box, viewports, light sequence, button, highlight region, form row). It is a
// closed-figure shape whose settings (name, label, XML path, formula, rules, row key ...) are
// numbered properties of its map; it adds the item flag word (flag set 6), the cache of the item a
// linked value last came from, the compiled formula, the items that read it, and the interface the
// form entry window, formulas, rules, casebook XML, row machinery and printing call on every kind.
//
// Names nest with ":" (Group:Sub:Item). Master copies of properties 17, 508, 1101, 93 and 1115 are
// kept under number + 34464 (mod 65536) when a zeruriz is saved; row qualification rebuilds the live
// properties from them.

#include "core/seams/model/IFormItem.h"
#include "drawing/drawings/kDep.h"
#include "drawing/rows/IFormItemXml.h"
#include "forms/items/DependentList.h"
#include "forms/rules/EnableRule.h"
#include "shapes/kinds/kCfWrap.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IFormEntryControl;
class SDC;
class XmlCursor;
class ftFormula;
class kAttachColl;
class ItemFormulaContext;
class kDrawing;
class kLayer;
struct XmlPathWriteState;

class formItem : public kCfWrap, public IFormItem, public IFormItemXml {
  DECLARE_SERIAL(formItem)

public:
  // The member schema of the archive record; the class schema written with the class record is 1.
  static constexpr BYTE kSchema = 5;
  // The item flag word is flag set 6.
  static constexpr int kFlagSet = 6;
  // Bits of flag set 6.
  static constexpr DWORD kCBoxChecked = 0x1;
  static constexpr DWORD kTextMultiline = 0x2;
  static constexpr DWORD kValueRequired = 0x4;
  static constexpr DWORD kMouseResponsive = 0x10;
  static constexpr DWORD kShowSrcName = 0x40;
  static constexpr DWORD kReadOnly = 0x80;
  static constexpr DWORD kLimitToList = 0x200;
  static constexpr DWORD kRememberMe = 0x400;
  static constexpr DWORD kSuppressXmlVal = 0x800;
  static constexpr DWORD kCaseNote = 0x1000;
  static constexpr DWORD kShellCheck = 0x2000;
  // Older records hid an item in print and in the form editor with this bit.
  static constexpr DWORD kLegacyHide = 0x4000;
  static constexpr DWORD kDynamicUnique = 0x8000;
  static constexpr DWORD kRowTextAuto = 0x10000;
  static constexpr DWORD kRowCloneEmpty = 0x20000;
  static constexpr DWORD kPreventPaste = 0x40000;
  // Bits of flag set 1 the form items use.
  static constexpr DWORD kSuppressPrint = 0x2000;
  static constexpr DWORD kHideInFrmEditor = 0x4000000;
  static constexpr DWORD kSuppressXmlOut = 0x10000000;
  static constexpr DWORD kExcludeRowEmpty = 0x20000000;
  static constexpr DWORD kIgnoreItem = 0x40000000;
  // Properties.
  static constexpr WORD kPropName = 17;
  static constexpr WORD kPropLabel = 18;
  static constexpr WORD kPropWidth = 21;
  static constexpr WORD kPropAlias = 1122;
  static constexpr WORD kPropGroup = 52;
  static constexpr WORD kPropLinkScene = 54;
  static constexpr WORD kPropLinkEvidGuid = 61;
  static constexpr WORD kPropEditTable = 63;
  static constexpr WORD kPropComboValueCode = 68;
  static constexpr WORD kPropLinkItem = 84;
  static constexpr WORD kPropOverflowForm = 88;
  static constexpr WORD kPropLinkIntermed = 93;
  static constexpr WORD kPropRowKey = 508;
  static constexpr WORD kPropCollapsedBy = 509;
  static constexpr WORD kPropXmlPath = 1101;
  static constexpr WORD kPropToolTip = 1102;
  static constexpr WORD kPropPromptText = 1104;
  static constexpr WORD kPropFormula = 1103;
  static constexpr WORD kPropFormat = 59;
  static constexpr WORD kPropTextCase = 1105;
  static constexpr WORD kPropInstanceIndex = 1108;
  static constexpr WORD kPropInstanceCount = 1109;
  static constexpr WORD kPropInstanceMaximum = 1110;
  static constexpr WORD kPropEnableRule = 1107;
  static constexpr WORD kPropRememberGroup = 1113;
  static constexpr WORD kPropValidationRule = 1114;
  static constexpr WORD kPropBriefingOutput = 1115;
  static constexpr WORD kPropClassification = 1116;
  static constexpr WORD kPropLegacyName = 1117;
  // The row position a briefing gives the item (the row tree's index text).
  static constexpr WORD kPropBriefingRow = 1118;
  static constexpr WORD kPropClassCode = 1119;
  static constexpr WORD kPropFormItemGuid = 1121;
  // The group label of a check box.
  static constexpr WORD kPropGroupLabel = 1601;
  // The shape state bit of an item of a page instance.
  static constexpr DWORD kPageInstanceState = 0x400;
  // The briefing output kind of form items shown in rows and tables.
  static constexpr int kBriefingFormItem = 5;
  // The row's type (10 repeating), index and count within its group, which the items' row walks read.
  static constexpr WORD kPropRowType = 1901;
  static constexpr WORD kPropRowIndex = 1906;
  static constexpr WORD kPropRowCount = 1907;
  static constexpr int kRepeatingRowType = 10;
  // The zeruriz form name of a form page (a drawing property).
  static constexpr WORD kPropZerurizFormName = 1003;
  // The name of an item or row whose master name is empty.
  static constexpr const char* kUnnamedName = "unnamed";
  // The properties whose zeruriz texts are kept as master copies.
  static constexpr WORD kMasterCopied[] = {kPropRowKey, kPropName, kPropXmlPath, kPropLinkIntermed,
                                           kPropBriefingOutput};
  // The row menu.
  static constexpr UINT kRowMenu = 2613;
  // The bits of ValidationRule (1114): warn when empty, paint a failure as an error, paint a failure
  // as required for saving; 32 or more makes the value required.
  static constexpr int kRuleWarnIfEmpty = 0x10;
  static constexpr int kRuleInvalidError = 0x20;
  static constexpr int kRuleRequiredForSave = 0x40;
  static constexpr int kRuleRequired = 32;
  // The modes of Exec_Remember: save, restore, forget.
  static constexpr int kRememberSave = 0;
  static constexpr int kRememberRestore = 1;
  static constexpr int kRememberForget = 2;
  // The undo description of a text set by keyword.
  static constexpr UINT kSetTextTitle = 5532;
  // The fill type of a solid fill, which the kinds paint their colours with.
  static constexpr WORD kSolidFill = 1;

  // A context menu resource with the commands shown greyed.
  struct RowMenu {
    UINT resource = 0;
    std::vector<UINT> greyed;
  };
  // The commands of a row menu, by what greys them.
  struct RowMenuCommands {
    UINT resource = 0;
    std::vector<UINT> onFirst;
    std::vector<UINT> onOnly;
    std::vector<UINT> onFull;
    std::vector<UINT> onLast;
  };
  // The menu with the commands greyed for the instance's position: onFirst at index 0, onOnly for a
  // count of 1, onFull when a maximum above 0 is reached, onLast for the last instance.
  static RowMenu GreyedRowMenu(const RowMenuCommands& commands, int index, int count, int maximum);

  // No figure, flag word 0, cache -1, no formula, no dependents.
  formItem();
  // A copy of the rectangle, the name stored as Name (17).
  formItem(const cfRect& rect, const std::string& name);
  // The closed-figure part copied; the flag word starts at 0, the cache at -1, no formula and no
  // dependents.
  formItem(const formItem& other);
  formItem& operator=(const formItem&) = delete;
  ~formItem() override;

  // Member schema 5, the item flag word as a presence byte (1 and four little-endian bytes when not
  // 0), the closed-figure record; a schema 2 record ends with the name as a counted string. Schemas
  // below 4 have no flag word (0). After loading, never after storing, the post-load fix-ups run.
  void Serialize(CArchive& ar) override;
  // The closed-figure drawing XML, then "formItemCore" with the flag word and the kind's core.
  void XmlWrite(XmlCursor& xml, bool storing) override;

  // Deletes the formula, resets the cache, copies flags and properties, replaces the figure by a
  // clone of the other's, resets the handles and copies flags and properties again.
  void Exec_CopyFormItem(const formItem& other);

  // --- kShape and kCfWrap ---
  // A copy with the item flag word kept (CopyOfKind).
  std::unique_ptr<kShape> Clone() const override;
  // The clone of the same kind with the figure transformed by the matrix (kept when the figure gives
  // no transformed copy) and the style given.
  std::unique_ptr<kShape> Qry_CloneStyled(const kStyle& style, const SMatrix& matrix) const override;
  // The flag word from a form item source, then the closed-figure part.
  void Exec_CopyFrom(const kShape& other) override;
  // Set 6 is the item flag word; every other set goes to kShape.
  int Qry_FlagSet(DWORD*& word) override;
  // Set 5 stays the closed figure's text-fitting word, which the item flag word would hide; other
  // sets as Qry_FlagSet says.
  DWORD Qry_Flag(int flagSet, DWORD mask) const override;
  void SetFlag(int flagSet, DWORD mask, bool on) override;
  // SETCUSTOMTEXT (integer 0 Name, 1 Label, 2 XmlPath) as one undoable "Set Text." morph; FORMROW
  // queues a row recalculation of the event's operation; others go to the closed-figure shape.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // The kShape mouse handling, bypassing the closed-figure shape's.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // Outside the form entry window a character edits Name (backspace removes the last character)
  // through SETCUSTOMTEXT; otherwise the kShape keyboard handling.
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  using kCfWrap::Ntfy_event;
  // The workbook's notifications, compared with case: "ASSIGN_GUIDS" gives an empty FormItemGUID a
  // new one; "CC_IGNORE" sets IgnoreItem on hidden items and on the kinds the casebook XML never
  // carries; "REMEMBERSAVE", "PREPARE_FIRSTUSE" and "FORGETME" remember (modes 0, 1, 2) a RememberMe
  // item's value in section "RememberMe_" + data under its Name; "DOCNAME_CHANGE" shows the new
  // casebook title on a "PrintCasebookName" item; "RECALC" and "PREPARE_FIRSTUSE" recalculate and
  // apply the rules of a linked, ruled or calculated item; "FORMROW_POSTLOAD" runs the change
  // script; "CASENOTES_GET" writes a case note; "LOCALIZE_SYSTEM_FORM" takes the language's label
  // and format; "FORM_VALIDATE_PROPERTIES" runs the property check; "CREATING_CASEBOOK_FROM_XML"
  // runs the row management and change scripts. Every name but "DOCNAME_CHANGE", "RECALC",
  // "PREPARE_FIRSTUSE", "FORMROW_POSTLOAD" and "CASENOTES_GET" then goes to the shape.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  // In the form entry view: the entry background, then for an empty, writable item with a
  // PromptText (1104) only the prompt, fitted to the bounds in the "FormItemFgPrompt" colour. In an
  // editing window an item without line colour shows a grey outline with its design caption in blue.
  // Otherwise the closed-figure painting.
  void Draw(SDC& dc) override;
  // Nothing with SuppressPrint set, else the item's painting.
  void Draw_Export(SDC& dc) override;
  // The five master copies.
  void Exec_SnapshotProperty() override;
  // Appends Label (18).
  void Qry_TextPropertyIds(std::vector<WORD>& ids) const override;
  // Line 0 Name, 1 Label, 2 XmlPath; any other line empty.
  std::string Qry_Text(int line) const override;
  // The GUID commands: Clear GUID with a GUID (1121), Create GUID without one, Ignore in Casebook XML
  // while IgnoreItem is clear, Don't Ignore while it is set; others as the closed-figure shape.
  bool Qry_CommandEnabled(UINT command, std::string& text) override;
  // Always: a point inside a form item hits it.
  bool Qry_InteriorHit() const override;
  // The property pages the item's sheet shows, in order; the base shows none.
  virtual std::vector<UINT> Qry_PropertyPages() const;

  // --- IFormItem ---
  // The item does not know where it lives: both null.
  ICasebookDocument* GetDocument() const override;
  IDrawing* GetDrawing() const override;
  std::uint32_t Qry_Id() const override { return kShape::Qry_Id(); }
  std::string Qry_Property(std::uint16_t number) const override { return kShape::Qry_Property(number); }
  // Qry_IsValid.
  bool Exec_Validate(kParentResources& resources, std::string& message) override;

  // --- IFormItemXml: the base writes and reads nothing ---
  void CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources& resources) override;
  void CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources& resources) override;

  // --- The form item interface, in the kinds' order ---
  // Writes the value at XmlPath into the casebook XML (the binding comes with the XML exchange).
  virtual void Exec_SetXmlPath(XmlCursor& xml, ICasebookDocument* document, kDrawing& drawing, const std::string& root,
                               XmlPathWriteState& state);
  // Reads the value at XmlPath from the casebook XML.
  virtual void Exec_GetXmlPath(XmlCursor& xml, kParentResources& resources, const std::string& root);
  // The current element's data becomes Qry_Value.
  virtual void Exec_StoreXmlValue(XmlCursor& xml, const std::vector<kDrawing*>& drawings, const std::string& basePath,
                                  std::map<std::string, std::string>& errors);
  // The value writer the Save-as-XML export calls at the item's element, with the casebook, the form
  // page, the element's path and the export's state (its settings text and error map); the base
  // writes Exec_StoreXmlValue.
  virtual void Exec_StoreXmlExport(XmlCursor& xml, ICasebookDocument* document, kDrawing& drawing,
                                   const std::string& basePath, XmlPathWriteState& state);
  virtual void Exec_LoadXmlValue(XmlCursor& xml, int flag);
  // True while no row has collapsed the item (509 empty).
  virtual bool Qry_IsExpanded() const;
  // The form entry control of the item on the layer; the base makes none.
  virtual std::unique_ptr<IFormEntryControl> Qry_CreateEntryItem(kLayer& layer);
  // A "validate" script handler asks the document's script manager (valid without one); without a
  // handler Qry_CheckValue decides on the drawing's "Form Entry" layer (valid without it).
  virtual bool Qry_IsValid(kParentResources& resources, std::string& message);
  // The message of the item's validation rule for its current value, into `message`; empty when the
  // value is valid or the item has no rule.
  void Qry_ValidationMessage(kParentResources& resources, std::string& message);
  // The kind's own value check; the base answers valid.
  virtual bool Qry_CheckValue(kLayer& layer, std::string& message);
  // The ToolTip (1102), else string 8300 "%1 is required." with the item label.
  virtual std::string Qry_RequiredText() const;
  // The value text as the layer shows it; the base answers GetName.
  virtual std::string Qry_ValueInLayer(kLayer& layer) const;
  virtual std::string Qry_Value() const;
  virtual std::string Qry_MemberValue(const std::string& member) const;
  // SuppressXmlOut clear.
  virtual bool Qry_XmlOutputEnabled() const;
  // The rectangle that opens the item's editor; the base has none (the empty rectangle).
  virtual SRect Qry_EditHotRect() const;
  // The drawing a drawing viewport shows, found with the form's resources (`indirect` on the calls it
  // makes itself); the base shows none.
  virtual IDrawing* Qry_LinkedDrawing(kParentResources&, bool /*indirect*/) { return nullptr; }
  // The ToolTip (1102).
  std::string Qry_StatusText() const override;
  // Menu 2613, greyed by the instance index (1108), count (1109) and maximum (1110).
  virtual RowMenu Qry_RowMenu() const;
  // Name up to its last ":"; empty without one.
  virtual std::string Qry_NamePrefix() const;
  // ExcludeRowEmpty counts as empty; so does a value (trimmed of blanks, CR, LF and tabs on the
  // right) that is empty, or that the user did not enter: a read-only item without XmlPath, a
  // Formula beginning with "=", a LinkItem (84).
  virtual bool Qry_IsValueEmpty() const;
  // The row of the item's key (508) on the layer; null for an empty key.
  virtual kShape* Qry_ParentRow(const kLayer& layer) const;
  // Empties the text of the item's text style and resets the handles.
  virtual void Exec_ClearValue();
  virtual void Draw_LinkedValue(SDC& dc, kParentResources& resources);
  virtual bool Exec_InsertFromItem(formItem& source, int position, kParentResources& resources, std::string& message);
  // The form entry background by ValidationRule (1114) and the value check, in the [Colors] brushes;
  // nothing for a read-only or linked item.
  virtual void Draw_EntryBackground(SDC& dc);
  // The zeruriz property check: one "ItemIssue" element under the current element of the XML writer
  // the resources carry (in `value`) per problem of the item's settings; the implicit XML pass's
  // error map is `secondMap`.
  virtual void Exec_ValidateProperties(kBroadcastResources& resources);
  virtual void Exec_Recalc(kParentResources& resources);
  // Applies a targeted result: "prop(Name)" sets the property ("EditTable" clears the value first),
  // "flag(Name)" sets the flag when the value's integer is not 0 and clears it otherwise ("ReadOnly"
  // becoming set clears the value). A change notifies the dependents and repaints the item; an
  // unknown name or no change does nothing.
  virtual void Exec_SetPropOrFlag(kParentResources& resources, const std::string& value, const std::string& target);
  virtual void Exec_RegisterFormulaDeps(kParentResources& resources);
  // The rule the zeruriz names in EnableRule (1107), applied (Exec_ApplyEnableRule); nothing when it
  // cannot be found.
  virtual void Exec_ApplyEnableRules(kParentResources& resources);
  // A sample value for an empty item (the form's test fill); `prefix` names the fill.
  virtual void Exec_FillSampleData(const std::string& prefix, kParentResources& resources);
  // Qualifies Name (17) and LinkIntermed (93) for the row, puts the index text into LegacyName's
  // last "[...]" and copies the row's ClassCode and Classification.
  virtual void Exec_QualifyForRow(const kShape& row, const std::string& indexText);
  // The property rebuilt from its master copy for the row: a reference into another form ("!")
  // unchanged; a relative one ("-", ":") resolved, except Name, which stays; otherwise under the
  // row's name ("unnamed" for an empty Name).
  virtual void Exec_QualifyReference(WORD number, const kShape& row, const std::string& indexText);
  // The text the property becomes by those rules for a master reference; none when it stays.
  std::optional<std::string> Qry_QualifiedReference(WORD number, const std::string& reference, const kShape& row) const;
  // XmlPath rebuilt from its master copy: absolute ("/...") as it is, else under the row's path;
  // emptied when either part is empty.
  virtual void Exec_QualifyXmlPath(const kShape& row, const std::string& indexText);
  // The index text into LegacyName's (1117) last "[...]" when it holds another one.
  void Exec_ReplaceLegacyIndex(const std::string& indexText);
  // Sets ClassCode (1119) and Classification (1116).
  virtual void Exec_SetClassification(kParentResources& resources, const std::string& code, const std::string& text,
                                      COLORREF colour);
  // Spreads a row classification from an item with a row key: every form item of the "Form Entry"
  // layer whose key is this item's key or lies below it gets the code, the text and the colour (the
  // integer of the code's modifier in the named edit table, else 0x1000000, no colour).
  void Exec_ApplyRowClassification(kParentResources& resources, const std::string& tableName, const std::string& code,
                                   const std::string& text);
  // The text of the item's case note and briefing: the value on the broadcast's layer, else the
  // displayed text. The rich-text kind answers its plain text and hands its rich text in `richText`.
  virtual std::string Qry_BriefingText(kBroadcastResources& resources, std::string& richText) const;
  // The children the kind adds to its briefing element (a viewport names its diagram); the base
  // adds none.
  virtual void Exec_AddBriefingLinks(XmlCursor& xml, kBroadcastResources& resources) const;
  virtual void Ntfy_valueChanged(kParentResources& resources);
  virtual void Exec_Remember(int mode, const std::string& section, const std::string& key,
                             kBroadcastResources& resources);

  // --- Formulas and references (forms/formulas/formItemFormulas.cpp) ---
  // Compiles Formula (1103), keeping the dependents that read the item; an empty text is nothing to
  // build; a text with "[" or an item with a row key is compiled afresh, otherwise a formula already
  // built is kept; "[]" becomes "[" + InstanceIndex (1108) + "]". False with the parser's message on
  // failure.
  bool Exec_BuildFormula(kParentResources& resources, std::string& message);
  const ftFormula* Qry_Formula() const { return m_formula.get(); }
  // The formula's value; nothing without a formula or when a term has no value.
  std::optional<std::string> Qry_FormulaValue(kParentResources& resources, ItemFormulaContext* reader = nullptr);
  // The value a reference with the member reads from this item: the formula's value (formatted by
  // Format (59) and cased by TextCase (1105) when it has no target) or Qry_Value, then the member:
  // "" the value, "astimestamp" the value as "YYYYMMDD-HHMMSS" (unchanged when it is no date),
  // "prop(Name)" that property, "flag(Name)" "1" or "0", others through Qry_MemberValue.
  std::string Qry_ValueForMember(kParentResources& resources, const std::string& member);
  // The same; nothing when the item's formula has no value (a term failed, or the formula reads an
  // item the reader is reading already).
  std::optional<std::string> Qry_ReadValue(kParentResources& resources, const std::string& member,
                                           ItemFormulaContext* reader);
  // The drawing and item a reference names as seen from this item (sibling, relative "-"/":",
  // "Form!Item", instance "[n]"); false, logged at severity 13, when either is missing.
  bool Qry_LinkedCasebookItem(const std::string& reference, kParentResources& resources, kDrawing*& drawing,
                              formItem*& item);
  formItem* Qry_LinkedItem(const std::string& reference, kParentResources& resources);
  // Whether the reference with every instance index made 0 names an item.
  bool Qry_ZeroInstanceItem(const std::string& reference, kParentResources& resources);
  // The form a reference names: by name or zeruriz form name (1003), nearest before the resources'
  // drawing, then after it, then by name.
  static kDrawing* Qry_FormByReference(const std::string& formName, kParentResources& resources);
  // The names a "[*]" term stands for, comma-joined: every instance of a form with dynamic rows,
  // otherwise the matching items of the form; empty when there are none.
  std::string Qry_ExpandWildcardTerm(const std::string& term, kParentResources& resources);
  // Whether Name matches the pattern, each "[*]" standing for one instance index.
  bool Qry_MatchesWildcard(const std::string& pattern) const;
  // Appends the record unless an equal one is present: a formula reference (`kFormula`), or a rule or
  // a table link that reads this item alone (`kDirect`).
  void Exec_AddDependent(const kDep& dependent, DependentLink link = DependentLink::kDirect);

  // --- Enablement rules and the property check (forms/rules) ---
  // The zeruriz's rule named by EnableRule (1107), through the globals' edit rules of the resources'
  // document; nothing when the name is empty or the rule is not found.
  std::optional<EnableRule> Qry_EnableRule(kParentResources& resources) const;
  // Each ruleset in order: "protect" sets ReadOnly when a rule matches and clears it when none does,
  // "unprotect" the reverse (becoming read-only clears the value unless the matching rule's EWP is
  // "false", and notifies); "setprop(Name)" sets the property to the first matching rule's Prop, else
  // to the Default, without a notification.
  void Exec_ApplyEnableRule(const EnableRule& rule, kParentResources& resources);
  // Every rule source found gets this item as a dependent, so that its change re-applies the rules.
  void Exec_RegisterRuleDependencies(kParentResources& resources);
  // What a rule compares when this item is its source: the value of the member and the modifier a
  // "Mod" rule compares. The base: Qry_MemberValue and no modifier; the check boxes answer for their
  // group, the combos the modifier of their code.
  struct RuleSourceValue {
    std::string value;
    std::string modifier;
  };
  virtual RuleSourceValue Qry_RuleSourceValue(const std::string& member, kParentResources& sourceResources);
  // One "ItemIssue" element under the writer's current element for a property (its caption and
  // text) or a flag (its caption and "True" or "False").
  void Exec_AddItemIssue(XmlCursor& xml, const std::string& severity, WORD number, const std::string& value,
                         const std::string& message) const;
  void Exec_AddFlagIssue(XmlCursor& xml, const std::string& severity, int flagSet, DWORD mask,
                         const std::string& message) const;
  void Exec_ClearDependents() { m_dependents.Clear(); }

  // --- Linked values (forms/items/formItemLinks.cpp) ---
  // With LinkItem and LinkIntermed (93) both set (trimmed): the evidence link item of the drawing's
  // "Form Entry" layer whose Name is LinkIntermed; else null.
  formItem* Qry_LinkIntermediary(kDrawing& drawing) const;
  // The form item named LinkItem, and its layer, on the "Form Entry" layer of the drawing named
  // LinkScene (54) in the attachment whose Guid (60) is the intermediary's LinkEvidGuid (61); false
  // when a step finds nothing.
  bool Qry_LinkedAttachmentItem(kDrawing& drawing, kAttachColl& attachments, kLayer*& layer, formItem*& item) const;
  // The same item found with the resources' drawing and the attachments of their document; null
  // when either is missing or a step finds nothing.
  formItem* Qry_LinkedAttachmentItem(kParentResources& resources) const;
  // "PrintPhotoNumber" (any case): the exhibit label of the intermediary's attachment; another
  // LinkItem: the linked attachment item's value on its layer; otherwise empty.
  std::string Qry_LinkedPrintValue(kDrawing& drawing, kAttachColl& attachments) const;
  // The drawing LinkScene (54) names, seen from the resources' drawing (Qry_FormByReference); null
  // for an empty LinkScene.
  kDrawing* Qry_LinkedDrawing(kParentResources& resources) const;
  // The look-up of a linked item on the linked drawing, run only when that drawing's change count
  // differs from the cached one: the cached item while it still carries the LinkItem name (case
  // ignored), else `byName`'s answer.
  struct LinkedLookup {
    bool changed = false;
    formItem* item = nullptr;
    std::int32_t counter = -1;
  };
  template <class ByName>
  LinkedLookup Qry_LinkedLookup(kDrawing& linked, ByName byName) const
  {
    LinkedLookup lookup;
    lookup.counter = Qry_LinkedDrawingCounter(linked);
    if (lookup.counter == m_linkedSourceCounter)
      return lookup;
    lookup.changed = true;
    lookup.item = Qry_CachedLinkedItem(linked);
    if (lookup.item == nullptr)
      lookup.item = byName();
    return lookup;
  }

  // --- Shared by the kinds ---
  // The rows of the item's key and its ancestors' keys on the layer, nearest first: the first whose
  // Name equals the name without regard to case; null for an empty key or when none does.
  kShape* Qry_RowAncestorByName(const kLayer& layer, const std::string& name) const;
  // The same walk: the first repeating row (FormRowType 10).
  kShape* Qry_RepeatRowAnchor(const kLayer& layer) const;
  // The row index (1906) and count (1907) of that repeating row; false when there is none.
  bool Qry_RowPosition(const kLayer& layer, int& index, int& count) const;
  // The "PrintRowNumber" text: the instance number and count (the repeating row's index + 1 and count
  // for an item with a row key, else InstanceIndex + 1 and InstanceCount + 1) put into Format (59)
  // (" #" appended when it has no "#"): the first "#" takes the number, the second the count, further
  // ones nothing; empty for a number below 1 or an item with a row key outside repeating rows.
  std::string Qry_RowNumberText(const kLayer& layer) const;
  // What the form editor shows on an item without outline: "Name=" name "; Lbl=" label (or
  // "Name=Lbl=" name when they are equal, "Lbl=" label without a name), then on lines of their own
  // "XmlPath=" and "Overflow Form=" when set.
  std::string Qry_DesignCaption() const;
  // Whether the item paints no outline: its line colour is transparent, or without a line setting of
  // its own the context's pen colour is none.
  bool Qry_HasNoLineColour(const SDC& dc) const;
  // The Label, else the Name, else "(unlabeled " + type name + ")".
  std::string Qry_ItemLabel() const;
  // The text resolved against Qry_NamePrefix: ":X" appended to the prefix; "-n:X" with n trailing
  // components of the prefix dropped (n 1 without digits); anything else unchanged.
  std::string Qry_ResolveRelativeName(const std::string& text) const;
  DWORD Qry_ItemFlags() const { return m_itemFlags; }
  bool Qry_HasFormula() const { return m_formula != nullptr; }
  // The items that read this one directly; FormulaDependents (forms/formulas) collects the whole set.
  const std::vector<kDep>& Qry_Dependents() const { return m_dependents.Items(); }
  const DependentList& Qry_DependentList() const { return m_dependents; }
  // The item a linked value last came from and that drawing's change counter then; -1 for none.
  std::int32_t Qry_LinkedSourceId() const { return m_linkedSourceId; }
  std::int32_t Qry_LinkedSourceCounter() const { return m_linkedSourceCounter; }
  void SetLinkedSource(std::int32_t id, std::int32_t counter);

protected:
  // Drops the formula and the link cache.
  void Exec_ResetDerivedState();
  // The kinds' Clone: a copy by the kind's copy constructor, which starts the item flag word at 0,
  // with the word kept, so that copies (new row instances among them) stay read-only, remembered,
  // emptied on a row clone and so on.
  template <class Kind>
  static std::unique_ptr<Kind> CopyOfKind(const Kind& item)
  {
    auto copy = std::make_unique<Kind>(item);
    copy->m_itemFlags = item.m_itemFlags;
    return copy;
  }

private:
  // The text component's text becomes the text.
  void Exec_ShowText(const std::string& text);
  // A "PrintCasebookName" item shows the title of the path and is repainted.
  void Exec_ShowCasebookName(const std::string& path, kBroadcastResources& resources);
  // An "Item" element with Name, Label (a check box's group label first) and Text (the value on the
  // broadcast's layer, else the displayed text) when the label or the text is not empty.
  void Exec_AddCaseNote(XmlCursor& xml, kBroadcastResources& resources) const;
  // The prompt over the item's bounds, and the grey outline with the design caption.
  void Draw_Prompt(SDC& dc, const std::string& prompt) const;
  void Draw_DesignOutline(SDC& dc) const;
  // A briefing "Item" element for an item with a BriefingOutput (1115) above 0, unless it is a row
  // item of an empty page instance or has neither label nor text.
  void Exec_AddBriefingItem(XmlCursor& xml, kBroadcastResources& resources) const;
  // The language's label (trimmed right, one blank added) and format of a system form's item.
  void Exec_LocalizeSystemForm();
  // The first protect rule of the ruleset that matches; null when none does.
  const EnableRuleTerm* Qry_MatchingProtectRule(const EnableRuleset& ruleset, kParentResources& resources);
  void Exec_ApplySetPropRuleset(const EnableRuleset& ruleset, WORD number, kParentResources& resources);
  static std::int32_t Qry_LinkedDrawingCounter(kDrawing& linked);
  formItem* Qry_CachedLinkedItem(kDrawing& linked) const;
  // The fix-ups after a record of the schema was read.
  void Exec_AfterLoad(BYTE schema);
  void Exec_SetCustomText(event_shapeAttrib& event, ICmdMachine& machine);

  std::int32_t m_linkedSourceId = -1;
  std::int32_t m_linkedSourceCounter = -1;
  // Never stored: the formula engine builds it from property 1103 and owns it through its deleter.
  std::unique_ptr<ftFormula, void (*)(ftFormula*)> m_formula{nullptr, nullptr};
  DependentList m_dependents;
  DWORD m_itemFlags = 0;
};
