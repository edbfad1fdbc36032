/*
 * Replaces a slide's placeholder with a diagram picture and lays clickable, see-through rectangles
 * over it. The placeholder's box, text, name and tags and the diagram's record are read first,
 * because the placeholder is deleted before the picture goes in. A placeholder with text sends the
 * diagram through an image job, and an empty text or a failed job leads to the plain picture. The
 * box, as fitted on the way, and the placement values then decide where the hot spots go, and
 * their names are registered with the slide.
 */
#include "generators/slides/AddDiagram.h"

#include "com/variants/RoundHalfEven.h"
#include "generators/base/Conversions.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/FitToAspect.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/IniValues.h"
#include "generators/base/PresentationModel.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/pictures/DiagramPlacement.h"
#include "generators/pictures/PictureFiles.h"
#include "generators/slides/SlideSteps.h"
#include "generators/slides/TagLookup.h"

#include <string>
#include <vector>

namespace generators {
namespace {

constexpr std::string_view kPrefix = "FormItemInfoCls::AddDiagram - ";

// The zero defaults matter: when the record cannot be read far enough to give a size, the size
// check ends the call with the placeholder untouched.
struct Diagram {
  std::int32_t width = 0, height = 0, linkCount = 0;
  std::string path, classification;
  std::vector<std::string> links;
};

}  // namespace

bool AddDiagram(ErrorClass& log, FormItemInfoCls& collector, Slide& slide, Shape*& placeholder, std::int16_t position,
                const Pictrel::Processor& processor)
{
  // Gives true when the body ran through, which lets a caller skip what depends on it. A body that
  // fails partway keeps the values it had already set.
  const auto step = [&](auto&& body) { return RunLoggedStep(log, kPrefix, body); };

  // The placeholder's box, text, name and group.
  Box box;
  std::string text, name, group;
  step([&] {
    box.left = static_cast<std::int32_t>(RoundHalfEven(placeholder->Left()));
    box.top = static_cast<std::int32_t>(RoundHalfEven(placeholder->Top()));
    box.width = static_cast<std::int32_t>(RoundHalfEven(placeholder->Width()));
    box.height = static_cast<std::int32_t>(RoundHalfEven(placeholder->Height()));
  });
  step([&] { text = placeholder->Text(); });
  // Name and group are taken now because they are handed to the picture after the placeholder is
  // gone.
  step([&] { name = placeholder->Name(); });
  step([&] { group = GetShapeTag(*placeholder, "Group", ""); });

  // The diagram's record.
  Diagram diagram;
  step([&] {
    const std::vector<std::string> fields =
        SplitRecord(collector.DiagramItems().at(static_cast<std::size_t>(position)), collector.Delimiter());
    diagram.path = fields.at(3);
    diagram.classification = fields.at(5);
    diagram.width = ToInt32(fields.at(1));
    diagram.height = ToInt32(fields.at(2));
    diagram.linkCount = ToInt32(fields.at(7));
    // Links start at field 8, one field each: a count of 2 reads fields 8 and 9. A record shorter
    // than its count fails here, after the size and path are set, so the picture is still placed
    // with the links read so far.
    for (std::int32_t link = 0; link < diagram.linkCount; ++link)
      diagram.links.push_back(fields.at(8 + static_cast<std::size_t>(link)));
  });
  if (diagram.width <= 0 || diagram.height <= 0)
    return false;

  Placement at;
  at.W = diagram.width;
  at.H = diagram.height;
  // A text that could not be read is empty too and so leads to the plain picture.
  at.processed = !text.empty();
  Shape* picture = nullptr;
  bool placeholderGone = false;
  if (at.processed) {
    Pictrel job = processor ? Pictrel(processor) : Pictrel();
    std::filesystem::path output;
    // If no file name could be had, the output path stays empty, and the cleanup further down
    // checks for that.
    step([&] { output = collector.RunFolder().NewFile("NEW_PIC_" + GetFileName(diagram.path)); });
    job.SetXMLText(text);
    std::string releaseability;
    step([&] {
      const std::int16_t item = collector.FindFormItem("IncidentSecurityClassReleaseability");
      // Indexes below 1 mean that there is no such form item; the releaseability then stays empty.
      if (item > 0) {
        releaseability =
            SplitRecord(collector.FormItems()[static_cast<std::size_t>(item)], collector.Delimiter()).at(2);
        job.SetFrameText(releaseability);
      }
    });
    // The box's aspect; a box without height has none to crop to.
    const double aspect = box.height != 0 ? static_cast<double>(box.width) / box.height : 0.0;
    // A cut is chosen either by the job's own template or by the placeholder's word. The box keeps
    // its size in that case, while the other branch fits the box to the picture.
    if (job.GetScaleStrategy() == "Crop" || text == "Crop" || text == "Resize") {
      SizeForCrop(at, diagram.width, diagram.height, aspect);
    } else {
      SizeForFrame(at, diagram.width, diagram.height);
      FitToAspect(box.left, box.top, box.width, box.height, at.W / at.H);
    }
    at.r = at.W != 0 ? box.width / at.W : 1.0;

    // The job's values; a token is filled by the first setter that names it, so the order counts.
    job.SetImageFilePathIn(diagram.path);
    job.SetImageFilePathOut(output.string());
    job.SetImageTargetHeight(Decimal(at.H));
    job.SetImageTargetWidth(Decimal(at.W));
    job.SetTopFrame_SizePct(Decimal(at.p));
    job.SetGraphicFilepathIn(FrameGraphicPath(collector.TemplatePath(), collector.ProgramName()));
    // The classification comes first and the releaseability stands in when the record has none.
    // The same banner also picks the frame colour from the placeholder's tags.
    const std::string& banner = diagram.classification.empty() ? releaseability : diagram.classification;
    job.SetFrameBkgndColor(GetShapeTag(*placeholder, "FrameColor", banner));
    job.SetFrameText(banner);
    job.SetTopFrame_SizePct(diagram.classification.empty() ? "0" : "4");
    job.SetBottomFrame_SizePct(diagram.classification.empty() ? "0" : "1");
    if (text == "Crop" || text == "Resize")
      job.SetScaleStrategy(text);

    at.result = job.AddClassificationFrame(log);
    // Only a written output is placed: any other answer falls back to the plain picture.
    if (at.result == 0) {
      // The placeholder goes only once the job has answered 0, so a failed job still finds it in
      // place for the plain picture.
      placeholderGone = step([&] { placeholder->Delete(); });
      step([&] {
        picture = &slide.Shapes().AddPicture(output.string(), false, true, box.left, box.top, box.width, box.height);
      });
    }
    // Runs whatever the job answered, and after the insertion, which takes the file by its path.
    if (!output.empty())
      collector.RunFolder().Delete(output);
  }

  if (!at.processed || at.result != 0) {
    // The plain picture, fitted into the box with its proportions.
    FitToAspect(box.left, box.top, box.width, box.height, static_cast<double>(diagram.width) / diagram.height);
    at.r = static_cast<double>(box.width) / diagram.width;
    if (!placeholderGone)
      step([&] { placeholder->Delete(); });
    step([&] {
      picture = &slide.Shapes().AddPicture(diagram.path, false, true, box.left, box.top, box.width, box.height);
    });
  }
  // The caller's pointer must not keep the deleted placeholder. It is null when the insertion
  // failed, until a hot spot takes its place.
  placeholder = picture;

  if (picture) {
    step([&] { picture->Name(name); });
    step([&] { picture->Tags().Add("Skip", "Skip"); });
    // Sent behind the slide's other shapes; the hot spots are added later and so lie above it.
    step([&] { picture->ZOrder(kSendToBack); });
    if (!group.empty())
      step([&] { picture->Tags().Add("Group", group); });
  }

  std::string hotSpotNames;
  for (const std::string& link : diagram.links) {
    const std::vector<std::string> parts = SplitRecord(link, ",");
    if (parts.size() != 5)
      continue;
    // A coordinate that is no number skips the entry: it has no place on the picture.
    HotSpot spot;
    if (!step([&] { spot = HotSpotOf(parts, at, box); }))
      continue;
    // A hot spot may start at 0 but needs a width and height above 0.
    if (spot.x < 0 || spot.y < 0 || spot.w <= 0 || spot.h <= 0)
      continue;
    step([&] {
      Shape& hotSpot = slide.Shapes().AddShape(kShapeRectangle, spot.x, spot.y, spot.w, spot.h);
      // Set right after the shape is made, so the caller gets the hot spot even when a later line
      // of this step fails.
      placeholder = &hotSpot;
      hotSpot.Name(std::to_string(hotSpot.Id()));
      hotSpot.Tags().Add("Skip", "Skip");
      // Fully transparent, yet still a shape that can be clicked.
      hotSpot.FillTransparency(1);
      hotSpot.LineTransparency(1);
      hotSpot.ClickAction().Action(kActionHyperlink);
      hotSpot.ClickAction().SubAddress(spot.target);
      // Comes last, so a hot spot that could not be finished is not registered.
      hotSpotNames += hotSpot.Name() + collector.Delimiter();
    });
  }

  // The record's count decides, not the number of hot spots placed: with a count of 2 and both
  // links skipped, the slide is still renamed and registered, without names.
  if (diagram.linkCount == 0)
    return true;
  step([&] {
    slide.Name("LinkSlide" + std::to_string(slide.SlideID()));
    // With "|" as delimiter, two links, slide id 257 and hot spots 12 and 13, the entry reads
    // "2|LinkSlide257|12|13|".
    collector.DiagramLinkSlides().push_back(std::to_string(diagram.linkCount) + collector.Delimiter() + slide.Name() +
                                            collector.Delimiter() + hotSpotNames);
  });
  return true;
}

}  // namespace generators
