#include "office/presentation/TextLines.h"

#include "gdi/text/FontFace.h"
#include "gdi/text/ParagraphLayout.h"
#include "office/presentation/PresentationTypes.h"
#include "office/presentation/TextStyles.h"

#include <algorithm>
#include <memory>

namespace office {
namespace {

// Percentages in thousandths of a percent.
constexpr double kWhole = 100000.0;
// A line's natural height as a multiple of the font size, for spacing given as a percentage of it.
constexpr double kLineHeightPerSize = 1.2;

// The element stored as XML text, in a document the caller keeps.
pugi::xml_node Parsed(pugi::xml_document& document, const std::string& text)
{
  document.load_buffer(text.data(), text.size());
  return document.document_element();
}

int LevelOf(pugi::xml_node paragraph)
{
  return paragraph.attribute("lvl").as_int();
}

// The paragraph's own properties, then the chain's for its level.
std::vector<pugi::xml_node> ParagraphChain(const TextStyles& styles, pugi::xml_node paragraph)
{
  std::vector<pugi::xml_node> chain{paragraph};
  const auto& levels = styles.Levels(LevelOf(paragraph));
  chain.insert(chain.end(), levels.begin(), levels.end());
  return chain;
}

pugi::xml_attribute FirstAttribute(const std::vector<pugi::xml_node>& chain, const char* name)
{
  for (auto node : chain)
    if (const auto attribute = node.attribute(name))
      return attribute;
  return {};
}

pugi::xml_node FirstChild(const std::vector<pugi::xml_node>& chain, const char* name)
{
  for (auto node : chain)
    if (const auto child = node.child(name))
      return child;
  return {};
}

// A spacing (a:lnSpc, a:spcBef, a:spcAft) in points, with a percentage taken of `percentOf`.
double Spacing(pugi::xml_node spacing, double percentOf)
{
  if (const auto points = spacing.child("a:spcPts"))
    return points.attribute("val").as_double() / 100.0;
  return spacing.child("a:spcPct").attribute("val").as_double() / kWhole * percentOf;
}

FontSpec SpecOf(const ResolvedFont& font, double scale)
{
  FontSpec spec;
  spec.family = ResolveFontFamily(font.face);
  // Sizes in points: the layout's units are the em's.
  spec.emPixels = font.size * scale;
  spec.weight = font.bold ? 700 : 400;
  spec.italic = font.italic;
  return spec;
}

}  // namespace

ResolvedFont ResolveFont(const TextStyles& styles, const ParagraphStyle& paragraph, const std::string& runStyle)
{
  pugi::xml_document runDocument;
  pugi::xml_document paragraphDocument;
  const auto run = Parsed(runDocument, runStyle);
  const auto properties = Parsed(paragraphDocument, paragraph.properties);
  // The run's own, the paragraph's defaults, then each level's defaults down the chain.
  std::vector<pugi::xml_node> chain{run, properties.child("a:defRPr")};
  for (auto level : styles.Levels(LevelOf(properties)))
    chain.push_back(level.child("a:defRPr"));

  ResolvedFont font;
  if (const auto size = FirstAttribute(chain, "sz"))
    font.size = size.as_double() / 100.0;
  font.bold = FirstAttribute(chain, "b").as_bool();
  font.italic = FirstAttribute(chain, "i").as_bool();
  const auto latin = FirstChild(chain, "a:latin");
  font.face = styles.Typeface(latin ? latin.attribute("typeface").value() : "+mn-lt");
  return font;
}

std::vector<TextLine> LayOutText(const TextBody& text, pugi::xml_node bodyProperties, const TextStyles& styles,
                                 double width, ParagraphLayout& layout)
{
  const auto autofit = bodyProperties.child("a:normAutofit");
  const double scale = autofit.attribute("fontScale") ? autofit.attribute("fontScale").as_double() / kWhole : 1.0;
  const double reduction = autofit.attribute("lnSpcReduction").as_double() / kWhole;
  const bool wraps = std::string_view(bodyProperties.attribute("wrap").value()) != "none";

  std::vector<TextLine> lines;
  const auto& units = text.Units();
  std::size_t start = 0;
  const ParagraphStyle* style = &text.FirstParagraph();
  while (true) {
    // The paragraph's characters: up to its CR or the end.
    std::size_t end = start;
    while (end < units.size() && units[end].text[0] != kParagraphBreak)
      ++end;
    std::vector<LayoutRun> runs;
    double firstSize = 0;
    for (std::size_t k = start; k < end; ++k) {
      const auto& unit = units[k];
      if (runs.empty() || k == start || unit.runStyle != units[k - 1].runStyle) {
        const auto font = ResolveFont(styles, *style, unit.runStyle);
        firstSize = runs.empty() ? font.size : firstSize;
        runs.push_back({{}, SpecOf(font, scale)});
      }
      runs.back().text += unit.text[0] == kLineBreak ? std::string("\n") : unit.text;
    }
    // An empty paragraph is as tall as its end-of-paragraph formatting.
    const auto endFont = ResolveFont(styles, *style, style->endProperties);
    firstSize = runs.empty() ? endFont.size : firstSize;

    pugi::xml_document document;
    const auto properties = Parsed(document, style->properties);
    const auto chain = ParagraphChain(styles, properties);
    // Indents narrow the width: the left margin always, a positive first-line indent too.
    const double margin = FirstAttribute(chain, "marL").as_llong() / kEmuPerPoint;
    const double indent = FirstAttribute(chain, "indent").as_llong() / kEmuPerPoint;
    ParagraphShape shape;
    shape.width = wraps ? std::max(1.0, width - margin - std::max(0.0, indent)) : 0.0;
    shape.emptyFont = SpecOf(endFont, scale);
    const auto lineSpacing = FirstChild(chain, "a:lnSpc");
    const bool fixedSpacing = static_cast<bool>(lineSpacing.child("a:spcPts"));
    if (lineSpacing.child("a:spcPct"))
      shape.lineSpacing = lineSpacing.child("a:spcPct").attribute("val").as_double() / kWhole;
    shape.lineSpacing *= 1.0 - reduction;

    auto laidOut = layout.Lines(runs, shape);
    // Global positions; the paragraph's CR ends its last line.
    for (const auto& line : laidOut)
      lines.push_back({start + line.start, line.length, fixedSpacing ? Spacing(lineSpacing, 0) * scale : line.height});
    const double size = firstSize * scale * kLineHeightPerSize;
    lines[lines.size() - laidOut.size()].height += Spacing(FirstChild(chain, "a:spcBef"), size);
    lines.back().height += Spacing(FirstChild(chain, "a:spcAft"), size);
    if (end == units.size())
      break;
    lines.back().length += 1;
    style = &units[end].paragraph;
    start = end + 1;
  }
  return lines;
}

}  // namespace office
