#pragma once
// A reader over one casebook XML document before it becomes a casebook: the metadata that names its
// zeruriz and the product that wrote it, and, for XML of the mobile application, the conversion of its
// drawing viewports (which reference an image attachment) into viewports carrying a drawing made from
// that image.
//
// The text is UTF-8 in memory whatever the file's encoding, so nothing here touches the process
// locale.

#include "markup/XmlCursor.h"

#include <string>

class CasebookXMLUtil {
public:
  // Parses the source, a path of an existing file or else the XML text, and reads the metadata. A
  // file that does not parse sets `error` to string 142 with the path, "\nError: " and the parser's
  // reason; a text that does not parse sets it to the parser's reason.
  CasebookXMLUtil(const std::string& source, std::string& error);

  const std::string& GetZerurizName() const { return m_zerurizName; }
  const std::string& GetZerurizVersion() const { return m_zerurizVersion; }
  const std::string& GetZerurizGuid() const { return m_zerurizGuid; }
  const std::string& GetCreatedByProduct() const { return m_createdByProduct; }
  // The last problem found while reading or converting.
  const std::string& GetMessage() const { return m_message; }
  // Whether the created-by-product text contains "mobile" in any letter case.
  bool IsMobile() const { return m_fromMobile; }

  // The document with every viewport of datatype "fiDrView" below "FormGroupList" given a
  // "drawingStream": with [WorkbookManager] UseZarnikDgmEditor set, the Base64 bits of the image
  // attachment its "imageGuid" names, else the stream of a drawing made from them (GetDrawingStream).
  // Empty when "FormGroupList" is missing or the conversion fails; `message` gets the last problem.
  std::string ConvertMobileXml(std::string& message);
  // The Base64 archive object of a site drawing named after the file, holding the image of the
  // Base64 bits on its "Streets" layer from the origin, 6.5 inches wide and as tall as its aspect
  // ratio gives; an empty site drawing's when that cannot be made. Never empty.
  std::string GetDrawingStream(const std::string& fileName, const std::string& bits);

private:
  void ReadMetadata();
  // The "filename" attribute and the image bits of the attachment whose "guid" equals the GUID
  // without regard to case; false when none does.
  bool FindImageAttachment(const std::string& guid, std::string& fileName, std::string& bits);
  // The stream of the drawing made from the image file; empty when it cannot be made.
  std::string ImageDrawingStream(const std::string& fileName, const std::string& path);

  XmlCursor m_xml;
  std::string m_zerurizName;
  std::string m_zerurizVersion;
  std::string m_zerurizGuid;
  std::string m_createdByProduct;
  std::string m_message;
  bool m_fromMobile = false;
};
