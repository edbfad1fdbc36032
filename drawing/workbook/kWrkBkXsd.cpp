/*
 * Writes the parts of an XML schema that describe the workbook's form groups and the metadata form
 * of an attachment. A group becomes an element holding a FormList, which in turn holds an element
 * for each member form, whose content is left to FormXsd. The cursor carries the nesting, so the
 * levels entered and left must match along each path. A separate method lists the distinct form
 * group numbers as plain elements.
 */
#include "afx/TextUtil.h"
#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/formgroups/kFormGroup.h"
#include "drawing/rows/FormXsd.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <vector>

namespace kWrkBkXsdParts {
// The kind of an attachment's workbook (82) and its values for images and other files.
constexpr char kImageAttachment[] = "10";
constexpr char kOtherAttachment[] = "11";

// Adds the element with its bounds and enters its complex type's sequence.
void AddBoundedElement(XmlCursor& xml, const std::string& name, int occursMin, int occursMax)
{
  xml.AddElement("xs:element");
  xml.SetAttribute("name", name);
  xml.SetAttribute("minOccurs", std::to_string(occursMin));
  // A maximum of zero or less stands for no limit: 3 is written as "3", 0 as "unbounded".
  xml.SetAttribute("maxOccurs", occursMax > 0 ? std::to_string(occursMax) : std::string("unbounded"));
  xml.Enter();
  xml.AddElement("xs:complexType");
  xml.Enter();
  xml.AddElement("xs:sequence");
  xml.Enter();
}

void LeaveBoundedElement(XmlCursor& xml)
{
  // Undoes the three Enter calls of AddBoundedElement: out of the sequence, the complex type and
  // the element.
  xml.Leave();
  xml.Leave();
  xml.Leave();
}
}  // namespace kWrkBkXsdParts

void kWrkBk::WriteXsdFormGroups(XmlCursor& xml)
{
  std::vector<std::unique_ptr<kFormGroup>> groups;
  Qry_FormGroups(groups);
  // The forms are fetched once and then filtered for each group; a group's members keep the order
  // they have here.
  std::vector<kDrawing*> forms;
  Qry_Forms(forms);
  for (const auto& group : groups) {
    if (group->showInManager == 0)
      continue;
    kWrkBkXsdParts::AddBoundedElement(xml, GlobalUtil::MakeXmlName(group->groupName), group->occursMin,
                                      group->occursMax);
    xml.AddElement("xs:element");
    xml.SetAttribute("name", "FormList");
    xml.SetAttribute("minOccurs", "1");
    xml.SetAttribute("maxOccurs", "1");
    std::vector<kDrawing*> members;
    std::copy_if(forms.begin(), forms.end(), std::back_inserter(members), [&](const kDrawing* form) {
      return TextUtil::EqualsNoCase(form->Qry_Property(kPropFormGroupName), group->groupName);
    });
    // A group without forms gets a FormList with no type of its own, which XML Schema takes as one
    // of unrestricted content.
    if (!members.empty()) {
      xml.Enter();
      xml.AddElement("xs:complexType");
      xml.Enter();
      xml.AddElement("xs:sequence");
      xml.Enter();
      for (kDrawing* form : members) {
        kWrkBkXsdParts::AddBoundedElement(xml, GlobalUtil::MakeXmlName(form->GetName()),
                                          form->Qry_PropertyInt(kPropFormOccursMin),
                                          form->Qry_PropertyInt(kPropFormOccursMax));
        FormXsd::WriteXsdFormContent(xml, *form);
        kWrkBkXsdParts::LeaveBoundedElement(xml);
      }
      // The three levels entered by hand above have the shape AddBoundedElement makes, so its
      // counterpart closes them and the cursor is back beside FormList.
      kWrkBkXsdParts::LeaveBoundedElement(xml);
    }
    // A group of the casebook XML carries its form's GUID and whether it is ignored.
    xml.Leave();
    // XML Schema wants attributes after the content model and inside the complex type, so the
    // sequence has been left but the complex type has not. The two Leave calls after the loop
    // close the type and the group's element.
    for (const char* attribute : {"guid", "qxIgnore"}) {
      xml.AddElement("xs:attribute");
      xml.SetAttribute("name", attribute);
      xml.SetAttribute("type", "xs:string");
      xml.SetAttribute("use", "optional");
    }
    xml.Leave();
    xml.Leave();
  }
}

void kWrkBk::WriteXsdMetadataForm(XmlCursor& xml, ICasebookDocument& document, bool image)
{
  // A temporary workbook is given the kind of attachment before its form is created, so this
  // workbook gains no drawing. It has to live until the form is written.
  kWrkBk attachment;
  attachment.SetProperty(kPropSceneType, image ? kWrkBkXsdParts::kImageAttachment : kWrkBkXsdParts::kOtherAttachment);
  if (kDrawing* form = attachment.Exec_CreateMetadataForm(&document))
    FormXsd::WriteXsdFormContent(xml, *form);
}

void kWrkBk::Exec_CreateZerurizXmlSchema(XmlCursor& xml)
{
  QLOG(kLogInfo) << "BEGIN";
  std::vector<std::string> numbers;
  for (const auto& member : m_drawings.Qry_Members()) {
    const std::string number = member ? member->Qry_Property(kPropFormGroupId) : std::string();
    // Numbers "5", "", "5" and "7" give two elements: a drawing without a number is passed over,
    // and a repeated number counts at its first place.
    if (number.empty() || std::find(numbers.begin(), numbers.end(), number) != numbers.end())
      continue;
    numbers.push_back(number);
    xml.AddElement("formgroup");
  }
}
