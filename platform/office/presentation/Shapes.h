#pragma once
// The top-level shapes of a slide in drawing order, back to front; group members are not listed.

#include "office/presentation/Shape.h"

#include <filesystem>
#include <string>
#include <vector>

namespace office {

class Slide;

class Shapes {
public:
  explicit Shapes(Slide& slide);

  int Count() const { return static_cast<int>(m_elements.size()); }
  // By 1-based position or by name (the first of that name); throws PackageError when there is none.
  Shape Item(int index) const;
  Shape Item(const std::string& name) const;

  // A rectangle (type 1; no other type is drawn) added last under the largest id + 1, with the box.
  Shape AddShape(int type, const ShapeBox& box);

  // A text box (orientation 1, horizontal; others are drawn so too) added last under the largest id +
  // 1, with the box, one empty paragraph and the shape fitting its text.
  Shape AddTextbox(int orientation, const ShapeBox& box);

  // The picture of the file embedded (never linked, whatever `link` and `saveWithDocument` ask) and
  // added last under the largest id + 1, with the box; a negative width or height takes the picture's
  // size at 96 pixels per inch. Throws PackageError, adding nothing, for a file that cannot be read or
  // holds no PNG, JPEG, GIF, BMP or TIFF picture.
  Shape AddPicture(const std::filesystem::path& file, bool link, bool saveWithDocument, double left, double top,
                   double width, double height);

  // The video of the file embedded with a neutral poster picture and added last under the largest id
  // + 1, playing when the slide starts. A negative width or height takes the frame size the video's
  // header gives, at 96 pixels per inch (240 x 180 points when it gives none). Throws PackageError,
  // adding nothing, for a file that cannot be read or holds no MP4, MOV, WMV or AVI video.
  Shape AddMediaObject(const std::filesystem::path& file, double left, double top, double width = -1,
                       double height = -1);

  // Whether an element of the shape tree is a shape.
  static bool IsShape(pugi::xml_node element);

private:
  // A new shape element of the name, last among the shapes, with its non-visual properties under the
  // largest id + 1 named "<kind> <id - 1>"; returns its non-visual group's element.
  pugi::xml_node AppendShape(const char* element, const char* nonVisual, const char* kind);

  Slide& m_slide;
  std::vector<pugi::xml_node> m_elements;
};

}  // namespace office
