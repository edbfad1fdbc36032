/*
 * Reads one casebook XML document and, for XML of the mobile application, fills its drawing
 * viewports with image data. The constructor parses the source and reads the metadata once.
 * ConvertMobileXml then walks the form groups: for a matching viewport it finds the attachment its
 * GUID names, turns the bits into a stream and writes that into the same document. All of this
 * moves the one cursor m_xml, so the walk has to save its place before a lookup and restore it
 * afterwards. Problems are noted in m_message, where a later one replaces an earlier one.
 */
#include "casebook/xml/CasebookXMLUtil.h"

#include "afx/TextUtil.h"
#include "core/files/FileHelpers.h"
#include "core/language/MessageTexts.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/TempWorkFile.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormItemXml.h"
#include "markup/Base64.h"
#include "shapes/seams/ImageShapeServices.h"
#include "shapes/shape/kShape.h"

#include <cstdint>

namespace casebookxmlutil {

constexpr UINT kStrXmlFileNotLoaded = 142;
constexpr UINT kStrNodeNotFound = 138;
constexpr char kMobileViewport[] = "fiDrView";
constexpr char kWalkPosition[] = "mobileViewportWalk";
constexpr char kViewportPosition[] = "mobileViewport";
// The image of a drawing made from a picture is 6.5 inches wide.
constexpr double kImageWidthTwips = 9360;
// Form groups, forms, rows and items nest a few levels; deeper XML is not walked.
constexpr int kMaxViewportDepth = 64;

}  // namespace casebookxmlutil

CasebookXMLUtil::CasebookXMLUtil(const std::string& source, std::string& error)
{
  using namespace casebookxmlutil;
  // A source that names no existing file is parsed as XML text, so a wrong path ends with the
  // parser's reason and not with string 142.
  if (FileExists(source)) {
    if (!m_xml.Load(source)) {
      error = FormatNumberedMessage(kStrXmlFileNotLoaded, {source}) + "\nError: " + m_xml.Error();
      return;
    }
  } else if (!m_xml.Parse(source)) {
    error = m_xml.Error();
    return;
  }
  ReadMetadata();
}

void CasebookXMLUtil::ReadMetadata()
{
  using namespace casebookxmlutil;
  m_xml.Reset();
  if (!m_xml.FindPath("//Metadata")) {
    // A missing element leaves the metadata fields empty and is told through m_message alone; the
    // constructor's error stays unset.
    m_message = FormatNumberedMessage(kStrNodeNotFound, {"<Metadata>"});
    return;
  }
  m_xml.Enter();
  // Each is looked for after the one found before, in the order the store writes them.
  if (m_xml.FindPath("//CreatedByProduct"))
    m_createdByProduct = m_xml.Data();
  if (m_xml.FindPath("//ZerurizName")) {
    m_zerurizName = m_xml.Data();
    m_zerurizGuid = m_xml.Attribute("guid");
  } else {
    m_message = FormatNumberedMessage(kStrNodeNotFound, {"<ZerurizName>"});
  }
  if (m_xml.FindPath("//ZerurizVersion"))
    m_zerurizVersion = m_xml.Data();
  m_fromMobile = TextUtil::ToUpper(m_createdByProduct).find("MOBILE") != std::string::npos;
}

std::string CasebookXMLUtil::ConvertMobileXml(std::string& message)
{
  using namespace casebookxmlutil;
  m_xml.Reset();
  if (!m_xml.FindPath("//FormGroupList")) {
    message = m_message;
    return {};
  }
  const bool webEditor = IniReadInt("WorkbookManager", "UseZarnikDgmEditor", 0) != 0;
  try {
    // Visits every element below the cursor's main element, depth first.
    const auto walk = [&](const auto& self, int depth) -> void {
      // FormGroupList is entered at depth 0 and its children at depth 1; a call with depth 65
      // returns at once. Returning here skips the Leave below, which may only undo an Enter that
      // succeeded.
      if (depth > kMaxViewportDepth || !m_xml.Enter())
        return;
      while (m_xml.FindNext()) {
        if (TextUtil::EqualsNoCase(m_xml.Attribute("datatype"), kMobileViewport)) {
          m_xml.SavePosition(kWalkPosition);
          m_xml.Enter();
          std::string guid;
          if (m_xml.FindNext("imageGuid"))
            guid = m_xml.Data();
          // FindImageAttachment resets the cursor, so the place inside the viewport is kept for
          // the search for "drawingStream".
          m_xml.SavePosition(kViewportPosition);
          std::string fileName;
          std::string bits;
          std::string stream;
          if (!guid.empty())
            FindImageAttachment(guid, fileName, bits);
          // Without a GUID the bits are empty: the web editor's stream is then empty and the
          // viewport stays as it was, while GetDrawingStream still supplies an empty site drawing.
          stream = webEditor ? bits : GetDrawingStream(fileName, bits);
          m_xml.RestorePosition(kViewportPosition);
          if (!stream.empty() && m_xml.FindPath("//drawingStream"))
            m_xml.SetData(stream);
          // Back on the viewport element itself, so that the recursive call visits its children
          // and the loop goes on with its next sibling.
          m_xml.RestorePosition(kWalkPosition);
        }
        self(self, depth + 1);
      }
      m_xml.Leave();
    };
    walk(walk, 0);
  } catch (...) {
    m_message = "Exception: Unable to finish importing Xml from mobile";
    message = m_message;
    return {};
  }
  message = m_message;
  return m_xml.IsWellFormed() ? m_xml.Text() : std::string();
}

bool CasebookXMLUtil::FindImageAttachment(const std::string& guid, std::string& fileName, std::string& bits)
{
  m_xml.Reset();
  if (!m_xml.FindPath("//attachmentList") || !m_xml.Enter())
    return false;
  while (m_xml.FindNext("attachment")) {
    if (!TextUtil::EqualsNoCase(m_xml.Attribute("guid"), guid))
      continue;
    fileName = m_xml.Attribute("filename");
    // Only the attachment's own image counts, never one of a later attachment.
    if (m_xml.Enter() && m_xml.FindNext("image") && m_xml.Enter() && m_xml.FindNext("bits"))
      bits = m_xml.Data();
    // A matching GUID is enough: an attachment without image bits also gives true and leaves the
    // bits as the caller passed them. With duplicate GUIDs the first attachment wins.
    return true;
  }
  return false;
}

std::string CasebookXMLUtil::GetDrawingStream(const std::string& fileName, const std::string& bits)
{
  std::string stream;
  if (!bits.empty()) {
    // The folder goes with the file once the stream is made.
    TempWorkFolder folder;
    std::string error;
    const std::string path = folder.Make(error) ? folder.FilePath(fileName) : std::string();
    if (!path.empty()) {
      const std::optional<std::string> bytes = markup::DecodeBase64(bits);
      if (bytes)
        WriteNewFile(path, *bytes);
    }
    if (path.empty() || !FileExists(path))
      m_message = "CasebookXMLUtil::GetDrawingStream - Error reading bits from attachment";
    else
      stream = ImageDrawingStream(SafeFileNameFromOutside(fileName), path);
  }
  // Missing bits, an unusable file and a failed ImageDrawingStream all end here.
  if (stream.empty())
    if (const std::unique_ptr<kDrawing> empty = kDrawing::CreateForSceneType(kDrawing::kSceneSite))
      stream = FormItemXml::DrawingStreamText(*empty);
  return stream;
}

std::string CasebookXMLUtil::ImageDrawingStream(const std::string& fileName, const std::string& path)
{
  std::unique_ptr<kDrawing> drawing = kDrawing::CreateForSceneType(kDrawing::kSceneSite);
  kLayer* streets = drawing ? drawing->Qry_Layer("Streets") : nullptr;
  if (!streets) {
    m_message = "CasebookXMLUtil::GetDrawingStream - Error could not load/read attachment.";
    return {};
  }
  const ImageShapeServices images = GetImageShapeServices();
  if (!images.fromFileInFrame || !images.imageSize || !images.placeInFrame)
    return {};
  const std::int32_t width = drawing->GetScale().TwipsToLogical(casebookxmlutil::kImageWidthTwips);
  std::string error;
  // The pixel size is known only once the picture is loaded, so it starts in a square frame. With
  // a width of 9000, a picture of 400 by 300 pixels is then placed in a frame 9000 by 6750.
  std::unique_ptr<kShape> image = images.fromFileInFrame(path, SRect(0, 0, width, -width), error);
  int pixelWidth = 0;
  int pixelHeight = 0;
  if (!image || !error.empty() || !images.imageSize(*image, nullptr, pixelWidth, pixelHeight, error) ||
      pixelWidth <= 0 || pixelHeight <= 0)
    return {};
  // The height keeps the picture's aspect ratio: width x pixel height / pixel width, truncated, in
  // 64 bits so that a large picture cannot overflow the product.
  const auto height = static_cast<std::int32_t>(static_cast<std::int64_t>(width) * pixelHeight / pixelWidth);
  // From the origin to the right and downwards.
  images.placeInFrame(*image, SRect(0, 0, width, -height));
  // The pointer is taken before the move hands the shape to the layer, because the picture is
  // released through it after the stream has been made.
  kShape* shape = image.get();
  drawing->Exec_SetName(fileName);
  streets->Exec_AddShape(std::move(image), false);
  std::string stream = FormItemXml::DrawingStreamText(*drawing);
  if (images.releasePicture)
    images.releasePicture(*shape);
  return stream;
}
