/*
 * Fills host pages with rows, one builder at a time. The loop index moves on only when a builder
 * reports that nothing is left, so a row that does not fit, or has text over, meets the next fresh
 * page. Y grows upwards: the free area runs from the current top down to the merge bottom, and the
 * two approach each other as rows and page footers are placed. A closed page passes to the output
 * workbook while builders keep bare pointers to it, which the final pass uses.
 */
#include "drawing/output/MergeHostPages.h"

#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/output/kDynRowContentOutputBuilder.h"
#include "drawing/rows/ZerurizRowSource.h"
#include "drawing/rows/kFormHelper.h"
#include "drawing/rows/kFormRowHelper.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/shape/kShape.h"

#include <set>
#include <string>

namespace merge_host_pages {
constexpr WORD kPropOverflowAfter = 1020;
constexpr char kMergeAreaName[] = "MERGEHOST";

using Builders = std::vector<std::unique_ptr<kDynRowContentOutputBuilder>>;

// One builder per kept row record of each form, in form order.
Builders PrepareBuilders(CDC& dc, const std::vector<kDrawing*>& forms)
{
  Builders builders;
  for (kDrawing* form : forms) {
    kFormHelper* helper = form->GetFormHelper();
    if (helper == nullptr)
      continue;
    std::vector<kFormRowHelper*> rows;
    helper->Qry_Rows(rows);
    std::vector<kFormRowHelper*> kept;
    for (kFormRowHelper* row : rows)
      if (!row->Qry_IsEmpty(*form))
        kept.push_back(row);
    // A form whose rows are all empty still yields one builder, so its headers and footers are
    // printed.
    if (kept.empty() && !rows.empty())
      kept.push_back(rows.front());
    for (std::size_t i = 0; i < kept.size(); ++i) {
      auto builder = std::make_unique<kDynRowContentOutputBuilder>();
      builder->Exec_Prepare(*form, dc, *kept[i], i == 0, i + 1 == kept.size());
      builders.push_back(std::move(builder));
    }
  }
  return builders;
}

// The host page being filled and where the rows stand on it.
struct HostPage {
  std::unique_ptr<kDrawing> page;
  // The bottom edge rises once a page footer stands on the page.
  SRect merge{0, 0, 0, 0};
  std::int32_t top = 0;
  bool placedAny = false;
  bool footerPlaced = false;
  std::string lastForm;
};
}  // namespace merge_host_pages

void Exec_MergeHostPages(ICasebookDocument& document, CDC& dc, const std::string& hostForm,
                         const std::vector<kDrawing*>& forms, std::unique_ptr<kDrawing> firstHost, kWrkBk& output)
{
  using namespace merge_host_pages;
  Builders builders = PrepareBuilders(dc, forms);
  std::set<const kDrawing*> finished;
  HostPage current;
  std::unique_ptr<kDrawing> given = std::move(firstHost);
  const std::size_t count = builders.size();
  for (std::size_t j = 0; j < count;) {
    kDynRowContentOutputBuilder& builder = *builders[j];
    if (!current.page) {
      current = HostPage();
      // The given page serves once; after the move `given` is null and later pages are fresh
      // copies.
      current.page = given ? std::move(given) : ZerurizFormCopy(document, hostForm);
      if (!current.page)
        break;
      const kShape* area = current.page->Qry_NamedShapeOnLayer(kFormRowHelper::kLinesLayer, 0, kMergeAreaName);
      if (area == nullptr)
        break;
      current.merge = area->Qry_Bounds();
      current.top = current.merge.top;
    }
    kDrawing& host = *current.page;
    if (host.Qry_Property(kPropLabel).empty())
      host.SetProperty(kPropLabel, builder.Qry_Label().empty() ? builder.Qry_NavLabel() : builder.Qry_Label());

    const bool atTop = current.top == current.merge.top;
    if (atTop || j == 0)
      host.Exec_SetName(builder.Qry_ZerurizName());
    // A form that starts in the middle of a page needs its headers there too, not only at the page
    // top.
    const bool newForm = atTop || current.lastForm != builder.Qry_FormName();
    const bool lastOfForm = j + 1 == count || builders[j + 1]->Qry_FormName() != builder.Qry_FormName();
    // 64 bits: section heights of a whole form page add up.
    std::int64_t needed = builder.Qry_ContentHeight();
    if (newForm)
      needed += builder.Qry_HeaderHeight(atTop);
    if (lastOfForm)
      needed += builder.Qry_RowFooterHeight();

    bool pageBreak = true;
    // The first row on a page is placed even when it is too tall; otherwise it would be put off to
    // a new page for ever. Later rows must fit: with top 900 and bottom 200, a need of 800 exceeds
    // the 700 left, so the page closes and the same row is tried on the next.
    if (!current.placedAny || needed <= std::int64_t{current.top} - current.merge.bottom) {
      const SRect available(current.merge.left, current.top, current.merge.right, current.merge.bottom);
      SRect out;
      const bool more =
          builder.Exec_OutputPage(host, dc, atTop, lastOfForm, newForm && !current.footerPlaced, available, out);
      current.placedAny = true;
      current.lastForm = builder.Qry_FormName();
      if (out.bottom != available.bottom) {
        // Rows that follow on this page stay above the page footer.
        current.footerPlaced = true;
        current.merge.bottom = out.bottom;
      }
      if (!more)
        ++j;
      // After the increment builders[j] is the following row, so `j == count` must be tested
      // before it is indexed.
      pageBreak = more || j == count || builder.Qry_PageBreakAfter() || builders[j]->Qry_PageBreakBefore();
      current.top = out.top;
    }
    if (pageBreak) {
      // The name is made unique while the page is still held here. The move then leaves
      // current.page null, which makes the next pass start a new page.
      host.Exec_SetName(output.Qry_UniqueDrawingName(host.GetName()));
      finished.insert(output.Exec_AppendDrawing(std::move(current.page)));
    }
  }

  // The last host page made is where the overflow pages of every one of them go.
  const kDrawing* lastHost = nullptr;
  // Builders ran in order, so the first match from the back is the newest page. Only pages handed
  // to the output count.
  for (auto builder = builders.rbegin(); builder != builders.rend() && lastHost == nullptr; ++builder)
    if (finished.count((*builder)->Qry_LastHostPage()) != 0)
      lastHost = (*builder)->Qry_LastHostPage();
  if (lastHost == nullptr)
    return;
  const std::string id = std::to_string(lastHost->Qry_Id());
  for (const auto& builder : builders)
    if (finished.count(builder->Qry_LastHostPage()) != 0)
      builder->Qry_LastHostPage()->SetProperty(kPropOverflowAfter, id);
}
