// The zeruriz designer's check of a form item's settings: one "ItemIssue" element per problem found
// in its name, formula, enablement rule, link, XML path, overflow form, remember settings and GUID.

#include "afx/TextUtil.h"
#include "core/base/GuidText.h"
#include "core/tables/PropertyTables.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/formulas/FormulaRecalcPass.h"
#include "forms/formulas/ItemFormulaContext.h"
#include "forms/formulas/ftFormula.h"
#include "forms/items/formItem.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>

namespace {
// Gathers the problems in one form item's settings and appends each to an XML writer that the
// sender of a broadcast supplies. formItem::Exec_ValidateProperties recovers the writer and builds
// a PropertyCheck, whose Run goes through the checks in a fixed order. A check reads the item's
// properties, looks up what they name in the drawing or workbook, and reports through Issue or one
// of the two formItem methods at the end, which all lead to WriteIssue. The checks share the
// writer, the broadcast's resources and the error map of the implicit XML pass, and none of them
// corrects a setting.
constexpr WORD kPropButtonAction = 1301;
// The button actions are text because HasButton compares them with the property's string as it
// stands: "04" would not count as "4".
constexpr std::string_view kButtonRememberMe = "4";
constexpr std::string_view kButtonRememberList = "8";
constexpr std::string_view kErrorSeverity = "Error";
constexpr std::string_view kWarningSeverity = "Warning";
// The link names that print a page's own data instead of another item's value.
constexpr std::array<std::string_view, 7> kPrintPlaceholders = {
    "PrintPageNumber",        "ContinuedFromPageNumber", "PrintCustomerName", "PrintRowNumber",
    "PrintRowClassification", "PrintRowEntryTimestamp",  "PrintCasebookName"};

// The form items on the drawing's "Form Entry" layer.
std::vector<formItem*> FormItemsOf(kDrawing* drawing)
{
  std::vector<formItem*> items;
  // Without a drawing or without this layer the list is empty, so callers report a missing item
  // instead of failing.
  kLayer* layer = drawing != nullptr ? drawing->Qry_Layer("Form Entry") : nullptr;
  if (layer == nullptr)
    return items;
  // The pointers are borrowed from the layer's members, so the list is good only while the layer
  // keeps them. Shapes that are no form items are left out by the cast.
  for (const auto& member : layer->Qry_Shapes().Qry_Members())
    if (auto* item = dynamic_cast<formItem*>(member.get()))
      items.push_back(item);
  return items;
}

// The drawing with the id: the resources' own, else the workbook's.
kDrawing* DrawingOf(const kParentResources& resources, DWORD id)
{
  // Trying the resources' own drawing first finds it even when there is no workbook.
  auto* current = dynamic_cast<kDrawing*>(resources.drawing);
  if (current != nullptr && current->Qry_Id() == id)
    return current;
  auto* workbook = dynamic_cast<kWrkBk*>(resources.workbook);
  return workbook != nullptr ? workbook->Qry_DrawingById(id) : nullptr;
}

// Filled by brace initialization in this order. All four fields are strings, so swapped values
// would still compile.
struct IssueText {
  std::string severity;
  std::string propertyOrFlag;
  std::string value;
  std::string indication;
};

void WriteIssue(XmlCursor& xml, const formItem& item, const IssueText& issue)
{
  xml.AddElement("ItemIssue");
  xml.SetAttribute("Severity", issue.severity);
  xml.SetAttribute("QualifiedName", item.Qry_Property(formItem::kPropName));
  xml.SetAttribute("ShortName", item.Qry_SavedProperty(formItem::kPropName));
  xml.SetAttribute("ItemType", item.Qry_TypeName());
  xml.SetAttribute("PropertyOrFlag", issue.propertyOrFlag);
  xml.SetAttribute("Value", issue.value);
  xml.SetAttribute("Indication", issue.indication);
}

// Every check of the item, writing into the XML at its current element.
class PropertyCheck {
public:
  // Holds references to the item and the cursor, so both must outlive the check. The drawing
  // pointer is null when the broadcast's drawing is no kDrawing.
  PropertyCheck(formItem& item, XmlCursor& xml, kBroadcastResources& broadcast)
      : m_item(item),
        m_xml(xml),
        m_errors(broadcast.secondMap),
        m_resources(broadcast.document, broadcast.workbook, broadcast.drawing, nullptr, nullptr),
        m_drawing(dynamic_cast<kDrawing*>(broadcast.drawing))
  {}

  // The call order is the order of the issues in the XML. An early return inside a check ends that
  // check alone.
  void Run()
  {
    CheckName();
    CheckFormula();
    CheckEnableRule();
    CheckLink();
    CheckXmlPath();
    CheckOverflowForm();
    CheckRemember();
    CheckGuid();
  }

private:
  std::string Property(WORD number) const { return m_item.Qry_Property(number); }
  // Reports the property's present text as the value. A check that judged some other text calls
  // Exec_AddItemIssue itself, as CheckXmlPath does.
  void Issue(std::string_view severity, WORD number, const std::string& message)
  {
    m_item.Exec_AddItemIssue(m_xml, std::string(severity), number, Property(number), message);
  }

  void CheckName()
  {
    const std::string name = Property(formItem::kPropName);
    // Square brackets are allowed only with a row key: "Plate[2]" passes with one and is reported
    // without. The view points at a literal either way, so it outlives the temporary property
    // string.
    const std::string_view refused = Property(formItem::kPropRowKey).empty() ? "()'\\/\"*:#" : "()'\\/\"*:#[]";
    if (name.find_first_of(refused) != std::string::npos)
      Issue(kErrorSeverity, formItem::kPropName, "Invalid character(s) in name property");
  }

  void CheckFormula()
  {
    const std::string text = Property(formItem::kPropFormula);
    if (text.empty())
      return;
    // The opening parenthesis is part of the test and letter case is not: "PROP(ToolTip)" goes on
    // to the parser, "property" is refused.
    if (!text.starts_with('=') && !TextUtil::StartsWithNoCase(text, "prop(") &&
        !TextUtil::StartsWithNoCase(text, "flag(")) {
      Issue(kErrorSeverity, formItem::kPropFormula, R"(A formula must start with "=" or "prop" or "flag")");
      return;
    }
    // A scratch formula: the item's own stays as it is, with its dependents.
    ftFormula scratch;
    ItemFormulaContext context(m_item, m_resources);
    std::string message;
    // A parse that fails without giving a message adds no issue.
    if (!scratch.Parse(text, context, message) && !message.empty())
      Issue(kErrorSeverity, formItem::kPropFormula, message);
  }

  void CheckEnableRule()
  {
    if (Property(formItem::kPropEnableRule).empty())
      return;
    const std::optional<EnableRule> rule = m_item.Qry_EnableRule(m_resources);
    if (!rule) {
      Issue(kErrorSeverity, formItem::kPropEnableRule, "Enablement rule not found in zeruriz");
      return;
    }
    // Each term is looked up by itself, so a rule with two missing sources yields two issues, each
    // naming its own.
    for (const EnableRuleset& ruleset : *rule)
      for (const EnableRuleTerm& term : ruleset.rules)
        if (m_item.Qry_LinkedItem(term.source, m_resources) == nullptr)
          Issue(kErrorSeverity, formItem::kPropEnableRule,
                "Enablement rule source item is not found. Rule term is " + term.source);
  }

  void CheckLink()
  {
    const std::string link = Property(formItem::kPropLinkItem);
    // A placeholder stands for page data and has no source item to look up. The comparison heeds
    // case, so "printpagenumber" would be treated as an item's name.
    if (link.empty() ||
        std::find(kPrintPlaceholders.begin(), kPrintPlaceholders.end(), link) != kPrintPlaceholders.end())
      return;
    // With an intermediary set, only that item's presence is checked here; the link name itself is
    // not looked up.
    if (const std::string intermediary = Property(formItem::kPropLinkIntermed); !intermediary.empty()) {
      bool found = false;
      // The string_view makes this compare the characters of the class name rather than two
      // pointers.
      for (formItem* other : FormItemsOf(m_drawing))
        found = found || (std::string_view(other->GetRuntimeClass()->m_lpszClassName) == "fiEvidLink" &&
                          other->Qry_Property(formItem::kPropName) == intermediary);
      if (!found)
        Issue(kErrorSeverity, formItem::kPropLinkIntermed, "Link intermediary item is not found");
      return;
    }
    const std::string scene = Property(formItem::kPropLinkScene);
    // Scene "Vehicle" and link "Plate" give "Vehicle!Plate"; without a scene the bare "Plate" is
    // looked up.
    const std::string source = scene.empty() ? link : scene + "!" + link;
    if (m_item.Qry_LinkedItem(source, m_resources) != nullptr) {
      // The three tests form one chain, so a linked item gets at most one of these issues, with
      // dependents ahead of the two hiding flags.
      if (const std::vector<kDep> dependents = FormulaDependents(m_item, m_resources); !dependents.empty())
        Issue(kErrorSeverity, formItem::kPropLinkItem, DependentsMessage(dependents));
      else if (m_item.Qry_Flag(1, formItem::kHideInFrmEditor) != 0)
        Issue(kErrorSeverity, formItem::kPropLinkItem, "A linked item cannot be hidden in the form editor.");
      else if (m_item.Qry_Flag(1, formItem::kSuppressPrint) != 0)
        Issue(kErrorSeverity, formItem::kPropLinkItem, "A linked item cannot be hidden in the print/pdf output.");
    } else if (!m_item.Qry_ZeroInstanceItem(source, m_resources)) {
      Issue(kErrorSeverity, formItem::kPropLinkItem, "Link source item is not found");
    }
  }

  std::string DependentsMessage(const std::vector<kDep>& dependents) const
  {
    std::string message =
        "A linked item cannot be reliably used as a source item for a formula or enablement rule.\r\n"
        "Dependent form items:";
    for (const kDep& dependent : dependents) {
      kDrawing* form = DrawingOf(m_resources, dependent.drawingId);
      kShape* item = form != nullptr ? form->Qry_FormItemById(dependent.itemId) : nullptr;
      // A dependent whose form or item cannot be found is left out, so the message may list fewer
      // items than were passed in.
      if (item != nullptr)
        message += "\r\n\t" + item->Qry_SavedProperty(formItem::kPropName) + " in form " +
                   form->Qry_Property(formItem::kPropZerurizFormName);
    }
    return message;
  }

  void CheckXmlPath()
  {
    // The implicit XML pass keys its errors by the drawing's name and the item's Name.
    const std::string key =
        (m_drawing != nullptr ? m_drawing->GetName() : std::string()) + "::" + Property(formItem::kPropName);
    // Drawing "Form" and item "Plate" give the key "Form::Plate"; both sides must build it alike
    // or the error goes unnoticed. A recorded error takes the place of the character check below.
    if (m_errors != nullptr && m_errors->count(key) != 0) {
      Issue(kErrorSeverity, formItem::kPropXmlPath, m_errors->at(key));
    } else {
      // A row item is judged by its saved path, and there brackets and "*" are refused too: "a[1]"
      // passes outside a row and is reported inside one.
      const bool inRow = !Property(formItem::kPropRowKey).empty();
      const std::string path =
          inRow ? m_item.Qry_SavedProperty(formItem::kPropXmlPath) : Property(formItem::kPropXmlPath);
      if (path.find_first_of(inRow ? "()'\":\\[]*" : "()'\":\\") != std::string::npos)
        m_item.Exec_AddItemIssue(m_xml, std::string(kErrorSeverity), formItem::kPropXmlPath, path,
                                 "Invalid character(s) in XML path property");
    }
    // Independent of the checks above, so one item can get both an error and this warning.
    if (m_item.Qry_Flag(1, formItem::kSuppressXmlOut) != 0 && !Property(formItem::kPropXmlPath).empty())
      Issue(kWarningSeverity, formItem::kPropXmlPath,
            "Suppress XML Output flag is True but the XML Path property is not empty");
  }

  void CheckOverflowForm()
  {
    const std::string formName = Property(formItem::kPropOverflowForm);
    if (formName.empty())
      return;
    auto* workbook = dynamic_cast<kWrkBk*>(m_resources.workbook);
    kDrawing* form = workbook != nullptr ? workbook->Qry_DrawingByName(formName) : nullptr;
    if (form == nullptr) {
      Issue(kErrorSeverity, formItem::kPropOverflowForm, "Overflow form not found in zeruriz");
      return;
    }
    const std::string name = Property(formItem::kPropName);
    // The overflow form needs an item of exactly the same name; the first one found ends the check
    // without an issue.
    for (formItem* other : FormItemsOf(form))
      if (other->Qry_Property(formItem::kPropName) == name)
        return;
    Issue(kErrorSeverity, formItem::kPropOverflowForm, "Overflow item (" + name + ") not found in overflow form");
  }

  // Whether a button of the drawing has the action and, when given, the remember group.
  bool HasButton(std::string_view action, const std::string* group) const
  {
    // A null drawing gives no items, so the answer is false and the caller's warning is written.
    for (formItem* other : FormItemsOf(m_drawing))
      if (other->Qry_Property(kPropButtonAction) == action &&
          (group == nullptr || other->Qry_Property(formItem::kPropRememberGroup) == *group))
        return true;
    return false;
  }

  void CheckRemember()
  {
    if ((m_item.Qry_ItemFlags() & formItem::kRememberMe) != 0 && !HasButton(kButtonRememberMe, nullptr))
      m_item.Exec_AddFlagIssue(m_xml, std::string(kWarningSeverity), formItem::kFlagSet, formItem::kRememberMe,
                               "Remember Me flag is True but form has no Remember Me button");
    // A Remember List button counts only if its own group is the same text; one for another group
    // does not satisfy this item.
    if (const std::string group = Property(formItem::kPropRememberGroup);
        !group.empty() && !HasButton(kButtonRememberList, &group))
      Issue(kWarningSeverity, formItem::kPropRememberGroup,
            "Form has no Remember List button with the specified Remember Group Name");
  }

  void CheckGuid()
  {
    const std::string guid = Property(formItem::kPropFormItemGuid);
    // An empty GUID is told apart from a malformed one, and only a text that is present goes to
    // IsGuidText.
    if (guid.empty())
      Issue(kErrorSeverity, formItem::kPropFormItemGuid, "Form Item's GUID is empty");
    else if (!IsGuidText(guid))
      Issue(kErrorSeverity, formItem::kPropFormItemGuid, "Form Item's GUID is invalid");
  }

  formItem& m_item;
  XmlCursor& m_xml;
  // May be null, when the broadcast carries no such map; CheckXmlPath tests for that.
  std::map<std::string, std::string>* m_errors;
  kParentResources m_resources;
  kDrawing* m_drawing;
};
}  // namespace

// A zero value means there is nowhere to write, and nothing is checked. The cast cannot verify the
// type, so the sender must put a pointer to a live XmlCursor there.
void formItem::Exec_ValidateProperties(kBroadcastResources& resources)
{
  // The sender passes its XML writer in the pointer-sized value.
  if (auto* xml = reinterpret_cast<XmlCursor*>(resources.value))
    PropertyCheck(*this, *xml, resources).Run();
}

void formItem::Exec_AddItemIssue(XmlCursor& xml, const std::string& severity, WORD number, const std::string& value,
                                 const std::string& message) const
{
  WriteIssue(xml, *this, {severity, PropertyDisplayName(number), value, message});
}

// The value written is the flag's present state as "True" or "False", read here rather than passed
// by the caller.
void formItem::Exec_AddFlagIssue(XmlCursor& xml, const std::string& severity, int flagSet, DWORD mask,
                                 const std::string& message) const
{
  WriteIssue(
      xml, *this,
      {severity, GetPropertyGroupLabel(flagSet, mask), Qry_Flag(flagSet, mask) != 0 ? "True" : "False", message});
}
