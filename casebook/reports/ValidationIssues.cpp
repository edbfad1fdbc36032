/*
 * Gathers what validation reports need: a lookup of required forms, a property choice, and a
 * broadcast that lets a form's items record findings in an XML document. The broadcast is
 * synchronous from this code's view: the answers are read from the same cursor straight after it
 * returns, then sorted by element name into form and item findings.
 */
#include "casebook/reports/ValidationIssues.h"

#include "core/seams/model/IWorkbook.h"
#include "drawing/drawings/kDrawing.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <array>

namespace validation_issues {
namespace {

constexpr std::array<const char*, 5> kRequiredForms{"Zeruriz Tables", "Image Metadata", "Attachment Metadata",
                                                    "Diagram Page", "Other Attachments"};
constexpr std::uint16_t kPropImage2Up = 12;

ValidationItemIssue ReadItemIssue(const XmlCursor& xml)
{
  ValidationItemIssue issue;
  issue.severity = xml.ChildAttribute("Severity");
  issue.qualifiedName = xml.ChildAttribute("QualifiedName");
  issue.shortName = xml.ChildAttribute("ShortName");
  issue.itemType = xml.ChildAttribute("ItemType");
  issue.propertyOrFlag = xml.ChildAttribute("PropertyOrFlag");
  issue.value = xml.ChildAttribute("Value");
  issue.indication = xml.ChildAttribute("Indication");
  return issue;
}

}  // namespace
}  // namespace validation_issues

std::vector<std::string> MissingRequiredForms(IWorkbook& workbook)
{
  std::vector<std::string> missing;
  for (const char* name : validation_issues::kRequiredForms)
    if (workbook.LookupByName(name) == nullptr)
      missing.emplace_back(name);
  return missing;
}

std::uint16_t ImageOutputFormProperty(const std::string& imageDefaultUp)
{
  // FsImage1Up (11) to FsImage8Up (15) follow the number of images per page.
  static const std::map<std::string, std::uint16_t> kByValue{{"1", 11}, {"2", 12}, {"4", 13}, {"6", 14}, {"8", 15}};
  // The match is on exact text, not on a number: "4" gives 13, while " 4" or "3" is not found and
  // gives 12.
  const auto it = kByValue.find(imageDefaultUp);
  return it != kByValue.end() ? it->second : validation_issues::kPropImage2Up;
}

ValidationFormIssues CollectFormIssues(kDrawing& form, ICasebookDocument& document, IWorkbook& workbook,
                                       std::map<std::string, std::string>& errorMap)
{
  // The cursor is placed inside the root element before the broadcast, because the read-back below
  // looks only at the root's children.
  XmlCursor xml;
  xml.Parse("<root/>");
  xml.FindNext("root");
  xml.Enter();
  // The cursor travels as an integer holding its address, so it must outlive the broadcast and
  // receivers must cast it back to the same type.
  kBroadcastResources resources(nullptr, reinterpret_cast<std::intptr_t>(&xml));
  resources.document = &document;
  resources.secondMap = &errorMap;
  {
    // The inner block ends the workbook scope before the findings are read.
    const kBroadcastResources::WorkbookScope scope(resources, &workbook);
    form.Ntfy_broadcast("FORM_VALIDATE_PROPERTIES", "", resources);
  }
  // Every finding counts, in the order the answers recorded them.
  ValidationFormIssues issues;
  // Receivers share this cursor and may leave it anywhere, so reading starts again from the top.
  xml.Reset();
  xml.FindNext("root");
  while (xml.FindChild()) {
    if (xml.ChildName() == "FormIssue")
      issues.formIssues.push_back(xml.ChildData());
    else if (xml.ChildName() == "ItemIssue")
      issues.itemIssues.push_back(validation_issues::ReadItemIssue(xml));
  }
  return issues;
}
