// A new casebook file built from implicit casebook XML and a zeruriz file.
#include "casebook/xml/CasebookXmlLoad.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/DocumentLoading.h"
#include "core/base/GlobalUtil.h"
#include "core/base/GuidText.h"
#include "core/base/Log.h"
#include "core/files/FileHelpers.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/seams/model/IWorkbook.h"
#include "drawing/attachments/kAttachColl.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace casebookxmlload {

// What the first pass over the root's children remembers.
struct Outline {
  // Kept as the new casebook's id, so loading the same XML twice gives two casebooks with one id;
  // when empty, a new GUID is created.
  std::string casebookGuid;
  std::string createdGmt;
  // The whole element with its tags, because the store later writes the property back as markup.
  std::string latentData;
  // "attachmentList" stands after "FormGroupList", where the store writes it.
  bool attachmentList = false;
  // Form elements and attachments: the progress range.
  int elementCount = 0;
};

// Counts the direct children of the element the cursor is on and returns to that element; 0 when
// it cannot be entered.
int CountChildren(XmlCursor& xml)
{
  int count = 0;
  if (xml.Enter()) {
    while (xml.FindNext())
      ++count;
    xml.Leave();
  }
  return count;
}

// The root's children by name, each looked for after the one found before; the cursor is left at
// the document's start.
Outline ReadOutline(XmlCursor& xml)
{
  Outline outline;
  xml.Reset();
  if (!xml.FindNext() || !xml.Enter())
    return outline;
  if (xml.FindNext("Metadata")) {
    if (xml.FindChild("CasebookGuid"))
      outline.casebookGuid = xml.ChildData();
    // The child search starts over, so the two values may stand in either order within "Metadata".
    xml.ResetChild();
    if (xml.FindChild("CreatedTimestampGmt"))
      outline.createdGmt = xml.ChildData();
  }
  if (xml.FindNext("LatentData"))
    outline.latentData = xml.Markup();
  // Only the children of each "FormList" count. Two groups with lists of 3 and 4 forms, followed
  // by 5 attachments, give a range of 12.
  if (xml.FindNext("FormGroupList") && xml.Enter()) {
    while (xml.FindNext()) {
      xml.Enter();
      while (xml.FindNext("FormList"))
        outline.elementCount += CountChildren(xml);
      xml.Leave();
    }
    xml.Leave();
  }
  if (xml.FindNext("attachmentList")) {
    outline.attachmentList = true;
    outline.elementCount += CountChildren(xml);
  }
  xml.Reset();
  return outline;
}

void LoadAttachmentsFromXml(XmlCursor& xml, CCasebookDoc& document, kBroadcastResources& resources,
                            const std::function<void()>& elementRead)
{
  kAttachColl* attachments = document.GetAttachments();
  if (attachments == nullptr)
    return;
  xml.Reset();
  if (!xml.FindNext() || !xml.Enter() || !xml.FindNext("FormGroupList") || !xml.FindNext("attachmentList"))
    return;
  std::map<std::string, std::string> replaced;
  // The map is local to this call while the resources live on in the caller and serve later
  // broadcasts, so the pointer is cleared before returning.
  resources.replacementMap = &replaced;
  attachments->LoadCasebookFromXmlImplicit(xml, resources, elementRead);
  if (!replaced.empty())
    if (IWorkbook* workbook = document.GetWrkBk())
      workbook->Ntfy_broadcast("GUIDS_ATTACH_REPLACED", {}, resources);
  resources.replacementMap = nullptr;
}

void Fail(std::string& error, const std::string& text, const std::string& logText)
{
  error = text;
  QLOG(kLogFatal) << logText;
}

}  // namespace casebookxmlload

// Builds the casebook in memory from the XML and the zeruriz, and returns 1 only after SaveFirst
// has written it. The document and the zeruriz belong to this call and are destroyed on each way
// out.
int CCasebookDoc::CasebookLoadFromImplicitXml(const std::string& source, const std::string& casebookPath,
                                              const std::string& zerurizPath, std::string& error, bool showProgress,
                                              bool fromMobile)
{
  auto document = std::make_unique<CCasebookDoc>();
  // The unique_ptr owns the document, so it must not delete itself as well.
  document->m_bAutoDelete = false;
  document->SetFromMobile(fromMobile);
  // Stays an empty function when no progress is wanted, which is why it is tested before each
  // call.
  const XmlLoadProgress progress = showProgress ? GetXmlLoadProgress() : XmlLoadProgress();
  try {
    std::string zerurizError;
    std::unique_ptr<CCasebookDoc> zeruriz = LoadZerurizFromFile(zerurizPath, zerurizError, 0);
    if (!zeruriz) {
      casebookxmlload::Fail(error, "Unable to load zeruriz: " + zerurizPath, "Unable to load zeruriz: " + zerurizPath);
      return 0;
    }
    XmlCursor xml;
    if (!(FileExists(source) ? xml.Load(source) : xml.Parse(source))) {
      casebookxmlload::Fail(error, "Unable to load xml source.", "Unable to load Xml source.");
      return 0;
    }
    IWorkbook* workbook = document->GetWrkBk();
    IWorkbook* master = zeruriz->GetWrkBk();
    // The exceptions thrown in this block are caught below, where the caller gets one general text
    // instead of their own.
    if (workbook == nullptr || master == nullptr)
      throw std::runtime_error("no workbook class");
    document->SetDocPropertyInt(kPropDocType, kDocTypeCasebook);
    document->SetDocProperty(kPropFsMasterFile, zeruriz->GetDocProperty(kPropFsMasterFile));
    kBroadcastResources resources;
    resources.document = document.get();

    // Read before the form groups because its count is the progress range; it also puts the cursor
    // back at the document's start.
    const casebookxmlload::Outline outline = casebookxmlload::ReadOutline(xml);
    const ScopedBusyIndicator busy(showProgress);
    int done = 0;
    if (progress)
      progress(done, outline.elementCount);
    // The callback counts a form element as done and marks the casebook changed. The count runs on
    // through the attachments, so both share one range.
    workbook->LoadFormGroupsFromXmlImplicit(xml, *master, resources, [&] {
      document->SetDocFlags(document->GetDocFlags() | CCasebookDoc::kFlagCasebookChanged);
      if (progress)
        progress(++done, outline.elementCount);
    });
    if (!outline.latentData.empty())
      document->SetDocProperty(kPropLatentData, outline.latentData);
    if (!document->CreateTempStorage())
      throw std::runtime_error("no working file");
    // The entry carries the creation time from the XML, but the user and computer of the present
    // session.
    AddEditHistoryEntry(kEditCreatedFromXml, outline.createdGmt, GlobalUtil::GetCurrentUserName(),
                        GlobalUtil::GetComputerName(), document->GetEditHistory());
    if (outline.attachmentList)
      casebookxmlload::LoadAttachmentsFromXml(xml, *document, resources, [&] {
        if (progress)
          progress(++done, outline.elementCount);
      });
    workbook->Exec_RecalcFormPages(document.get());
    if (fromMobile) {
      // Sent before "RECALC", so that what the forms do on hearing it comes ahead of the
      // recalculation.
      workbook->Ntfy_broadcast("CREATING_CASEBOOK_FROM_XML", {}, resources);
      document->SetDocPropertyInt(kPropFromMobile, 1);
    }
    workbook->Ntfy_broadcast("RECALC", {}, resources);
    document->LoadZerurizCustomizations(kZerurizCustomSettings | kZerurizNavigation);
    document->SetDocProperty(kPropDocCasebookId,
                             outline.casebookGuid.empty() ? CreateGuidString() : outline.casebookGuid);
    std::string saveError;
    const bool saved = document->SaveFirst(casebookPath, saveError);
    // Reports the full range whatever number of callbacks came, and also when the save failed,
    // before that failure is returned.
    if (progress)
      progress(outline.elementCount, outline.elementCount);
    if (!saved) {
      casebookxmlload::Fail(error, "Unable to save casebook " + casebookPath + ": " + saveError,
                            "Unable to save casebook " + casebookPath + ": " + saveError);
      return 0;
    }
  } catch (...) {
    casebookxmlload::Fail(error, "Exception: Unable to finish loading Xml source",
                          "Exception: Unable to finish loading Xml source");
    return 0;
  }
  return 1;
}
