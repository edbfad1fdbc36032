#include "office/presentation/TextBody.h"

#include "gdi/text/TextMeasurer.h"
#include "markup/XmlCarried.h"

#include <sstream>
#include <string_view>

namespace office {
namespace {

// A run's characters as units; control characters that would read as breaks become spaces, so the
// separators stay the model's own.
void AppendRunText(std::vector<TextUnit>& units, std::string_view text, const std::string& style)
{
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = Utf8Next(text, at);
    std::string character(text.substr(at, next - at));
    if (character == "\r" || character == "\n" || character == "\v")
      character = " ";
    units.push_back({std::move(character), style, {}});
    at = next;
  }
}

// Run properties and end-of-paragraph properties hold the same attributes and children: one becomes
// the other by its element's name.
std::string Renamed(std::string xml, std::string_view from, std::string_view to)
{
  for (const auto& [old, renamed] : {std::pair{"<" + std::string(from), "<" + std::string(to)},
                                     std::pair{"</" + std::string(from) + ">", "</" + std::string(to) + ">"}})
    if (const auto found = xml.find(old); found != std::string::npos)
      xml.replace(found, old.size(), renamed);
  return xml;
}

bool IsRun(pugi::xml_node element)
{
  const std::string_view name = element.name();
  return name == "a:r" || name == "a:fld";
}

}  // namespace

std::string XmlText(pugi::xml_node element)
{
  if (!element)
    return {};
  std::ostringstream out;
  element.print(out, "", pugi::format_raw);
  return out.str();
}

pugi::xml_node AppendXmlText(pugi::xml_node parent, const std::string& text)
{
  if (text.empty())
    return {};
  parent.append_buffer(text.data(), text.size());
  return parent.last_child();
}

TextBody TextBody::Read(pugi::xml_node body)
{
  TextBody text;
  // One unit per character at most per byte: reserved at once, a long text's units are not moved as
  // they grow.
  std::size_t bytes = 0;
  for (auto paragraph : body.children("a:p"))
    for (auto child : paragraph.children())
      bytes += 1 + std::string_view(child.child("a:t").text().get()).size();
  text.m_units.reserve(bytes);
  bool first = true;
  for (auto paragraph : body.children("a:p")) {
    ParagraphStyle style{XmlText(paragraph.child("a:pPr")), XmlText(paragraph.child("a:endParaRPr"))};
    // A run without text holds what is typed into its paragraph when the paragraph does not say.
    for (auto child : paragraph.children())
      if (IsRun(child) && style.endProperties.empty() && !*child.child("a:t").text().get())
        style.endProperties = Renamed(XmlText(child.child("a:rPr")), "a:rPr", "a:endParaRPr");
    if (first)
      text.m_first = style;
    else
      text.m_units.push_back({std::string(1, kParagraphBreak), {}, style});
    first = false;
    for (auto child : paragraph.children()) {
      if (IsRun(child))
        AppendRunText(text.m_units, child.child("a:t").text().get(), XmlText(child.child("a:rPr")));
      else if (std::string_view(child.name()) == "a:br")
        text.m_units.push_back({std::string(1, kLineBreak), XmlText(child.child("a:rPr")), {}});
    }
  }
  return text;
}

void TextBody::Write(pugi::xml_node body) const
{
  while (auto paragraph = body.child("a:p"))
    body.remove_child(paragraph);
  const auto begin = [&](const ParagraphStyle& style) {
    auto paragraph = body.append_child("a:p");
    AppendXmlText(paragraph, style.properties);
    return paragraph;
  };
  const ParagraphStyle* style = &m_first;
  auto paragraph = begin(*style);
  pugi::xml_node run;
  std::string runText;
  std::string runStyle;
  // Writes the run collected so far.
  const auto flush = [&] {
    if (runText.empty())
      return;
    auto element = paragraph.append_child("a:r");
    AppendXmlText(element, runStyle);
    element.append_child("a:t").text().set(runText.c_str());
    runText.clear();
  };
  for (const auto& unit : m_units) {
    if (unit.text[0] == kParagraphBreak) {
      flush();
      AppendXmlText(paragraph, style->endProperties);
      style = &unit.paragraph;
      paragraph = begin(*style);
    } else if (unit.text[0] == kLineBreak) {
      flush();
      AppendXmlText(paragraph.append_child("a:br"), unit.runStyle);
    } else {
      if (unit.runStyle != runStyle)
        flush();
      runStyle = unit.runStyle;
      runText += unit.text;
    }
  }
  flush();
  AppendXmlText(paragraph, style->endProperties);
}

std::string TextBody::Text(std::size_t from, std::size_t count) const
{
  std::string text;
  for (std::size_t k = from; k < m_units.size() && k - from < count; ++k)
    text += m_units[k].text;
  return text;
}

std::vector<TextUnit> TextBody::Slice(std::size_t from, std::size_t count) const
{
  from = std::min(from, m_units.size());
  count = std::min(count, m_units.size() - from);
  return {m_units.begin() + static_cast<std::ptrdiff_t>(from),
          m_units.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

void TextBody::Splice(std::size_t from, std::size_t count, const std::vector<TextUnit>& insertion)
{
  from = std::min(from, m_units.size());
  count = std::min(count, m_units.size() - from);
  const auto at = m_units.begin() + static_cast<std::ptrdiff_t>(from);
  m_units.erase(at, at + static_cast<std::ptrdiff_t>(count));
  m_units.insert(m_units.begin() + static_cast<std::ptrdiff_t>(from), insertion.begin(), insertion.end());
}

std::vector<TextUnit> TextBody::UnitsOf(const std::string& text, const std::string& runStyle,
                                        const ParagraphStyle& paragraph)
{
  std::vector<TextUnit> units;
  units.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = Utf8Next(text, at);
    const std::string_view character = std::string_view(text).substr(at, next - at);
    if (character == "\r" || character == "\n") {
      // CR LF is one break.
      if (character == "\r" && text.compare(next, 1, "\n") == 0)
        ++at;
      units.push_back({std::string(1, kParagraphBreak), {}, paragraph});
    } else if (character.size() == 1 && character[0] == kLineBreak) {
      units.push_back({std::string(character), runStyle, {}});
    } else {
      // The part is XML: a character it cannot carry would make the whole slide unreadable.
      units.push_back({markup::XmlCarried(character), runStyle, {}});
    }
    at = Utf8Next(text, at);
  }
  return units;
}

void TextBody::Clear()
{
  const std::string style = RunStyleAt(0);
  m_units.clear();
  if (!style.empty())
    m_first.endProperties = Renamed(style, "a:rPr", "a:endParaRPr");
}

std::string TextBody::RunStyleAt(std::size_t at) const
{
  // The character's own, else the nearest run character before it, else after it.
  for (std::size_t k = std::min(at + 1, m_units.size()); k-- > 0;)
    if (m_units[k].text[0] != kParagraphBreak)
      return m_units[k].runStyle;
  for (const auto& unit : m_units)
    if (unit.text[0] != kParagraphBreak)
      return unit.runStyle;
  // No run at all: what the paragraph's end was formatted with.
  return Renamed(ParagraphAt(at).endProperties, "a:endParaRPr", "a:rPr");
}

const ParagraphStyle& TextBody::ParagraphAt(std::size_t at) const
{
  for (std::size_t k = std::min(at, m_units.size()); k-- > 0;)
    if (m_units[k].text[0] == kParagraphBreak)
      return m_units[k].paragraph;
  return m_first;
}

}  // namespace office
