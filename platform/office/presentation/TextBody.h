#pragma once
// A shape's or a cell's text body flattened into characters, each holding its formatting, so that
// text can be cut, inserted and restyled by character position and written back as paragraphs and
// runs. Paragraphs are joined by CR (one character) and line breaks inside a paragraph are character
// 11 (VT); every other character is one code point of a run. Run and paragraph properties are kept
// as their XML text, so equal formatting compares equal and adjacent runs of it merge on writing.

#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace office {

inline constexpr char kParagraphBreak = '\r';
inline constexpr char kLineBreak = '\v';

// The formatting of a paragraph: its a:pPr and a:endParaRPr as XML text ("" when it has none).
struct ParagraphStyle {
  std::string properties;
  std::string endProperties;
  bool operator==(const ParagraphStyle&) const = default;
};

struct TextUnit {
  std::string text;  // one code point, kParagraphBreak or kLineBreak
  // A run character's or line break's a:rPr as XML text; a paragraph break's is unused.
  std::string runStyle;
  // A paragraph break's: the formatting of the paragraph it begins.
  ParagraphStyle paragraph;
};

class TextBody {
public:
  // The body's paragraphs; text fields read as runs.
  static TextBody Read(pugi::xml_node body);
  // Replaces the body's paragraphs (after its a:bodyPr and a:lstStyle) with this text.
  void Write(pugi::xml_node body) const;

  std::size_t Length() const { return m_units.size(); }
  std::string Text(std::size_t from, std::size_t count) const;
  std::string Text() const { return Text(0, Length()); }
  const std::vector<TextUnit>& Units() const { return m_units; }
  std::vector<TextUnit>& Units() { return m_units; }
  const ParagraphStyle& FirstParagraph() const { return m_first; }
  ParagraphStyle& FirstParagraph() { return m_first; }

  // The characters from `from` on, `count` of them, with their formatting.
  std::vector<TextUnit> Slice(std::size_t from, std::size_t count) const;
  // Replaces `count` characters from `from` with `insertion`.
  void Splice(std::size_t from, std::size_t count, const std::vector<TextUnit>& insertion);
  // Text as units: CR LF, CR and LF are paragraph breaks, VT a line break; runs take `runStyle` and new
  // paragraphs `paragraph`.
  static std::vector<TextUnit> UnitsOf(const std::string& text, const std::string& runStyle,
                                       const ParagraphStyle& paragraph);
  // Empties the text, keeping the first paragraph's formatting and the first run's as what is typed
  // into it next.
  void Clear();
  // The formatting the text at `at` would be typed with: the character's there, else the one before.
  std::string RunStyleAt(std::size_t at) const;
  // The paragraph formatting in force at `at`.
  const ParagraphStyle& ParagraphAt(std::size_t at) const;
  ParagraphStyle& ParagraphAt(std::size_t at)
  {
    return const_cast<ParagraphStyle&>(static_cast<const TextBody&>(*this).ParagraphAt(at));
  }

private:
  std::vector<TextUnit> m_units;
  ParagraphStyle m_first;  // the first paragraph's
};

// An element's XML text, "" for none.
std::string XmlText(pugi::xml_node element);
// Appends the element the XML text holds (nothing for "") to `parent`; returns it.
pugi::xml_node AppendXmlText(pugi::xml_node parent, const std::string& text);

}  // namespace office
