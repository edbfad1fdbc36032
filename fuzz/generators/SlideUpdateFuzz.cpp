// The slide update passes on any template instructions and collected items: the fill fixture's slide,
// its shapes renamed and tagged from the input, is updated as a template slide and then completed as a
// duplicated one; a photograph from the input gets its photo slide and the presentation is finished,
// all through the office layer's model with fixed text metrics and the fake image processor. The lines of the input are
// the shapes' names (separated by tabs; names past the fixture's four shapes add rectangles), their tags (a group a
// shape, separated by tabs, each group "NAME=value" pairs separated by ";"), the slide's tags ("NAME=value" separated
// by tabs), the form items (records separated by tabs, fields "slide|name|value|type|links", links separated by ","),
// the table cells ("slide|name|row|column|value" separated by tabs) and the settings ("template
// number|added slides|logo width|logo height") and the photograph's meta entries ("name|text|kind"
// separated by tabs, the slide selector first). Continuation and photo templates are looked up beside
// the fixture, which is one. Every input ends, within the overflow's page bounds, in a result or in a
// failure with its number and description; none may crash.

#include "fuzz/FuzzScratchFile.h"
#include "fuzz/InputLines.h"
#include "fuzz/generators/SlideInputs.h"
#include "gdi/text/FixedParagraphLayout.h"
#include "generators/base/Conversions.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/OfficePresentationModel.h"
#include "generators/base/PresentationModel.h"
#include "generators/base/ProgressForm.h"
#include "generators/base/tests/FakeImageProcessor.h"
#include "generators/base/tests/PngPicture.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/slides/AddPhotosToPPP.h"
#include "generators/slides/FinishDuplicates.h"
#include "generators/slides/FinishPresentation.h"
#include "generators/slides/UpdateSlideInfo.h"
#include "tests/support/OfficeFixture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace generators;

const std::string kDelimiter = "\xC2\xB6";
// Enough shapes for every case of the passes; more would only slow each input.
constexpr std::size_t kMaxShapes = 12;
constexpr std::size_t kMaxItems = 24;

// The "NAME=value" pairs, each added to the tags.
void AddTags(Tags& tags, const std::vector<std::string>& pairs)
{
  for (const std::string& pair : pairs) {
    const std::size_t equals = pair.find('=');
    if (equals != std::string::npos && equals > 0)
      tags.Add(pair.substr(0, equals), pair.substr(equals + 1));
  }
}

void PrepareShapes(Slide& slide, const std::string& names, const std::string& tags)
{
  const std::vector<std::string> name = SplitRecord(names, "\t");
  const std::vector<std::string> groups = SplitRecord(tags, "\t");
  for (std::size_t index = 0; index < name.size() && index < kMaxShapes; ++index) {
    Shape& shape = static_cast<int>(index) < slide.Shapes().Count()
                       ? slide.Shapes().Item(static_cast<int>(index) + 1)
                       : slide.Shapes().AddShape(kShapeRectangle, 20, 20 + 30.0 * static_cast<double>(index), 200, 25);
    shape.Name(name[index]);
    AddTags(shape.Tags(), SplitRecord(Part(groups, index), ";"));
  }
}

void CollectItems(FormItemInfoCls& collector, const std::string& line)
{
  std::size_t count = 0;
  for (const std::string& record : SplitRecord(line, "\t")) {
    if (++count > kMaxItems)
      break;
    const std::vector<std::string> parts = SplitRecord(record, "|");
    collector.SetFormItemSlideID(Part(parts, 0));
    collector.SetFormItemName(Part(parts, 1));
    collector.SetFormItemValue(Part(parts, 2));
    collector.SetFormItemType(Part(parts, 3));
    const std::vector<std::string> links = SplitRecord(Part(parts, 4), ",");
    for (std::size_t link = 0; link < links.size() && link < 8; ++link)
      collector.SetFormItemLinkReference(static_cast<std::int16_t>(link + 1), links[link]);
    collector.SetFormItemLinkReferenceCount(std::to_string(links.size() < 8 ? links.size() : 8));
    collector.SaveFormItem();
  }
}

// The photograph "Photo1" of the picture file with the meta entries of the line.
void CollectPhoto(FormItemInfoCls& collector, const std::string& line, const std::filesystem::path& file)
{
  collector.SetPhotoItemID("Photo1");
  collector.SetPhotoItemWidth("4");
  collector.SetPhotoItemHeight("3");
  collector.SetPhotoItemPath(file.string());
  collector.SetPhotoItemName("photo");
  collector.SetPhotoItemDescrip("");
  collector.SetPhotoItemGuid("photo-guid");
  collector.SetPhotoItemClass("");
  collector.SetPhotoClassMetaItem("");
  const std::vector<std::string> entries = SplitRecord(line, "\t");
  const std::size_t count = entries.size() < kMaxItems ? entries.size() : kMaxItems;
  collector.SetPhotoItemCount(static_cast<std::int16_t>(count));
  for (std::size_t entry = 0; entry < count; ++entry) {
    const std::vector<std::string> parts = SplitRecord(entries[entry], "|");
    const auto index = static_cast<std::int16_t>(entry + 1);
    collector.SetPhotoMetaItems(index, Part(parts, 0));
    collector.SetPhotoItemLabel(index, "label");
    collector.SetPhotoItemText(index, Part(parts, 1));
    collector.SetPhotoItemType(index, Part(parts, 2));
  }
  collector.SavePhotoItem();
}

// A failure that leaves a pass must say what it is.
void Checked(const std::function<void()>& pass)
{
  try {
    pass();
  } catch (const GeneratorError& error) {
    if (error.Number() == 0 || error.Description().empty()) {
      std::fputs("a failure without its number or description\n", stderr);
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  setenv("QUENDA_SOURCE_DIR", QUENDA_SOURCE_FOLDER, 0);
  SetOfficeTextLayoutMaker([] { return std::make_unique<FixedParagraphLayout>(FixedTextMeasurer(0.5, 0.75, 0.25)); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("fill.pptx");
  static const std::filesystem::path folder = file.Path().parent_path();
  static const bool prepared = [] {
    office::testing::WriteFixture("fill", file.Path());
    WritePng(folder / "logo.png", 4, 3, {0, 0, 255});
    WritePng(folder / "photo.png", 4, 3, {0, 128, 0});
    return true;
  }();
  (void)prepared;
  // Named references rather than a structured binding: the passes' lambdas capture them.
  const std::array<std::string, 7> lines = InputLines<7>(data, size);
  const std::string& names = lines[0];
  const std::string& shapeTags = lines[1];
  const std::string& slideTags = lines[2];
  const std::string& items = lines[3];
  const std::string& cells = lines[4];
  const std::string& settings = lines[5];
  const std::string& photo = lines[6];

  const std::unique_ptr<Application> application = MakeOfficePresentationApp();
  Presentation& presentation = application->Presentations().Open(file.Path().string(), false, true, false);
  ErrorClass log([] { return std::tm{}; });
  log.LogFilePath(folder.string() + "/");
  log.LogFileName("update.log");
  log.CurrentTemplate("fill.pptx");
  HeadlessProgressForm progress(log, "Slatework", [](int) {});
  FormItemInfoCls collector;
  collector.SetDelimiter(kDelimiter);
  collector.SetTemplatePath(folder.string());
  collector.SetLangIni((folder / "lang.ini").string());
  collector.SetProgramName("Slatework");
  const std::vector<std::string> setting = SplitRecord(settings, "|");
  collector.SetLogoWidth(Part(setting, 2));
  collector.SetLogoHeight(Part(setting, 3));
  collector.SetLogoPath((folder / "logo.png").string());
  CollectItems(collector, items);
  CollectCells(collector, cells);
  if (!photo.empty())
    CollectPhoto(collector, photo, folder / "photo.png");
  FakeImageProcessor processor;

  Checked([&] {
    collector.SetNumOfDuplicates(ToInt16(Part(setting, 1)));
    Slide& slide = presentation.Slides().Item(2);
    PrepareShapes(slide, names, shapeTags);
    AddTags(slide.Tags(), SplitRecord(slideTags, "\t"));
    UpdateSlideInfo(log, collector, presentation, slide, progress, ToInt16(Part(setting, 0)), processor.Processor());
  });
  Checked([&] { FinishDuplicates(log, collector, presentation, progress, processor.Processor()); });
  Presentation* built = &presentation;
  Checked([&] { AddPhotosToPPP(log, collector, built, progress, *application, processor.Processor()); });
  Checked([&] { FinishPresentation(log, collector, built, progress); });
  presentation.Close();
  std::filesystem::remove(folder / "update.log");
  return 0;
}
