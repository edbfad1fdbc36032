// Office packages users pass on: any bytes opened as a package, checked, written back and reopened.
// A package that opens must write a package that opens again with the same parts. A package that
// opens as a presentation is walked as its callers walk it (every slide, shape, tag and link, every
// text body read, styled through its list styles and theme and laid out with fixed metrics, every
// table's rows and cells) and saved: what it saves must open again as a presentation with as many
// slides.

#include "gdi/text/FixedParagraphLayout.h"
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

// A text as its callers use it; its lines must cover its characters exactly.
void WalkText(office::TextFrame frame)
{
  frame.AutoSize();
  frame.VerticalAnchor();
  frame.MarginTop();
  const auto text = frame.GetTextRange();
  text.Text();
  const auto lines = text.Lines();
  if (lines.Length() != text.Length())
    std::abort();
  text.BoundHeight();
  for (int line = 1; line <= lines.Count(); ++line)
    lines.Lines(line, 1).GetFont().Size();
  auto font = text.GetFont();
  font.Name();
  font.Bold();
  font.Color().RGB();
  text.GetParagraphFormat().Alignment();
  text.Find("a");
}

void WalkTable(office::Table table)
{
  auto rows = table.GetRows();
  for (int row = 1; row <= rows.Count(); ++row) {
    rows.Item(row).Height();
    for (int column = 1; column <= table.ColumnCount(); ++column) {
      auto cell = table.GetCell(row, column).Shape();
      cell.Fill().ForeColor();
      WalkText(cell.GetTextFrame());
    }
  }
}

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
  if (shape.HasTextFrame())
    WalkText(shape.GetTextFrame());
  if (shape.Type() == office::ShapeType::Table)
    WalkTable(shape.GetTable());
}

void WalkPresentation(office::Package package)
{
  const auto presentation = office::Presentation::Read(std::move(package));
  presentation->SetTextLayout(std::make_unique<FixedParagraphLayout>());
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
