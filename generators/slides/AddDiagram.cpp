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
#include "generators/slides/SlideSteps.h"
#include "generators/slides/TagLookup.h"

#include <string>
#include <vector>

namespace generators {
namespace {

constexpr std::string_view kPrefix = "FormItemInfoCls::AddDiagram - ";

// The picture's target width in crop mode at least: a smaller one is scaled up to it.
constexpr double kCropUpscaleWidth = 800.0;

// Whole numbers as the image job and the coordinates take them.
double Round(double value)
{
  return RoundHalfEven(value);
}

std::string Decimal(double value)
{
  return std::to_string(static_cast<long long>(value));
}

// The name behind the path's last separator ("\" of the data file's paths, else "/").
std::string FileNameOf(const std::string& path)
{
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct Box {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

// What the picture became: the values the hot spots are placed by.
struct Placement {
  bool processed = false;  // the placeholder gave an image job
  bool cropMode = false;
  int result = -1;        // the image job's answer
  double W = 0, H = 0;    // the processed size in pixels
  double p = 3;           // the top frame's percentage
  double cx = 0, cy = 0;  // the crop offsets
  double s = 1;           // the upscale factor
  double ew = 0, eh = 0;  // the width and height the frames add
  double r = 1;           // points per pixel
};

struct Diagram {
  std::int32_t width = 0, height = 0, linkCount = 0;
  std::string path, classification;
  std::vector<std::string> links;
};

// One hot spot's box on the slide from a link entry's picture pixels.
struct HotSpot {
  std::string target;
  double x = 0, y = 0, w = 0, h = 0;
};

HotSpot HotSpotOf(const std::vector<std::string>& parts, const Placement& at, const Box& box)
{
  HotSpot spot{parts[0]};
  // The link's edges in the processed picture's pixels.
  double x1 = Round(ToDouble(parts[1]) * at.s);
  double y1 = Round(ToDouble(parts[2]) * at.s);
  double x2 = Round(ToDouble(parts[3]) * at.s);
  double y2 = Round(ToDouble(parts[4]) * at.s);
  if (at.processed && at.result == 0 && at.cropMode) {
    // The crop took off cx (or cy) on each side: shift by it and clamp to the picture that is left.
    const auto uncrop = [](double& low, double& high, double offset, double limit) {
      low -= offset;
      high -= offset;
      if (low < 0 && high > 0)
        low = 0;
      if (high > limit)
        high = limit;
    };
    if (at.cx != 0)
      uncrop(x1, x2, at.cx, at.W);
    else
      uncrop(y1, y2, at.cy, at.H);
    // Size and place in points, then past the top frame and half the side frame.
    spot.w = Round((x2 - x1) * at.r);
    spot.h = Round((y2 - y1) * at.r);
    spot.x = Round(x1 * at.r) + box.left;
    spot.y = Round(y1 * at.r) + box.top;
    spot.y = Round(at.p / 100.0 * at.H * at.r * at.p / (at.p + 1) + spot.y);
    spot.x = Round(at.W * 0.01 * at.r * 0.5 + spot.x);
    return spot;
  }
  spot.w = Round((x2 - x1) * at.r);
  spot.h = Round((y2 - y1) * at.r);
  if (at.processed && at.result == 0) {
    // Frame mode: past half the added width and the top frame's share of the added height.
    x1 = Round(at.ew * 0.5 + x1);
    y1 = Round(at.p / (at.p + 1) * at.eh + y1);
  }
  spot.x = Round(x1 * at.r) + box.left;
  spot.y = Round(y1 * at.r) + box.top;
  return spot;
}

}  // namespace

bool AddDiagram(ErrorClass& log, FormItemInfoCls& collector, Slide& slide, Shape*& placeholder, std::int16_t position,
                const Pictrel::Processor& processor)
{
  const auto step = [&](auto&& body) { return RunLoggedStep(log, kPrefix, body); };

  // The placeholder's box, text, name and group.
  Box box;
  std::string text, name, group;
  step([&] {
    box.left = static_cast<std::int32_t>(Round(placeholder->Left()));
    box.top = static_cast<std::int32_t>(Round(placeholder->Top()));
    box.width = static_cast<std::int32_t>(Round(placeholder->Width()));
    box.height = static_cast<std::int32_t>(Round(placeholder->Height()));
  });
  step([&] { text = placeholder->Text(); });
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
    for (std::int32_t link = 0; link < diagram.linkCount; ++link)
      diagram.links.push_back(fields.at(8 + static_cast<std::size_t>(link)));
  });
  if (diagram.width <= 0 || diagram.height <= 0)
    return false;

  Placement at;
  at.W = diagram.width;
  at.H = diagram.height;
  at.processed = !text.empty();
  Shape* picture = nullptr;
  bool placeholderGone = false;
  if (at.processed) {
    Pictrel job = processor ? Pictrel(processor) : Pictrel();
    std::filesystem::path output;
    step([&] { output = collector.RunFolder().NewFile("NEW_PIC_" + FileNameOf(diagram.path)); });
    job.SetXMLText(text);
    std::string releaseability;
    step([&] {
      const std::int16_t item = collector.FindFormItem("IncidentSecurityClassReleaseability");
      if (item > 0) {
        releaseability =
            SplitRecord(collector.FormItems()[static_cast<std::size_t>(item)], collector.Delimiter()).at(2);
        job.SetFrameText(releaseability);
      }
    });
    // The box's aspect; a box without height has none to crop to.
    const double aspect = box.height != 0 ? static_cast<double>(box.width) / box.height : 0.0;
    at.cropMode = job.GetScaleStrategy() == "Crop" || text == "Crop" || text == "Resize";
    if (at.cropMode) {
      // Crop the side that is too long for the box's aspect, centred.
      if (static_cast<double>(diagram.width) / diagram.height >= aspect) {
        at.W = Round(aspect * diagram.height);
        at.cx = Round((diagram.width - at.W) / 2);
      } else {
        at.H = Round(at.W / aspect);
        at.cy = Round((diagram.height - at.H) / 2);
      }
      // Small pictures are scaled up so that the banner's text stays legible.
      if (at.W > 0 && at.W <= kCropUpscaleWidth) {
        at.s = kCropUpscaleWidth / at.W;
        at.W = Round(at.W * at.s);
        at.H = Round(at.H * at.s);
        at.cy = Round(at.cy * at.s);
        at.cx = Round(at.cx * at.s);
      }
    } else {
      // Frame mode: room for the side frames (2 %) and the top and bottom frames (p + 1 %).
      at.W = Round(diagram.width + diagram.width * 0.02);
      at.H = Round(diagram.height + (at.p + 1) / 100 * diagram.height);
      at.eh = at.H - diagram.height;
      at.ew = at.W - diagram.width;
      // A flat picture gets a taller top frame for its banner.
      if (at.H / at.W <= 0.5)
        at.p = 5;
      FitToAspect(box.left, box.top, box.width, box.height, at.W / at.H);
    }
    at.r = at.W != 0 ? box.width / at.W : 1.0;

    // The job's values; a token is filled by the first setter that names it, so the order counts.
    job.SetImageFilePathIn(diagram.path);
    job.SetImageFilePathOut(output.string());
    job.SetImageTargetHeight(Decimal(at.H));
    job.SetImageTargetWidth(Decimal(at.W));
    job.SetTopFrame_SizePct(Decimal(at.p));
    job.SetGraphicFilepathIn(collector.TemplatePath() + "/" + GetBaseName(collector.ProgramName()) + ".png");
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
      placeholderGone = step([&] { placeholder->Delete(); });
      step([&] {
        picture = &slide.Shapes().AddPicture(output.string(), false, true, box.left, box.top, box.width, box.height);
      });
    }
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
  placeholder = picture;

  if (picture) {
    step([&] { picture->Name(name); });
    step([&] { picture->Tags().Add("Skip", "Skip"); });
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
    if (spot.x < 0 || spot.y < 0 || spot.w <= 0 || spot.h <= 0)
      continue;
    step([&] {
      Shape& hotSpot = slide.Shapes().AddShape(kShapeRectangle, spot.x, spot.y, spot.w, spot.h);
      placeholder = &hotSpot;
      hotSpot.Name(std::to_string(hotSpot.Id()));
      hotSpot.Tags().Add("Skip", "Skip");
      hotSpot.FillTransparency(1);
      hotSpot.LineTransparency(1);
      hotSpot.ClickAction().Action(kActionHyperlink);
      hotSpot.ClickAction().SubAddress(spot.target);
      hotSpotNames += hotSpot.Name() + collector.Delimiter();
    });
  }

  if (diagram.linkCount == 0)
    return true;
  step([&] {
    slide.Name("LinkSlide" + std::to_string(slide.SlideID()));
    collector.DiagramLinkSlides().push_back(std::to_string(diagram.linkCount) + collector.Delimiter() + slide.Name() +
                                            collector.Delimiter() + hotSpotNames);
  });
  return true;
}

}  // namespace generators
