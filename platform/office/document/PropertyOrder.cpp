/*
 * Keeps the children of w:rPr and w:pPr in a fixed sequence when a property is added. Callers
 * first get the properties element from PropertiesOf, then pass it to OrderedProperty, which
 * returns the named child for them to fill in. The sequence lives in two tables where a name's
 * index is its rank, and a new child goes before the first one of higher rank. Elements already
 * there are never moved.
 */
#include "office/document/PropertyOrder.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace office::docx {
namespace {

// The index is the rank: w:b has 2, w:color 18 and w:sz 23, so a new w:color goes after w:b and
// before w:sz. When a name is added, the declared size has to grow with it: more names than the
// size do not compile, and a size too large leaves empty names at the end.
constexpr std::array<std::string_view, 39> kRunOrder{"w:rStyle",
                                                     "w:rFonts",
                                                     "w:b",
                                                     "w:bCs",
                                                     "w:i",
                                                     "w:iCs",
                                                     "w:caps",
                                                     "w:smallCaps",
                                                     "w:strike",
                                                     "w:dstrike",
                                                     "w:outline",
                                                     "w:shadow",
                                                     "w:emboss",
                                                     "w:imprint",
                                                     "w:noProof",
                                                     "w:snapToGrid",
                                                     "w:vanish",
                                                     "w:webHidden",
                                                     "w:color",
                                                     "w:spacing",
                                                     "w:w",
                                                     "w:kern",
                                                     "w:position",
                                                     "w:sz",
                                                     "w:szCs",
                                                     "w:highlight",
                                                     "w:u",
                                                     "w:effect",
                                                     "w:bdr",
                                                     "w:shd",
                                                     "w:fitText",
                                                     "w:vertAlign",
                                                     "w:rtl",
                                                     "w:cs",
                                                     "w:em",
                                                     "w:lang",
                                                     "w:eastAsianLayout",
                                                     "w:specVanish",
                                                     "w:oMath"};

// Some names are in both tables at different ranks: w:spacing is 21 here but 19 for runs, and
// w:shd is 9 here but 29 for runs. The tables therefore cannot be merged or swapped. w:jc has rank
// 26, so it lands after w:ind (22) and before w:rPr (33).
constexpr std::array<std::string_view, 36> kParagraphOrder{"w:pStyle",
                                                           "w:keepNext",
                                                           "w:keepLines",
                                                           "w:pageBreakBefore",
                                                           "w:framePr",
                                                           "w:widowControl",
                                                           "w:numPr",
                                                           "w:suppressLineNumbers",
                                                           "w:pBdr",
                                                           "w:shd",
                                                           "w:tabs",
                                                           "w:suppressAutoHyphens",
                                                           "w:kinsoku",
                                                           "w:wordWrap",
                                                           "w:overflowPunct",
                                                           "w:topLinePunct",
                                                           "w:autoSpaceDE",
                                                           "w:autoSpaceDN",
                                                           "w:bidi",
                                                           "w:adjustRightInd",
                                                           "w:snapToGrid",
                                                           "w:spacing",
                                                           "w:ind",
                                                           "w:contextualSpacing",
                                                           "w:mirrorIndents",
                                                           "w:suppressOverlap",
                                                           "w:jc",
                                                           "w:textDirection",
                                                           "w:textAlignment",
                                                           "w:textboxTightWrap",
                                                           "w:outlineLvl",
                                                           "w:divId",
                                                           "w:cnfStyle",
                                                           "w:rPr",
                                                           "w:sectPr",
                                                           "w:pPrChange"};

template <std::size_t N>
std::size_t RankIn(const std::array<std::string_view, N>& order, std::string_view name)
{
  // A name that is not in the table gets the table's size as its rank, 39 for runs or 36 for
  // paragraphs, which is above every listed name.
  return static_cast<std::size_t>(std::ranges::find(order, name) - order.begin());
}

}  // namespace

pugi::xml_node OrderedProperty(pugi::xml_node properties, const char* name)
{
  // An existing property is returned where it stands, with its attributes, so setting a value
  // twice does not create a second element.
  if (auto found = properties.child(name))
    return found;
  // The table is chosen by the parent's name: w:rPr takes the run order, and anything else is
  // treated as paragraph properties.
  const bool run = std::string_view(properties.name()) == "w:rPr";
  const auto rank = [&](std::string_view of) { return run ? RankIn(kRunOrder, of) : RankIn(kParagraphOrder, of); };
  const auto wanted = rank(name);
  // The scan stops at the first child of higher rank. Adding w:jc to a w:pPr that holds w:pStyle
  // (0), w:spacing (21) and w:rPr (33) passes the first two and inserts before w:rPr. Unlisted
  // children, such as w:rPrChange in run properties, outrank every listed name, so a listed
  // property is placed before them.
  for (auto child : properties.children())
    if (rank(child.name()) > wanted)
      return properties.insert_child_before(name, child);
  // Reached when no child ranks higher: the properties are empty, the new one belongs last, or its
  // name is unlisted and so cannot be outranked.
  return properties.append_child(name);
}

pugi::xml_node PropertiesOf(pugi::xml_node element)
{
  // Only w:p gets w:pPr; every other element is handled as a run and gets w:rPr.
  const char* name = std::string_view(element.name()) == "w:p" ? "w:pPr" : "w:rPr";
  auto properties = element.child(name);
  // Prepended, not appended, because the format wants the properties ahead of the element's other
  // content, such as a run's text.
  return properties ? properties : element.prepend_child(name);
}

}  // namespace office::docx
