/*
 * Walks the photo records from 1 and decides from each record's metadata whether it gets a page,
 * before the document is touched. A chosen photograph first has its template page appended,
 * because the placeholder and bookmarks filled next are looked up by name and come with that page.
 * The picture goes in first, then title and narrative. The whole sequence runs inside one step per
 * photograph, so an exception abandons the rest of that photograph only.
 */
#include "generators/word/LoadPhotosToWordDoc.h"

#include "generators/base/Conversions.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/IniValues.h"
#include "generators/base/ProgressForm.h"
#include "generators/base/StepRunner.h"
#include "generators/collector/DisplayPattern.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/word/AddPhotoToWord.h"
#include "generators/word/WordPlacement.h"
#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/Shapes.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace generators {
namespace {

constexpr const char* kPhotoPagesPrefix = "FormItemInfoCls::LoadPhotosToWordDoc - ";
// The portion marking a narrative takes from its photograph's class: the first pattern found in the
// class text (ignoring case) decides.
constexpr std::array<std::pair<const char*, const char*>, 4> kClassMarkings{{
    {"Top ?Secret", "(TS) "},
    {"Secret", "(S) "},
    {"Confidential", "(C) "},
    {"Unclass", "(U) "},
}};

// The marking before a narrative: the class's own; a class without one is named whole, and a
// photograph without class claims none.
std::string NarrativeMarking(const std::string& classification)
{
  // Order matters: "Top Secret" also contains "Secret", so that entry has to be tried first or the
  // text would be marked "(S) ".
  for (const auto& [pattern, marking] : kClassMarkings)
    if (FormItemInfoCls::FirstMatch(pattern, classification))
      return marking;
  // A class text of "Restricted" matches no pattern and gives "(Restricted) ".
  return classification.empty() ? std::string() : "(" + classification + ") ";
}

// What a photograph's metadata says of its page.
struct PageChoice {
  bool shown = false;
  std::string narrative;
  std::string classification;
};

PageChoice ChoiceOf(const FormItemInfoCls& collector, const std::vector<std::string>& fields)
{
  // The marking's class comes from field 7, while `shown` depends on the metadata entry; the two
  // are read independently.
  PageChoice choice;
  choice.classification = Field(fields, 7);
  // An empty count is a photograph without metadata.
  const std::string& countText = Field(fields, 9);
  // A count that is no number throws here, before any page has been appended.
  const std::int16_t count = countText.empty() ? 0 : ToInt16(countText);
  for (std::int16_t meta = 1; meta <= count; ++meta) {
    // Metadata entries are four fields apart, name first and text two further on: entry 1 is read
    // from fields 10 and 12, entry 2 from 14 and 16.
    const std::string& name = Field(fields, 6 + 4 * static_cast<std::size_t>(meta));
    const std::string& text = Field(fields, 8 + 4 * static_cast<std::size_t>(meta));
    // One matching class entry is enough, and a later one that does not match leaves `shown` set.
    // Of several narratives the last is kept.
    if (name == "PhotoSecurityClass" && MatchDisplayPattern(collector.RegexStringToDisplayItems(), text))
      choice.shown = true;
    else if (name == "PhotoNarrative")
      choice.narrative = text;
  }
  return choice;
}

// The page from the photo template after a page break at the document's end.
void AppendPhotoPage(FormItemInfoCls& collector, office::docx::Document& document)
{
  // The path is resolved before the document changes, so a failure here leaves no empty page
  // behind.
  const std::string page = WordTemplateFile(collector, "photo.doc");
  office::docx::Range end = document.GetRange();
  // Collapsed to its end, the range no longer spans the existing text, and the break and the page
  // land after it.
  end.Collapse(kWordCollapseEnd);
  end.InsertBreak(kWordPageBreak);
  end.InsertFile(page);
}

}  // namespace

void LoadPhotosToWordDoc(ErrorClass& log, FormItemInfoCls& collector, office::docx::Document& document,
                         ProgressForm& progress, const Pictrel::Processor& processor)
{
  StepRunner step(log, kPhotoPagesPrefix, GetBaseName(collector.ProgramName()), StepRunner::RecordForm::kWithoutLine);
  std::int16_t count = 0;
  // Without a count there is nothing to loop over; the failure is already logged as step 0.
  if (!step(0, [&] { count = LastRecord(collector.PhotoItems()); }))
    return;
  for (std::int16_t photo = 1; photo <= count; ++photo) {
    // The record number doubles as the step number, so a log entry tells which photograph failed.
    step(photo, [&] {
      progress.SetCaption(collector.ReadMessage(206, "Loading Photo(s)"));
      std::int16_t minimum = 0, maximum = count;
      progress.UpdatePB(0, minimum, maximum, 10);

      const PageChoice choice = ChoiceOf(
          collector, SplitRecord(collector.PhotoItems()[static_cast<std::size_t>(photo)], collector.Delimiter()));
      // Leaves only this photograph's step; the loop goes on. Page titles keep the record number,
      // so skipped photographs leave gaps.
      if (!choice.shown)
        return;
      AppendPhotoPage(collector, document);
      office::docx::Bookmarks bookmarks(document);
      office::docx::Shape placeholder = document.GetShapes().Item("Photo");
      AddPhotoToWord(log, collector, document, placeholder, photo, bookmarks.Item("Photo").GetRange(), processor);
      bookmarks.Item("PhotoTitle").GetRange().SetText("Photo " + std::to_string(photo));
      // An empty narrative still overwrites the template's text, and without a marking that would
      // stand alone.
      bookmarks.Item("PhotoNarrative")
          .GetRange()
          .SetText(choice.narrative.empty() ? std::string()
                                            : NarrativeMarking(choice.classification) +
                                                  FormItemInfoCls::ReplaceAll(choice.narrative, "<br />", "\r\n"));
    });
  }
}

}  // namespace generators
