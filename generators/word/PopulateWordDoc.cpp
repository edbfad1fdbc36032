#include "generators/word/PopulateWordDoc.h"

#include "afx/TextUtil.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/IniValues.h"
#include "generators/base/ProgressForm.h"
#include "generators/base/StepRunner.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/word/TableCells.h"
#include "office/document/Bookmarks.h"
#include "office/document/Range.h"
#include "office/document/Tables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace generators {
namespace {

constexpr const char* kWholeDocumentPrefix = "FormItemInfoCls::PopulateWordDoc - ";
// The value GetFormItemValue answers for a name no form item has.
constexpr std::string_view kNoSuchItem = "-1";
// Bookmarks the photographs' and classification fillings own: without a form item they keep their text.
constexpr std::array<std::string_view, 7> kReservedBookmarks = {"PhotoBlock",   "PhotoXml", "PhotoDesc",   "PhotoEnd",
                                                                "Confidential", "Secret",   "Unclassified"};

// Colour numbers as red + 256 green + 65536 blue.
constexpr std::uint32_t kRed = 255;
constexpr std::uint32_t kNavy = 8388608;
constexpr std::uint32_t kGreen = 32768;

bool IsClassificationBookmark(const std::string& name)
{
  return name == "IncidentSecurityClassHeader" || name == "IncidentSecurityClassFooter";
}

// Whether the value's first `length` characters are `word`, letters compared without regard to case.
bool BeginsWith(const std::string& value, std::string_view word)
{
  return value.size() >= word.size() && TextUtil::EqualsNoCase(value.substr(0, word.size()), std::string(word));
}

// The classification the value begins with marks the range: red, navy or green, and bold.
void MarkClassification(office::docx::Range& range, const std::string& value)
{
  std::optional<std::uint32_t> colour;
  if (BeginsWith(value, "secret"))
    colour = kRed;
  else if (BeginsWith(value, "confidential"))
    colour = kNavy;
  else if (BeginsWith(value, "unclassified"))
    colour = kGreen;
  if (!colour)
    return;
  office::docx::Font font = range.GetFont();
  font.SetColor(*colour);
  font.SetBold(true);
}

void FillTextBookmark(ErrorClass& log, const FormItemInfoCls& collector, const std::string& name,
                      office::docx::Range& range)
{
  std::string value;
  if (IsClassificationBookmark(name)) {
    // The template's text in the bookmark names the form item to show.
    value = collector.GetFormItemValue(range.Text());
    MarkClassification(range, value);
  } else {
    value = collector.GetFormItemValue(name);
  }
  if (value.empty()) {
    range.SetText("(" + name + " Missing)");
  } else if (value == kNoSuchItem) {
    if (std::find(kReservedBookmarks.begin(), kReservedBookmarks.end(), name) != kReservedBookmarks.end())
      return;
    log.LogProcessError("Bookmark (" + name + ") was found in template.");
    log.LogProcessError("No info was found in ini for the above Bookmark....");
    range.SetText("(" + name + " Missing)");
  } else {
    range.SetText(value);
  }
}

}  // namespace

void PopulateWordDoc(ErrorClass& log, FormItemInfoCls& collector, office::docx::Document& document,
                     ProgressForm& progress)
{
  StepRunner step(log, kWholeDocumentPrefix, GetBaseName(collector.ProgramName()), StepRunner::RecordForm::kWithoutLine);
  office::docx::Bookmarks bookmarks(document);
  std::vector<std::string> names;
  int count = 0;
  step(1, [&] { count = bookmarks.Count(); });
  for (int index = 1; index <= count; ++index)
    step(1, [&] { names.push_back(bookmarks.Item(index).Name()); });
  step(2, [&] { progress.SetCaption(collector.ReadMessage(220, "Loading document information...")); });

  const auto total = static_cast<std::int16_t>(std::min<std::size_t>(names.size(), INT16_MAX));
  for (std::size_t index = 0; index < names.size(); ++index) {
    const std::string& name = names[index];
    step(3, [&] {
      std::int16_t minimum = 0;
      std::int16_t maximum = total;
      progress.UpdatePB(static_cast<std::int16_t>(std::min<std::size_t>(index + 1, INT16_MAX)), minimum, maximum, 10);
    });
    // Writing an earlier bookmark may have taken this one with it.
    std::optional<office::docx::Bookmark> bookmark;
    std::optional<office::docx::Range> range;
    if (!step(4, [&] {
          bookmark = bookmarks.Item(name);
          range = bookmark->GetRange();
        }))
      continue;
    bool column = false;
    if (!step(5, [&] { column = bookmark->Column(); }))
      continue;
    if (!column) {
      step(6, [&] { FillTextBookmark(log, collector, name, *range); });
      continue;
    }
    step(7, [&] { FillWordTable(collector, *range, name, false); });
    // The table names joined to this bookmark ("<table>~<bookmark>", the bookmark's part exact in case)
    // append their cells as rows of their own.
    const FormItemInfoCls::List& tableNames = collector.TableNames();
    for (std::size_t entry = 1; entry < tableNames.size(); ++entry)
      step(8, [&] {
        if (Field(SplitRecord(tableNames[entry], "~"), 1) == name)
          FillWordTable(collector, *range, tableNames[entry], true);
      });
  }
}

void FillWordTable(FormItemInfoCls& collector, const office::docx::Range& bookmarkRange,
                   const std::string& strBookmarkName, bool bCombine)
{
  office::docx::Table table = bookmarkRange.GetTables().Item(1);
  int baseRow = 0;
  bool written = false;
  const std::int16_t last = LastRecord(collector.TableItems());
  for (int record = 1; record <= last; ++record) {
    const std::vector<std::string> fields =
        SplitRecord(collector.TableItems()[static_cast<std::size_t>(record)], collector.Delimiter());
    if (!TextUtil::EqualsNoCase(Field(fields, 1), strBookmarkName))
      continue;
    const std::int16_t column = TableColumnOf(Field(fields, 3));
    const std::int16_t row = TableRowOf(Field(fields, 2));
    int target = row;
    if (bCombine) {
      // A first-column cell opens a row at the table's end; the later columns of the record join it.
      baseRow = column == 1 ? table.GetRows().Count() + 1 : baseRow;
      target = baseRow;
    }
    written = WriteTableCell(table, target, column, Field(fields, 4)) || written;
  }
  if (!written)
    table.Delete();
}

}  // namespace generators
