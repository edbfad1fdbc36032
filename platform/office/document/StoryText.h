#pragma once
// The characters of one story (the body, a header or footer, a text box's content) mapped onto its
// paragraphs and runs: position n is the n-th character in reading order. A paragraph's end is a CR
// (13), a tab 9, a line break 11 and a page break 12. Text boxes are stories of their own and read as
// nothing here; deleted text and field codes read as nothing either. A map holds for the XML as it
// was when made: every edit makes a new one.

#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace office::docx {

class StoryText {
public:
  enum class Kind { Text, Tab, LineBreak, PageBreak, ColumnBreak, ParagraphEnd };
  struct Character {
    Kind kind;
    // The w:t holding a text character, the w:tab or w:br, or the paragraph of its end.
    pugi::xml_node node;
    // A text character's bytes within its w:t.
    std::size_t offset = 0;
    std::size_t bytes = 0;
  };

  explicit StoryText(pugi::xml_node root);

  int Length() const { return static_cast<int>(m_characters.size()); }
  const Character& At(int position) const { return m_characters.at(static_cast<std::size_t>(position)); }
  // The text of [start, end), UTF-8, clamped to the story.
  std::string Text(int start, int end) const;
  // The position of the first character at or after the element's start, and after its end.
  int StartOf(pugi::xml_node element) const;
  int EndOf(pugi::xml_node element) const;
  // The run of a character that is no paragraph end (empty for a text outside a run).
  pugi::xml_node RunOf(int position) const;
  // The paragraph a character belongs to.
  pugi::xml_node ParagraphOf(int position) const;

private:
  void Walk(pugi::xml_node node);

  pugi::xml_node m_root;
  std::vector<Character> m_characters;
  std::unordered_map<pugi::xml_node_struct*, std::pair<int, int>> m_spans;
};

// Whether the node is an element of the qualified name.
inline bool Named(pugi::xml_node node, std::string_view name)
{
  return name == node.name();
}

// The document element of the node's document.
inline pugi::xml_node RootElement(pugi::xml_node node)
{
  return node.root().find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; });
}

// The bytes of the UTF-8 character starting at `offset`: a lead byte's length when its continuation
// bytes are there, else 1, so any bytes split into characters.
std::size_t CharacterBytes(const std::string& text, std::size_t offset);

}  // namespace office::docx
