#pragma once
// One floating shape of the document's body (a DrawingML anchor): its name and id, its box in points,
// the paragraph it is anchored to, its text box's text, its transparency and stacking, and its removal.
// Any change makes the DrawingML form the shape's only one (see DropFallback).

#include "office/document/Range.h"

#include <pugixml.hpp>
#include <string>

namespace office::docx {

class Document;

class TextFrame {
public:
  TextFrame(Document& document, pugi::xml_node anchor) : m_document(&document), m_anchor(anchor) {}

  bool HasText() const;
  // The text box's text without its closing paragraph end. The range is handed out for editing, so
  // the shape's fallback goes. Throws PackageError for a shape without a text box (a picture).
  Range TextRange() const;

private:
  Document* m_document;
  pugi::xml_node m_anchor;
};

// The transparency of a shape's fill or of its outline.
class ShapePaint {
public:
  enum class Part { Fill, Line };
  ShapePaint(pugi::xml_node anchor, Part part) : m_anchor(anchor), m_part(part) {}

  // 0 opaque to 1 invisible; a solid paint is kept and its colour's alpha set, else a solid one is made.
  void SetTransparency(double transparency);
  double Transparency() const;

private:
  pugi::xml_node m_anchor;
  Part m_part;
};

class Shape {
public:
  Shape(Document& document, pugi::xml_node anchor) : m_document(&document), m_anchor(anchor) {}

  int ID() const;
  std::string Name() const;
  void SetName(const std::string& name);
  // Offsets in the anchor's frames and the size, in points; a shape placed by alignment reads offset 0.
  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;
  // The start of the paragraph the shape is anchored in, remembering the shape's frames.
  Range Anchor() const;
  TextFrame GetTextFrame() const { return TextFrame(*m_document, m_anchor); }
  ShapePaint Fill() const { return ShapePaint(m_anchor, ShapePaint::Part::Fill); }
  ShapePaint Line() const { return ShapePaint(m_anchor, ShapePaint::Part::Line); }
  // 1 sends the shape to the back of the stacking among the document's shapes (it stays in front of
  // the text); other commands throw PackageError.
  void ZOrder(int command);
  // Removes the shape with its alternative form; the anchor paragraph and its text stay.
  void Delete();

  pugi::xml_node Node() const { return m_anchor; }

private:
  Document* m_document;
  pugi::xml_node m_anchor;
};

}  // namespace office::docx
