#include "generators/runs/PresentationTexts.h"

#include "generators/base/IniValues.h"

namespace generators {
namespace {

const char* DefaultText(PresentationText key)
{
  switch (key) {
  case kTextWriterNotStarted:
    return "The presentation writer could not be started. Please verify the installation.";
  case kTextFormNotSupported:
    return "The presentation could not be created. The casebook/form is no longer supported.";
  case kTextErrorHeading:
    return "An error has occurred (the presentation will not be generated):";
  case kTextStarting:
    return "Starting presentation";
  case kTextLoadingPhotos:
    return "Loading Photo(s) Information...";
  case kTextLoadingDiagrams:
    return "Loading Diagram(s) Information...";
  case kTextLoadingCustomImages:
    return "Loading Custom Image(s) Information";
  case kTextLoading:
    return "Loading";
  case kTextFinishing:
    return "Finishing presentation...";
  case kTextNothingLinked:
    return "The zeruriz is either empty or is not linked to a slide.";
  case kTextCreating:
    return "Creating presentation";
  case kTextNothingAvailable:
    return "There is no presentation available. Please fill in information.";
  case kTextTemplatesMissing:
    return "Could not generate presentation, the necessary templates and files are missing.";
  }
  return "";
}

}  // namespace

std::string LoadPresentationText(PresentationText key, const std::string& languageFile)
{
  const char* fallback = DefaultText(key);
  // An empty path names no file: every text keeps its default.
  if (languageFile.empty())
    return fallback;
  return ReadIniValue("BrePptString", std::to_string(static_cast<int>(key)), fallback, languageFile);
}

}  // namespace generators
