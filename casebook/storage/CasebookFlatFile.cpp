// Flat files: a single stream holding the casebook header and the archive serialisation of the
// workbook, written and read by version, and the XML branch of the document's serialisation.

#include "afx/CArchive.h"
#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/DocumentNames.h"
#include "casebook/document/ProgramIdentity.h"
#include "core/base/Log.h"
#include "core/base/kResult.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/DocPropertyInt.h"
#include "shapes/events/kBroadcastResources.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <filesystem>
#include <new>

namespace {

constexpr char kFlatWorkbookClass[] = "kWrkBk";
constexpr char kZerurizMasterDrawing[] = "Zeruriz Master";
constexpr char kZerurizExtension[] = "brfs";
constexpr char kXmlExtension[] = "xml";
// Symbol data of the two families, stored with the capability mask of that family.
constexpr char kTalmuirSymbolExtension[] = "kvds";
constexpr char kColvaneSymbolExtension[] = "cvds";
// The same masks that FillLegacyIdentity gives to "Talmuir" (3) and "Colvane" (7).
constexpr std::uint32_t kTalmuirSymbolMask = 3;
constexpr std::uint32_t kColvaneSymbolMask = 7;
// Attachments after the workbook, by format version (ReadFlat).
constexpr BYTE kFirstAttachmentsFormat = 11;
constexpr BYTE kLastEarlyAttachmentsFormat = 13;
// Lies in the gap from 14 to 107 where no attachments follow; this format has one other object in
// their place.
constexpr BYTE kExtraObjectFormat = 107;
constexpr BYTE kFirstLateAttachmentsFormat = 108;
// Drawings upgrade themselves from formats before this one.
constexpr BYTE kUpgradeFormat = 126;
constexpr UINT kStrUnableToOpen = 6791;
constexpr UINT kStrFlatWriteFailed = 6790;
constexpr UINT kStrXmlBuildFailed = 8502;

// An archive without a file gives an empty path and so an empty extension, which Serialize stores
// as a flat file.
std::string ArchiveFilePath(const CArchive& ar)
{
  const CFile* file = ar.GetFile();
  return file ? file->GetFilePath() : std::string();
}

void Broadcast(IWorkbook* workbook, const std::string& name, const std::string& argument)
{
  // Callers pass the result of a dynamic_cast, which is null when the object is missing or of
  // another type.
  if (!workbook)
    return;
  kBroadcastResources resources;
  workbook->Ntfy_broadcast(name, argument, resources);
}

// Creates the file and runs Serialize of `object` on a storing archive over it (the object set on it as
// its document); false, with `opened` telling whether the file opened, when the file or the archive
// fails.
bool WriteFlatFile(CObject& object, const std::string& path, UINT openFlags, bool& opened)
{
  CFile file;
  opened = file.Open(path, openFlags);
  if (!opened)
    return false;
  try {
    // bNoFlushOnDelete keeps the archive's destructor from writing buffered data while an
    // exception from Serialize unwinds. On success the explicit Close does the flushing.
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = &object;
    object.Serialize(ar);
    // The archive closes first because its buffer still has to go into the open file.
    ar.Close();
    file.Close();
    return true;
  } catch (const CArchiveException& exception) {
    QLOG(kLogError) << "Error writing " << path << ": " << exception.what();
  } catch (const CFileException& exception) {
    QLOG(kLogError) << "Error writing " << path << ": " << exception.what();
  } catch (const std::bad_alloc&) {
    QLOG(kLogError) << "Error writing " << path << ": out of memory";
  }
  // By now the archive has been destroyed, so nothing refers to the file any more. Abort closes it
  // without raising a further exception.
  file.Abort();
  return false;
}

}  // namespace

void CCasebookDoc::Serialize(CArchive& ar)
{
  const std::filesystem::path path(ArchiveFilePath(ar));
  std::string extension = path.extension().string();
  // extension() includes the dot, while the constants do not: ".brfs" becomes "brfs".
  if (!extension.empty())
    extension.erase(0, 1);
  if (ar.IsLoading())
    ReadFlat(ar, path.filename().string(), extension);
  else if (boost::algorithm::iequals(extension, kXmlExtension))
    WriteXml(ar);
  else
    WriteFlat(ar, extension);
}

// Reads the parts in stored order: header, workbook, attachments, the extra object of format 107,
// properties. Nothing marks which parts are present, so each step depends on the format; a wrong
// choice would make the next step read the wrong bytes. Failures throw, after the previous
// contents have been deleted.
void CCasebookDoc::ReadFlat(CArchive& ar, const std::string& fileName, const std::string& extension)
{
  DeleteContents();
  m_header = std::make_unique<CCasebookDocHdr>(CCasebookDocHdr::kCurrentVersion, ProgramProductName(),
                                               ProgramVersionText(), ProgramCapabilityMask());
  const BYTE format = m_header->Read(ar);
  if (format == 0)
    throw CArchiveException(CArchiveException::genericException);
  const CRuntimeClass* workbookClass = CRuntimeClass::FromName(kFlatWorkbookClass);
  if (!workbookClass)
    throw CArchiveException(CArchiveException::badClass);
  m_workbook = ar.ReadOwnedObject(workbookClass);

  // Formats 11 to 13 and from 108 on carry attachments: 12 and 108 do, 14 and 107 do not.
  const bool attachmentsFollow = (format >= kFirstAttachmentsFormat && format <= kLastEarlyAttachmentsFormat) ||
                                 format >= kFirstLateAttachmentsFormat;
  if (attachmentsFollow) {
    // The collection must exist beforehand; unlike SerializeContents, this path does not create
    // one.
    if (!m_attachments)
      throw CArchiveException(CArchiveException::badClass);
    m_attachments->Serialize(ar);
  } else if (m_attachments) {
    m_attachments->RemoveAll();
  }
  // What that one format kept here is read past and dropped.
  if (format == kExtraObjectFormat)
    ar.ReadOwnedObject(RUNTIME_CLASS(CObject));
  // Attachments do not imply properties: a BRE file of format 109 has the former but, being below
  // 110, not the latter.
  if (m_header->HasDocProperties())
    SerializeDocProperties(ar);

  const int docType = GetDocType(ArchiveFilePath(ar));
  KeepTemplateIdentity(docType);
  if (boost::algorithm::iequals(extension, kZerurizExtension)) {
    if (!fileName.empty())
      SetDocProperty(kPropFsMasterFile, fileName);
    if (IWorkbook* workbook = dynamic_cast<IWorkbook*>(m_workbook.get()))
      workbook->Exec_RemoveDrawingByName(kZerurizMasterDrawing);
  }
  // Sent last, when workbook, attachments and properties are all in place. The document type
  // travels as decimal text.
  if (format < kUpgradeFormat)
    Broadcast(dynamic_cast<IWorkbook*>(m_workbook.get()), "DOCUPGRADE_VER_126", std::to_string(docType));
}

void CCasebookDoc::WriteFlat(CArchive& ar, const std::string& extension)
{
  // The mask decides who may open the file. With 3 stored, a reader whose mask is 3 passes
  // CheckFileReadable; with 7 stored it would be refused.
  std::uint32_t mask = ProgramCapabilityMask();
  if (boost::algorithm::iequals(extension, kTalmuirSymbolExtension))
    mask = kTalmuirSymbolMask;
  else if (boost::algorithm::iequals(extension, kColvaneSymbolExtension))
    mask = kColvaneSymbolMask;
  const std::string version = ProgramVersionText();
  // The version is the current one whatever format was loaded, so ReadFlat will expect both
  // attachments and a property block after the workbook.
  CCasebookDocHdr header(CCasebookDocHdr::kCurrentVersion, ProgramProductName(), version, mask);
  const int docType = GetDocType(ArchiveFilePath(ar));
  // A template stores its own identity; other documents carry on the extra text of the header they
  // were loaded with, if there is one.
  header.SetExtraText(docType == kDocTypeTemplate ? m_templateIdentity
                                                  : (m_header ? m_header->GetExtraText() : std::string()));
  header.Write(ar);

  const bool zeruriz = docType == kDocTypeZeruriz;
  // These steps come before WriteObject so that whatever they change in the workbook is still
  // stored.
  if (zeruriz) {
    BroadcastAssignGuids();
    EnsureZerurizGuid();
    EnsureFormGuids();
    Broadcast(GetWrkBk(), "ZERURIZ_PRESAV", {});
  }
  ar.WriteObject(m_workbook.get());
  // The custom lists travel in compound files only: no reader of flat files has a step for them, so
  // writing them here would make the file unreadable.
  if (!m_attachments)
    throw CArchiveException(CArchiveException::badClass);
  m_attachments->Serialize(ar);
  if (zeruriz)
    Broadcast(GetWrkBk(), "ZERURIZ_POSTSAV", {});
  // The creating version is set once and then kept, while the last-save version changes at each
  // save. Both must be set before the property block is written to be part of this file.
  if (GetDocProperty(kPropDocVerCreated).empty())
    SetDocProperty(kPropDocVerCreated, version);
  SetDocProperty(kPropDocVerLastSave, version);
  SerializeDocProperties(ar);
}

// A failed build leaves the archive untouched and does not throw; the message goes to m_lastError.
void CCasebookDoc::WriteXml(CArchive& ar)
{
  kResult result(true, 0, kDocumentModule, __LINE__);
  std::string xml;
  if (BuildCasebookXml(result, xml, {}))
    ar.Write(xml.data(), static_cast<UINT>(xml.size()));
  else
    m_lastError = result.m_msgText;
}

bool CCasebookDoc::BuildCasebookXml(kResult& result, std::string& xml, const std::string& parameter)
{
  result = kResult(true, 0, kDocumentModule, __LINE__);
  std::map<std::string, std::string> itemErrors;
  const bool built = SaveAsXml(xml, itemErrors, parameter);
  if (!built)
    result = kResult(false, kStrXmlBuildFailed, kDocumentModule, __LINE__);
  // Item errors are separate from the overall outcome: the build can succeed with some items
  // failed. The list is then only displayed, and it becomes an argument of the result only when
  // the build itself failed.
  if (!itemErrors.empty()) {
    std::string text = "XML preparation error(s) occurred:\r\n\r\n";
    for (const auto& [item, error] : itemErrors)
      text += "Item: " + item + "; Error: " + error + "\r\n";
    if (!built)
      result.Arg1(text);
    if (IsMessageDisplayOn())
      AfxMessageBox(text, MB_OK);
  }
  return built;
}

bool CCasebookDoc::SaveFlatToPath(const std::string& path, std::string& error)
{
  // Trailing spaces would become part of the extension: "a.kvds " yields "kvds ", which matches
  // none of the names that choose the format and mask.
  const std::string trimmed = boost::algorithm::trim_right_copy_if(path, [](char c) { return c == ' '; });
  bool opened = false;
  // WriteFlatFile calls back into Serialize, where the extension of the opened file chooses
  // between XML and flat content.
  if (WriteFlatFile(*this, trimmed, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, opened)) {
    error.clear();
    return true;
  }
  // Only the failure to open names the path; for a later failure the cause is in the log.
  error = opened ? LoadResString(kStrFlatWriteFailed) : FormatNumberedMessage(kStrUnableToOpen, {trimmed});
  return false;
}

// Serves any serialisable object, takes the path untrimmed and reports only success or failure. A
// file that cannot be opened is not logged here, while a listed write failure is.
bool SaveDocumentToFlatFile(CObject& object, const std::string& path)
{
  bool opened = false;
  return WriteFlatFile(object, path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, opened);
}
