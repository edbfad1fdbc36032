#include "ui/views/CTer.h"

#include "afx/CArchive.h"
#include "richtext/RichTextConverter.h"
#include "richtext/RtfRecord.h"
#include "richtext/RtfText.h"
#include "richtext/RtfWriter.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>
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

// One paragraph of the model: its pieces of text (line breaks as "\v") and the format that ends it.
struct Paragraph {
  std::vector<richtext::RichRun> pieces;
  richtext::RichFormat end;
  bool pageBreakBefore = false;
};

std::vector<Paragraph> ParagraphsOf(const richtext::RichDocument& document)
{
  std::vector<Paragraph> paragraphs(1);
  for (const richtext::RichRun& run : document.Runs()) {
    std::string_view text = run.text;
    while (!text.empty()) {
      const std::size_t end = text.find_first_of("\n\f");
      if (end == std::string_view::npos) {
        paragraphs.back().pieces.push_back({std::string(text), run.format});
        paragraphs.back().end = run.format;
        break;
      }
      if (end > 0)
        paragraphs.back().pieces.push_back({std::string(text.substr(0, end)), run.format});
      paragraphs.back().end = run.format;
      paragraphs.push_back({});
      paragraphs.back().pageBreakBefore = text[end] == '\f';
      paragraphs.back().end = run.format;
      text.remove_prefix(end + 1);
    }
  }
  return paragraphs;
}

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
  const wxRichTextParagraphLayoutBox& buffer = GetBuffer();
  bool first = true;
  richtext::RichFormat previousEnd;
  for (const wxRichTextObject* object : buffer.GetChildren()) {
    const auto* paragraph = wxDynamicCast(object, wxRichTextParagraph);
    if (paragraph == nullptr)
      continue;
    const wxRichTextAttr paragraphAttr = paragraph->GetCombinedAttributes(true);
    // The end of the paragraph before: a page break when this paragraph starts a page.
    if (!first)
      document.Append(paragraphAttr.HasPageBreak() ? "\f" : "\n", previousEnd);
    first = false;
    previousEnd = cter::FormatOf(paragraphAttr);
    for (const wxRichTextObject* child : paragraph->GetChildren()) {
      const auto* text = wxDynamicCast(child, wxRichTextPlainText);
      if (text == nullptr)
        continue;
      const richtext::RichFormat format = cter::FormatOf(paragraph->GetCombinedAttributes(text->GetAttributes()));
      document.Append(cter::ModelText(text->GetText()), format);
      previousEnd = format;
    }
  }
  for (const auto& [name, at] : m_bookmarks)
    document.SetBookmark(name, at);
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
  int number = 0;
  for (const cter::Paragraph& part : cter::ParagraphsOf(document)) {
    number = part.end.paragraph.list == richtext::ListKind::Numbered ? number + 1 : 0;
    const wxRichTextAttr paragraphAttr = cter::ParagraphAttr(part.end.paragraph, number, part.pageBreakBefore);
    auto* paragraph = new wxRichTextParagraph(&buffer, const_cast<wxRichTextAttr*>(&paragraphAttr));
    for (const richtext::RichRun& piece : part.pieces) {
      const wxRichTextAttr attr = cter::CharacterAttr(piece.format);
      paragraph->AppendChild(
          new wxRichTextPlainText(cter::ControlText(piece.text), paragraph, const_cast<wxRichTextAttr*>(&attr)));
    }
    // An empty paragraph still holds an empty text in its end's format, as the control keeps it.
    if (part.pieces.empty()) {
      const wxRichTextAttr attr = cter::CharacterAttr(part.end);
      paragraph->AppendChild(new wxRichTextPlainText(wxEmptyString, paragraph, const_cast<wxRichTextAttr*>(&attr)));
    }
    buffer.AppendChild(paragraph);
  }
  buffer.UpdateRanges();
  buffer.InvalidateHierarchy(wxRICHTEXT_ALL);
  m_bookmarks = document.Bookmarks();
  SetInsertionPoint(0);
  SelectNone();
  LayoutContent();
  Thaw();
  Refresh();
}
