#pragma once
// The rules of the image export dialog that do not need a window: the name that follows a change of the
// file-type filter, the path completed with the filter's extension, the [Export] settings the dialog
// starts from and the conversion of its options texts. Lengths are in 1/2540 inch.

#include "afx/WinTypes.h"
#include "core/display/ImageExportFormats.h"

#include <string>
#include <vector>

// The name after choosing the filter whose pattern is `pattern` ("*.png"): empty stays empty;
// otherwise the name without its extension, trailing dots and blanks removed, then "." and the pattern
// without its leading "*" and "." characters.
std::string ExportNameForFilter(const std::string& fileName, const std::string& pattern);

// Whether the last part of the path has an extension: something other than blanks after its last ".".
bool HasExportExtension(const std::string& path);

// The path the dialog exports to: a name without extension (nothing but blanks after the last "." of
// its last part) loses its trailing blanks and dots and gets the pattern without "*" (".jpg"); `appended` says
// whether that happened. Other paths are returned unchanged.
std::string CompleteExportPath(const std::string& path, const std::string& pattern, bool& appended);

// A length setting text in 1/2540 inch: the number of ParseLengthWithUnit in inches, or in centimetres
// when the text names them, times the unit's ratio to centimetres times 1000, truncated. A text naming
// no unit is taken in inches.
int ExportLengthFromText(const std::string& text);

struct ExportDialogOptions {
  WORD colorBits = 8;
  WORD resolution = 100;
  int width = 10160;
  int height = 10160;
  int margin = 508;
  bool compress = true;
};

// [Export] ColorBits (8), PPI (100), Width and Height ("4 in"), Margin (".2 in"), Compress (1).
ExportDialogOptions ReadExportDialogOptions();

// The option text the dialog hands to the export: "Compress=1" when compressing, else empty.
std::string ExportDialogOptionText(const ExportDialogOptions& options);

// The texts of the options dialog's fields.
struct ExportOptionTexts {
  std::string resolution;
  std::string palette;  // the name of a palette
  std::string width;
  std::string height;
  std::string margin;
  bool compress = false;
};

// The fields filled from the options: the resolution as a number, the palette whose bits equal the
// colour bits (the first one when none does), the lengths in inches (FormatInches).
ExportOptionTexts ExportOptionTextsOf(const ExportDialogOptions& options, const std::vector<imageColorBits>& palettes);

// The options after OK: 8 bits unless a palette's name equals the chosen text exactly, the resolution
// read as an integer (0 when not a number), the three lengths only when all three parse with a unit
// (ParseSizeWithUnit; pixels at the screen's resolution), and the compress box.
void ApplyExportOptionTexts(ExportDialogOptions& options, const ExportOptionTexts& texts,
                            const std::vector<imageColorBits>& palettes);
