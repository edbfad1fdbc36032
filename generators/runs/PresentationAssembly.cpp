/*
 * Builds one presentation from the templates named by the selectors, in selector order. The first
 * template found is opened as the presentation itself and the later ones are inserted behind its
 * slides; each new last slide is then named and passed to the builder. A missing template is
 * logged and skipped, a failed insertion is remembered while the loop goes on, and other
 * GeneratorErrors from opening or filling a slide end the loop with the failure in the result.
 */
#include "generators/runs/PresentationAssembly.h"

#include "generators/base/ErrorClass.h"
#include "generators/base/PresentationModel.h"
#include "generators/base/ProgressForm.h"
#include "generators/base/SlideBuilder.h"
#include "generators/base/TemplateNames.h"
#include "generators/runs/PresentationTexts.h"

#include <cstdint>

namespace generators {
namespace {

// The steps of the slide loop, as the failure records name them.
enum AssemblyStep : int { kStepOpen = 3, kStepLastSlide = 5 };

constexpr std::int16_t kSlideProgressDelay = 10;

}  // namespace

// Fills in the program name only where the error has no source of its own; number, description and
// system error are carried over.
GeneratorError WithSource(const GeneratorError& error, const std::string& programName)
{
  return error.Source().empty() ? GeneratorError(error.Number(), error.Description(), programName, error.SystemError())
                                : error;
}

AssembledPresentation AssemblePresentation(const PresentationAssembly& assembly,
                                           const std::vector<std::string>& selectors)
{
  AssembledPresentation result;
  const int count = static_cast<int>(selectors.size()) - 1;

  // The first template is the first selector whose file is there; without one, position 1.
  int first = 1;
  // Missing templates ahead of the first one found are passed over without a record. With A
  // missing, B present and C missing, the main loop starts at 2 and logs only C; if none is found
  // it starts at 1 and logs each named one.
  for (int p = 1; p <= count; ++p)
    if (!selectors[p].empty() && !FindTemplateFile(assembly.templateFolder, selectors[p]).empty()) {
      first = p;
      break;
    }

  const std::string loading = LoadPresentationText(kTextLoading, assembly.languageFile);
  // The last insertion error whose number has not been logged yet. The next missing template's
  // record starts with that number and clears it; otherwise the record starts with 0.
  std::optional<GeneratorError> pending;
  for (int p = first; p <= count; ++p) {
    const std::string& name = selectors[p];
    if (name.empty())
      continue;
    assembly.progress.SetCaption(loading + " " + name);
    std::int16_t minimum = 0;
    auto maximum = static_cast<std::int16_t>(count);
    assembly.progress.UpdatePB(static_cast<std::int16_t>(p), minimum, maximum, kSlideProgressDelay);
    assembly.log.CurrentTemplate(name);

    const std::string path = FindTemplateFile(assembly.templateFolder, name);
    if (path.empty()) {
      assembly.log.LogProcessError(std::to_string(pending ? pending->Number() : 0) + " (" + assembly.programName +
                                   ") Could not find template (" + TemplatePath(assembly.templateFolder, name) +
                                   ") to add to presentation.");
      pending.reset();
      continue;
    }

    try {
      if (result.presentation == nullptr) {
        result.presentation = &assembly.application.Presentations().Open(path, false, true, false);
      } else {
        try {
          Slides& slides = result.presentation->Slides();
          // The current slide count as the index places the new slides behind the last one, which
          // keeps them in selector order.
          slides.InsertFromFile(path, slides.Count(), 1, -1);
        } catch (const GeneratorError& error) {
          // Later templates are still inserted, but no slide is named or filled any more.
          const GeneratorError sourced = WithSource(error, assembly.programName);
          // A later insertion failure overwrites this text, so the caller reports the last one.
          result.insertionFailure =
              std::to_string(sourced.Number()) + " (" + sourced.Source() + ") " + sourced.Description();
          pending = sourced;
        }
      }
    } catch (const GeneratorError& error) {
      result.failure = WithSource(error, assembly.programName);
      result.failureStep = kStepOpen;
      return result;
    }
    if (!result.insertionFailure.empty())
      continue;

    try {
      Slides& slides = result.presentation->Slides();
      // The slide just added is the last one. If a template brings several slides, only its last
      // is named and filled.
      Slide& slide = slides.Item(slides.Count());
      try {
        // When the name is refused, the slide count is appended: a second use of Form as slide 2
        // becomes Form2. If that is refused too, the outer handler ends the assembly.
        slide.Name(name);
      } catch (const GeneratorError&) {
        // The name is taken by an earlier slide of the same template.
        slide.Name(name + std::to_string(slides.Count()));
      }
      // The position p equals the slide number that CollectFormItems gave to the items behind this
      // selector, so skipped templates must not shift it.
      if (assembly.builder)
        assembly.builder->UpdateSlideInfo(assembly.log, *result.presentation, slide, assembly.progress,
                                          static_cast<std::int16_t>(p));
    } catch (const GeneratorError& error) {
      result.failure = WithSource(error, assembly.programName);
      result.failureStep = kStepLastSlide;
      return result;
    }
  }
  return result;
}

}  // namespace generators
