// The row's name, classification and XML path for an instance under its parent, and the row checks of
// the zeruriz property check.
#include "afx/TextUtil.h"
#include "core/base/GlobalUtil.h"
#include "core/base/StringHelpers.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "forms/rows/fiFormRow.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {
constexpr const char* kErrorSeverity = "Error";
constexpr const char* kWarningSeverity = "Warning";

std::string Quoted(std::string_view text)
{
  return "\"" + std::string(text) + "\"";
}
}  // namespace

// Builds the name from the saved value, because the current one may already carry a parent's name
// and an index from an earlier call. The parent's current name goes in front, so a parent must be
// qualified before its children for the full chain to appear. With parent "A:", saved name "B" and
// index "2", a repeating row becomes "A:B[2]"; one that does not repeat becomes "A:B".
void fiFormRow::Exec_QualifyReference(WORD number, const kShape& parent, const std::string& indexText)
{
  if (number != kPropName)
    return;
  std::string name = TextUtil::Trim(Qry_SavedProperty(kPropName));
  // The fallback must come before the index and the parent's name are added, or an unnamed row
  // would end in a bare colon.
  if (name.empty())
    name = kUnnamedName;
  if (Qry_IsRepeating() && !indexText.empty())
    name += "[" + indexText + "]";
  const std::string parentName = parent.Qry_Property(kPropName);
  SetProperty(kPropName, parentName.empty() ? name : TrimTrailingChar(parentName, ':') + ":" + name);
}

void fiFormRow::Exec_QualifyForRow(const kShape& parent, const std::string& indexText)
{
  Exec_QualifyReference(kPropName, parent, indexText);
  const std::string code = parent.Qry_Property(kPropClassCode);
  // The row keeps its own classification when it has a class rectangle, or when the parent has no
  // code to hand down. Code and classification are otherwise copied as a pair, so that they stay
  // in step.
  if (code.empty() || !Qry_Property(kPropClassRect).empty())
    return;
  SetProperty(kPropClassCode, code);
  SetProperty(kPropClassification, parent.Qry_Property(kPropClassification));
}

// Resolves the saved path against the parent's current one, so parents come first here too. Parent
// "/form/" and saved path "item/" with index "3" give "/form/item[3]" for a repeating row.
void fiFormRow::Exec_QualifyXmlPath(const kShape& parent, const std::string& indexText)
{
  std::string own = TrimTrailingChar(Qry_SavedProperty(kPropXmlPath), '/');
  const std::string base = TrimTrailingChar(parent.Qry_Property(kPropXmlPath), '/');
  if (Qry_IsRepeating()) {
    // An instance without a path of its own keeps the one it has.
    if (own.empty())
      return;
    own += "[" + indexText + "]";
  }
  // A leading slash makes the path absolute and the parent is ignored. A relative path needs a
  // parent path to hang on; without one the property is cleared, while a row with no path of its
  // own takes over the parent's.
  if (own.starts_with('/'))
    SetProperty(kPropXmlPath, own);
  else if (!own.empty() && !base.empty())
    SetProperty(kPropXmlPath, base + "/" + own);
  else if (own.empty() && !base.empty())
    SetProperty(kPropXmlPath, base);
  else
    SetProperty(kPropXmlPath, "");
}

void fiFormRow::Exec_ValidateProperties(kBroadcastResources& resources)
{
  formItem::Exec_ValidateProperties(resources);
  auto* xml = reinterpret_cast<XmlCursor*>(resources.value);
  if (xml == nullptr)
    return;
  const std::string name = Qry_Property(kPropName);
  // Files each issue raised below under the row's name property, whichever property caused it.
  auto issue = [&](const char* severity, const std::string& message) {
    Exec_AddItemIssue(*xml, severity, kPropName, name, message);
  };

  // Without a drawing or its entry layer the child list stays empty, so both child checks pass
  // silently and only the hidden-row check can still report.
  auto* drawing = dynamic_cast<kDrawing*>(resources.drawing);
  kLayer* layer = drawing != nullptr ? drawing->Qry_Layer("Form Entry") : nullptr;
  std::vector<kShape*> children;
  if (layer != nullptr) {
    std::vector<kShape*> rows;
    layer->Qry_FormRows(rows);
    Qry_ChildRows(rows, children);
  }
  if (!children.empty() && Qry_PropertyInt(kPropAffinity) != 0)
    issue(kErrorSeverity, "Row " + Quoted(name) +
                              " has an affinity value other than <b>None</b> but has children rows. Parent rows "
                              "must use the <b>None</b> affinity setting");

  // Child rows are elements of this row's element: their names must differ, except the later
  // instances of one repeating row.
  std::vector<std::string> seen;
  for (const kShape* child : children) {
    const std::string master = child->Qry_SavedProperty(kPropName);
    // Names are compared as the XML names made from them and without regard to case, so "Line" and
    // "LINE" clash.
    const std::string element = GlobalUtil::MakeXmlName(master);
    const bool known =
        std::ranges::any_of(seen, [&](const std::string& other) { return TextUtil::EqualsNoCase(other, element); });
    if (!known) {
      seen.push_back(element);
      continue;
    }
    // Instances of a repeating row share one saved name, so an instance with a nonzero index may
    // repeat it. Index 0 gets no such exemption and is reported if the name was already seen.
    const bool laterInstance =
        child->Qry_PropertyInt(kPropRowType) == kRepeatingRow && child->Qry_PropertyInt(kPropRowIndex) != 0;
    if (!laterInstance)
      issue(kErrorSeverity, "Row name " + Quoted(master) + " is used for more than one child row.");
  }

  if (Qry_Flag(1, kHideInFrmEditor) != 0)
    issue(kWarningSeverity, "Row " + Quoted(name) + " is hidden in the form editor. Is this intended?");
}
