#include "generators/slides/UpdateSlideInfo.h"

#include "generators/base/Conversions.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/PresentationModel.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/slides/DuplicateCount.h"
#include "generators/slides/FixOverFlow.h"
#include "generators/slides/LowestShape.h"
#include "generators/slides/SlideLinks.h"
#include "generators/slides/SlideSteps.h"
#include "generators/slides/TagLookup.h"
#include "generators/slides/UpdateShape.h"

#include <boost/algorithm/string/predicate.hpp>
#include <string>
#include <vector>

namespace generators {
namespace {

// Shapes that are never data: buttons and titles of continuation pages.
bool IsNeverData(const std::string& name)
{
  return boost::iequals(name, "SkipMe") || boost::iequals(name, "ContTo");
}

class SlideUpdate {
public:
  SlideUpdate(ErrorClass& log, FormItemInfoCls& collector, Presentation& presentation, Slide& slide,
              ProgressForm& progress, std::int16_t slideId, const Pictrel::Processor& processor)
      : m_log(log),
        m_collector(collector),
        m_presentation(presentation),
        m_slide(&slide),
        m_progress(progress),
        m_slideId(slideId),
        m_processor(processor),
        m_step(log, "FormItemInfoCls::UpdateSlideInfo - ", collector.ProgramName())
  {}

  void Run()
  {
    Survey();
    const std::int16_t dataSlide = DataSlideNumber(m_presentation, m_collector);
    std::vector<std::string> unmatched;
    for (const std::string& name : m_names) {
      m_step([&] { m_collector.SetCurrentItemIndex(m_collector.FindFormItemOnSlide(name, dataSlide)); });
      if (m_collector.CurrentItemIndex() == -1)
        m_step([&] { m_collector.SetCurrentItemIndex(m_collector.FindFormItemOnSlide(name, m_slideId)); });
      if (m_collector.CurrentItemIndex() != -1)
        Fill(name, false);
      else
        unmatched.push_back(name);
    }
    if (m_step.Condition([&] { return GetSlideTag(*m_slide, "NoInheritData", "").empty(); }))
      for (const std::string& name : unmatched)
        FromAnySlide(name);
    if (m_step.Condition([&] { return m_slide->Shapes().Count() == m_skipCount; }))
      m_step([&] { m_slide->Tags().Add("Delete", "True"); });
    if (!m_masters.empty() && m_tagged)
      Overflow();
  }

private:
  // The slide as it was on entry: its lowest shape, whether any shape has a tag, the master shapes,
  // and the names that may be data.
  void Survey()
  {
    Shapes& shapes = m_slide->Shapes();
    for (int index = 1; index <= shapes.Count(); ++index) {
      Shape& shape = shapes.Item(index);
      m_lowest.Consider(shape);
      Tags& tags = shape.Tags();
      if (tags.Count() > 0) {
        m_tagged = true;
        for (int tag = 1; tag <= tags.Count(); ++tag)
          if (boost::iequals(tags.Name(tag), "MasterShape") && boost::iequals(tags.Value(tag), "True"))
            m_masters.push_back(shape.Name());
      }
      const std::string name = shape.Name();
      if (IsNeverData(name))
        ++m_skipCount;
      else
        m_names.push_back(name);
    }
  }

  // The shape of the name filled from the current item; from another slide's item only when the shape
  // does not refuse inherited data.
  void Fill(const std::string& name, bool inherited)
  {
    m_step([&] {
      m_collector.CurrentItemFields() =
          SplitRecord(Field(m_collector.FormItems(), static_cast<std::size_t>(m_collector.CurrentItemIndex())),
                      m_collector.Delimiter());
    });
    Shape* shape = nullptr;
    m_step([&] { shape = &m_slide->Shapes().Item(name); });
    if (inherited && !m_step.Condition([&] { return GetShapeTag(Required(shape), "NoInheritData", "").empty(); }))
      return;
    if (m_step.Condition([&] {
          Required(shape);
          return UpdateShape(m_log, m_collector, m_presentation, m_slide, shape, m_processor);
        }))
    {
      m_step.Arm();
      Rename(shape);
    }
  }

  // A filled shape takes its id as its name, so that a second shape of the same name is found next;
  // tables and master shapes keep theirs.
  void Rename(Shape* shape)
  {
    bool master = false;
    for (const std::string& name : m_masters)
      if (m_step.Condition([&] { return Required(shape).Name() == name; }))
        master = true;
    if (m_step.Condition([&] { return Required(shape).Type() != kShapeTypeTable && !master; }))
      m_step([&] { Required(shape).Name(std::to_string(Required(shape).Id())); });
  }

  // A name without an item of this slide: an item of any slide fills it; without any, the logo takes
  // a "logo" placeholder and every other shape goes, logged.
  void FromAnySlide(const std::string& name)
  {
    m_step([&] { m_collector.SetCurrentItemIndex(m_collector.FindFormItem(name)); });
    if (m_collector.CurrentItemIndex() != -1) {
      Fill(name, true);
      return;
    }
    Shape* shape = nullptr;
    m_step([&] { shape = &m_slide->Shapes().Item(name); });
    if (m_step.Condition([&] { return boost::iequals(name, "logo"); })) {
      m_step([&] { AddLogo(m_log, m_collector, *m_slide, shape); });
      return;
    }
    if (m_step.Condition([&] { return boost::iequals(GetShapeTag(Required(shape), "MasterDelete", ""), "True"); }))
      m_step([&] { m_slide->Tags().Add("Delete", "True"); });
    m_step([&] { Required(shape).Delete(); });
    m_log.LogProcessError("Shape name (" + name + ") was found in template.");
    m_log.LogProcessError("No info was found in ini for the above shape...  Shape deleted from slide.");
  }

  // The master shapes' texts and tables that do not fit continue onto further slides, whose return
  // buttons lead to the slide this one was made from.
  void Overflow()
  {
    m_step.Arm();
    std::string slideNumber;
    m_step([&] {
      slideNumber = GetSlideTag(*m_slide, "SlideNum", "");
      if (slideNumber.empty())
        slideNumber = std::to_string(m_presentation.Slides().Count());
    });
    for (const std::string& name : m_masters) {
      Shape* shape = nullptr;
      m_step([&] { shape = &m_slide->Shapes().Item(name); });
      m_step([&] {
        FixOverFlow(m_log, m_collector, m_presentation, *m_slide, shape, m_progress, m_lowest.top, m_lowest.height,
                    true, ToInt16(slideNumber));
      });
    }
  }

  ErrorClass& m_log;
  FormItemInfoCls& m_collector;
  Presentation& m_presentation;
  // The slide the steps work on; a diagram view's update may hand back another.
  Slide* m_slide;
  ProgressForm& m_progress;
  std::int16_t m_slideId;
  const Pictrel::Processor& m_processor;
  ArmedSteps m_step;

  LowestShape m_lowest;
  bool m_tagged = false;
  int m_skipCount = 0;
  std::vector<std::string> m_names;
  std::vector<std::string> m_masters;
};

}  // namespace

bool UpdateSlideInfo(ErrorClass& fErrFile, FormItemInfoCls& collector, Presentation& pPres, Slide& pSlide,
                     ProgressForm& pProgress, std::int16_t nSlideID, const Pictrel::Processor& processor)
{
  SlideUpdate(fErrFile, collector, pPres, pSlide, pProgress, nSlideID, processor).Run();
  return false;
}

}  // namespace generators
