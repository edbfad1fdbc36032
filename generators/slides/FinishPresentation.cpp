/*
 * Removes the emptied slides first and then writes the footers, so that the page numbers and the
 * total count only the slides that stay. One Finishing object carries out both passes, and its
 * armed steps log a failure and go on, which is why pointers start as null and are checked before
 * use. The footer pass walks the slides in order and hands one remembered footer on from slide to
 * slide.
 */
#include "generators/slides/FinishPresentation.h"

#include "com/variants/RoundHalfEven.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/PresentationModel.h"
#include "generators/base/ProgressForm.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/slides/SlideSteps.h"
#include "generators/slides/TagLookup.h"

#include <boost/algorithm/string/predicate.hpp>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace generators {
namespace {

// A text box's orientation: horizontal; and the paragraphs' alignment: right.
constexpr int kHorizontal = 1;
constexpr int kAlignRight = 3;
// The pause of the progress bar at each slide, in milliseconds.
constexpr std::int16_t kFooterProgressDelay = 10;

// A measure as a whole number of the type, halves to the even neighbour; past its range kOverflow.
template <typename Whole>
Whole Rounded(double value)
{
  const double rounded = RoundHalfEven(value);
  // The range test is negated so that a NaN, for which both comparisons are false, ends in
  // kOverflow too instead of reaching the cast.
  if (!(rounded >= std::numeric_limits<Whole>::min() && rounded <= std::numeric_limits<Whole>::max()))
    throw GeneratorError(kOverflow, "Overflow");
  return static_cast<Whole>(rounded);
}

// The footer the slides take over from the last slide that had one.
struct RememberedFooter {
  // While width or height is zero there is nothing to copy, and Footers adds no box.
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  std::int16_t size = 0;
  std::string face;
};

class Finishing {
public:
  Finishing(ErrorClass& log, FormItemInfoCls& collector, Presentation& presentation, ProgressForm& progress)
      : m_collector(collector),
        m_presentation(presentation),
        m_progress(progress),
        m_step(log, "FormItemInfoCls::FinishPresentation - ", collector.ProgramName())
  {}

  void Run()
  {
    // Counted outside the steps, so a failure here reaches the caller.
    const int count = m_presentation.Slides().Count();
    m_step.Arm();
    // The office suite is nobody's business here: the program writes the file itself.
    m_step([&] { m_progress.SetCaption(m_collector.ReadMessage(217, "Finishing presentation....")); });
    // The names are collected before any slide is deleted, because a deletion inside the loop
    // would shift the later indexes and a slide would be passed over.
    std::vector<std::string> doomed;
    for (int index = 1; index <= count; ++index)
      if (const std::string name = EmptiedSlide(index); !name.empty())
        doomed.push_back(name);
    // The count is asked again before each deletion: with three slides, all of them doomed, the
    // first two go and the third stays.
    for (const std::string& name : doomed)
      if (m_step.Condition([&] { return m_presentation.Slides().Count() > 1; }))
        m_step([&] { m_presentation.Slides().Item(name).Delete(); });
    Footers();
  }

private:
  // The name of the slide when it is marked "Delete" and none of its shapes has content; else empty.
  std::string EmptiedSlide(int index)
  {
    Slide* slide = nullptr;
    m_step([&] { slide = &m_presentation.Slides().Item(index); });
    if (slide == nullptr ||
        !m_step.Condition([&] { return boost::iequals(GetSlideTag(*slide, "Delete", ""), "True"); }))
      return {};
    // Starts at the number of shapes and loses one for each that counts as empty. Of 5 shapes, one
    // without text, one tagged as a header and one named SkipMe leave 2, so the slide stays.
    int filled = 0;
    m_step([&] { filled = slide->Shapes().Count(); });
    // The loop needs a bound of its own, as filled shrinks while it runs.
    const int shapes = filled;
    for (int position = 1; position <= shapes; ++position) {
      Shape* shape = nullptr;
      m_step([&] { shape = &slide->Shapes().Item(position); });
      // A shape without a text frame fails to give its text and counts as empty.
      std::string text;
      m_step([&] { text = Required(shape).Text(); });
      if (m_step.Condition([&] {
            return text.empty() || boost::iequals(GetShapeTag(Required(shape), "Header", ""), "True") ||
                   boost::iequals(Required(shape).Name(), "SkipMe");
          }))
        --filled;
    }
    std::string name;
    if (m_step.Condition([&] { return filled == 0; }))
      m_step([&] { name = slide->Name(); });
    return name;
  }

  void Footers()
  {
    // Counted anew, since Run may have deleted slides by now.
    int count = 0;
    m_step([&] { count = m_presentation.Slides().Count(); });
    RememberedFooter footer;
    for (int index = 1; index <= count; ++index) {
      m_step([&] {
        // The progress values are 16-bit, so a count above 32767 fails this step alone and the
        // footer is still written.
        std::int16_t minimum = 0;
        std::int16_t maximum = Rounded<std::int16_t>(count);
        m_progress.UpdatePB(Rounded<std::int16_t>(index), minimum, maximum, kFooterProgressDelay);
      });
      Slide* slide = nullptr;
      m_step([&] { slide = &m_presentation.Slides().Item(index); });
      if (slide == nullptr)
        continue;
      // Comes before the lookup of FooterRight, so that a shape named here is found on the same
      // slide.
      if (m_step.Condition([&] { return !GetSlideTag(*slide, "AddFooter", "").empty(); }))
        NameTaggedFooter(*slide);
      Shape* box = nullptr;
      m_step([&] { box = &slide->Shapes().Item("FooterRight"); });
      if (box != nullptr) {
        // A slide's own footer replaces the remembered one. With footers on slides 3 and 5 only,
        // slide 4 copies that of 3, slides from 6 on copy that of 5, and slides 1 and 2 get none.
        Remember(*box, footer);
      } else if (footer.width != 0 && footer.height != 0) {
        box = AddFooter(*slide, footer);
      } else {
        continue;
      }
      m_step([&] {
        Required(box).Text(m_collector.ReadMessage(302, "Page") + " " + std::to_string(index) + " " +
                           m_collector.ReadMessage(303, "of") + " " + std::to_string(count));
      });
      // Both kinds of box are set from the remembered values, so a slide's own size of 10.5 is
      // written back as 10.
      m_step([&] { Required(box).FontName(footer.face); });
      m_step([&] { Required(box).FontSize(footer.size); });
    }
  }

  // On a slide that asks for it, the first shape tagged "Footer" = "Right" becomes the footer.
  void NameTaggedFooter(Slide& slide)
  {
    int shapes = 0;
    m_step([&] { shapes = slide.Shapes().Count(); });
    for (int position = 1; position <= shapes; ++position) {
      Shape* shape = nullptr;
      m_step([&] { shape = &slide.Shapes().Item(position); });
      if (m_step.Condition([&] { return boost::iequals(GetShapeTag(Required(shape), "Footer", ""), "Right"); })) {
        m_step([&] { Required(shape).Name("FooterRight"); });
        return;
      }
    }
  }

  void Remember(Shape& box, RememberedFooter& footer)
  {
    m_step([&] {
      footer.left = Rounded<std::int32_t>(box.Left());
      footer.top = Rounded<std::int32_t>(box.Top());
      footer.width = Rounded<std::int32_t>(box.Width());
      footer.height = Rounded<std::int32_t>(box.Height());
    });
    // Size and font are steps of their own: when one cannot be read, the measures are still taken
    // over and the earlier footer's value remains.
    m_step([&] { footer.size = Rounded<std::int16_t>(box.FontSize()); });
    m_step([&] { footer.face = box.FontName(); });
  }

  Shape* AddFooter(Slide& slide, const RememberedFooter& footer)
  {
    // Stays null when the box cannot be added; each later step then fails in Required and is
    // logged, and the caller's steps do the same.
    Shape* box = nullptr;
    m_step(
        [&] { box = &slide.Shapes().AddTextbox(kHorizontal, footer.left, footer.top, footer.width, footer.height); });
    m_step([&] { Required(box).Name("FooterRight"); });
    m_step([&] { Required(box).FontSize(footer.size); });
    m_step([&] { Required(box).FontName(footer.face); });
    m_step([&] { Required(box).Alignment(kAlignRight); });
    return box;
  }

  FormItemInfoCls& m_collector;
  Presentation& m_presentation;
  ProgressForm& m_progress;
  ArmedSteps m_step;
};

}  // namespace

void FinishPresentation(ErrorClass& fErrFile, FormItemInfoCls& collector, Presentation* pPres, ProgressForm& pProgress)
{
  Finishing(fErrFile, collector, Required(pPres), pProgress).Run();
}

}  // namespace generators
