/*
 * Reads and changes one slide directly in its parsed XML; the position is looked up in the owner's
 * list on each call instead of being stored, so it follows inserted and deleted slides.
 */
#include "office/presentation/Slide.h"

#include "office/package/PackageError.h"
#include "office/presentation/Presentation.h"

namespace office {

Slide::Slide(Presentation& owner, std::string part, std::unique_ptr<pugi::xml_document> xml, unsigned id)
    : m_owner(owner), m_part(std::move(part)), m_xml(std::move(xml)), m_id(id)
{}

std::string Slide::Name() const
{
  const auto stored = m_xml->document_element().child("p:cSld").attribute("name");
  return stored.empty() ? "Slide" + std::to_string(m_id) : std::string(stored.value());
}

void Slide::SetName(const std::string& name)
{
  // Runs before the XML is touched, so a refused name changes nothing. Default names count too: an
  // unnamed slide with id 257 blocks "Slide257".
  for (const auto& other : m_owner.GetSlides().All())
    if (other.get() != this && other->Name() == name)
      throw PackageError("Another slide is named \"" + name + "\".");
  auto common = m_xml->document_element().child("p:cSld");
  auto attribute = common.attribute("name");
  (attribute ? attribute : common.append_attribute("name")).set_value(name.c_str());
}

Tags Slide::GetTags()
{
  return Tags(m_owner.GetPackage(), m_part, m_xml->document_element().child("p:cSld"));
}

Shapes Slide::GetShapes()
{
  return Shapes(*this);
}

int Slide::SlideIndex() const
{
  return m_owner.GetSlides().IndexOf(*this);
}

}  // namespace office
