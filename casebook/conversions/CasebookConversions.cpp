// The conversion pipeline: a casebook, or casebook XML, written as XML, transformed with a zeruriz's
// stylesheet and read back as a new casebook file of that zeruriz; on it, a diagram workbook converted
// in place and a workbook file imported.

#include "casebook/conversions/CasebookConversions.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/DocumentLoading.h"
#include "casebook/xml/CasebookXmlLoad.h"
#include "core/base/GuidText.h"
#include "core/base/Log.h"
#include "core/documents/OpenNewDocument.h"
#include "core/globals/CurrentGlobals.h"
#include "core/seams/desktop/SlowProgress.h"
#include "core/seams/model/IWorkbook.h"
#include "core/seams/module/ServiceSlot.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace {
ServiceSlot<CaseDataApplier> gCaseDataApplier;
}  // namespace

CaseDataApplier SetCaseDataApplier(CaseDataApplier services)
{
  return gCaseDataApplier.Exchange(std::move(services));
}

CaseDataApplier GetCaseDataApplier()
{
  return gCaseDataApplier.Get();
}

std::optional<kResult> ApplyCaseData(ICasebookDocument& document, const std::string& xml)
{
  // A copy of its own keeps the applier alive for the call, even if the slot is given another one
  // meanwhile.
  const CaseDataApplier apply = gCaseDataApplier.Get();
  // No result at all tells the caller that nobody applied the data, which a failing kResult would
  // not.
  if (!apply)
    return std::nullopt;
  return apply(document, xml);
}

namespace casebookconversions {

constexpr char kSourceXml[] = "in.xml";
constexpr char kTransformedXml[] = "out.xml";
constexpr UINT kStrProcessing = 5450;
// The steps of a conversion from XML the progress counts: the transformation, the form groups, the
// attachments and the save.
constexpr int kProgressSteps = 4;
// A conversion slower than this shows its progress.
constexpr DWORD kProgressDelayMs = 500;

// Replaces whatever error held and logs the same text. Texts that come from MakeTempName do not
// pass through here, so the callers log those themselves.
void Fail(std::string& error, const std::string& text)
{
  error = text;
  QLOG(kLogError) << text;
}

// Transforms the source into `transformedPath`, an old file of that name deleted first, so that a
// failed transformation never leaves an earlier result to be read.
bool Transform(const std::string& sourcePath, const std::string& transformedPath, const std::string& xslPath,
               int showMessage, std::string& error)
{
  std::error_code ignored;
  std::filesystem::remove(transformedPath, ignored);
  if (CCasebookDoc::TransformXml(sourcePath, transformedPath, xslPath, showMessage) == 1)
    return true;
  Fail(error, "Unable to transform " + sourcePath + " with " + xslPath);
  return false;
}

// The markup of the root's "LatentData"; empty without one. The cursor is left at the start.
std::string LatentDataOf(XmlCursor& xml)
{
  std::string latentData;
  // Starting over makes the search independent of where the cursor stood: the first element found
  // is the root, and entering it puts its children within reach of the search by name.
  xml.Reset();
  if (xml.FindNext() && xml.Enter() && xml.FindNext("LatentData"))
    latentData = xml.Markup();
  xml.Reset();
  return latentData;
}

}  // namespace casebookconversions

// Builds the new casebook in memory from the parsed XML and the zeruriz's workbook, then saves it
// to outputPath; 1 on success, 0 with the reason in error. The latent data comes from the XML or
// from latentData, as latentFromXml says. The callback stepDone may be empty; on a full run it is
// called three times, which with the caller's own call after the transformation makes the four of
// kProgressSteps.
int CCasebookDoc::ConvertFromTransformedXml(const std::string& transformedPath, const std::string& outputPath,
                                            const std::string& zerurizFile, const std::string& latentData,
                                            bool latentFromXml, std::string& error,
                                            const std::function<void()>& stepDone)
{
  using casebookconversions::Fail;
  // A relative name is looked up in the forms folder; an absolute path would replace the folder,
  // as path joining does.
  const std::string zerurizPath = (std::filesystem::path(CurrentFormsFolder()) / zerurizFile).string();
  std::string zerurizError;
  const std::unique_ptr<CCasebookDoc> zeruriz = LoadZerurizFromFile(zerurizPath, zerurizError, 0);
  if (!zeruriz) {
    Fail(error, "Unable to load zeruriz: " + zerurizPath);
    return 0;
  }
  // A result that does not parse is a failed conversion: an empty casebook must not pass for it.
  XmlCursor xml;
  if (!xml.Load(transformedPath)) {
    Fail(error, "Unable to load the transformed XML " + transformedPath);
    return 0;
  }
  auto target = std::make_unique<CCasebookDoc>();
  // The unique_ptr owns the target. With the flag set, OnCloseDocument below would delete the
  // document as MFC does, and the pointer would delete it a second time.
  target->m_bAutoDelete = false;
  try {
    IWorkbook* workbook = target->GetWrkBk();
    IWorkbook* master = zeruriz->GetWrkBk();
    if (workbook == nullptr || master == nullptr)
      throw std::runtime_error("no workbook class");
    target->SetDocPropertyInt(kPropDocType, kDocTypeCasebook);
    target->SetDocProperty(kPropFsMasterFile, zeruriz->GetDocProperty(kPropFsMasterFile));
    kBroadcastResources resources;
    resources.document = target.get();
    // Casebook XML brings its own latent data, which the forms may read while they load.
    if (latentFromXml)
      target->SetDocProperty(kPropLatentData, casebookconversions::LatentDataOf(xml));
    workbook->LoadFormGroupsFromXmlImplicit(xml, *master, resources, {});
    // Data from the caller is set only after the forms are loaded; an empty text leaves the
    // property as the load left it.
    if (!latentFromXml && !latentData.empty())
      target->SetDocProperty(kPropLatentData, latentData);
    if (stepDone)
      stepDone();
    if (!target->CreateTempStorage()) {
      Fail(error, "Unable to create the working file of the converted casebook " + outputPath);
      return 0;
    }
    casebookxmlload::LoadAttachmentsFromXml(xml, *target, resources, {});
    if (stepDone)
      stepDone();
    workbook->Exec_RecalcFormPages(target.get());
    // Naming the drawings and setting their images need a kWrkBk; another workbook class skips
    // both and is saved all the same.
    auto* drawings = dynamic_cast<kWrkBk*>(workbook);
    if (drawings)
      drawings->Exec_AssignDrawingNames(target.get());
    workbook->Ntfy_broadcast("RECALC", {}, resources);
    if (drawings)
      drawings->Exec_SetDrViewImagesAll(target.get());
    target->LoadZerurizCustomizations(kZerurizCustomSettings | kZerurizNavigation);
    // The converted casebook is a document of its own, so it gets a new id instead of the one in
    // the source.
    target->SetDocProperty(kPropDocCasebookId, CreateGuidString());
    std::string saveError;
    // The result is kept aside so that the step is counted and the document closed before a failed
    // save is reported.
    const bool saved = target->SaveFirst(outputPath, saveError);
    if (stepDone)
      stepDone();
    target->OnCloseDocument();
    if (!saved) {
      Fail(error, "Unable to save casebook " + outputPath + ": " + saveError);
      return 0;
    }
  } catch (...) {
    Fail(error, "Exception: Unable to convert the transformed XML " + transformedPath);
    return 0;
  }
  return 1;
}

// Writes this document as XML, transforms it and hands the result to ConvertFromTransformedXml.
// The output is a separate file; replacing a document's workbook with the result is left to the
// callers.
int CCasebookDoc::Exec_ConvertCasebook(const std::string& outputPath, const std::string& zerurizFile,
                                       const std::string& xslPath, std::string& error)
{
  QLOG(kLogInfo) << "BEGIN";
  std::string sourcePath;
  std::string transformedPath;
  if (!casebook_conversions::MakeTempName(casebookconversions::kSourceXml, sourcePath, error) ||
      !casebook_conversions::MakeTempName(casebookconversions::kTransformedXml, transformedPath, error))
  {
    QLOG(kLogError) << error;
    return 0;
  }
  // A workbook with form pages is exported as a casebook, one without them as a plain workbook, so
  // the stylesheet has to suit the kind of source it will get.
  IWorkbook* workbook = GetWrkBk();
  if (workbook && !workbook->Qry_FormIds().empty())
    CasebookStoreToImplicitXml(sourcePath, {}, {});
  else
    WorkbookStoreToXml(sourcePath, {});
  if (!casebookconversions::Transform(sourcePath, transformedPath, xslPath, 0, error))
    return 0;
  // The latent data is passed beside the XML, hence the false flag; the empty callback means that
  // no progress is counted.
  return ConvertFromTransformedXml(transformedPath, outputPath, zerurizFile, GetDocProperty(kPropLatentData), false,
                                   error, {});
}

int CCasebookDoc::Exec_ConvertCasebookFromXml(const std::string& xmlPath, const std::string& outputPath,
                                              const std::string& zerurizFile, const std::string& xslPath,
                                              int showMessage, std::string& error)
{
  QLOG(kLogInfo) << "BEGIN";
  SlowProgress progress(SlowProgress::Ownerless(casebookconversions::kStrProcessing),
                        casebookconversions::kProgressDelayMs);
  const auto stepDone = [&progress] { progress.Advance(casebookconversions::kProgressSteps); };
  std::string transformedPath;
  int converted = 0;
  if (!casebook_conversions::MakeTempName(casebookconversions::kTransformedXml, transformedPath, error)) {
    QLOG(kLogError) << error;
  } else if (casebookconversions::Transform(xmlPath, transformedPath, xslPath, showMessage, error)) {
    stepDone();
    converted = ConvertFromTransformedXml(transformedPath, outputPath, zerurizFile, {}, true, error, stepDone);
  }
  // Reached after a failed name, a failed transformation and a finished conversion alike, so the
  // progress is ended in each case.
  progress.Finish();
  return converted;
}

// True also when nothing had to be done. The conversion goes through a temporary casebook file,
// and the document is changed only once a workbook has been read back from it.
bool CCasebookDoc::Exec_ConvertDiagramWorkbookToCasebook(std::string& error)
{
  QLOG(kLogInfo) << "BEGIN";
  IWorkbook* workbook = GetWrkBk();
  if (workbook && !workbook->Qry_FormIds().empty())
    return true;
  std::string zerurizFile;
  std::string xslPath;
  std::unique_ptr<CObject> converted;
  if (!ZerurizForWorkbookImport(zerurizFile, xslPath, error)) {
    // The general text only fills in when the lookup gave no reason of its own.
    if (error.empty())
      error = "No zeruriz converts diagram workbooks into casebooks";
  } else {
    std::string casebookPath;
    if (casebook_conversions::MakeTempName(casebook_conversions::CasebookExtension(), casebookPath, error) &&
        Exec_ConvertCasebook(casebookPath, zerurizFile, xslPath, error) == 1)
      converted = LoadWorkbookFromCasebook(casebookPath, error);
  }
  if (!converted) {
    QLOG(kLogError) << "Exec_ConvertDiagramWorkbookToCasebook failed with error: " << error;
    return false;
  }
  // From here on the local workbook points to the replaced object and must not be used.
  m_workbook = std::move(converted);
  SetDocProperty(kPropFsMasterFile, zerurizFile);
  SetDocPropertyInt(kPropDocType, kDocTypeCasebook);
  return true;
}

// Unlike the conversion in place, the source here is a second document loaded from the file; this
// document gives up its own workbook and properties only after the new workbook has been read
// back.
int CCasebookDoc::Exec_ImportWorkbook(const std::string& workbookFile, const std::string& zerurizFile,
                                      const std::string& xslPath, const std::string& title, std::string& error)
{
  QLOG(kLogInfo) << "BEGIN";
  std::unique_ptr<CObject> converted;
  if (std::unique_ptr<CCasebookDoc> source = LoadDrawingDocFromFile(workbookFile, false)) {
    source->m_bAutoDelete = false;
    std::string casebookPath;
    if (casebook_conversions::MakeTempName(casebook_conversions::CasebookExtension(), casebookPath, error) &&
        source->Exec_ConvertCasebook(casebookPath, zerurizFile, xslPath, error) == 1)
      converted = LoadWorkbookFromCasebook(casebookPath, error);
  } else {
    error = "Unable to load the workbook file " + workbookFile;
  }
  if (!converted) {
    QLOG(kLogError) << "Exec_ImportWorkbook of file " << workbookFile << " failed with error: " << error;
    return 0;
  }
  m_workbook = std::move(converted);
  // An empty title keeps the present one.
  if (!title.empty())
    SetTitle(title);
  SetDocProperty(kPropFsMasterFile, zerurizFile);
  SetDocPropertyInt(kPropDocType, kDocTypeCasebook);
  return 1;
}
