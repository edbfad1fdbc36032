#include "richtext/RtfText.h"

#include "afx/Codepage.h"
#include "richtext/RichDocument.h"

#include <algorithm>
#include <array>
#include <boost/locale/utf.hpp>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace richtext {

namespace {

// Destinations whose content is not document text.
constexpr std::array<std::string_view, 32> kSkippedDestinations = {"fonttbl",      "colortbl",
                                                                   "stylesheet",   "info",
                                                                   "pict",         "object",
                                                                   "header",       "headerl",
                                                                   "headerr",      "headerf",
                                                                   "footer",       "footerl",
                                                                   "footerr",      "footerf",
                                                                   "footnote",     "fldinst",
                                                                   "listtable",    "listoverridetable",
                                                                   "rsidtbl",      "generator",
                                                                   "themedata",    "colorschememapping",
                                                                   "latentstyles", "datastore",
                                                                   "xmlnstbl",     "revtbl",
                                                                   "filetbl",      "pn",
                                                                   "pntext",       "listtext",
                                                                   "nonshppict",   "nonesttables"};

}  // namespace

bool IsSectionKind(std::string_view word)
{
  constexpr std::array<std::string_view, 8> kKinds = {"header", "headerl", "headerr", "headerf",
                                                      "footer", "footerl", "footerr", "footerf"};
  return std::ranges::find(kKinds, word) != kKinds.end();
}

namespace {

bool IsSkippedDestination(std::string_view word)
{
  return std::ranges::find(kSkippedDestinations, word) != kSkippedDestinations.end();
}

std::string Utf8Of(std::uint32_t code)
{
  std::string out;
  boost::locale::utf::utf_traits<char>::encode(code, std::back_inserter(out));
  return out;
}

// The largest font size kept, in half points: larger sizes in a file are taken as this one.
constexpr int kMaxHalfPoints = 3276;
// The largest indentation kept either way, in twips (22 inches, the widest page RTF knows).
constexpr int kMaxIndent = 31680;
// The most tab stops a paragraph keeps; a file asking for more has its later ones dropped.
constexpr std::size_t kMaxTabs = 64;
// The longest font name kept, in bytes (names in files are at most 31 characters).
constexpr std::size_t kMaxFontName = 128;
// The most cells a table row keeps (as many as word processors make); the text of later cells joins
// the last one kept, each after a TAB.
constexpr std::size_t kMaxCells = 63;
// The largest picture kept, in bytes of its data; a larger one is dropped whole.
constexpr std::size_t kMaxPictureBytes = 16u << 20;
// The largest picture size and scale kept: 22 inches in twips, and a hundred times.
constexpr int kMaxPictureTwips = 31680;
constexpr int kMaxPictureScale = 10000;

int HexValue(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

class RtfReader {
public:
  explicit RtfReader(std::string_view rtf) : m_in(rtf) {}

  RichDocument Read()
  {
    while (m_pos < m_in.size()) {
      char c = m_in[m_pos++];
      switch (c) {
      case '{':
        m_groups.push_back(m_state);
        m_state.destinationPending = true;
        m_state.ignorable = false;
        break;
      case '}': {
        FlushHighSurrogate();
        if (m_state.bookmark)
          m_doc.SetBookmark(m_bookmarkName, m_doc.Length());
        if (m_state.picture && m_groups.size() == m_pictureDepth)
          EndPicture();
        if (m_section && m_groups.size() == m_sectionDepth)
          EndSection();
        const bool listDefinition = m_state.listDefinition;
        if (!m_groups.empty()) {
          m_state = m_groups.back();
          m_groups.pop_back();
        }
        // A list definition ("{\*\pn ...}") sets the list of the paragraph around it.
        if (listDefinition)
          m_state.format.paragraph.list = m_listKind;
        break;
      }
      case '\\':
        ReadControl();
        break;
      case '\r':
      case '\n':
        break;
      default:
        m_state.destinationPending = false;
        if (m_state.colourTable && c == ';')
          EndColour();
        EmitChar(static_cast<unsigned char>(c), false);
        break;
      }
    }
    FlushHighSurrogate();
    if (m_section)
      EndSection();
    if (m_rowOpen)
      EndRow();
    return std::move(m_doc);
  }

private:
  struct State {
    bool skip = false;                // inside a destination that holds no document text
    bool destinationPending = false;  // the group has just opened: its first word may name a destination
    bool ignorable = false;           // "\*" seen at the group's start
    bool bookmark = false;            // inside a bookmark's start: the text is its name
    bool colourTable = false;         // inside the colour table
    bool listDefinition = false;      // inside a paragraph's list definition (\pn)
    bool fontTable = false;           // inside the font table: the text is a font's name
    bool picture = false;             // inside a picture: its own group's text is the picture's data in hex
    int fallbackLength = 1;           // \ucN
    RichFormat format;                // the character format of the text
  };

  // Text of the document, or of the bookmark name being read.
  void Output(std::string_view text)
  {
    if (m_state.bookmark) {
      m_bookmarkName += text;
      return;
    }
    if (m_state.format.paragraph.inTable) {
      if (m_joinNext)
        m_doc.Append("\t", m_state.format);
      m_joinNext = false;
      m_cellOpen = m_rowOpen = true;
    } else if (m_rowOpen) {
      EndRow();  // a table ends with the text after it, whether its last row was ended or not
    }
    m_doc.Append(text, m_state.format);
  }

  // Outputs one character of the document, or swallows it while a \uN fallback is pending.
  void EmitChar(unsigned char byte, bool fromHex)
  {
    if (m_fallbackToSkip > 0) {
      --m_fallbackToSkip;
      return;
    }
    if (m_state.fontTable) {
      FontNameChar(byte, fromHex);
      return;
    }
    if (m_state.picture) {
      if (m_groups.size() == m_pictureDepth)
        PictureDigit(byte);
      return;
    }
    if (m_state.skip)
      return;
    FlushHighSurrogate();
    if (fromHex || byte >= 0x80)
      Output(Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1)));
    else
      Output(std::string(1, static_cast<char>(byte)));
  }

  void EmitText(std::string_view text)
  {
    m_fallbackToSkip = 0;
    if (m_state.skip)
      return;
    FlushHighSurrogate();
    Output(text);
  }

  void EmitUnicode(int value)
  {
    std::uint32_t unit = static_cast<std::uint32_t>(value < 0 ? value + 65536 : value) & 0xFFFF;
    m_fallbackToSkip = m_state.fallbackLength;
    if (m_state.skip)
      return;
    if (unit >= 0xD800 && unit < 0xDC00) {
      FlushHighSurrogate();
      m_highSurrogate = unit;
      return;
    }
    if (unit >= 0xDC00 && unit < 0xE000) {
      if (m_highSurrogate != 0) {
        Output(Utf8Of(0x10000 + ((m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00)));
        m_highSurrogate = 0;
      } else {
        Output(Utf8Of(0xFFFD));
      }
      return;
    }
    FlushHighSurrogate();
    Output(Utf8Of(unit));
  }

  // A high surrogate without its low half stands for an unreadable character.
  void FlushHighSurrogate()
  {
    if (m_highSurrogate != 0) {
      Output(Utf8Of(0xFFFD));
      m_highSurrogate = 0;
    }
  }

  void ReadControl()
  {
    if (m_pos >= m_in.size())
      return;
    char c = m_in[m_pos];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++m_pos;
      ReadControlSymbol(c);
      return;
    }
    std::size_t start = m_pos;
    while (m_pos < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in[m_pos])))
      ++m_pos;
    std::string_view word = m_in.substr(start, m_pos - start);
    bool hasParam = false;
    long long param = 0;
    bool negative = false;
    if (m_pos < m_in.size() && m_in[m_pos] == '-' && m_pos + 1 < m_in.size() &&
        std::isdigit(static_cast<unsigned char>(m_in[m_pos + 1])))
    {
      negative = true;
      ++m_pos;
    }
    while (m_pos < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in[m_pos]))) {
      hasParam = true;
      if (param < 100000000)
        param = param * 10 + (m_in[m_pos] - '0');
      ++m_pos;
    }
    if (negative)
      param = -param;
    if (m_pos < m_in.size() && m_in[m_pos] == ' ')
      ++m_pos;
    ControlWord(word, hasParam, static_cast<int>(param));
  }

  void ReadControlSymbol(char c)
  {
    switch (c) {
    case '\'': {
      int high = m_pos < m_in.size() ? HexValue(m_in[m_pos]) : -1;
      int low = m_pos + 1 < m_in.size() ? HexValue(m_in[m_pos + 1]) : -1;
      if (high < 0 || low < 0)
        return;
      m_pos += 2;
      m_state.destinationPending = false;
      EmitChar(static_cast<unsigned char>(high * 16 + low), true);
      return;
    }
    case '*':
      m_state.ignorable = true;
      return;
    case '\r':
    case '\n':
      NonTextWord();
      EmitText("\n");
      return;
    case '~':
      NonTextWord();
      EmitText("\xC2\xA0");
      return;
    case '_':
      NonTextWord();
      EmitText("-");
      return;
    case '-':
      return;
    default:  // \\, \{, \} and any other escaped character stand for themselves
      m_state.destinationPending = false;
      EmitChar(static_cast<unsigned char>(c), false);
      return;
    }
  }

  // A control word that is not the group's first: the group is no destination any more.
  void NonTextWord() { m_state.destinationPending = false; }

  void ControlWord(std::string_view word, bool hasParam, int param)
  {
    bool first = m_state.destinationPending;
    m_state.destinationPending = false;
    if (m_state.picture) {
      PictureWord(word, hasParam, param);
      return;
    }
    if (first && IsSectionKind(word) && !m_state.skip && !m_section) {
      StartSection(word);
      return;
    }
    if (first && word == "pict" && !m_state.skip) {
      m_state.skip = true;
      m_state.picture = true;
      m_pictureDepth = m_groups.size();
      m_picture = RichPicture();
      m_pictureKnown = false;
      m_pictureDropped = false;
      m_pictureHigh = -1;
      return;
    }
    if (first && m_state.ignorable && word == "bkmkstart") {
      m_state.bookmark = true;
      m_bookmarkName.clear();
      return;
    }
    if (first && word == "colortbl") {
      m_state.skip = true;
      m_state.colourTable = true;
      return;
    }
    if (first && word == "fonttbl") {
      m_state.skip = true;
      m_state.fontTable = true;
      return;
    }
    if (m_state.fontTable && word == "f") {
      m_fontNumber = hasParam ? param : 0;
      m_fontName.clear();
      return;
    }
    if (first && word == "pn") {
      m_state.skip = true;
      m_state.listDefinition = true;
      m_listKind = ListKind::Bulleted;
      return;
    }
    if (m_state.colourTable && ColourPart(word, param))
      return;
    if (m_state.listDefinition) {
      ListLevel(word);
      return;
    }
    if (first && (IsSkippedDestination(word) || m_state.ignorable)) {
      // "\*" marks a destination a reader may skip when it does not know it; the field result, the
      // shape text and the picture of newer writers (whose older form, \nonshppict, is skipped) are
      // the only ones read here.
      if (!(m_state.ignorable && (word == "fldrslt" || word == "shptxt" || word == "shppict")))
        m_state.skip = true;
      // A font's other names and its classification ("{\*\falt ...}", "{\*\panose ...}") are no
      // part of its name.
      m_state.fontTable = false;
      return;
    }
    if (word == "deff") {
      m_defaultFont = hasParam ? param : 0;
      return;
    }
    if (word == "bin") {
      if (hasParam && param > 0)
        m_pos = std::min(m_in.size(), m_pos + static_cast<std::size_t>(param));
      return;
    }
    if (word == "uc") {
      if (hasParam && param >= 0)
        m_state.fallbackLength = param;
      return;
    }
    if (word == "u") {
      if (hasParam)
        EmitUnicode(param);
      return;
    }
    if (Format(word, hasParam, param) || ParagraphWord(word, hasParam, param) || TableWord(word, hasParam, param))
      return;
    if (word == "par" || word == "sect")
      EmitText("\n");
    else if (word == "line")
      EmitText("\v");
    else if (word == "page")
      EmitText("\f");
    else if (word == "tab" || word == "nestcell")
      EmitText("\t");
    else if (word == "nestrow")
      EmitText("\n");
    else if (word == "emdash")
      EmitText("\xE2\x80\x94");
    else if (word == "endash")
      EmitText("\xE2\x80\x93");
    else if (word == "bullet")
      EmitText("\xE2\x80\xA2");
    else if (word == "lquote")
      EmitText("\xE2\x80\x98");
    else if (word == "rquote")
      EmitText("\xE2\x80\x99");
    else if (word == "ldblquote")
      EmitText("\xE2\x80\x9C");
    else if (word == "rdblquote")
      EmitText("\xE2\x80\x9D");
    else if (m_fallbackToSkip > 0)
      --m_fallbackToSkip;  // a control word in the fallback counts as one character
  }

  // The character format words: bold, italic, underline, strike (a parameter of 0 turns them off),
  // raised and lowered text, the font size in half points, the font face, the text and highlight
  // colours and the plain format. False for any other word.
  bool Format(std::string_view word, bool hasParam, int param)
  {
    RichFormat& format = m_state.format;
    const bool on = !hasParam || param != 0;
    if (word == "b")
      format.bold = on;
    else if (word == "i")
      format.italic = on;
    else if (word == "strike")
      format.strike = on;
    else if (word == "super")
      format.script = Script::Super;
    else if (word == "sub")
      format.script = Script::Sub;
    else if (word == "nosupersub")
      format.script = Script::Normal;
    else if (word == "f")
      format.face = FaceOf(hasParam ? param : 0);
    else if (word == "highlight" || word == "cb" || word == "chcbpat")
      format.background = TableColour(hasParam ? param : 0);
    else if (word == "ul")
      format.underline = on;
    else if (word == "ulnone")
      format.underline = false;
    else if (word == "fs")
      format.halfPoints = hasParam && param > 0 ? std::min(param, kMaxHalfPoints) : RichFormat().halfPoints;
    else if (word == "cf")
      format.colour = TableColour(hasParam ? param : 0).value_or(0);
    else if (word == "plain")
      format = RichFormat{.paragraph = format.paragraph};
    else
      return false;
    return true;
  }

  // The paragraph format words: \pard back to the plain paragraph, the alignments, the left,
  // first-line and right indentation, the space above and below, the tab stops and a list of the newer form (\lsN,
  // whose kind stands in a list table that is not read: such a list is taken as bulleted). False for any other word.
  bool ParagraphWord(std::string_view word, bool hasParam, int param)
  {
    ParagraphFormat& paragraph = m_state.format.paragraph;
    const int indent = std::clamp(hasParam ? param : 0, -kMaxIndent, kMaxIndent);
    if (word == "pard")
      paragraph = ParagraphFormat();
    else if (word == "ql")
      paragraph.alignment = ParagraphAlignment::Left;
    else if (word == "qc")
      paragraph.alignment = ParagraphAlignment::Centre;
    else if (word == "qr")
      paragraph.alignment = ParagraphAlignment::Right;
    else if (word == "qj")
      paragraph.alignment = ParagraphAlignment::Justified;
    else if (word == "li")
      paragraph.leftIndent = indent;
    else if (word == "fi")
      paragraph.firstLineIndent = indent;
    else if (word == "ri")
      paragraph.rightIndent = indent;
    else if (word == "sb")
      paragraph.spaceBefore = std::max(indent, 0);
    else if (word == "sa")
      paragraph.spaceAfter = std::max(indent, 0);
    else if (word == "tx")
      AddTab(paragraph.tabs, std::max(indent, 0));
    else if (word == "ls")
      paragraph.list = hasParam && param > 0 ? ListKind::Bulleted : ListKind::None;
    else if (word == "intbl")
      paragraph.inTable = true;
    else
      return false;
    return true;
  }

  // The table words: a row's definition and its cell edges, and the ends of cells and rows. A cell or
  // row end outside a table reads as a TAB or a paragraph end. A nested table's cells and rows are
  // read as TABs and paragraphs of the cell around it. False for any other word.
  bool TableWord(std::string_view word, bool hasParam, int param)
  {
    if (word == "trowd") {
      m_rowEdges.clear();
    } else if (word == "cellx") {
      if (m_rowEdges.size() < kMaxCells)
        m_rowEdges.push_back(std::clamp(hasParam ? param : 0, -kMaxIndent, kMaxIndent));
    } else if (word == "cell") {
      if (m_state.skip)
        return true;
      if (!m_state.format.paragraph.inTable)
        EmitText("\t");
      else
        EndCell();
    } else if (word == "row") {
      if (m_state.skip)
        return true;
      if (m_rowOpen || m_state.format.paragraph.inTable) {
        EndRow();
        // Writers start each row's paragraphs anew: the text after a row's end is outside the table
        // until \intbl comes again.
        m_state.format.paragraph.inTable = false;
      } else {
        EmitText("\n");
      }
    } else {
      return false;
    }
    return true;
  }

  // A cell's end; beyond the most cells a row keeps, the next cell's text joins the last kept one.
  void EndCell()
  {
    m_fallbackToSkip = 0;
    FlushHighSurrogate();
    if (m_cellsInRow + 1 < kMaxCells) {
      AppendTableMark(kCellEnd);
      ++m_cellsInRow;
      m_cellOpen = false;
    } else {
      m_cellOpen = m_joinNext = true;
    }
  }

  // A row's end, after the end of its last cell when that has not come (a row always has a cell).
  void EndRow()
  {
    if (m_cellOpen || m_cellsInRow == 0)
      AppendTableMark(kCellEnd);
    AppendTableMark(kRowEnd);
    m_cellsInRow = 0;
    m_cellOpen = m_joinNext = m_rowOpen = false;
  }

  // A cell or row end in the format of the text, as table text; a row's end carries its cell edges.
  void AppendTableMark(char mark)
  {
    RichFormat format = m_state.format;
    format.paragraph.inTable = true;
    if (mark == kRowEnd)
      format.paragraph.cellEdges = m_rowEdges;
    m_doc.Append(std::string(1, mark), format);
    m_rowOpen = mark != kRowEnd;
  }

  // A header or footer is read as a document of its own, in the plain format; the text's document
  // waits until its group ends.
  void StartSection(std::string_view kind)
  {
    if (m_rowOpen)
      EndRow();
    FlushHighSurrogate();
    m_section = true;
    m_sectionDepth = m_groups.size();
    m_sectionKind = kind;
    m_text = std::exchange(m_doc, RichDocument());
    m_state.format = RichFormat();
  }

  void EndSection()
  {
    if (m_rowOpen)
      EndRow();
    FlushHighSurrogate();
    RichDocument section = std::exchange(m_doc, std::move(m_text));
    m_doc.SetSection(m_sectionKind, section);
    m_text = RichDocument();
    m_section = false;
  }

  // The words of a picture's own group: its kind, sizes and scale, and data given as \binN; those of
  // the groups inside it (its properties) are passed over.
  void PictureWord(std::string_view word, bool hasParam, int param)
  {
    const bool own = m_groups.size() == m_pictureDepth;
    if (word == "bin") {
      const std::size_t count = hasParam && param > 0 ? std::min(m_in.size() - m_pos, std::size_t(param)) : 0;
      if (own)
        PictureBytes(m_in.substr(m_pos, count));
      m_pos += count;
      return;
    }
    if (!own)
      return;
    const int value = hasParam ? param : 0;
    const auto kind = [&](PictureKind k) {
      m_picture.kind = k;
      m_picture.mapping = value;
      m_pictureKnown = true;
    };
    if (word == "pngblip")
      kind(PictureKind::Png);
    else if (word == "jpegblip")
      kind(PictureKind::Jpeg);
    else if (word == "emfblip")
      kind(PictureKind::EnhancedMetafile);
    else if (word == "wmetafile")
      kind(PictureKind::WindowsMetafile);
    else if (word == "dibitmap")
      kind(PictureKind::DeviceIndependentBitmap);
    else if (word == "picw")
      m_picture.width = std::clamp(value, 0, 1 << 24);
    else if (word == "pich")
      m_picture.height = std::clamp(value, 0, 1 << 24);
    else if (word == "picwgoal")
      m_picture.goalWidth = std::clamp(value, 0, kMaxPictureTwips);
    else if (word == "pichgoal")
      m_picture.goalHeight = std::clamp(value, 0, kMaxPictureTwips);
    else if (word == "picscalex")
      m_picture.scaleX = std::clamp(value, 1, kMaxPictureScale);
    else if (word == "picscaley")
      m_picture.scaleY = std::clamp(value, 1, kMaxPictureScale);
  }

  // A hex digit of the picture's data; blanks and other characters between them are passed over.
  void PictureDigit(unsigned char byte)
  {
    const int digit = HexValue(static_cast<char>(byte));
    if (digit < 0)
      return;
    if (m_pictureHigh < 0) {
      m_pictureHigh = digit;
      return;
    }
    const char value = static_cast<char>(m_pictureHigh * 16 + digit);
    m_pictureHigh = -1;
    PictureBytes(std::string_view(&value, 1));
  }

  void PictureBytes(std::string_view bytes)
  {
    if (m_picture.bytes.size() + bytes.size() > kMaxPictureBytes) {
      m_pictureDropped = true;
      return;
    }
    m_picture.bytes += bytes;
  }

  // The picture's group ends: a picture of a kind the document keeps stands where the text has come
  // to; one of another kind, without data or too large is dropped.
  void EndPicture()
  {
    if (m_pictureKnown && !m_pictureDropped && !m_picture.bytes.empty())
      m_doc.AddPicture(m_doc.Length(), std::move(m_picture));
    m_picture = RichPicture();
  }

  // A tab stop in its place among the others; one standing already or beyond the most kept is dropped.
  static void AddTab(std::vector<int>& tabs, int at)
  {
    const auto place = std::ranges::lower_bound(tabs, at);
    if ((place != tabs.end() && *place == at) || tabs.size() >= kMaxTabs)
      return;
    tabs.insert(place, at);
  }

  // The colour of an entry of the colour table; none for the automatic colour (entry 0) and for an
  // entry the table does not have.
  std::optional<std::uint32_t> TableColour(int index) const
  {
    if (index <= 0 || static_cast<std::size_t>(index) >= m_colours.size())
      return std::nullopt;
    return m_colours[static_cast<std::size_t>(index)];
  }

  // The face of a font of the font table; empty for the document's own font and for a font the table
  // does not have.
  std::string FaceOf(int number) const
  {
    const auto font = m_fonts.find(number);
    return number == m_defaultFont || font == m_fonts.end() ? std::string() : font->second;
  }

  // A character of a font's name; a ";" ends it.
  void FontNameChar(unsigned char byte, bool fromHex)
  {
    if (byte == ';' && !fromHex) {
      m_fonts[m_fontNumber] = m_fontName;
      m_fontName.clear();
      return;
    }
    if (m_fontName.size() < kMaxFontName)
      m_fontName += Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1));
  }

  // A colour table entry's red, green or blue part; false for any other word.
  bool ColourPart(std::string_view word, int param)
  {
    const auto part = static_cast<std::uint32_t>(std::clamp(param, 0, 255));
    if (word == "red")
      m_colour = (m_colour & 0xFFFF00u) | part;
    else if (word == "green")
      m_colour = (m_colour & 0xFF00FFu) | (part << 8);
    else if (word == "blue")
      m_colour = (m_colour & 0x00FFFFu) | (part << 16);
    else
      return false;
    return true;
  }

  // A ";" ends a colour table entry; an entry without parts is the automatic colour (black).
  void EndColour()
  {
    m_colours.push_back(m_colour);
    m_colour = 0;
  }

  // The level words of a list definition: a bullet level, or a numbered one in any numbering style.
  void ListLevel(std::string_view word)
  {
    if (word == "pnlvlblt")
      m_listKind = ListKind::Bulleted;
    else if (word == "pnlvlbody" || word == "pndec" || word == "pnucrm" || word == "pnlcrm" || word == "pnucltr" ||
             word == "pnlcltr")
      m_listKind = ListKind::Numbered;
  }

  std::string_view m_in;
  std::size_t m_pos = 0;
  RichDocument m_doc;
  std::string m_bookmarkName;
  State m_state;
  std::vector<State> m_groups;
  int m_fallbackToSkip = 0;
  std::uint32_t m_highSurrogate = 0;
  std::vector<std::uint32_t> m_colours;  // the colour table's entries, in order
  std::map<int, std::string> m_fonts;    // the font table's faces by number
  int m_defaultFont = 0;                 // \deffN: the font of text that names none
  int m_fontNumber = 0;                  // the font table entry being read
  std::string m_fontName;                // and its name so far
  std::uint32_t m_colour = 0;            // the colour table entry being read
  ListKind m_listKind = ListKind::None;  // the list the current list definition gives
  std::vector<int> m_rowEdges;           // the cell edges of the table row being defined
  std::size_t m_cellsInRow = 0;          // the cells of the current row ended so far
  bool m_cellOpen = false;               // the current row has a cell whose end has not come
  bool m_joinNext = false;               // a cell beyond the most kept ended: the next text joins the last
  bool m_rowOpen = false;                // the document's text ends inside a table row
  RichPicture m_picture;                 // the picture being read
  std::size_t m_pictureDepth = 0;        // the group depth of its own group
  bool m_pictureKnown = false;           // its kind is one the document keeps
  bool m_pictureDropped = false;         // its data went beyond the most kept
  int m_pictureHigh = -1;                // the first hex digit of a byte, until the second comes
  bool m_section = false;                // a header or footer is being read into m_doc
  std::size_t m_sectionDepth = 0;        // the group depth of its own group
  std::string m_sectionKind;             // its word
  RichDocument m_text;                   // the text's document meanwhile
};

}  // namespace

bool IsRtf(std::string_view text)
{
  return text.substr(0, 5) == "{\\rtf";
}

RichDocument ReadRtfDocument(std::string_view rtf)
{
  return RtfReader(rtf).Read();
}

std::string RtfToPlainText(std::string_view rtf)
{
  return ReadRtfDocument(rtf).PlainText();
}

}  // namespace richtext
