#pragma once
// A diagram placed in a word-processor document in its placeholder's stead. A placeholder text of two
// characters or more is the image job that frames the picture with its classification banner (cropped
// to the box, or widened by the frames); else, or when the job fails, the plain picture is placed fitted
// to its own proportions. Invisible rectangles over the picture's link areas each carry a bookmark named
// after the link's target, for the bookmark walk to fill later.

#include "generators/pictures/Pictrel.h"

#include <cstdint>

namespace office::docx {
class Document;
class Shape;
}  // namespace office::docx

namespace generators {

class ErrorClass;
class FormItemInfoCls;

// False, with the document untouched, when the diagram record at `position` has no positive size; else
// true, and `placeholder` is the last link rectangle added (the deleted placeholder when none was).
// Each failing step is logged and the next one runs. `processor` runs the image job (the image
// processor when empty).
bool AddWordDiagram(ErrorClass& log, FormItemInfoCls& collector, office::docx::Document& document,
                    office::docx::Shape& placeholder, std::int16_t position, const Pictrel::Processor& processor = {});

}  // namespace generators
