// What ties a combo to other items: a table built from form items, whose code names the item whose
// text it shows; a table chosen by another combo's value through a cross-reference; a formula that
// sets its code; the GUIDs in item-table codes renewed; and the classification of an enclosing row.
#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/model/IWorkbook.h"
#include "core/tables/EditTableCache.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/kEditTable.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/formulas/ftFormula.h"
#include "forms/items/ParentResourceOps.h"
#include "forms/items/fiCombo.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/styles/ksText.h"

#include <string>

namespace {
// An item-table code: six digits of drawing id, six of item id, then "_" and the source's GUID.
constexpr std::size_t kIdDigits = 6;
// Index 12, where the underscore stands: in 000012000345_G the ids are 12 and 345, and the GUID
// starts at index 13.
constexpr std::size_t kGuidMark = 2 * kIdDigits;
// The workbook's Guid, which names an attachment's workbook to the casebook's main one.
constexpr const char* kCodeTarget = "prop(ComboValueCode)";
constexpr const char* kAttachClassChange = "ATTACH_CLASS_CHANGE";
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

bool IsItemTable(const std::string& table)
{
  return table.starts_with('*');
}

// The table of the reference, resolved for the item; null when there is none.
EditTableCache::TablePtr ResolveTable(formItem& item, const std::string& reference)
{
  kGlobals* globals = GetCurrentGlobals();
  EditTableCache::TablePtr table;
  if (globals == nullptr || reference.empty() ||
      !globals->GetEditTableCache().Qry_EditTable(item, reference, table).m_ok)
    return nullptr;
  return table;
}
}  // namespace

std::string fiCombo::Qry_Property(std::uint16_t number) const
{
  std::string value = formItem::Qry_Property(number);
  if (number != kPropEditTable || value.size() < 2 || !IsItemTable(value) || (value[1] != ':' && value[1] != '<'))
    return value;
  // Dropping only the star keeps the ':' or '<' that marks the name as relative: "*:Name" resolves
  // ":Name" and gets its star back.
  return "*" + Qry_ResolveRelativeName(value.substr(1));
}

std::optional<fiCombo::Xref> fiCombo::ParseXref(const std::string& text)
{
  if (!text.starts_with('#'))
    return std::nullopt;
  const std::size_t second = text.find('#', 1);
  // In "#T#I" the second mark stands at 2; "##I" has it at 1, which means an empty table name, and
  // is refused.
  if (second == std::string::npos || second < 2)
    return std::nullopt;
  Xref xref;
  xref.table = text.substr(1, second - 1);
  const std::string rest = text.substr(second + 1);
  // The first '!' splits scene from item: "S!I" gives both, "!I" an empty scene, which means the
  // current drawing, and "S!" no item, which is refused below.
  if (const std::size_t bang = rest.find('!'); bang != std::string::npos) {
    xref.scene = rest.substr(0, bang);
    xref.item = rest.substr(bang + 1);
  } else {
    xref.item = rest;
  }
  if (xref.item.empty())
    return std::nullopt;
  return xref;
}

fiCombo* fiCombo::Qry_XrefSource(const std::string& text, kParentResources& resources)
{
  const std::optional<Xref> xref = ParseXref(text);
  auto* current = dynamic_cast<kDrawing*>(resources.drawing);
  if (!xref || current == nullptr)
    return nullptr;
  kDrawing* form = current;
  if (!xref->scene.empty()) {
    auto* workbook = dynamic_cast<kWrkBk*>(resources.workbook);
    // A named scene needs a kWrkBk to search; without one the form stays null and the combo has no
    // source, rather than falling back to the current drawing.
    form = workbook != nullptr ? workbook->Qry_DrawingByNameOrLabel(xref->scene, current->Qry_Id()) : nullptr;
  }
  if (form == nullptr)
    return nullptr;
  return dynamic_cast<fiCombo*>(form->Qry_FormItemByProperty(RUNTIME_CLASS(formItem), kPropName, xref->item));
}

formItem* fiCombo::Qry_TableSource(kParentResources& resources)
{
  const std::string code = Qry_Code();
  if (!IsItemTable(Qry_Property(kPropEditTable)) || code.empty())
    return nullptr;
  // Each part read as the C library's atoi reads it: leading digits, anything after them ignored.
  const auto drawingId = static_cast<DWORD>(AtoiClamped(std::string_view(code).substr(0, kIdDigits)));
  // For a code shorter than six characters substr at six would throw, so the item part is then an
  // empty view.
  const auto itemId = static_cast<DWORD>(
      AtoiClamped(code.size() > kIdDigits ? std::string_view(code).substr(kIdDigits, kIdDigits) : std::string_view()));
  kDrawing* drawing = ParentResourceOps::Qry_DrawingById(resources, drawingId);
  return drawing != nullptr ? dynamic_cast<formItem*>(drawing->Qry_FormItemById(itemId)) : nullptr;
}

void fiCombo::Exec_RegisterFormulaDeps(kParentResources& resources)
{
  const auto* drawing = dynamic_cast<kDrawing*>(resources.drawing);
  const kDep self{drawing != nullptr ? drawing->Qry_Id() : 0, Qry_Id()};
  if (IsItemTable(Qry_Property(kPropEditTable)) && !Qry_Code().empty()) {
    if (formItem* source = Qry_TableSource(resources))
      source->Exec_AddDependent(self);
  } else if (const std::string xref = Qry_Property(kPropEditTableXref); !xref.empty()) {
    if (fiCombo* source = Qry_XrefSource(xref, resources))
      source->Exec_AddDependent(self);
  }
  formItem::Exec_RegisterFormulaDeps(resources);
}

// The order matters: the item-built text or the cross-referenced table comes first and the
// targeted formula last, so a formula that sets the code looks its text up in the table just
// chosen. An item-built table with an empty code changes nothing in the first part.
void fiCombo::Exec_Recalc(kParentResources& resources)
{
  const bool itemTable = IsItemTable(Qry_Property(kPropEditTable));
  if (itemTable && !Qry_Code().empty()) {
    // The source's text is shown as it is now; the value itself (the code) did not change.
    if (const formItem* source = Qry_TableSource(resources); source != nullptr && source->GetName() != Qry_ComboText())
    {
      m_savedText = source->GetName();
      SetProperty(kPropComboValueText, m_savedText);
      Exec_ShowDisplayText();
      ParentResourceOps::Exec_InvalidateShape(resources, *this);
    }
  } else if (!itemTable && !Qry_Property(kPropEditTableXref).empty()) {
    Exec_RecalcXrefTable(resources);
  }
  Exec_RecalcTargetedFormula(resources);
}

// Maps the source combo's output value through table T to the name of this combo's edit table.
// With "#Map#Country", a source value DE and a Map entry DE whose text is Cities_DE, the stored
// table becomes Cities_DE. A missing source, an empty value or an unresolved mapping table gives
// an empty name, which is stored like any other and leaves the combo without a table.
void fiCombo::Exec_RecalcXrefTable(kParentResources& resources)
{
  const std::string xrefText = Qry_Property(kPropEditTableXref);
  const fiCombo* source = Qry_XrefSource(xrefText, resources);
  const std::string value = source != nullptr ? source->Qry_Value() : std::string();
  std::string tableName;
  if (const std::optional<Xref> xref = ParseXref(xrefText); xref && !value.empty())
    if (const EditTableCache::TablePtr mapping = ResolveTable(*this, xref->table))
      tableName = mapping->Qry_TextForCode(value);
  // The stored reference is compared, not the resolved one, since the mapped name is stored as it
  // stands. An unchanged name ends here, so the value survives ordinary recalculations.
  if (tableName == formItem::Qry_Property(kPropEditTable))
    return;
  // Another table leaves the old value without meaning.
  SetProperty(kPropEditTable, tableName);
  // Emptied after the table is set and before the notification, so the row is classified with the
  // new table and an empty code.
  Exec_ClearValue();
  Ntfy_valueChanged(resources);
  ParentResourceOps::Exec_InvalidateShape(resources, *this);
}

// A target other than the code receives the value on each recalculation, without a comparison. The
// code is set only when it differs and a table resolves, and then together with the table's text
// for it.
void fiCombo::Exec_RecalcTargetedFormula(kParentResources& resources)
{
  const ftFormula* formula = Qry_Formula();
  if (formula == nullptr || formula->Target().empty())
    return;
  const std::string target = formula->Target();
  const std::string value = Qry_ValueForMember(resources, {});
  if (!TextUtil::EqualsNoCase(TextUtil::Trim(target), kCodeTarget)) {
    Exec_SetPropOrFlag(resources, value, target);
    return;
  }
  if (value == Qry_Code())
    return;
  const EditTableCache::TablePtr table = Qry_ResolvedTable();
  if (table == nullptr)
    return;
  Exec_SetPair(value, table->Qry_TextForCode(value));
  // The formula's pair replaces a pending live edit; with the mark left set, the next final event
  // would put the old saved pair back before its undo snapshot.
  m_savedCode.clear();
  m_savedText.clear();
  SetEditState(Qry_EditState() & ~kLiveEdit);
  ParentResourceOps::Exec_InvalidateShape(resources, *this);
  Ntfy_valueChanged(resources);
}

// The classification reads the pair as it stands, so callers set both code and text before they
// notify.
void fiCombo::Ntfy_valueChanged(kParentResources& resources)
{
  formItem::Ntfy_valueChanged(resources);
  Exec_ApplyClassTargetRow(resources);
}

std::string fiCombo::Qry_RenewedCode(const std::string& code, const std::map<std::string, std::string>& guids)
{
  // Something must follow the underscore at index 12; a plain twelve-digit code comes back
  // unchanged.
  if (code.size() <= kGuidMark || code[kGuidMark] != '_')
    return code;
  const auto renewed = guids.find(code.substr(kGuidMark + 1));
  // The ids and the underscore are kept: 000012000345_OLD with OLD mapped to NEW becomes
  // 000012000345_NEW. An empty replacement counts as no mapping.
  return renewed != guids.end() && !renewed->second.empty() ? code.substr(0, kGuidMark + 1) + renewed->second : code;
}

void fiCombo::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  if (key == "GUIDS_NOW_REPLACE" && resources.replacementMap != nullptr && IsItemTable(Qry_Property(kPropEditTable)) &&
      !Qry_Code().empty())
  {
    if (const std::string renewed = Qry_RenewedCode(Qry_Code(), *resources.replacementMap); renewed != Qry_Code())
      SetProperty(kPropComboValueCode, renewed);
    // The commit of a live edit puts the saved code back for its undo snapshot, so the old GUID
    // must not survive in it.
    if (!m_savedCode.empty())
      m_savedCode = Qry_RenewedCode(m_savedCode, *resources.replacementMap);
  }
  formItem::Ntfy_broadcast(key, data, resources);
  if (key == "PREPARE_FIRSTUSE" && !Qry_Code().empty() && resources.parentResources != nullptr)
    Exec_ApplyClassTargetRow(*resources.parentResources);
}

void fiCombo::Exec_QualifyForRow(const kShape& row, const std::string& indexText)
{
  formItem::Exec_QualifyForRow(row, indexText);
  // The source item of a cross-reference within this form is named for the row; the "#T#" in front
  // must stay, or the reference would no longer be one.
  const std::string master = TextUtil::Trim(Qry_SavedProperty(kPropEditTableXref));
  const std::optional<Xref> xref = ParseXref(master);
  if (!xref || master.find('!') != std::string::npos) {
    Exec_QualifyReference(kPropEditTableXref, row, indexText);
    return;
  }
  if (const std::optional<std::string> item = Qry_QualifiedReference(kPropEditTableXref, xref->item, row))
    SetProperty(kPropEditTableXref, "#" + xref->table + "#" + *item);
}

void fiCombo::Exec_ApplyClassTargetRow(kParentResources& resources)
{
  if (const std::string row = Qry_Property(kPropClassTargetRow); !row.empty())
    Exec_ClassifyRow(row, resources);
}

void fiCombo::Exec_ClassifyRow(const std::string& rowName, kParentResources& resources)
{
  const std::string table = Qry_Property(kPropEditTable);
  // Without a "Form Entry" layer the row search is skipped and control goes on to the attachment
  // case.
  const kLayer* layer = ParentResourceOps::Qry_Layer(resources, "Form Entry");
  if (auto* row = dynamic_cast<formItem*>(layer != nullptr ? Qry_RowAncestorByName(*layer, rowName) : nullptr)) {
    row->Exec_ApplyRowClassification(resources, table, Qry_Code(), Qry_ComboText());
    if (ksText* text = Qry_Style().Qry_Text()) {
      // Starts transparent, so the text turns black if the row's style leaves it untouched; a line
      // colour of 0x0000FF, red in a COLORREF, makes the text red.
      viColor line(viColor::kTransparent);
      row->Qry_Style().Qry_LineColor(line);
      const bool shows = line.Qry_IsColour() && line.Qry_RGB() != kWhite;
      text->SetTextColor(viColor(shows ? line.Qry_RGB() : kBlack));
    }
    return;
  }
  // An attachment's metadata form has no such row: the casebook hears of the classification.
  IWorkbook* main = resources.document != nullptr ? resources.document->GetWrkBk() : nullptr;
  // The main workbook is not told about its own combos; only resources that name another workbook
  // get past this point.
  if (main == nullptr || resources.workbook == nullptr || resources.workbook == main)
    return;
  kBroadcastResources broadcast;
  broadcast.text1 = table;
  broadcast.text2 = Qry_Code();
  broadcast.text3 = Qry_ComboText();
  broadcast.document = resources.document;
  main->Ntfy_broadcast(kAttachClassChange, resources.workbook->Qry_Property(kPropGuid), broadcast);
}
