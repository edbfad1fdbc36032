#pragma once
// The documents this process has open, in the order they were made.

#include "office/document/Document.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace office::docx {

class Documents {
public:
  // A new untitled document ("Document1", "Document2", ...) based on the template or document file,
  // listed last; throws PackageError as Document::Open does, listing nothing then.
  Document& Add(const std::filesystem::path& templatePath);
  int Count() const { return static_cast<int>(m_items.size()); }
  // 1-based; throws PackageError out of range.
  Document& Item(int index) const;
  // Releases the document; nothing is saved.
  void Close(const Document& document);
  void CloseAll() { m_items.clear(); }

private:
  std::vector<std::unique_ptr<Document>> m_items;
  int m_made = 0;
};

}  // namespace office::docx
