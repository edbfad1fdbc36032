// Office packages users pass on: any bytes opened as a package, checked, written back and reopened.
// A package that opens must write a package that opens again with the same parts. A package that
// opens as a presentation is walked as its callers walk it (every slide, shape, tag and link) and
// saved: what it saves must open again as a presentation with as many slides.

#include "office/package/Package.h"
#include "office/package/PackageError.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationCheck.h"
#include "office/presentation/Shapes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Slides.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void WalkShape(office::Shape shape)
{
  shape.Name();
  shape.Id();
  shape.Type();
  shape.HasTextFrame();
  shape.Box();
  shape.Fill().Visible();
  shape.Line().Weight();
  shape.GetAnimationSettings().PlayOnEntry();
  auto tags = shape.GetTags();
  for (int index = 1; index <= tags.Count(); ++index)
    tags.Item(tags.Name(index));
  for (int item = 1; item <= 2; ++item)
    shape.ActionSettings(item).GetHyperlink().SubAddress();
}

void WalkPresentation(office::Package package)
{
  const auto presentation = office::Presentation::Read(std::move(package));
  presentation->SlideHeight();
  office::PresentationProblems(*presentation);
  auto& slides = presentation->GetSlides();
  for (int index = 1; index <= slides.Count(); ++index) {
    auto& slide = slides.Item(index);
    slide.Name();
    auto tags = slide.GetTags();
    for (int tag = 1; tag <= tags.Count(); ++tag)
      tags.Value(tag);
    auto shapes = slide.GetShapes();
    for (int shape = 1; shape <= shapes.Count(); ++shape)
      WalkShape(shapes.Item(shape));
  }
  std::vector<std::string> warnings;
  const auto saved = presentation->ToPackage(warnings).Write();
  if (office::Presentation::Read(office::Package::Read(saved))->GetSlides().Count() != slides.Count())
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  // Small limits keep each run short; the checks are the same as at full size.
  const office::ZipLimits limits{.maxEntries = 200, .maxEntryBytes = 1u << 20, .maxTotalBytes = 4u << 20};
  try {
    const auto package = office::Package::Read(std::span(data, size), limits);
    package.Problems();
    const auto written = package.Write();
    const auto reread = office::Package::Read(written);
    if (reread.PartNames() != package.ReachableParts())
      std::abort();
    WalkPresentation(package);
  } catch (const office::PackageError&) {
  }
  return 0;
}
