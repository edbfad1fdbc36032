/*
 * Prints one row record of a form onto one or more host pages. Exec_Prepare must run first: it
 * copies the form's names, the page break rules, the header and footer templates and the row's
 * shapes into sections. Exec_OutputPage then places these sections in the space it is given and is
 * called again, with a new page, for as long as it returns true. Only a row made of a single rich
 * text can continue; its item stores the offset where the next page starts. Sections are cloned
 * while pages are still to come and handed over on the last one.
 */
#include "drawing/output/kDynRowContentOutputBuilder.h"

#include "core/base/Log.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/output/FormOutputServices.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/kFormHelper.h"
#include "drawing/rows/kFormRowHelper.h"
#include "geometry/SPoint.h"
#include "shapes/shape/kShape.h"

#include <strings.h>

IMPLEMENT_DYNAMIC(kDynRowContentOutputBuilder, CObject)

namespace dyn_row_output {
constexpr WORD kPropNavLabel = 1015;
constexpr WORD kPropPageBreakBefore = 11003;
constexpr WORD kPropPageBreakAfter = 11004;
// A page break value: only on the form's first (last) row record, or on every one.
constexpr int kBreakAtEnd = 1;
constexpr int kBreakAlways = 2;
// Three lines of the row's font: the least a rich-text row reserves.
constexpr char kSampleText[] = "Line1\r\nLine2\r\nLine3";

// The index is the section kind. The null entry has no template, so the load loop passes over it;
// the row content comes from the row record instead.
constexpr const char* kTemplateNames[] = {"DYNPAGEHEADER", "DYNINITIALHEADER", "DYNROWHEADER",
                                          nullptr,         "DYNROWFOOTER",     "DYNPAGEFOOTER"};

// With the value 1 a middle row gives no break, while the form's first row (break before) or last
// row (break after) does. With 2 each row breaks.
bool PageBreak(const kShape* region, WORD number, bool atEnd)
{
  if (region == nullptr)
    return false;
  switch (region->Qry_PropertyInt(number)) {
  case kBreakAtEnd:
    return atEnd;
  case kBreakAlways:
    return true;
  default:
    return false;
  }
}

kLayer& LayerOf(kDrawing& host, const char* name)
{
  kLayer* layer = host.Qry_Layer(name);
  // A layer the host lacks is created on first use, so placing shapes needs no preparation of the
  // host.
  return layer != nullptr ? *layer : *host.Exec_AddLayer(name);
}

// The vertical move that brings `from` to `to`.
SPoint VerticalMove(std::int32_t from, std::int32_t to)
{
  return SPoint(0, SaturateCoordinate(std::int64_t{to} - from));
}

// Y grows upwards, so going down subtracts and a negative `by` raises: 500 by 120 gives 380, and
// 500 by -40 gives 540. The 64-bit step keeps the subtraction from overflowing before it is
// saturated.
std::int32_t Lowered(std::int32_t y, std::int64_t by)
{
  return SaturateCoordinate(std::int64_t{y} - by);
}
}  // namespace dyn_row_output

kDynRowContentOutputBuilder::~kDynRowContentOutputBuilder() = default;

// `first` and `last` tell whether the row is the first or last kept one of its form; they decide
// the initial header and the breaks that apply at one end only.
bool kDynRowContentOutputBuilder::Exec_Prepare(kDrawing& form, CDC& dc, kFormRowHelper& row, bool first, bool last)
{
  using namespace dyn_row_output;
  m_first = first;
  m_last = last;
  m_rowPosition = row.Qry_Position();
  const kShape* region = row.Qry_RegionShape(form);
  m_pageBreakBefore = PageBreak(region, kPropPageBreakBefore, first);
  m_pageBreakAfter = PageBreak(region, kPropPageBreakAfter, last);
  m_formName = form.GetName();
  m_zerurizName = form.Qry_Property(kPropZerurizName);
  m_navLabel = form.Qry_Property(kPropNavLabel);
  m_label = form.Qry_Property(kPropLabel);

  kFormHelper* helper = form.GetFormHelper();
  for (int kind = 0; kind < kSectionCount; ++kind)
    if (kTemplateNames[kind] != nullptr && helper != nullptr)
      Exec_LoadSection(*helper, kTemplateNames[kind], m_sections[kind]);

  Section& content = m_sections[kRowContent];
  content.rect = row.Qry_Rect();
  row.Qry_ClonedShapes(form, content.rect.top, content.lines, content.items);
  // A rich text that shares its row with other items is not split; such a row is placed whole.
  if (content.items.size() != 1 || !IsOfClassNamed(*content.items.front(), "fiRichText"))
    return true;
  m_richText = true;
  // A scratch clone measures three lines of the row's font in the row's frame.
  const std::unique_ptr<kShape> sample = content.items.front()->Clone();
  SetRichTextItemText(*sample, kSampleText);
  MarkOutputState(*sample, kOutputLaidOut);
  SetFormItemFrame(*sample, content.rect);
  std::int32_t height = 0;
  LayoutRichTextItem(*sample, form.Qry_Scale(), dc, 0, height);
  // The reserved height only shrinks: a frame of 1000 whose three lines need 300 reserves 300,
  // while a frame of 200 stays at 200. The text may still use all the space the page offers later.
  if (height < content.rect.Height())
    content.rect.bottom = Lowered(content.rect.top, height);
  return true;
}

void kDynRowContentOutputBuilder::Exec_LoadSection(kFormHelper& helper, const std::string& templateName,
                                                   Section& section)
{
  std::unique_ptr<kShape> region;
  section.rect = SRect(0, 0, 0, 0);
  // A missing template leaves the zero rectangle set above, so the section takes no height.
  if (!helper.Qry_TemplateClone(templateName, 0, section.lines, section.items, region) || !region)
    return;
  // The figure's rectangle, as the row records measure their regions; the bounds reach beyond it by
  // the line.
  if (!RegionRect(*region, section.rect))
    section.rect = region->Qry_Bounds();
}

// With `clone` the section keeps its shapes for the next page; without it they move to the host
// and the section ends up empty. Items whose link item equals `dropKey`, ignoring case, are left
// out; an empty key drops nothing.
void kDynRowContentOutputBuilder::Exec_PlaceShapes(Section& section, bool clone, const std::string& dropKey,
                                                   kDrawing& host, const SPoint& offset)
{
  kLayer& lines = dyn_row_output::LayerOf(host, kFormRowHelper::kLinesLayer);
  kLayer& entry = dyn_row_output::LayerOf(host, kFormRowHelper::kEntryLayer);
  for (std::unique_ptr<kShape>& line : section.lines) {
    std::unique_ptr<kShape> placed = clone ? line->Clone() : std::move(line);
    placed->Exec_Offset(offset);
    lines.Exec_AddShape(std::move(placed), false);
  }
  for (std::unique_ptr<kShape>& item : section.items) {
    std::unique_ptr<kShape> placed = clone ? item->Clone() : std::move(item);
    // A dropped clone leaves its original in the section, so it can still appear on a later page;
    // a dropped original is destroyed here.
    if (!dropKey.empty() && strcasecmp(placed->Qry_Property(kPropLinkItem).c_str(), dropKey.c_str()) == 0)
      continue;
    placed->Exec_Offset(offset);
    entry.Exec_AddShape(std::move(placed), false);
  }
  if (!clone) {
    // After the moves the vectors hold only null pointers, which must not be met by a later pass.
    section.lines.clear();
    section.items.clear();
  }
}

// Returns true while text remains. `usedHeight` is then 0, and the caller counts the whole area as
// used.
bool kDynRowContentOutputBuilder::Exec_PlaceRichText(kDrawing& host, CDC& dc, const SRect& available,
                                                     std::int32_t& usedHeight)
{
  Section& content = m_sections[kRowContent];
  usedHeight = 0;
  if (content.items.empty() || !IsOfClassNamed(*content.items.front(), "fiRichText"))
    return false;
  kShape& item = *content.items.front();
  MarkOutputState(item, kOutputSplit);
  SetFormItemFrame(item, available);
  const int from = item.Qry_PropertyInt(kPropContinueOffset);
  std::int32_t height = 0;
  const int stop = LayoutRichTextItem(item, host.Qry_Scale(), dc, from, height);
  kLayer& entry = dyn_row_output::LayerOf(host, kFormRowHelper::kEntryLayer);
  if (stop <= 0) {
    // The rest fits: the item itself goes, shrunk to the height used from its top.
    SetFormItemFrame(
        item, SRect(available.left, available.top, available.right, dyn_row_output::Lowered(available.top, height)));
    // The frame has just changed, so the text is laid out again in its final frame and the height
    // is taken from that.
    LayoutRichTextItem(item, host.Qry_Scale(), dc, from, height);
    MarkOutputState(item, kOutputPlaced);
    entry.Exec_AddShape(std::move(content.items.front()), false);
    // The move left a null pointer in the list; it is removed before the rest of the content is
    // dropped.
    content.items.erase(content.items.begin());
    DeleteShapes(content.lines);
    DeleteShapes(content.items);
    usedHeight = height;
    return false;
  }
  // This page's part is a clone laid out from where the text stood; the item keeps the rest.
  std::unique_ptr<kShape> part = item.Clone();
  std::int32_t partHeight = 0;
  LayoutRichTextItem(*part, host.Qry_Scale(), dc, from, partHeight);
  MarkOutputState(*part, kOutputPlaced);
  entry.Exec_AddShape(std::move(part), false);
  // The offset is stored after the clone is made, so the part keeps its own start. If a page
  // starts at 0 and stops at 850, its part is laid out from 0 and the next page goes on from 850.
  item.SetPropertyInt(kPropContinueOffset, stop);
  return true;
}

void kDynRowContentOutputBuilder::DeleteShapes(std::vector<std::unique_ptr<kShape>>& shapes)
{
  shapes.clear();
}

std::int32_t kDynRowContentOutputBuilder::SectionHeight(SectionKind kind) const
{
  return m_sections[kind].Empty() ? 0 : m_sections[kind].rect.Height();
}

// The choice of headers must match the one in Exec_OutputPage, or the merge loop would judge the
// fit wrongly. With page header 100, initial header 50 and row header 30, the form's first row
// needs 180 at the page top and 80 further down; a later row needs 130 at the top and 0 elsewhere.
std::int32_t kDynRowContentOutputBuilder::Qry_HeaderHeight(bool pageHeader) const
{
  std::int64_t height = 0;
  if (pageHeader)
    height += SectionHeight(kPageHeader);
  if (m_first)
    height += SectionHeight(kInitialHeader);
  if (pageHeader || m_first)
    height += SectionHeight(kRowHeader);
  return SaturateCoordinate(height);
}

void kDynRowContentOutputBuilder::ClearFrameSections()
{
  for (SectionKind kind : {kPageHeader, kInitialHeader, kRowHeader, kRowFooter, kPageFooter}) {
    DeleteShapes(m_sections[kind].lines);
    DeleteShapes(m_sections[kind].items);
    m_sections[kind].rect = SRect(0, 0, 0, 0);
  }
}

// `out` returns what is left of `available`: its top is where the next row may start, and its
// bottom is raised above a page footer placed here.
bool kDynRowContentOutputBuilder::Exec_OutputPage(kDrawing& host, CDC& dc, bool pageHeader, bool rowFooter,
                                                  bool pageFooter, const SRect& available, SRect& out)
{
  using dyn_row_output::Lowered;
  using dyn_row_output::VerticalMove;
  out = available;
  ++m_pageCount;
  m_lastHostPage = &host;

  // The headers of this page, in the order they stack from the top.
  std::vector<SectionKind> headers;
  if (pageHeader && !m_sections[kPageHeader].Empty())
    headers.push_back(kPageHeader);
  if (m_first && !m_sections[kInitialHeader].Empty())
    headers.push_back(kInitialHeader);
  if ((pageHeader || m_first) && !m_sections[kRowHeader].Empty())
    headers.push_back(kRowHeader);
  std::int64_t headerHeight = 0;
  for (SectionKind kind : headers)
    headerHeight += m_sections[kind].rect.Height();
  const bool withRowFooter = rowFooter && !m_sections[kRowFooter].Empty();
  const bool withPageFooter = pageFooter && !m_sections[kPageFooter].Empty();
  // Footer space is held back before the row is laid out, so text cannot run into it. With 1000
  // down to 100 available, headers of 180 and footers of 120, the row gets 820 down to 220.
  const std::int64_t footerHeight = (withRowFooter ? std::int64_t{m_sections[kRowFooter].rect.Height()} : 0) +
                                    (withPageFooter ? std::int64_t{m_sections[kPageFooter].rect.Height()} : 0);
  // Before the row has continued, the items of continuation pages stay away.
  const std::string dropKey = m_first ? kContinuedKey : "";

  // The row goes between the headers and the footers.
  const SRect area(available.left, Lowered(available.top, headerHeight), available.right,
                   Lowered(available.bottom, -footerHeight));
  Section& content = m_sections[kRowContent];
  bool more = false;
  std::int64_t contentHeight = 0;
  // The content goes first although it stands below the headers: only its result tells whether
  // they must be cloned for another page or can be handed over.
  if (m_richText && !content.items.empty()) {
    std::int32_t used = 0;
    more = Exec_PlaceRichText(host, dc, area, used);
    contentHeight = more ? area.Height() : used;
  } else {
    // This branch does not split: a row taller than the area is still placed whole and reaches
    // below it.
    Exec_PlaceShapes(content, false, "", host, VerticalMove(content.rect.top, area.top));
    contentHeight = content.rect.Height();
  }

  for (SectionKind kind : headers) {
    Section& section = m_sections[kind];
    const std::int32_t height = section.rect.Height();
    Exec_PlaceShapes(section, more, dropKey, host, VerticalMove(section.rect.top, out.top));
    out.top = Lowered(out.top, height);
  }
  out.top = Lowered(out.top, contentHeight);
  // The row footer follows the end of the row, so it waits for the last page; on earlier pages its
  // reserved space stays blank.
  if (withRowFooter && !more) {
    Section& section = m_sections[kRowFooter];
    const std::int32_t height = section.rect.Height();
    Exec_PlaceShapes(section, false, dropKey, host, VerticalMove(section.rect.top, out.top));
    out.top = Lowered(out.top, height);
  }
  if (withPageFooter) {
    Section& section = m_sections[kPageFooter];
    const std::int32_t height = section.rect.Height();
    // The page footer is aligned by its bottom edge with the bottom of the space, however far up
    // the row ended.
    Exec_PlaceShapes(section, more, dropKey, host, VerticalMove(section.rect.bottom, available.bottom));
    out.bottom = Lowered(available.bottom, -std::int64_t{height});
  }

  if (more) {
    // Later pages leave out the initial header, show the row header only together with the page
    // header, and let the continuation items through.
    m_first = false;
    // A continued row fills its page, so no free height is reported.
    out.top = out.bottom;
    // The count includes this page, so the last permitted page returns false even with text left,
    // and the caller goes on to the next row.
    if (m_pageCount < kMostPages)
      return true;
    // Printed data would go missing without a trace otherwise.
    QLOG(kLogWarning) << "Row " << m_rowPosition + 1 << " of form " << m_formName << " needs more than " << kMostPages
                      << " pages; its text after page " << kMostPages << " is not printed";
  }
  // The row is done with its frame; this drops sections that were not handed over, such as a
  // footer the caller did not ask for.
  ClearFrameSections();
  return false;
}
