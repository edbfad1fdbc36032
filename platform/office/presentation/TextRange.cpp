#include "office/presentation/TextRange.h"

#include "gdi/text/TextMeasurer.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/Slide.h"
#include "office/presentation/SolidFill.h"
#include "office/presentation/TextLines.h"
#include "office/presentation/TextStyles.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

namespace office {
namespace {

// Characters laid out first when looking for the lines that fit: a page of narrative and more.
constexpr std::size_t kFirstStretch = 4096;
constexpr const char* kEmptyRunStyle = "<a:rPr lang=\"en-US\" dirty=\"0\"/>";
constexpr const char* kEmptyParagraphStyle = "<a:pPr/>";

// The children of run properties a fill (and a face) must come before, in the schema's order.
const std::vector<const char*> kAfterFill{"a:effectLst", "a:effectDag",  "a:highlight",      "a:uLnTx", "a:uLn",
                                          "a:uFillTx",   "a:uFill",      "a:latin",          "a:ea",    "a:cs",
                                          "a:sym",       "a:hlinkClick", "a:hlinkMouseOver", "a:rtl",   "a:extLst"};
const std::vector<const char*> kAfterLatin{"a:ea",  "a:cs",    "a:sym", "a:hlinkClick", "a:hlinkMouseOver",
                                           "a:rtl", "a:extLst"};

// Edits the element stored as XML text (made from `empty` when there is none) and stores it back.
void EditXmlText(std::string& text, const char* empty, const std::function<void(pugi::xml_node)>& edit)
{
  pugi::xml_document document;
  const std::string source = text.empty() ? std::string(empty) : text;
  document.load_buffer(source.data(), source.size());
  edit(document.document_element());
  text = XmlText(document.document_element());
}

// The child of the name, made before the first of `before` (or last) when there is none.
pugi::xml_node ChildBefore(pugi::xml_node parent, const char* name, const std::vector<const char*>& before)
{
  if (auto child = parent.child(name))
    return child;
  for (auto child : parent.children())
    for (const char* next : before)
      if (std::string_view(child.name()) == next)
        return parent.insert_child_before(name, child);
  return parent.append_child(name);
}

void SetAttribute(pugi::xml_node node, const char* name, const std::string& value)
{
  (node.attribute(name) ? node.attribute(name) : node.append_attribute(name)).set_value(value.c_str());
}

// Lower case of one character, for finding text whatever its case: ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic.
char32_t Folded(char32_t c)
{
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
    return c + 0x20;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F)
    return (c >= 0x139 && c <= 0x148) || c >= 0x179 ? (c % 2 == 1 ? c + 1 : c) : (c % 2 == 0 ? c + 1 : c);
  if ((c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
    return c + 0x20;
  if (c >= 0x400 && c <= 0x40F)
    return c + 0x50;
  return c;
}

char32_t CodePoint(std::string_view text)
{
  const auto lead = static_cast<unsigned char>(text[0]);
  if (text.size() == 1)
    return lead;
  char32_t value = lead & (0x7F >> text.size());
  for (std::size_t k = 1; k < text.size(); ++k)
    value = (value << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
  return value;
}

std::vector<char32_t> FoldedCharacters(const std::string& text)
{
  std::vector<char32_t> characters;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = Utf8Next(text, at);
    characters.push_back(Folded(CodePoint(std::string_view(text).substr(at, next - at))));
    at = next;
  }
  return characters;
}

// Whether [start, start + length) and the range [from, from + count) meet. An empty range meets the
// part holding its position; an empty part (the empty paragraph ending a text) meets a range that
// reaches it.
bool Meets(std::size_t start, std::size_t length, std::size_t from, std::size_t count)
{
  if (length == 0)
    return start >= from && start <= from + count;
  if (count == 0)
    return from >= start && from < start + length;
  return start < from + count && from < start + length;
}

TextStyles StylesOf(const TextHost& host)
{
  return TextStyles(*host.slide, host.shape, host.body);
}

// The text's first `count` characters.
TextBody LeadingText(const TextBody& text, std::size_t count)
{
  TextBody leading;
  leading.FirstParagraph() = text.FirstParagraph();
  leading.Units() = text.Slice(0, count);
  return leading;
}

std::vector<TextLine> LinesOf(const TextHost& host, const TextBody& text)
{
  return LayOutText(text, host.body.child("a:bodyPr"), StylesOf(host), host.width(), host.slide->Owner().TextLayout());
}

// The paragraphs as lines: each with its CR.
std::vector<TextLine> ParagraphsOf(const TextBody& text)
{
  std::vector<TextLine> paragraphs{{0, 0, 0}};
  for (std::size_t k = 0; k < text.Length(); ++k) {
    ++paragraphs.back().length;
    if (text.Units()[k].text[0] == kParagraphBreak)
      paragraphs.push_back({k + 1, 0, 0});
  }
  return paragraphs;
}

// Applies `edit` to the run properties of the range's characters, and to the end-of-paragraph
// properties where the range reaches the end of the text (what is typed there later takes them).
void EditRuns(const TextRange& range, const std::function<void(pugi::xml_node)>& edit)
{
  auto text = range.Read();
  const std::size_t end = std::min(range.From() + range.Length(), text.Length());
  for (std::size_t k = range.From(); k < end; ++k)
    if (auto& unit = text.Units()[k]; unit.text[0] != kParagraphBreak)
      EditXmlText(unit.runStyle, kEmptyRunStyle, edit);
  if (end == text.Length()) {
    EditXmlText(text.ParagraphAt(end).endProperties, "<a:endParaRPr lang=\"en-US\" dirty=\"0\"/>", edit);
  }
  range.Write(text);
}

// The font the range's first character is drawn with.
ResolvedFont FirstFont(const TextRange& range)
{
  const auto text = range.Read();
  return ResolveFont(StylesOf(range.Host()), text.ParagraphAt(range.From()), text.RunStyleAt(range.From()));
}

}  // namespace

std::string TextRange::Text() const
{
  return Read().Text(m_from, m_count);
}

void TextRange::SetText(const std::string& text)
{
  auto body = Read();
  const auto units = TextBody::UnitsOf(text, body.RunStyleAt(m_from), body.ParagraphAt(m_from));
  body.Splice(m_from, m_count, units);
  Write(body);
  m_count = units.size();
}

double TextRange::BoundHeight() const
{
  double height = 0;
  for (const auto& line : LinesOf(m_host, Read()))
    if (Meets(line.start, line.length, m_from, m_count))
      height += line.height;
  return height;
}

bool TextRange::KeepFittingLines(double height)
{
  auto body = Read();
  const std::size_t length = body.Length();
  // A stretch of the text laid out: its lines are the whole text's but for the last, which may be cut
  // short. It grows until a line past the height is one of the whole lines.
  std::size_t stretch = kFirstStretch;
  std::vector<TextLine> lines;
  std::size_t fitting = 0;
  while (true) {
    lines = LinesOf(m_host, LeadingText(body, std::min(stretch, length)));
    const std::size_t whole = stretch >= length ? lines.size() : lines.size() - 1;
    double sum = 0;
    fitting = 0;
    while (fitting < whole && sum + lines[fitting].height <= height)
      sum += lines[fitting++].height;
    if (stretch >= length && fitting == lines.size())
      return false;
    if (fitting < whole)
      break;
    stretch *= 2;
  }
  // The lines' heights estimate where to cut; the text left is what decides (a paragraph cut short
  // takes its space after, a break at the end an empty paragraph).
  const auto end = [&](std::size_t count) { return count == 0 ? 0 : lines[count - 1].start + lines[count - 1].length; };
  const auto heightOf = [&](std::size_t count) {
    double sum = 0;
    for (const auto& line : LinesOf(m_host, LeadingText(body, end(count))))
      sum += line.height;
    return sum;
  };
  while (fitting > 0 && heightOf(fitting) > height)
    --fitting;
  while (fitting + 1 < lines.size() && heightOf(fitting + 1) <= height)
    ++fitting;
  body.Splice(end(fitting), length, {});
  Write(body);
  m_from = 0;
  m_count = end(fitting);
  return true;
}

TextRange TextRange::Parts(int start, int length, bool lines) const
{
  const auto text = Read();
  const auto all = lines ? LinesOf(m_host, text) : ParagraphsOf(text);
  std::vector<TextLine> parts;
  for (const auto& part : all)
    if (Meets(part.start, part.length, m_from, m_count))
      parts.push_back(part);
  // -1 from the start is all of them; -1 long is one; the rest are held to what there is.
  const std::size_t first = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
  const std::size_t wanted = start < 1 ? parts.size() : length < 0 ? 1 : static_cast<std::size_t>(length);
  if (first >= parts.size())
    return TextRange(m_host, std::min(m_from + m_count, text.Length()), 0, 0);
  const std::size_t last = std::min(parts.size(), first + wanted);
  // Clipped to this range.
  const std::size_t from = std::max(parts[first].start, m_from);
  const std::size_t to = std::min(parts[last - 1].start + parts[last - 1].length, m_from + m_count);
  return TextRange(m_host, from, to > from ? to - from : 0, static_cast<int>(last - first));
}

TextRange TextRange::Lines(int start, int length) const
{
  return Parts(start, length, true);
}

TextRange TextRange::Paragraphs(int start, int length) const
{
  return Parts(start, length, false);
}

void TextRange::Delete()
{
  auto body = Read();
  body.Splice(m_from, m_count, {});
  Write(body);
  m_count = 0;
}

std::optional<TextRange> TextRange::Find(const std::string& text) const
{
  const auto haystack = FoldedCharacters(Text());
  const auto needle = FoldedCharacters(text);
  if (needle.empty())
    return std::nullopt;
  const auto found = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
  if (found == haystack.end())
    return std::nullopt;
  return TextRange(m_host, m_from + static_cast<std::size_t>(found - haystack.begin()), needle.size());
}

std::optional<TextRange> TextRange::Replace(const std::string& find, const std::string& replacement)
{
  auto found = Find(find);
  if (found)
    found->SetText(replacement);
  return found;
}

void TextRange::Copy() const
{
  m_host.slide->Owner().CopiedText() = Read().Slice(m_from, m_count);
}

void TextRange::Paste()
{
  auto body = Read();
  const auto copied = m_host.slide->Owner().CopiedText();
  body.Splice(m_from, m_count, copied);
  Write(body);
  m_count = copied.size();
}

std::uint32_t TextColor::RGB() const
{
  const auto text = m_range.Read();
  const auto styles = StylesOf(m_range.Host());
  pugi::xml_document document;
  const auto run = text.RunStyleAt(m_range.From());
  document.load_buffer(run.data(), run.size());
  if (const auto own = styles.Colour(document.document_element().child("a:solidFill")))
    return *own;
  // Else the level's default colour down the chain.
  pugi::xml_document paragraph;
  const auto& properties = text.ParagraphAt(m_range.From()).properties;
  paragraph.load_buffer(properties.data(), properties.size());
  for (auto level : styles.Levels(paragraph.document_element().attribute("lvl").as_int()))
    if (const auto colour = styles.Colour(level.child("a:defRPr").child("a:solidFill")))
      return *colour;
  return 0;
}

void TextColor::SetRGB(std::uint32_t colour)
{
  // The run's one fill choice becomes a solid RGB colour, a theme colour included.
  EditRuns(m_range, [&](pugi::xml_node run) {
    SolidColour(run, kAfterFill, colour).attribute("val").set_value(RgbText(colour).c_str());
  });
}

bool Font::Bold() const
{
  return FirstFont(m_range).bold;
}

void Font::SetBold(bool bold)
{
  EditRuns(m_range, [&](pugi::xml_node run) { SetAttribute(run, "b", bold ? "1" : "0"); });
}

double Font::Size() const
{
  return FirstFont(m_range).size;
}

void Font::SetSize(double points)
{
  // Hundredths of a point.
  EditRuns(m_range, [&](pugi::xml_node run) { SetAttribute(run, "sz", std::to_string(std::llround(points * 100))); });
}

std::string Font::Name() const
{
  return FirstFont(m_range).face;
}

void Font::SetName(const std::string& face)
{
  EditRuns(m_range,
           [&](pugi::xml_node run) { SetAttribute(ChildBefore(run, "a:latin", kAfterLatin), "typeface", face); });
}

int ParagraphFormat::Alignment() const
{
  const auto text = m_range.Read();
  pugi::xml_document document;
  const auto& properties = text.ParagraphAt(m_range.From()).properties;
  document.load_buffer(properties.data(), properties.size());
  // The chain's parts hold the inherited value: they live as long as it is read.
  const auto styles = StylesOf(m_range.Host());
  std::string_view alignment = document.document_element().attribute("algn").value();
  if (alignment.empty())
    for (auto level : styles.Levels(document.document_element().attribute("lvl").as_int()))
      if (const auto inherited = level.attribute("algn")) {
        alignment = inherited.value();
        break;
      }
  return alignment == "ctr" ? 2 : alignment == "r" ? 3 : alignment == "just" ? 4 : 1;
}

void ParagraphFormat::SetAlignment(int alignment)
{
  const char* value = alignment == 2 ? "ctr" : alignment == 3 ? "r" : alignment == 4 ? "just" : "l";
  auto text = m_range.Read();
  const auto edit = [&](ParagraphStyle& paragraph) {
    EditXmlText(paragraph.properties, kEmptyParagraphStyle,
                [&](pugi::xml_node properties) { SetAttribute(properties, "algn", value); });
  };
  // Every paragraph the range touches: the one it starts in and those begun inside it.
  for (const auto& paragraph : ParagraphsOf(text))
    if (Meets(paragraph.start, paragraph.length, m_range.From(), m_range.Length()))
      edit(paragraph.start == 0 ? text.FirstParagraph() : text.Units()[paragraph.start - 1].paragraph);
  m_range.Write(text);
}

}  // namespace office
