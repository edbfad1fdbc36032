/*
 * Finds, creates, links and unlinks the primary header or footer of a section. Sections hands out
 * Section objects by 1-based index, and these hand out HeaderFooter objects; all of them keep only
 * a document pointer and an index, so the document must outlive them. The section properties are
 * fetched again for each operation. A reference in those properties holds a relationship id,
 * MainTarget turns it into a part name, and the part's root element becomes the story of the
 * returned Range.
 */
#include "office/document/Sections.h"

#include "office/document/Document.h"
#include "office/document/DocumentTypes.h"
#include "office/document/StoryText.h"
#include "office/package/PackageError.h"

#include <string_view>

namespace office::docx {
namespace {

constexpr int kPrimary = 1;

// A section's references come first in its properties, headers before footers.
pugi::xml_node AddReference(pugi::xml_node properties, bool footer, const std::string& id)
{
  const char* name = footer ? "w:footerReference" : "w:headerReference";
  pugi::xml_node after;
  // Ends on the last header reference, or for a footer on the last reference of either kind. With
  // two headers and one footer present, a new header goes third and a new footer fourth; with
  // none, the reference becomes the first child.
  for (auto child : properties.children()) {
    const std::string_view each = child.name();
    if (each == "w:headerReference" || (footer && each == "w:footerReference"))
      after = child;
  }
  auto reference = after ? properties.insert_child_after(name, after) : properties.prepend_child(name);
  reference.append_attribute("w:type") = "default";
  reference.append_attribute("r:id") = id.c_str();
  return reference;
}

pugi::xml_node PrimaryReference(pugi::xml_node properties, bool footer)
{
  // A reference without w:type counts as primary; those for first or even pages are passed over.
  for (auto reference : properties.children(footer ? "w:footerReference" : "w:headerReference"))
    if (std::string_view(reference.attribute("w:type").value()) == "default" || !reference.attribute("w:type"))
      return reference;
  return {};
}

}  // namespace

pugi::xml_node HeaderFooter::Properties() const
{
  const auto sections = m_document->SectionProperties();
  // The index is 1-based, so section 1 is element 0; at() throws if the section no longer exists.
  return sections.at(static_cast<std::size_t>(m_section - 1));
}

pugi::xml_node HeaderFooter::OwnReference() const
{
  return PrimaryReference(Properties(), m_footer);
}

Range HeaderFooter::GetRange() const
{
  const auto sections = m_document->SectionProperties();
  std::string part;
  // Walks back from the section itself: section 3 tries elements 2, 1 and 0. A reference whose
  // part is not in the package is ignored and the search goes on to the section before.
  for (int index = m_section - 1; index >= 0 && part.empty(); --index)
    if (const auto reference = PrimaryReference(sections[static_cast<std::size_t>(index)], m_footer)) {
      part = m_document->MainTarget(reference.attribute("r:id").value());
      if (!m_document->GetPackage().Has(part))
        part.clear();
    }
  // Nothing usable was found, so reading the range edits the document here. A reference the
  // section still has must be a broken one, and it is removed first so that there are not two
  // primary ones.
  if (part.empty()) {
    auto properties = Properties();
    if (auto broken = OwnReference())
      properties.remove_child(broken);
    part = m_document->MainTarget(
        AddReference(properties, m_footer, m_document->AddHeaderFooter(m_footer)).attribute("r:id").value());
  }
  auto story = m_document->Xml(part).document_element();
  return Range(*m_document, part, story, 0, StoryText(story).Length());
}

bool HeaderFooter::LinkToPrevious() const
{
  return !OwnReference();
}

void HeaderFooter::SetLinkToPrevious(bool link)
{
  auto properties = Properties();
  if (link) {
    if (auto reference = OwnReference()) {
      // Copied to a string because the attribute's text goes away with the reference on the next
      // line.
      const std::string id = reference.attribute("r:id").value();
      properties.remove_child(reference);
      // The part goes with its last reference.
      bool used = false;
      // Compares the r:id of every child of every section, since several sections may refer to the
      // same relationship.
      for (auto section : m_document->SectionProperties())
        for (auto other : section.children())
          used = used || id == other.attribute("r:id").value();
      if (!used)
        m_document->GetPackage().RelationshipsOf(m_document->MainPart()).Remove(id);
    }
    return;
  }
  if (OwnReference())
    return;
  // The section gets a copy of what it showed.
  const auto shown = GetRange();
  // The shown range is taken before the new reference is added; afterwards GetRange would find the
  // new part instead of the inherited one.
  const auto id = m_document->AddHeaderFooter(m_footer);
  AddReference(Properties(), m_footer, id);
  const auto part = m_document->MainTarget(id);
  // The whole XML tree is copied, so later edits to one part do not show in the other.
  m_document->Xml(part).reset(m_document->Xml(shown.Part()));
  // The copied XML still uses the source's relationship ids, for pictures for instance, so the new
  // part needs the same relationships for them to resolve.
  auto& package = m_document->GetPackage();
  package.RelationshipsOf(part) = package.RelationshipsOf(shown.Part());
}

HeaderFooter Section::Headers(int kind) const
{
  if (kind != kPrimary)
    throw PackageError("Only the primary header (1) is kept, not " + std::to_string(kind) + ".");
  return HeaderFooter(*m_document, m_index, false);
}

HeaderFooter Section::Footers(int kind) const
{
  if (kind != kPrimary)
    throw PackageError("Only the primary footer (1) is kept, not " + std::to_string(kind) + ".");
  return HeaderFooter(*m_document, m_index, true);
}

int Sections::Count() const
{
  return static_cast<int>(m_document->SectionProperties().size());
}

Section Sections::Item(int index) const
{
  // Valid indexes run from 1 to Count(), so 0 is refused and Properties can subtract 1.
  if (index < 1 || index > Count())
    throw PackageError("There is no section " + std::to_string(index) + ".");
  return Section(*m_document, index);
}

}  // namespace office::docx
