#pragma once
// What the mobile archive import uses outside itself: the zip archive's opening and closing, the
// casebook XML check and import of the casebook document, and the application's opening of casebook
// XML in a new editor. The defaults are the real ones; tests and the fuzzer replace some.

#include "core/files/ZipUtil.h"

#include <cstdint>
#include <functional>
#include <string>

struct MobileImportServices {
  std::function<ZipUtil::ZipArchive*(const std::string& path)> openArchive;
  std::function<std::uint32_t(ZipUtil::ZipArchive* zip)> closeArchive;
  // Whether the XML may be imported; may rewrite the XML and fills the zeruriz path and the mobile
  // indicator. On false the error text says why.
  std::function<bool(std::string& xml, std::string& zerurizPath, int& fromMobile, std::string& error)> checkXml;
  // Writes the casebook at the target from the checked XML; what went wrong goes into the error text.
  std::function<bool(const std::string& xml, const std::string& target, const std::string& zerurizPath,
                     std::string& error, bool showProgress, bool fromMobile)>
      importXml;
  // Opens the casebook XML file in a new editor, which shows its own messages.
  std::function<void(const std::string& casebookXmlFile)> openNewDocument;
};

// The real services: the zip services, the casebook document's check and import, the application
// object's new document (nothing when there is no application object).
MobileImportServices DefaultMobileImportServices();
