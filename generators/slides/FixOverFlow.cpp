#include "generators/slides/FixOverFlow.h"

#include "com/variants/RoundHalfEven.h"
#include "generators/base/Conversions.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/PresentationModel.h"
#include "generators/base/ProgressForm.h"
#include "generators/base/StepRunner.h"
#include "generators/base/TemplateNames.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/slides/DuplicateCount.h"
#include "generators/slides/FixTableOverFlow.h"
#include "generators/slides/TagLookup.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace generators {
namespace {

constexpr std::string_view kOverflowPrefix = "FormItemInfoCls::FixOverFlow ";
// RGB(0, 0, 255).
constexpr std::int32_t kOverflowBlue = 255 * 65536;
// Bounds that keep a template's tags from adding slides without end.
constexpr int kMaxPages = 500;
constexpr int kMaxDepth = 10;
// Characters of a long text put on a continuation page at first: a page of narrative and more.
constexpr std::size_t kFirstStretch = 4096;

// What the levels of one top-level call share: the continuation templates inserted so far.
struct Continuations {
  std::vector<std::string> inserted;
  int depth = 0;
};

// One level deeper for the continuation's own call.
class Nested {
public:
  explicit Nested(Continuations& continuations) : m_continuations(continuations) { ++m_continuations.depth; }
  ~Nested() { --m_continuations.depth; }
  Nested(const Nested&) = delete;
  Nested& operator=(const Nested&) = delete;

private:
  Continuations& m_continuations;
};

// Where the character after the first `count` characters of `text` begins (code points, as the model
// counts); the text's size when it has fewer.
std::size_t OffsetOf(const std::string& text, std::size_t count)
{
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size() && seen < count; ++seen) {
    ++at;
    // Skip the continuation bytes of the character.
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
      ++at;
  }
  return at;
}

// The characters of `text` after its first `count` characters, with the blanks at both ends removed;
// line breaks stay.
std::string CarriedText(const std::string& text, std::size_t count)
{
  const std::size_t at = OffsetOf(text, count);
  const std::size_t first = text.find_first_not_of(' ', at);
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::size_t CharacterCount(const std::string& text)
{
  return static_cast<std::size_t>(
      std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

class OverflowCall {
public:
  OverflowCall(ErrorClass& log, FormItemInfoCls& collector, Presentation& presentation, Slide& slide, Shape*& shape,
               ProgressForm& progress, bool topLevel, std::int16_t returnSlide, Continuations& continuations)
      : m_log(log),
        m_collector(collector),
        m_presentation(presentation),
        m_slide(slide),
        m_shape(shape),
        m_progress(progress),
        m_topLevel(topLevel),
        m_returnSlide(returnSlide),
        m_continuations(continuations),
        m_steps(log, std::string(kOverflowPrefix), collector.ProgramName(), StepRunner::RecordForm::kWithoutLine)
  {}

  void Run(std::int16_t lowestTop, std::int16_t lowestHeight)
  {
    // The shape's slide is the presentation's last one when the call begins.
    m_given = Required(m_shape);
    m_current = m_given;
    m_slideNumber = Slides().Count();
    m_contOverFlow = GetShapeTag(*m_given, "ContOverFlow", "");
    m_overFlowTo = GetShapeTag(*m_given, "OverFlowTo", "");
    m_overFlowTitle = GetShapeTag(*m_given, "OverFlowTitle", "");
    m_overFlowShape = GetShapeTag(*m_given, "OverFlowShape", "");
    m_slideId = GetSlideTag(m_slide, "SlideID", "");

    if (m_given->HasTextFrame()) {
      if (m_given->Text().empty())
        return;
      Measure();
    } else if (m_given->Type() == kShapeTypeTable) {
      FixTableOverFlow(m_log, m_collector, m_presentation, m_slide, *m_given,
                       TableHeightLimit(m_slide, *m_given, lowestTop, lowestHeight));
    }
    m_shape = nullptr;
  }

private:
  void Measure()
  {
    m_height = m_given->Height();
    // The shape's height is compared as the object model holds it, in single precision.
    if (static_cast<double>(static_cast<float>(m_height)) < m_given->TextBoundHeight()) {
      m_text = m_given->Text();
      if (!m_overFlowTo.empty())
        SingleContinuation();
      else
        MoveLines();
    }
    Close();
  }

  // The whole text onto one continuation presentation, which handles it as a shape of its own.
  void SingleContinuation()
  {
    const std::string file = FindTemplateFile(m_collector.TemplatePath(), m_overFlowTo);
    // A template that would continue into itself, or continuations nested too deep, would add slides
    // without end: the text stays where it is.
    if (!file.empty() && std::ranges::find(m_continuations.inserted, file) != m_continuations.inserted.end()) {
      Stop("The continuation " + m_overFlowTo + " was already inserted by this shape's overflow; the text stays");
      return;
    }
    if (m_continuations.depth >= kMaxDepth) {
      Stop("The continuations nest more than " + std::to_string(kMaxDepth) + " deep; the text stays");
      return;
    }
    Slides().Item(m_slideNumber).Tags().Delete("SlideNum");
    m_given->Text(GetShapeTag(*m_given, "OverFlowMsg", ""));
    m_given->TextBold(true);
    m_given->TextColour(kOverflowBlue);
    if (file.empty())
      throw GeneratorError(kFileNotFound, "File not found: " + m_overFlowTo);
    Slides().InsertFromFile(file, m_slideNumber, 1, -1);
    m_continuations.inserted.push_back(file);
    m_given->ClickAction().SubAddress(std::to_string(Slides().Count()));

    m_logged = true;
    ReturnAndTitle();
    TagPage(m_slideNumber + 1, "1");
    Step([&] { AddDuplicate(m_collector); });
    Shape* target = nullptr;
    Step([&] { target = &Slides().Item(m_slideNumber + 1).Shapes().Item(TargetName()); });
    Step([&] { Required(target)->Text(m_text); });
    Step([&] {
      Shape* continued = Required(target);
      const Nested level(m_continuations);
      OverflowCall(m_log, m_collector, m_presentation, m_slide, continued, m_progress, false, 0, m_continuations)
          .Run(0, 0);
    });
    m_current = nullptr;
  }

  // Keeps the lines that fit and carries the rest onto further pages. Each page lays out only the
  // text it keeps, so a long text costs the same per page however much of it follows.
  void MoveLines()
  {
    std::string carried = m_text;
    int pages = 0;
    bool cut = m_current->KeepFittingLines(m_height);
    while (cut) {
      Step([&] { m_progress.SetCaption(m_collector.ReadMessage(301, "Fixing Overflow...")); });
      std::string kept;
      Step([&] { kept = Required(m_current)->Text(); });
      if (kept.empty()) {
        // Not one line fits: the shape takes its text back rather than sending all of it on.
        Step([&] { Required(m_current)->Text(carried); });
        Stop("The shape is too small for one line of its text");
        return;
      }
      m_text = CarriedText(m_text, CharacterCount(kept));
      if (!m_text.empty()) {
        if (pages == kMaxPages) {
          // The last page keeps its whole text rather than losing the rest.
          Step([&] { Required(m_current)->Text(carried); });
          Stop("The text needs more than " + std::to_string(kMaxPages) + " continuation pages");
          return;
        }
        ++pages;
        Shape* target = m_contOverFlow.empty() ? DuplicatePage() : TemplatePage();
        if (!target) {
          // The page has no shape to take the text: its lookups have been logged.
          m_current = nullptr;
          return;
        }
        Step([&] { m_height = target->Height(); });
        m_current = target;
        carried = m_text;
        cut = PlaceAndCut(*target);
      } else {
        cut = false;
      }
      ++m_slideNumber;
    }
  }

  // Puts the carried text on `target` and keeps the lines that fit; whether any was cut. A long text
  // goes on a leading stretch at a time, at least twice what the page keeps, so that a page costs the
  // same however much text follows it: a stretch that fits whole, or is cut in its second half (where
  // the stretch's own end may have decided the lines), is doubled.
  bool PlaceAndCut(Shape& target)
  {
    for (std::size_t stretch = kFirstStretch;; stretch *= 2) {
      const std::string part = m_text.substr(0, OffsetOf(m_text, stretch));
      bool cut = false;
      Step([&] { target.Text(part); });
      Step([&] { cut = target.KeepFittingLines(m_height); });
      if (part.size() == m_text.size())
        return cut;
      std::string kept;
      if (cut)
        Step([&] { kept = target.Text(); });
      if (cut && CharacterCount(kept) <= stretch / 2)
        return true;
    }
  }

  Shape* DuplicatePage()
  {
    Shape* target = nullptr;
    Step([&] { AddDuplicate(m_collector); });
    Step([&] {
      Slide& copy = Slides().Duplicate(m_slideNumber);
      if (!m_topLevel) {
        copy.Tags().Add("Duplicate", "Duplicate");
        copy.Tags().Add("CheckOverFlow", "No");
        const std::string page = GetSlideTag(copy, "Page", "");
        copy.Tags().Add("Page", page.empty() ? "1" : NextPage(page));
      }
    });
    Step([&] { Required(m_current)->Tags().Add("Skip", "Skip"); });
    Step([&] { target = &Slides().Item(m_slideNumber + 1).Shapes().Item(TargetName()); });
    return target;
  }

  Shape* TemplatePage()
  {
    Step([&] { Required(m_current)->Tags().Add("Skip", "Skip"); });
    m_current = nullptr;
    m_logged = true;

    Shape* contTo = nullptr;
    Step([&] { contTo = &LastSlide().Shapes().Item("ContTo"); });
    Step([&] { Required(contTo)->TextColour(kOverflowBlue); });
    Step([&] {
      const std::string file = FindTemplateFile(m_collector.TemplatePath(), m_contOverFlow);
      if (file.empty())
        throw GeneratorError(kFileNotFound, "File not found: " + m_contOverFlow);
      Slides().InsertFromFile(file, m_slideNumber, 1, -1);
    });
    Step([&] { Required(contTo)->ClickAction().SubAddress(std::to_string(Slides().Count())); });
    Step([&] { AddDuplicate(m_collector); });
    TagPage(m_slideNumber + 1, "1");
    ReturnAndTitle();

    // A page without the named shape takes the text in its "Overflow" shape.
    Shape* target = nullptr;
    try {
      target = &Slides().Item(m_slideNumber + 1).Shapes().Item(TargetName());
    } catch (const std::exception&) {
      Step([&] { target = &Slides().Item(m_slideNumber + 1).Shapes().Item("Overflow"); });
    }
    return target;
  }

  // The last inserted slide's return button and title.
  void ReturnAndTitle()
  {
    Shape* button = nullptr;
    Step([&] { button = &LastSlide().Shapes().Item("Return"); });
    Step([&] { Required(button)->ClickAction().SubAddress(std::to_string(m_returnSlide)); });
    if (!m_slideId.empty())
      Step([&] { Required(button)->Text(m_collector.ReadMessage(406, "Return to ") + m_slideId + " Slide"); });
    Step([&] { Required(button)->Name("SkipMe"); });

    Shape* title = nullptr;
    Step([&] { title = &LastSlide().Shapes().Item("OverflowTitle"); });
    if (!m_overFlowTitle.empty())
      Step([&] { Required(title)->Text(m_overFlowTitle); });
    Step([&] { Required(title)->Name("SkipMe"); });
  }

  void TagPage(int slideNumber, const std::string& page)
  {
    for (const auto& tag :
         {std::pair<const char*, std::string>{"Duplicate", "Duplicate"}, {"CheckOverFlow", "No"}, {"Page", page}})
      Step([&] { Slides().Item(slideNumber).Tags().Add(tag.first, tag.second); });
  }

  void Close()
  {
    Step([&] { Required(m_current)->Tags().Add("Skip", "Skip"); });
    m_logged = true;
    Step([&] { LastSlide().Shapes().Item("ContTo").Delete(); });
  }

  // A loop stopped by its bounds: one log line, whatever phase the call is in.
  void Stop(const std::string& why)
  {
    m_log.LogProcessError(std::string(kOverflowPrefix) +
                          ErrorRecord(GeneratorError(kInvalidProcedureCall, why, m_collector.ProgramName())));
  }

  // Before the call's handling is armed a failure reaches the caller; after, it is logged.
  void Step(const std::function<void()>& statement)
  {
    if (m_logged)
      m_steps(0, statement);
    else
      statement();
  }

  std::string TargetName() const { return m_overFlowShape.empty() ? m_given->Name() : m_overFlowShape; }
  static std::string NextPage(const std::string& page)
  {
    const int next = ToInt16(page) + 1;
    if (next > std::numeric_limits<std::int16_t>::max())
      throw GeneratorError(kOverflow, "Overflow");
    return std::to_string(next);
  }
  static Shape* Required(Shape* shape)
  {
    if (!shape)
      throw GeneratorError(kObjectVariableNotSet, "Object variable or With block variable not set");
    return shape;
  }
  generators::Slides& Slides() { return m_presentation.Slides(); }
  Slide& LastSlide() { return Slides().Item(Slides().Count()); }

  ErrorClass& m_log;
  FormItemInfoCls& m_collector;
  Presentation& m_presentation;
  Slide& m_slide;
  Shape*& m_shape;
  ProgressForm& m_progress;
  bool m_topLevel;
  std::int16_t m_returnSlide;
  Continuations& m_continuations;

  Shape* m_given = nullptr;
  Shape* m_current = nullptr;
  int m_slideNumber = 0;
  std::string m_contOverFlow, m_overFlowTo, m_overFlowTitle, m_overFlowShape, m_slideId;
  double m_height = 0;
  std::string m_text;
  StepRunner m_steps;
  bool m_logged = false;
};

}  // namespace

void FixOverFlow(ErrorClass& fErrFile, FormItemInfoCls& collector, Presentation& pPres, Slide& pSlide, Shape*& shape,
                 ProgressForm& pProgress, std::int16_t nLowestTop, std::int16_t nLowestHeight, bool bTopLevel,
                 std::int16_t nReturnSlide)
{
  Continuations continuations;
  OverflowCall(fErrFile, collector, pPres, pSlide, shape, pProgress, bTopLevel, nReturnSlide, continuations)
      .Run(nLowestTop, nLowestHeight);
}

std::int32_t TableHeightLimit(Slide& pSlide, const Shape& table, std::int16_t nLowestTop, std::int16_t nLowestHeight)
{
  const double top = table.Top();
  // The lowest shape's top less its height, as the 16-bit numbers give it.
  const int above = nLowestTop - nLowestHeight;
  if (above < std::numeric_limits<std::int16_t>::min() || above > std::numeric_limits<std::int16_t>::max())
    throw GeneratorError(kOverflow, "Overflow");
  // The tops are compared as the object model holds them, in single precision.
  const bool startsAtLowest = static_cast<float>(nLowestTop) == static_cast<float>(top);
  const double limit = !startsAtLowest && above - top > 0 ? above - top : pSlide.MasterHeight() - top;
  return static_cast<std::int32_t>(RoundHalfEven(limit));
}

}  // namespace generators
