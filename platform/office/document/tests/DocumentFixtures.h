#pragma once
// The document fixtures of tests/data/office ("letter", "appendix", "sections") as the document tests
// open them.

#include "office/document/Application.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace office::docx::testing {

// Tests with an application and a folder of their own.
class DocumentTest : public ::testing::Test {
protected:
  // The fixture zipped into the folder as `file` and made into a new document.
  Document& Add(const std::string& fixture, const std::string& file);
  // The document saved in the folder and its package read back.
  Package Saved(Document& document, const std::string& file = "saved.docx");
  // A part of the package parsed.
  static pugi::xml_document Parsed(const Package& package, const std::string& part);

  TempFolder m_folder;
  Application m_application;
};

// The listed bookmarks' names in order.
std::vector<std::string> BookmarkNames(Document& document);

}  // namespace office::docx::testing
