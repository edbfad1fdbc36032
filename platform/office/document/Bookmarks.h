#pragma once
// The document's bookmarks in document order: the body (with its tables and text boxes), then the
// headers and footers section by section. Names beginning with "_" are the word processor's own
// (tables of contents, the last edit) and are never listed.

#include "office/document/Range.h"

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace office::docx {

class Document;

class Bookmark {
public:
  Bookmark(Document& document, std::string name) : m_document(&document), m_name(std::move(name)) {}

  const std::string& Name() const { return m_name; }
  // The marked text; a column bookmark's spans the cells of its columns between its first and last
  // rows. Throws PackageError once the bookmark is gone.
  Range GetRange() const;
  // Whether the bookmark marks table columns (w:colFirst/w:colLast on its start).
  bool Column() const;
  // Removes the bookmark; its text stays.
  void Delete();

private:
  Document* m_document;
  std::string m_name;
};

class Bookmarks {
public:
  explicit Bookmarks(Document& document) : m_document(&document) {}

  int Count() const;
  // 1-based; throws PackageError out of range.
  Bookmark Item(int index) const;
  // Names compare without regard to case; throws PackageError for a name that is not there.
  Bookmark Item(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // Marks the range; a bookmark of that name moves there. Throws PackageError for a name that is not
  // a letter followed by at most 39 letters, digits and "_".
  Bookmark Add(const std::string& name, const Range& range);

private:
  Document* m_document;
};

// Whether the name is one a caller may give a bookmark.
bool ValidBookmarkName(const std::string& name);

// Where a bookmark stands: its part, the story its start is in, and its two markers (an end that is
// missing leaves the end empty).
struct BookmarkPlace {
  std::string part;
  pugi::xml_node story;
  pugi::xml_node start;
  pugi::xml_node end;
};

// Every bookmark of the document in document order, hidden ones included.
std::vector<BookmarkPlace> AllBookmarks(Document& document);

// The story a node of a story part belongs to: its text box's content, the body, the header or footer.
pugi::xml_node StoryOf(pugi::xml_node node);

// Removes both markers of every bookmark of the name (any case).
void RemoveBookmark(Document& document, const std::string& name);

}  // namespace office::docx
