#pragma once
// One slide of an open presentation: its part, its parsed XML and its place in the slide list.

#include "office/presentation/Shapes.h"
#include "office/presentation/Tags.h"

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace office {

class Presentation;

class Slide {
public:
  Slide(Presentation& owner, std::string part, std::unique_ptr<pugi::xml_document> xml, unsigned id);

  // The stored name (p:cSld@name), else a default name: "Slide" and the slide id.
  std::string Name() const;
  // Throws PackageError when another slide of the presentation has the name.
  void SetName(const std::string& name);
  unsigned SlideID() const { return m_id; }
  // The 1-based position in the presentation.
  int SlideIndex() const;
  Tags GetTags();
  Shapes GetShapes();

  Presentation& Owner() const { return m_owner; }
  const std::string& PartName() const { return m_part; }
  pugi::xml_document& Xml() { return *m_xml; }
  const pugi::xml_document& Xml() const { return *m_xml; }

private:
  Presentation& m_owner;
  std::string m_part;
  std::unique_ptr<pugi::xml_document> m_xml;
  unsigned m_id;
};

}  // namespace office
