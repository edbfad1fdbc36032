#pragma once
// The floating shapes of the document's body (see AnchorsIn): looked up by position, in the order they
// were made (their drawing ids, as each new one takes the largest + 1), or by name, in document order;
// and new pictures and rectangles added at a box beside an anchor paragraph. Shapes of headers and
// footers are not listed.

#include "office/document/Shape.h"

#include <filesystem>
#include <pugixml.hpp>
#include <string>

namespace office::docx {

class Document;

class Shapes {
public:
  explicit Shapes(Document& document) : m_document(&document) {}

  int Count() const;
  // 1-based, in the order of the shapes' ids, so that a new shape is Item(Count); throws PackageError
  // out of range.
  Shape Item(int index) const;
  // The first shape of the name in document order; throws PackageError for a name that is not there.
  Shape Item(const std::string& name) const;

  // Embeds the picture file (linking is refused: the file would be outside the document) as a floating
  // picture at the box in points, anchored at the range's paragraph and in its frames. Throws
  // PackageError for a file that is no PNG, JPEG, GIF, BMP or TIFF picture. The new shape is Item(Count).
  Shape AddPicture(const std::filesystem::path& file, bool linkToFile, bool saveWithDocument, double left, double top,
                   double width, double height, const Range& anchor);
  // Type 1 adds a rectangle with an empty text box; other types throw PackageError.
  Shape AddShape(int type, double left, double top, double width, double height, const Range& anchor);

private:
  Document* m_document;
};

// The pictures set in the text of the document's body, as characters of their paragraphs.
class InlineShapes {
public:
  explicit InlineShapes(Document& document) : m_document(&document) {}

  // Embeds the picture file (linking is refused, as for floating pictures) in the text at the range's
  // start, `width` points wide and as high as its proportions give, with its aspect ratio locked.
  // Returns the picture's drawing element (wp:inline). Throws PackageError for a range outside the
  // body, a width that is not above 0, or a file that is no picture that can be measured.
  pugi::xml_node AddPicture(const std::filesystem::path& file, bool linkToFile, bool saveWithDocument,
                            const Range& range, double width);

private:
  Document* m_document;
};

}  // namespace office::docx
