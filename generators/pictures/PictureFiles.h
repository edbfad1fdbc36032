#pragma once
// The file names the picture placements work with: a picture's own name, the frame graphic the
// running program brings in the template folder, and whole numbers as the image job takes them.

#include <string>

namespace generators {

// The name behind the path's last separator ("\" of the data file's paths, else "/"); the whole path
// when it has none.
std::string FileNameOf(const std::string& path);

// The template folder's graphic named after the program, "<program>.png", matched without regard to
// case (the template sets come from Windows); the path as named when no such file is there.
std::string FrameGraphicPath(const std::string& templatePath, const std::string& programName);

// A whole number in decimal, as the image job's sizes are written whatever the locale.
std::string Decimal(double value);

}  // namespace generators
