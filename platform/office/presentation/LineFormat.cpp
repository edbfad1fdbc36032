/*
 * Finds or creates the a:ln element of a shape's properties, lets FillFormat paint it, and keeps
 * its own handle to the same element for the weight.
 */
#include "office/presentation/LineFormat.h"

#include <cmath>
#include <string_view>

namespace office {

pugi::xml_node LineFormat::Outline(pugi::xml_node properties)
{
  if (auto line = properties.child("a:ln"))
    return line;
  // The outline comes after the area's fill and before the effects.
  for (auto child : properties.children())
    for (const std::string_view next : {"a:effectLst", "a:effectDag", "a:scene3d", "a:sp3d", "a:extLst"})
      if (child.name() == next)
        return properties.insert_child_before("a:ln", child);
  return properties.append_child("a:ln");
}

// Outline runs twice: the call for the base may create the element, the one for m_line then finds
// it, so both work on one node.
LineFormat::LineFormat(pugi::xml_node properties)
    : FillFormat(Outline(properties),
                 {"a:prstDash", "a:custDash", "a:round", "a:bevel", "a:miter", "a:headEnd", "a:tailEnd", "a:extLst"}),
      m_line(Outline(properties))
{}

double LineFormat::Weight() const
{
  // Without a "w" attribute this reads 0.
  return m_line.attribute("w").as_llong() / 12700.0;
}

void LineFormat::SetWeight(double points)
{
  // Rounded to the nearest unit: 0.75 points gives 9525.
  const auto emu = std::llround(points * 12700.0);
  (m_line.attribute("w") ? m_line.attribute("w") : m_line.append_attribute("w")).set_value(emu);
}

}  // namespace office
