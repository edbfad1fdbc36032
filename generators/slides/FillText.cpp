/*
 * Puts one value into a text shape or deletes the shape; a value that shows something returns
 * before the delete steps are reached. The steps go through one StepRunner, each under its own
 * number, so a failed step does not keep the later ones from running.
 */
#include "generators/slides/FillText.h"

#include "generators/base/IniValues.h"
#include "generators/base/PresentationModel.h"
#include "generators/base/StepRunner.h"
#include "generators/slides/TagLookup.h"

#include <boost/algorithm/string/predicate.hpp>
#include <string_view>

namespace generators {

// Blanks only (tabs are text), or the line-break mark alone.
bool ShowsNothing(std::string_view value)
{
  return value == "<br />" || value.find_first_not_of(' ') == std::string_view::npos;
}

bool FillText(ErrorClass& log, Presentation& presentation, Shape& shape, const std::string& value)
{
  StepRunner run(log, "FormItemInfoCls::FillText - ", {}, StepRunner::RecordForm::kWithoutLine);
  if (!ShowsNothing(value)) {
    const std::string text = ReplaceAll(value, "<br />", "\r\n");
    run(1, [&] { shape.Text(text); });
    // A test that fails enters the block, as the armed handling resumes inside it.
    if (run.Condition(2, [&] { return shape.AutoSize() == kAutoSizeShapeToFitText; })) {
      run(3, [&] { shape.AutoSize(kAutoSizeShapeToFitText); });
      // The bound height covers the text without the margins, so they are added: text 40 high with
      // margins of 4 and 4 makes the shape 48 high.
      run(4, [&] { shape.Height(shape.TextBoundHeight() + shape.MarginTop() + shape.MarginBottom()); });
      run(5, [&] { shape.AutoSize(kAutoSizeShapeToFitText); });
    }
    return true;
  }
  // The tag is read while the shape still exists; step 8 deletes it.
  if (run.Condition(6, [&] { return boost::iequals(GetShapeTag(shape, "MasterDelete", ""), "true"); }))
    run(7, [&] {
      Slides& slides = presentation.Slides();
      slides.Item(slides.Count()).Tags().Add("Delete", "True");
    });
  run(8, [&] { shape.Delete(); });
  return true;
}

}  // namespace generators
