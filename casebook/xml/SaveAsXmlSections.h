#pragma once
// The sections of the Save-as-XML document that the casebook writes below the document's root
// (SaveAsXml.cpp, SaveAsXmlAttachments.cpp). Each starts and ends with the position among the root's
// children.

#include <map>
#include <string>

class CCasebookDoc;
class XmlCursor;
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
// "Attachments"/"ImageList" with one "Image" per image attachment that renders, inline or as files.
void WriteAttachedImages(CCasebookDoc& document, XmlCursor& xml, bool asFiles,
                         std::map<std::string, std::string>& errors);
// "Attachments"/"StreamList" with one "Stream" per other attached file whose bytes read.
void WriteAttachedFiles(CCasebookDoc& document, XmlCursor& xml);

}  // namespace save_as_xml
