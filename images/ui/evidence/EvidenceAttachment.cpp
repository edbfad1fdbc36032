/*
 * Reads an attachment workbook on the view's behalf. Qry_Shown settles the kind first, then picks
 * the page and the offered name to suit it, while Exec_MetadataForm recalculates the form pages
 * before it looks for a form. Neither keeps any state between calls, and both hand out bare
 * pointers to drawings.
 */
#include "images/ui/evidence/EvidenceAttachment.h"

#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "drawing/wrapped/kStrmWrapDrawing.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <system_error>

namespace evidence_view {

namespace {

// The name of the workbook's first drawing that passes the test; empty without one.
std::string FirstNameOf(const kWrkBk& workbook, const std::function<bool(const kDrawing&)>& test)
{
  for (int index = 0; index < workbook.Qry_DrawingCount(); ++index) {
    const kDrawing* drawing = workbook.Qry_DrawingAt(index);
    if (drawing != nullptr && test(*drawing))
      return drawing->GetName();
  }
  return {};
}

// The workbook's integer property; 0 unless it is wholly a number.
int IntProperty(const kWrkBk& workbook, std::uint16_t number)
{
  const std::string text = workbook.Qry_Property(number);
  int value = 0;
  const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "10" gives 10, while "10a" stops before the end and "" or an
  // out-of-range number sets an error, so these give 0.
  return error == std::errc() && last == text.data() + text.size() ? value : 0;
}

}  // namespace

ShownAttachment Qry_Shown(kWrkBk& workbook)
{
  ShownAttachment shown;
  shown.kind = KindOf(workbook.Qry_Property(kPropName), IntProperty(workbook, kPropSceneType));
  if (shown.kind == kImagePage) {
    // A workbook without drawings keeps the kind kImagePage with a null page, so callers must test
    // both.
    shown.imagePage = workbook.Qry_DrawingCount() > 0 ? workbook.Qry_DrawingAt(0) : nullptr;
    shown.offeredName =
        FirstNameOf(workbook, [](const kDrawing& drawing) { return drawing.Qry_SceneType() == kImagePageScene; });
  } else {
    shown.offeredName = FirstNameOf(
        workbook, [](const kDrawing& drawing) { return dynamic_cast<const kStrmWrapDrawing*>(&drawing) != nullptr; });
  }
  return shown;
}

kDrawing* Exec_MetadataForm(kWrkBk& workbook, ICasebookDocument* document)
{
  workbook.Exec_RecalcFormPages(document);
  if (kDrawing* form = workbook.Qry_DrawingByName("Image Metadata"))
    return form;
  if (kDrawing* form = workbook.Qry_DrawingByName("Attachment Metadata"))
    return form;
  // Making a form comes last, so a workbook that already has either form gets no second one.
  return workbook.Exec_CreateMetadataForm(document);
}

}  // namespace evidence_view
