#pragma once
// A stretch of a text body, by character: paragraphs read joined by CR and line breaks as character
// 11, and every count (lengths, positions, lines) is in characters (code points), never bytes. Each
// call reads the body as it is now and writes back what it changes, so ranges of one body stay valid
// by position.

#include "office/presentation/TextBody.h"
#include "office/presentation/TextHost.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace office {

class TextRange;

// The colour of a range's text: theme colours read resolved; setting writes an RGB colour.
class TextColor {
public:
  explicit TextColor(const TextRange& range) : m_range(range) {}
  std::uint32_t RGB() const;
  void SetRGB(std::uint32_t colour);

private:
  const TextRange& m_range;
};

// The font of a range's text, read from its first character; setting splits runs at the range's ends.
class Font {
public:
  explicit Font(const TextRange& range) : m_range(range) {}
  TextColor Color() const { return TextColor(m_range); }
  bool Bold() const;
  void SetBold(bool bold);
  // Points; halves and the like stay as they are (10.5 is 10.5).
  double Size() const;
  void SetSize(double points);
  std::string Name() const;
  void SetName(const std::string& face);

private:
  const TextRange& m_range;
};

// The alignment of the paragraphs a range touches: 1 left, 2 centred, 3 right, 4 justified.
class ParagraphFormat {
public:
  explicit ParagraphFormat(const TextRange& range) : m_range(range) {}
  int Alignment() const;
  void SetAlignment(int alignment);

private:
  const TextRange& m_range;
};

class TextRange {
public:
  // `from` and `count` in characters; `parts` the lines or paragraphs it was made of (Count).
  TextRange(TextHost host, std::size_t from, std::size_t count, int parts = 1)
      : m_host(std::move(host)), m_from(from), m_count(count), m_parts(parts)
  {}

  std::string Text() const;
  // Replaces the range's text, typed in the formatting of its first character: CR LF, CR and LF
  // begin paragraphs, character 11 breaks a line. The range then holds the new text.
  void SetText(const std::string& text);
  // 1-based position of the first character, and the length in characters.
  std::size_t Start() const { return m_from + 1; }
  std::size_t Length() const { return m_count; }
  int Count() const { return m_parts; }

  // The height of the range's laid-out lines in points, without the frame's insets.
  double BoundHeight() const;
  // Keeps the most leading lines of the whole text that, alone, lay out no taller than `height` points
  // (none when not one line does) and removes the rest; false when the whole text fits and nothing is
  // removed. Only as much text is laid out as the lines that fit need, so cutting a long text page by
  // page costs the same per page however long the rest is.
  bool KeepFittingLines(double height);
  // Wrapped lines (not paragraphs) of the range, 1-based: `start` -1 is all of them; `length` -1 one
  // line; lines past the last are left out.
  TextRange Lines(int start = -1, int length = -1) const;
  // Paragraphs likewise.
  TextRange Paragraphs(int start = -1, int length = -1) const;

  Font GetFont() const { return Font(*this); }
  ParagraphFormat GetParagraphFormat() const { return ParagraphFormat(*this); }

  // Removes the range's characters.
  void Delete();
  // The first occurrence inside the range, ignoring case; none when there is none.
  std::optional<TextRange> Find(const std::string& text) const;
  // Replaces the first occurrence only, in the found text's formatting; the new text's range, or none.
  std::optional<TextRange> Replace(const std::string& find, const std::string& replacement);
  // The range's text with its formatting, kept by the presentation (never the system's clipboard).
  void Copy() const;
  // Replaces the range with the text copied last; the range then holds it.
  void Paste();

  // For the views above: the body as it is now, and writing it back.
  TextBody Read() const { return TextBody::Read(m_host.body); }
  void Write(const TextBody& text) const { text.Write(m_host.body); }
  const TextHost& Host() const { return m_host; }
  std::size_t From() const { return m_from; }

private:
  TextRange Parts(int start, int length, bool lines) const;

  TextHost m_host;
  std::size_t m_from;
  std::size_t m_count;
  int m_parts;
};

}  // namespace office
