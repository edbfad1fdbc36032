// The slide filling on any template instructions and collected data: one form item updates one shape of
// the fill fixture's slide (a text, a table, the photo placeholder) through the office layer's model.
// The lines of the input are the shape's name, the item's type, value and links ("count,id,id…"), the
// shape's and the slide's tags ("NAME=value" separated by tabs), the table cells and highlights
// (records separated by tabs, fields by "|"), the photograph ("width|height|classification"), and the
// run's settings ("version|current template|image processor's answer"). The diagram "d1" is collected. Every input ends
// in a result or in a failure with its number and description; none may crash.

#include "fuzz/FuzzScratchFile.h"
#include "fuzz/InputLines.h"
#include "fuzz/generators/SlideInputs.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/OfficePresentationModel.h"
#include "generators/base/PresentationModel.h"
#include "generators/base/tests/FakeImageProcessor.h"
#include "generators/base/tests/PngPicture.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/slides/UpdateShape.h"
#include "tests/support/OfficeFixture.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A link count past kLinksWalked folded back below it: a diagram view copies its slide once per link, the
// same paths for the tenth copy as for the thousandth. A copy's part names no longer search the others,
// but its slide name, slide id and relationship id still do: 4,000 copies take a quarter of a minute
// under the sanitizers, the 32,767 a count may ask for far longer, a run the fuzzer waits out instead of
// trying inputs. Texts that are no plain number stand as they are.
constexpr unsigned long kLinksWalked = 500;

std::string FoldedCount(const std::string& field)
{
  if (field.empty() || field.size() > 9 || field.find_first_not_of("0123456789") != std::string::npos)
    return field;
  const unsigned long count = std::stoul(field);
  return count > kLinksWalked ? std::to_string(count % kLinksWalked) : field;
}

using namespace generators;

const std::string kDelimiter = "\xC2\xB6";

// The name-value pairs of a tag line, each added to the tags.
void AddTags(Tags& tags, const std::string& line)
{
  for (const std::string& pair : SplitRecord(line, "\t")) {
    const std::size_t equals = pair.find('=');
    if (equals != std::string::npos && equals > 0)
      tags.Add(pair.substr(0, equals), pair.substr(equals + 1));
  }
}

void CollectHighlights(FormItemInfoCls& collector, const std::string& line)
{
  for (const std::string& record : SplitRecord(line, "\t")) {
    const std::vector<std::string> parts = SplitRecord(record, "|");
    collector.SetHighlightTableSlideID(Part(parts, 0));
    collector.SetHighlightTableName(Part(parts, 1));
    collector.SetHighlightRow(Part(parts, 2));
    collector.SetHighlightValue(Part(parts, 3));
    collector.SaveHighlightTableItem();
  }
}

// The diagram "d1": the picture file, 4 × 3, without links.
void CollectDiagram(FormItemInfoCls& collector, const std::filesystem::path& file)
{
  collector.SetDiagramID("d1");
  collector.SetDiagramWidth("4");
  collector.SetDiagramHeight("3");
  collector.SetDiagramPath(file.string());
  collector.SetDiagramWhr("1.33");
  collector.SetDiagramClass("");
  collector.SetDiagramHostform("");
  collector.SetDiagramLinkCount("0");
  collector.SaveDiagramItem();
}

void CollectPhoto(FormItemInfoCls& collector, const std::string& line, const std::filesystem::path& file)
{
  const std::vector<std::string> parts = SplitRecord(line, "|");
  collector.SetPhotoItemID("p1");
  collector.SetPhotoItemWidth(Part(parts, 0));
  collector.SetPhotoItemHeight(Part(parts, 1));
  collector.SetPhotoItemPath(file.string());
  collector.SetPhotoItemName("photo");
  collector.SetPhotoItemDescrip("");
  collector.SetPhotoItemGuid("g-1");
  collector.SetPhotoItemClass(Part(parts, 2));
  collector.SetPhotoItemCount(0);
  collector.SavePhotoItem();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  setenv("QUENDA_SOURCE_DIR", QUENDA_SOURCE_FOLDER, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("fill.pptx");
  static const std::filesystem::path folder = file.Path().parent_path();
  static const bool prepared = [] {
    office::testing::WriteFixture("fill", file.Path());
    WritePng(folder / "a.png", 4, 3, {255, 0, 0});
    return true;
  }();
  (void)prepared;
  const auto [name, type, value, links, shapeTags, slideTags, cells, highlights, photo, settings] =
      InputLines<10>(data, size);

  const std::unique_ptr<Application> application = MakeOfficePresentationApp();
  Presentation& presentation = application->Presentations().Open(file.Path().string(), false, true, false);
  ErrorClass log([] { return std::tm{}; });
  log.LogFilePath(folder.string() + "/");
  log.LogFileName("fill.log");
  FormItemInfoCls collector;
  collector.SetDelimiter(kDelimiter);
  collector.SetTemplatePath(folder.string());
  collector.SetProgramName("Slatework");
  const std::vector<std::string> setting = SplitRecord(settings, "|");
  collector.SetVersion(Part(setting, 0));
  log.CurrentTemplate(Part(setting, 1));
  // The processor's answer: 0 writes the prepared picture, any other digit is a failure's code.
  const std::string answer = Part(setting, 2);
  FakeImageProcessor processor(answer.empty() ? 4 : static_cast<unsigned char>(answer[0]) % 10);

  CollectCells(collector, cells);
  CollectHighlights(collector, highlights);
  CollectPhoto(collector, photo, folder / "a.png");
  CollectDiagram(collector, folder / "a.png");
  std::vector<std::string>& fields = collector.CurrentItemFields();
  fields = {"2", name, value, type};
  const std::vector<std::string> linkFields = SplitRecord(links, ",");
  for (std::size_t index = 0; index < linkFields.size(); ++index)
    fields.push_back(index == 0 ? FoldedCount(linkFields[index]) : linkFields[index]);

  try {
    Slide* slide = &presentation.Slides().Item(2);
    AddTags(slide->Tags(), slideTags);
    Shape* shape = &slide->Shapes().Item(name);
    AddTags(shape->Tags(), shapeTags);
    UpdateShape(log, collector, presentation, slide, shape, processor.Processor());
  } catch (const GeneratorError& error) {
    if (error.Number() == 0 || error.Description().empty()) {
      std::fputs("a failure without its number or description\n", stderr);
      std::abort();
    }
  }
  presentation.Close();
  std::filesystem::remove(folder / "fill.log");
  return 0;
}
