#include "generators/slides/UpdateShape.h"

#include "com/variants/RoundHalfEven.h"
#include "generators/base/Conversions.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/FitToAspect.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/PresentationModel.h"
#include "generators/base/StepRunner.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/slides/AddPhotoToSlide.h"
#include "generators/slides/ColourTags.h"
#include "generators/slides/DiagramViews.h"
#include "generators/slides/DuplicateCount.h"
#include "generators/slides/FillPivotTable.h"
#include "generators/slides/FillTable.h"
#include "generators/slides/FillText.h"
#include "generators/slides/ShapeRemoval.h"
#include "generators/slides/TagLookup.h"

#include <cstdint>
#include <string>
#include <vector>

namespace generators {
namespace {

// A video taller than its box is scaled to this share of its unscaled height, whatever the box's.
constexpr double kVideoHeightFactor = 0.6;
// The z-order command that brings a shape in front of the others.
constexpr int kBringToFront = 0;
// A media shape's advance mode: after the previous effect.
constexpr int kAdvanceOnTime = 2;

struct ShapeBox {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

std::int32_t Rounded(double points)
{
  return static_cast<std::int32_t>(RoundHalfEven(points));
}

// The fill, text and outline colours of the tags whose names carry a prefix of the value, when the
// shape has tags at all.
void ApplyColourTags(Shape& shape, const std::string& value)
{
  if (shape.Tags().Count() == 0)
    return;
  if (const std::string fill = GetShapeTag(shape, "FillColor", value); !fill.empty())
    shape.FillColour(TagColour(fill));
  if (const std::string text = GetShapeTag(shape, "TextColor", value); !text.empty())
    shape.TextColour(TagColour(text));
  if (const std::string border = GetShapeTag(shape, "BorderColor", value); !border.empty())
    shape.LineColour(TagColour(border));
}

// A custom image in the placeholder's stead, fitted into the box and sent to the back. Only the
// insertion and what follows it are logged.
bool PlaceCustomImage(ErrorClass& log, FormItemInfoCls& collector, Slide& slide, Shape*& shape, ShapeBox box,
                      std::int16_t image)
{
  shape->Delete();
  const std::vector<std::string> fields =
      SplitRecord(Field(collector.CustomImageItems(), static_cast<std::size_t>(image)), collector.Delimiter());
  const std::string& path = Field(fields, 3);
  const std::int32_t width = ToInt32(Field(fields, 1));
  const std::int32_t height = ToInt32(Field(fields, 2));
  if (width <= 0 || height <= 0)
    return false;
  FitToAspect(box.left, box.top, box.width, box.height, static_cast<double>(width) / height);
  StepRunner run(log, "FormItemInfoCls::UpdateShape - ", {}, StepRunner::RecordForm::kWithoutLine);
  if (!run(1, [&] { slide.Shapes().AddPicture(path, false, true, box.left, box.top, box.width, box.height); }))
    return false;
  run(2, [&] { shape = &slide.Shapes().Item(slide.Shapes().Count()); });
  run(3, [&] { shape->ZOrder(kSendToBack); });
  return true;
}

// A video at the box's corner; wider than the box it takes the box's width, taller it takes a fixed
// share of its height.
void PlaceVideo(Slide& slide, Shape*& shape, const ShapeBox& box, const std::string& file)
{
  shape->Delete();
  shape = &slide.Shapes().AddMediaObject(file, box.left, box.top);
  // The size as inserted, before any scaling.
  const std::int32_t width = Rounded(shape->Width());
  const std::int32_t height = Rounded(shape->Height());
  if (width > box.width)
    shape->ScaleWidth(static_cast<float>(box.width) / static_cast<float>(width), true, 0);
  if (height > box.height)
    shape->ScaleHeight(kVideoHeightFactor, true, 0);
  shape->ZOrder(kBringToFront);
  shape->PlayOnEntry(true);
  shape->AdvanceMode(kAdvanceOnTime);
  shape->AdvanceTime(0);
}

}  // namespace

bool UpdateShape(ErrorClass& log, FormItemInfoCls& collector, Presentation& presentation, Slide*& slide, Shape*& shape,
                 const Pictrel::Processor& processor)
{
  const std::int16_t dataSlide = DataSlideNumber(presentation, collector);
  Shape& placeholder = *shape;
  const ShapeBox box{Rounded(placeholder.Left()), Rounded(placeholder.Top()), Rounded(placeholder.Width()),
                     Rounded(placeholder.Height())};
  const std::vector<std::string>& fields = collector.CurrentItemFields();
  const std::string& value = Field(fields, 2);
  const std::string& type = Field(fields, 3);

  if (type == "fiText" && placeholder.Type() == kShapeTypeTable) {
    const std::string pivot = GetShapeTag(placeholder, "Pivot", "");
    if (!pivot.empty())
      return FillPivotTable(collector, placeholder, dataSlide, placeholder.Name(), ToInt16(pivot));
    return FillTable(log, collector, placeholder, dataSlide, placeholder.Name());
  }
  if (type == "fiCombo" || type == "fiText") {
    ApplyColourTags(placeholder, value);
    return FillText(log, presentation, placeholder, value);
  }
  if (type == "fiRichText")
    return FillText(log, presentation, placeholder, value);
  if (type == "fiEvidLink") {
    const std::string& id = Field(fields, 5);
    if (const std::int16_t photo = collector.FindPhoto(log, id); photo > 0)
      return AddPhotoToSlide(log, collector, *slide, shape, photo, true, processor);
    if (const std::int16_t image = collector.FindCustomImage(log, id); image > 0)
      return PlaceCustomImage(log, collector, *slide, shape, box, image);
    RemoveWithMasterDelete(*slide, placeholder);
    return false;
  }
  if (type == "fiDrView")
    return ExpandDiagramView(log, collector, presentation, slide, shape, fields, processor);
  if (type == "fiVideo")
    PlaceVideo(*slide, shape, box, value);
  return false;
}

}  // namespace generators
