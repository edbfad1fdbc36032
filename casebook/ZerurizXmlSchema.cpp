// The XML Schema of the casebook XML of a zeruriz master's casebooks.
#include "casebook/CCasebookDoc.h"
#include "casebook/LocalTimeText.h"
#include "casebook/ProgramIdentity.h"
#include "core/seams/IWorkbook.h"
#include "markup/XmlCursor.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace ZerurizXmlSchemaParts {
// The document property whose text becomes the name of the root element.
constexpr std::uint16_t kPropFsXmlRoot = 5;
// The "xs" prefix used in all the tag names here is bound to this namespace, so the text must stay
// exactly as the standard spells it.
constexpr char kSchemaNamespace[] = "http://www.w3.org/2001/XMLSchema";
constexpr char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";

// One named complex type of the schema. The name is written twice: as the type's own name and as
// the value of its "datatype" attribute.
struct ComplexType {
  const char* name;
  const char* valueElement;  // null: the combo's two attributes instead of a sequence
  bool repeated;             // the value element occurs 1 to unbounded times
  bool fixed;                // the datatype is "fixed", else "default"
};

// WriteComplexTypes writes the rows in this order. By the rules of XML Schema a "fixed" datatype
// admits no other value in a casebook XML, while a "default" one only fills in when the attribute
// is absent.
constexpr ComplexType kComplexTypes[] = {
    {"fiText", "value", false, true},
    {"fiRichText", "value", false, true},
    {"fiCombo", nullptr, false, true},
    {"fiCBox", "value", false, true},
    {"fiBtn", "valueLastSelected", false, true},
    {"fiEvidLink", "imageGuid", false, true},
    {"fiDrView", "drawingStream", true, false},
    {"fiHighlightRgn", "placeholder", false, false},
};

// Adds an "xs:element" (or another declaration) after main with the attributes in order.
void AddDeclaration(XmlCursor& xml, const char* kind,
                    std::initializer_list<std::pair<const char*, std::string>> attributes)
{
  xml.AddElement(kind);
  for (const auto& [name, value] : attributes)
    xml.SetAttribute(name, value);
}

// Enters the element just added and adds and enters its "xs:complexType".
void EnterComplexType(XmlCursor& xml)
{
  // This goes down two levels, the element and its complex type; EnterSequence adds a third.
  // Callers must count these when they call Leave.
  xml.Enter();
  xml.AddElement("xs:complexType");
  xml.Enter();
}

// Enters a new "xs:sequence" of the complex type entered.
void EnterSequence(XmlCursor& xml)
{
  xml.AddElement("xs:sequence");
  xml.Enter();
}

// Goes up the given number of levels. An element opened with EnterComplexType and EnterSequence
// needs 3, after which the next declaration becomes its sibling; a wrong count would nest later
// declarations in the wrong parent.
void Leave(XmlCursor& xml, int levels)
{
  for (int i = 0; i < levels; ++i)
    xml.Leave();
}

void WriteAppInfo(XmlCursor& xml, CCasebookDoc& doc)
{
  // Taken once, so that the local and the GMT element come from the same reading.
  const XmlTimestamps stamps = CurrentXmlTimestamps();
  xml.AddElement("xs:annotation");
  xml.Enter();
  xml.AddElement("xs:appinfo");
  xml.Enter();
  xml.AddElement("CreatedByProduct", ProgramProductName());
  xml.AddElement("CreatedByVersion", ProgramVersionText());
  xml.AddElement("ZerurizName", doc.GetFsMasterFile());
  xml.AddElement("ZerurizVersion", doc.GetDocProperty(CCasebookDoc::kPropFsVersion));
  xml.AddElement("CreatedTimestampLocal", stamps.local);
  xml.AddElement("CreatedTimestampGmt", stamps.utc);
  Leave(xml, 2);
}

// Writes the table's types as direct children of the schema, where XML Schema lets elements refer
// to them by name.
void WriteComplexTypes(XmlCursor& xml)
{
  for (const ComplexType& type : kComplexTypes) {
    AddDeclaration(xml, "xs:complexType", {{"name", type.name}});
    xml.Enter();
    if (type.valueElement) {
      EnterSequence(xml);
      // For example, "fiDrView" gets a "drawingStream" element that may repeat, while "fiText"
      // gets a single "value", since an occurrence count left out means exactly one.
      if (type.repeated)
        AddDeclaration(
            xml, "xs:element",
            {{"name", type.valueElement}, {"type", "xs:string"}, {"minOccurs", "1"}, {"maxOccurs", "unbounded"}});
      else
        AddDeclaration(xml, "xs:element", {{"name", type.valueElement}, {"type", "xs:string"}});
      xml.Leave();
    } else {
      AddDeclaration(xml, "xs:attribute", {{"name", "code"}, {"type", "xs:string"}});
      AddDeclaration(xml, "xs:attribute", {{"name", "text"}, {"type", "xs:string"}});
    }
    // Attributes must follow the sequence in a complex type, so this comes after both branches.
    // "fiText" gets fixed="fiText", "fiDrView" gets default="fiDrView".
    AddDeclaration(xml, "xs:attribute",
                   {{"name", "datatype"}, {"type", "xs:string"}, {type.fixed ? "fixed" : "default", type.name}});
    xml.Leave();
  }
}

// Declares the case and origin fields, each required exactly once and, being in a sequence, in the
// order of the list.
void WriteMetadata(XmlCursor& xml)
{
  AddDeclaration(xml, "xs:element", {{"name", "Metadata"}, {"minOccurs", "1"}, {"maxOccurs", "1"}});
  EnterComplexType(xml);
  EnterSequence(xml);
  for (const char* name : {"CaseName", "CasebookGuid", "CreatedByProduct", "CreatedByVersion", "ZerurizName",
                           "ZerurizVersion", "CreatedTimestampLocal", "CreatedTimestampGmt"})
  {
    // The prefix is 16 characters long, so "CreatedTimestampLocal" and "CreatedTimestampGmt"
    // become xs:dateTime, while "CreatedByProduct" differs after "Created" and stays a string.
    const bool time = std::strncmp(name, "CreatedTimestamp", 16) == 0;
    AddDeclaration(
        xml, "xs:element",
        {{"name", name}, {"type", time ? "xs:dateTime" : "xs:string"}, {"minOccurs", "1"}, {"maxOccurs", "1"}});
  }
  Leave(xml, 3);
}

// "bits" with its required "format" attribute, then the metadata form's element (empty: the
// attachment metadata forms are not built here).
void WriteAttachmentContent(XmlCursor& xml, const char* metadataForm)
{
  AddDeclaration(xml, "xs:element", {{"name", "bits"}, {"minOccurs", "1"}, {"maxOccurs", "1"}});
  EnterComplexType(xml);
  // An element that holds text and also carries an attribute needs simple content extending the
  // text's type; a plain xs:string type allows no attributes.
  xml.AddElement("xs:simpleContent");
  xml.Enter();
  AddDeclaration(xml, "xs:extension", {{"base", "xs:string"}});
  xml.Enter();
  AddDeclaration(xml, "xs:attribute", {{"name", "format"}, {"type", "xs:string"}, {"use", "required"}});
  // Two levels from EnterComplexType, one for the simple content and one for the extension, which
  // makes the metadata element a sibling of "bits".
  Leave(xml, 4);
  AddDeclaration(xml, "xs:element", {{"name", metadataForm}, {"minOccurs", "1"}, {"maxOccurs", "1"}});
  EnterComplexType(xml);
  EnterSequence(xml);
  Leave(xml, 3);
}

// Declares the list of attachments, which may be empty. It expects the cursor inside the root
// element's sequence and returns it to that level.
void WriteAttachmentList(XmlCursor& xml)
{
  AddDeclaration(xml, "xs:element", {{"name", "attachmentList"}, {"minOccurs", "1"}, {"maxOccurs", "1"}});
  EnterComplexType(xml);
  EnterSequence(xml);
  AddDeclaration(xml, "xs:element", {{"name", "attachment"}, {"minOccurs", "0"}, {"maxOccurs", "unbounded"}});
  EnterComplexType(xml);
  // Each attachment holds either an "image" or a "nonimage" element, never both.
  xml.AddElement("xs:choice");
  xml.Enter();
  AddDeclaration(xml, "xs:element", {{"name", "image"}, {"minOccurs", "1"}, {"maxOccurs", "1"}});
  EnterComplexType(xml);
  EnterSequence(xml);
  WriteAttachmentContent(xml, "ImageMetadata");
  AddDeclaration(xml, "xs:element",
                 {{"name", "annotations"}, {"type", "xs:string"}, {"minOccurs", "1"}, {"maxOccurs", "1"}});
  Leave(xml, 3);
  AddDeclaration(xml, "xs:element", {{"name", "nonimage"}, {"minOccurs", "1"}, {"maxOccurs", "1"}});
  EnterComplexType(xml);
  EnterSequence(xml);
  WriteAttachmentContent(xml, "AttachmentMetadata");
  // One level more than the three of "nonimage": this also leaves the choice, so the attributes
  // below land in the complex type of "attachment", after its content as XML Schema requires.
  Leave(xml, 4);
  AddDeclaration(xml, "xs:attribute", {{"name", "guid"}, {"type", "xs:string"}, {"use", "required"}});
  AddDeclaration(xml, "xs:attribute", {{"name", "filename"}, {"type", "xs:string"}, {"use", "required"}});
  AddDeclaration(xml, "xs:attribute", {{"name", "customImageTag"}, {"type", "xs:string"}, {"use", "optional"}});
  // Two levels of "attachment" and three of "attachmentList".
  Leave(xml, 5);
}
}  // namespace ZerurizXmlSchemaParts

// Builds the whole schema in memory and saves it at the end, so nothing is written for an empty
// path or another document type. Those two cases return false with the error text untouched; only
// a failed save sets it.
bool CCasebookDoc::WriteZerurizXmlSchema(const std::string& path, std::string& error)
{
  IWorkbook* workbook = GetWrkBk();
  if (path.empty() || GetDocType() != kDocTypeZeruriz)
    return false;
  XmlCursor xsd;
  ZerurizXmlSchemaParts::AddDeclaration(xsd, "xs:schema",
                                        {{"xmlns:xsi", ZerurizXmlSchemaParts::kSchemaInstance},
                                         {"attributeFormDefault", "unqualified"},
                                         {"elementFormDefault", "qualified"},
                                         {"xmlns:xs", ZerurizXmlSchemaParts::kSchemaNamespace}});
  xsd.Enter();
  ZerurizXmlSchemaParts::WriteAppInfo(xsd, *this);
  ZerurizXmlSchemaParts::WriteComplexTypes(xsd);
  // The root has no type attribute, because its type is nested in it: a sequence of Metadata,
  // FormGroupList and attachmentList, in that order.
  ZerurizXmlSchemaParts::AddDeclaration(xsd, "xs:element",
                                        {{"name", GetDocProperty(ZerurizXmlSchemaParts::kPropFsXmlRoot)}});
  ZerurizXmlSchemaParts::EnterComplexType(xsd);
  ZerurizXmlSchemaParts::EnterSequence(xsd);
  ZerurizXmlSchemaParts::WriteMetadata(xsd);
  ZerurizXmlSchemaParts::AddDeclaration(xsd, "xs:element",
                                        {{"name", "FormGroupList"}, {"minOccurs", "1"}, {"maxOccurs", "1"}});
  ZerurizXmlSchemaParts::EnterComplexType(xsd);
  ZerurizXmlSchemaParts::EnterSequence(xsd);
  // Without a workbook the group list keeps an empty sequence. The workbook must leave the cursor
  // at the level it was given, since the three levels below are counted from there.
  if (workbook)
    workbook->WriteXsdFormGroups(xsd);
  ZerurizXmlSchemaParts::Leave(xsd, 3);
  ZerurizXmlSchemaParts::WriteAttachmentList(xsd);
  xsd.Reset();
  // Cleared first so that a value left by an earlier call is not reported as the reason; if the
  // save sets none, the message ends after the path.
  errno = 0;
  if (!xsd.Save(path)) {
    error = "Unable to write " + path + (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  return true;
}
