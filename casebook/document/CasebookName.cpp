// The casebook name made from the zeruriz's case name format: a date-time pattern or a form formula,
// cleaned for use as a file name, with "&RAND" replaced by a six-digit number.

#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/LocalTimeText.h"
#include "core/base/GuidText.h"
#include "core/base/MsvcRandom.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/seams/casebook/ICaseNameFormula.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/ZerurizCache.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

constexpr char kRandToken[] = "&RAND";
// The formatting buffer held 128 characters with its terminator.
constexpr std::size_t kMaxFormattedLength = 127;
constexpr UINT kStrEssentialValues = 8303;

// Milliseconds from the installed source, else from the steady clock, which changes of the system
// time do not move.
std::uint64_t TickCount()
{
  const CasebookNameSources sources = GetCasebookNameSources();
  if (sources.ticks)
    return sources.ticks();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

std::string NewGuidText()
{
  const CasebookNameSources sources = GetCasebookNameSources();
  return sources.newGuid ? sources.newGuid() : CreateGuidString();
}

// Without globals this gives 0, which RandomDigits treats as having no recorded count.
std::uint64_t RecordedTickCount()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetStartTickCount() : 0;
}

std::string WithoutDashes(std::string text)
{
  std::erase(text, '-');
  return text;
}

// Six characters of a fresh GUID picked by the run-time sequence, hexadecimal letters turned into
// digits; without a GUID, the two tick counts.
std::string RandomDigits()
{
  const std::uint64_t ticks = TickCount();
  const std::uint64_t recorded = RecordedTickCount();
  const std::string guid = WithoutDashes(NewGuidText());
  // A full GUID has 32 characters once its dashes are gone; any other length takes the tick route.
  if (guid.size() != 32) {
    char digits[16];
    // Each remainder is at most 32766, so the sum is at most 65532 and fits six digits. Ticks
    // 100000 and recorded 40000 give 1699 + 7233 = 8932, written "008932".
    std::snprintf(digits, sizeof digits, "%06d", static_cast<int>(ticks % 32767 + recorded % 32767));
    return digits;
  }
  // A recorded count of 0 would divide by zero: the current count seeds alone.
  MsvcRandom random(static_cast<std::uint32_t>(recorded ? ticks % recorded : ticks));
  std::string digits;
  for (int i = 0; i < 6; ++i)
    digits += guid[static_cast<std::size_t>(random.Next() % 32)];
  // A to F become 0 to 5, so picks of "3F0A9C" end as "350092". Only uppercase letters are mapped.
  for (char& c : digits)
    if (c >= 'A' && c <= 'F')
      c = static_cast<char>('0' + (c - 'A'));
  return digits;
}

// Now in local time through the pattern; empty when longer than the buffer allowed.
std::string FormatLimitedLocalTime(const std::string& pattern)
{
  std::string formatted = FormatLocalTime(pattern);
  // 127 characters still pass; 128 give an empty text, which makes MakeCasebookName return false.
  return formatted.size() > kMaxFormattedLength ? std::string() : formatted;
}

void CleanName(std::string& name)
{
  // One pass over a long run of spaces can leave a new pair, so this repeats until nothing is
  // replaced. Collapsing must come before the dashes, or each space would become its own dash.
  // "Case  12:30 &RAND" turns into "Case-1230-" followed by the six characters.
  while (TextUtil::Replace(name, "  ", " ") > 0) {
  }
  std::replace(name.begin(), name.end(), ' ', '-');
  std::erase(name, ':');
  if (name.find(kRandToken) != std::string::npos)
    TextUtil::Replace(name, kRandToken, RandomDigits());
}

std::string JoinLines(const std::vector<std::string>& lines)
{
  std::string joined;
  // The break is added only once there is text, so empty lines at the start leave no trace.
  for (const std::string& line : lines)
    joined += (joined.empty() ? "" : "\n") + line;
  return joined;
}

}  // namespace

// A format passed in wins over the zeruriz's own. A leading '=' marks a form formula, anything
// else a date-time pattern. The early returns leave `name` as it came in, while the last step
// overwrites it even with an empty result. False with both error texts empty means that there was
// no pattern or that nothing came out of it.
bool CCasebookDoc::MakeCasebookName(const std::string& format, std::string& name, std::string& referenceErrors,
                                    std::string& constructionErrors)
{
  std::string pattern = format;
  if (pattern.empty()) {
    if (ZerurizCache* zerurizs = CurrentZerurizList())
      pattern = zerurizs->Qry_ZerurizText(*this, kPropFsCaseNameFormat);
  }
  if (pattern.empty())
    return false;

  std::string made;
  if (pattern.front() == '=') {
    const std::shared_ptr<ICaseNameFormula> formula = GetCaseNameFormula();
    IWorkbook* workbook = GetWrkBk();
    const std::string pageName = WithoutDashes(CreateGuidString());
    std::unique_ptr<IDrawing> page = formula && workbook ? formula->MakeFormulaPage(pageName, pattern) : nullptr;
    if (!page) {
      constructionErrors = "The name formula cannot be evaluated by this build";
      return false;
    }
    // The reference is taken before the move, since `page` is null afterwards. It may be used only
    // until the page is removed from the workbook below.
    IDrawing& added = *page;
    workbook->AddDrawing(std::move(page));
    std::vector<std::string> messages;
    bool passed = true;
    // Only a failed term check withholds the value; a formula that does not build skips the check
    // and still reaches FormulaValue.
    if (formula->BuildFormula(*this, added, constructionErrors))
      passed = formula->CheckTerms(*this, added, messages);
    if (passed)
      made = formula->FormulaValue(*this, added);
    // The page is named by a fresh GUID, so its name finds it alone.
    workbook->Exec_RemoveDrawingByName(pageName);
    // A failed check without messages goes on with an empty `made` and ends as false at the
    // bottom.
    if (!passed && !messages.empty()) {
      referenceErrors = JoinLines(messages);
      return false;
    }
  } else {
    made = FormatLimitedLocalTime(pattern);
  }
  CleanName(made);
  name = made;
  return !name.empty();
}

std::string CCasebookDoc::Qry_ExportName()
{
  std::string name = GetTitle();
  // Only a document without a path gets a made name; otherwise the title is used, with the control
  // name as the last resort.
  if (GetPathName().empty()) {
    std::string made;
    std::string referenceErrors;
    std::string constructionErrors;
    if (MakeCasebookName({}, made, referenceErrors, constructionErrors))
      name = made;
  }
  if (name.empty())
    if (const kGlobals* globals = GetCurrentGlobals())
      name = globals->GetControlName();
  // Cuts at the last dot only: "Smith.v2.zqt" becomes "Smith.v2". A made name is cut the same way.
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos)
    name.erase(dot);
  return name;
}

bool CCasebookDoc::Qry_CasebookName(std::string& name)
{
  // Other document types pass at once, with `name` left as it came in.
  if (GetDocType() != kDocTypeCasebook)
    return true;
  std::string referenceErrors;
  std::string constructionErrors;
  bool usable = true;
  // Only reference errors make the name unusable; any other failure falls through to the path or
  // title below.
  if (!MakeCasebookName({}, name, referenceErrors, constructionErrors) && !referenceErrors.empty()) {
    if (IsMessageDisplayOn())
      AfxMessageBox(LoadResString(kStrEssentialValues) + "\n" + referenceErrors, MB_OK);
    usable = false;
  }
  // Also runs after reference errors, so the caller may get a fallback name together with false.
  if (name.empty()) {
    const std::string path = GetPathName();
    name = path.empty() ? GetTitle() : std::filesystem::path(path).stem().string();
    if (name.empty())
      usable = false;
  }
  return usable;
}
