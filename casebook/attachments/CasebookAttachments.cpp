// The attachment storage of the casebook document: the directory and sub-storages of "Attachments"
// written, loaded, copied, counted and read out.

#include "casebook/attachments/AttachmentStorage.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/COleStreamFile.h"
#include "casebook/storage/SavedFileMoves.h"
#include "casebook/storage/StorageHelpers.h"
#include "core/base/Log.h"
#include "core/files/FileHelpers.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint16_t kPropPreviewCounter = 83;
constexpr char kAttachmentWorkbookClass[] = "kWrkBk";

// One "Attachment" element of a directory.
struct DirectoryEntry {
  std::string name;
  std::string type;
  std::string id;
  std::string cmdIndc;
  std::string order;
};

// The entries of a directory text; none for an empty or unreadable text.
std::vector<DirectoryEntry> ParseDirectory(const std::string& text)
{
  std::vector<DirectoryEntry> entries;
  XmlCursor xml;
  if (text.empty() || !xml.Parse(text) || !xml.FindNext("AttachmentList"))
    return entries;
  while (xml.FindChild("Attachment"))
    entries.push_back({xml.ChildAttribute("Name"), xml.ChildAttribute("Type"), xml.ChildAttribute("ID"),
                       xml.ChildAttribute("CmdIndc"), xml.ChildAttribute("Order")});
  return entries;
}

// The attributes go to the child just added, so AddChild has to come first.
void AddEntry(XmlCursor& xml, const DirectoryEntry& entry)
{
  xml.AddChild("Attachment");
  xml.SetChildAttribute("Name", entry.name);
  xml.SetChildAttribute("Type", entry.type);
  xml.SetChildAttribute("ID", entry.id);
  xml.SetChildAttribute("CmdIndc", entry.cmdIndc);
  xml.SetChildAttribute("Order", entry.order);
}

// The first drawing stands for the attachment's thumbnail. Null when the workbook has no drawings,
// which callers must check.
IDrawing* FirstDrawing(IWorkbook& workbook)
{
  const std::vector<std::uint32_t> ids = workbook.Qry_DrawingIds();
  return ids.empty() ? nullptr : workbook.Lookup(ids.front());
}

// Each drawing's command counter followed by ";".
std::string ChangeIndicator(IWorkbook& workbook)
{
  std::string indicator;
  for (std::uint32_t id : workbook.Qry_DrawingIds())
    if (IDrawing* drawing = workbook.Lookup(id))
      indicator += std::to_string(drawing->Qry_CommandCounter()) + ";";
  return indicator;
}

// The extension of the source path without its dot.
std::string SourceType(const std::string& path)
{
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.find_last_of("/\\");
  // A dot before the last slash belongs to a folder: "/a.b/plan" has no type, while
  // "/a.b/plan.PNG" gives "PNG" with its case kept.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return {};
  return path.substr(dot + 1);
}

// The sub-storages of the storage by name, with their class identifiers.
std::vector<storage::ElementStat> SubStorages(storage::Storage& storage)
{
  std::vector<storage::ElementStat> elements;
  if (!storage::Succeeded(storage.Enumerate(elements)))
    elements.clear();
  std::erase_if(elements, [](const storage::ElementStat& e) { return e.type != storage::ElementType::Storage; });
  return elements;
}

// Cuts the braces off the text form. The letters stay as ToString gives them, so compare the
// result with SameGuidText and not with ==.
std::string GuidTextOf(const storage::Clsid& clsid)
{
  const std::string text = clsid.ToString();
  return text.substr(1, text.size() - 2);
}

// Replaces an earlier thumbnail stream. ReadThumbnail runs the same SerializeThumbnail with a
// loading archive, so the two must keep to one format.
bool WriteThumbnail(storage::Storage& storage, IDrawing& drawing)
{
  std::unique_ptr<storage::Stream> stream;
  if (!storage::Succeeded(
          storage.CreateStream(kAttachmentThumbnailStream, storage::CreateDisposition::Replace, stream)))
    return false;
  return SerializeOverStream(std::move(stream), CArchive::store, nullptr,
                             [&drawing](CArchive& ar) { drawing.SerializeThumbnail(ar); });
}

bool ReadThumbnail(storage::Storage& storage, IDrawing& drawing)
{
  std::unique_ptr<storage::Stream> stream;
  if (!storage::Succeeded(storage.OpenStream(kAttachmentThumbnailStream, storage::Access::Read, stream)))
    return false;
  return SerializeOverStream(std::move(stream), CArchive::load, nullptr,
                             [&drawing](CArchive& ar) { drawing.SerializeThumbnail(ar); });
}

// The root's "Attachments", opened read-write or made when missing; null with `error` set.
std::unique_ptr<storage::Storage> OpenOrCreateAttachments(storage::Storage& root, std::string& error)
{
  // Failing to open is the normal case for a file without attachments, so its message is dropped.
  // Only a failed creation reaches the caller's `error`.
  std::string ignored;
  std::unique_ptr<storage::Storage> attachments =
      OpenSubStorage(root, kAttachmentsStorageName, ignored, storage::Access::ReadWrite);
  return attachments ? std::move(attachments) : CreateSubStorage(root, kAttachmentsStorageName, error);
}

// The root's "Attachments" opened read-only; null when the root is null or has none.
std::unique_ptr<storage::Storage> OpenAttachmentsToRead(storage::Storage* root)
{
  std::string ignored;
  return root ? OpenSubStorage(*root, kAttachmentsStorageName, ignored, storage::Access::Read) : nullptr;
}

}  // namespace

// Writes the workbooks into the sub-storages that already exist and then a new directory. It
// creates no sub-storage: one must be present with the workbook's GUID as its class identifier.
// Unless `rewriteAll` is set, a workbook whose change indicator and order equal those of the old
// directory is listed but not written again. False means a stream or storage failed, and the new
// directory is then not in place.
bool CCasebookDoc::WriteAttachments(storage::Storage& storage, bool rewriteAll, std::string& error)
{
  std::unique_ptr<storage::Storage> attachments = OpenOrCreateAttachments(storage, error);
  if (!attachments)
    return false;
  std::string ignored;
  std::string oldText;
  // The old directory and the sub-storages are read before anything is written. The old entries
  // serve twice: to detect unchanged workbooks, and to keep entries that have no workbook in
  // memory.
  ReadTextStream(*attachments, kAttachmentDirectoryStream, oldText, ignored);
  const std::vector<DirectoryEntry> oldEntries = ParseDirectory(oldText);
  const std::vector<storage::ElementStat> present = SubStorages(*attachments);

  XmlCursor xml;
  xml.AddElement("AttachmentList");
  std::vector<std::string> written;
  const int count = m_attachments ? m_attachments->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    IWorkbook* workbook = m_attachments->GetAt(i);
    IDrawing* first = FirstDrawing(*workbook);
    // The preview property holds a command counter. When it differs from the drawing's current one
    // the thumbnail is out of date and is made anew before it can be stored.
    if (first && first->Qry_HasPreview() &&
        std::atoi(first->Qry_Property(kPropPreviewCounter).c_str()) != first->Qry_CommandCounter())
      first->Exec_RebuildThumbnail(*this);
    DirectoryEntry entry{{},
                         SourceType(workbook->Qry_Property(kPropAttachmentFile)),
                         workbook->Qry_Property(kPropAttachmentGuid),
                         ChangeIndicator(*workbook),
                         workbook->Qry_Property(kPropAttachmentOrder)};
    // This also fills in the entry's name, which was left empty above. The workbook does not know
    // its element name; only the class identifier links the two.
    if (!FindAttachmentByGuid(entry.id, *attachments, entry.name)) {
      QLOG(kLogWarning) << "Attachment " << entry.id << " has no storage in " << GetStorageName(storage)
                        << " and is not written";
      continue;
    }
    // The entry is added before the check for changes, because the directory is built from nothing
    // and must list unchanged attachments too.
    AddEntry(xml, entry);
    written.push_back(entry.name);
    const auto old = std::find_if(oldEntries.begin(), oldEntries.end(),
                                  [&entry](const DirectoryEntry& e) { return e.name == entry.name; });
    // With "3;7;" in the old directory and "3;8;" now, the workbook is written; with both texts
    // equal and the same order, it is skipped. Exec_ReplaceAttachmentGuids passes `rewriteAll`
    // because a new GUID shows in neither value.
    if (!rewriteAll && old != oldEntries.end() && old->cmdIndc == entry.cmdIndc && old->order == entry.order)
      continue;
    std::unique_ptr<storage::Storage> sub = OpenSubStorage(*attachments, entry.name, error, storage::Access::ReadWrite);
    if (!sub)
      return false;
    if (first && first->Qry_PreviewIsBitmap())
      WriteThumbnail(*sub, *first);
    // The interface pointer is cast across to CObject, the type that the stream writer serializes.
    // Only this stream decides the result; the outcome of the thumbnail is not looked at.
    if (!WriteObjectStream(*sub, kAttachmentWorkbookStream, dynamic_cast<const CObject*>(workbook), error))
      return false;
  }
  // An entry that did not load stays in the file: its sub-storage is kept with its old entry unless
  // the attachment was removed.
  for (const DirectoryEntry& old : oldEntries) {
    const auto stored = std::find_if(present.begin(), present.end(),
                                     [&old](const storage::ElementStat& e) { return e.name == old.name; });
    // Entries without a sub-storage are dropped here, and those already listed are not listed
    // twice.
    if (stored == present.end() || std::find(written.begin(), written.end(), old.name) != written.end())
      continue;
    const std::string guid = GuidTextOf(stored->clsid);
    const bool removed = std::any_of(m_removedAttachments.begin(), m_removedAttachments.end(),
                                     [&guid](const std::string& g) { return SameGuidText(g, guid); });
    // Covers an entry that was not written under its own name although its GUID is loaded. If two
    // sub-storages carry the same GUID, the lookup above returns the first, and the entry of the
    // second is not carried on.
    bool inCollection = false;
    for (int i = 0; i < count && !inCollection; ++i)
      inCollection = SameGuidText(m_attachments->GetAt(i)->Qry_Property(kPropAttachmentGuid), guid);
    if (removed || inCollection)
      continue;
    AddEntry(xml, old);
    written.push_back(old.name);
  }
  // The directory goes in last, after every workbook stream it lists has been written or found
  // unchanged.
  return WriteTextStream(*attachments, kAttachmentDirectoryStream, xml.Text(), error);
}

// Fills the collection in directory order, after emptying it. Attachments that do not open or read
// are left out and do not make the load fail: the result is true on every path. WriteAttachments
// later keeps the entries of those left out.
bool CCasebookDoc::LoadAttachments(storage::Storage& storage, bool withThumbnails, bool, std::string&)
{
  if (!m_attachments)
    m_attachments = MakeAttachmentColl();
  if (!m_attachments)
    return true;
  m_attachments->RemoveAll();
  std::unique_ptr<storage::Storage> attachments = OpenAttachmentsToRead(&storage);
  if (!attachments)
    return true;
  std::string ignored;
  std::string text;
  ReadTextStream(*attachments, kAttachmentDirectoryStream, text, ignored);
  const CRuntimeClass* workbookClass = CRuntimeClass::FromName(kAttachmentWorkbookClass);
  for (const DirectoryEntry& entry : ParseDirectory(text)) {
    std::unique_ptr<storage::Storage> sub = OpenSubStorage(*attachments, entry.name, ignored, storage::Access::Read);
    if (!sub)
      continue;
    std::unique_ptr<CObject> object;
    std::string readError;
    // The stream may yield an object of some other kind, so it is accepted only if it is a
    // workbook. A class that is not registered skips every entry in the same way.
    if (!workbookClass || !ReadObjectStream(*sub, kAttachmentWorkbookStream, workbookClass, object, readError) ||
        !dynamic_cast<IWorkbook*>(object.get()))
    {
      QLOG(kLogWarning) << "Attachment " << entry.name << " is skipped: its workbook does not read. " << readError;
      continue;
    }
    // The plain pointer is taken while `object` still owns the workbook. The thumbnail is loaded
    // before ownership moves to the collection.
    auto* workbook = dynamic_cast<IWorkbook*>(object.get());
    if (IDrawing* first = FirstDrawing(*workbook); withThumbnails && first && first->Qry_PreviewIsBitmap())
      ReadThumbnail(*sub, *first);
    m_attachments->InsertTail(std::move(object));
  }
  return true;
}

// Copies the sub-storages of one root into another, leaving out those whose GUID was remembered by
// Attachments_Delete. A source without attachments is a success and leaves the target untouched.
// The first element that fails ends the copy with false, and those copied before it stay in the
// target.
bool CCasebookDoc::CopyAttachments(storage::Storage& source, storage::Storage& target, bool withDirectory,
                                   std::string& error, const std::function<void(int percent)>& progress)
{
  if (!StorageHasElement(source, kAttachmentsStorageName))
    return true;
  std::unique_ptr<storage::Storage> from =
      OpenSubStorage(source, kAttachmentsStorageName, error, storage::Access::ReadWrite);
  if (!from)
    return false;
  std::unique_ptr<storage::Storage> to = OpenOrCreateAttachments(target, error);
  if (!to)
    return false;
  std::string ignored;
  // The text is copied as it stands, so it can still list a removed attachment. LoadAttachments
  // passes over an entry whose sub-storage does not open.
  if (withDirectory) {
    std::string text;
    if (ReadTextStream(*from, kAttachmentDirectoryStream, text, ignored) && !text.empty() &&
        !WriteTextStream(*to, kAttachmentDirectoryStream, text, error))
      return false;
  }
  const std::vector<storage::ElementStat> elements = SubStorages(*from);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const std::string guid = GuidTextOf(elements[i].clsid);
    const bool removed = std::any_of(m_removedAttachments.begin(), m_removedAttachments.end(),
                                     [&guid](const std::string& text) { return SameGuidText(text, guid); });
    if (!removed && !CopyStorageElement(*from, *to, elements[i].name, error))
      return false;
    // Skipped attachments advance the progress too, so the last call reports the full number of
    // elements.
    if (progress)
      progress(WholePercent(i + 1, elements.size()));
  }
  return true;
}

// Counts sub-storages, not directory entries or loaded workbooks. A root that is null or has no
// attachments gives 0.
void CCasebookDoc::CountAttachments(int& inTemporary, int& inSaved) const
{
  const auto count = [](storage::Storage* root) {
    std::unique_ptr<storage::Storage> attachments = OpenAttachmentsToRead(root);
    return attachments ? static_cast<int>(SubStorages(*attachments).size()) : 0;
  };
  inTemporary = count(m_tempStorage.get());
  inSaved = count(m_savedStorage.get());
}

// Looks in the saved file first and then in the working file, going on to the second when the
// GUID, the sub-storage or the stream is not to be had in the first. Go by the result and not by
// `error`: a message from the first root can remain after the second succeeds, and a GUID found in
// neither sets none.
bool CCasebookDoc::ReadAttachmentStream(const std::string& guid, const std::string& streamName, CFile& output,
                                        std::string& error)
{
  for (storage::Storage* root : {m_savedStorage.get(), m_tempStorage.get()}) {
    std::unique_ptr<storage::Storage> attachments = OpenAttachmentsToRead(root);
    std::string name;
    if (!attachments || !FindAttachmentByGuid(guid, *attachments, name))
      continue;
    std::unique_ptr<storage::Storage> sub = OpenSubStorage(*attachments, name, error, storage::Access::Read);
    if (!sub)
      continue;
    std::unique_ptr<storage::Stream> stream;
    if (!storage::Succeeded(sub->OpenStream(streamName, storage::Access::Read, stream))) {
      error = "Unable to open linked attachment stream for " + name;
      continue;
    }
    COleStreamFile file(std::move(stream));
    if (CopyFileContents(file, output, &error))
      return true;
  }
  return false;
}
