/*
 * Edits a text held as formatted runs, with bookmarks and pictures kept beside it by character
 * position. Insert, DropBefore and Erase share one pattern: clamp the position, have SplitAt put a
 * run boundary there, add or remove whole runs, then shift the bookmarks and pictures and correct
 * m_length. These parts must change together, or positions no longer match the text. Positions
 * count characters while run text is stored as bytes, so Utf8Length and Utf8Offset stand between
 * the two.
 */
#include "richtext/RichDocument.h"

#include "gdi/text/TextMeasurer.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace richtext {

namespace {

// The pictures placed anew: each position through `move`, those it gives no place dropped; pictures
// at one place keep their order.
template <typename Move>
void MovePictures(std::multimap<std::size_t, RichPicture>& pictures, Move move)
{
  // A multimap's keys cannot be changed in place, so the map is built anew. The end is the right
  // hint because the callers' moves never reverse the order of two positions, and it keeps
  // pictures at equal positions in sequence.
  std::multimap<std::size_t, RichPicture> moved;
  for (auto& [at, picture] : pictures)
    if (const std::optional<std::size_t> to = move(at))
      moved.emplace_hint(moved.end(), *to, std::move(picture));
  pictures = std::move(moved);
}

}  // namespace

void RichDocument::Append(std::string_view text, const RichFormat& format)
{
  // Keeps empty runs out of the list.
  if (text.empty())
    return;
  if (!m_runs.empty() && m_runs.back().format == format)
    m_runs.back().text += text;
  else
    m_runs.push_back({std::string(text), format});
  m_length += Utf8Length(text);
}

void RichDocument::SetBookmark(const std::string& name, std::size_t position)
{
  // A bookmark may stand at m_length itself, just after the last character.
  m_bookmarks[name] = std::min(position, m_length);
}

void RichDocument::AddPicture(std::size_t position, RichPicture picture)
{
  m_pictures.emplace(std::min(position, m_length), std::move(picture));
}

bool RichDocument::Qry_Bookmark(const std::string& name, std::size_t& position) const
{
  const auto found = m_bookmarks.find(name);
  if (found == m_bookmarks.end())
    return false;
  position = found->second;
  return true;
}

std::size_t RichDocument::SplitAt(std::size_t position)
{
  std::size_t start = 0;
  for (std::size_t index = 0; index < m_runs.size(); ++index) {
    const std::size_t length = Utf8Length(m_runs[index].text);
    // On a boundary nothing is split, so no empty run arises. With runs "abc" and "de", position 3
    // returns 1 unchanged, while position 4 cuts "de" into "d" and "e" and returns 2.
    if (position == start)
      return index;
    if (position < start + length) {
      // The run's tail from the position becomes a run of its own after it.
      const std::size_t cut = Utf8Offset(m_runs[index].text, position - start);
      // The tail is copied before the erase below cuts it off; both halves keep the same format.
      RichRun tail{m_runs[index].text.substr(cut), m_runs[index].format};
      m_runs[index].text.erase(cut);
      m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(tail));
      return index + 1;
    }
    start += length;
  }
  return m_runs.size();
}

void RichDocument::Insert(std::size_t position, const RichDocument& other)
{
  position = std::min(position, m_length);
  const std::size_t index = SplitAt(position);
  m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(index), other.m_runs.begin(), other.m_runs.end());
  // Shifts the existing bookmarks before the other's are added, which would otherwise be moved as
  // well. Inserting 3 characters at 2 takes a bookmark at 2 to 5 and leaves one at 1. On a shared
  // name the other's position wins.
  for (auto& [name, at] : m_bookmarks)
    if (at >= position)
      at += other.m_length;
  for (const auto& [name, at] : other.m_bookmarks)
    m_bookmarks[name] = position + at;
  // The other's pictures go before those already at the position, which move on with their text.
  MovePictures(m_pictures,
               [&](std::size_t at) -> std::optional<std::size_t> { return at >= position ? at + other.m_length : at; });
  for (const auto& [at, picture] : other.m_pictures)
    m_pictures.emplace(position + at, picture);
  m_length += other.m_length;
}

void RichDocument::DropBefore(std::size_t position)
{
  position = std::min(position, m_length);
  const std::size_t index = SplitAt(position);
  m_runs.erase(m_runs.begin(), m_runs.begin() + static_cast<std::ptrdiff_t>(index));
  // Must come before the subtraction: positions are unsigned, and one below the cut would wrap
  // round to a huge value.
  std::erase_if(m_bookmarks, [&](const auto& mark) { return mark.second < position; });
  for (auto& [name, at] : m_bookmarks)
    at -= position;
  MovePictures(m_pictures, [&](std::size_t at) -> std::optional<std::size_t> {
    return at < position ? std::nullopt : std::optional(at - position);
  });
  m_length -= position;
}

void RichDocument::Erase(std::size_t position, std::size_t count)
{
  position = std::min(position, m_length);
  // Clamped against what is left after the position, so position + count below cannot overflow,
  // however large the count passed in.
  count = std::min(count, m_length - position);
  if (count == 0)
    return;
  // The lower position is split first: the second split falls at or after it and so leaves this
  // index valid.
  const std::size_t first = SplitAt(position);
  const std::size_t last = SplitAt(position + count);
  m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(first), m_runs.begin() + static_cast<std::ptrdiff_t>(last));
  // Erasing 3 characters at 2 leaves 1 at 1, takes 4 to 2 and 7 to 4.
  const auto moved = [&](std::size_t at) {
    return at <= position ? at : at < position + count ? position : at - count;
  };
  for (auto& [name, at] : m_bookmarks)
    at = moved(at);
  MovePictures(m_pictures, [&](std::size_t at) -> std::optional<std::size_t> { return moved(at); });
  m_length -= count;
  // The runs on either side of the gap join when their formats are the same.
  if (first > 0 && first < m_runs.size() && m_runs[first - 1].format == m_runs[first].format) {
    m_runs[first - 1].text += m_runs[first].text;
    m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(first));
  }
}

RichFormat RichDocument::FormatAt(std::size_t position) const
{
  std::size_t start = 0;
  for (const RichRun& run : m_runs) {
    start += Utf8Length(run.text);
    // start is already the end of this run here, so the first run that ends past the position
    // holds it.
    if (position < start)
      return run.format;
  }
  return m_runs.empty() ? RichFormat() : m_runs.back().format;
}

void RichDocument::SetSection(const std::string& kind, const RichDocument& section)
{
  m_sections.insert_or_assign(kind, section);
}

void RichDocument::Clear()
{
  m_sections.clear();
  m_runs.clear();
  m_bookmarks.clear();
  m_pictures.clear();
  m_length = 0;
}

std::string RichDocument::PlainText() const
{
  std::string text;
  for (const RichRun& run : m_runs)
    text += run.text;
  // Replacing single bytes cannot damage a character: the codes tested are ASCII, and the bytes of
  // a multi-byte UTF-8 character are all 0x80 or above.
  for (char& c : text)
    if (c == '\v' || c == '\f' || c == kRowEnd)
      c = '\n';
    else if (c == kCellEnd)
      c = '\t';
  return text;
}

}  // namespace richtext
