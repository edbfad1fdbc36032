/*
 * Flattens the XML below one root element into a list of characters, then answers questions about
 * positions from that list. The constructor walks the root's children once, in document order, and
 * fills two tables: the characters, and the start and end positions of the elements it walked.
 * Text, RunOf and ParagraphOf read the first table; StartOf and EndOf read the second. Both keep
 * node handles and byte offsets, which an edit of the XML can leave out of step.
 */
#include "office/document/StoryText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace office::docx {
namespace {

// Elements whose content is no text of this story: properties, other stories (text boxes), the
// alternative a reader takes when it cannot read the choice, deleted text and field codes.
bool Skipped(std::string_view name)
{
  constexpr std::array<std::string_view, 14> kSkipped{
      "w:pPr",         "w:rPr",       "w:sectPr",    "w:tblPr",   "w:trPr",         "w:tcPr",    "w:tblGrid",
      "w:txbxContent", "mc:Fallback", "w:instrText", "w:delText", "w:delInstrText", "w:fldData", "w:tblPrEx"};
  return std::ranges::find(kSkipped, name) != kSkipped.end();
}

}  // namespace

// Bytes that form no valid sequence count as one character each, so a caller that adds up the
// results always moves forward and ends exactly at the string's size.
std::size_t CharacterBytes(const std::string& text, std::size_t offset)
{
  const auto lead = static_cast<unsigned char>(text[offset]);
  // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 0xE, so
  // three. A stray continuation byte such as 0xA9 matches none and counts as one.
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
  if (offset + length > text.size())
    return 1;
  for (std::size_t next = 1; next < length; ++next)
    if ((static_cast<unsigned char>(text[offset + next]) & 0xC0) != 0x80)
      return 1;
  return length;
}

StoryText::StoryText(pugi::xml_node root) : m_root(root)
{
  // The root itself is not walked, so a w:txbxContent can be a root although Skipped names it, and
  // the root gets no entry in m_spans.
  for (auto child : root.children())
    Walk(child);
}

void StoryText::Walk(pugi::xml_node node)
{
  if (node.type() != pugi::node_element)
    return;
  const std::string_view name = node.name();
  if (Skipped(name))
    return;
  const int start = Length();
  if (name == "w:t") {
    const std::string text = node.text().get();
    for (std::size_t offset = 0; offset < text.size();) {
      const auto bytes = CharacterBytes(text, offset);
      m_characters.push_back({Kind::Text, node, offset, bytes});
      offset += bytes;
    }
  } else if (name == "w:tab" && std::string_view(node.parent().name()) == "w:r") {
    // A w:tab outside a run is no character; it falls through to the last branch.
    m_characters.push_back({Kind::Tab, node});
  } else if (name == "w:br" || name == "w:cr") {
    const std::string_view type = node.attribute("w:type").value();
    // A w:br without a type and a w:cr both end up as line breaks.
    m_characters.push_back({type == "page"     ? Kind::PageBreak
                            : type == "column" ? Kind::ColumnBreak
                                               : Kind::LineBreak,
                            node});
  } else {
    for (auto child : node.children())
      Walk(child);
    // The end comes after the paragraph's content: a first paragraph holding "ab" has its letters
    // at 0 and 1, its end at 2 and the span {0, 3}.
    if (name == "w:p")
      m_characters.push_back({Kind::ParagraphEnd, node});
  }
  // An element that holds no characters still gets a span, with equal start and end; skipped ones
  // get none.
  m_spans[node.internal_object()] = {start, Length()};
}

std::string StoryText::Text(int start, int end) const
{
  std::string text;
  for (int position = std::max(start, 0); position < std::min(end, Length()); ++position) {
    const auto& character = At(position);
    switch (character.kind) {
    case Kind::Text:
      text += std::string_view(character.node.text().get()).substr(character.offset, character.bytes);
      break;
    case Kind::Tab:
      text += '\t';
      break;
    case Kind::LineBreak:
      text += '\v';
      break;
    case Kind::PageBreak:
      text += '\f';
      break;
    case Kind::ColumnBreak:
      text += '\x0E';
      break;
    case Kind::ParagraphEnd:
      text += '\r';
      break;
    }
  }
  return text;
}

int StoryText::StartOf(pugi::xml_node element) const
{
  if (const auto span = m_spans.find(element.internal_object()); span != m_spans.end())
    return span->second.first;
  // An element the walk skipped (a marker between runs, properties): the characters before it.
  int position = 0;
  // Climbs until something walked is found: an earlier sibling gives its end, else the parent
  // gives its start. A bookmark marker after a run spanning {0, 4} is thus at 4.
  for (auto before = element; before && before != m_root; before = before.parent()) {
    for (auto sibling = before.previous_sibling(); sibling; sibling = sibling.previous_sibling())
      if (const auto span = m_spans.find(sibling.internal_object()); span != m_spans.end())
        return span->second.second;
    if (const auto span = m_spans.find(before.parent().internal_object()); span != m_spans.end())
      return span->second.first;
  }
  return position;
}

int StoryText::EndOf(pugi::xml_node element) const
{
  if (const auto span = m_spans.find(element.internal_object()); span != m_spans.end())
    return span->second.second;
  return StartOf(element);
}

pugi::xml_node StoryText::RunOf(int position) const
{
  // At throws std::out_of_range for a position outside the story, Length() included.
  const auto& character = At(position);
  if (character.kind == Kind::ParagraphEnd)
    return {};
  const auto run = character.node.parent();
  return std::string_view(run.name()) == "w:r" ? run : pugi::xml_node{};
}

pugi::xml_node StoryText::ParagraphOf(int position) const
{
  const auto& character = At(position);
  if (character.kind == Kind::ParagraphEnd)
    return character.node;
  // The run may sit in a wrapper inside the paragraph, so this climbs as far as needed; without a
  // w:p above, the result is empty.
  auto paragraph = character.node.parent();
  while (paragraph && std::string_view(paragraph.name()) != "w:p")
    paragraph = paragraph.parent();
  return paragraph;
}

}  // namespace office::docx
