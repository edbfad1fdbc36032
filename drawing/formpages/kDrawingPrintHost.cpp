// A form's rows distributed over print host pages: the zeruriz's host form with its "Body" area, or a
// plain page, as many as the rows need on a fixed 8.5 x 11 in sheet.

#include "core/base/Log.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/FormRows.h"
#include "drawing/rows/ZerurizRowSource.h"
#include "drawing/rows/kFormRowHelper.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/dc/kDCStateGuard.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>

namespace drawing_print_host {
constexpr WORD kPropPrintHost = 1016;
constexpr char kLogSource[] = "drawing";
constexpr char kBodyName[] = "Body";
// The printed sheet, whatever the page's own size says: 8.5 x 11 in.
constexpr double kSheetWidthTwips = 12240.0;
constexpr double kSheetHeightTwips = 15840.0;
// More host pages than any real form fills: a form whose rows keep not fitting ends here.
constexpr int kMostHostPages = 1000;

// The layouts (kFormLayout) among the layer's members.
void FormLayouts(const kLayer* layer, std::vector<kShape*>& layouts)
{
  if (layer == nullptr)
    return;
  std::vector<kShape*> shapes;
  layer->Qry_Shapes().Qry_AllShapes(shapes);
  for (kShape* shape : shapes)
    if (IsOfClassNamed(*shape, "kFormLayout"))
      layouts.push_back(shape);
}

// The members of the page's layers.
std::size_t ShapeCount(kDrawing& page)
{
  std::size_t count = 0;
  for (const char* name : {kFormRowHelper::kLinesLayer, kFormRowHelper::kEntryLayer})
    if (const kLayer* layer = page.Qry_Layer(name))
      count += layer->Qry_Shapes().Qry_Count();
  return count;
}

// Whether the flow lays the row out with pass 2: rows printed elsewhere (1909), headers (20) and
// unflowed rows (40) are not flowed; rows of type 30 always are, others when they are leaf rows
// (no row of `rows` under them) of affinity 0.
bool Flows(kShape& row, const std::vector<kShape*>& rows)
{
  if (!row.Qry_Property(kPropPrintExclusion).empty())
    return false;
  const int type = row.Qry_PropertyInt(kPropFormRowType);
  if (type == kHeaderRowType || type == kUnflowedRowType)
    return false;
  return type == kFlowedRowType || (row.Qry_PropertyInt(kPropFormRowAffinity) == 0 && !FormRowHasSiblings(row, rows));
}
}  // namespace drawing_print_host

std::unique_ptr<kDrawing> kDrawing::Form_CreatePrintHostPage(ICasebookDocument& document, const std::string& hostForm,
                                                             SRect& body)
{
  static constexpr char kSignature[] =
      "std::unique_ptr<kDrawing> kDrawing::Form_CreatePrintHostPage(ICasebookDocument&, const std::string&, SRect&)";
  if (!hostForm.empty()) {
    std::unique_ptr<kDrawing> host = ZerurizFormCopy(document, hostForm);
    if (!host) {
      LogStatement(kLogError, kSignature, drawing_print_host::kLogSource, __LINE__).Stream()
          << "Failed to clone host form for printing. Form name: " << hostForm;
    } else {
      kLayer* entry = host->Qry_Layer(kFormRowHelper::kEntryLayer);
      if (const kShape* found = entry != nullptr ? entry->Qry_ShapeByName(drawing_print_host::kBodyName) : nullptr) {
        body = found->Qry_Bounds();
        entry->Exec_RemoveShape(found->Qry_Id());
        return host;
      }
      LogStatement(kLogError, kSignature, drawing_print_host::kLogSource, __LINE__).Stream()
          << "Failed to locate the Body shape in layer " << kFormRowHelper::kEntryLayer << " of print host form "
          << hostForm;
    }
  }
  auto page = std::make_unique<kDrawing>(Qry_Property(kPropZerurizName) + "_Print", m_scale);
  page->Exec_CopyFrom(*this);
  page->SetPropertyInt(kPropSceneType, kSceneForm);
  const kLayer* lines = Qry_Layer(kFormRowHelper::kLinesLayer);
  const kLayer* entry = Qry_Layer(kFormRowHelper::kEntryLayer);
  if (lines != nullptr && entry != nullptr)
    for (const kLayer* source : {lines, entry})
      source->Qry_Style().Exec_CopyTo(page->Exec_AddLayer(source->Qry_Name())->Qry_Style());
  body = SRect(0, 0, 0, 0);
  return page;
}

void kDrawing::Exec_PaginateForm(SDC& dc, kWrkBk& workbook, ICasebookDocument& document)
{
  static constexpr char kSignature[] = "void kDrawing::Exec_PaginateForm(SDC&, kWrkBk&, ICasebookDocument&)";
  kLayer* entry = Qry_Layer(kFormRowHelper::kEntryLayer);
  kLayer* lines = Qry_Layer(kFormRowHelper::kLinesLayer);
  if (entry == nullptr || lines == nullptr)
    return;
  kDCStateGuard guard(dc, entry->Qry_Style());
  Exec_ExpandCollapsedRows();
  Exec_DropEmptyRows();
  Exec_CollapseRowsForPrint();
  Exec_RecalcFormEntry();
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  entry->Qry_FormRowsAndItems(rows, items);
  std::vector<kShape*> lineLayouts;
  std::vector<kShape*> entryLayouts;
  drawing_print_host::FormLayouts(lines, lineLayouts);
  drawing_print_host::FormLayouts(entry, entryLayouts);

  // The sheet in this page's logical units; y grows upward from the top-left corner at (0, 0).
  const std::int32_t sheetWidth = m_scale.TwipsToLogical(drawing_print_host::kSheetWidthTwips);
  const std::int32_t sheetHeight = m_scale.TwipsToLogical(drawing_print_host::kSheetHeightTwips);
  const SRect bounds = Qry_Bounds();
  std::int64_t leftMargin = 0;
  std::int64_t rightMargin = 0;
  std::int64_t topMargin = 0;
  if (!bounds.IsEmpty()) {
    leftMargin = std::max<std::int64_t>(0, bounds.left);
    rightMargin = std::max<std::int64_t>(0, std::int64_t{sheetWidth} - bounds.right);
    topMargin = std::abs(std::int64_t{bounds.top});
  }
  // The top margin comes off at the top and again at the bottom.
  const auto coordinate = [](std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
  };
  const SRect sheetArea(coordinate(leftMargin), coordinate(-topMargin), coordinate(sheetWidth - rightMargin),
                        coordinate(-(sheetHeight - topMargin)));

  std::set<const kShape*> placed;
  for (int pageIndex = 0;; ++pageIndex) {
    if (pageIndex == drawing_print_host::kMostHostPages) {
      LogStatement(kLogError, kSignature, drawing_print_host::kLogSource, __LINE__).Stream()
          << "Stopped paginating form " << m_name << " after " << drawing_print_host::kMostHostPages << " print pages";
      return;
    }
    SRect body;
    std::unique_ptr<kDrawing> made =
        Form_CreatePrintHostPage(document, Qry_Property(drawing_print_host::kPropPrintHost), body);
    made->Exec_SetName(workbook.Qry_UniqueDrawingName(made->GetName()));
    kDrawing& host = *workbook.Exec_AppendDrawing(std::move(made));
    SRect page = sheetArea;
    SRect current = sheetArea;
    const auto layOut = [&](kShape& row, int pass) {
      return FormRowPrintLayout(row, {pass, dc, *this, host, page, current, rows, lineLayouts, entryLayouts, items});
    };
    for (int pass = pageIndex == 0 ? 0 : 1; pass <= 1; ++pass)
      for (kShape* row : rows)
        if (row->Qry_Property(kPropRowHidden).empty())
          layOut(*row, pass);
    if (!body.IsEmpty())
      current = body;
    // What the headers and footers leave is the page the flow fills: a page is empty while the
    // flow has placed nothing on it.
    page = current;
    const std::size_t shapesBefore = drawing_print_host::ShapeCount(host);
    bool full = false;
    bool placedHere = false;
    for (kShape* row : rows) {
      if (!drawing_print_host::Flows(*row, rows))
        continue;
      if (layOut(*row, 2) == 0) {
        full = true;
        break;
      }
      placedHere = placed.insert(row).second || placedHere;
    }
    // A row continued from the page before (an auto-grow text) places no new row but its next part.
    placedHere = placedHere || drawing_print_host::ShapeCount(host) > shapesBefore;
    if (!full)
      return;
    if (!placedHere) {
      // A row that fits on no empty page would otherwise add pages without end.
      LogStatement(kLogError, kSignature, drawing_print_host::kLogSource, __LINE__).Stream()
          << "A row of form " << m_name << " does not fit on an empty print page; the form is printed in part";
      return;
    }
  }
}
