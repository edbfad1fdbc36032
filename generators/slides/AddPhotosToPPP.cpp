/*
 * Builds one slide a photograph in a single pass over the collector's photo records. Each record
 * names its template in its first meta entry; the template's slide goes to the end of the
 * presentation, its shape names are surveyed, and then number, picture, named shapes and return
 * buttons are filled in that order. The survey has to come before the filling, because filling
 * renames, replaces and deletes shapes. The steps share the collector's current item and one step
 * runner, which passes failures on until the first slide is ready and logs them afterwards.
 */
#include "generators/slides/AddPhotosToPPP.h"

#include "generators/base/Conversions.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/PresentationModel.h"
#include "generators/base/ProgressForm.h"
#include "generators/base/TemplateNames.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/slides/AddPhotoToSlide.h"
#include "generators/slides/ColourTags.h"
#include "generators/slides/FillTable.h"
#include "generators/slides/FillText.h"
#include "generators/slides/SlideLinks.h"
#include "generators/slides/SlideSteps.h"
#include "generators/slides/TagLookup.h"
#include "generators/slides/UpdateShape.h"

#include <array>
#include <boost/algorithm/string/predicate.hpp>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace generators {
namespace {

// The text frame's anchor that centres the text vertically.
constexpr int kAnchorMiddle = 3;

// The order counts: ReturnButtons treats the first name differently from the rest.
constexpr std::array<const char*, 6> kReturnButtons{"ReturnToDiagram", "ReturnBtn2", "ReturnBtn3",
                                                    "ReturnBtn4",      "ReturnBtn5", "ReturnBtn6"};

// The photo slide's shapes that the item walk leaves alone: placed by their own steps.
bool OwnShape(const std::string& name)
{
  // A name listed here never reaches Fill, which would delete a shape that matches neither a form
  // item nor a meta entry.
  if (boost::iequals(name, "SkipMe") || boost::iequals(name, "PhotoImage"))
    return true;
  for (const char* button : kReturnButtons)
    if (boost::iequals(name, button))
      return true;
  return false;
}

// A photograph's meta entry m (from 1): item name, label, text and kind.
std::size_t MetaField(int entry, std::size_t part)
{
  // Entries start at field 10 and take four fields each: entry 1 has its name in field 10 and its
  // text in 12, entry 2 its name in 14, entry 3 its kind in 21.
  return 10 + 4 * (static_cast<std::size_t>(entry) - 1) + part;
}

// The slide's position as the 16-bit slide number of its table cells.
std::int16_t SlidePosition(const Slide& slide)
{
  const int position = slide.SlideIndex();
  if (position > std::numeric_limits<std::int16_t>::max())
    throw GeneratorError(kOverflow, "Overflow");
  return static_cast<std::int16_t>(position);
}

// Holds references to the caller's objects, so it must not outlive the call that made it. The step
// runner is its own, so each call starts with failures passed on.
class PhotoSlides {
public:
  PhotoSlides(ErrorClass& log, FormItemInfoCls& collector, Presentation*& presentation, ProgressForm& progress,
              Application& application, const Pictrel::Processor& processor)
      : m_log(log),
        m_collector(collector),
        m_presentation(presentation),
        m_progress(progress),
        m_application(application),
        m_processor(processor),
        m_step(log, "FormItemInfoCls::AddPhotoToPPP - ", collector.ProgramName())
  {}

  // With no photo records the loop does not run and the result is true; false comes only from a
  // template that was not found, and the slides added before it stay.
  bool Run()
  {
    const std::int16_t last = LastRecord(m_collector.PhotoItems());
    // The counter is wider than the 16-bit photo number, so the last of 32767 photographs ends the loop.
    for (int photo = 1; photo <= last; ++photo)
      if (!Photo(static_cast<std::int16_t>(photo), last))
        return false;
    return true;
  }

private:
  // False when the photograph's template is missing, which ends the run of photographs.
  bool Photo(std::int16_t photo, std::int16_t last)
  {
    m_step([&] {
      m_progress.SetCaption(m_collector.ReadMessage(206, "Loading Photos") + " " + std::to_string(photo) + " - " +
                            std::to_string(last));
    });
    std::vector<std::string> fields;
    std::string selectorName, selector;
    bool read = false;
    m_step([&] {
      fields = SplitRecord(Field(m_collector.PhotoItems(), static_cast<std::size_t>(photo)), m_collector.Delimiter());
      m_log.CurrentTemplate(Field(fields, 0));
      selectorName = Field(fields, MetaField(1, 0));
      selector = Field(fields, MetaField(1, 2));
      read = true;
    });
    // Reached with `read` unset only once the steps are armed and the failure is logged; before
    // that the failure has already left the call.
    if (!read)
      return true;
    if (!boost::iequals(selectorName, "SlideSelector")) {
      m_log.LogProcessError("MetaItem \"SlideSelector\" is missing in photo item.");
      return true;
    }
    const std::string file = FindTemplateFile(m_collector.TemplatePath(), selector);
    if (file.empty()) {
      m_log.LogProcessError("0 (" + m_collector.ProgramName() + ") Could not find template (" +
                            TemplatePath(m_collector.TemplatePath(), selector) + ") to add to presentation.");
      return false;
    }

    Slide* slide = nullptr;
    std::vector<std::string> names;
    bool prepared = false;
    m_step([&] {
      if (m_presentation == nullptr) {
        m_presentation = &m_application.Presentations().Open(file, false, true, true);
      } else {
        // Inserts behind the present last slide, from the template's slide 1 through its end (-1),
        // so the last slide of the presentation is the new one.
        Slides& slides = m_presentation->Slides();
        slides.InsertFromFile(file, slides.Count(), 1, -1);
      }
      m_log.CurrentTemplate(selector + " Photo #" + std::to_string(photo));
      Slides& slides = m_presentation->Slides();
      slide = &slides.Item(slides.Count());
      slide->Name(Field(fields, 6));
      Shapes& shapes = slide->Shapes();
      // Names are kept instead of indexes, since deleting a shape while filling would shift the
      // indexes behind it.
      for (int index = 1; index <= shapes.Count(); ++index)
        if (const std::string name = shapes.Item(index).Name(); !OwnShape(name))
          names.push_back(name);
      // Set last, so that a failure anywhere in the step passes the photograph over instead of
      // filling a half-prepared slide.
      prepared = true;
    });
    if (!prepared)
      return true;
    // From here on a failing step no longer throws, which is why the results of later steps are
    // checked through null pointers and flags.
    m_step.Arm();

    PhotoNumber(*slide);
    Photograph(*slide, selector, photo);
    for (const std::string& name : names)
      Fill(*slide, fields, name);
    ReturnButtons(*slide);
    return true;
  }

  void PhotoNumber(Slide& slide)
  {
    Shape* number = nullptr;
    m_step([&] { number = &slide.Shapes().Item("PhotoNumber"); });
    if (number == nullptr)
      return;
    m_step([&] { number->Text(m_collector.ReadMessage(405, "Photo")); });
    // The surveyed names still include "PhotoNumber"; with the id as its name the shape is no
    // longer found by Fill, which could otherwise delete it.
    m_step([&] { number->Name(std::to_string(number->Id())); });
  }

  void Photograph(Slide& slide, const std::string& selector, std::int16_t photo)
  {
    Shape* placeholder = nullptr;
    m_step([&] { placeholder = &slide.Shapes().Item("PhotoImage"); });
    if (placeholder == nullptr) {
      m_log.LogProcessError("Template, " + selector + ", does not have the \"PhotoImage\" shape.");
      return;
    }
    // No link is asked for, as this already is the photograph's own slide. The placeholder is
    // deleted by the call, so the pointer is not used afterwards.
    m_step([&] { AddPhotoToSlide(m_log, m_collector, slide, placeholder, photo, false, m_processor); });
  }

  // The shape of a collected name: from the form item of its name, else from the photograph's meta
  // entry of its name; a "logo" takes the logo, and any other shape goes.
  void Fill(Slide& slide, const std::vector<std::string>& fields, const std::string& name)
  {
    Shape* shape = nullptr;
    m_step([&] { shape = &slide.Shapes().Item(name); });
    if (shape == nullptr)
      return;
    // The form item goes first, and the meta entry is tried only without one. True means the name
    // was claimed, even if a step failed on the way, so the shape is not deleted below.
    if (FromFormItem(slide, shape, name) || FromMetaEntry(slide, *shape, fields, name))
      return;
    if (m_step.Condition([&] { return boost::iequals(name, "logo"); }))
      m_step([&] { AddLogo(m_log, m_collector, slide, shape); });
    else
      m_step([&] { shape->Delete(); });
  }

  bool FromFormItem(Slide& slide, Shape* shape, const std::string& name)
  {
    // UpdateShape is not handed the item: index and fields travel through the collector's current
    // item, so both must be set before it is called.
    m_step([&] { m_collector.SetCurrentItemIndex(m_collector.FindFormItem(name)); });
    if (m_collector.CurrentItemIndex() == -1)
      return false;
    m_step([&] {
      m_collector.CurrentItemFields() =
          SplitRecord(Field(m_collector.FormItems(), static_cast<std::size_t>(m_collector.CurrentItemIndex())),
                      m_collector.Delimiter());
    });
    Slide* updated = &slide;
    // The rename goes through `shape` after the update, so it reaches the shape the pointer then
    // denotes. Without a true result the name stays as it is.
    if (m_step.Condition([&] { return UpdateShape(m_log, m_collector, *m_presentation, updated, shape, m_processor); }))
      m_step([&] { Required(shape).Name(std::to_string(Required(shape).Id())); });
    return true;
  }

  bool FromMetaEntry(Slide& slide, Shape& shape, const std::vector<std::string>& fields, const std::string& name)
  {
    // Entry 0 means no match. The search starts at 2 because entry 1 is the slide selector, and
    // the first match wins: with a count of 3 it compares fields 14 and 18.
    std::int16_t entry = 0;
    m_step([&] {
      const std::int16_t count = ToInt16(Field(fields, 9));
      for (int candidate = 2; candidate <= count && entry == 0; ++candidate)
        if (boost::iequals(Field(fields, MetaField(candidate, 0)), name))
          entry = static_cast<std::int16_t>(candidate);
    });
    if (entry == 0)
      return false;
    std::string text, kind;
    m_step([&] {
      text = Field(fields, MetaField(entry, 2));
      kind = Field(fields, MetaField(entry, 3));
    });
    bool deleted = false;
    if (kind == "fiCombo" || kind == "fiText") {
      // Only "fiText" can fill a table; a "fiCombo" entry is written as text whatever the shape
      // is. The table gets the shape's template name, so the rename to the id has to wait until
      // the end.
      if (kind == "fiText" && m_step.Condition([&] { return shape.Type() == kShapeTypeTable; })) {
        m_step([&] { FillTable(m_log, m_collector, shape, SlidePosition(slide), shape.Name()); });
      } else {
        if (m_step.Condition([&] { return shape.Tags().Count() > 0; }))
          Colour(shape, text);
        m_step([&] { FillText(m_log, *m_presentation, shape, text); });
        // Text that shows nothing counts as a removed shape, which keeps the rename below from
        // touching it.
        deleted = ShowsNothing(text);
      }
    } else if (kind == "fiRichText") {
      m_step([&] { FillText(m_log, *m_presentation, shape, text); });
      deleted = ShowsNothing(text);
    } else if (kind == "fiCBox") {
      // The entry's text is not written for this kind: any text keeps the shape as the template
      // drew it, and empty text removes it.
      m_step([&] { shape.VerticalAnchor(kAnchorMiddle); });
      if (m_step.Condition([&] { return text.empty(); })) {
        m_step([&] { shape.Delete(); });
        deleted = true;
      }
    }
    // Kinds not handled above come here too: their shape keeps its content and only gets its id as
    // name.
    if (!deleted)
      m_step([&] { shape.Name(std::to_string(shape.Id())); });
    return true;
  }

  void Colour(Shape& shape, const std::string& text)
  {
    // The entry's text selects the tag value, so one template shape can change colour with its
    // content. An empty result leaves the template's colour, and a malformed fill colour is logged
    // without stopping the text colour.
    std::string fill, textColour;
    m_step([&] { fill = GetShapeTag(shape, "FillColor", text); });
    if (!fill.empty())
      m_step([&] { shape.FillColour(TagColour(fill)); });
    m_step([&] { textColour = GetShapeTag(shape, "TextColor", text); });
    if (!textColour.empty())
      m_step([&] { shape.TextColour(TagColour(textColour)); });
  }

  // Back to the slides that link to the photograph; the buttons no link uses go.
  void ReturnButtons(Slide& slide)
  {
    // Stays false when adding the links fails, and then all six buttons are removed. The slide
    // count passed is the position of this photo slide, the last one.
    bool linked = false;
    m_step([&] { linked = AddReturnLinks(m_log, m_collector, *m_presentation, m_presentation->Slides().Count()); });
    for (const char* name : kReturnButtons) {
      // Comparing pointers is enough, because `name` is taken from the same array. With links
      // present the first button is kept unchecked; the others must have a link target to stay.
      const bool first = name == kReturnButtons.front();
      if (linked && first)
        continue;
      Shape* button = nullptr;
      m_step([&] { button = &slide.Shapes().Item(name); });
      if (button == nullptr)
        continue;
      if (!linked || m_step.Condition([&] { return button->ClickAction().SubAddress().empty(); }))
        m_step([&] { button->Delete(); });
    }
  }

  ErrorClass& m_log;
  FormItemInfoCls& m_collector;
  // A reference to the caller's pointer, so that a presentation opened for the first photograph is
  // handed back.
  Presentation*& m_presentation;
  ProgressForm& m_progress;
  Application& m_application;
  const Pictrel::Processor& m_processor;
  ArmedSteps m_step;
};

}  // namespace

// The temporary lives until Run returns, so its references to the arguments hold throughout,
// including a defaulted `processor`.
bool AddPhotosToPPP(ErrorClass& fErrFile, FormItemInfoCls& collector, Presentation*& pPres, ProgressForm& pProgress,
                    Application& pApp, const Pictrel::Processor& processor)
{
  return PhotoSlides(fErrFile, collector, pPres, pProgress, pApp, processor).Run();
}

}  // namespace generators
