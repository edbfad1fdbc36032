#pragma once
// The scalable font families of the system, listed once per process.

#include <functional>
#include <string>
#include <vector>

// Lists the scalable font families; the drawing layer's fontconfig listing unless replaced.
using FontFamilySource = std::function<std::vector<std::string>()>;
// Installs the source and returns the previous one.
FontFamilySource SetFontFamilySource(FontFamilySource source);

// The family names, listed on the first call that finds any and never refreshed afterwards
// (fonts installed later are not seen). Empty when the source is cleared.
std::vector<std::string> GetFontFamilyNames();
