// The attachments of a casebook in implicit casebook XML: written with their bytes, metadata forms
// and annotation drawings, and read back as new attachments of a casebook under construction.
#include "afx/CMemFile.h"
#include "afx/TextUtil.h"
#include "core/app/PlenwickAppX.h"
#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "core/display/kFileBrowseItem.h"
#include "core/files/FileHelpers.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/TempWorkFile.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormItemXml.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/Base64.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <cstdio>

namespace attachcollxml {

// Writes a casebook's attachments as an XML list and rebuilds attachments from such a list.
// Writing goes type by type, and each attachment becomes one element with its bytes in Base64, its
// metadata form and, for images, the record text of its annotation drawing. Reading turns the
// bytes back into a temporary file, lets the document attach it under a new guid, and then applies
// the remaining parts to the new attachment. Both directions move one shared XML cursor, so each
// step relies on where the previous one left it.
constexpr char kContentsStream[] = "Contents";
constexpr char kImageMetadata[] = "Image Metadata";
constexpr char kAttachmentMetadata[] = "Attachment Metadata";
constexpr char kPlaceholderPicture[] = "/Img/picture-error.png";
constexpr char kAttachReplaced[] = "GUIDS_ATTACH_REPLACED";

// The file name of a stored path: after its last folder separator, else the whole path.
std::string FileNameOf(const std::string& path)
{
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file name without its extension.
std::string TitleOf(const std::string& fileName)
{
  // Without a dot rfind gives npos and the whole name stays; "a.b.jpg" gives "a.b".
  return fileName.substr(0, fileName.rfind('.'));
}

// The extension after the file name's last dot, in lower case; empty without one.
std::string LowerExtensionOf(const std::string& fileName)
{
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? std::string() : GlobalUtil::ToLowerCopy(fileName.substr(dot + 1));
}

// The first sibling after the cursor's main element whose name matches one of the two, ignoring case.
bool FindNextOf(XmlCursor& xml, const std::string& first, const std::string& second)
{
  // The search only moves forward, so callers reset the cursor first to cover all siblings.
  while (xml.FindNext())
    if (TextUtil::EqualsNoCase(xml.Name(), first) || TextUtil::EqualsNoCase(xml.Name(), second))
      return true;
  return false;
}

// What one element of "attachmentList" gives before it is attached.
struct ReadElement {
  std::string oldGuid;
  std::string customImageTag;
  std::string fileName;
  bool image = false;
};

// What follows the bits of an attached element (the cursor is inside its "image" or "nonimage"): the
// custom image tag, the metadata form and the rebuilt annotation drawing.
void LoadAttachmentParts(XmlCursor& xml, kBroadcastResources& resources, const ReadElement& element,
                         const std::string& newGuid, kWrkBk& attachment)
{
  // Restores the type and the tag that StoreAttachmentXml wrote from kPropName for custom images.
  if (element.image && !element.customImageTag.empty()) {
    attachment.SetPropertyInt(kPropSceneType, kAttachColl::kTypeCustomImage);
    attachment.SetProperty(kPropName, element.customImageTag);
  }
  // The earlier search for "bits" has moved the cursor on, and the form may stand before that
  // point.
  xml.ResetMain();
  if (FindNextOf(xml, GlobalUtil::MakeXmlName(kImageMetadata), GlobalUtil::MakeXmlName(kAttachmentMetadata))) {
    // The page is chosen by what the attachment holds, not by which of the two element names
    // matched.
    kDrawing* page = attachment.Qry_DrawingByName(kImageMetadata);
    if (page == nullptr)
      page = attachment.Qry_DrawingByName(kAttachmentMetadata);
    if (page != nullptr && xml.Enter()) {
      // The form is loaded with the attachment as the current workbook, just as it was when
      // stored.
      const kBroadcastResources::WorkbookScope current(resources, &attachment);
      xml.FindNext();
      page->LoadFormFromXmlImplicit(xml, resources);
      xml.Leave();
    }
  }
  if (!element.image)
    return;
  kDrawing* old = attachment.Qry_Diagram(0);
  xml.ResetMain();
  // Without an "annotations" element, the attachment's own drawing named after the file supplies
  // the record, first by full name, then by title: "IMG_1.jpg", then "IMG_1".
  std::string text = xml.FindNext("annotations") ? xml.Data() : std::string();
  if (text.empty()) {
    kDrawing* named = attachment.Qry_DrawingByName(element.fileName);
    if (named == nullptr)
      named = attachment.Qry_DrawingByName(TitleOf(element.fileName));
    if (named != nullptr)
      text = FormItemXml::DrawingRecordText(*named);
  }
  // The old drawing supplies the scale and is the one replaced, so without it, or without a
  // record, the attachment stays as it was added.
  if (text.empty() || old == nullptr)
    return;
  std::unique_ptr<kDrawing> rebuilt = FormItemXml::DrawingFromRecordText(text, newGuid, old->Qry_Scale());
  if (!rebuilt)
    return;
  // Entered before the broadcast, which passes these resources along, so that the pair of old and
  // new guid is already there for its receivers.
  if (resources.replacementMap != nullptr)
    (*resources.replacementMap)[element.oldGuid] = newGuid;
  rebuilt->Ntfy_broadcast(kAttachReplaced, {}, resources);
  // Qry_ThumbList makes a new icon for a photograph's drawing that has none.
  rebuilt->Exec_DeleteIcon();
  // The old drawing itself goes, wherever the metadata page stands.
  attachment.Exec_DetachDrawing(old->Qry_Id());
  attachment.Exec_AppendDrawing(std::move(rebuilt), true);
}

}  // namespace attachcollxml

void kAttachColl::CasebookStoreToImplicitXml(XmlCursor& xml, kBroadcastResources& resources)
{
  const PlenwickAppX* app = GetPlenwickApp();
  // Without an application the scope is empty, which means everything.
  CasebookStoreToImplicitXml(xml, resources, app ? app->GetExportScope() : std::string());
}

void kAttachColl::CasebookStoreToImplicitXml(XmlCursor& xml, kBroadcastResources& resources, const std::string& scope)
{
  QLOG(kLogInfo) << "kAttachColl::CasebookStoreToImplicitXml BEGIN";
  if (scope == "formOnly" || !xml.AddElement("attachmentList"))
    return;
  xml.Enter();
  const bool everything = scope.empty();
  // Each flag includes the wider scopes: "imagesOnly" writes photographs and custom images,
  // "customImagesOnly" custom images alone, and an empty scope adds the other files. An unknown
  // scope leaves an empty list element.
  const bool images = everything || scope == "imagesOnly";
  const bool customImages = images || scope == "customImagesOnly";
  const auto storeType = [&](int type) {
    std::vector<std::string> guids;
    Qry_SortedGuids(type, guids);
    for (const std::string& guid : guids)
      StoreAttachmentXml(xml, resources, guid, type);
  };
  if (images)
    storeType(kTypePhoto);
  if (customImages)
    storeType(kTypeCustomImage);
  if (everything)
    storeType(kTypeOtherFile);
  xml.Leave();
}

void kAttachColl::StoreAttachmentXml(XmlCursor& xml, kBroadcastResources& resources, const std::string& guid, int type)
{
  using namespace attachcollxml;
  kWrkBk* attachment = nullptr;
  // Everything that can make this attachment drop out is checked before the first element is
  // added, so a skipped one leaves no half-written entry in the list.
  if (resources.document == nullptr || Qry_ByProperty(kPropGuid, guid, attachment) == 0)
    return;
  CMemFile contents;
  std::string error;
  if (!resources.document->Attachments_OpenLinked(guid, kContentsStream, contents, error))
    return;
  const GlobalBlock block = contents.Detach();
  if (block.Size() == 0)
    return;
  // Photographs and custom images share the "image" element; on reading, the customImageTag
  // attribute tells them apart.
  const bool image = type != kTypeOtherFile;
  const std::string storedPath = attachment->Qry_Property(kPropFile);
  const bool hasFolder = storedPath.find_first_of("\\/") != std::string::npos;
  const std::string fileName = FileNameOf(storedPath);

  xml.AddElement("attachment");
  xml.SetAttribute("guid", guid);
  xml.SetAttribute("filename", hasFolder ? fileName : std::string());
  if (type == kTypeCustomImage)
    xml.SetAttribute("customImageTag", attachment->Qry_Property(kPropName));
  xml.Enter();
  xml.AddElement(image ? "image" : "nonimage");
  xml.Enter();
  xml.AddElement("bits",
                 markup::EncodeBase64(std::string_view(reinterpret_cast<const char*>(block.Data()), block.Size())));
  // The attribute lands on "bits", the element added last.
  if (image || hasFolder)
    xml.SetAttribute("format", LowerExtensionOf(fileName));
  if (kDrawing* metadata = attachment->Qry_DrawingByName(image ? kImageMetadata : kAttachmentMetadata)) {
    const kBroadcastResources::WorkbookScope current(resources, attachment);
    metadata->StoreFormToXmlImplicit(xml, resources);
  }
  if (image) {
    kDrawing* annotations = attachment->Qry_DrawingByName(fileName);
    if (annotations == nullptr)
      annotations = attachment->Qry_DrawingByName(TitleOf(fileName));
    const std::string text = annotations ? FormItemXml::DrawingRecordText(*annotations) : std::string();
    // An empty record writes no element, and reading then falls back to the new attachment's own
    // drawing.
    if (!text.empty())
      xml.AddElement("annotations", text);
  }
  // Closes "image" or "nonimage", then "attachment", so that the next attachment becomes a
  // sibling.
  xml.Leave();
  xml.Leave();
}

// Expects the cursor on the list element and leaves it there. A failing element is skipped or
// attached with fewer parts, and the loop goes on with the next.
void kAttachColl::LoadCasebookFromXmlImplicit(XmlCursor& xml, kBroadcastResources& resources,
                                              const std::function<void()>& elementRead)
{
  using namespace attachcollxml;
  QLOG(kLogInfo) << "kAttachColl::LoadCasebookFromXmlImplicit BEGIN";
  ICasebookDocument* document = resources.document;
  TempWorkFolder folder;
  std::string error;
  if (document == nullptr || !folder.Make(error)) {
    QLOG(kLogError) << "The attachments of the XML are not read: " << error;
    return;
  }
  const bool webEditor = IniReadInt("WorkbookManager", "UseZarnikDgmEditor", 0) != 0;
  auto* casebookWorkbook = dynamic_cast<kWrkBk*>(document->GetWrkBk());
  const kGlobals* globals = GetCurrentGlobals();
  const std::string placeholder =
      FileUtil::ResolvePathIgnoringCase((globals ? globals->GetPgmFldr() : std::string()) + kPlaceholderPicture);

  if (!xml.Enter())
    return;
  while (xml.FindNext()) {
    // Called before any check, so skipped elements count as read too.
    if (elementRead)
      elementRead();
    ReadElement element;
    element.oldGuid = xml.Attribute("guid");
    element.customImageTag = xml.Attribute("customImageTag");
    // The name comes from the XML and is joined to the temporary folder's path below, hence this
    // step first. An empty result skips the element.
    const std::string fileName = SafeFileNameFromOutside(xml.Attribute("filename"));
    // With the setting on, an element whose old guid already names a drawing in the casebook's
    // workbook is not attached.
    if (webEditor && casebookWorkbook && casebookWorkbook->Qry_DrawingByName(element.oldGuid))
      continue;
    // One restore undoes all the nested moves below, however deep the reading got.
    xml.SavePosition("attachment");
    if (!xml.Enter() || !xml.FindNext() || xml.Name().empty() || fileName.empty()) {
      xml.RestorePosition("attachment");
      continue;
    }
    element.image = TextUtil::EqualsNoCase(xml.Name(), "image");
    element.fileName = fileName;
    xml.Enter();
    std::string path = folder.Path() + "/" + fileName;
    // Elements can share a file name, so a file left by an earlier one must not be taken for this
    // one's.
    std::remove(path.c_str());
    const std::string bits = xml.FindNext("bits") ? xml.Data() : std::string();
    bool written = false;
    // An element without bits is attached as the placeholder picture. Bits that do not decode
    // write no file, so the existence check below finds nothing and no attachment is made.
    if (bits.empty()) {
      path = placeholder;
    } else if (const std::optional<std::string> bytes = markup::DecodeBase64(bits)) {
      written = WriteNewFile(path, *bytes);
    }
    std::string newGuid;
    if (FileExists(path)) {
      const std::shared_ptr<kFileBrowseItem> item = kFileBrowseItem::CreateForFile(path);
      // The new guid is taken from the item only once adding has succeeded; until then it stays
      // empty and the parts are not loaded.
      if (item && document->Attachments_AddFiles({item}, false, true, true, -1))
        newGuid = item->guid;
    }
    // Only a file written here is deleted; the placeholder belongs to the program folder and has
    // to stay.
    if (written)
      std::remove(path.c_str());
    kWrkBk* attachment = nullptr;
    if (!newGuid.empty())
      Qry_ByProperty(kPropGuid, newGuid, attachment);
    // The cursor is still inside "image" or "nonimage", where the form and the annotations are
    // siblings of "bits".
    if (attachment != nullptr)
      LoadAttachmentParts(xml, resources, element, newGuid, *attachment);
    xml.RestorePosition("attachment");
  }
  xml.Leave();
}
