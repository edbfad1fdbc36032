#include "generators/word/PopulateWD.h"

#include "generators/base/ErrorClass.h"
#include "generators/base/IniValues.h"
#include "generators/base/StepRunner.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/Shapes.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace generators {
namespace {

constexpr const char* kPopulatePrefix = "FormItemInfoCls::PopulateWD - ";

// The bookmarks of the document before any is filled: the two markers and the names to fill.
struct TemplateBookmarks {
  bool classMarking = false;
  bool singlePage = false;
  std::vector<std::string> names;
};

TemplateBookmarks CollectBookmarks(StepRunner& step, office::docx::Document& document)
{
  TemplateBookmarks found;
  office::docx::Bookmarks bookmarks(document);
  int count = 0;
  step(1, [&] { count = bookmarks.Count(); });
  for (int index = 1; index <= count; ++index)
    step(1, [&] {
      std::string name = bookmarks.Item(index).Name();
      // The markers are exact in case: "addu" is a form item's bookmark like any other.
      if (name == "AddU")
        found.classMarking = true;
      else if (name == "SinglePage")
        found.singlePage = true;
      else
        found.names.push_back(std::move(name));
    });
  return found;
}

// A bookmark no item of the part fills: its placeholder goes, else its text.
void ClearBookmark(StepRunner& step, ErrorClass& log, office::docx::Document& document,
                   office::docx::Bookmark& bookmark)
{
  std::optional<office::docx::Shape> placeholder;
  try {
    placeholder = document.GetShapes().Item(bookmark.Name());
  } catch (const std::exception&) {
    // Most bookmarks have no placeholder: not a failure worth a record.
  }
  if (placeholder)
    step(4, [&] { placeholder->Delete(); });
  else
    step(4, [&] { bookmark.GetRange().SetText({}); });
  log.LogProcessError("Bookmark (" + bookmark.Name() + ") was found in template.");
  log.LogProcessError("No info was found in ini for the above Bookmark....");
}

}  // namespace

void PopulateWD(ErrorClass& log, FormItemInfoCls& collector, office::docx::Document& document,
                std::int16_t nTemplateNum, const Pictrel::Processor& processor)
{
  StepRunner step(log, kPopulatePrefix, GetBaseName(collector.ProgramName()), StepRunner::RecordForm::kWithoutLine);
  const TemplateBookmarks found = CollectBookmarks(step, document);
  office::docx::Bookmarks bookmarks(document);
  if (found.classMarking)
    step(2, [&] { bookmarks.Item("AddU").Delete(); });
  if (found.singlePage)
    step(2, [&] { bookmarks.Item("SinglePage").Delete(); });

  for (const std::string& name : found.names) {
    // Filling an earlier bookmark may have taken this one with it.
    std::optional<office::docx::Bookmark> bookmark;
    if (!step(3, [&] { bookmark = bookmarks.Item(name); }))
      continue;
    std::int16_t index = -1;
    if (!step(3, [&] { index = collector.FindFormItemOnSlide(name, nTemplateNum); }))
      continue;
    collector.SetCurrentItemIndex(index);
    if (index > 0)
      step(3, [&] {
        collector.CurrentItemFields() =
            SplitRecord(collector.FormItems()[static_cast<std::size_t>(index)], collector.Delimiter());
        UpdateBookmark(log, collector, document, *bookmark, nTemplateNum, found.classMarking, processor);
      });
    else
      ClearBookmark(step, log, document, *bookmark);
  }
}

}  // namespace generators
