#pragma once
// One value written into a text shape of a slide, or the shape removed when the value shows nothing.

#include <string>
#include <string_view>

namespace generators {

class ErrorClass;
class Presentation;
class Shape;

// Writes the value, each "<br />" a new paragraph, and fits a shape that sizes itself to its text to
// the text's height. A value that is empty, only blanks or exactly "<br />" deletes the shape instead
// (no use of it may follow), and a "MasterDelete" tag of "true" (any case) marks the presentation's
// last slide for removal. Each failing step is logged and the next one runs; the answer is always true.
bool FillText(ErrorClass& log, Presentation& presentation, Shape& shape, const std::string& value);

// Whether the value shows nothing, so that filling removes its shape.
bool ShowsNothing(std::string_view value);

}  // namespace generators
