// The workbook's naming services: unique drawing names, the form-group number counter and the
// lookup by name or zeruriz name.

#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/kWrkBk.h"

#include <algorithm>
#include <string>

namespace {
bool AnswersTo(const kDrawing& drawing, const std::string& text)
{
  if (TextUtil::EqualsNoCase(drawing.GetName(), text))
    return true;
  const std::string zerurizName = drawing.Qry_Property(WorkbookProp::kZerurizName);
  return !zerurizName.empty() && TextUtil::EqualsNoCase(zerurizName, text);
}
}  // namespace

std::string kWrkBk::Qry_UniqueDrawingName(const std::string& wanted) const
{
  const std::string stem = TrimTrailingChars(wanted, " 0123456789");
  std::vector<std::string> names;
  Qry_DrawingNames(names);
  // 64 bits: a drawing numbered at the integer limit still gets a successor.
  long long number = 0;
  if (stem.empty())
    number = 2;
  else {
    for (const std::string& name : names)
      if (name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0) {
        // atoi's reading skips the blanks between the stem and the number.
        const int found = AtoiClamped(std::string_view(name).substr(stem.size()));
        if (found > 0)
          number = std::max(number, found + 1LL);
      }
    if (number == 0) {
      if (std::find(names.begin(), names.end(), stem) != names.end())
        number = 2;
      else if (!TextUtil::EqualsNoCase(stem, DefaultDrawingName()))
        return stem;
      else
        number = 1;
    }
  }
  const std::string prefix = stem.empty() ? std::string() : stem + " ";
  std::string candidate = prefix + std::to_string(number);
  while (std::find(names.begin(), names.end(), candidate) != names.end())
    candidate = prefix + std::to_string(++number);
  return candidate;
}

int kWrkBk::Exec_NextDrawingNumber()
{
  if (AtoiClamped(Qry_Property(kPropNextNumber)) == 0) {
    int largest = 0;
    for (const auto& member : m_drawings.Qry_Members())
      largest = std::max(largest, member->Qry_PropertyInt(WorkbookProp::kFormGroupId));
    SetProperty(kPropNextNumber, std::to_string(largest + 1LL));
  }
  const int stored = AtoiClamped(Qry_Property(kPropNextNumber));
  const int number = stored > 0 ? stored : 1;
  // 64 bits: the counter at the integer limit is stored one above it and reads back clamped.
  SetProperty(kPropNextNumber, std::to_string(number + 1LL));
  return number;
}

kDrawing* kWrkBk::Qry_DrawingByNameOrLabel(const std::string& text, DWORD fromId)
{
  const std::string trimmed = TextUtil::Trim(text);
  const int count = Qry_DrawingCount();
  if (!trimmed.empty()) {
    int start = -1;
    if (fromId == 0)
      start = 0;
    else
      for (int i = 0; i < count && start < 0; ++i)
        if (Qry_DrawingAt(i)->Qry_Id() == fromId)
          start = i;
    if (start >= 0) {
      // From the start back to the head; then on from the start to the end (the same walk as
      // from the head when no start drawing is given).
      for (int i = fromId == 0 ? -1 : start; i >= 0; --i)
        if (AnswersTo(*Qry_DrawingAt(i), trimmed))
          return Qry_DrawingAt(i);
      for (int i = fromId == 0 ? 0 : start + 1; i < count; ++i)
        if (AnswersTo(*Qry_DrawingAt(i), trimmed))
          return Qry_DrawingAt(i);
    }
  }
  return Qry_DrawingByName(trimmed);
}
