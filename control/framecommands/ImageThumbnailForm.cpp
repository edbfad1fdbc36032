#include "control/framecommands/ImageThumbnailForm.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/navigation/FrameNavigation.h"
#include "core/base/Log.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/tables/DocProperties.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/kFormHelper.h"
#include "drawing/workbook/kWrkBk.h"

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <string>
#include <vector>

namespace image_thumbnail_form {
namespace {

kDrawing* ThumbnailForm(kWrkBk& workbook, const std::string& name)
{
  std::vector<kDrawing*> forms;
  workbook.Qry_Forms(forms);
  const auto found = std::find_if(forms.begin(), forms.end(), [&name](const kDrawing* form) {
    return boost::algorithm::iequals(form->Qry_Property(kPropZerurizName), name);
  });
  return found == forms.end() ? nullptr : *found;
}

std::vector<kFormRowHelper*> Rows(kFormHelper& helper)
{
  std::vector<kFormRowHelper*> rows;
  helper.Qry_Rows(rows);
  return rows;
}

// Every row but the first goes; the helper keeps one row, whose links are emptied instead. True when
// that row is left to take the first page.
bool ClearRows(kDrawing& form, kFormHelper& helper)
{
  std::vector<kFormRowHelper*> rows = Rows(helper);
  for (std::size_t i = rows.size(); i > 1; --i)
    helper.Exec_DeleteRow(static_cast<int>(i - 1));
  rows = Rows(helper);
  if (rows.empty())
    return false;
  kFormRowHelper& kept = *rows.front();
  kept.Exec_FillEvidenceLinks(form, std::vector<std::string>(kept.Qry_EntryIds().size()), 0);
  return true;
}

// Page by page while images remain: a new row from the zeruriz's template (the first page may be
// the kept row) takes the images from the current position on.
void FillRows(CCasebookDoc& document, kDrawing& form, kFormHelper& helper, const std::vector<std::string>& images,
              bool keptRow)
{
  std::size_t next = 0;
  bool addRow = !keptRow;
  while (next < images.size()) {
    if (addRow) {
      const int before = helper.Qry_RowCount();
      helper.Exec_AddRow(&document, true);
      if (helper.Qry_RowCount() <= before) {
        QLOG(kLogError) << "The image thumbnail form " << form.GetName() << " could not add a row for image "
                        << next + 1 << " of " << images.size();
        return;
      }
    }
    addRow = true;
    const std::vector<kFormRowHelper*> rows = Rows(helper);
    if (rows.empty())
      return;
    const int taken = rows.back()->Exec_FillEvidenceLinks(form, images, static_cast<int>(next));
    // A row without links still counts as a page, so the filling always ends.
    next += static_cast<std::size_t>(std::max(taken, 1));
  }
}

}  // namespace
}  // namespace image_thumbnail_form

void RefillImageThumbnailForm(CCasebookDoc& document, FrameNavigation& navigation)
{
  using namespace image_thumbnail_form;
  const std::string name = document.Qry_ZerurizText(kDocPropFsImageThumbnails);
  auto* workbook = dynamic_cast<kWrkBk*>(document.GetWrkBk());
  if (name.empty() || !workbook)
    return;
  kDrawing* form = ThumbnailForm(*workbook, name);
  kFormHelper* helper = form ? form->GetFormHelper() : nullptr;
  if (!helper)
    return;
  {
    const ScopedBusyIndicator busy(true);
    std::vector<std::string> images;
    if (const auto* attachments = dynamic_cast<const kAttachColl*>(document.GetAttachColl()))
      attachments->Qry_SortedGuids(kAttachColl::kTypePhoto, images);
    const bool keptRow = ClearRows(*form, *helper);
    FillRows(document, *form, *helper, images, keptRow);
  }
  workbook->Exec_RecalcFormPages(&document);
  const NavTarget& target = navigation.Target();
  if (target.kind == kNavFormEntry && target.name == form->GetName()) {
    const NavTarget shown = target;
    navigation.ShowNavTarget(kNavFormEntry, shown.id, shown.name, "", "", true);
  }
}
