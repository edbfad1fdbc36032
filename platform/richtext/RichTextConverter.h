#pragma once
// The rich-text engine, headless, that stands in for a hidden rich-text window: load rich text or
// plain text into its document, read the plain text whole or line by line, count the content, insert
// text at the start, the end or a bookmark, write the document as rich text, lay it out on pages of a
// given size on a reference device context, draw a page, and search the text.
//
// One engine is shared through the application globals: whoever uses it clears it afterwards, so the
// next user starts empty.

#include "richtext/RichDocument.h"
#include "richtext/RichTextLayout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CDC;

namespace richtext {

// Line ends of any convention (CR LF, LF, CR) become "\n", the document's paragraph end.
std::string NormalizeLineEnds(std::string_view text);

class RichTextConverter {
public:
  // The face the engine writes and draws its text in.
  static constexpr const char* kFontFace = "Arial";

  // Replaces the content. Text starting with "{\rtf" is read as rich text, anything else as plain
  // text whose line ends may be CR LF, LF or CR.
  void Load(std::string_view text);
  void Clear();
  // Drops the content before a character position (a text continued from there).
  void DropBefore(std::size_t position);

  // The plain text, with "\n" between lines.
  const std::string& PlainText() const { return m_text; }

  // The lines are the text's paragraphs and line breaks, without their ends. A final line end does
  // not start a further line, so "a\nb\n" holds two lines; an empty content holds none.
  int LineCount() const { return static_cast<int>(m_lines.size()); }
  // The line at an index; empty outside 0 .. LineCount()-1.
  std::string Line(int index) const;
  const std::vector<std::string>& Lines() const { return m_lines; }

  const RichDocument& Document() const { return m_document; }
  // The number of characters, line ends included; 0 for an empty content.
  int ContentCount() const;
  // Inserts text at "start", "end" or a bookmark's position (the end when no bookmark has the name).
  // Rich text is inserted with its formats; plain text goes in with a line break after it at the
  // start and before it at the end.
  void InsertTextAt(std::string_view text, const std::string& position);
  // The content as a rich-text document.
  std::string Rtf() const;

  // Lays the content out on pages of the size (twips) on the reference context; the page count.
  int Layout(CDC& reference, int widthTwips, int heightTwips);
  int PageCount() const { return m_layout.PageCount(); }
  // The character position where a laid-out page starts; nullopt beyond the last page.
  std::optional<std::size_t> PageStart(int page) const;
  // Draws a laid-out page at (left, top) onto a context of the reference's resolution; the height
  // its lines use in device units (0 for no such page).
  int DrawPage(CDC& dc, int page, int left, int top) const { return m_layout.DrawPage(dc, page, left, top); }

  // The character position of the first occurrence of `text` at or after `from`, letters compared
  // without case; nullopt when there is none (or the text is empty).
  std::optional<std::size_t> Find(std::string_view text, std::size_t from) const;
  // Up to `count` characters of the plain text from a character position.
  std::string TextRange(std::size_t from, std::size_t count) const;

private:
  // The plain text and lines after the document changed; the layout no longer holds.
  void Refresh();

  RichDocument m_document;
  RichTextLayout m_layout;
  std::string m_text;
  std::vector<std::string> m_lines;
};

}  // namespace richtext
