#include "generators/slides/FinishDuplicates.h"

#include "generators/base/GeneratorError.h"
#include "generators/base/PresentationModel.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/slides/FixOverFlow.h"
#include "generators/slides/LowestShape.h"
#include "generators/slides/SlideSteps.h"
#include "generators/slides/TagLookup.h"
#include "generators/slides/UpdateShape.h"

#include <boost/algorithm/string/predicate.hpp>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace generators {
namespace {

// The slide count as the pass's 16-bit counter holds it.
std::int16_t SlideCount(Presentation& presentation)
{
  const int count = presentation.Slides().Count();
  if (count > std::numeric_limits<std::int16_t>::max())
    throw GeneratorError(kOverflow, "Overflow");
  return static_cast<std::int16_t>(count);
}

class DuplicatePass {
public:
  DuplicatePass(ErrorClass& log, FormItemInfoCls& collector, Presentation& presentation, ProgressForm& progress,
                const Pictrel::Processor& processor)
      : m_log(log),
        m_collector(collector),
        m_presentation(presentation),
        m_progress(progress),
        m_processor(processor),
        m_step(log, "FormItemInfoCls::FinishDuplicate - ", collector.ProgramName())
  {}

  void Run()
  {
    m_count = SlideCount(m_presentation);
    // The count grows as continuation pages are added, so they come up later in the same pass.
    for (int index = 1; index <= m_count; ++index) {
      Slide* slide = nullptr;
      m_step([&] { slide = &m_presentation.Slides().Item(index); });
      if (m_step.Condition([&] { return !GetSlideTag(Required(slide), "Duplicate", "").empty(); }))
        Complete(slide, index);
    }
  }

private:
  void Complete(Slide* slide, int index)
  {
    // The mark goes first, so that no slide is completed twice.
    m_step([&] { Required(slide).Tags().Delete("Duplicate"); });
    LowestShape lowest;
    std::vector<std::string> names;
    int count = 0;
    m_step([&] { count = Required(slide).Shapes().Count(); });
    for (int position = 1; position <= count; ++position) {
      Shape* shape = nullptr;
      m_step([&] { shape = &Required(slide).Shapes().Item(position); });
      m_step([&] { lowest.Consider(Required(shape)); });
      if (m_step.Condition([&] { return Collected(Required(shape)); }))
        m_step([&] { names.push_back(Required(shape).Name()); });
    }
    for (const std::string& name : names)
      Refill(slide, index, name, lowest);
  }

  // A shape the pass handles: not handled already ("Skip" = "Skip", the value compared exactly), named,
  // and no button or title of a continuation page.
  static bool Collected(Shape& shape)
  {
    if (GetShapeTag(shape, "Skip", "") == "Skip")
      return false;
    const std::string name = shape.Name();
    return !name.empty() && !boost::iequals(name, "SkipMe");
  }

  // The shape of the name filled again from the form item of that name, or removed when there is none:
  // on a copy of a filled slide the shapes named by their ids go too.
  void Refill(Slide*& slide, int index, const std::string& name, const LowestShape& lowest)
  {
    m_step([&] { m_collector.SetCurrentItemIndex(m_collector.FindFormItem(name)); });
    if (m_collector.CurrentItemIndex() == -1) {
      m_step.Arm();
      m_step([&] { Required(slide).Shapes().Item(name).Delete(); });
      return;
    }
    m_step([&] {
      m_collector.CurrentItemFields() =
          SplitRecord(Field(m_collector.FormItems(), static_cast<std::size_t>(m_collector.CurrentItemIndex())),
                      m_collector.Delimiter());
    });
    Shape* shape = nullptr;
    m_step([&] { shape = &Required(slide).Shapes().Item(name); });
    if (m_step.Condition([&] {
          Required(shape);
          return UpdateShape(m_log, m_collector, m_presentation, slide, shape, m_processor);
        }))
    {
      m_step.Arm();
      m_step([&] { Required(shape).Name(std::to_string(Required(shape).Id())); });
    }
    if (!m_step.Condition([&] { return GetSlideTag(Required(slide), "CheckOverFlow", "") != "No"; }))
      return;
    if (m_step.Condition([&] { return !GetSlideTag(Required(slide), "SlideNum", "").empty(); }))
      m_step([&] { Required(slide).Tags().Add("SlideNum", std::to_string(index)); });
    m_step([&] {
      FixOverFlow(m_log, m_collector, m_presentation, Required(slide), shape, m_progress, lowest.top, lowest.height,
                  true, 0);
    });
    m_step([&] { slide = &m_presentation.Slides().Item(index); });
    m_step([&] {
      if (m_presentation.Slides().Count() > m_count)
        m_count = SlideCount(m_presentation);
    });
  }

  ErrorClass& m_log;
  FormItemInfoCls& m_collector;
  Presentation& m_presentation;
  ProgressForm& m_progress;
  const Pictrel::Processor& m_processor;
  ArmedSteps m_step;
  std::int16_t m_count = 0;
};

}  // namespace

void FinishDuplicates(ErrorClass& fErrFile, FormItemInfoCls& collector, Presentation& pPres, ProgressForm& pProgress,
                      const Pictrel::Processor& processor)
{
  DuplicatePass(fErrFile, collector, pPres, pProgress, processor).Run();
}

}  // namespace generators
