#pragma once
// The document model of the rich-text engine: runs of UTF-8 text, each in one character format, and
// named bookmarks at character positions. A "\n" in a run's text ends a paragraph, a "\v" is a line
// break inside one, a "\f" a manual page break and a TAB a tab; positions count characters (code
// points), so they stay valid whatever the encoding.
//
// A paragraph takes the paragraph format of the run that ends it (the last run for a final paragraph
// without an end): alignment, indentation, spacing, tab stops and list kind travel with the
// characters, as they do in RTF where they are in effect when the paragraph mark comes.
//
// A table's text stands among the runs, row after row: each cell's text ends with kCellEnd and each
// row with kRowEnd after its last cell's end, which also ends the row's paragraph. The runs of a
// table have `inTable` set, and the run of a row's end carries the row's cell edges.
//
// Pictures stand between characters, as bookmarks do: they take no character position, so the text
// and its positions are the same with or without them.
//
// The page's headers and footers are documents of their own beside the text, each named by its RTF
// word ("header", "footerl", ...); they take no part in the text's positions or edits.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace richtext {

// The end of a table cell and of a table row in a run's text (read as a TAB and a paragraph end in
// the plain text).
inline constexpr char kCellEnd = '\x1F';
inline constexpr char kRowEnd = '\x1E';

enum class ParagraphAlignment { Left, Centre, Right, Justified };

enum class ListKind { None, Bulleted, Numbered };

// Text raised above or lowered below the line, in a smaller size.
enum class Script { Normal, Super, Sub };

struct ParagraphFormat {
  ParagraphAlignment alignment = ParagraphAlignment::Left;
  int leftIndent = 0;       // twips from the left margin (RTF's \li)
  int firstLineIndent = 0;  // twips of the first line from the left indent (RTF's \fi)
  int rightIndent = 0;      // twips from the right margin (RTF's \ri)
  int spaceBefore = 0;      // twips above the paragraph (RTF's \sb)
  int spaceAfter = 0;       // twips below the paragraph (RTF's \sa)
  std::vector<int> tabs{};  // tab stops, twips from the left margin in rising order (RTF's \tx)
  ListKind list = ListKind::None;
  bool inTable = false;          // text of a table cell (RTF's \intbl)
  std::vector<int> cellEdges{};  // at a row's end: each cell's right edge, twips from the row's left (RTF's \cellx)
  friend bool operator==(const ParagraphFormat&, const ParagraphFormat&) = default;
};

struct RichFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int halfPoints = 24;       // the font size in half points (RTF's \fs)
  std::uint32_t colour = 0;  // a COLORREF (red in the low byte); 0 is black, the automatic colour
  bool strike = false;
  Script script = Script::Normal;
  std::optional<std::uint32_t> background{};  // the highlight behind the text, a COLORREF; none by default
  std::string face{};                         // the font face; empty for the document's own
  ParagraphFormat paragraph{};                // the format of the paragraph this text ends (see above)
  friend bool operator==(const RichFormat&, const RichFormat&) = default;
};

// The kinds of picture data rich text carries that the document keeps.
enum class PictureKind { Png, Jpeg, EnhancedMetafile, WindowsMetafile, DeviceIndependentBitmap };

struct RichPicture {
  PictureKind kind = PictureKind::Png;
  std::string bytes;  // the picture's data as the file holds it
  int mapping = 0;    // a Windows metafile's mapping mode, a bitmap's format (the number after RTF's kind word)
  int width = 0;      // the source size: pixels, or hundredths of a millimetre for a metafile (RTF's \picw, \pich)
  int height = 0;
  int goalWidth = 0;  // the size shown before scaling, in twips; 0 for the source size (\picwgoal, \pichgoal)
  int goalHeight = 0;
  int scaleX = 100;  // percent (\picscalex, \picscaley)
  int scaleY = 100;
  friend bool operator==(const RichPicture&, const RichPicture&) = default;
};

struct RichRun {
  std::string text;
  RichFormat format;
};

class RichDocument {
public:
  // Appends text in the format, joining the last run when its format is the same.
  void Append(std::string_view text, const RichFormat& format);
  // A bookmark at a character position (the end when beyond it); a later one of the same name wins.
  void SetBookmark(const std::string& name, std::size_t position);
  // The bookmark's position; false when there is none of that name (names compare exactly).
  bool Qry_Bookmark(const std::string& name, std::size_t& position) const;

  // Puts the other document's runs at a character position (the end when beyond it); bookmarks and
  // pictures at or after the position move with the text behind them, the other's own come along.
  void Insert(std::size_t position, const RichDocument& other);
  void Clear();

  // A header or footer of the kind; one of a kind already held replaces it.
  void SetSection(const std::string& kind, const RichDocument& section);
  // Removes `count` characters from a position; bookmarks and pictures inside them move to the
  // position (a picture is removed only with its whole document), those
  // after them move back with their text.
  void Erase(std::size_t position, std::size_t count);
  // Drops the characters before the position; the bookmarks and pictures at or after it move with
  // their text, those before it go.
  void DropBefore(std::size_t position);

  // A picture before the character at a position (at the end when beyond it); pictures at one place
  // keep the order they were added in.
  void AddPicture(std::size_t position, RichPicture picture);

  // The format of the character at a position (of the last character at or beyond the end; the
  // plain format for an empty document).
  RichFormat FormatAt(std::size_t position) const;

  const std::vector<RichRun>& Runs() const { return m_runs; }
  const std::map<std::string, std::size_t>& Bookmarks() const { return m_bookmarks; }
  const std::map<std::string, RichDocument>& Sections() const { return m_sections; }
  const std::multimap<std::size_t, RichPicture>& Pictures() const { return m_pictures; }
  // The text of every run in order, line and page breaks and row ends read as "\n" and cell ends as a
  // TAB (one character each, so positions stay the same).
  std::string PlainText() const;
  // The number of characters.
  std::size_t Length() const { return m_length; }
  bool Empty() const { return m_length == 0; }

private:
  // Splits the run holding the position so that a run starts there; the index of that run
  // (Runs().size() at the end).
  std::size_t SplitAt(std::size_t position);

  std::vector<RichRun> m_runs;
  std::map<std::string, std::size_t> m_bookmarks;
  std::map<std::string, RichDocument> m_sections;
  std::multimap<std::size_t, RichPicture> m_pictures;
  std::size_t m_length = 0;
};

}  // namespace richtext
