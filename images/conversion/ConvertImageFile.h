#pragma once
// Converting a picture file by the image conversion settings, as attaching a photograph does: shrunk
// to the settings' pixel limit and written in their format into a new temporary file of the work
// folder.

#include "core/base/kResult.h"

#include <string>

class kImageConversionSettings;

// Loads the file, shrinks it to fit a square of the pixel limit when a side exceeds a positive limit,
// and saves it with the settings' JPEG quality under a new temporary name of the work folder, whose
// path goes to `temporaryPath`: in the settings' format with its extension, else in the picture's own
// type with the source's extension. Failures: 5185 for a format no reader knows and 5187 for any
// other load error, each followed by " - " and the error's text and " (<source path>)"; 5170 when no
// temporary name can be made, followed by its cause; 6533 followed by " - " and the error's text when
// the picture cannot be shrunk or saved.
kResult ConvertImageFile(const std::string& sourcePath, std::string& temporaryPath,
                         const kImageConversionSettings& settings);
