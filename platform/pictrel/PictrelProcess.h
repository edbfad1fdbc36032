#pragma once
// The generators' image processor: given an image job's XML text (PictrelJob.h), it reads each picture,
// scales or crops it to the target size, draws the frames with their graphics and texts inside that
// size, and writes the output file, in the format its extension names (JPEG, PNG, BMP, GIF, TIFF).
// The answer is 0 when every output was written, else the first image's code that was not (PictrelCodes.h);
// an image that fails leaves no output file of its own making. The job text is taken by reference, as
// the generators hand it, and left as it is.

#include <string>

int PictrelInt_ProcessImages(std::string& jobText);
