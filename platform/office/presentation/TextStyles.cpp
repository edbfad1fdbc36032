/*
 * Builds, for one text body, the chain of list styles its formatting is inherited from, and
 * resolves theme fonts and colours for it. The constructor follows the relationships from slide to
 * layout to master to theme, parses the parts it finds, then sorts the level properties of each
 * style into one list per outline level. Readers walk such a list from the front and stop at the
 * first entry that has the value they want. The lists hold node handles, not copies, so the
 * documents behind them, the slide's and the presentation's included, must outlive their use.
 */
#include "office/presentation/TextStyles.h"

#include "office/package/Package.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationTypes.h"
#include "office/presentation/Shapes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/SolidFill.h"
#include "office/presentation/XmlPart.h"

#include <algorithm>
#include <string_view>

namespace office {
namespace {

constexpr const char* kLayoutRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout";
constexpr const char* kThemeRelationship = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";
// Outline levels a list style defines.
constexpr int kLevels = 9;

// An empty result means no such link, and an empty source passes straight through, so calls can be
// chained: a slide without a layout also yields no master and no theme.
std::string RelatedPart(const Package& package, const std::string& source, const char* type)
{
  if (source.empty())
    return {};
  const auto* relationship = package.RelationshipsOf(source).FirstOfType(type);
  const auto target = relationship ? package.TargetOf(source, relationship->id) : std::string{};
  return !target.empty() && package.Has(target) ? target : std::string{};
}

std::unique_ptr<pugi::xml_document> ParseIfThere(const Package& package, const std::string& part)
{
  return part.empty() ? nullptr : ParsePart(package, part);
}

// A placeholder without a type attribute counts as "obj", so two untyped ones match each other.
std::string PlaceholderType(pugi::xml_node placeholder)
{
  const auto type = placeholder.attribute("type");
  return type ? type.value() : "obj";
}

// The text body of the part's placeholder of the same type and index, else of the same type.
pugi::xml_node PlaceholderBody(const pugi::xml_document* part, pugi::xml_node placeholder)
{
  if (!part || !placeholder)
    return {};
  pugi::xml_node sameType;
  for (auto element : part->document_element().child("p:cSld").child("p:spTree").children()) {
    if (!Shapes::IsShape(element))
      continue;
    const auto candidate = element.first_child().child("p:nvPr").child("p:ph");
    const auto body = element.child("p:txBody");
    if (!candidate || !body || PlaceholderType(candidate) != PlaceholderType(placeholder))
      continue;
    // A missing idx reads as 0, so a placeholder without one matches another without one or with
    // idx 0.
    if (candidate.attribute("idx").as_uint() == placeholder.attribute("idx").as_uint())
      return body;
    // Only the first body of the same type is kept as the fallback; the loop goes on, since a
    // later shape may still match the index too.
    if (!sameType)
      sameType = body;
  }
  return sameType;
}

}  // namespace

// Owns the parsed documents that the level nodes point into; `defaults` is only a handle into the
// presentation's own document.
struct TextStyles::Parts {
  std::unique_ptr<pugi::xml_document> layout;
  std::unique_ptr<pugi::xml_document> master;
  std::unique_ptr<pugi::xml_document> theme;
  pugi::xml_node defaults;
};

TextStyles::TextStyles(const Slide& slide, pugi::xml_node shape, pugi::xml_node body)
    : m_parts(std::make_unique<Parts>())
{
  auto& presentation = slide.Owner();
  const auto& package = presentation.GetPackage();
  const auto layoutPart = RelatedPart(package, slide.PartName(), kLayoutRelationship);
  const auto masterPart = RelatedPart(package, layoutPart, kSlideMasterRelationship);
  m_parts->layout = ParseIfThere(package, layoutPart);
  m_parts->master = ParseIfThere(package, masterPart);
  m_parts->theme = ParseIfThere(package, RelatedPart(package, masterPart, kThemeRelationship));
  m_parts->defaults = presentation.MainXml().document_element().child("p:defaultTextStyle");

  // The list styles in the order they give way: the body's own, the placeholders', the master's.
  const auto placeholder = shape.first_child().child("p:nvPr").child("p:ph");
  // Absent styles stay in the list as null nodes; looking up a child of one gives null again, so
  // the level loop skips them.
  std::vector<pugi::xml_node> styles{body.child("a:lstStyle"),
                                     PlaceholderBody(m_parts->layout.get(), placeholder).child("a:lstStyle"),
                                     PlaceholderBody(m_parts->master.get(), placeholder).child("a:lstStyle")};
  if (m_parts->master) {
    const auto kind = PlaceholderType(placeholder);
    const char* style = !placeholder                            ? "p:otherStyle"
                        : kind == "title" || kind == "ctrTitle" ? "p:titleStyle"
                                                                : "p:bodyStyle";
    styles.push_back(m_parts->master->document_element().child("p:txStyles").child(style));
  }
  styles.push_back(m_parts->defaults);
  m_levels.resize(kLevels);
  for (int level = 0; level < kLevels; ++level) {
    // Element names count from 1: level 0 reads a:lvl1pPr, level 8 a:lvl9pPr.
    const auto name = "a:lvl" + std::to_string(level + 1) + "pPr";
    for (auto style : styles)
      if (const auto properties = style.child(name.c_str()))
        m_levels[level].push_back(properties);
  }
}

// Defined here because destroying the unique_ptr needs the complete Parts.
TextStyles::~TextStyles() = default;
// A move hands over the same heap-held Parts, so the nodes in the levels stay valid.
TextStyles::TextStyles(TextStyles&&) noexcept = default;

const std::vector<pugi::xml_node>& TextStyles::Levels(int level) const
{
  // Out-of-range levels are held to the nearest one: -1 reads level 0, 12 reads level 8.
  return m_levels[static_cast<std::size_t>(std::clamp(level, 0, kLevels - 1))];
}

std::string TextStyles::Typeface(const std::string& typeface) const
{
  // "+mj-lt" is the major (heading) font's latin face, "+mn-lt" the minor (body) font's.
  if (typeface.size() < 3 || typeface[0] != '+' || !m_parts->theme)
    return typeface;
  const auto fonts = m_parts->theme->document_element().child("a:themeElements").child("a:fontScheme");
  const auto font = fonts.child(typeface.compare(1, 2, "mj") == 0 ? "a:majorFont" : "a:minorFont");
  return font.child("a:latin").attribute("typeface").value();
}

std::optional<std::uint32_t> TextStyles::Colour(pugi::xml_node fill) const
{
  // A direct RGB value needs neither master nor theme, so it is tried first.
  if (const auto rgb = fill.child("a:srgbClr"))
    return ColourOfRgbText(rgb.attribute("val").value());
  const auto scheme = fill.child("a:schemeClr");
  if (!scheme || !m_parts->theme)
    return std::nullopt;
  // Text and background names go through the master's colour map (tx1 to dk1, ...).
  std::string name = scheme.attribute("val").value();
  // A name the map does not list is looked up in the theme unchanged.
  if (m_parts->master)
    if (const auto mapped = m_parts->master->document_element().child("p:clrMap").attribute(name.c_str()))
      name = mapped.value();
  const auto colours = m_parts->theme->document_element().child("a:themeElements").child("a:clrScheme");
  const auto colour = colours.child(("a:" + name).c_str());
  if (const auto rgb = colour.child("a:srgbClr"))
    return ColourOfRgbText(rgb.attribute("val").value());
  // A system colour is read from the RGB value last stored with it, not from the running system.
  if (const auto system = colour.child("a:sysClr"))
    return ColourOfRgbText(system.attribute("lastClr").value());
  // No value tells the caller to try the next level of the chain, as TextColor::RGB does.
  return std::nullopt;
}

}  // namespace office
