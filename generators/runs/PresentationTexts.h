#pragma once
// The presentation generator's user-visible texts: section "BrePptString" of the language string
// file by number, each with a built-in default.

#include <string>

namespace generators {

enum PresentationText : int {
  kTextWriterNotStarted = 101,
  kTextFormNotSupported = 209,
  kTextErrorHeading = 210,
  kTextStarting = 211,
  kTextLoadingPhotos = 213,
  kTextLoadingDiagrams = 214,
  kTextLoadingCustomImages = 215,
  kTextLoading = 216,
  kTextFinishing = 217,
  kTextNothingLinked = 300,
  kTextCreating = 304,
  kTextNothingAvailable = 404,
  kTextTemplatesMissing = 405,
};

// The text of the key from the language file (empty path: none), else its default.
std::string LoadPresentationText(PresentationText key, const std::string& languageFile);

}  // namespace generators
