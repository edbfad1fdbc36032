#pragma once
// A collected photograph placed on a slide in its placeholder's stead. The placeholder gives the box,
// the settings (its tags) and, through its text, how the picture is prepared: empty for the photograph
// itself fitted into the box; "Crop" or "Resize" for a copy cut to the box and framed from the image
// job's own template; any other text is an image job with tokens. The frame takes its colour from the
// placeholder's "FrameColor" tag for the photograph's classification, else from its
// "CardinalFrameColor" tag for the cardinal-directions classification, which the run remembers per
// photograph for later placements.

#include "generators/pictures/Pictrel.h"

#include <cstdint>

namespace generators {

class ErrorClass;
class FormItemInfoCls;
class Shape;
class Slide;

// Deletes the placeholder and inserts the picture of photograph `index`; `shape` then denotes the
// picture. False when the photograph has no size (nothing is inserted) or the insertion failed.
// Failures up to the insertion reach the caller; from the insertion on each failing step is logged
// and the next one runs. With `link` the picture leads to the photograph's own slide (named by its
// guid), and the slide, renamed "LinkSlide" + its id, is recorded for the return links. The prepared
// copy is made in the run's own folder and deleted there afterwards. `processor` runs the image job
// (the image processor when empty).
bool AddPhotoToSlide(ErrorClass& log, FormItemInfoCls& collector, Slide& slide, Shape*& shape, std::int16_t index,
                     bool link, const Pictrel::Processor& processor = {});

}  // namespace generators
