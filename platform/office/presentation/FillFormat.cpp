/*
 * Reads and writes the one fill element among a container's children. The getters look it up on
 * each call, and the colour and transparency setters both go through SolidColour.
 */
#include "office/presentation/FillFormat.h"

#include "office/presentation/SolidFill.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace office {
namespace {

// Alpha in thousandths of a percent.
constexpr double kOpaque = 100000.0;
// The colour a fill made solid for its transparency alone takes.
constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

// The names are copied out of the list, but as pointers, so the strings must outlive this object,
// as literals do.
FillFormat::FillFormat(pugi::xml_node container, std::initializer_list<const char*> before)
    : m_container(container), m_before(before)
{}

bool FillFormat::Visible() const
{
  // A container without a fill element counts as visible, since the name is then empty.
  return std::string_view(FillChoice(m_container).name()) != "a:noFill";
}

void FillFormat::SetVisible(bool visible)
{
  // Showing a fill that is already visible changes nothing, so its colour survives.
  if (!visible)
    ReplaceFillChoice(m_container, "a:noFill", m_before);
  else if (!Visible())
    m_container.remove_child(FillChoice(m_container));
}

std::uint32_t FillFormat::ForeColor() const
{
  return ColourOfRgbText(FillChoice(m_container).child("a:srgbClr").attribute("val").value());
}

void FillFormat::SetForeColor(std::uint32_t colour)
{
  SolidColour(m_container, m_before, colour).attribute("val").set_value(RgbText(colour).c_str());
}

double FillFormat::Transparency() const
{
  const auto alpha = FillChoice(m_container).child("a:srgbClr").child("a:alpha");
  // An alpha of 25000 gives 0.75; a colour without alpha is opaque.
  return alpha ? 1.0 - alpha.attribute("val").as_llong() / kOpaque : 0.0;
}

void FillFormat::SetTransparency(double transparency)
{
  auto rgb = SolidColour(m_container, m_before, kWhite);
  auto alpha = rgb.child("a:alpha") ? rgb.child("a:alpha") : rgb.append_child("a:alpha");
  // Whole thousandths of a percent of opacity, held to 0 … 100000.
  const auto opacity = std::llround(std::clamp(1.0 - transparency, 0.0, 1.0) * kOpaque);
  (alpha.attribute("val") ? alpha.attribute("val") : alpha.append_attribute("val")).set_value(opacity);
}

}  // namespace office
