#pragma once
// The frames around a processed picture: each present frame filled with its background, its graphic at
// its right and its text inside its margin.

#include "pictrel/PictrelCanvas.h"
#include "pictrel/PictrelImageValues.h"
#include "pictrel/PictrelJob.h"
#include "pictrel/PictrelLayout.h"

namespace pictrel {

// Draws the job's frames into the layout's frame rectangles; kWritten, else the code of the first frame
// that could not be drawn (a graphic that cannot be read, a text that does not fit).
int DrawFrames(Canvas& canvas, const ImageJob& job, const ImageValues& values, const Layout& layout);

}  // namespace pictrel
