#include "control/ui/views/PdfOutput.h"

#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/ui/views/PdfSaveService.h"
#include "control/ui/views/PrintPipelineServices.h"
#include "control/ui/views/kPrintContext.h"
#include "core/files/FileHelpers.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/seams/desktop/IProgressDialog.h"
#include "core/seams/desktop/SlowProgress.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "gdi/dc/GdiConstants.h"
#include "pdf/CairoPdfEngine.h"
#include "pdf/kPdfEngine.h"
#include "shapes/dc/SDC.h"
#include "shell/OpenWithUserProgram.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/utils.h>

namespace pdf_output {
namespace {
constexpr UINT kPreparingPdf = 5453;
// A PDF export slower than this shows its progress.
constexpr DWORD kProgressDelay = 500;
// A photo page: flag 8192 of the drawing's first flag word.
constexpr DWORD kPhotoPageFlag = 8192;
// "There are no pages to export."
constexpr UINT kNoPages = 7043;
// The attachments that photo pages show: evidence photographs.
constexpr int kPhotoAttachmentType = 10;
// An evidence link's attachment GUID.
constexpr WORD kLinkEvidGuid = 61;

constexpr UINT kPdfExtension = 7030;
constexpr UINT kPdfDocuments = 7031;
constexpr const char* kSaveCancelled = "Save window cancelled";

// Asks where the PDF goes, proposing the casebook's export name in the PDF folder when one is set;
// false when the user cancels.
bool ChooseTarget(CCasebookDoc* document, std::string& target, std::string& failureText)
{
  const std::string extension = LoadResString(kPdfExtension);
  FilePromptRequest request;
  request.save = true;
  request.defaultExtension = extension;
  request.fileName = (document ? document->Qry_ExportName() : std::string()) + "." + extension;
  request.filters.emplace_back(LoadResString(kPdfDocuments), "*." + extension);
  request.initialFolder = IniReadString("Folders", "PDF", "");
  if (RunFilePrompt(request, target))
    return true;
  failureText = kSaveCancelled;
  return false;
}

// The page scale every exported drawing is given: 1 logical unit is 0.01 mm, the PDF page's mapping.
kDgmScale PageScale()
{
  return kDgmScale(kDgmScale::kPageCentimetre, kDgmScale::kCentimetre, 1.0, 1000);
}

// Renders one page onto the engine's current page: the drawing in page-target output bound to the
// engine, then its rich-text items in the order the drawing lists them.
void RenderPage(kPrintContext& context, kDrawing& page, kPdfEngine& engine)
{
  CDC& dc = *engine.DC();
  const int saved = dc.SaveDC();
  dc.SetMapMode(MM_HIMETRIC);
  CairoPdfEngine pictures(dc);
  {
    SDC sdc(&dc, page.Qry_Scale(), true);
    sdc.SetPageTargetFlag(true);
    IWorkbook* workbook = context.printWorkbook ? static_cast<IWorkbook*>(context.printWorkbook.get())
                                                : static_cast<IWorkbook*>(context.workbook);
    sdc.SetDocContext(context.document, page.Qry_Id(), workbook);
    sdc.SetPdfEngine(&pictures);
    RenderPrintPage(page, sdc, kPrintContext::kRenderMode);
    std::vector<kShape*> richTexts;
    page.Qry_RichTexts(richTexts);
    for (kShape* item : richTexts)
      item->Draw(sdc);
  }
  dc.RestoreDC(saved);
}

// The bookmarks of a photo page: one per photograph its evidence links show, named after the
// photograph's first drawing, in the photographs' order; with several, they sit under an entry of the
// page's label and running number. Each linked photograph's GUID becomes a destination on the page,
// so that the links to it land here.
void AddPhotoPageOutline(kPrintContext& context, kDrawing& page, kPdfEngine& engine, int& photoPages)
{
  std::vector<kShape*> links;
  page.Qry_EvidLinks(links);
  if (links.empty())
    return;
  const bool several = links.size() > 1;
  if (several)
    engine.Outline(0, page.Qry_DisplayLabel() + " " + std::to_string(++photoPages));
  kAttachColl* attachments = context.document ? context.document->GetAttachments() : nullptr;
  if (!attachments)
    return;
  std::vector<std::string> guids;
  attachments->Qry_SortedGuids(kPhotoAttachmentType, guids);
  for (const std::string& guid : guids) {
    for (kShape* link : links) {
      const std::string target = link->Qry_Property(kLinkEvidGuid);
      if (!TextUtil::EqualsNoCase(target, guid))
        continue;
      engine.AddDestination(target);
      kWrkBk* attachment = nullptr;
      attachments->Qry_ByProperty(kPropGuid, guid, attachment);
      const kDrawing* first = attachment ? attachment->Qry_DrawingAt(0) : nullptr;
      if (!first)
        continue;
      engine.Outline(several ? 1 : 0, first->GetName());
      if (several)
        engine.Outline(-1, "");
    }
  }
}

// Writes the pages; the number written.
int WritePages(kPrintContext& context, kPdfEngine& engine, bool showProgress)
{
  const std::vector<DWORD> pages = context.Qry_PageList();
  std::optional<SlowProgress> progress;
  if (showProgress)
    progress.emplace([] { return CreateProgressDialog(nullptr, kPreparingPdf); }, kProgressDelay);
  int written = 0;
  // Photo pages with several photographs, counted from 1 in each export.
  int photoPages = 0;
  for (UINT index = 0; index < pages.size(); ++index) {
    if (progress)
      progress->Advance(static_cast<int>(pages.size()));
    kDrawing* page = context.Qry_Page(index + 1);
    if (!page)
      continue;
    // The scale first: the bounds are read in the page's units.
    page->Exec_SetScale(PageScale());
    if (page->Qry_Bounds().IsEmpty())
      continue;
    double width = context.pageWidth;
    double height = context.pageHeight;
    if (!page->Qry_Property(1010).empty() && !page->Qry_Property(1011).empty())
      page->Qry_PageSize(width, height);
    if (!engine.StartPageEx(width, height))
      continue;
    engine.AddDestination(page->GetName());
    // Photo pages are bookmarked by their linked photographs, other pages by their label.
    if ((page->Qry_Flags() & kPhotoPageFlag) != 0)
      AddPhotoPageOutline(context, *page, engine, photoPages);
    else
      engine.Outline(0, page->Qry_DisplayLabel());
    RenderPage(context, *page, engine);
    if (engine.EndPage())
      ++written;
  }
  return written;
}
}  // namespace
}  // namespace pdf_output

BOOL SavePagesAsPdf(kPrintContext& context, const std::string& target, bool showProgress, bool openAfter,
                    std::string& failureText)
{
  using namespace pdf_output;
  if (!context.printWorkbook)
    return 0;
  std::string path = target;
  if (path.empty() && !ChooseTarget(context.document, path, failureText))
    return 0;
  kPdfEngine engine;
  // The full path: a long one is opened as it stands, never cut.
  if (engine.BeginDoc(path) != kPdfEngine::Open::Opened) {
    CheckFileWritable(path, failureText);
    // A chosen target's trouble is shown with the progress; a given one's when it was to be opened.
    if (IsMessageDisplayOn() && (showProgress || (!target.empty() && openAfter)))
      AfxMessageBox(failureText, MB_ICONEXCLAMATION);
    return 0;
  }
  std::optional<wxBusyCursor> busy;
  if (showProgress)
    busy.emplace();
  if (WritePages(context, engine, showProgress) == 0) {
    // A PDF without pages helps nobody and would pass for a finished export.
    engine.AbortDoc();
    failureText = LoadResString(kNoPages);
    return 0;
  }
  if (!engine.EndDoc()) {
    CheckFileWritable(path, failureText);
    return 0;
  }
  busy.reset();
  if (openAfter)
    OpenWithUserProgram(path);
  return 1;
}

void InstallPdfOutput()
{
  InstallPdfSaver(PdfSaver(&SavePagesAsPdf));
}

bool IsPdfOutputInstalled()
{
  const PdfSaver saver = GetPdfSaver();
  using Saver = BOOL (*)(kPrintContext&, const std::string&, bool, bool, std::string&);
  const Saver* installed = saver.target<Saver>();
  return installed != nullptr && *installed == &SavePagesAsPdf;
}
