#pragma once
// The file names the picture placements work with: the frame graphic the running program brings in
// the template folder, and whole numbers as the image job takes them.

#include <string>

namespace generators {

// The template folder's graphic named after the program, "<program>.png", matched without regard to
// case (the template sets come from Windows); the path as named when no such file is there.
std::string FrameGraphicPath(const std::string& templatePath, const std::string& programName);

// A whole number in decimal, as the image job's sizes are written whatever the locale.
std::string Decimal(double value);

}  // namespace generators
