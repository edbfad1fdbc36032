#include "generators/slides/AddPhotoToSlide.h"

#include "com/variants/RoundHalfEven.h"
#include "generators/base/Conversions.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/FitToAspect.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/IniValues.h"
#include "generators/base/PresentationModel.h"
#include "generators/base/StepRunner.h"
#include "generators/base/TemplateNames.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/pictures/PictureFiles.h"
#include "generators/slides/TagLookup.h"

#include <filesystem>
#include <string>
#include <vector>

namespace generators {
namespace {

// A picture narrower than this is prepared at this width, so that the frame's text stays legible.
constexpr double kTargetWidth = 800.0;

// The "Crop" and "Resize" placeholder texts that have the image job build its own text.
bool IsStrategyWord(const std::string& text)
{
  return text == "Crop" || text == "Resize";
}

std::int32_t Whole(double value)
{
  return static_cast<std::int32_t>(RoundHalfEven(value));
}

// Automation's floating division: a zero divisor fails rather than giving infinity.
double Divide(double dividend, double divisor)
{
  if (divisor == 0)
    throw GeneratorError(kDivisionByZero, "Division by zero");
  return dividend / divisor;
}

// Step 7's rule: a target of 800 or less grows to 800 wide, the height in proportion; never shrinks.
void GrowTarget(std::int32_t& width, std::int32_t& height)
{
  if (width > kTargetWidth)
    return;
  const double factor = Divide(kTargetWidth, width);
  width = Whole(factor * width);
  height = Whole(factor * height);
}

// The value (field 2) of the form item of that name, when there is one.
bool FormItemValue(const FormItemInfoCls& collector, const std::string& name, std::string& value)
{
  const std::int16_t item = collector.FindFormItem(name);
  if (item < 1)
    return false;
  value = Field(SplitRecord(Field(collector.FormItems(), static_cast<std::size_t>(item)), collector.Delimiter()), 2);
  return true;
}

struct PlaceholderBox {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

}  // namespace

bool AddPhotoToSlide(ErrorClass& log, FormItemInfoCls& collector, Slide& slide, Shape*& shape, std::int16_t index,
                     bool link, const Pictrel::Processor& processor)
{
  // Up to the insertion nothing is caught: a failure ends the placement and reaches the caller.
  Shape& placeholder = *shape;
  const std::string lineColour = GetShapeTag(placeholder, "LineColor", "");
  const std::string lineWidth = GetShapeTag(placeholder, "LineWidth", "");
  const std::string group = GetShapeTag(placeholder, "Group", "");
  PlaceholderBox box{Whole(placeholder.Left()), Whole(placeholder.Top()), Whole(placeholder.Width()),
                     Whole(placeholder.Height())};
  const std::string text = placeholder.Text();
  const std::string& delimiter = collector.Delimiter();
  const std::vector<std::string> photo =
      SplitRecord(Field(collector.PhotoItems(), static_cast<std::size_t>(index)), delimiter);
  const std::int32_t width = ToInt32(Field(photo, 1));
  const std::int32_t height = ToInt32(Field(photo, 2));
  const std::string& path = Field(photo, 3);
  const std::string& guid = Field(photo, 6);
  std::string classification = Field(photo, 7);

  // The frame's colour for the classification, else for the cardinal-directions one, remembered per
  // photograph so that a later placement without colour tags frames it alike.
  std::string colour = GetShapeTag(placeholder, "FrameColor", classification);
  std::string cardinal;
  if (colour.empty() && FormItemValue(collector, "CardinalDirectionsSecurityClassification", cardinal)) {
    classification = cardinal;
    colour = GetShapeTag(placeholder, "CardinalFrameColor", classification);
    if (!colour.empty()) {
      collector.CardinalFrameItems().push_back(guid + delimiter + classification + delimiter + colour);
      classification.clear();
    } else {
      classification.clear();
      const FormItemInfoCls::List& frames = collector.CardinalFrameItems();
      for (std::size_t entry = 1; entry < frames.size(); ++entry) {
        const std::vector<std::string> fields = SplitRecord(frames[entry], delimiter);
        if (Field(fields, 0) == guid) {
          classification = Field(fields, 1);
          colour = Field(fields, 2);
        }
      }
    }
  }

  // The frame's text: the classification, between the stamp texts when both are given (each the value
  // of the form item it names, if there is one).
  const std::string zOrder = GetShapeTag(placeholder, "ZOrder", "");
  std::string left = GetShapeTag(placeholder, "StampTxtLeft", "");
  std::string right = GetShapeTag(placeholder, "StampTxtRight", "");
  std::string frameText = classification;
  if (!classification.empty() && !left.empty() && !right.empty()) {
    FormItemValue(collector, left, left);
    FormItemValue(collector, right, right);
    frameText = left + "  " + classification + "  " + right;
  }

  placeholder.Delete();
  if (width < 1 || height < 1)
    return false;

  // The prepared copy goes to the run's own folder, never beside the photograph.
  const std::filesystem::path output = collector.RunFolder().NewFile(std::to_string(index) + GetFileName(path));
  std::int32_t targetWidth = width;
  std::int32_t targetHeight = height;
  GrowTarget(targetWidth, targetHeight);

  int prepared = -1;
  if (!text.empty()) {
    Pictrel job = processor ? Pictrel(processor) : Pictrel();
    job.SetXMLText(text);
    if (job.GetScaleStrategy() == "Crop" || IsStrategyWord(text)) {
      // Cut to the box's shape: the side that is too long for it gives way; the box stays.
      const double boxRatio = Divide(box.width, box.height);
      if (Divide(width, height) < boxRatio)
        targetHeight = Whole(Divide(targetWidth, boxRatio));
      else
        targetWidth = Whole(targetHeight * boxRatio);
      GrowTarget(targetWidth, targetHeight);
    } else {
      FitToAspect(box.left, box.top, box.width, box.height, Divide(targetWidth, targetHeight));
    }
    // A token is filled by the first setter that names it, so the order counts.
    job.SetFrameText(frameText);
    job.SetImageFilePathIn(path);
    job.SetImageFilePathOut(output.string());
    job.SetImageTargetHeight(std::to_string(targetHeight));
    job.SetImageTargetWidth(std::to_string(targetWidth));
    job.SetGraphicFilepathIn(FrameGraphicPath(collector.TemplatePath(), collector.ProgramName()));
    job.SetFrameBkgndColor(colour);
    job.SetTopFrame_SizePct(colour.empty() ? "0" : "4");
    job.SetBottomFrame_SizePct(colour.empty() ? "0" : "1");
    if (IsStrategyWord(text))
      job.SetScaleStrategy(text);
    prepared = job.AddClassificationFrame(log);
  }

  // From the insertion on each failing step is logged and the next one runs.
  StepRunner run(log, "FormItemInfoCls::AddPhotoToSlide - ", {}, StepRunner::RecordForm::kWithoutLine);
  bool placed = false;
  std::string file = output.string();
  if (text.empty() || prepared != 0) {
    // The photograph itself, in the box at the target's (its own, or after a cut the box's) ratio.
    run(1, [&] { FitToAspect(box.left, box.top, box.width, box.height, Divide(targetWidth, targetHeight)); });
    file = path;
  }
  if (run(2, [&] { slide.Shapes().AddPicture(file, false, true, box.left, box.top, box.width, box.height); })) {
    Shape* picture = nullptr;
    run(3, [&] {
      picture = &slide.Shapes().Item(slide.Shapes().Count());
      shape = picture;
    });
    if (!lineColour.empty()) {
      run(4, [&] {
        const std::vector<std::string> parts = SplitRecord(lineColour, ",");
        shape->LineColour(RGB(ToInt16(Field(parts, 0)), ToInt16(Field(parts, 1)), ToInt16(Field(parts, 2))));
      });
      run(5, [&] { shape->LineVisible(true); });
      run(6, [&] { shape->LineWeight(lineWidth.empty() ? 0.75 : LeadingNumber(lineWidth)); });
    }
    run(7, [&] { shape->ZOrder(zOrder.empty() ? kSendToBack : ToInt16(zOrder)); });
    run(8, [&] { shape->Name(std::to_string(shape->Id())); });
    if (link) {
      run(9, [&] { shape->ClickAction().Action(kActionHyperlink); });
      run(10, [&] { shape->ClickAction().SubAddress(guid); });
      run(11, [&] {
        if (GetSlideTag(slide, "SlideName", "").empty())
          slide.Tags().Add("SlideName", TemplateSlideName(log.CurrentTemplate()));
      });
      run(12, [&] { slide.Name("LinkSlide" + std::to_string(slide.SlideID())); });
      run(13, [&] {
        collector.DiagramLinkSlides().push_back("1" + delimiter + slide.Name() + delimiter + shape->Name() + delimiter);
      });
    }
    if (!group.empty())
      run(14, [&] { shape->Tags().Add("Group", group); });
    placed = true;
  }

  // Only the copy this placement named is deleted; a copy a job was asked for and never wrote is a
  // failed step. Without a job there is no copy to miss.
  if (!text.empty())
    run(15, [&] {
      if (!std::filesystem::exists(output))
        throw GeneratorError(kFileNotFound, "File not found");
      collector.RunFolder().Delete(output);
    });
  return placed;
}

}  // namespace generators
