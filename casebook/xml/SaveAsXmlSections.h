#pragma once
// The sections of the Save-as-XML document that the casebook writes below the document's root
// (SaveAsXml.cpp, SaveAsXmlAttachments.cpp). Each starts and ends with the position among the root's
// children.

#include <functional>
#include <map>
#include <optional>
#include <string>

class CCasebookDoc;
class XmlCursor;
class kDrawing;
class kShape;
class kWrkBk;
struct XmlPathWriteState;

namespace save_as_xml {

constexpr const char* kEntryLayer = "Form Entry";
// SuppressXmlOut: flag set 1 of a form page or a form item.
constexpr int kSuppressXmlOutSet = 1;
constexpr unsigned kSuppressXmlOut = 0x10000000;

// Puts the position just inside the document's root, before its first child, so that what is added
// next goes to the root's end.
void EnterRoot(XmlCursor& xml);
// The form items of the form pages in workbook order at their XML paths (pages without "Form Entry"
// or with SuppressXmlOut left out), then, with `diagrams`, the drawing viewports of those pages.
void WriteForms(CCasebookDoc& document, kWrkBk& workbook, XmlCursor& xml, const std::string& root, bool diagrams,
                XmlPathWriteState& state);
// An image attachment's picture rendered by [ImageConversion_Xml] (jpg, 800 pixels, 8 bits by
// default; a larger picture shrunk to fit the pixel limit both ways) into a file of the work folder:
// its path, format, pixel size and, for inline delivery, the file's Base64 text in the XML kit's
// layout.
struct ImageOutput {
  std::string path;
  std::string format;
  int width = 0;
  int height = 0;
  std::string bits;
};
// The picture with the other shapes of its page (null: alone), read from the document's attachments
// when it is linked to its attachment. Nothing when the picture does not render or save, or (inline)
// its file does not read.
std::optional<ImageOutput> RenderAttachedImage(kShape& image, CCasebookDoc& document, kDrawing* page, bool asFiles);
// How a metadata item's value goes into the element of that name it adds after main; false when the
// element cannot be added.
using MetadataValueWriter = std::function<bool(kShape& item, kDrawing& page, const std::string& name, XmlCursor& xml)>;
// The picture's element content, added after main: PhotoId, Format, FileName, the metadata form's
// items at their XML paths (inside an element of the name given, else straight in), SizeX, SizeY,
// then ImageFile with the path or ImageBits (encoding "base64") with the text.
void WriteImageContent(CCasebookDoc& document, kWrkBk& attachment, kShape& image, const std::string& guid,
                       const ImageOutput& output, XmlCursor& xml, bool asFiles,
                       std::map<std::string, std::string>& errors, const std::string& metadataElement,
                       const MetadataValueWriter& writeValue);
// "Attachments"/"ImageList" with one "Image" per image attachment that renders, inline or as files.
void WriteAttachedImages(CCasebookDoc& document, XmlCursor& xml, bool asFiles,
                         std::map<std::string, std::string>& errors);
// "Attachments"/"StreamList" with one "Stream" per other attached file whose bytes read.
void WriteAttachedFiles(CCasebookDoc& document, XmlCursor& xml);

}  // namespace save_as_xml
