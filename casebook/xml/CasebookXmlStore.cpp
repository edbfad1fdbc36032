// Implicit casebook XML of an open casebook: the root, "Metadata", "LatentData" and the form groups.
#include "afx/Codepage.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/LocalTimeText.h"
#include "casebook/document/ProgramIdentity.h"
#include "core/base/GuidText.h"
#include "core/base/Log.h"
#include "core/seams/model/IWorkbook.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/attachments/kAttachColl.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <fstream>

namespace casebookxmlstore {

constexpr std::uint16_t kZerurizPropXmlRoot = 5;
constexpr std::uint16_t kZerurizPropGuid = 33;
constexpr const char* kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";

// The file name of the path, extension included; the title when the path has no folder part.
std::string CaseName(const std::string& path, const std::string& title)
{
  // Either separator counts: "C:\Cases\A12.x" gives "A12.x", while a path without one, such as
  // that of an unsaved document, gives the title.
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? title : path.substr(slash + 1);
}

ZerurizCache* Zerurizs()
{
  return CurrentZerurizList();
}

// The 8-bit text as the file holds it: Windows-1252, no declaration, no byte-order mark.
bool WriteXmlFile(const std::string& path, const XmlCursor& xml)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string bytes = Utf8ToCp1252(xml.Text());
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so the stream is tested only afterwards; a full disk may
  // not show before that.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace casebookxmlstore

void CCasebookDoc::MetadataStoreToXml(XmlCursor& xml)
{
  if (!xml.AddElement("Metadata"))
    return;
  std::string guid = GetDocProperty(kPropDocCasebookId);
  // A casebook without an id gets one now and keeps it, so that a later export writes the same id.
  // The document is marked modified because the id still has to be saved.
  if (guid.empty()) {
    guid = CreateGuidString();
    SetDocProperty(kPropDocCasebookId, guid);
    SetModifiedFlag(true);
  }
  ZerurizCache::ZerurizPtr zeruriz;
  if (ZerurizCache* zerurizs = casebookxmlstore::Zerurizs())
    zeruriz = zerurizs->Qry_ZerurizForDoc(*this);

  // The order matters to CasebookXMLUtil::ReadMetadata, which looks for the product, the zeruriz
  // name and the version one after the other.
  xml.AddChild("CaseName", casebookxmlstore::CaseName(GetPathName(), GetTitle()));
  xml.AddChild("CasebookGuid", guid);
  xml.AddChild("CreatedByProduct", ProgramProductName());
  xml.AddChild("CreatedByVersion", ProgramVersionText());
  xml.AddChild("ZerurizName", GetFsMasterFile());
  if (zeruriz) {
    // The attribute goes to the child added last, so this must directly follow "ZerurizName".
    // Without a zeruriz in the list, the name is still written but its GUID and version are left
    // out.
    xml.SetChildAttribute("guid", zeruriz->GetDocProperty(casebookxmlstore::kZerurizPropGuid));
    xml.AddChild("ZerurizVersion", zeruriz->GetDocProperty(kPropFsVersion));
  }
  // One instant, written in local time and in UTC.
  const XmlTimestamps stamps = CurrentXmlTimestamps();
  xml.AddChild("CreatedTimestampLocal", stamps.local);
  xml.AddChild("CreatedTimestampGmt", stamps.utc);
}

// Writes "Metadata", the latent data, the form groups and the attachments in that order, the one
// in which ReadOutline looks for them. The whole document is built in memory first, so the file is
// not touched before the last step.
bool CCasebookDoc::CasebookStoreToImplicitXml(const std::string& path, const std::string& schemaLocation,
                                              const std::map<std::string, std::string>&)
{
  if (GetDocType() != kDocTypeCasebook) {
    QLOG(kLogError) << "Error: The document type is not Casebook: " << path;
    return false;
  }
  std::string root;
  if (ZerurizCache* zerurizs = casebookxmlstore::Zerurizs())
    root = zerurizs->Qry_ZerurizText(*this, casebookxmlstore::kZerurizPropXmlRoot);
  XmlCursor xml;
  // The zeruriz may name the root element. When it gives no name, or one that cannot be added, the
  // document is cleared and starts again with "CASEBOOK".
  if (root.empty() || !xml.AddElement(root)) {
    xml.Clear();
    xml.AddElement("CASEBOOK");
  }
  xml.SetAttribute("xmlns:xsi", casebookxmlstore::kSchemaInstance);
  if (!schemaLocation.empty())
    xml.SetAttribute("xsi:noNamespaceSchemaLocation", schemaLocation);
  xml.Enter();
  MetadataStoreToXml(xml);
  const std::string latentData = GetDocProperty(kPropLatentData);
  // Latent data that cannot be added as markup costs only itself: the export goes on without it
  // and logs a warning.
  if (!latentData.empty() && !xml.AddMarkup(latentData))
    QLOG(kLogWarning) << "The latent data of " << path << " is not XML and was left out";
  // Without a workbook the file is still written, with the metadata and latent data alone.
  if (IWorkbook* workbook = GetWrkBk()) {
    kBroadcastResources resources;
    resources.document = this;
    workbook->StoreFormGroupsToXmlImplicit(xml, resources);
    if (kAttachColl* attachments = GetAttachments())
      attachments->CasebookStoreToImplicitXml(xml, resources);
  }
  if (casebookxmlstore::WriteXmlFile(path, xml))
    return true;
  QLOG(kLogError) << "Error: CMarkup failure writing XML file: " << path;
  return false;
}
