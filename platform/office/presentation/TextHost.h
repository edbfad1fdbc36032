#pragma once
// What a text range edits and measures: the slide, the shape (a p:sp, or the frame of a table cell),
// the text body, the width its text wraps at and where its insets are stored.

#include <functional>
#include <pugixml.hpp>

namespace office {

class Slide;

struct TextHost {
  Slide* slide = nullptr;
  pugi::xml_node shape;
  pugi::xml_node body;
  // The width in points inside the insets, read when measuring (the box may change in between).
  std::function<double()> width;
  // A shape's insets are its body properties' (lIns, tIns, ...); a cell's its cell properties' (marL,
  // marT, ...).
  pugi::xml_node insets;
  bool cell = false;
};

}  // namespace office
