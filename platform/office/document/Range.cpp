/*
 * Turns character positions in a story into edits of its XML. A Range holds a handle to the story
 * node and two positions; Font and ParagraphFormat each hold a copy of the Range, so they change
 * the same document but do not follow later moves of the original. Text edits go through
 * ReplaceText or InsertDocumentFile, whose returned position updates the range. Formatting finds
 * its runs or paragraphs by position, then writes through PropertiesOf and OrderedProperty.
 * Getters report the first run or paragraph, while setters apply to all of them in the range.
 */
#include "office/document/Range.h"

#include "office/document/Document.h"
#include "office/document/FileInsertion.h"
#include "office/document/PropertyOrder.h"
#include "office/document/StoryEdits.h"
#include "office/document/StoryText.h"
#include "office/document/Tables.h"
#include "office/package/PackageError.h"
#include "office/presentation/SolidFill.h"

#include <array>
#include <string_view>

namespace office::docx {
namespace {

// Collapse tests for this value alone; any other direction collapses to the start.
constexpr int kCollapseEnd = 0;
constexpr int kPageBreak = 7;

// The alignments by number, as w:jc writes them.
constexpr std::array<std::string_view, 4> kAlignments{"left", "center", "right", "both"};

void SetAttribute(pugi::xml_node node, const char* name, const std::string& value)
{
  auto attribute = node.attribute(name);
  (attribute ? attribute : node.append_attribute(name)).set_value(value.c_str());
}

// Whether an on/off property is on: there, with no value or a true one.
bool On(pugi::xml_node property)
{
  if (!property)
    return false;
  // An element without w:val means on, so a bare w:b is bold; "0", "false" and "off" all read as
  // off.
  const std::string_view value = property.attribute("w:val").value();
  return value.empty() || value == "1" || value == "true" || value == "on";
}

}  // namespace

// An end before the start is raised to it: 5 and 3 give an empty range at 5.
Range::Range(Document& document, std::string part, pugi::xml_node story, int start, int end)
    : m_document(&document), m_part(std::move(part)), m_story(story), m_start(start), m_end(std::max(start, end))
{}

std::string Range::Text() const
{
  // The position map is built anew for each call, since the story may have been edited since the
  // last one.
  return StoryText(m_story).Text(m_start, m_end);
}

void Range::SetText(const std::string& text)
{
  m_end = ReplaceText(m_story, m_start, m_end, text);
}

Font Range::GetFont() const
{
  return Font(*this);
}

void Range::SetFont(const Font& font)
{
  // Copied into a document of its own first: the font may come from this very range, and the loop
  // below would delete the properties it still has to copy.
  pugi::xml_document copied;
  if (const auto properties = font.FirstRunProperties())
    copied.append_copy(properties);
  for (auto run : RunsIn(m_story, m_start, m_end)) {
    // The old properties go even when the font has none to give, which leaves the runs with no
    // direct formatting.
    run.remove_child("w:rPr");
    if (copied.first_child())
      run.prepend_copy(copied.first_child());
  }
}

void Range::SetBold(bool bold)
{
  GetFont().SetBold(bold);
}

ParagraphFormat Range::GetParagraphFormat() const
{
  return ParagraphFormat(*this);
}

Tables Range::GetTables() const
{
  return Tables(*this);
}

void Range::Collapse(int direction)
{
  if (direction == kCollapseEnd)
    m_start = m_end;
  else
    m_end = m_start;
}

void Range::InsertBreak(int type)
{
  if (type != kPageBreak)
    throw PackageError("The break kind " + std::to_string(type) + " cannot be inserted.");
  // Has to be read before the edit, which changes the story's length.
  const bool atEnd = m_start >= StoryText(m_story).Length();
  SetText("\f");
  // At the story's end the break took a paragraph of its own: the range stays at the end, after it.
  m_start = m_end = atEnd ? StoryText(m_story).Length() : m_end;
}

void Range::InsertFile(const std::filesystem::path& path)
{
  // If the insertion throws, neither position is assigned and the range stays as it was.
  m_start = m_end = InsertDocumentFile(*m_document, m_story, m_start, m_end, path);
}

pugi::xml_node Font::FirstRunProperties() const
{
  const StoryText map(m_range.Story());
  // Positions that belong to no run are skipped. The first run found decides, even if it has no
  // w:rPr; later runs are not tried. A collapsed range yields nothing.
  for (int position = m_range.Start(); position < std::min(m_range.End(), map.Length()); ++position)
    if (const auto run = map.RunOf(position))
      return run.child("w:rPr");
  return {};
}

std::uint32_t Font::Color() const
{
  const std::string value = FirstRunProperties().child("w:color").attribute("w:val").value();
  return value == "auto" ? 0 : ColourOfRgbText(value);
}

void Font::SetColor(std::uint32_t colour)
{
  for (auto run : RunsIn(m_range.Story(), m_range.Start(), m_range.End()))
    SetAttribute(OrderedProperty(PropertiesOf(run), "w:color"), "w:val", RgbText(colour));
}

bool Font::Bold() const
{
  // Looks at the run's own properties only, so bold that comes from a style reads as false.
  return On(FirstRunProperties().child("w:b"));
}

void Font::SetBold(bool bold)
{
  for (auto run : RunsIn(m_range.Story(), m_range.Start(), m_range.End())) {
    // w:b covers ordinary text and w:bCs complex scripts, so the two are kept in step.
    auto properties = PropertiesOf(run);
    // Written either way: the paragraph's style may be bold.
    for (const char* name : {"w:b", "w:bCs"})
      SetAttribute(OrderedProperty(properties, name), "w:val", bold ? "1" : "0");
  }
}

int ParagraphFormat::Alignment() const
{
  const auto paragraphs = ParagraphsIn(m_range.Story(), m_range.Start(), m_range.End());
  if (paragraphs.empty())
    return 0;
  // Missing elements give an empty value here, which falls through to 0 at the end, as does any
  // alignment not named below.
  const std::string_view value = paragraphs.front().child("w:pPr").child("w:jc").attribute("w:val").value();
  if (value == "center")
    return 1;
  if (value == "right" || value == "end")
    return 2;
  return value == "both" ? 3 : 0;
}

void ParagraphFormat::SetAlignment(int alignment)
{
  // Checked before the loop, so a refused value leaves every paragraph untouched.
  if (alignment < 0 || alignment >= static_cast<int>(kAlignments.size()))
    throw PackageError("The alignment " + std::to_string(alignment) + " cannot be set.");
  for (auto paragraph : ParagraphsIn(m_range.Story(), m_range.Start(), m_range.End())) {
    SetAttribute(OrderedProperty(PropertiesOf(paragraph), "w:jc"), "w:val",
                 std::string(kAlignments[static_cast<std::size_t>(alignment)]));
  }
}

}  // namespace office::docx
