// The check box's value in XML and the casebook XML, its required check, formula, dependencies,
// sample value, rule source and entry item.
#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormItemXml.h"
#include "forms/entry/feCheckbox.h"
#include "forms/items/ParentResourceOps.h"
#include "forms/items/SampleNumbers.h"
#include "forms/items/fiCBox.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
// The largest value of the random numbers samples draw.
constexpr double kRandomMaximum = 32767.0;

// The data values of the children of a fragment's root element; nothing when the text is no
// well-formed XML fragment with a root.
bool ChildValues(const std::string& text, std::vector<std::string>& values)
{
  XmlCursor xml;
  // Text without an opening bracket is not parsed at all; FindNext then has to step onto the root
  // before its children can be walked.
  if (text.find('<') == std::string::npos || !xml.Parse(text) || !xml.FindNext())
    return false;
  xml.ResetChild();
  while (xml.FindChild())
    values.push_back(xml.ChildData());
  // A root without children still counts as a list, an empty one, which makes Exec_Recalc uncheck
  // the boxes.
  return true;
}
}  // namespace

kLayer* fiCBox::Qry_EntryLayer(kParentResources& resources)
{
  return ParentResourceOps::Qry_Layer(resources, "Form Entry");
}

void fiCBox::Exec_SetXmlPath(XmlCursor& xml, ICasebookDocument* document, kDrawing& drawing, const std::string& root,
                             XmlPathWriteState& state)
{
  // Without this test each member would write its own path for the one group value.
  if (!Qry_Group().empty()) {
    const kLayer* layer = drawing.Qry_Layer("Form Entry");
    if (layer == nullptr || Qry_GroupLeader(Qry_Group(), *layer) != this)
      return;
  }
  formItem::Exec_SetXmlPath(xml, document, drawing, root, state);
}

void fiCBox::Exec_StoreXmlValue(XmlCursor& xml, const std::vector<kDrawing*>& drawings, const std::string& basePath,
                                std::map<std::string, std::string>& errors)
{
  // The group can only be resolved on the layer that holds this box, so the drawings are searched
  // for it; if none does, the form item's own store runs.
  for (kDrawing* drawing : drawings)
    if (const kLayer* layer = drawing != nullptr ? drawing->Qry_Layer("Form Entry") : nullptr;
        layer != nullptr && layer->Qry_Shapes().Qry_Contains(this))
    {
      xml.SetData(Qry_GroupOutputValue(*layer));
      return;
    }
  formItem::Exec_StoreXmlValue(xml, drawings, basePath, errors);
}

void fiCBox::Exec_LoadXmlValue(XmlCursor& xml, int)
{
  SetChecked(xml.Data() == Qry_Property(kPropSelValue));
}

std::unique_ptr<IFormEntryControl> fiCBox::Qry_CreateEntryItem(kLayer& layer)
{
  return std::make_unique<feCheckbox>(Qry_Bounds(), Qry_Property(kPropName), layer.Qry_Id(), Qry_Id());
}

bool fiCBox::Qry_CheckValue(kLayer& layer, std::string& message)
{
  message.clear();
  // An ungrouped box passes here whatever its rule says; the required check below is made for
  // groups only.
  if (Qry_Checked() || Qry_Group().empty())
    return true;
  bool first = true;
  for (kShape* shape : Qry_GroupShapes(Qry_Group(), layer)) {
    auto* box = dynamic_cast<fiCBox*>(shape);
    if (box == nullptr)
      continue;
    // Only the group's first box reports for the group.
    if (first && box != this)
      return true;
    // From here this box is the group's first, and the loop looks for a checked member: with A, B
    // and C unchecked, A reaches the rule test while B and C returned at A.
    first = false;
    if (box->Qry_Checked())
      return true;
  }
  if (AtoiClamped(Qry_Property(kPropValidationRule)) < kRuleRequired || Qry_Flag(kFlagSet, kReadOnly) != 0)
    return true;
  message = Qry_RequiredText();
  return false;
}

void fiCBox::Exec_Recalc(kParentResources& resources)
{
  const std::string formula = Qry_Property(kPropFormula);
  kLayer* layer = Qry_EntryLayer(resources);
  if (formula.empty() || layer == nullptr)
    return;
  const std::string value = Qry_ValueForMember(resources, {});
  // A formula with these prefixes hands its value to Exec_SetPropOrFlag, and the matching against
  // CboxSelValue below is skipped.
  if (TextUtil::StartsWithNoCase(formula, "prop(") || TextUtil::StartsWithNoCase(formula, "flag(")) {
    Exec_SetPropOrFlag(resources, value, formula);
    return;
  }
  // One member's formula sets the whole group; an ungrouped box, for which the lookup gives
  // nothing, becomes its own sole member.
  std::vector<kShape*> members = Qry_GroupShapes(Qry_Group(), *layer);
  if (Qry_Group().empty())
    members = {this};
  std::vector<std::string> listed;
  const bool list = ChildValues(value, listed);
  bool changed = false;
  for (kShape* shape : members) {
    auto* box = dynamic_cast<fiCBox*>(shape);
    if (box == nullptr)
      continue;
    const std::string selected = box->Qry_Property(kPropSelValue);
    // A list can check several members: values 1 and 3 over boxes 1, 2 and 3 check the first and
    // third. Plain text checks the boxes equal to it.
    const bool wanted = list ? std::find(listed.begin(), listed.end(), selected) != listed.end() : value == selected;
    if (wanted == box->Qry_Checked())
      continue;
    box->SetChecked(wanted);
    ParentResourceOps::Exec_InvalidateShape(resources, *box);
    changed = true;
  }
  // One notice goes out however many boxes changed, and for a group only from its leader.
  if (changed && (Qry_Group().empty() || Qry_GroupLeader(Qry_Group(), *layer) == this))
    Ntfy_valueChanged(resources);
}

void fiCBox::Exec_RegisterFormulaDeps(kParentResources& resources)
{
  formItem::Exec_RegisterFormulaDeps(resources);
  kLayer* layer = Qry_EntryLayer(resources);
  if (layer == nullptr || Qry_Group().empty())
    return;
  // Painting tests each box's own ValidationRule for the required colour, so the leader's rule is
  // copied to have the group look alike.
  if (const fiCBox* leader = Qry_GroupLeader(Qry_Group(), *layer); leader != nullptr && leader != this)
    SetProperty(kPropValidationRule, leader->Qry_Property(kPropValidationRule));
}

void fiCBox::Exec_FillSampleData(const std::string&, kParentResources& resources)
{
  kLayer* layer = Qry_EntryLayer(resources);
  // Only the leader draws, and only while no member is checked, so an existing choice is kept.
  if (layer == nullptr || Qry_Group().empty() || Qry_GroupLeader(Qry_Group(), *layer) != this ||
      Qry_CheckedMember(Qry_Group(), *layer) != nullptr)
    return;
  const std::vector<kShape*> members = Qry_GroupShapes(Qry_Group(), *layer);
  const int count = static_cast<int>(members.size());
  // r = rand() x n / 32767 in floating point, truncated and held inside the group.
  const int drawn = static_cast<int>(NextSampleNumber() * static_cast<double>(count) / kRandomMaximum);
  // For 3 members, 20000 gives 1.83 and so index 1, while 32767 gives 3, past the end, and is held
  // to 2. The leader test above means count is at least 1, as clamp needs.
  const int index = std::clamp(drawn, 0, count - 1);
  if (auto* box = dynamic_cast<fiCBox*>(members[index])) {
    box->SetChecked(true);
    Ntfy_valueChanged(resources);
  }
}

formItem::RuleSourceValue fiCBox::Qry_RuleSourceValue(const std::string& member, kParentResources& sourceResources)
{
  RuleSourceValue seen = formItem::Qry_RuleSourceValue(member, sourceResources);
  if (const kLayer* layer = Qry_EntryLayer(sourceResources))
    seen.value = Qry_GroupOutputValue(*layer);
  return seen;
}

void fiCBox::CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources& resources)
{
  const kLayer* layer = Qry_EntryLayer(resources);
  if (layer == nullptr)
    return;
  if (!Qry_Group().empty() && Qry_GroupLeader(Qry_Group(), *layer) != this)
    return;
  if (FormItemXml::AddItemElement(xml, *this))
    xml.AddChild("value", Qry_GroupOutputValue(*layer));
}

void fiCBox::CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources& resources)
{
  xml.ResetChild();
  // Without a value element the boxes keep their state and no change is announced.
  if (!xml.FindChild("value"))
    return;
  std::string value = xml.ChildData();
  kLayer* layer = Qry_EntryLayer(resources);
  if (Qry_Group().empty() || layer == nullptr) {
    SetChecked(value == Qry_Property(kPropSelValue));
  } else {
    // Each member is set, so the leader's single element restores the group: value B over boxes A,
    // B and C leaves only B checked.
    for (kShape* shape : Qry_GroupShapes(Qry_Group(), *layer))
      if (auto* box = dynamic_cast<fiCBox*>(shape))
        box->SetChecked(value == box->Qry_Property(kPropSelValue));
  }
  Ntfy_valueChanged(resources);
}
