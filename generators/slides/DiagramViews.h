#pragma once
// A diagram view expanded onto the presentation's last slide and copies of it, one linked diagram a
// slide, each slide named for the return links after its slide name, scene and diagram.

#include "generators/pictures/Pictrel.h"

#include <string>
#include <vector>

namespace generators {

class ErrorClass;
class FormItemInfoCls;
class Presentation;
class Shape;
class Slide;

// `fields` are the current form item's: field 4 the link count, fields 5 onward the diagrams' ids.
// Without links the shape is removed (its "MasterDelete" tag marking `slide`). Otherwise `slide`, the
// presentation's last slide, is copied to the end until there is one slide a link (each copy tagged
// "Duplicate" and counted as a duplicate), and each slide's shape of the view's name gets its diagram,
// or is deleted when the diagram is not collected. On return `slide` denotes the first of them and
// `shape` the diagram that replaced the view there (unchanged when none did). True when a diagram was
// placed. Failures other than the diagram placement's own reach the caller.
bool ExpandDiagramView(ErrorClass& log, FormItemInfoCls& collector, Presentation& presentation, Slide*& slide,
                       Shape*& shape, const std::vector<std::string>& fields, const Pictrel::Processor& processor);

}  // namespace generators
