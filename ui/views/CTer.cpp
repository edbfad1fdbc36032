#include "ui/views/CTer.h"

#include "afx/CArchive.h"
#include "gdi/text/TextMeasurer.h"
#include "richtext/RichTextConverter.h"
#include "richtext/RtfRecord.h"
#include "richtext/RtfText.h"
#include "richtext/RtfWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>

namespace cter {
namespace {

// The face and size the contents are written in as RTF.
constexpr const char* kFontFace = "Arial";
constexpr int kPointSize = 12;

// The control measures indentation in tenths of a millimetre, RTF in twips (1440 an inch, 254 tenths
// of a millimetre an inch); both round to the nearest unit.
int TwipsToTenthsMm(int twips)
{
  return static_cast<int>(std::lround(static_cast<double>(twips) * 254.0 / 1440.0));
}

int TenthsMmToTwips(long tenths)
{
  return static_cast<int>(std::lround(static_cast<double>(tenths) * 1440.0 / 254.0));
}

// A COLORREF has red in the low byte, then green, then blue.
wxColour ColourOf(std::uint32_t colour)
{
  return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

std::uint32_t ColorrefOf(const wxColour& colour)
{
  return static_cast<std::uint32_t>(colour.Red()) | (static_cast<std::uint32_t>(colour.Green()) << 8) |
         (static_cast<std::uint32_t>(colour.Blue()) << 16);
}

// Tab stops in the control's units.
wxArrayInt TabsOf(const std::vector<int>& twips)
{
  wxArrayInt tabs;
  for (const int at : twips)
    tabs.Add(TwipsToTenthsMm(at));
  return tabs;
}

// The pictures of the loaded text by the key their image in the control carries.
using PictureKeys = std::map<long, richtext::RichPicture>;

// The property that holds a table cell's right edge in twips, as the text gave it.
const wxString kCellEdge = "quenda-cell-edge";
// The property that holds a picture's key in the loaded text's pictures.
const wxString kPictureKey = "quenda-picture";
// The most rows a table of the control holds.
constexpr std::size_t kMaxTableRows = 1000;
// The most pixels of a picture the control decodes; a larger one shows as a placeholder.
constexpr std::uint64_t kMaxShownPixels = 40'000'000;
// The largest size a picture is shown in, in twips (22 inches, the widest page RTF knows).
constexpr int kMaxShownTwips = 31680;

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count)
{
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// The pixel size a PNG's header or a JPEG's frame header gives; none when the data has neither.
std::optional<std::uint64_t> PixelCount(const richtext::RichPicture& picture)
{
  const std::string_view bytes = picture.bytes;
  if (picture.kind == richtext::PictureKind::Png) {
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR")
      return std::nullopt;
    return std::uint64_t{BigEndian(bytes, 16, 4)} * BigEndian(bytes, 20, 4);
  }
  // JPEG: the segments after the start marker, up to a start of frame (C0 to CF but C4, C8 and CC).
  for (std::size_t at = 2; at + 9 <= bytes.size();) {
    if (static_cast<unsigned char>(bytes[at]) != 0xFF)
      return std::nullopt;
    const auto marker = static_cast<unsigned char>(bytes[at + 1]);
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
      return std::uint64_t{BigEndian(bytes, at + 5, 2)} * BigEndian(bytes, at + 7, 2);
    at += 2 + BigEndian(bytes, at + 2, 2);
  }
  return std::nullopt;
}

// The picture's data as the control keeps and shows it: PNG and JPEG data as they are when the
// toolkit reads them within the size it decodes; any other picture as a grey placeholder (its own data
// stays with the loaded text's pictures).
wxRichTextImageBlock BlockOfPicture(const richtext::RichPicture& picture)
{
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
    wxImage::AddHandler(new wxPNGHandler);
  if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr)
    wxImage::AddHandler(new wxJPEGHandler);
  wxRichTextImageBlock block;
  const bool shown = picture.kind == richtext::PictureKind::Png || picture.kind == richtext::PictureKind::Jpeg;
  const std::uint64_t pixels = shown ? PixelCount(picture).value_or(0) : 0;
  const wxBitmapType type = picture.kind == richtext::PictureKind::Png ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_JPEG;
  wxImage image;
  wxMemoryInputStream stream(picture.bytes.data(), picture.bytes.size());
  const wxLogNull quiet;  // a damaged picture shows as the placeholder, without a message
  if (pixels > 0 && pixels <= kMaxShownPixels && image.LoadFile(stream, type)) {
    auto* data = new unsigned char[picture.bytes.size()];
    std::memcpy(data, picture.bytes.data(), picture.bytes.size());
    block.SetData(data);
    block.SetDataSize(picture.bytes.size());
    block.SetImageType(type);
    return block;
  }
  wxImage placeholder(16, 16);
  placeholder.SetRGB(wxRect(0, 0, 16, 16), 192, 192, 192);
  block.MakeImageBlockDefaultQuality(placeholder, wxBITMAP_TYPE_PNG);
  return block;
}

// A picture the user put into the control: PNG and JPEG data as they are, any other made PNG.
std::optional<richtext::RichPicture> PictureOfBlock(wxRichTextImageBlock& block)
{
  if (!block.IsOk())
    return std::nullopt;
  richtext::RichPicture picture;
  if (block.GetImageType() == wxBITMAP_TYPE_PNG || block.GetImageType() == wxBITMAP_TYPE_JPEG) {
    picture.kind = block.GetImageType() == wxBITMAP_TYPE_PNG ? richtext::PictureKind::Png : richtext::PictureKind::Jpeg;
    picture.bytes.assign(reinterpret_cast<const char*>(block.GetData()), block.GetDataSize());
    return picture;
  }
  wxImage image;
  const wxLogNull quiet;
  wxMemoryOutputStream out;
  if (!block.Load(image) || !image.SaveFile(out, wxBITMAP_TYPE_PNG))
    return std::nullopt;
  picture.bytes.resize(out.GetSize());
  out.CopyTo(picture.bytes.data(), picture.bytes.size());
  return picture;
}

// The size a picture is shown in one way, in the control's tenths of a millimetre: its goal size, or
// its source size (pixels at 96 to the inch; a metafile's hundredths of a millimetre), scaled; none
// when the text gives neither.
std::optional<int> ShownSize(const richtext::RichPicture& picture, int goal, int source, int scale)
{
  const bool metafile =
      picture.kind == richtext::PictureKind::WindowsMetafile || picture.kind == richtext::PictureKind::EnhancedMetafile;
  const double twips = goal > 0 ? goal : metafile ? source * 1440.0 / 2540.0 : source * 15.0;
  if (twips <= 0)
    return std::nullopt;
  return TwipsToTenthsMm(static_cast<int>(std::clamp(twips * scale / 100.0, 15.0, double{kMaxShownTwips})));
}

wxRichTextAttr CharacterAttr(const richtext::RichFormat& format)
{
  wxRichTextAttr attr;
  attr.SetFontFaceName(format.face.empty() ? wxString(kFontFace) : wxString::FromUTF8(format.face));
  attr.SetFontWeight(format.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  attr.SetFontStyle(format.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  attr.SetFontUnderlined(format.underline);
  // The control keeps whole points: a half point rounds up.
  attr.SetFontPointSize(std::max(1, (format.halfPoints + 1) / 2));
  attr.SetTextColour(ColourOf(format.colour));
  if (format.background)
    attr.SetBackgroundColour(ColourOf(*format.background));
  int effects = format.strike ? wxTEXT_ATTR_EFFECT_STRIKETHROUGH : 0;
  switch (format.script) {
  case richtext::Script::Normal:
    break;
  case richtext::Script::Super:
    effects |= wxTEXT_ATTR_EFFECT_SUPERSCRIPT;
    break;
  case richtext::Script::Sub:
    effects |= wxTEXT_ATTR_EFFECT_SUBSCRIPT;
    break;
  }
  attr.SetTextEffects(effects);
  attr.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH | wxTEXT_ATTR_EFFECT_SUPERSCRIPT |
                          wxTEXT_ATTR_EFFECT_SUBSCRIPT);
  return attr;
}

wxRichTextAttr ParagraphAttr(const richtext::ParagraphFormat& paragraph, int number, bool pageBreak)
{
  wxRichTextAttr attr;
  switch (paragraph.alignment) {
  case richtext::ParagraphAlignment::Left:
    attr.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
    break;
  case richtext::ParagraphAlignment::Centre:
    attr.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    break;
  case richtext::ParagraphAlignment::Right:
    attr.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    break;
  case richtext::ParagraphAlignment::Justified:
    attr.SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED);
    break;
  }
  // RTF gives the left indentation of every line and the first line's offset from it; the control
  // the first line's indentation and the other lines' offset from that.
  attr.SetLeftIndent(TwipsToTenthsMm(paragraph.leftIndent + paragraph.firstLineIndent),
                     TwipsToTenthsMm(-paragraph.firstLineIndent));
  attr.SetRightIndent(TwipsToTenthsMm(paragraph.rightIndent));
  attr.SetParagraphSpacingBefore(TwipsToTenthsMm(paragraph.spaceBefore));
  attr.SetParagraphSpacingAfter(TwipsToTenthsMm(paragraph.spaceAfter));
  if (!paragraph.tabs.empty())
    attr.SetTabs(TabsOf(paragraph.tabs));
  switch (paragraph.list) {
  case richtext::ListKind::None:
    break;
  case richtext::ListKind::Bulleted:
    attr.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_STANDARD);
    attr.SetBulletName("standard/circle");
    break;
  case richtext::ListKind::Numbered:
    attr.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
    attr.SetBulletNumber(number);
    break;
  }
  if (pageBreak)
    attr.SetPageBreak();
  return attr;
}

richtext::RichFormat FormatOf(const wxRichTextAttr& attr)
{
  richtext::RichFormat format;
  format.bold = attr.HasFontWeight() && attr.GetFontWeight() >= wxFONTWEIGHT_BOLD;
  format.italic = attr.HasFontItalic() && attr.GetFontStyle() == wxFONTSTYLE_ITALIC;
  format.underline = attr.HasFontUnderlined() && attr.GetFontUnderlined();
  if (attr.HasFontPointSize())
    format.halfPoints = attr.GetFontSize() * 2;
  if (attr.HasTextColour() && attr.GetTextColour().IsOk())
    format.colour = ColorrefOf(attr.GetTextColour());
  if (attr.HasBackgroundColour() && attr.GetBackgroundColour().IsOk())
    format.background = ColorrefOf(attr.GetBackgroundColour());
  // The document's own face is the one the contents are written in.
  if (attr.HasFontFaceName() && attr.GetFontFaceName() != kFontFace)
    format.face = attr.GetFontFaceName().utf8_string();
  const int effects = attr.HasTextEffects() ? attr.GetTextEffects() & attr.GetTextEffectFlags() : 0;
  format.strike = (effects & wxTEXT_ATTR_EFFECT_STRIKETHROUGH) != 0;
  if (effects & wxTEXT_ATTR_EFFECT_SUPERSCRIPT)
    format.script = richtext::Script::Super;
  else if (effects & wxTEXT_ATTR_EFFECT_SUBSCRIPT)
    format.script = richtext::Script::Sub;
  auto& paragraph = format.paragraph;
  if (attr.HasAlignment()) {
    switch (attr.GetAlignment()) {
    case wxTEXT_ALIGNMENT_CENTRE:
      paragraph.alignment = richtext::ParagraphAlignment::Centre;
      break;
    case wxTEXT_ALIGNMENT_RIGHT:
      paragraph.alignment = richtext::ParagraphAlignment::Right;
      break;
    case wxTEXT_ALIGNMENT_JUSTIFIED:
      paragraph.alignment = richtext::ParagraphAlignment::Justified;
      break;
    default:
      paragraph.alignment = richtext::ParagraphAlignment::Left;
      break;
    }
  }
  if (attr.HasLeftIndent()) {
    paragraph.leftIndent = TenthsMmToTwips(attr.GetLeftIndent() + attr.GetLeftSubIndent());
    paragraph.firstLineIndent = -TenthsMmToTwips(attr.GetLeftSubIndent());
  }
  if (attr.HasRightIndent())
    paragraph.rightIndent = TenthsMmToTwips(attr.GetRightIndent());
  if (attr.HasParagraphSpacingBefore())
    paragraph.spaceBefore = TenthsMmToTwips(attr.GetParagraphSpacingBefore());
  if (attr.HasParagraphSpacingAfter())
    paragraph.spaceAfter = TenthsMmToTwips(attr.GetParagraphSpacingAfter());
  if (attr.HasTabs())
    for (const int tab : attr.GetTabs())
      paragraph.tabs.push_back(TenthsMmToTwips(tab));
  const int bullets = attr.HasBulletStyle() ? attr.GetBulletStyle() : 0;
  if (bullets & (wxTEXT_ATTR_BULLET_STYLE_STANDARD | wxTEXT_ATTR_BULLET_STYLE_SYMBOL | wxTEXT_ATTR_BULLET_STYLE_BITMAP))
    paragraph.list = richtext::ListKind::Bulleted;
  else if (bullets & (wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_LETTERS_UPPER |
                      wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER | wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER |
                      wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER))
    paragraph.list = richtext::ListKind::Numbered;
  return format;
}

// A piece of a paragraph: text in a format, or a picture.
struct Piece {
  std::string text;
  richtext::RichFormat format;
  const richtext::RichPicture* picture = nullptr;
};

// One paragraph of the model: its pieces (line breaks as "\v") and the format that ends it.
struct Paragraph {
  std::vector<Piece> pieces;
  richtext::RichFormat end;
  bool pageBreakBefore = false;
};

struct Row {
  std::vector<std::vector<Paragraph>> cells;  // each cell's paragraphs
  std::vector<int> edges;                     // each cell's right edge in twips
};

// A paragraph of the text, or a table when it has rows.
struct Block {
  Paragraph paragraph;
  std::vector<Row> rows;
};

// The document as the control holds it: paragraphs, and tables whose cells hold paragraphs, with the
// pictures among their pieces where they stand in the text.
class BlockBuilder {
public:
  explicit BlockBuilder(const richtext::RichDocument& document)
      : m_picture(document.Pictures().begin()), m_pictures(document.Pictures().end())
  {
    for (const richtext::RichRun& run : document.Runs())
      Add(run);
    if (m_inRow)
      EndRow({});
    Pictures(SIZE_MAX);
  }

  std::vector<Block> Take() { return std::move(m_blocks); }

private:
  void Add(const richtext::RichRun& run)
  {
    const bool table = run.format.paragraph.inTable;
    if (m_inRow && !table)
      EndRow({});
    std::string_view text = run.text;
    while (!text.empty()) {
      if (table && !m_inRow)
        StartRow();
      Pictures(m_position);
      const std::size_t nextPicture = m_picture != m_pictures ? m_picture->first : SIZE_MAX;
      std::size_t bytes = text.find_first_of(table ? "\n\f\x1F\x1E" : "\n\f");
      bytes = std::min(bytes, text.size());
      if (nextPicture > m_position && nextPicture - m_position < Utf8Length(text.substr(0, bytes)))
        bytes = Utf8Offset(text, nextPicture - m_position);
      if (bytes > 0) {
        Target().pieces.push_back({std::string(text.substr(0, bytes)), run.format});
        Target().end = run.format;
        m_position += Utf8Length(text.substr(0, bytes));
        text.remove_prefix(bytes);
        continue;
      }
      Break(text.front(), run.format);
      ++m_position;
      text.remove_prefix(1);
    }
  }

  void Break(char mark, const richtext::RichFormat& format)
  {
    Target().end = format;
    if (mark == richtext::kCellEnd) {
      m_blocks.back().rows.back().cells.emplace_back(1);
    } else if (mark == richtext::kRowEnd) {
      EndRow(format.paragraph.cellEdges);
    } else if (m_inRow) {
      m_blocks.back().rows.back().cells.back().emplace_back().end = format;
    } else {
      Block& next = m_blocks.emplace_back();
      next.paragraph.pageBreakBefore = mark == '\f';
      next.paragraph.end = format;
    }
  }

  // A row goes on the table before it, or starts a table in a paragraph of its own.
  void StartRow()
  {
    if (m_blocks.back().rows.empty() && !m_blocks.back().paragraph.pieces.empty())
      m_blocks.emplace_back();
    m_blocks.back().rows.push_back({{std::vector<Paragraph>(1)}, {}});
    m_inRow = true;
  }

  // The cell started after the last cell's end is no cell when nothing came into it.
  void EndRow(std::vector<int> edges)
  {
    Row& row = m_blocks.back().rows.back();
    const std::vector<Paragraph>& last = row.cells.back();
    if (row.cells.size() > 1 && last.size() == 1 && last.front().pieces.empty())
      row.cells.pop_back();
    row.edges = std::move(edges);
    m_inRow = false;
  }

  // The paragraph the text goes into: after a table, a new one.
  Paragraph& Target()
  {
    if (m_inRow)
      return m_blocks.back().rows.back().cells.back().back();
    if (!m_blocks.back().rows.empty())
      m_blocks.emplace_back();
    return m_blocks.back().paragraph;
  }

  void Pictures(std::size_t upTo)
  {
    for (; m_picture != m_pictures && m_picture->first <= upTo; ++m_picture)
      Target().pieces.push_back({{}, Target().end, &m_picture->second});
  }

  std::vector<Block> m_blocks = std::vector<Block>(1);
  bool m_inRow = false;
  std::size_t m_position = 0;
  std::multimap<std::size_t, richtext::RichPicture>::const_iterator m_picture;
  std::multimap<std::size_t, richtext::RichPicture>::const_iterator m_pictures;
};

wxString ControlText(const std::string& text)
{
  wxString out = wxString::FromUTF8(text.data(), text.size());
  out.Replace("\v", wxString(wxRichTextLineBreakChar));
  return out;
}

std::string ModelText(const wxString& text)
{
  wxString copy = text;
  copy.Replace(wxString(wxRichTextLineBreakChar), "\v");
  return copy.utf8_string();
}

// A search or replacement text: a control code stands for the character the model holds for it.
std::string Decoded(const std::string& text)
{
  if (text.size() != 2 || text[0] != '^')
    return text;
  switch (text[1]) {
  case 'p':
    return "\n";
  case 'l':
    return "\v";
  case 'm':
    return "\f";
  case 't':
    return "\t";
  default:
    return text;
  }
}

std::size_t CharacterCount(std::string_view text)
{
  return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string RawText(const richtext::RichDocument& document)
{
  std::string text;
  for (const richtext::RichRun& run : document.Runs())
    text += run.text;
  return text;
}

std::optional<richtext::RichPicture> PictureOf(const wxRichTextImage& image, const PictureKeys& pictures)
{
  // A picture that was loaded comes back as it was; one the user put in is kept as its data.
  if (image.GetProperties().HasProperty(kPictureKey)) {
    const auto found = pictures.find(image.GetProperties().GetPropertyLong(kPictureKey));
    if (found != pictures.end())
      return found->second;
  }
  return PictureOfBlock(const_cast<wxRichTextImage&>(image).GetImageBlock());
}

void AppendTable(const wxRichTextTable& table, const PictureKeys& pictures, richtext::RichDocument& document);

void AppendContents(const wxRichTextParagraphLayoutBox& box, bool inTable, const PictureKeys& pictures,
                    richtext::RichDocument& document)
{
  bool first = true;
  bool afterTable = false;  // a table's last row ended the paragraph before
  richtext::RichFormat previousEnd;
  for (const wxRichTextObject* object : box.GetChildren()) {
    const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(object);
    if (paragraph == nullptr)
      continue;
    const wxRichTextAttr paragraphAttr = paragraph->GetCombinedAttributes(true);
    // The end of the paragraph before: a page break when this paragraph starts a page.
    if (!first && !afterTable)
      document.Append(paragraphAttr.HasPageBreak() ? "\f" : "\n", previousEnd);
    first = false;
    afterTable = false;
    previousEnd = FormatOf(paragraphAttr);
    previousEnd.paragraph.inTable = inTable;
    for (const wxRichTextObject* child : paragraph->GetChildren()) {
      if (const auto* table = dynamic_cast<const wxRichTextTable*>(child)) {
        AppendTable(*table, pictures, document);
        afterTable = true;
      } else if (const auto* image = dynamic_cast<const wxRichTextImage*>(child)) {
        if (std::optional<richtext::RichPicture> picture = PictureOf(*image, pictures))
          document.AddPicture(document.Length(), std::move(*picture));
      } else if (const auto* text = dynamic_cast<const wxRichTextPlainText*>(child)) {
        richtext::RichFormat format = FormatOf(paragraph->GetCombinedAttributes(text->GetAttributes()));
        format.paragraph.inTable = inTable;
        document.Append(ModelText(text->GetText()), format);
        previousEnd = format;
      }
    }
  }
}

void AppendTable(const wxRichTextTable& table, const PictureKeys& pictures, richtext::RichDocument& document)
{
  for (int row = 0; row < table.GetRowCount(); ++row) {
    // The row's cells are those it was loaded with (they carry their edges) and any later one the
    // user has written in.
    std::vector<int> edges;
    int cells = 0;
    for (int column = 0; column < table.GetColumnCount(); ++column) {
      const wxRichTextCell* cell = table.GetCell(row, column);
      if (cell == nullptr)
        continue;
      if (cell->GetProperties().HasProperty(kCellEdge)) {
        edges.push_back(static_cast<int>(cell->GetProperties().GetPropertyLong(kCellEdge)));
        cells = column + 1;
      } else if (!cell->GetText().empty()) {
        cells = column + 1;
      }
    }
    richtext::RichFormat end;
    for (int column = 0; column < std::max(cells, 1); ++column) {
      const wxRichTextCell* cell = table.GetCell(row, column);
      if (cell != nullptr)
        AppendContents(*cell, true, pictures, document);
      end = document.FormatAt(document.Length());
      end.paragraph.inTable = true;
      end.paragraph.cellEdges.clear();
      document.Append(std::string(1, richtext::kCellEnd), end);
    }
    end.paragraph.cellEdges = std::move(edges);
    document.Append(std::string(1, richtext::kRowEnd), end);
  }
}

wxRichTextImage* MakeImage(const richtext::RichPicture& picture, wxRichTextObject* parent, const wxRichTextAttr& attr,
                           PictureKeys& pictures)
{
  const long key = static_cast<long>(pictures.size());
  pictures.emplace(key, picture);
  auto* image = new wxRichTextImage(BlockOfPicture(picture), parent, const_cast<wxRichTextAttr*>(&attr));
  image->GetProperties().SetProperty(kPictureKey, key);
  if (const std::optional<int> width = ShownSize(picture, picture.goalWidth, picture.width, picture.scaleX))
    image->GetAttributes().GetTextBoxAttr().GetWidth().SetValue(*width, wxTEXT_ATTR_UNITS_TENTHS_MM);
  if (const std::optional<int> height = ShownSize(picture, picture.goalHeight, picture.height, picture.scaleY))
    image->GetAttributes().GetTextBoxAttr().GetHeight().SetValue(*height, wxTEXT_ATTR_UNITS_TENTHS_MM);
  return image;
}
void AddParagraph(wxRichTextParagraphLayoutBox& box, const Paragraph& part, int& number, PictureKeys& pictures)
{
  number = part.end.paragraph.list == richtext::ListKind::Numbered ? number + 1 : 0;
  const wxRichTextAttr paragraphAttr = ParagraphAttr(part.end.paragraph, number, part.pageBreakBefore);
  auto* paragraph = new wxRichTextParagraph(&box, const_cast<wxRichTextAttr*>(&paragraphAttr));
  bool text = false;
  for (const Piece& piece : part.pieces) {
    const wxRichTextAttr attr = CharacterAttr(piece.format);
    if (piece.picture != nullptr) {
      paragraph->AppendChild(MakeImage(*piece.picture, paragraph, attr, pictures));
      continue;
    }
    paragraph->AppendChild(
        new wxRichTextPlainText(ControlText(piece.text), paragraph, const_cast<wxRichTextAttr*>(&attr)));
    text = true;
  }
  // A paragraph without text still holds an empty text in its end's format, as the control keeps it.
  if (!text) {
    const wxRichTextAttr attr = CharacterAttr(part.end);
    paragraph->AppendChild(new wxRichTextPlainText(wxEmptyString, paragraph, const_cast<wxRichTextAttr*>(&attr)));
  }
  box.AppendChild(paragraph);
}

void AddTable(wxRichTextParagraphLayoutBox& box, std::span<const Row> rows, PictureKeys& pictures)
{
  std::size_t columns = 1;
  for (const Row& row : rows)
    columns = std::max(columns, row.cells.size());
  const wxRichTextAttr paragraphAttr = ParagraphAttr(richtext::ParagraphFormat(), 0, false);
  auto* paragraph = new wxRichTextParagraph(&box, const_cast<wxRichTextAttr*>(&paragraphAttr));
  auto* table = new wxRichTextTable(paragraph);
  table->CreateTable(static_cast<int>(rows.size()), static_cast<int>(columns));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    int left = 0;
    for (std::size_t c = 0; c < columns; ++c) {
      wxRichTextCell* cell = table->GetCell(static_cast<int>(r), static_cast<int>(c));
      cell->DeleteChildren();
      int number = 0;
      if (c < row.cells.size())
        for (const Paragraph& part : row.cells[c])
          AddParagraph(*cell, part, number, pictures);
      else
        AddParagraph(*cell, Paragraph(), number, pictures);
      if (c < row.edges.size()) {
        cell->GetProperties().SetProperty(kCellEdge, static_cast<long>(row.edges[c]));
        cell->GetAttributes().GetTextBoxAttr().GetWidth().SetValue(std::max(1, TwipsToTenthsMm(row.edges[c] - left)),
                                                                   wxTEXT_ATTR_UNITS_TENTHS_MM);
        left = row.edges[c];
      }
    }
  }
  paragraph->AppendChild(table);
  box.AppendChild(paragraph);
}

}  // namespace
}  // namespace cter

bool CTer::Create(long style, const wxRect& rect, wxWindow* parent, int id)
{
  // wx window ids stop below 32767: a framework id beyond (the first pane's, 59648) is kept in the
  // window's name in decimal, as the frame names its other children.
  const bool wxId = id >= 0 && id < 32767;
  if (!wxRichTextCtrl::Create(parent, wxId ? id : wxID_ANY, wxEmptyString, rect.GetPosition(), rect.GetSize(),
                              style != 0 ? style : DefaultWindowStyle()))
    return false;
  if (!wxId)
    SetName(std::to_string(id));
  return true;
}

long CTer::DefaultWindowStyle() const
{
  return wxRE_MULTILINE | wxBORDER_SIMPLE;
}

long CTerEx::DefaultWindowStyle() const
{
  return wxRE_MULTILINE | wxBORDER_SIMPLE | wxVSCROLL | wxWANTS_CHARS;
}

void CTer::Clear()
{
  if (!HasWindow())
    return;
  Freeze();
  wxRichTextCtrl::Clear();
  m_bookmarks.clear();
  m_sections.clear();
  Thaw();
}

void CTer::SetRtfText(const std::string& text)
{
  if (!HasWindow())
    return;
  if (wxString::FromUTF8(text.substr(0, 5)).Lower() == "{\\rtf") {
    Load(richtext::ReadRtfDocument(text));
    return;
  }
  Clear();
  richtext::RichDocument plain;
  plain.Append(richtext::NormalizeLineEnds(text), richtext::RichFormat());
  Load(plain);
}

void CTer::InsertText(const std::string& text, const std::string& place)
{
  if (!HasWindow())
    return;
  richtext::RichDocument document = Document();
  std::size_t at = document.Length();
  std::string where = place;
  if (place == "start")
    at = 0;
  else if (place != "end" && !document.Qry_Bookmark(place, at))
    where = "end";
  richtext::RichDocument inserted;
  if (richtext::IsRtf(text)) {
    inserted = richtext::ReadRtfDocument(text);
    if (where == "end")
      at = document.Length();
  } else {
    const std::string plain = richtext::NormalizeLineEnds(text);
    const richtext::RichFormat format = document.FormatAt(at);
    inserted.Append(where == "start" ? plain + "\n" : where == "end" ? "\n" + plain : plain, format);
  }
  document.Insert(at, inserted);
  Load(document);
  SetInsertionPoint(static_cast<long>(at + inserted.Length()));
  MarkDirty();
}

std::string CTer::GetRtfContents() const
{
  if (!HasWindow())
    return {};
  return richtext::RichDocumentToRtf(Document(), cter::kFontFace, cter::kPointSize);
}

std::string CTer::GetRtfText()
{
  if (!HasWindow())
    return {};
  SelectAll();
  return Document().PlainText();
}

void CTer::SelectAll()
{
  if (!HasWindow())
    return;
  SetSelection(0, GetLastPosition());
  Refresh();
}

void CTer::ReplaceAll(const std::string& find, const std::string& replacement)
{
  if (!HasWindow())
    return;
  const std::string search = cter::Decoded(find);
  const std::string replaceBy = cter::Decoded(replacement);
  if (search.empty())
    return;
  richtext::RichDocument document = Document();
  bool replaced = false;
  // The search goes on after each replacement, so that a replacement holding the search text does
  // not make it find its own result again without end.
  std::size_t fromByte = 0;
  for (;;) {
    const std::string text = cter::RawText(document);
    const std::size_t found = text.find(search, fromByte);
    if (found == std::string::npos)
      break;
    const std::size_t at = cter::CharacterCount(std::string_view(text).substr(0, found));
    richtext::RichDocument by;
    by.Append(replaceBy, document.FormatAt(at));
    document.Erase(at, cter::CharacterCount(search));
    document.Insert(at, by);
    fromByte = found + replaceBy.size();
    replaced = true;
  }
  if (!replaced)
    return;
  Load(document);
  MarkDirty();
}

void CTer::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    richtext::WriteRtfRecord(ar, GetRtfContents());
    if (HasWindow())
      DiscardEdits();
    return;
  }
  const std::string rtf = richtext::ReadRtfRecord(ar);
  if (!HasWindow())
    return;
  SetRtfText(rtf);
  DiscardEdits();
}

richtext::RichDocument CTer::Document() const
{
  richtext::RichDocument document;
  cter::AppendContents(GetBuffer(), false, m_pictures, document);
  for (const auto& [name, at] : m_bookmarks)
    document.SetBookmark(name, at);
  for (const auto& [kind, section] : m_sections)
    document.SetSection(kind, section);
  return document;
}

void CTer::Load(const richtext::RichDocument& document)
{
  if (!HasWindow())
    return;
  Freeze();
  wxRichTextBuffer& buffer = GetBuffer();
  buffer.ResetAndClearCommands();
  buffer.DeleteChildren();
  m_pictures.clear();
  int number = 0;
  for (const cter::Block& block : cter::BlockBuilder(document).Take()) {
    if (block.rows.empty()) {
      cter::AddParagraph(buffer, block.paragraph, number, m_pictures);
      continue;
    }
    // The control lays a table out as a grid of its longest row's width: a long table goes in as
    // tables of at most kMaxTableRows rows, which follow each other as the rows did.
    for (std::size_t first = 0; first < block.rows.size(); first += cter::kMaxTableRows)
      cter::AddTable(buffer,
                     std::span(block.rows).subspan(first, std::min(cter::kMaxTableRows, block.rows.size() - first)),
                     m_pictures);
    number = 0;
  }
  buffer.UpdateRanges();
  buffer.InvalidateHierarchy(wxRICHTEXT_ALL);
  m_bookmarks = document.Bookmarks();
  m_sections = document.Sections();
  SetInsertionPoint(0);
  SelectNone();
  LayoutContent();
  Thaw();
  Refresh();
}

void CTer::ShowMarks(bool shown)
{
  m_marksShown = shown;
  if (HasWindow())
    Refresh();
}

const wxColour& CTer::MarksColour()
{
  // A muted blue apart from any text colour a narrative is likely to use.
  static const wxColour colour(64, 112, 176);
  return colour;
}

void CTer::PaintAboveContent(wxDC& dc)
{
  if (!m_marksShown)
    return;
  // Only the part of the text in the window: the marks of a long text are not all placed on each paint.
  const wxRect area(GetLogicalPoint(wxPoint(0, 0)), GetClientSize());
  dc.SetTextForeground(MarksColour());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  DrawMarks(dc, GetBuffer(), area);
}

void CTer::DrawMarks(wxDC& dc, wxRichTextParagraphLayoutBox& box, const wxRect& area)
{
  wxRichTextDrawingContext context(&GetBuffer());
  // The sign centred over the span from the left to the right edge, on the line at the top.
  const auto draw = [&](const wxString& sign, int left, int right, int top, int height) {
    const wxSize size = dc.GetTextExtent(sign);
    dc.DrawText(sign, left + (right - left - size.x) / 2, top + (height - size.y) / 2);
  };
  for (wxRichTextObject* object : box.GetChildren()) {
    auto* paragraph = dynamic_cast<wxRichTextParagraph*>(object);
    if (paragraph == nullptr || !paragraph->GetRect().Intersects(area))
      continue;
    for (wxRichTextObject* child : paragraph->GetChildren()) {
      if (auto* table = dynamic_cast<wxRichTextTable*>(child)) {
        for (int row = 0; row < table->GetRowCount(); ++row)
          for (int column = 0; column < table->GetColumnCount(); ++column)
            if (wxRichTextCell* cell = table->GetCell(row, column))
              DrawMarks(dc, *cell, area);
        continue;
      }
      const auto* text = dynamic_cast<const wxRichTextPlainText*>(child);
      if (text == nullptr)
        continue;
      dc.SetFont(paragraph->GetCombinedAttributes(text->GetAttributes()).GetFont());
      const wxString& characters = text->GetText();
      long position = text->GetRange().GetStart();
      for (auto c = characters.begin(); c != characters.end(); ++c, ++position) {
        const wxString sign = *c == ' '                       ? wxString(L"\u00B7")
                              : *c == '\t'                    ? wxString(L"\u2192")
                              : *c == wxRichTextLineBreakChar ? wxString(L"\u21B5")
                                                              : wxString();
        if (sign.empty())
          continue;
        // The control places the caret after a character: its right edge, and the left one from the
        // character before (or the line's start).
        wxPoint right;
        int height = 0;
        if (!box.FindPosition(dc, context, position, right, &height, false))
          continue;
        wxPoint left = right;
        int leftHeight = 0;
        const wxRichTextLine* line = box.GetLineAtPosition(position);
        if (position == paragraph->GetRange().GetStart() ||
            !box.FindPosition(dc, context, position - 1, left, &leftHeight, false) || left.y != right.y)
          left.x = line != nullptr ? line->GetAbsolutePosition().x : right.x;
        if (*c == wxRichTextLineBreakChar)
          right.x = left.x + dc.GetTextExtent(sign).x;
        draw(sign, left.x, right.x, right.y, height);
      }
    }
    // The paragraph's mark after the end of its last line.
    if (const wxRichTextLine* last = paragraph->GetLines().empty() ? nullptr : paragraph->GetLines().back()) {
      dc.SetFont(paragraph->GetCombinedAttributes().GetFont());
      const wxString mark(L"\u00B6");
      const wxPoint at = last->GetAbsolutePosition();
      const int left = at.x + last->GetSize().x + 1;
      draw(mark, left, left + dc.GetTextExtent(mark).x, at.y, last->GetSize().y);
    }
  }
}
