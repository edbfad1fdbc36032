#include "generators/word/AddWordDiagram.h"

#include "generators/base/Conversions.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/FitToAspect.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/IniValues.h"
#include "generators/base/StepRunner.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/pictures/DiagramPlacement.h"
#include "generators/pictures/PictureFiles.h"
#include "generators/word/WordPlacement.h"
#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Shapes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace generators {
namespace {

constexpr const char* kDiagramPrefix = "FormItemInfoCls::AddWordDiagram - ";
// The frame colour every framed diagram gets: its banner reads on green whatever the class.
constexpr const char* kDiagramFrameColour = "0,255,0";
constexpr int kRectangle = 1;

}  // namespace

bool AddWordDiagram(ErrorClass& log, FormItemInfoCls& collector, office::docx::Document& document,
                    office::docx::Shape& placeholder, std::int16_t position, const Pictrel::Processor& processor)
{
  StepRunner step(log, kDiagramPrefix, GetBaseName(collector.ProgramName()), StepRunner::RecordForm::kWithoutLine);

  // The placeholder: its box and where it is anchored.
  Box box;
  std::optional<office::docx::Range> anchor;
  step(1, [&] { box = BoxOf(placeholder); });
  step(1, [&] { anchor = placeholder.Anchor(); });

  // The diagram's record; a value that cannot be read keeps its start value.
  std::vector<std::string> fields;
  std::int32_t width = 0, height = 0;
  std::string path, classification;
  step(2, [&] {
    fields = SplitRecord(collector.DiagramItems().at(static_cast<std::size_t>(position)), collector.Delimiter());
  });
  step(2, [&] { width = ToInt32(Field(fields, 1)); });
  step(2, [&] { height = ToInt32(Field(fields, 2)); });
  step(2, [&] { path = Field(fields, 3); });
  step(2, [&] { classification = Field(fields, 5); });
  if (width <= 0 || height <= 0)
    return false;
  // Read once the diagram is sure to replace the placeholder: taking the text box for editing drops
  // the shape's older fallback form.
  std::string text;
  step(1, [&] { text = JobTextOf(placeholder); });

  const auto place = [&](const std::string& file) {
    step(10, [&] {
      if (!anchor)
        throw GeneratorError(kInvalidProcedureCall, "The placeholder has no anchor");
      office::docx::Shape picture =
          document.GetShapes().AddPicture(file, false, true, box.left, box.top, box.width, box.height, *anchor);
      picture.ZOrder(kWordSendToBack);
    });
  };

  // Fitted to the picture's proportions and centred across, the picture keeps the placeholder's top:
  // lower down, the text wrapped above and below it would flow into the gap over it.
  const auto fit = [&box](double aspect) {
    const std::int32_t top = box.top;
    FitToAspect(box.left, box.top, box.width, box.height, aspect);
    box.top = top;
  };

  Placement at;
  at.W = width;
  at.H = height;
  // A text of one character is no job: a template's author leaves one to keep the text box.
  at.processed = CharacterCount(text) >= 2;
  if (at.processed) {
    std::filesystem::path output;
    step(5, [&] { output = collector.RunFolder().NewFile("NEW_PIC_" + GetFileName(path)); });
    Pictrel job = processor ? Pictrel(processor, Pictrel::Variant::kQuillwork) : Pictrel(Pictrel::Variant::kQuillwork);
    job.SetXMLText(text);
    // The releasability fills the banner first; the class given later then changes nothing.
    std::string releasability;
    step(5, [&] {
      const std::int16_t item = collector.FindFormItem("IncidentSecurityClassReleaseability");
      if (item > 0) {
        releasability =
            Field(SplitRecord(collector.FormItems()[static_cast<std::size_t>(item)], collector.Delimiter()), 2);
        job.SetFrameText(releasability);
      }
    });
    double aspect = 0;
    step(5, [&] {
      if (box.height == 0)
        throw GeneratorError(kDivisionByZero, "Division by zero");
      aspect = static_cast<double>(box.width) / box.height;
    });
    if (job.GetScaleStrategy() == "Crop") {
      SizeForCrop(at, width, height, aspect);
    } else {
      SizeForFrame(at, width, height);
      fit(at.W / at.H);
    }
    at.r = at.W != 0 ? box.width / at.W : 1.0;

    // The job's values; a marker is filled by the first setter that names it, so the order counts.
    step(8, [&] {
      job.SetImageFilePathIn(path);
      job.SetImageFilePathOut(output.string());
      job.SetImageTargetHeight(Decimal(at.H));
      job.SetImageTargetWidth(Decimal(at.W));
      job.SetTopFrame_SizePct(Decimal(at.p));
      job.SetGraphicFilepathIn(FrameGraphicPath(collector.TemplatePath(), collector.ProgramName()));
      job.SetFrameBkgndColor(kDiagramFrameColour);
      job.SetFrameText(classification.empty() ? releasability : classification);
    });
    at.result = static_cast<std::int16_t>(job.AddClassificationFrame(log));
    // Only a written copy is placed: any other answer falls back to the plain picture alone.
    if (at.result == 0)
      place(output.string());
    step(11, [&] { DeletePrepared(collector.RunFolder(), output); });
  }

  if (!at.processed || at.result != 0) {
    // The plain picture, fitted into the box with its own proportions.
    fit(static_cast<double>(width) / height);
    at.r = static_cast<double>(box.width) / width;
    place(path);
  }
  step(13, [&] { placeholder.Delete(); });

  // The link areas: fields 8 to 7 + n, and the empty element after the record's last delimiter, which,
  // like any entry of other than five parts, is no link.
  std::int32_t linkCount = 0;
  step(14, [&] { linkCount = ToInt32(Field(fields, 7)); });
  std::string names;
  for (std::int64_t link = 1; link <= static_cast<std::int64_t>(linkCount) + 1; ++link) {
    std::vector<std::string> parts;
    if (!step(14, [&] { parts = SplitRecord(Field(fields, static_cast<std::size_t>(7 + link)), ","); }))
      continue;
    if (parts.size() != 5)
      continue;
    // A coordinate that is no number skips the link: it has no place on the picture.
    HotSpot spot;
    if (!step(14, [&] { spot = HotSpotOf(parts, at, box); }))
      continue;
    if (spot.x < 0 || spot.y < 0 || spot.w <= 0 || spot.h <= 0)
      continue;
    std::optional<office::docx::Shape> rectangle;
    step(14, [&] {
      if (!anchor)
        throw GeneratorError(kInvalidProcedureCall, "The placeholder has no anchor");
      rectangle = document.GetShapes().AddShape(kRectangle, spot.x, spot.y, spot.w, spot.h, *anchor);
    });
    if (!rectangle)
      continue;
    placeholder = *rectangle;
    step(14, [&] {
      rectangle->SetName(std::to_string(rectangle->ID()));
      names += rectangle->Name() + collector.Delimiter();
    });
    step(14, [&] { rectangle->Fill().SetTransparency(1); });
    step(14, [&] { rectangle->Line().SetTransparency(1); });
    step(14, [&] {
      office::docx::Bookmarks(document).Add(FormItemInfoCls::ReplaceAll(spot.target, "-", ""),
                                            rectangle->GetTextFrame().TextRange());
    });
  }

  if (linkCount != 0)
    collector.DiagramLinkSlides().push_back(std::to_string(linkCount) + collector.Delimiter() + document.Name() +
                                            collector.Delimiter() + names);
  return true;
}

}  // namespace generators
