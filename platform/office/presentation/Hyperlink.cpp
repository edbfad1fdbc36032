/*
 * Keeps one slide-jump link as a child element of a shape's properties. Writing first removes the
 * old element, then stores the caller's raw text beside the relationship id; reading prefers that
 * text and otherwise works it out from the relationship. Nothing is cached: each call looks the
 * element up again in the slide's XML.
 */
#include "office/presentation/Hyperlink.h"

#include "office/package/Package.h"
#include "office/package/PartNames.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationTypes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/SlideJumps.h"

#include <string_view>

namespace office {

bool Hyperlink::Exists() const
{
  const auto link = Link();
  const std::string_view action = link.attribute("action").value();
  // A missing link also yields an empty action, as pugixml reads an absent attribute as "", so the
  // link itself has to be tested too.
  return link && (action.empty() || action == kSlideJumpAction || link.attribute(kWrittenSubAddress));
}

std::string Hyperlink::SubAddress() const
{
  const auto link = Link();
  if (!link)
    return {};
  if (const auto written = link.attribute(kWrittenSubAddress))
    return written.value();
  const auto& presentation = m_slide.Owner();
  const auto* target =
      JumpTarget(presentation, m_slide.Owner().GetPackage(), m_slide.PartName(), link.attribute("r:id").value());
  return target ? DescribeSlide(*target) : std::string{};
}

void Hyperlink::Remove()
{
  const auto link = Link();
  if (!link)
    return;
  // Copied before the element goes, since the attribute's text goes with it.
  const std::string id = link.attribute("r:id").value();
  m_properties.remove_child(link);
  // The relationship goes with its last link to a slide.
  auto& relationships = m_slide.Owner().GetPackage().RelationshipsOf(m_slide.PartName());
  const auto* relationship = relationships.Find(id);
  if (!relationship || relationship->type != kSlideRelationship)
    return;
  // Run after the removal, so a hit means another element still uses the id: with two links on
  // rId5, removing the first keeps the relationship. An id holding a single quote would end the
  // XPath literal early, so it is not searched for and its relationship stays.
  const auto query = "//*[@r:id='" + id + "']";
  if (id.find('\'') == std::string::npos && m_slide.Xml().select_nodes(query.c_str()).empty())
    relationships.Remove(id);
}

void Hyperlink::SetSubAddress(const std::string& text)
{
  Remove();
  if (text.empty())
    return;
  // Before the hover link and the extension list, where the schema wants it.
  const bool click = std::string_view(m_element) == "a:hlinkClick";
  const auto before =
      click ? (m_properties.child("a:hlinkHover") ? m_properties.child("a:hlinkHover") : m_properties.child("a:extLst"))
            : m_properties.child("a:extLst");
  auto link = before ? m_properties.insert_child_before(m_element, before) : m_properties.append_child(m_element);
  // Added even when no slide matches yet; the id then stays empty and the written text remains as
  // what the link is to be bound by.
  auto id = link.append_attribute("r:id");
  link.append_attribute("action") = kSlideJumpAction;
  link.append_attribute(kWrittenSubAddress) = text.c_str();
  if (const auto* target = BoundSlide(m_slide.Owner(), text))
    id.set_value(m_slide.Owner()
                     .GetPackage()
                     .RelationshipsOf(m_slide.PartName())
                     .Add(kSlideRelationship, RelativeTarget(m_slide.PartName(), target->PartName()))
                     .c_str());
}

}  // namespace office
