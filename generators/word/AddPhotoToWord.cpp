#include "generators/word/AddPhotoToWord.h"

#include "com/variants/RoundHalfEven.h"
#include "generators/base/Conversions.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/FitToAspect.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/IniValues.h"
#include "generators/base/StepRunner.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/pictures/PictureFiles.h"
#include "generators/word/WordPlacement.h"
#include "office/document/Document.h"
#include "office/document/Shapes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace generators {
namespace {

constexpr const char* kPhotoPrefix = "FormItemInfoCls::AddPhotoToWord - ";
// The width a photograph is brought up to, so that its frame's text stays legible.
constexpr double kMinimumWidth = 800.0;

// Both sizes scaled so that a target at most 800 pixels wide becomes 800 wide.
void WidenTo800(double& width, double& height)
{
  if (width <= 0 || width > kMinimumWidth)
    return;
  const double factor = kMinimumWidth / width;
  width = RoundHalfEven(width * factor);
  height = RoundHalfEven(height * factor);
}

// The top frame's size for a target of the height-to-width ratio: flat pictures get a taller banner.
// Written with "." whatever the locale, as the job's numbers are.
std::string TopFrameSize(double ratio)
{
  if (ratio < 0.2)
    return "15";
  if (ratio <= 0.45)
    return "8";
  return "4.5";
}

}  // namespace

PhotoFrame PhotoFrameOf(FormItemInfoCls& collector, const std::string& classification, const std::string& guid)
{
  PhotoFrame frame{"255, 0, 0", classification};
  if (FormItemInfoCls::FirstMatch("Unclass*", classification))
    frame.colour = collector.UnclassColor();
  else if (FormItemInfoCls::FirstMatch("Confidential*", classification))
    frame.colour = collector.ConfidentialColor();
  else if (FormItemInfoCls::FirstMatch("Secret*", classification))
    frame.colour = collector.SecretColor();
  if (!frame.colour.empty() || collector.FindFormItem("CardinalDirectionsSecurityClassification") <= 0)
    return frame;
  // Word shapes carry no tags, so no placeholder names a colour for the cardinal-directions class: the
  // frame is the one the photograph got last under it, if any.
  frame.text.clear();
  const FormItemInfoCls::List& cardinal = collector.CardinalFrameItems();
  for (std::size_t entry = 1; entry < cardinal.size(); ++entry) {
    const std::vector<std::string> fields = SplitRecord(cardinal[entry], collector.Delimiter());
    if (fields.size() >= 3 && fields[0] == guid) {
      frame.text = fields[1];
      frame.colour = fields[2];
    }
  }
  return frame;
}

void AddPhotoToWord(ErrorClass& log, FormItemInfoCls& collector, office::docx::Document& document,
                    office::docx::Shape& placeholder, std::int16_t index, const office::docx::Range& /*target*/,
                    const Pictrel::Processor& processor)
{
  // Up to the image job a failure reaches the caller.
  Box box = BoxOf(placeholder);
  const office::docx::Range anchor = placeholder.Anchor();

  const std::vector<std::string> fields =
      SplitRecord(collector.PhotoItems().at(static_cast<std::size_t>(index)), collector.Delimiter());
  const std::string& path = Field(fields, 3);
  const std::int32_t width = ToInt32(Field(fields, 1));
  const std::int32_t height = ToInt32(Field(fields, 2));
  const PhotoFrame frame = PhotoFrameOf(collector, Field(fields, 7), Field(fields, 6));
  if (width < 1 || height < 1)
    return;
  // Read once the photograph is sure to replace the placeholder: taking the text box for editing
  // drops the shape's older fallback form.
  const std::string text = JobTextOf(placeholder);

  const std::filesystem::path prepared = collector.RunFolder().NewFile(std::to_string(index) + GetFileName(path));
  double targetWidth = width, targetHeight = height;
  WidenTo800(targetWidth, targetHeight);

  std::optional<int> code;
  if (!text.empty()) {
    Pictrel job = processor ? Pictrel(processor, Pictrel::Variant::kQuillwork) : Pictrel(Pictrel::Variant::kQuillwork);
    job.SetXMLText(text);
    std::string topFrame = "4.5";
    if (job.GetScaleStrategy() == "Crop") {
      // The photograph cropped to the box's shape: the box stays as it is.
      if (box.height == 0)
        throw GeneratorError(kDivisionByZero, "Division by zero");
      const double boxRatio = static_cast<double>(box.width) / box.height;
      if (static_cast<double>(width) / height < boxRatio)
        targetHeight = RoundHalfEven(targetWidth / boxRatio);
      else
        targetWidth = RoundHalfEven(targetHeight * boxRatio);
      WidenTo800(targetWidth, targetHeight);
    } else {
      topFrame = TopFrameSize(targetHeight / targetWidth);
      FitToAspect(box.left, box.top, box.width, box.height, targetWidth / targetHeight);
    }
    // A marker is filled by the first setter that names it, so the order counts.
    job.SetFrameText(frame.text);
    job.SetImageFilePathIn(path);
    job.SetImageFilePathOut(prepared.string());
    job.SetImageTargetHeight(Decimal(targetHeight));
    job.SetImageTargetWidth(Decimal(targetWidth));
    job.SetGraphicFilepathIn(FrameGraphicPath(collector.TemplatePath(), collector.ProgramName()));
    job.SetFrameBkgndColor(frame.colour);
    job.SetTopFrame_SizePct(topFrame);
    job.SetBottomFrame_SizePct("1");
    code = job.AddClassificationFrame(log);
  }

  // From here on each failing step is logged and the next one runs.
  StepRunner step(log, kPhotoPrefix, GetBaseName(collector.ProgramName()), StepRunner::RecordForm::kWithoutLine);
  std::optional<office::docx::Shape> picture;
  step(8, [&] {
    if (code == 0) {
      picture =
          document.GetShapes().AddPicture(prepared, false, true, box.left, box.top, box.width, box.height, anchor);
      return;
    }
    FitToAspect(box.left, box.top, box.width, box.height, targetWidth / targetHeight);
    picture = document.GetShapes().AddPicture(path, false, true, box.left, box.top, box.width, box.height, anchor);
  });
  if (picture)
    step(9, [&] { picture->ZOrder(kWordSendToBack); });
  step(9, [&] { placeholder.Delete(); });
  // Without a job there is no prepared copy to miss.
  if (code)
    step(10, [&] { DeletePrepared(collector.RunFolder(), prepared); });
}

}  // namespace generators
