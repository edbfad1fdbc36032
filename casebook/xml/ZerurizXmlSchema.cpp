// The XML Schema of the casebook XML of a zeruriz master's casebooks.
#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/LocalTimeText.h"
#include "casebook/document/ProgramIdentity.h"
#include "casebook/storage/DocumentLoading.h"
#include "core/base/GlobalUtil.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/CachedSettingQueries.h"
#include "markup/XmlCursor.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace ZerurizXmlSchemaParts {
// Property number whose text WriteZerurizXmlSchema gives to the schema's single top-level
// xs:element, so it decides what the root element of a casebook XML must be called.
constexpr std::uint16_t kPropFsXmlRoot = 5;
// Bound to the prefix "xs" on the schema element. The literal "xs:" names throughout these
// functions mean nothing without that binding, so prefix and namespace have to change together.
constexpr char kSchemaNamespace[] = "http://www.w3.org/2001/XMLSchema";
constexpr char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr char kUnsavedMessage[] =
    "Zeruriz changes have not been saved. Please save and then retry the Create Zeruriz XML Schema command.";

// One row describes one named complex type that WriteComplexTypes turns into a top-level
// declaration. The pointers are kept as they are, so they must point to text that outlives the
// table, as string literals do.
struct ComplexType {
  const char* name;
  const char* valueElement;  // null: the combo's two attributes instead of a sequence
  bool repeated;             // the value element occurs 1 to unbounded times
  bool fixed;                // the datatype is "fixed", else "default"
};

// The declarations come out in this order. A new row needs no other code as long as it fits one of
// the two shapes: a sequence with one string element, or the "code" and "text" attributes of
// fiCombo, chosen by a null valueElement.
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
  // This goes two levels down, the declared element and its complex type, and EnterSequence goes
  // one more. Whoever calls them must pass the sum to Leave, typically 3.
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

// Each level must match one earlier Enter. Afterwards the element that was left is the current
// one, so the next declaration becomes its sibling. One level too few would nest that sibling
// inside it, one too many would put it beside the parent.
void Leave(XmlCursor& xml, int levels)
{
  for (int i = 0; i < levels; ++i)
    xml.Leave();
}

// Records where the schema came from in an xs:appinfo, which validators ignore, so these values
// put no condition on a casebook XML. It has to run with the schema element entered, and it ends
// with the annotation as the current element.
void WriteAppInfo(XmlCursor& xml, CCasebookDoc& doc)
{
  // Both timestamp elements are filled from this one call, so local time and UTC are not read
  // separately.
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

// Writes one named type per table row. For fiText that is a sequence with one "value" string, then
// the attributes datatype, guid and qxIgnore. For fiDrView, "drawingStream" may occur any number
// of times from one up.
void WriteComplexTypes(XmlCursor& xml)
{
  for (const ComplexType& type : kComplexTypes) {
    AddDeclaration(xml, "xs:complexType", {{"name", type.name}});
    xml.Enter();
    if (type.valueElement) {
      EnterSequence(xml);
      if (type.repeated)
        AddDeclaration(
            xml, "xs:element",
            {{"name", type.valueElement}, {"type", "xs:string"}, {"minOccurs", "1"}, {"maxOccurs", "unbounded"}});
      else
        AddDeclaration(xml, "xs:element", {{"name", type.valueElement}, {"type", "xs:string"}});
      // Back to the complex type before any attribute is added: XML Schema wants attributes as
      // children of the complex type, after its sequence.
      xml.Leave();
    } else {
      AddDeclaration(xml, "xs:attribute", {{"name", "code"}, {"type", "xs:string"}});
      AddDeclaration(xml, "xs:attribute", {{"name", "text"}, {"type", "xs:string"}});
    }
    // With "fixed", a datatype that is present must equal the type's name, such as "fiText". With
    // "default", as for fiDrView, another string is accepted too. In both cases the attribute may
    // be left out.
    AddDeclaration(xml, "xs:attribute",
                   {{"name", "datatype"}, {"type", "xs:string"}, {type.fixed ? "fixed" : "default", type.name}});
    // The item's GUID and whether it is ignored, as the casebook XML writes them.
    for (const char* attribute : {"guid", "qxIgnore"})
      AddDeclaration(xml, "xs:attribute", {{"name", attribute}, {"type", "xs:string"}, {"use", "optional"}});
    xml.Leave();
  }
}

// An element occurring once whose text content carries one string attribute, required or optional
// as `use` says.
void WriteTextElementWithAttribute(XmlCursor& xml, const char* name, const char* attribute, const char* use)
{
  AddDeclaration(xml, "xs:element", {{"name", name}, {"minOccurs", "1"}, {"maxOccurs", "1"}});
  EnterComplexType(xml);
  // An element with type="xs:string" cannot carry attributes. Simple content that extends
  // xs:string is how XML Schema allows text and an attribute together.
  xml.AddElement("xs:simpleContent");
  xml.Enter();
  AddDeclaration(xml, "xs:extension", {{"base", "xs:string"}});
  xml.Enter();
  AddDeclaration(xml, "xs:attribute", {{"name", attribute}, {"type", "xs:string"}, {"use", use}});
  // Four levels: the element, its complex type, the simple content and the extension.
  Leave(xml, 4);
}

void WriteMetadata(XmlCursor& xml)
{
  AddDeclaration(xml, "xs:element", {{"name", "Metadata"}, {"minOccurs", "1"}, {"maxOccurs", "1"}});
  EnterComplexType(xml);
  EnterSequence(xml);
  // The names are declared in an xs:sequence, so this order is binding: a casebook XML with the
  // same elements in another order does not validate.
  for (const char* name : {"CaseName", "CasebookGuid", "CreatedByProduct", "CreatedByVersion", "ZerurizName",
                           "ZerurizVersion", "CreatedTimestampLocal", "CreatedTimestampGmt"})
  {
    // The zeruriz's file name carries the zeruriz's GUID when the casebook's zeruriz is loaded.
    if (std::strcmp(name, "ZerurizName") == 0) {
      WriteTextElementWithAttribute(xml, name, "guid", "optional");
      continue;
    }
    // The 16 characters are the length of "CreatedTimestamp", so the Local and Gmt names both
    // match and become xs:dateTime. "CreatedByProduct" differs at the eighth character and stays a
    // string.
    const bool time = std::strncmp(name, "CreatedTimestamp", 16) == 0;
    AddDeclaration(
        xml, "xs:element",
        {{"name", name}, {"type", time ? "xs:dateTime" : "xs:string"}, {"minOccurs", "1"}, {"maxOccurs", "1"}});
  }
  Leave(xml, 3);
}

// The casebook's "LatentData" after "Metadata": optional, its content the document's own.
void WriteLatentData(XmlCursor& xml)
{
  AddDeclaration(xml, "xs:element", {{"name", "LatentData"}, {"minOccurs", "0"}, {"maxOccurs", "1"}});
  EnterComplexType(xml);
  EnterSequence(xml);
  // "skip" makes a validator accept any well-formed elements here without looking for
  // declarations. With the default, "strict", undeclared content would be rejected.
  AddDeclaration(xml, "xs:any", {{"minOccurs", "0"}, {"maxOccurs", "unbounded"}, {"processContents", "skip"}});
  Leave(xml, 3);
}

// "bits" with its required "format" attribute, then the metadata form's element holding the content
// of the metadata form the zeruriz gives images (`image`) or other attachments.
void WriteAttachmentContent(XmlCursor& xml, CCasebookDoc& doc, IWorkbook* workbook, bool image)
{
  WriteTextElementWithAttribute(xml, "bits", "format", "required");
  // The names contain a space, which an XML element name may not, hence the conversion.
  AddDeclaration(xml, "xs:element",
                 {{"name", GlobalUtil::MakeXmlName(image ? "Image Metadata" : "Attachment Metadata")},
                  {"minOccurs", "1"},
                  {"maxOccurs", "1"}});
  EnterComplexType(xml);
  EnterSequence(xml);
  // Without a workbook the metadata element is still declared and still required, but its sequence
  // stays empty.
  if (workbook)
    workbook->WriteXsdMetadataForm(xml, doc, image);
  Leave(xml, 3);
}

// Declares a list of any length, empty included, in which each attachment holds exactly one
// "image" or one "nonimage". Both start with the same content from WriteAttachmentContent; only
// "image" may add annotations.
void WriteAttachmentList(XmlCursor& xml, CCasebookDoc& doc, IWorkbook* workbook)
{
  AddDeclaration(xml, "xs:element", {{"name", "attachmentList"}, {"minOccurs", "1"}, {"maxOccurs", "1"}});
  EnterComplexType(xml);
  EnterSequence(xml);
  AddDeclaration(xml, "xs:element", {{"name", "attachment"}, {"minOccurs", "0"}, {"maxOccurs", "unbounded"}});
  EnterComplexType(xml);
  xml.AddElement("xs:choice");
  xml.Enter();
  AddDeclaration(xml, "xs:element", {{"name", "image"}, {"minOccurs", "1"}, {"maxOccurs", "1"}});
  EnterComplexType(xml);
  EnterSequence(xml);
  WriteAttachmentContent(xml, doc, workbook, true);
  // An image without annotations has no "annotations" element.
  AddDeclaration(xml, "xs:element",
                 {{"name", "annotations"}, {"type", "xs:string"}, {"minOccurs", "0"}, {"maxOccurs", "1"}});
  Leave(xml, 3);
  AddDeclaration(xml, "xs:element", {{"name", "nonimage"}, {"minOccurs", "1"}, {"maxOccurs", "1"}});
  EnterComplexType(xml);
  EnterSequence(xml);
  WriteAttachmentContent(xml, doc, workbook, false);
  // One level more than for "image": this also leaves the xs:choice, so that the attributes below
  // follow it as children of the attachment's complex type.
  Leave(xml, 4);
  AddDeclaration(xml, "xs:attribute", {{"name", "guid"}, {"type", "xs:string"}, {"use", "required"}});
  AddDeclaration(xml, "xs:attribute", {{"name", "filename"}, {"type", "xs:string"}, {"use", "required"}});
  AddDeclaration(xml, "xs:attribute", {{"name", "customImageTag"}, {"type", "xs:string"}, {"use", "optional"}});
  // Leaves the attachment's complex type and element, then the list's sequence, complex type and
  // element.
  Leave(xml, 5);
}
}  // namespace ZerurizXmlSchemaParts

// Builds the whole schema in memory from this document and its workbook, then saves it. The order
// of the calls is the order of the declarations. False with an untouched error means an empty path
// or a document that is not a zeruriz; a failed save fills in the error.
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
  ZerurizXmlSchemaParts::AddDeclaration(xsd, "xs:element",
                                        {{"name", GetDocProperty(ZerurizXmlSchemaParts::kPropFsXmlRoot)}});
  ZerurizXmlSchemaParts::EnterComplexType(xsd);
  ZerurizXmlSchemaParts::EnterSequence(xsd);
  ZerurizXmlSchemaParts::WriteMetadata(xsd);
  ZerurizXmlSchemaParts::WriteLatentData(xsd);
  ZerurizXmlSchemaParts::AddDeclaration(xsd, "xs:element",
                                        {{"name", "FormGroupList"}, {"minOccurs", "1"}, {"maxOccurs", "1"}});
  ZerurizXmlSchemaParts::EnterComplexType(xsd);
  ZerurizXmlSchemaParts::EnterSequence(xsd);
  if (workbook)
    workbook->WriteXsdFormGroups(xsd);
  // Leaves FormGroupList but stays in the root's sequence, so the attachment list becomes the next
  // sibling after it.
  ZerurizXmlSchemaParts::Leave(xsd, 3);
  ZerurizXmlSchemaParts::WriteAttachmentList(xsd, *this, workbook);
  xsd.Reset();
  // Cleared so that a value left by some earlier call is not reported as the reason. If the save
  // fails without setting errno, the message ends after the path.
  errno = 0;
  if (!xsd.Save(path)) {
    error = "Unable to write " + path + (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  return true;
}

// Command handler: checks the document, loads the saved file anew, asks for a path and has the
// loaded copy write the schema. A failed load or a cancelled prompt ends the command without a
// message from here.
void CCasebookDoc::OnCreateZerurizXmlSchema()
{
  if (GetDocType() != kDocTypeZeruriz)
    return;
  if (IsModified()) {
    if (IsMessageDisplayOn())
      AfxMessageBox(ZerurizXmlSchemaParts::kUnsavedMessage, MB_OK);
    return;
  }
  // The schema describes the zeruriz as saved, so it is built from a fresh copy of the file.
  const std::unique_ptr<CCasebookDoc> copy = LoadDrawingDocFromFile(GetPathName(), false);
  if (!copy)
    return;
  FilePromptRequest request;
  request.save = true;
  request.filters.emplace_back("XML Schemas", "*xsd");
  request.defaultExtension = "xsd";
  // Suggests a name beside the zeruriz: "/forms/Units.brfs" gives "/forms/Units.xsd".
  request.fileName = std::filesystem::path(GetPathName()).replace_extension(".xsd").string();
  std::string path;
  if (!RunFilePrompt(request, path))
    return;
  std::string error;
  const bool written = copy->WriteZerurizXmlSchema(path, error);
  // The message display setting silences only the report. By now the file has been written or has
  // failed.
  if (!IsMessageDisplayOn())
    return;
  if (written)
    AfxMessageBox("Schema file\n\n" + path + "\n\ncreated successfully.", MB_OK | MB_ICONINFORMATION);
  else
    AfxMessageBox("Schema file creation failed.\n\n" + error, MB_OK | MB_ICONEXCLAMATION);
}
