/*
 * Keeps the open documents in a list that owns them, so a reference from Add or Item ends with
 * Close.
 */
#include "office/document/Documents.h"

#include "office/package/PackageError.h"

#include <string>

namespace office::docx {

Document& Documents::Add(const std::filesystem::path& templatePath)
{
  auto document = Document::Open(templatePath, "Document" + std::to_string(m_made + 1));
  // Counted only after Open succeeds, and not lowered by Close, so names are not reused.
  ++m_made;
  return *m_items.emplace_back(std::move(document));
}

Document& Documents::Item(int index) const
{
  if (index < 1 || index > Count())
    throw PackageError("There is no document " + std::to_string(index) + ".");
  return *m_items[static_cast<std::size_t>(index - 1)];
}

void Documents::Close(const Document& document)
{
  std::erase_if(m_items, [&](const auto& item) { return item.get() == &document; });
}

}  // namespace office::docx
