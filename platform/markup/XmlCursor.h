#pragma once
// An XML document with a cursor, for code that reads and writes XML element by element.
//
// Cursor rules. The cursor is three positions in the element tree:
//   parent - the element whose children are being walked (the document itself at the top level);
//   main   - the current element among the parent's children, or none (before the first);
//   child  - the current element among main's children, or none (before the first).
// - A fresh, parsed or loaded document starts with parent = document, main = none, child = none.
// - FindNext(name) looks for the next element after main (from the first when main is none) among
//   the parent's children; an empty name matches any element. Found: main moves there and child
//   becomes none. Not found: nothing moves.
// - FindChild(name) does the same among main's children after child, moving child. When main is none
//   it first moves main to the parent's first element.
// - Enter() makes main the parent and child the main (child becomes none); false without a main.
//   Leave() undoes it: the parent becomes main, its own parent the parent, the old main the child;
//   false at the top level.
// - FindPath("/A/B") walks from the document ("A/B" from the current parent) taking the first child
//   of each name; found: parent = B's parent, main = B, child = none. FindPath("//A") finds the next
//   element named A in document order at any depth after the current position (the deepest of
//   child, main and parent, whose own subtree comes first); found: as above.
// - AddElement inserts a new element after main (as the parent's last child when main is none) and
//   makes it main. So a document may hold a sequence of top-level elements with no common root.
//   AddChild does the same among main's children, after child, and makes it the child.
// - SavePosition(name) stores the three positions under a name; RestorePosition(name) puts them back.
//   Parse and Load forget saved positions.
//
// A document is well-formed when it parses without error, holds at least one element at its top
// level and no text outside elements. A document that fails to parse is discarded whole and the
// cursor is on an empty document.
//
// Text is UTF-8 throughout; entities are decoded on reading and written escaped. A CR alone in element
// text is written as its character reference, so it reads back as CR; a CR LF is written as it is and
// reads back as the line break LF, as it always has; a text of blanks alone that is an element's only
// content reads back as it was. Characters XML 1.0 cannot carry (control characters
// other than tab, LF and CR, U+FFFE, U+FFFF, surrogates, bytes that are no UTF-8) are never written:
// Text and Save put U+FFFD in their place and ReplacedCharacters says how many, for the caller to tell.
// Refusing the whole document instead would lose everything else it holds.
//
// Depth. Parse, Load and AddMarkup refuse markup whose nodes nest deeper than kMaxDepth levels (as deep as
// a compound file's storages may nest), with Error() saying so: no document the system reads comes near
// it, and each level a reader walks costs it stack. Text and Save indent a tab per level only documents
// no deeper than kIndentedDepth and write deeper ones without indentation, so the text of any document,
// however it was built, stays linear in its size.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class XmlCursor {
public:
  static constexpr unsigned kMaxDepth = 256;
  static constexpr unsigned kIndentedDepth = 32;

  XmlCursor();
  ~XmlCursor();
  XmlCursor(const XmlCursor&) = delete;
  XmlCursor& operator=(const XmlCursor&) = delete;

  // Replaces the document with the parsed text; the result is IsWellFormed().
  bool Parse(std::string_view text);
  // Replaces the document with the parsed file, its bytes taken as XmlEncoding.h says; false when it
  // cannot be read or is not well-formed.
  bool Load(const std::filesystem::path& file);
  // Loads the file as Load does and keeps the document open for reading, so that a reader who
  // keeps it (a process-wide document) can tell it is there and go back to its start with Reset.
  // The file is read whole at opening and is not held. Parse, Load, Create and Clear close it.
  bool OpenForReading(const std::filesystem::path& file);
  bool IsOpenForReading() const;
  bool IsWellFormed() const;
  // Why the last Parse, Load or Save failed, empty after success.
  const std::string& Error() const;

  // How Text and Save end the lines.
  enum class LineBreak { kLf, kCrLf };
  // The whole document as text, without an XML declaration unless the document holds one (as a
  // document begun by Create does).
  std::string Text(LineBreak lineBreak = LineBreak::kLf) const;
  // Writes the document in UTF-8 with a declaration (the document's own, else a plain one). The text
  // goes to a part file beside `file` that is then moved over it (storage/PartFile.h), so a failed or
  // interrupted write leaves the old file whole; only where no part file can be made in the folder is
  // the file written in place. False when the file cannot be written; Error() then says why.
  // A file that exists keeps its permissions; a symbolic link keeps pointing where it did, and the
  // file it points at is the one replaced.
  bool Save(const std::filesystem::path& file, LineBreak lineBreak = LineBreak::kLf);
  // How many characters the last Text or Save wrote as U+FFFD.
  std::size_t ReplacedCharacters() const;
  // Whether XML 1.0 carries every character of the text, so that Text and Save write it without
  // putting U+FFFD in any place.
  static bool Carries(std::string_view text);
  // Starts an empty document.
  void Clear();
  // Starts an empty document that holds only the declaration text, for example
  // `<?xml version="1.0" encoding="UTF-8"?>`; false, with an empty document, when the text is no
  // declaration.
  bool Create(std::string_view declaration);

  void Reset();       // parent = document, main = none, child = none
  void ResetMain();   // main = none, child = none
  void ResetChild();  // child = none

  bool FindNext(std::string_view name = {});
  bool FindChild(std::string_view name = {});
  bool Enter();
  bool Leave();
  bool FindPath(std::string_view path);

  // Reading at main (Name, Data, Attribute, Markup) or at child (Child...); empty when the position
  // or the attribute is absent.
  std::string Name() const;
  std::string ChildName() const;
  // The element's own text: its text and CDATA children joined, without the text of child elements.
  std::string Data() const;
  std::string ChildData() const;
  std::string Attribute(std::string_view name) const;
  std::string ChildAttribute(std::string_view name) const;
  // The element with its subtree as markup.
  std::string Markup() const;

  // Writing. False when the needed position is absent or a name is not a valid XML name.
  bool AddElement(std::string_view name, std::string_view data = {});
  bool AddChild(std::string_view name, std::string_view data = {});
  bool SetAttribute(std::string_view name, std::string_view value);
  bool SetChildAttribute(std::string_view name, std::string_view value);
  // Replaces the element's text; asCData writes it as a CDATA section. False when the element has
  // child elements.
  bool SetData(std::string_view data, bool asCData = false);
  // Inserts the parsed markup (one or more elements) after main, as AddElement does, and makes its
  // first element main; false, with nothing changed, when the markup does not parse.
  bool AddMarkup(std::string_view markup);
  // Inserts a comment after main (as the parent's last child when main is none), or before main; the
  // cursor stays where it is. AddCommentBefore is false without a main.
  bool AddComment(std::string_view text);
  bool AddCommentBefore(std::string_view text);

  void SavePosition(const std::string& name);
  bool RestorePosition(const std::string& name);

private:
  bool FindFollowing(std::string_view name);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};
