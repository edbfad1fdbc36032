#pragma once
// The image text the map page delivers is a data URL; the frame takes only its Base64 data.

#include <string>
#include <string_view>

// The data of a Base64 data URL: when the text starts with "data:" and holds ";base64," before its
// first ",", everything up to and including that ","; otherwise the text unchanged. A PNG data URL
// loses its 22 characters "data:image/png;base64,", a JPEG one its 23.
std::string MapImageBase64(std::string_view imageText);
