#pragma once
// A headless rich-text reader that stands in for a hidden rich-text window: load rich text or plain
// text, then read the plain text whole or line by line.

#include <string>
#include <string_view>
#include <vector>

namespace richtext {

class RichTextConverter {
public:
  // Replaces the content. Text starting with "{\rtf" is read as rich text, anything else as plain
  // text whose line ends may be CR LF, LF or CR.
  void Load(std::string_view text);
  void Clear();

  // The plain text, with "\n" between lines.
  const std::string& PlainText() const { return m_text; }

  // The lines are the text's paragraphs and line breaks, without their ends. A final line end does
  // not start a further line, so "a\nb\n" holds two lines; an empty content holds none.
  int LineCount() const { return static_cast<int>(m_lines.size()); }
  // The line at an index; empty outside 0 .. LineCount()-1.
  std::string Line(int index) const;
  const std::vector<std::string>& Lines() const { return m_lines; }

private:
  std::string m_text;
  std::vector<std::string> m_lines;
};

}  // namespace richtext
