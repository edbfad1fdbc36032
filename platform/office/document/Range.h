#pragma once
// A span of character positions in one story of a document (see StoryText). Like the word processor's,
// a range is a pair of positions: edits elsewhere in its story do not move it.

#include "office/document/AnchorFrames.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>

namespace office::docx {

class Document;
class Font;
class ParagraphFormat;
class Tables;

class Range {
public:
  Range(Document& document, std::string part, pugi::xml_node story, int start, int end);

  int Start() const { return m_start; }
  int End() const { return m_end; }

  // Paragraphs joined by CR (13), a line break as 11, a tab as 9.
  std::string Text() const;
  // Replaces the range's text (see ReplaceText); the range then spans the new text, and bookmarks
  // that lay within it are gone.
  void SetText(const std::string& text);

  Font GetFont() const;
  // Gives every run of the range the run properties of the other range's first run.
  void SetFont(const Font& font);
  void SetBold(bool bold);
  ParagraphFormat GetParagraphFormat() const;

  // The tables the range starts in (the outermost first), then those starting within it.
  Tables GetTables() const;

  // 0 collapses the range to its end, 1 to its start.
  void Collapse(int direction);
  // 7 inserts a page break in place of the range (at the story's end, in a paragraph of its own);
  // the range then stands collapsed after it. Other kinds throw PackageError.
  void InsertBreak(int type);
  // Inserts the file's body at the range (see InsertDocumentFile); the range then stands collapsed at
  // the end of what was inserted.
  void InsertFile(const std::filesystem::path& path);

  Document& GetDocument() const { return *m_document; }
  const std::string& Part() const { return m_part; }
  pugi::xml_node Story() const { return m_story; }

  // The frames of the floating shape the range was taken from as its anchor; none for other ranges.
  const std::optional<AnchorFrames>& Frames() const { return m_frames; }
  void SetFrames(AnchorFrames frames) { m_frames = std::move(frames); }

private:
  Document* m_document;
  std::string m_part;
  pugi::xml_node m_story;
  int m_start;
  int m_end;
  std::optional<AnchorFrames> m_frames;
};

class Font {
public:
  explicit Font(Range range) : m_range(std::move(range)) {}

  // The first run's colour as a colour number (red in the low byte); 0 (automatic black) for none.
  std::uint32_t Color() const;
  void SetColor(std::uint32_t colour);
  bool Bold() const;
  void SetBold(bool bold);
  // The run properties of the range's first run, empty for none.
  pugi::xml_node FirstRunProperties() const;
  const Range& GetRange() const { return m_range; }

private:
  Range m_range;
};

class ParagraphFormat {
public:
  explicit ParagraphFormat(Range range) : m_range(std::move(range)) {}

  // 0 left, 1 centred, 2 right, 3 justified: the first paragraph's.
  int Alignment() const;
  // Sets it on every paragraph of the range; other values throw PackageError.
  void SetAlignment(int alignment);

private:
  Range m_range;
};

}  // namespace office::docx
