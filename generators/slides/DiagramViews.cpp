/*
 * Spreads one diagram view over as many slides as it has links. All copies are made first, while
 * the last slide still has its untouched view shape; then each slide's view is found by name and
 * replaced or deleted, and the slide gets its name tag. Scene numbers are kept in the collector,
 * so they go on counting across calls.
 */
#include "generators/slides/DiagramViews.h"

#include "generators/base/Conversions.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/PresentationModel.h"
#include "generators/base/TemplateNames.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/slides/AddDiagram.h"
#include "generators/slides/DuplicateCount.h"
#include "generators/slides/ShapeRemoval.h"
#include "generators/slides/TagLookup.h"

#include <cstdint>
#include <string>

namespace generators {
namespace {

// The next scene number of the slide name (names compared exactly), counted in the run's records.
std::int16_t NextScene(FormItemInfoCls& collector, const std::string& slideName)
{
  // A counter record is the slide name, the delimiter and the last scene given out. The first view
  // of a name gets 1 and later ones 2, 3 and so on, the record being rewritten in place.
  const std::string& delimiter = collector.Delimiter();
  FormItemInfoCls::List& counters = collector.SceneCounters();
  for (std::size_t entry = 1; entry < counters.size(); ++entry) {
    const std::vector<std::string> fields = SplitRecord(counters[entry], delimiter);
    if (Field(fields, 0) != slideName)
      continue;
    const int scene = ToInt16(Field(fields, 1)) + 1;
    if (scene > INT16_MAX)
      throw GeneratorError(kOverflow, "Overflow");
    counters[entry] = slideName + delimiter + std::to_string(scene);
    return static_cast<std::int16_t>(scene);
  }
  counters.push_back(slideName + delimiter + "1");
  return 1;
}

}  // namespace

bool ExpandDiagramView(ErrorClass& log, FormItemInfoCls& collector, Presentation& presentation, Slide*& slide,
                       Shape*& shape, const std::vector<std::string>& fields, const Pictrel::Processor& processor)
{
  const std::int16_t links = ToInt16(Field(fields, 4));
  if (links == 0) {
    RemoveWithMasterDelete(*slide, *shape);
    return false;
  }

  Slides& slides = presentation.Slides();
  // Index of the slide being expanded: with a base of 5 and 3 links the views are on slides 5, 6
  // and 7.
  const int base = slides.Count();
  const std::string name = shape->Name();
  const std::string diagramNum = GetShapeTag(*shape, "DiagramNum", "");
  std::string slideName = GetSlideTag(*slide, "SlideName", "");
  if (slideName.empty())
    slideName = TemplateSlideName(log.CurrentTemplate());
  std::string diagramName = GetSlideTag(*slide, "DiagramName", "");
  if (diagramName.empty())
    diagramName = "Scene";
  // Once a view, whatever its link count.
  const std::int16_t scene = NextScene(collector, slideName);

  slide->Tags().Add("SlideNum", std::to_string(slides.Count()));
  // The copies carry the last slide's tags ("SlideNum" too) and its shapes with their names.
  for (int copy = 1; copy < links; ++copy) {
    slides.Duplicate(slides.Count());
    // Slide count and duplicate count grow together, so DataSlideNumber gives the same number
    // before and after copying.
    AddDuplicate(collector);
    slides.Item(slides.Count()).Tags().Add("Duplicate", "Duplicate");
  }

  bool placed = false;
  for (int link = 1; link <= links; ++link) {
    Slide& target = slides.Item(base + link - 1);
    slide = &target;
    Shape* view = &target.Shapes().Item(name);
    const std::int16_t diagram = collector.FindDiagram(log, Field(fields, 4 + static_cast<std::size_t>(link)));
    if (diagram > 0) {
      if (AddDiagram(log, collector, target, view, diagram, processor)) {
        placed = true;
        // The caller renames what replaced its shape: the diagram on the first slide.
        if (link == 1)
          shape = view;
      }
    } else {
      view->Delete();
    }
    // Without a "DiagramNum" tag the name is built up, such as "Plan 2 Scene 1" for scene 2, link
    // 1. A number up to 1 gives the bare slide name, and a higher one leaves the tag alone.
    if (diagramNum.empty())
      target.Tags().Add("SlideName",
                        slideName + " " + std::to_string(scene) + " " + diagramName + " " + std::to_string(link));
    else if (ToInt16(diagramNum) <= 1)
      target.Tags().Add("SlideName", slideName);
  }
  slide = &slides.Item(base);
  return placed;
}

}  // namespace generators
