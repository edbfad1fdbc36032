#pragma once
// One form item put into one shape of a slide, by the item's type: a text (with the shape's colour
// tags), a table or pivot table, a photograph or custom image, a diagram view expanded onto copies of
// the slide, or a video.

#include "generators/pictures/Pictrel.h"

namespace generators {

class ErrorClass;
class FormItemInfoCls;
class Presentation;
class Shape;
class Slide;

// The item is the collector's current item fields (value 2, type 3, link count 4, links from 5); the
// type is compared exactly, the first of "fiCombo", "fiText", "fiRichText", "fiEvidLink", "fiDrView"
// and "fiVideo" that matches applies, any other leaves the shape untouched. True when the shape was
// filled or replaced: a text fill (also one that removed the shape), a table with a cell written, a
// placed photograph or custom image, a diagram view with a diagram placed. On return `shape` denotes
// the custom image or video that replaced it, and after a diagram view `slide` the first of its slides.
// Only the custom image's insertion and what follows it are logged; any other failure reaches the
// caller, with what was done so far kept. `processor` runs the image jobs (the image processor when
// empty).
bool UpdateShape(ErrorClass& log, FormItemInfoCls& collector, Presentation& presentation, Slide*& slide, Shape*& shape,
                 const Pictrel::Processor& processor = {});

}  // namespace generators
