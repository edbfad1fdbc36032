// The form item's formulas and references: compiling Formula (1103), the value a reference reads, the
// item a reference names, the dependents a formula records and the recalculation a change starts.

#include "afx/TextUtil.h"
#include "core/base/DateTimeText.h"
#include "core/base/Log.h"
#include "core/base/StringHelpers.h"
#include "core/tables/PropertyTables.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/formulas/FormulaRecalcPass.h"
#include "forms/formulas/ItemFormulaContext.h"
#include "forms/formulas/ReferenceNames.h"
#include "forms/formulas/ValueFormat.h"
#include "forms/formulas/ftFormula.h"
#include "forms/items/formItem.h"

#include <memory>
#include <optional>
#include <utility>

namespace {
constexpr WORD kPropInstanceTotal = 1017;
constexpr int kChangeEvent = 7;
// The shape state bit of an item that stands for one instance of a page.
constexpr DWORD kStateInstanceItem = 0x400;

// Handed to m_formula as its deleter. It needs the full definition of ftFormula, since deleting an
// incomplete type would not run its destructor properly.
void DeleteFormula(ftFormula* formula)
{
  delete formula;
}

std::string WithTextCase(const std::string& text, const std::string& textCase)
{
  if (textCase == "1")
    return TextUtil::ToUpper(text);
  if (textCase == "2")
    return TextUtil::ToLower(text);
  return text;
}
}  // namespace

bool formItem::Exec_BuildFormula(kParentResources& resources, std::string& message)
{
  message.clear();
  // The dependents recorded here are the items whose formulas read this one: they stay, since a
  // change must still pass through this item to them whatever its own formula now reads.
  std::string text = TextUtil::Trim(Qry_Property(kPropFormula));
  if (text.empty())
    return true;
  // An item's row or instance decides what such references mean, so the formula is compiled anew
  // on each call; otherwise an existing one is reused. After the reset, a failed parse leaves the
  // item without a formula.
  if (text.find('[') != std::string::npos || !Qry_Property(kPropRowKey).empty())
    m_formula.reset();
  if (m_formula)
    return true;
  // Empty brackets take the item's own index: with index "2", "Qty[]" becomes "Qty[2]". The step
  // of index.size() + 2 moves past the inserted text. Without an index the brackets stay empty.
  if (const std::string index = Qry_Property(kPropInstanceIndex); !index.empty())
    for (std::size_t at = text.find("[]"); at != std::string::npos; at = text.find("[]", at + index.size() + 2))
      text.replace(at, 2, "[" + index + "]");
  auto formula = std::make_unique<ftFormula>();
  ItemFormulaContext context(*this, resources);
  if (!formula->Parse(text, context, message))
    return false;
  // Ownership moves only after a successful parse.
  m_formula = {formula.release(), DeleteFormula};
  return true;
}

std::optional<std::string> formItem::Qry_FormulaValue(kParentResources& resources, ItemFormulaContext* reader)
{
  if (!m_formula)
    return std::nullopt;
  const auto* drawing = dynamic_cast<kDrawing*>(resources.drawing);
  const DWORD drawingId = drawing != nullptr ? drawing->Qry_Id() : 0;
  // A recalculation pass keeps the values of the items it recalculated, so a chain is evaluated once.
  if (const std::optional<std::string>* kept = KeptFormulaValue(drawingId, Qry_Id()))
    return *kept;
  // With a reader, this context joins the reader's visited set, where ReferencedValue has already
  // entered this item; that is why only a read without a reader marks it below.
  ItemFormulaContext context(*this, resources, reader);
  // The item itself counts as being read, so a formula that reads it back finds no value there.
  if (reader == nullptr && drawing != nullptr)
    context.MarkReading(drawingId, Qry_Id());
  std::string result;
  std::optional<std::string> value;
  if (m_formula->Evaluate(context, result))
    value = std::move(result);
  // A failed evaluation is passed on as well, so a kept failure is not evaluated again either.
  KeepFormulaValue(drawingId, Qry_Id(), value);
  return value;
}

// Here a caller cannot tell a missing value from an empty one.
std::string formItem::Qry_ValueForMember(kParentResources& resources, const std::string& member)
{
  return Qry_ReadValue(resources, member, nullptr).value_or(std::string());
}

// Works in two steps: first the item's value, from its formula if it has one, then the member
// applied to it. The reader is passed down so that nested formulas share one record of visited
// items.
std::optional<std::string> formItem::Qry_ReadValue(kParentResources& resources, const std::string& member,
                                                   ItemFormulaContext* reader)
{
  std::string value;
  if (m_formula) {
    const std::optional<std::string> result = Qry_FormulaValue(resources, reader);
    // A failed formula ends the read before the member is looked at, so even "prop(" and "flag("
    // members give nothing then.
    if (!result)
      return std::nullopt;
    value = *result;
    const std::string format = Qry_Property(kPropFormat);
    // Only a formula without a target is formatted, and the text case applies only to text that
    // was formatted. A refused format leaves the value as evaluated.
    if (m_formula->Target().empty() && !value.empty() && !format.empty())
      if (const std::optional<std::string> formatted = FormatItemValue(format, value))
        value = WithTextCase(*formatted, Qry_Property(kPropTextCase));
  } else {
    value = Qry_Value();
  }
  if (member.empty())
    return value;
  if (TextUtil::EqualsNoCase(member, "astimestamp")) {
    // Text that does not parse as a date is returned unchanged.
    const std::optional<CivilDateTime> when = ParseDateTimeText(value);
    return when ? FormatCompactTimestamp(*when) : value;
  }
  if (TextUtil::StartsWithNoCase(member, "prop(")) {
    // Skips the five characters of "prop(", then drops closing brackets and spaces from the end,
    // so "prop(x )" leaves "x". An unknown property name falls back to the item's value.
    std::string name = member.substr(5);
    while (!name.empty() && (name.back() == ' ' || name.back() == ')'))
      name.pop_back();
    std::uint16_t number = 0;
    return GetPropertyKeyId(name, number) != 0 ? Qry_Property(number) : value;
  }
  if (TextUtil::StartsWithNoCase(member, "flag(")) {
    std::string name = member.substr(5);
    while (!name.empty() && (name.back() == ' ' || name.back() == ')'))
      name.pop_back();
    int flagSet = 0;
    std::uint32_t bit = 0;
    // The conditional covers both tests, so an unknown flag name gives "0", not the item's value.
    return GetShapeFlagByName(TextUtil::Trim(name), flagSet, bit) != 0 && Qry_Flag(flagSet, bit) != 0 ? "1" : "0";
  }
  return Qry_MemberValue(member);
}

bool formItem::Qry_LinkedCasebookItem(const std::string& reference, kParentResources& resources, kDrawing*& drawing,
                                      formItem*& item)
{
  drawing = nullptr;
  item = nullptr;
  const std::string trimmed = TextUtil::Trim(reference);
  auto* current = dynamic_cast<kDrawing*>(resources.drawing);
  std::string name = trimmed;
  // "Form!Item" names an item on another form; without "!" the item is sought on the current
  // drawing.
  if (const std::size_t bang = trimmed.find('!'); bang == std::string::npos) {
    drawing = current;
  } else {
    const std::string form = TextUtil::Trim(trimmed.substr(0, bang));
    name = TextUtil::Trim(trimmed.substr(bang + 1));
    // A form naming itself gets the current drawing directly, which also works without a workbook
    // and keeps the sibling and instance rules below in force.
    drawing = current != nullptr && TextUtil::EqualsNoCase(form, current->Qry_Property(formItem::kPropZerurizFormName))
                  ? current
                  : Qry_FormByReference(form, resources);
  }
  if (drawing != nullptr && !name.empty()) {
    kShape* found = nullptr;
    if (!Qry_Property(kPropRowKey).empty()) {
      // An item of a row looks for its sibling first, then for the name as given.
      if (name.find(':') == std::string::npos && drawing == current)
        found = drawing->Qry_FormItemValue(Qry_ResolveRelativeName(":" + name), resources, true);
      if (found == nullptr) {
        // A leading '-' or ':' marks a relative name. If it resolves to nothing, the name is tried
        // as written.
        if (name[0] == '-' || name[0] == ':')
          if (const std::string resolved = Qry_ResolveRelativeName(name); !resolved.empty())
            name = resolved;
        found = drawing->Qry_FormItemValue(name, resources, name.find(':') == std::string::npos);
      }
    } else {
      // An item of an instance reads its own instance: with index "3", a reference to "Qty[1]" is
      // looked up as "Qty[3]". References to other forms keep the index they name.
      if (Qry_StateFlag(kStateInstanceItem) != 0 && drawing == current)
        name = ReplaceInstanceIndex(name, Qry_Property(kPropInstanceIndex));
      found = drawing->Qry_FormItemValue(name, resources, true);
    }
    // A shape that is not a form item counts as not found.
    item = dynamic_cast<formItem*>(found);
  }
  if (drawing != nullptr && item != nullptr)
    return true;
  QLOG(kLogError) << "formItem::Qry_LinkedCasebookItem failed to locate item: " << reference << " from item "
                  << Qry_Property(kPropName) << " in form "
                  << (current != nullptr ? current->Qry_Property(kPropLabel) : "");
  // Both outputs are cleared, so a caller never sees a drawing without its item.
  drawing = nullptr;
  item = nullptr;
  return false;
}

formItem* formItem::Qry_LinkedItem(const std::string& reference, kParentResources& resources)
{
  kDrawing* drawing = nullptr;
  formItem* item = nullptr;
  // The result can be ignored, since the item is null on failure.
  Qry_LinkedCasebookItem(reference, resources, drawing, item);
  return item;
}

bool formItem::Qry_ZeroInstanceItem(const std::string& reference, kParentResources& resources)
{
  // "Row[3]:Qty[12]" is looked up as "Row0:Qty0". A missing zero instance is logged as an error
  // like any other failed lookup.
  return Qry_LinkedItem(ZeroInstanceName(reference), resources) != nullptr;
}

kDrawing* formItem::Qry_FormByReference(const std::string& formName, kParentResources& resources)
{
  auto* workbook = dynamic_cast<kWrkBk*>(resources.workbook);
  if (workbook == nullptr)
    return nullptr;
  const auto* current = dynamic_cast<kDrawing*>(resources.drawing);
  return workbook->Qry_DrawingByNameOrLabel(TextUtil::Trim(formName), current != nullptr ? current->Qry_Id() : 0);
}

std::string formItem::Qry_ExpandWildcardTerm(const std::string& term, kParentResources& resources)
{
  auto* current = dynamic_cast<kDrawing*>(resources.drawing);
  if (current == nullptr)
    return {};
  // With dynamic rows the list is built from the instance count alone: for a count of 3, "Qty[*]"
  // gives "Qty[0],Qty[1],Qty[2]", and a count of 0 gives empty text.
  if (current->Qry_HasDynamicRows()) {
    std::string expanded;
    const int count = AtoiClamped(current->Qry_Property(kPropInstanceTotal));
    for (int i = 0; i < count; ++i)
      expanded += (i == 0 ? "" : ",") + ReplaceInstanceIndex(term, IntToString(i));
    return expanded;
  }
  const std::size_t bang = term.find('!');
  kDrawing* form = current;
  std::string reference = term;
  // A term without a form name is first made absolute from this item; one with a form name is
  // passed on whole. An unknown form gives empty text.
  if (bang == std::string::npos) {
    reference = Qry_ResolveRelativeName(term);
  } else if (auto* workbook = dynamic_cast<kWrkBk*>(resources.workbook)) {
    form = workbook->Qry_DrawingByNameOrLabel(term.substr(0, bang), current->Qry_Id());
  }
  return form != nullptr ? form->Qry_ReferenceText(reference) : std::string();
}

bool formItem::Qry_MatchesWildcard(const std::string& pattern) const
{
  return MatchesWildcard(pattern, Qry_Property(kPropName));
}

void formItem::Exec_AddDependent(const kDep& dependent, DependentLink link)
{
  m_dependents.Add(dependent, link);
}

// Records this item on the items its formula reads, through ItemFormulaContext::AddDependent. The
// formula must have been built before; without one nothing is recorded.
void formItem::Exec_RegisterFormulaDeps(kParentResources& resources)
{
  if (!m_formula)
    return;
  ItemFormulaContext context(*this, resources);
  if (const auto* drawing = dynamic_cast<kDrawing*>(resources.drawing))
    context.MarkReading(drawing->Qry_Id(), Qry_Id());
  m_formula->RegisterDependencies(context, Qry_Id());
}

void formItem::Ntfy_valueChanged(kParentResources& resources)
{
  // True whenever a change handler exists, whether or not it goes on to change a value.
  const bool scripted = Qry_ScriptHandlers().count(kChangeEvent) != 0;
  // The script runs before the recalculation, so the dependents are evaluated with the values it
  // set.
  Exec_ScriptEvent(kChangeEvent, resources);
  RecalcFormulaDependents(*this, resources, scripted);
}
