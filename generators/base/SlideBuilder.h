#pragma once
// The slide builder that fills the slides of a generator run from its item collector: the run hands it
// each new slide, then lets it finish the duplicated slides, add the photograph slides and finish the
// presentation. Each member logs its own failures and raises none. It is made for the run's collector
// by the maker installed at start-up; with none installed the templates' slides stay as they are.

#include <cstdint>
#include <functional>
#include <memory>

namespace generators {

class Application;
class ErrorClass;
class FormItemInfoCls;
class Presentation;
class ProgressForm;
class Slide;

class SlideBuilder {
public:
  virtual ~SlideBuilder() = default;
  // Fills the slide's shapes from the records of slide `nSlideID` (the position of its selector).
  virtual void UpdateSlideInfo(ErrorClass& fErrFile, Presentation& presentation, Slide& pSlide, ProgressForm& pProgress,
                               std::int16_t nSlideID) = 0;
  // Completes the slides duplicated for content that overflows.
  virtual void FinishDuplicates(ErrorClass& fErrFile, Presentation& presentation, ProgressForm& pProgress) = 0;
  // Adds one slide for each collected photograph.
  virtual void AddPhotosToPPP(ErrorClass& fErrFile, Presentation& presentation, ProgressForm& pProgress,
                              Application& application, std::int16_t nFormItems) = 0;
  // The last pass over all slides.
  virtual void FinishPresentation(ErrorClass& fErrFile, Presentation& presentation, ProgressForm& pProgress) = 0;
};

using SlideBuilderMaker = std::function<std::unique_ptr<SlideBuilder>(FormItemInfoCls& collector)>;

// Installs the maker and returns the one it replaces.
SlideBuilderMaker SetSlideBuilderMaker(SlideBuilderMaker maker);
SlideBuilderMaker GetSlideBuilderMaker();
// A builder over the collector from the installed maker; null while none is installed.
std::unique_ptr<SlideBuilder> MakeSlideBuilder(FormItemInfoCls& collector);

}  // namespace generators
