// The command button in the form entry window and in rows: its entry control and target row, the
// references qualified for a row instance, the row tag check of a zeruriz, and the re-check of the
// window's buttons after the button's formula.
#include "afx/TextUtil.h"
#include "core/commands/WindowMessages.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "forms/buttons/fiBtn.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/IFormEntryWindow.h"
#include "forms/entry/feBtn.h"
#include "forms/rows/CRowKey.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

namespace {
constexpr const char* kErrorSeverity = "Error";

int RowType(const kShape& row)
{
  return row.Qry_PropertyInt(formItem::kPropRowType);
}

// A row without an id counts as none.
kShape* WithId(kShape* row)
{
  // Id 0 has to be excluded because Qry_TargetRow reports 0 for "no row".
  return row != nullptr && row->Qry_Id() != 0 ? row : nullptr;
}
}  // namespace

std::vector<WORD> fiBtn::Qry_ReferenceProperties(int action)
{
  // The three date actions share one list, so a destination is qualified even if the current
  // action does not show it in the grid. kPropInsertAt is left out for kInsertText, and the row
  // actions fall to the default.
  switch (action) {
  case kPickDate:
  case kSetTime:
  case kDateTimeDialog:
    return {kPropDestDateFull, kPropDestDateM,    kPropDestDateD,    kPropDestDateY,
            kPropDestDateOth1, kPropDestDateOth2, kPropDestDateOth3, kPropDestTime};
  case kGpsTargets:
    return {kPropDestGpsLat, kPropDestGpsLong, kPropDestGpsAlt, kPropDestGpsMgrs};
  case kRunCommandLine:
    return {kPropShellExecute};
  case kInsertText:
    return {kPropInsertFrom, kPropInsertTo};
  default:
    return {};
  }
}

void fiBtn::Exec_QualifyForRow(const kShape& row, const std::string& indexText)
{
  formItem::Exec_QualifyForRow(row, indexText);
  for (const WORD number : Qry_ReferenceProperties(Qry_Action()))
    Exec_QualifyReference(number, row, indexText);
}

bool fiBtn::Qry_TargetRow(const kLayer& layer, int& rowId) const
{
  // Cleared first, so that each return without a target leaves a defined id.
  rowId = 0;
  const std::string key = Qry_Property(kPropRowKey);
  const kShape* own = key.empty() ? nullptr : WithId(layer.Qry_FormRowByKey(key));
  // Outside rows, or with its row missing, the button has no target whatever its action.
  if (own == nullptr)
    return true;
  const std::string tag = Qry_Property(kPropRowTag);
  const kShape* tagged = tag.empty() ? nullptr : WithId(Qry_RowAncestorByName(layer, tag));
  const kShape* target = nullptr;
  // Separates two outcomes of finding no row: an action that needs one makes the function return
  // false and the button gets no control, while the others keep the control with row id 0.
  bool needsTarget = false;
  switch (Qry_Action()) {
  // A button in a row that does not repeat keeps its control, with id 0.
  case kShowRowMenu:
    if (RowType(*own) == kRepeatingRowType)
      target = own;
    break;
  case kRowCommand:
    needsTarget = true;
    // Row type 0 is accepted like a repeating row. If the button's own row has another type, just
    // its direct parent is tried, with no search further up.
    if (RowType(*own) == kRepeatingRowType || RowType(*own) == 0) {
      target = own;
    } else if (const kShape* parent = WithId(layer.Qry_FormRowByKey(CRowKey(key).GetParentKey().ToString()));
               parent != nullptr && (RowType(*parent) == kRepeatingRowType || RowType(*parent) == 0))
    {
      target = parent;
    }
    break;
  case kAddRow:
  case kCloneRow: {
    needsTarget = true;
    const kShape* repeating = WithId(layer.Qry_AffinityRow(key));
    // Without a tag the affinity row is taken as it is; with one, its name must match, ignoring
    // case.
    const bool named =
        repeating != nullptr && (tag.empty() || TextUtil::EqualsNoCase(tag, repeating->Qry_Property(kPropName)));
    // An empty maximum means no limit. With a maximum of 3 and a count of 2 the repeating row is
    // the target; at a count of 3 it is full, and with no tag nothing is left to target, so the
    // button gets no control.
    const bool full = repeating != nullptr && !repeating->Qry_Property(kPropRowOccursMax).empty() &&
                      repeating->Qry_PropertyInt(kPropRowCount) >= repeating->Qry_PropertyInt(kPropRowOccursMax);
    target = named && !full ? repeating : tagged;
    break;
  }
  case kDeleteRow:
    needsTarget = true;
    // A tag that finds no suitable row does not fall back to the button's own row. Both branches
    // ask for a count of at least 2, so a row with a single instance is no target for deletion.
    if (!tag.empty()) {
      if (tagged != nullptr && tagged->Qry_PropertyInt(kPropRowCount) > 1)
        target = tagged;
    } else if (RowType(*own) == kRepeatingRowType && own->Qry_PropertyInt(kPropRowCount) >= 2) {
      target = own;
    }
    break;
  // Other actions, kExportRow and kImportRow among them, get their control with row id 0.
  default:
    break;
  }
  if (target == nullptr)
    return !needsTarget;
  rowId = static_cast<int>(target->Qry_Id());
  return true;
}

std::unique_ptr<IFormEntryControl> fiBtn::Qry_CreateEntryItem(kLayer& layer)
{
  if (Qry_Flag(1, kHideInFrmEditor) != 0)
    return nullptr;
  int rowId = 0;
  if (!Qry_TargetRow(layer, rowId))
    return nullptr;
  return std::make_unique<feBtn>(Qry_Bounds(), Qry_Property(kPropName), layer.Qry_Id(), Qry_Id(), rowId, Qry_Action(),
                                 Qry_Property(kPropLabel), Qry_Property(kPropImage), Qry_Property(kPropToolTip));
}

void fiBtn::Exec_ValidateProperties(kBroadcastResources& resources)
{
  formItem::Exec_ValidateProperties(resources);
  // The broadcaster must have put an XmlCursor pointer into value, since the cast cannot check it.
  auto* xml = reinterpret_cast<XmlCursor*>(resources.value);
  const std::string tag = Qry_Property(kPropRowTag);
  auto* form = dynamic_cast<kDrawing*>(resources.drawing);
  const kLayer* layer = form != nullptr ? form->Qry_Layer("Form Entry") : nullptr;
  if (xml == nullptr || tag.empty() || layer == nullptr)
    return;
  std::vector<kShape*> rows;
  layer->Qry_FormRows(rows);
  const kShape* first = nullptr;
  for (const kShape* row : rows) {
    if (!TextUtil::EqualsNoCase(row->Qry_Property(kPropName), tag))
      continue;
    // Comparing with the first match is enough: if no key differs from it, all matching rows share
    // one key and count as one target. With keys A, A, B the third row raises the issue, and the
    // return keeps it to one per button.
    if (first == nullptr) {
      first = row;
    } else if (row->Qry_Property(kPropRowKey) != first->Qry_Property(kPropRowKey)) {
      Exec_AddItemIssue(*xml, kErrorSeverity, kPropName, tag, kAmbiguousTagText);
      return;
    }
  }
}

void fiBtn::Exec_RecalcEnable(IFormEntryWindow* window, kParentResources& resources)
{
  const std::string formula = Qry_Property(kPropFormula);
  if (formula.empty() || window == nullptr)
    return;
  Exec_SetPropOrFlag(resources, Qry_ValueForMember(resources, ""), formula);
  // Sent after the formula's value has been applied, so the buttons re-check against the new
  // state. An empty formula or a null window returns earlier and triggers no re-check.
  window->SendMessage(Messages::kRecheckButton, 0, 0);
}
