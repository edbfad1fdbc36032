/*
 * Turns a palette icon into drag data and leaves it in the window context. Each kind of icon picks
 * its source, either ready bytes under the shape format or a command record under the record
 * format, and passes the result through one common gate that drops unusable data. The writer of
 * flat casebooks is reached through a replaceable service slot, so this code does not depend on
 * the casebook documents.
 */
#include "drawing/iconlayers/IconDragData.h"

#include "core/display/DragRecord.h"
#include "core/files/FileHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/module/ServiceSlot.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <utility>

namespace {
// Shared by the whole process; the two functions below exchange and read its content.
ServiceSlot<FlatCasebookServices> gFlatCasebook;
}  // namespace

FlatCasebookServices SetFlatCasebookServices(FlatCasebookServices services)
{
  return gFlatCasebook.Exchange(std::move(services));
}

FlatCasebookServices GetFlatCasebookServices()
{
  return gFlatCasebook.Get();
}

namespace icon_drag {

constexpr WORD kPropLinkText = 2602;

// The registered drag formats; 0 without globals.
UINT ShapeFormat()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals != nullptr ? globals->GetShapeClipFormat() : 0;
}

UINT RecordFormat()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals != nullptr ? globals->GetRtfClipFormat() : 0;
}

// Takes over the block and moves it into the context. With format 0 or a null block the context is
// left as it was, so callers need not check either.
void Offer(kDrawWndContext& context, UINT format, GlobalBlock block)
{
  if (format != 0 && !block.IsNull())
    context.SetDragData(format, std::move(block));
}

// The command fields of a record from the shape that carries the command (an icon, or a drawing's
// "Symbol" layer) and the arguments from the icon.
DragRecord CommandRecord(const kShape& command, const kShape& icon)
{
  DragRecord record;
  record.keyword = command.Qry_Property(kPropCmd);
  record.value1 = command.Qry_Property(kPropSubCmd);
  record.cursorName = command.Qry_Property(kPropDragCursor);
  record.value2 = icon.Qry_Property(kPropS1);
  record.value3 = icon.Qry_Property(kPropS2);
  return record;
}

void OfferTemplateIcon(const kShape& icon, kDrawWndContext& context)
{
  const std::string file = icon.Qry_Property(kPropFile);
  if (!file.empty()) {
    Offer(context, ShapeFormat(), ReadFileToGlobal(file));
    // A named file settles the matter: when it cannot be read, nothing is offered, even if the
    // icon also has a command.
    return;
  }
  if (!icon.Qry_Property(kPropCmd).empty())
    Offer(context, RecordFormat(), CommandRecord(icon, icon).Write());
}

void OfferEvidenceLink(const kShape& icon, kDrawWndContext& context)
{
  DragRecord record;
  record.keyword = "LINKEV";
  record.cursorName = icon.Qry_Property(kPropDragCursor);
  if (record.cursorName.empty())
    record.cursorName = "CAMERA";
  record.value2 = icon.Qry_Property(kPropLinkText);
  record.value3 = icon.Qry_Property(kPropName);
  Offer(context, RecordFormat(), record.Write());
}

void OfferDrawingIcon(const kShape& icon, kDrawing& drawing, kDrawWndContext& context)
{
  // A missing layer and a layer without a command are treated alike, and both lead to the flat
  // casebook below.
  const kLayer* symbol = drawing.Qry_Layer("Symbol");
  if (symbol != nullptr && !symbol->Qry_Property(kPropCmd).empty()) {
    DragRecord record = CommandRecord(*symbol, icon);
    record.value4 = drawing.Qry_Property(kPropSymbSetPath);
    record.value6 = drawing.GetName();
    Offer(context, RecordFormat(), record.Write());
    return;
  }
  const FlatCasebookServices flat = gFlatCasebook.Get();
  // Checked before the drawing is copied, so no clone is made when nobody can write it.
  if (!flat.write)
    return;
  auto workbook = std::make_unique<kWrkBk>();
  // The workbook takes ownership of what is appended, so it gets a copy and the dragged drawing
  // stays with its present owner. The workbook itself then passes to the writer.
  workbook->Exec_AppendDrawing(std::make_unique<kDrawing>(drawing));
  Offer(context, ShapeFormat(), flat.write(std::move(workbook)));
}

}  // namespace icon_drag
