// The attachment operations of the casebook document that remove attachments or change their
// identities: deletion and new GUIDs on saving under a new name.

#include "casebook/attachments/AttachmentStorage.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/StorageHelpers.h"
#include "core/base/GuidText.h"
#include "core/base/Log.h"
#include "core/seams/model/IWorkbook.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

namespace {

constexpr std::uint16_t kPropCasebookGuid = 25;
constexpr char kAttachReplaced[] = "GUIDS_ATTACH_REPLACED";

}  // namespace

// Takes the workbook out of the collection first, then deals with its bytes. The result is 1 on
// every path, so callers cannot tell an unknown GUID from a deletion.
int CCasebookDoc::Attachments_Delete(const std::string& guid, std::string&)
{
  IWorkbook* workbook = m_attachments ? m_attachments->Qry_ByProperty(kPropAttachmentGuid, guid) : nullptr;
  if (!workbook)
    return 1;
  m_attachments->Remove(workbook);
  std::string ignored;
  std::unique_ptr<storage::Storage> attachments =
      m_tempStorage ? OpenSubStorage(*m_tempStorage, kAttachmentsStorageName, ignored, storage::Access::ReadWrite)
                    : nullptr;
  std::string name;
  // Bytes in the working file can go at once. When they are not there, or cannot be destroyed, the
  // GUID is remembered instead, and WriteAttachments and CopyAttachments leave out the sub-storage
  // that carries it.
  if (attachments && FindAttachmentByGuid(guid, *attachments, name) &&
      storage::Succeeded(attachments->DestroyElement(name)))
    return 1;
  m_removedAttachments.push_back(guid);
  return 1;
}

// Gives the casebook and its stored attachments new GUIDs in a fixed order: class identifiers in
// the saved file, then the loaded workbooks, then the written streams, then the commit. `replaced`
// collects old GUID to new GUID and is also what the broadcasts hand to the receivers. A failure
// to write or commit takes the steps back and returns false.
bool CCasebookDoc::Exec_ReplaceAttachmentGuids(std::map<std::string, std::string>& replaced, std::string& error)
{
  error.clear();
  kBroadcastResources resources;
  resources.document = this;
  resources.replacementMap = &replaced;
  const std::string oldCasebookId = GetDocProperty(kPropCasebookGuid);
  SetDocProperty(kPropCasebookGuid, CreateGuidString());

  std::string ignored;
  if (std::unique_ptr<storage::Storage> attachments =
          m_savedStorage ? OpenSubStorage(*m_savedStorage, kAttachmentsStorageName, ignored, storage::Access::ReadWrite)
                         : nullptr)
  {
    std::string text;
    ReadTextStream(*attachments, kAttachmentDirectoryStream, text, ignored);
    XmlCursor xml;
    if (!text.empty() && xml.Parse(text) && xml.FindNext("AttachmentList"))
      while (xml.FindChild("Attachment")) {
        std::unique_ptr<storage::Storage> sub =
            OpenSubStorage(*attachments, xml.ChildAttribute("Name"), ignored, storage::Access::ReadWrite);
        const std::string guid = sub ? CreateGuidString() : std::string();
        const auto clsid = storage::Clsid::Parse(guid);
        // The pair is recorded only once the class identifier is set, so a workbook never gets a
        // GUID that its sub-storage does not carry. An entry whose sub-storage does not open keeps
        // its old GUID.
        if (clsid && storage::Succeeded(sub->SetClass(*clsid)))
          replaced[xml.ChildAttribute("ID")] = guid;
      }
    // The directory keeps the old GUIDs in "ID": the class identifiers carry the new ones.
    if (!text.empty())
      WriteTextStream(*attachments, kAttachmentDirectoryStream, text, ignored);
  }

  // The workbooks must follow the class identifiers before WriteAttachments runs, because it finds
  // each sub-storage by the workbook's GUID. The broadcast goes to every workbook, changed or not,
  // since one may refer to another's GUID.
  const int count = m_attachments ? m_attachments->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    IWorkbook* workbook = m_attachments->GetAt(i);
    if (const auto it = replaced.find(workbook->Qry_Property(kPropAttachmentGuid)); it != replaced.end())
      workbook->SetProperty(kPropAttachmentGuid, it->second);
    workbook->Ntfy_broadcast(kAttachReplaced, {}, resources);
  }

  // Every attachment workbook of the saved file holds a GUID that changed, though its change indicator
  // and order did not: all of them are written again.
  bool written = error.empty() && m_savedStorage && WriteAttachments(*m_savedStorage, true, error);
  if (written) {
    if (IWorkbook* workbook = GetWrkBk())
      for (const char* notification : {kAttachReplaced, "GUIDS_PRE_REPLACE", "GUIDS_NOW_REPLACE"})
        workbook->Ntfy_broadcast(notification, {}, resources);
    written = WriteContents(*m_savedStorage, error);
  }
  if (written && CommitSavedStorage(error))
    return true;

  // Reverting drops the uncommitted class identifiers and streams. The objects in memory are not
  // covered by that, so they are set back by hand below.
  if (m_savedStorage)
    m_savedStorage->Revert();
  SetDocProperty(kPropCasebookGuid, oldCasebookId);
  if (!replaced.empty()) {
    std::map<std::string, std::string> reverse;
    for (const auto& [oldGuid, newGuid] : replaced)
      reverse[newGuid] = oldGuid;
    // The same broadcast undoes the references when it is given the map turned round: A to B
    // becomes B to A.
    resources.replacementMap = &reverse;
    for (int i = 0; i < count; ++i) {
      IWorkbook* workbook = m_attachments->GetAt(i);
      if (const auto it = reverse.find(workbook->Qry_Property(kPropAttachmentGuid)); it != reverse.end())
        workbook->SetProperty(kPropAttachmentGuid, it->second);
      workbook->Ntfy_broadcast(kAttachReplaced, {}, resources);
    }
    if (IWorkbook* workbook = GetWrkBk())
      for (const char* notification : {kAttachReplaced, "GUIDS_NOW_REPLACE"})
        workbook->Ntfy_broadcast(notification, {}, resources);
  }
  return false;
}
