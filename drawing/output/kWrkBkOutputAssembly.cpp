// The output workbook of a casebook's printing: every page to print, in print order, assembled from
// clones of the casebook's drawings and from pages made only for output, with text measured on the
// default printer.

#include "core/base/MathUtil.h"
#include "core/language/LoadResString.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/casebook/ICustomListColl.h"
#include "core/seams/casebook/IDocScripts.h"
#include "core/seams/casebook/IPrintContext.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/output/FieldMeasurementServices.h"
#include "drawing/output/FormOutputServices.h"
#include "drawing/output/MergeHostPages.h"
#include "drawing/output/OutputScratchDocument.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/ZerurizRowSource.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/WorkbookResult.h"
#include "drawing/workbook/kWrkBk.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/PrintFit.h"
#include "markup/XmlCursor.h"
#include "print/PrinterDC.h"
#include "print/PrinterHelpers.h"
#include "shapes/dc/DCPrintDevice.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/kinds/kLasso.h"
#include "shapes/shape/ShapeFlags.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace output_assembly {
constexpr UINT kNoPrinterString = 5047;     // "Before you can print, you need to install a printer. ..."
constexpr UINT kAllocationString = 8422;    // "Resource allocation failure (%1)"
constexpr UINT kStationLineTitle = 5577;    // "Station Line Measurement Points"
constexpr UINT kTriangulationTitle = 5840;  // "Triangulation Measurements"
// The places the original reports these failures from.
constexpr int kNoPrinterLine = 2048;
constexpr int kAllocationLine = 2052;
constexpr char kOutputWorkbookFailure[] = "10";

constexpr WORD kPropPrintRect = 1007;
constexpr WORD kPropMergeHost = 1016;
constexpr WORD kPropOverflowAfter = 1020;
constexpr WORD kPropOverflowForm = 88;
constexpr int kTwipsPerInch = 1440;

constexpr char kPrepareFirstUse[] = "PREPARE_FIRSTUSE";

// The drawing context of the printer fitted to one page, with the device state kept around it.
class FittedPage {
public:
  FittedPage(CDC& printer, kDrawing& page) : m_dc(&printer, page.Qry_Scale(), true), m_guard(m_dc, page.Qry_Style())
  {
    const DCPrintDevice device(printer);
    const SRect bounds = page.Qry_Bounds();
    const kDgmScale& scale = page.Qry_Scale();
    const int dpiX = std::max(1, printer.GetDeviceCaps(LOGPIXELSX));
    const int dpiY = std::max(1, printer.GetDeviceCaps(LOGPIXELSY));
    // World units to twips with the page's scale, twips to device pixels at the printer's resolution.
    const std::int64_t widthPixels = std::int64_t{scale.LogicalToTwips(bounds.Width())} * dpiX / kTwipsPerInch;
    const std::int64_t heightPixels = std::int64_t{scale.LogicalToTwips(bounds.Height())} * dpiY / kTwipsPerInch;
    // The page's left and top in inches (the top as a distance below the origin) set the margins.
    const double left = static_cast<double>(scale.LogicalToTwips(bounds.left)) / kTwipsPerInch;
    const double top = std::abs(static_cast<double>(scale.LogicalToTwips(bounds.top))) / kTwipsPerInch;
    const RECT printable = CalcPrintableRect(device, left, top, 0, 0);
    // The page's size from the printable corner, cut to the printable rectangle.
    RECT rect;
    rect.left = printable.left;
    rect.top = printable.top;
    rect.right = static_cast<std::int32_t>(std::min<std::int64_t>(printable.left + widthPixels, printable.right));
    rect.bottom = static_cast<std::int32_t>(std::min<std::int64_t>(printable.top + heightPixels, printable.bottom));
    m_dc.Exec_FitRect(rect, bounds, 0);
  }
  SDC& Dc() { return m_dc; }

private:
  SDC m_dc;
  kDCStateGuard m_guard;
};

// What the steps of one assembly share.
struct Assembly {
  ICasebookDocument* document;
  kWrkBk& output;
  OutputScratchDocument& scratch;
  CDC& printer;
  // Lent to the "PREPARE_FIRSTUSE" notifications of new pages.
  kBroadcastResources& lent;
};

// A page name that clashes with one in the output workbook is made unique there; the name's GUID
// bit follows the new name.
void GiveUniqueName(kWrkBk& output, kDrawing& page)
{
  if (output.Qry_DrawingByNameConst(page.GetName()) != nullptr)
    page.Exec_SetName(output.Qry_UniqueDrawingName(page.GetName()));
}

std::unique_ptr<kDrawing> ZerurizCopy(const Assembly& assembly, const std::string& name)
{
  if (assembly.document == nullptr || name.empty())
    return nullptr;
  return ZerurizFormCopy(*assembly.document, name);
}

// The page's scripts on the scratch document; the empty rows of made table, log and overflow pages
// go afterwards.
void RunPageScripts(const Assembly& assembly, kDrawing& page, bool dropEmptyRows)
{
  assembly.scratch.Exec_MarkPreparedForOutput(page.Qry_Id());
  if (assembly.scratch.Exec_InitDocScripts())
    if (IDocScripts* scripts = assembly.scratch.GetScriptMgr())
      scripts->Exec_RunPageScripts(
          std::make_shared<kParentResources>(&assembly.scratch, &assembly.output, &page, nullptr, nullptr));
  if (dropEmptyRows)
    page.Exec_DropEmptyRows();
}

// A page made from a form and an XML document: filled, uniquely named, appended, its rows rebuilt,
// prepared for first use and its scripts run.
void AppendFilledPage(const Assembly& assembly, std::unique_ptr<kDrawing> page, XmlCursor& xml,
                      kBroadcastResources& resources)
{
  page->Exec_ExchangeXmlPathValues(xml, 0);
  GiveUniqueName(assembly.output, *page);
  kDrawing& added = *assembly.output.Exec_AppendDrawing(std::move(page));
  added.Exec_RebuildFormRows();
  added.Ntfy_broadcast(kPrepareFirstUse, "", resources);
  RunPageScripts(assembly, added, true);
}

// "<root><element>text</element></root>" read from its start.
void TableXml(XmlCursor& xml, const char* root, const char* element, const std::string& text)
{
  xml.AddElement(root);
  xml.Enter();
  xml.AddElement(element, text);
  xml.Reset();
}

// The measurement table pages of the diagrams the form shows: station lines first, then
// triangulation nets, each diagram in the form's view order.
void AppendMeasurementTables(const Assembly& assembly, kWrkBk& source, kDrawing& form, const kDrawing& fmPrint)
{
  const FieldMeasurementServices services = GetFieldMeasurementServices();
  if (!services.measurementTable)
    return;
  std::vector<DWORD> shown;
  source.Qry_DrViewLinkedIds(form.GetName(), shown);
  for (DWORD id : shown) {
    kDrawing* diagram = source.Qry_DrawingById(id);
    if (diagram == nullptr)
      continue;
    const struct {
      const CRuntimeClass* kind;
      UINT title;
    } tables[] = {{services.stationLineClass, kStationLineTitle}, {services.triangNetClass, kTriangulationTitle}};
    for (const auto& table : tables) {
      if (table.kind == nullptr)
        continue;
      std::vector<kShape*> measurements;
      diagram->Qry_ShapesOfClass(table.kind, measurements);
      for (kShape* measurement : measurements) {
        const std::string title = LoadResString(table.title) + " - " + diagram->Qry_DisplayLabel();
        const std::string text = services.measurementTable(*measurement, title, diagram->Qry_Scale());
        if (text.empty())
          continue;
        XmlCursor xml;
        TableXml(xml, "FM", "TABLE", text);
        AppendFilledPage(assembly, AsDrawing(fmPrint.Clone()), xml, assembly.lent);
      }
    }
  }
}

// The diagrams in workbook order, each told whether to print its field measurement markers.
void AppendDiagrams(const Assembly& assembly, kWrkBk& source)
{
  const std::string markers = IniReadInt("PrintMeasurements", "InclFmMarkers", 0) == 1 ? "1" : "0";
  std::vector<std::string> names;
  source.Qry_DiagramNames(names);
  for (const std::string& name : names) {
    kDrawing* diagram = source.Qry_DrawingByName(name);
    if (diagram == nullptr)
      continue;
    kDrawing& clone = *assembly.output.Exec_AppendDrawing(AsDrawing(diagram->Clone()));
    kBroadcastResources resources;
    clone.Ntfy_broadcast("FMPRINT_MARKERS", markers, resources);
  }
}

// The lasso page and the clone of the lasso's drawing, whose print rectangle is the lasso's within
// the drawing's bounds.
void AppendLassoPages(const Assembly& assembly, kWrkBk& source, DWORD drawingId, DWORD lassoId)
{
  std::unique_ptr<kDrawing> lassoForm = ZerurizCopy(assembly, "Lasso Print");
  if (!lassoForm)
    lassoForm = ZerurizCopy(assembly, "Diagram Page");
  kDrawing* form = lassoForm ? assembly.output.Exec_AppendDrawing(std::move(lassoForm)) : nullptr;
  kDrawing* drawing = source.Qry_DrawingById(drawingId);
  if (drawing == nullptr)
    return;
  kDrawing& clone = *assembly.output.Exec_AppendDrawing(AsDrawing(drawing->Clone()));
  if (form == nullptr)
    return;
  std::vector<kShape*> lassos;
  clone.Qry_ShapesOfClass(RUNTIME_CLASS(kLasso), lassos);
  const auto lasso =
      std::find_if(lassos.begin(), lassos.end(), [&](kShape* shape) { return shape->Qry_Id() == lassoId; });
  if (lasso != lassos.end()) {
    const SRect bounds = clone.Qry_Bounds();
    const SRect marked = (*lasso)->Qry_Bounds();
    SRect printed;
    if (!bounds.IsEmpty() && !marked.IsEmpty() && printed.Intersect(bounds, marked))
      clone.SetProperty(kPropPrintRect, printed.Format());
  }
  std::vector<kShape*> views;
  form->Qry_DrViews(views);
  if (!views.empty())
    views.front()->SetProperty(WorkbookProp::kLinkScene, clone.GetName());
}

// The form's clone followed by the print host pages that carry its rows.
void AppendPaginatedForm(const Assembly& assembly, kDrawing& form)
{
  kDrawing& clone = *assembly.output.Exec_AppendDrawing(AsDrawing(form.Clone()));
  RunPageScripts(assembly, clone, false);
  if (form.Qry_Flag(1, ShapeFlag::kSuppressPrint) == 0 && !clone.Qry_Bounds().IsEmpty() && assembly.document != nullptr)
  {
    FittedPage fitted(assembly.printer, clone);
    clone.Exec_PaginateForm(fitted.Dc(), assembly.output, *assembly.document);
  }
  clone.SetFlag(1, ShapeFlag::kSuppressPrint, true);
}

// The forms in workbook order: forms merged onto their host pages, forms with rows paginated onto
// print host pages, other forms cloned; each form not merged followed by its measurement tables.
void AppendForms(const Assembly& assembly, kWrkBk& source, const kDrawing* fmPrint)
{
  std::vector<std::string> names;
  source.Qry_FormNames(names);
  for (std::size_t i = 0; i < names.size(); ++i) {
    kDrawing* form = source.Qry_DrawingByName(names[i]);
    if (form == nullptr)
      continue;
    const std::string host = form->Qry_Property(kPropMergeHost);
    if (form->Qry_HasDynamicRows() && !host.empty()) {
      if (std::unique_ptr<kDrawing> first = ZerurizCopy(assembly, host)) {
        // The run of forms that follow it onto the same host.
        std::vector<kDrawing*> merged{form};
        for (; i + 1 < names.size(); ++i) {
          kDrawing* next = source.Qry_DrawingByName(names[i + 1]);
          if (next == nullptr || next->Qry_Property(kPropMergeHost) != host)
            break;
          merged.push_back(next);
        }
        Exec_MergeHostPages(*assembly.document, assembly.printer, host, merged, std::move(first), assembly.output);
        continue;
      }
    }
    if (form->Qry_HasFormRows())
      AppendPaginatedForm(assembly, *form);
    else
      assembly.output.Exec_AppendDrawing(AsDrawing(form->Clone()));
    if (fmPrint != nullptr)
      AppendMeasurementTables(assembly, source, *form, *fmPrint);
  }
}

// One evidence log per custom list of the casebook, from the zeruriz's "Evidence Log".
void AppendEvidenceLogs(const Assembly& assembly)
{
  const std::shared_ptr<ICustomListColl> lists =
      assembly.document != nullptr ? assembly.document->Qry_CustomListColl() : nullptr;
  if (!lists)
    return;
  for (const CustomListTable& list : lists->Qry_ListTables()) {
    std::unique_ptr<kDrawing> log = ZerurizCopy(assembly, "Evidence Log");
    if (!log)
      return;
    std::unique_ptr<kDrawing> page = AsDrawing(log->Clone());
    log.reset();
    page->Exec_SetName(list.name);
    XmlCursor xml;
    TableXml(xml, "EvidenceLog", "Table", list.tableText);
    kBroadcastResources resources;
    resources.document = &assembly.scratch;
    AppendFilledPage(assembly, std::move(page), xml, resources);
  }
}

// The photo page and the attachment index placed among the forms by their order priority, each
// followed by its print host pages.
void AppendAttachmentPages(const Assembly& assembly)
{
  kAttachColl* attachments = assembly.scratch.GetAttachments();
  if (attachments == nullptr || assembly.document == nullptr)
    return;
  std::vector<std::unique_ptr<kDrawing>> pages;
  attachments->Exec_BuildPhotoPage(assembly.scratch, pages);
  attachments->Exec_BuildAttachmentIndex(assembly.scratch, pages);
  for (std::unique_ptr<kDrawing>& made : pages) {
    kDrawing& page = *assembly.output.Exec_InsertDrawingByPriority(std::move(made));
    page.Exec_RebuildFormRows();
    kBroadcastResources resources;
    resources.document = &assembly.scratch;
    resources.workbook = &assembly.output;
    resources.drawing = &page;
    page.Ntfy_broadcast(kPrepareFirstUse, "", resources);
    RunPageScripts(assembly, page, false);
    {
      FittedPage fitted(assembly.printer, page);
      page.Exec_PaginateForm(fitted.Dc(), assembly.output, *assembly.document);
    }
    page.SetFlag(1, ShapeFlag::kSuppressPrint, true);
  }
}

// Where the overflow pages of the page go: after the page 1020 names, else after the page itself.
DWORD OverflowAnchor(const kDrawing& page)
{
  const int named = page.Qry_PropertyInt(kPropOverflowAfter);
  return named != 0 ? static_cast<DWORD>(named) : page.Qry_Id();
}

// Overflow pages of the rich texts that did not fit their boxes, each right after the one before.
void AppendRichTextOverflow(const Assembly& assembly)
{
  for (int index = 0; index < assembly.output.Qry_DrawingCount(); ++index) {
    kDrawing& page = *assembly.output.Qry_DrawingAt(index);
    if (!IsForm(page))
      continue;
    DWORD anchor = OverflowAnchor(page);
    std::vector<kShape*> items;
    page.Qry_RichTexts(items);
    for (kShape* item : items) {
      if (HasOutputState(*item, kOutputPlaced))
        continue;
      std::int32_t height = 0;
      const int stop = LayoutRichTextItem(*item, page.Qry_Scale(), assembly.printer,
                                          item->Qry_PropertyInt(kPropContinueOffset), height);
      if (stop < 1)
        continue;
      std::unique_ptr<kDrawing> overflow = ZerurizCopy(assembly, item->Qry_Property(kPropOverflowForm));
      if (!overflow)
        continue;
      const std::string sourceName = item->Qry_Property(WorkbookProp::kItemName);
      std::vector<kShape*> targets;
      overflow->Qry_RichTexts(targets);
      for (kShape* target : targets) {
        const std::string name = target->Qry_Property(WorkbookProp::kItemName);
        if (name.empty() || sourceName.empty() || sourceName.find(name) == std::string::npos)
          continue;
        SetRichTextItemText(*target, RichTextItemText(*item).value_or(""));
        target->SetPropertyInt(kPropContinueOffset, stop);
        break;
      }
      GiveUniqueName(assembly.output, *overflow);
      kDrawing& added = *assembly.output.Exec_InsertDrawingAfter(std::move(overflow), anchor);
      added.Exec_RebuildFormRows();
      added.Ntfy_broadcast(kPrepareFirstUse, "", assembly.lent);
      RunPageScripts(assembly, added, true);
      anchor = added.Qry_Id();
    }
  }
}

// Overflow pages of the text items whose text runs out of their boxes on the printed page.
void AppendTextOverflow(const Assembly& assembly)
{
  for (int index = 0; index < assembly.output.Qry_DrawingCount(); ++index) {
    kDrawing& page = *assembly.output.Qry_DrawingAt(index);
    kLayer* entry = page.Qry_Layer("Form Entry");
    if (entry == nullptr || page.Qry_Bounds().IsEmpty())
      continue;
    FittedPage fitted(assembly.printer, page);
    DWORD anchor = OverflowAnchor(page);
    std::vector<kShape*> items;
    entry->Qry_Shapes().Qry_AllShapes(items);
    for (kShape* item : items) {
      if (!IsOfClassNamed(*item, "fiText") || item->Qry_Property(kPropOverflowForm).empty())
        continue;
      std::string rest;
      if (!FormTextOverflow(*item, fitted.Dc(), rest))
        continue;
      std::unique_ptr<kDrawing> overflow = ZerurizCopy(assembly, item->Qry_Property(kPropOverflowForm));
      if (!overflow)
        continue;
      if (kLayer* targets = overflow->Qry_Layer("Form Entry")) {
        std::vector<kShape*> candidates;
        targets->Qry_Shapes().Qry_AllShapes(candidates);
        const auto target = std::find_if(candidates.begin(), candidates.end(), [&](kShape* candidate) {
          return IsOfClassNamed(*candidate, "fiText") &&
                 candidate->Qry_Property(WorkbookProp::kItemName) == item->Qry_Property(WorkbookProp::kItemName);
        });
        if (target != candidates.end() && SetFormTextItemText(**target, rest))
          MarkOutputState(*item, kOutputOverflowed);
      }
      GiveUniqueName(assembly.output, *overflow);
      anchor = assembly.output.Exec_InsertDrawingAfter(std::move(overflow), anchor)->Qry_Id();
    }
  }
}
}  // namespace output_assembly

kResult kWrkBk::Exec_BuildOutputWorkbook(IPrintContext& context)
{
  using namespace output_assembly;
  const std::unique_ptr<PrinterDC> printer = CreateDefaultPrinterDC();
  if (!printer)
    return WorkbookRefusal(kNoPrinterString, kNoPrinterLine);
  std::unique_ptr<kWrkBk> output(new (std::nothrow) kWrkBk());
  if (!output)
    return WorkbookRefusal(kAllocationString, kAllocationLine).Arg1(kOutputWorkbookFailure);

  ICasebookDocument* document = context.Qry_Document();
  OutputScratchDocument scratch(document, *output);
  kBroadcastResources lent;
  lent.document = &scratch;
  {
    DCPrintDevice device(printer->Dc());
    const SavedDeviceState saved(device);
    const Assembly assembly{document, *output, scratch, printer->Dc(), lent};
    const DWORD lassoDrawing = context.Qry_LassoDrawingId();
    const bool lassoPrint = lassoDrawing != 0;
    if (lassoPrint)
      AppendLassoPages(assembly, *this, lassoDrawing, context.Qry_LassoId());
    else
      AppendDiagrams(assembly, *this);
    std::unique_ptr<kDrawing> fmPrint;
    if (IniReadInt("PrintMeasurements", "InclFmTable", 0) == 1)
      fmPrint = ZerurizCopy(assembly, "FM Print");
    if (!lassoPrint)
      AppendForms(assembly, *this, fmPrint.get());
    fmPrint.reset();
    AppendEvidenceLogs(assembly);
    if (!lassoPrint)
      AppendAttachmentPages(assembly);
    AppendRichTextOverflow(assembly);
    AppendTextOverflow(assembly);
  }
  context.SetOutputWorkbook(std::move(output));
  return WorkbookOk(__LINE__);
}
