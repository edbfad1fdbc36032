#pragma once
// A diagram placed on a slide in its placeholder's stead. The placeholder's text decides how: empty for
// the plain picture fitted into the box; "Crop" or "Resize" for a picture cropped or resized to the box
// and framed from the image job's own template; any other text is an image job with tokens. Framed
// pictures carry the classification (or the releaseability form item) as their banner, coloured by the
// placeholder's "FrameColor" tags. Invisible hot spots over the picture lead to the slides its links
// name; a slide that gets them is renamed "LinkSlide" + its id and registered for the return links.

#include "generators/pictures/Pictrel.h"

#include <cstdint>

namespace generators {

class ErrorClass;
class FormItemInfoCls;
class Shape;
class Slide;

// False, with the placeholder kept, when the diagram record at `position` has no positive size; else
// true, and `placeholder` is the last shape added (the picture or the last hot spot). Each failing
// step is logged and the next one runs. `processor` runs the image job (the image processor when
// empty).
bool AddDiagram(ErrorClass& log, FormItemInfoCls& collector, Slide& slide, Shape*& placeholder, std::int16_t position,
                const Pictrel::Processor& processor = {});

}  // namespace generators
