/*
 * Moves documents in and out of files for the tests: a fixture is zipped into the test's own
 * folder and opened from there, and a document is saved to that folder and reloaded as a package
 * whose parts can be parsed.
 */
#include "office/document/tests/DocumentFixtures.h"

#include "office/document/Bookmarks.h"
#include "tests/support/OfficeFixture.h"

namespace office::docx::testing {

Document& DocumentTest::Add(const std::string& fixture, const std::string& file)
{
  return m_application.GetDocuments().Add(office::testing::WriteFixture(fixture, m_folder / file));
}

Package DocumentTest::Saved(Document& document, const std::string& file)
{
  document.SaveAs(m_folder / file);
  return Package::Load(m_folder / file);
}

pugi::xml_document DocumentTest::Parsed(const Package& package, const std::string& part)
{
  pugi::xml_document xml;
  const auto& bytes = package.Part(part);
  // load_buffer copies the bytes, so the tree may outlive the package, which some callers pass as
  // a temporary.
  EXPECT_TRUE(xml.load_buffer(bytes.data(), bytes.size())) << part;
  return xml;
}

std::vector<std::string> BookmarkNames(Document& document)
{
  std::vector<std::string> names;
  auto bookmarks = document.GetBookmarks();
  for (int index = 1; index <= bookmarks.Count(); ++index)
    names.push_back(bookmarks.Item(index).Name());
  return names;
}

}  // namespace office::docx::testing
