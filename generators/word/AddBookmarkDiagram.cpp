#include "generators/word/AddBookmarkDiagram.h"

#include "generators/base/Conversions.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/IniValues.h"
#include "generators/base/RunTempFolder.h"
#include "generators/base/StepRunner.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/word/WordPlacement.h"
#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/Shapes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace generators {
namespace {

constexpr const char* kBookmarkDiagramPrefix = "FormItemInfoCls::AddBookmarkDiagram - ";
// The bookmark of the description that a diagram set into the text stands in for.
constexpr const char* kDescriptionBookmark = "PhotoDesc";

bool Exists(const std::filesystem::path& file)
{
  std::error_code error;
  return !file.empty() && std::filesystem::is_regular_file(file, error);
}

}  // namespace

bool AddBookmarkDiagram(ErrorClass& log, FormItemInfoCls& collector, office::docx::Document& document,
                        office::docx::Bookmark& bookmark, std::int16_t position, const Pictrel::Processor& processor)
{
  StepRunner step(log, kBookmarkDiagramPrefix, GetBaseName(collector.ProgramName()),
                  StepRunner::RecordForm::kWithoutLine);

  // The diagram's record; a value that cannot be read keeps its start value.
  std::vector<std::string> fields;
  std::int32_t width = 0, height = 0;
  std::string path;
  step(1, [&] {
    fields = SplitRecord(collector.DiagramItems().at(static_cast<std::size_t>(position)), collector.Delimiter());
  });
  step(1, [&] { width = ToInt32(Field(fields, 1)); });
  step(1, [&] { height = ToInt32(Field(fields, 2)); });
  step(1, [&] { path = Field(fields, 3); });
  if (width <= 0 || height <= 0)
    return false;

  // The bookmark's text is the job; the picture takes its place.
  std::optional<office::docx::Range> place;
  std::string text;
  step(2, [&] {
    place = bookmark.GetRange();
    text = place->Text();
    place->SetText({});
  });

  std::filesystem::path prepared;
  int code = -1;
  if (CharacterCount(text) >= 2) {
    // The framed copy goes to the run's own folder, never beside the template or the diagram.
    step(3, [&] {
      prepared = collector.RunFolder().NewFile("TempDiagram" + std::filesystem::path(path).extension().string());
    });
    Pictrel job = processor ? Pictrel(processor, Pictrel::Variant::kQuillwork) : Pictrel(Pictrel::Variant::kQuillwork);
    job.SetXMLText(text);
    job.SetFrameText({});
    job.SetImageFilePathIn(path);
    job.SetImageFilePathOut(prepared.string());
    job.SetImageTargetHeight(std::to_string(height));
    job.SetImageTargetWidth(std::to_string(width));
    job.SetFrameBkgndColor({});
    code = job.AddClassificationFrame(log);
  }

  // The framed copy when the job wrote it, else the diagram itself.
  const std::filesystem::path picture = code == 0 && Exists(prepared) ? prepared : std::filesystem::path(path);
  step(4, [&] {
    if (!place)
      throw GeneratorError(kInvalidProcedureCall, "The bookmark has no range");
    office::docx::InlineShapes(document).AddPicture(picture, false, true, *place, kBookmarkDiagramWidth);
  });
  step(5, [&] {
    office::docx::Bookmarks bookmarks(document);
    if (bookmarks.Exists(kDescriptionBookmark))
      bookmarks.Item(kDescriptionBookmark).GetRange().SetText({});
  });
  if (Exists(prepared))
    step(6, [&] { collector.RunFolder().Delete(prepared); });
  return true;
}

}  // namespace generators
