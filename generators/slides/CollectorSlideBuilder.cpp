#include "generators/slides/CollectorSlideBuilder.h"

#include "generators/base/SlideBuilder.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/slides/AddPhotosToPPP.h"
#include "generators/slides/FinishDuplicates.h"
#include "generators/slides/FinishPresentation.h"
#include "generators/slides/UpdateSlideInfo.h"

#include <exception>
#include <functional>
#include <memory>

namespace generators {
namespace {

// Runs a pass; a failure it lets through ends only that pass.
void Pass(const std::function<void()>& pass)
{
  try {
    pass();
  } catch (const std::exception&) {
    // The run ignores it, as it ignores the passes' results.
  }
}

class CollectorSlideBuilder : public SlideBuilder {
public:
  explicit CollectorSlideBuilder(FormItemInfoCls& collector) : m_collector(collector) {}

  void UpdateSlideInfo(ErrorClass& fErrFile, Presentation& presentation, Slide& pSlide, ProgressForm& pProgress,
                       std::int16_t nSlideID) override
  {
    Pass([&] { generators::UpdateSlideInfo(fErrFile, m_collector, presentation, pSlide, pProgress, nSlideID); });
  }
  void FinishDuplicates(ErrorClass& fErrFile, Presentation& presentation, ProgressForm& pProgress) override
  {
    Pass([&] { generators::FinishDuplicates(fErrFile, m_collector, presentation, pProgress); });
  }
  // The run always hands over its presentation, so the photographs' templates are appended to it.
  void AddPhotosToPPP(ErrorClass& fErrFile, Presentation& presentation, ProgressForm& pProgress,
                      Application& application, std::int16_t) override
  {
    Presentation* built = &presentation;
    Pass([&] { generators::AddPhotosToPPP(fErrFile, m_collector, built, pProgress, application); });
  }
  void FinishPresentation(ErrorClass& fErrFile, Presentation& presentation, ProgressForm& pProgress) override
  {
    Pass([&] { generators::FinishPresentation(fErrFile, m_collector, &presentation, pProgress); });
  }

private:
  FormItemInfoCls& m_collector;
};

}  // namespace

void UseCollectorSlideBuilder()
{
  SetSlideBuilderMaker([](FormItemInfoCls& collector) { return std::make_unique<CollectorSlideBuilder>(collector); });
}

}  // namespace generators
