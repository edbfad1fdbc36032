#pragma once
// Assembling the working presentation from the slide selectors' templates: the first template found
// is opened, every later one's slides are inserted behind the last slide, and the last slide of each
// is named after its template and handed to the slide builder.

#include "generators/base/GeneratorError.h"

#include <optional>
#include <string>
#include <vector>

namespace generators {

class Application;
class ErrorClass;
class Presentation;
class ProgressForm;
class SlideBuilder;

struct PresentationAssembly {
  const std::string& templateFolder;
  const std::string& languageFile;
  // The source of failures the model raises without one, and of the missing-template records.
  const std::string& programName;
  Application& application;
  // Null: the slides stay as their templates have them.
  SlideBuilder* builder;
  ErrorClass& log;
  ProgressForm& progress;
};

struct AssembledPresentation {
  // The working presentation; null when no template could be opened.
  Presentation* presentation = nullptr;
  // "number (source) description" of a failed insertion; later slides were inserted but not filled.
  std::string insertionFailure;
  // A failure that ends the run at once, with the step it happened in.
  std::optional<GeneratorError> failure;
  int failureStep = 0;
};

// The templates are at positions 1 to n of `selectors` (position 0 holds nothing).
AssembledPresentation AssemblePresentation(const PresentationAssembly& assembly,
                                           const std::vector<std::string>& selectors);

// The error with the program's name as its source when it came without one.
GeneratorError WithSource(const GeneratorError& error, const std::string& programName);

}  // namespace generators
