#pragma once
// Small casebook files for the casebook search, written by the casebook document itself into a
// temporary folder: form pages whose "Form Entry" layer holds text and rich-text items, scenes with
// items on several layers, and a place for what the tests search with.

#include "core/seams/casebook/CasebookParts.h"
#include "core/testing/TempGlobals.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace search_files {

// One item of a drawing: a text box (fiText) or a rich-text box (fiRichText) with its label and text.
struct Item {
  std::string layer = "Form Entry";
  std::string label;
  std::string text;
  bool richText = false;
};

// One drawing: a form page (SceneType 1) or a scene, with its Label property.
struct Page {
  std::string label;
  bool form = true;
  std::vector<Item> items;
};

inline constexpr char kAccessDenied[] =
    "Unable to search casebook, (%1),  access was denied either because the file is currently open or you do not "
    "have enough permissions to open it.";

class SearchCasebookFiles : public ::testing::Test {
protected:
  SearchCasebookFiles();
  ~SearchCasebookFiles() override;

  // Writes a casebook of these drawings at the path below the temporary folder; returns the full path.
  std::string Write(const std::string& relative, const std::vector<Page>& pages);
  // A casebook whose form page "Incident" holds the text box "Vehicle" with the text.
  std::string WriteWithText(const std::string& relative, const std::string& text);
  std::filesystem::path Folder() const { return m_folder.Path(); }

  TempGlobals m_globals;
  TempProfile m_profile;
  FakeStringTable m_strings;
  TempFolder m_folder;

private:
  SavedCasebookParts m_parts;
};

}  // namespace search_files
