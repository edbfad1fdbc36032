// The form item's enablement rules: the zeruriz rule its EnableRule (1107) names protects,
// unprotects or re-properties it by the values of other items, which record it as their dependent.

#include "afx/TextUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/tables/EditTableCache.h"
#include "core/tables/PropertyTables.h"
#include "drawing/drawings/kDrawing.h"
#include "forms/items/ParentResourceOps.h"
#include "forms/items/formItem.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"

namespace {
enum class RuleAction { kProtect, kUnprotect, kSetProp, kOther };

// The action and, for "setprop(Name)", the property's number (0 when the name is unknown).
RuleAction ActionOf(const std::string& action, WORD& number)
{
  if (TextUtil::EqualsNoCase(action, "protect"))
    return RuleAction::kProtect;
  if (TextUtil::EqualsNoCase(action, "unprotect"))
    return RuleAction::kUnprotect;
  const std::size_t open = action.find('(');
  if (!action.starts_with("setprop") || open == std::string::npos)
    return RuleAction::kOther;
  const std::size_t close = action.find(')', open);
  // In "setprop(Name)" the brackets are at 7 and 12, so four characters are taken from position 8.
  // Without a closing bracket the rest of the text is the name.
  const std::string name =
      TextUtil::Trim(action.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
  std::uint16_t found = 0;
  // The caption stands in for a name the name table does not know.
  if (name.empty() || GetPropertyKeyId(name, found) == 0)
    found = name.empty() ? 0 : FindPropertyIdByCaption(name);
  number = found;
  return RuleAction::kSetProp;
}

// The rule's source item and resources naming its drawing; null for an empty or unknown source.
formItem* SourceOf(formItem& item, const EnableRuleTerm& term, kParentResources& resources, kParentResources& source)
{
  if (TextUtil::Trim(term.source).empty())
    return nullptr;
  kDrawing* drawing = nullptr;
  formItem* found = nullptr;
  if (!item.Qry_LinkedCasebookItem(term.source, resources, drawing, found))
    return nullptr;
  // Only the drawing changes; the document and the other resources stay those of the dependent
  // item. The source's member is then read in the context of its own drawing.
  source = resources;
  source.drawing = drawing;
  return found;
}
}  // namespace

std::optional<EnableRule> formItem::Qry_EnableRule(kParentResources& resources) const
{
  const std::string name = Qry_Property(kPropEnableRule);
  kGlobals* globals = GetCurrentGlobals();
  // No result means there is nothing to apply, so the item keeps its present state. It does not
  // mean that the item is unprotected.
  if (name.empty() || globals == nullptr || resources.document == nullptr)
    return std::nullopt;
  std::shared_ptr<XmlCursor> rules;
  if (!globals->GetEditTableCache().Qry_EditRuleset(*resources.document, name, rules).m_ok || !rules)
    return std::nullopt;
  return ReadEnableRule(*rules);
}

void formItem::Exec_ApplyEnableRules(kParentResources& resources)
{
  if (const std::optional<EnableRule> rule = Qry_EnableRule(resources))
    Exec_ApplyEnableRule(*rule, resources);
}

formItem::RuleSourceValue formItem::Qry_RuleSourceValue(const std::string& member, kParentResources&)
{
  // The modifier is left empty here, so a rule with "Mod" set cannot match a source that answers
  // through this method.
  return {Qry_MemberValue(member), {}};
}

const EnableRuleTerm* formItem::Qry_MatchingProtectRule(const EnableRuleset& ruleset, kParentResources& resources)
{
  // The first matching rule wins, and a rule whose source cannot be found is passed over. The
  // result points into the ruleset and is valid only as long as that is.
  for (const EnableRuleTerm& term : ruleset.rules) {
    kParentResources sourceResources;
    formItem* source = SourceOf(*this, term, resources, sourceResources);
    if (source == nullptr)
      continue;
    const RuleSourceValue seen = source->Qry_RuleSourceValue(term.member, sourceResources);
    // With "Mod" set only the modifiers are compared, and "Value" is ignored.
    if (term.modifier.empty() ? term.value == seen.value : term.modifier == seen.modifier)
      return &term;
  }
  return nullptr;
}

void formItem::Exec_ApplySetPropRuleset(const EnableRuleset& ruleset, WORD number, kParentResources& resources)
{
  // The default stands unless a rule matches, and the first match ends the search. Only values are
  // compared here; "Mod" has no say in a setprop ruleset.
  std::string value = ruleset.defaultValue;
  for (const EnableRuleTerm& term : ruleset.rules) {
    kParentResources sourceResources;
    formItem* source = SourceOf(*this, term, resources, sourceResources);
    if (source != nullptr && term.value == source->Qry_MemberValue(term.member)) {
      value = term.prop;
      break;
    }
  }
  // Leaving early on an equal value matters for the edit table: applying the same rule again would
  // otherwise wipe the item's value each time.
  if (Qry_Property(number) == value)
    return;
  if (number == kPropEditTable)
    Exec_ClearValue();
  SetProperty(number, value);
  ParentResourceOps::Exec_InvalidateShape(resources, *this);
}

void formItem::Exec_ApplyEnableRule(const EnableRule& rule, kParentResources& resources)
{
  // Rulesets run in order and each acts on the item as the one before left it, so a later one can
  // override an earlier one.
  for (const EnableRuleset& ruleset : rule) {
    WORD number = 0;
    const RuleAction action = ActionOf(ruleset.action, number);
    switch (action) {
    case RuleAction::kProtect:
    case RuleAction::kUnprotect: {
      const EnableRuleTerm* matched = Qry_MatchingProtectRule(ruleset, resources);
      // Protect makes the item read-only on a match and editable without one; unprotect does the
      // reverse. Unprotect with no match therefore gives false == false, which is read-only.
      const bool readOnly = (action == RuleAction::kProtect) == (matched != nullptr);
      // Value and dependents are touched only when the state really flips, so repeated runs do no
      // harm to an item that is already read-only.
      if (((m_itemFlags & kReadOnly) != 0) == readOnly)
        break;
      SetFlag(kFlagSet, kReadOnly, readOnly);
      // Under unprotect the item becomes read-only just when nothing matched, so there is no rule
      // to ask about keeping the value and it is cleared. "EWP" can save the value only under
      // protect.
      if (readOnly && (matched == nullptr || !matched->keepValue)) {
        Exec_ClearValue();
        Ntfy_valueChanged(resources);
      }
      ParentResourceOps::Exec_InvalidateShape(resources, *this);
      break;
    }
    case RuleAction::kSetProp:
      // Number 0 means that the property name was not recognised, and the ruleset is skipped.
      if (number != 0)
        Exec_ApplySetPropRuleset(ruleset, number, resources);
      break;
    case RuleAction::kOther:
      break;
    }
  }
}

void formItem::Exec_RegisterRuleDependencies(kParentResources& resources)
{
  const std::optional<EnableRule> rule = Qry_EnableRule(resources);
  // The dependent is recorded by drawing id and item id, so a drawing is required. The cast also
  // gives null when the resources name no drawing.
  const auto* drawing = dynamic_cast<kDrawing*>(resources.drawing);
  if (!rule || drawing == nullptr)
    return;
  for (const EnableRuleset& ruleset : *rule)
    for (const EnableRuleTerm& term : ruleset.rules) {
      // The source may lie in another drawing, but the id recorded below is that of this item's
      // drawing, taken from the original resources.
      kParentResources sourceResources;
      formItem* source = SourceOf(*this, term, resources, sourceResources);
      // A rule on the item's own value would re-apply itself on every change it makes.
      if (source != nullptr && source != this)
        source->Exec_AddDependent({drawing->Qry_Id(), Qry_Id()});
    }
}
