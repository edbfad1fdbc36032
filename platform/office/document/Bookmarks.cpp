/*
 * Finds, adds and removes bookmarks directly in the document's XML. AllBookmarks walks the story
 * parts anew on each call, and a Bookmark keeps only its name, so GetRange, Column and Delete
 * search again and see the markers as they are now. The Bookmarks collection reads through Listed,
 * which leaves out hidden names, whereas Find and RemoveBookmark also reach those. StoryText turns
 * markers into character positions, and PlaceAt puts new markers at such positions.
 */
#include "office/document/Bookmarks.h"

#include "office/document/Document.h"
#include "office/document/FloatingAnchors.h"
#include "office/document/StoryEdits.h"
#include "office/document/StoryText.h"
#include "office/package/PackageError.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <unordered_map>

namespace office::docx {
namespace {

constexpr std::size_t kLongestName = 40;

bool SameName(std::string_view a, std::string_view b)
{
  // Compares byte by byte. The casts matter because tolower is undefined for negative values,
  // which bytes beyond ASCII can be as plain char.
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool Hidden(std::string_view name)
{
  return name.starts_with('_');
}

std::vector<BookmarkPlace> Listed(Document& document)
{
  auto all = AllBookmarks(document);
  std::erase_if(all, [](const BookmarkPlace& place) { return Hidden(place.start.attribute("w:name").value()); });
  return all;
}

BookmarkPlace Find(Document& document, const std::string& name)
{
  // With duplicate names the first in document order wins.
  for (auto& place : AllBookmarks(document))
    if (SameName(place.start.attribute("w:name").value(), name))
      return place;
  throw PackageError("There is no bookmark named \"" + name + "\".");
}

// A letter here is an ASCII letter or any character beyond ASCII.
bool Letter(unsigned char character)
{
  return std::isalpha(character) || character >= 0x80;
}

}  // namespace

bool ValidBookmarkName(const std::string& name)
{
  // The empty test must come first, since front() needs a character. A leading underscore is
  // refused here, so Add cannot create a hidden bookmark.
  if (name.empty() || !Letter(static_cast<unsigned char>(name.front())))
    return false;
  std::size_t characters = 0;
  // Steps by whole characters, so the limit counts characters and not bytes: 40 two-byte letters
  // fill 80 bytes and still pass.
  for (std::size_t offset = 0; offset < name.size(); offset += CharacterBytes(name, offset)) {
    const auto character = static_cast<unsigned char>(name[offset]);
    if (!Letter(character) && !std::isdigit(character) && character != '_')
      return false;
    ++characters;
  }
  return characters <= kLongestName;
}

pugi::xml_node StoryOf(pugi::xml_node node)
{
  // The nearest container wins, so a node in a text box belongs to the box and not to the body
  // around it.
  for (auto up = node.parent(); up; up = up.parent()) {
    const std::string_view name = up.name();
    if (name == "w:txbxContent" || name == "w:body" || name == "w:hdr" || name == "w:ftr")
      return up;
  }
  return RootElement(node);
}

std::vector<BookmarkPlace> AllBookmarks(Document& document)
{
  std::vector<BookmarkPlace> places;
  for (const auto& part : document.StoryParts()) {
    auto& xml = document.Xml(part);
    // Each id's first end, found in one pass.
    std::unordered_map<std::string, pugi::xml_node> ends;
    // The map is rebuilt for each part, so an id pairs markers within one part only, and a
    // repeated id keeps its first end.
    for (const auto& found : xml.select_nodes("//w:bookmarkEnd"))
      if (!InFallback(found.node()))
        ends.try_emplace(found.node().attribute("w:id").value(), found.node());
    for (const auto& found : xml.select_nodes("//w:bookmarkStart")) {
      const auto start = found.node();
      if (InFallback(start) || !*start.attribute("w:name").value())
        continue;
      const auto end = ends.find(start.attribute("w:id").value());
      places.push_back({part, StoryOf(start), start, end == ends.end() ? pugi::xml_node{} : end->second});
    }
  }
  return places;
}

void RemoveBookmark(Document& document, const std::string& name)
{
  // The list is complete before anything is removed, so the search is not disturbed. Duplicates
  // all go, and an unknown name does nothing.
  for (auto& place : AllBookmarks(document))
    if (SameName(place.start.attribute("w:name").value(), name)) {
      if (place.end)
        place.end.parent().remove_child(place.end);
      place.start.parent().remove_child(place.start);
    }
}

Range Bookmark::GetRange() const
{
  const auto place = Find(*m_document, m_name);
  const StoryText map(place.story);
  if (Column()) {
    // The cells of the columns from the start's row to the end's row.
    auto row = place.start;
    while (row && std::string_view(row.name()) != "w:tr")
      row = row.parent();
    auto last = place.end;
    while (last && std::string_view(last.name()) != "w:tr")
      last = last.parent();
    // If the row or either cell cannot be found, control falls through to the plain span between
    // the markers.
    if (row) {
      const int first = place.start.attribute("w:colFirst").as_int();
      const int final = place.start.attribute("w:colLast").as_int();
      // Columns count from 0 over the w:tc elements of a row: colFirst 1 and colLast 2 give the
      // second cell of the first row through the third cell of the last.
      const auto cellOf = [](pugi::xml_node in, int column) {
        auto cell = in.child("w:tc");
        for (int index = 0; cell && index < column; ++index)
          cell = cell.next_sibling("w:tc");
        return cell;
      };
      const auto from = cellOf(row, first);
      // An end marker outside the start row's own parent cannot name the last row, so the start's
      // row serves for both.
      auto to = cellOf(last && last.parent() == row.parent() ? last : row, final);
      if (from && to)
        return Range(*m_document, place.part, place.story, map.StartOf(from), map.EndOf(to) - 1);
    }
  }
  const int start = map.StartOf(place.start);
  // A missing end gives an empty range, and so does an end before the start: 12 and 8 become 12 to
  // 12.
  return Range(*m_document, place.part, place.story, start,
               place.end ? std::max(start, map.StartOf(place.end)) : start);
}

bool Bookmark::Column() const
{
  const auto place = Find(*m_document, m_name);
  return place.start.attribute("w:colFirst") && place.start.attribute("w:colLast");
}

void Bookmark::Delete()
{
  // Called only for its exception, because RemoveBookmark is silent about a missing name.
  Find(*m_document, m_name);
  RemoveBookmark(*m_document, m_name);
}

int Bookmarks::Count() const
{
  return static_cast<int>(Listed(*m_document).size());
}

Bookmark Bookmarks::Item(int index) const
{
  const auto listed = Listed(*m_document);
  // Hidden bookmarks take no number, so an index counts listed ones only and shifts when bookmarks
  // are added or removed before it.
  if (index < 1 || index > static_cast<int>(listed.size()))
    throw PackageError("There is no bookmark " + std::to_string(index) + ".");
  return Bookmark(*m_document, listed[static_cast<std::size_t>(index - 1)].start.attribute("w:name").value());
}

Bookmark Bookmarks::Item(const std::string& name) const
{
  for (const auto& place : Listed(*m_document))
    if (SameName(place.start.attribute("w:name").value(), name))
      return Bookmark(*m_document, place.start.attribute("w:name").value());
  throw PackageError("There is no bookmark named \"" + name + "\".");
}

bool Bookmarks::Exists(const std::string& name) const
{
  return std::ranges::any_of(Listed(*m_document), [&](const BookmarkPlace& place) {
    return SameName(place.start.attribute("w:name").value(), name);
  });
}

Bookmark Bookmarks::Add(const std::string& name, const Range& range)
{
  if (!ValidBookmarkName(name))
    throw PackageError("\"" + name +
                       "\" is no valid bookmark name: it takes a letter first, then letters, digits "
                       "and \"_\", at most 40 characters.");
  // Positions first: removing the old markers moves no character.
  const int start = range.Start();
  const int end = range.End();
  RemoveBookmark(*m_document, name);
  const auto id = std::to_string(m_document->FreeBookmarkId());
  // The new elements belong to this local document, which ends with the method.
  pugi::xml_document markers;
  auto opening = markers.append_child("w:bookmarkStart");
  opening.append_attribute("w:id") = id.c_str();
  opening.append_attribute("w:name") = name.c_str();
  auto closing = markers.append_child("w:bookmarkEnd");
  closing.append_attribute("w:id") = id.c_str();
  PlaceAt(range.Story(), start, opening);
  // The end was measured before the opening marker went in and still holds, because markers take
  // up no character position.
  PlaceAt(range.Story(), end, closing);
  return Bookmark(*m_document, name);
}

}  // namespace office::docx
