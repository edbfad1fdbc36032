#pragma once
// Maps a face name as documents store it to a family installed here, through fontconfig. The
// Windows user-interface faces ("MS Shell Dlg 2", "MS Shell Dlg", "MS Sans Serif", "Tahoma",
// "Segoe UI") and "Arial" resolve to a metric-compatible sans (Liberation Sans when installed),
// "Times New Roman" to a serif and "Courier New" to a monospace. A font without a face takes its
// kind from the LOGFONT pitch-and-family byte (roman: serif, modern or fixed pitch: monospace, else
// sans). Results are cached; safe to call from any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

std::string ResolveFontFamily(std::string_view face, std::uint8_t pitchAndFamily = 0);

// The families of the installed scalable fonts, each once, in ascending order.
std::vector<std::string> ListScalableFontFamilies();
