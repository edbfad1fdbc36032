#pragma once
// A form item kind for tests: its value is a text the test sets (cleared by Exec_ClearValue); its
// value check fails while a required value (ValidationRule 32 or more) is empty, with the item's
// required text; it records its recalculations and the changes it notifies. `modifier` is what a
// "Mod" enablement rule sees, as a combo answers its code's modifier. RecalculatingItem takes its
// formula's value when recalculated.

#include "core/base/StringHelpers.h"
#include "forms/items/formItem.h"
#include "geometry/figures/closed/cfRect.h"

#include <string>
#include <utility>
#include <vector>

class ValuedItem : public formItem {
public:
  ValuedItem(const std::string& name, std::string value)
      : formItem(cfRect(SRect(0, 100, 200, 0)), name), value(std::move(value))
  {}
  std::string Qry_Value() const override { return value; }
  std::string Qry_ValueInLayer(kLayer&) const override { return value; }
  void Exec_ClearValue() override { value.clear(); }
  bool Qry_CheckValue(kLayer&, std::string& message) override
  {
    const bool missing = value.empty() && AtoiClamped(Qry_Property(kPropValidationRule)) >= 32;
    message = missing ? Qry_RequiredText() : std::string();
    return !missing;
  }
  RuleSourceValue Qry_RuleSourceValue(const std::string& member, kParentResources& resources) override
  {
    RuleSourceValue seen = formItem::Qry_RuleSourceValue(member, resources);
    seen.modifier = modifier;
    return seen;
  }
  void Exec_Recalc(kParentResources&) override
  {
    if (recalcs != nullptr)
      recalcs->push_back(Qry_Property(kPropName));
  }
  void Ntfy_valueChanged(kParentResources& resources) override
  {
    ++changes;
    formItem::Ntfy_valueChanged(resources);
  }

  std::string value;
  std::string modifier;
  std::vector<std::string>* recalcs = nullptr;
  int changes = 0;
};

// A valued item that recalculates as a text item does: its value becomes its formula's, and a change
// is notified.
class RecalculatingItem : public ValuedItem {
public:
  using ValuedItem::ValuedItem;
  void Exec_Recalc(kParentResources& resources) override
  {
    ValuedItem::Exec_Recalc(resources);
    std::string computed = Qry_ValueForMember(resources, {});
    if (computed == value)
      return;
    value = std::move(computed);
    Ntfy_valueChanged(resources);
  }
};
