#pragma once
// A photograph placed in a word-processor document in its placeholder's stead. A placeholder text is
// the image job that first prepares the photograph: scaled (at least 800 pixels wide) or cropped to the
// box, with a classification frame coloured by the photograph's class. Without a job text, or when the
// job fails, the photograph's own file is placed fitted to its proportions.

#include "generators/pictures/Pictrel.h"

#include <cstdint>
#include <string>

namespace office::docx {
class Document;
class Range;
class Shape;
}  // namespace office::docx

namespace generators {

class ErrorClass;
class FormItemInfoCls;

// The photograph of record `index` of the photographs at the placeholder's box and anchor; `target` is
// the range of the bookmark the picture belongs to, which placing does not use. A photograph without a positive size
// places nothing and leaves the placeholder. Failures up to the image job reach the caller; from the placement on each
// failing step is logged and the next one runs. `processor` runs the image job (the image processor
// when empty).
void AddPhotoToWord(ErrorClass& log, FormItemInfoCls& collector, office::docx::Document& document,
                    office::docx::Shape& placeholder, std::int16_t index, const office::docx::Range& target,
                    const Pictrel::Processor& processor = {});

// The frame colour and text of a photograph of the class and guid: the colour setting of the first of
// "Unclass*", "Confidential*" and "Secret*" found in the class, "255, 0, 0" for none. A chosen setting
// that is empty turns to the cardinal-directions classification when the run has one: the frame then
// takes the colour and class a photograph of the guid got last (none when it got none).
struct PhotoFrame {
  std::string colour;
  std::string text;
};
PhotoFrame PhotoFrameOf(FormItemInfoCls& collector, const std::string& classification, const std::string& guid);

}  // namespace generators
