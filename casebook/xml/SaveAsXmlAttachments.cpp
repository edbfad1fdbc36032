// The attachments of the Save-as-XML document: the images, converted by [ImageConversion_Xml] and
// written inline in Base64 or as files of the work folder, and the other attached files in Base64,
// each with the values of its metadata form.

#include "afx/CFile.h"
#include "afx/TextUtil.h"
#include "casebook/attachments/AttachmentImageFiles.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/xml/SaveAsXmlSections.h"
#include "casebook/zeruriz/kTempFormItems.h"
#include "core/display/kImageConversionSettings.h"
#include "core/files/FileHelpers.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/kFormRowHelper.h"
#include "drawing/workbook/kWrkBk.h"
#include "drawing/wrapped/kStrmWrapDrawing.h"
#include "geometry/figures/input/kParentResources.h"
#include "imaging/CISImageEx.h"
#include "markup/XmlCursor.h"
#include "shapes/seams/ImageShapeServices.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace save_as_xml {
namespace {

constexpr int kAttachImage = 10;
constexpr int kAttachFile = 11;
constexpr const char* kConversionSection = "ImageConversion_Xml";
constexpr const char* kDefaultFormat = "jpg";
constexpr int kDefaultPixelLimit = 800;
constexpr int kDefaultColorBits = 8;
constexpr const char* kImagePosition = "SaveAsXml.Image";

// The text of an XML path, trimmed of its slashes, cut at each slash.
std::vector<std::string> PathSegments(const std::string& path)
{
  std::vector<std::string> segments;
  const std::string trimmed = TextUtil::Trim(path, "/");
  std::size_t start = 0;
  while (!trimmed.empty()) {
    const std::size_t slash = trimmed.find('/', start);
    segments.push_back(trimmed.substr(start, slash - start));
    if (slash == std::string::npos)
      break;
    start = slash + 1;
  }
  return segments;
}

std::string ItemText(kShape& item)
{
  return FormItemValueText(item).value_or(std::string());
}

// The attachments of the type in the order of their sorted GUIDs, with their GUIDs; null where a GUID
// finds none.
std::vector<std::pair<std::string, kWrkBk*>> AttachmentsOfType(CCasebookDoc& document, int type)
{
  std::vector<std::pair<std::string, kWrkBk*>> found;
  kAttachColl* attachments = document.GetAttachments();
  std::vector<std::string> guids;
  if (attachments)
    attachments->Qry_SortedGuids(type, guids);
  for (const std::string& guid : guids) {
    kWrkBk* attachment = nullptr;
    attachments->Qry_ByProperty(kPropGuid, guid, attachment);
    found.emplace_back(guid, attachment);
  }
  return found;
}

// "Attachments" below the root, found or added, then a new list element in it, entered.
void EnterNewList(XmlCursor& xml, const char* list)
{
  EnterRoot(xml);
  if (!xml.FindNext("Attachments")) {
    xml.ResetMain();
    xml.AddElement("Attachments");
  }
  xml.Enter();
  xml.AddElement(list);
  xml.Enter();
}

// The metadata form of an attachment: "Image Metadata", else "Attachment Metadata".
kDrawing* MetadataPage(kWrkBk& attachment)
{
  kDrawing* page = attachment.Qry_DrawingByName("Image Metadata");
  return page ? page : attachment.Qry_DrawingByName("Attachment Metadata");
}

// The form items of the metadata page's "Form Entry" layer with a non-empty XML path, in layer order.
std::vector<kShape*> MetadataItems(kDrawing& page)
{
  std::vector<kShape*> shapes;
  std::vector<kShape*> items;
  if (kLayer* entry = page.Qry_Layer(kEntryLayer))
    entry->Qry_Shapes().Qry_AllShapes(shapes);
  for (kShape* shape : shapes)
    if (IsFormItem(*shape) && !shape->Qry_Property(kPropXmlPath).empty())
      items.push_back(shape);
  return items;
}

// The metadata page to read: the attachment's own, or, when it has extra items (TempFormItems), a
// copy of it that lives in the casebook's workbook under a name of its own with its extra items until
// the object goes.
class MetadataForm {
public:
  MetadataForm(CCasebookDoc& document, kWrkBk& attachment)
  {
    m_page = MetadataPage(attachment);
    m_workbook = dynamic_cast<kWrkBk*>(document.GetWrkBk());
    if (m_page == nullptr || m_workbook == nullptr || m_page->Qry_Property(kPropTempFormItems).empty())
      return;
    std::unique_ptr<kShape> clone = m_page->Clone();
    auto copy = std::unique_ptr<kDrawing>(dynamic_cast<kDrawing*>(clone.get()));
    if (!copy)
      return;
    clone.release();
    m_copyName = m_workbook->Qry_UniqueDrawingName(m_page->GetName());
    copy->Exec_SetName(m_copyName);
    m_page = m_workbook->Exec_AppendDrawing(std::move(copy));
    m_extraItems.Build(kParentResources(&document, m_workbook, m_page, nullptr, nullptr));
  }
  ~MetadataForm()
  {
    if (m_copyName.empty())
      return;
    m_extraItems.Remove(*m_page);
    m_workbook->Exec_RemoveDrawingByName(m_copyName);
  }
  MetadataForm(const MetadataForm&) = delete;
  MetadataForm& operator=(const MetadataForm&) = delete;

  kDrawing* Page() const { return m_page; }

private:
  kDrawing* m_page = nullptr;
  kWrkBk* m_workbook = nullptr;
  std::string m_copyName;
  kTempFormItems m_extraItems;
};

// Each metadata item's value at its path below the current element ("Image"): the segments but the
// last found or added and entered, the last always appended as a new element.
void WriteImageMetadata(kDrawing& page, XmlCursor& xml, std::map<std::string, std::string>& errors,
                        const MetadataValueWriter& writeValue)
{
  for (kShape* item : MetadataItems(page)) {
    const std::string path = item->Qry_Property(kPropXmlPath);
    const std::vector<std::string> segments = PathSegments(path);
    if (segments.empty())
      continue;
    xml.SavePosition(kImagePosition);
    bool placed = true;
    for (std::size_t i = 0; placed && i + 1 < segments.size(); ++i) {
      xml.ResetMain();
      if (!xml.FindNext(segments[i])) {
        xml.ResetMain();
        placed = xml.AddElement(segments[i]);
      }
      placed = placed && xml.Enter();
    }
    if (placed) {
      xml.ResetMain();
      placed = writeValue(*item, page, segments.back(), xml);
    }
    if (!placed)
      errors[item->Qry_Property(kPropName)] = "XML path " + path + " is not a valid element path";
    xml.RestorePosition(kImagePosition);
  }
}

}  // namespace

std::optional<ImageOutput> RenderAttachedImage(kShape& image, CCasebookDoc& document, kDrawing* page, bool asFiles)
{
  kImageConversionSettings settings;
  settings.Load(kConversionSection, kDefaultFormat, kDefaultPixelLimit, kDefaultColorBits);
  const ImageShapeServices images = GetImageShapeServices();
  if (!images.annotatedImage)
    return std::nullopt;
  // A larger image is limited to the pixel limit both ways; a smaller one keeps its size.
  const int limit = settings.pixelLimit > 0 ? settings.pixelLimit : 0;
  std::unique_ptr<CISImageEx> rendered = images.annotatedImage(image, &document, page, limit, limit);
  // The image's own picture is read again when next needed.
  if (images.releasePicture)
    images.releasePicture(image);
  if (!rendered)
    return std::nullopt;
  ImageOutput output;
  const bool named = !settings.extension.empty() && CISImageEx::GetFileTypeFromExtension("." + settings.extension) != 0;
  output.format = named ? settings.extension : ImageTypeExtension(rendered->GetTypeCode());
  const std::optional<std::string> path = output.format.empty() ? std::nullopt : MediumLifetimeTempFile(output.format);
  rendered->SetJpegQuality(settings.quality);
  const bool saved = path && rendered->SaveFile(*path, CISImageEx::GetFileTypeFromExtension(*path)) == 0;
  output.width = rendered->GetWidth();
  output.height = rendered->GetHeight();
  if (!saved)
    return std::nullopt;
  output.path = *path;
  if (asFiles)
    return output;
  CFile file;
  if (!file.Open(output.path, CFile::modeRead | CFile::shareDenyWrite))
    return std::nullopt;
  try {
    if (!ReadFileBase64(file, output.bits))
      return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return output;
}

void WriteImageContent(CCasebookDoc& document, kWrkBk& attachment, kShape& image, const std::string& guid,
                       const ImageOutput& output, XmlCursor& xml, bool asFiles,
                       std::map<std::string, std::string>& errors, const std::string& metadataElement,
                       const MetadataValueWriter& writeValue)
{
  xml.AddElement("PhotoId", guid);
  xml.AddElement("Format", output.format);
  xml.AddElement("FileName", image.Qry_Property(kPropFile));
  const MetadataForm metadata(document, attachment);
  if (metadata.Page() != nullptr && metadataElement.empty()) {
    WriteImageMetadata(*metadata.Page(), xml, errors, writeValue);
  } else if (metadata.Page() != nullptr) {
    xml.AddElement(metadataElement);
    xml.Enter();
    WriteImageMetadata(*metadata.Page(), xml, errors, writeValue);
    xml.Leave();
  }
  xml.ResetMain();
  xml.AddElement("SizeX", std::to_string(output.width));
  xml.AddElement("SizeY", std::to_string(output.height));
  if (asFiles) {
    xml.AddElement("ImageFile", output.path);
  } else {
    xml.AddElement("ImageBits", output.bits);
    xml.SetAttribute("encoding", "base64");
  }
}

void WriteAttachedImages(CCasebookDoc& document, XmlCursor& xml, bool asFiles,
                         std::map<std::string, std::string>& errors)
{
  const std::vector<std::pair<std::string, kWrkBk*>> images = AttachmentsOfType(document, kAttachImage);
  if (images.empty())
    return;
  EnterNewList(xml, "ImageList");
  for (const auto& [guid, attachment] : images) {
    kDrawing* page = nullptr;
    kShape* image = AttachmentImage(attachment, &page);
    if (image == nullptr)
      continue;
    const std::optional<ImageOutput> output = RenderAttachedImage(*image, document, page, asFiles);
    if (!output)
      continue;
    xml.AddElement("Image");
    xml.Enter();
    WriteImageContent(document, *attachment, *image, guid, *output, xml, asFiles, errors, {},
                      [](kShape& item, kDrawing&, const std::string& name, XmlCursor& at) {
                        return at.AddElement(name, ItemText(item));
                      });
    xml.Leave();
  }
}

void WriteAttachedFiles(CCasebookDoc& document, XmlCursor& xml)
{
  const std::vector<std::pair<std::string, kWrkBk*>> files = AttachmentsOfType(document, kAttachFile);
  if (files.empty())
    return;
  EnterNewList(xml, "StreamList");
  for (const auto& [guid, attachment] : files) {
    auto* wrapped = attachment ? dynamic_cast<kStrmWrapDrawing*>(attachment->Qry_DrawingAt(0)) : nullptr;
    std::string bits;
    if (wrapped == nullptr || !wrapped->Qry_StreamBase64(document, bits))
      continue;
    xml.AddElement("Stream");
    xml.Enter();
    xml.AddElement("StreamId", guid);
    const std::string& source = wrapped->Qry_SourcePath();
    if (const std::size_t separator = source.find_last_of("\\/"); separator != std::string::npos)
      xml.AddElement("SourceName", source.substr(separator + 1));
    if (kDrawing* page = MetadataPage(*attachment))
      for (kShape* item : MetadataItems(*page))
        if (const std::string name = TextUtil::TrimLeft(item->Qry_Property(kPropXmlPath), "/"); !name.empty()) {
          xml.AddElement(name, ItemText(*item));
        }
    xml.AddElement("StreamBits", bits);
    xml.SetAttribute("encoding", "base64");
    xml.Leave();
  }
}

}  // namespace save_as_xml
