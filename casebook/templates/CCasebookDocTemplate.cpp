/*
 * Turns a file path into an open casebook document and keeps the documents it has made.
 * OpenDocumentFile first finds out what the file is, through the compound storage or the older
 * archive format, and then passes it on: readable files go into the current empty document or a
 * new one, empty files become new documents with that path, and picture or drawing files are sent
 * to the current drawing. New documents go through OpenThroughBase, which needs a frame from the
 * host and undoes its work on failure. The template owns its documents, so the pointers it returns
 * stay valid only until DestroyDocument or CloseAllDocuments.
 */
#include "casebook/templates/CCasebookDocTemplate.h"

#include "afx/CArchive.h"
#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/DocumentNames.h"
#include "casebook/document/ProgramIdentity.h"
#include "casebook/storage/COleStreamFile.h"
#include "casebook/storage/StorageErrorText.h"
#include "casebook/templates/ICasebookTemplateHost.h"
#include "core/app/CAppCommon.h"
#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "core/base/kResult.h"
#include "core/commands/WindowMessages.h"
#include "core/documents/CDocManagerEx.h"
#include "core/files/FileUtil.h"
#include "core/language/MessageTexts.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/settings/CachedSettingQueries.h"
#include "storage/Storage.h"

#include <algorithm>
#include <boost/algorithm/string/trim.hpp>
#include <initializer_list>

namespace {

constexpr UINT kStrContentsNotLoaded = 5883;
constexpr UINT kStrZerurizNotForProduct = 5888;
constexpr UINT kStrUnsupportedFile = 10054;
constexpr std::uint16_t kPropFsAllowedApps = 20;
constexpr int kDocStringDocName = 1;
// The kinds imported into the current drawing; an extension matches as "." + upper case + ".".
constexpr std::string_view kAlienExtensions = ".BMP.JPG.JPEG.PCX.PNG.TGA.TIF.TIFF.WMF.EMF.DXF.";
// Where the allowed applications of a zeruriz are split into names.
constexpr std::string_view kProductSeparators = " _,/.&|";

// Null without an application object as well as without a main window, so callers have one case to
// test.
IEditorFrame* MainWindow()
{
  const CAppCommon* app = GetAppCommon();
  return app ? app->GetMainWindow() : nullptr;
}

void SetMainWindow(IEditorFrame* frame)
{
  if (CAppCommon* app = GetAppCommon())
    app->SetMainWindow(frame);
}

}  // namespace

// The restricted products form a chain in which each reads its own files and those of the products
// before it: "Colvane" reads "Talmuir" and "Colvane" but not "Moravel". The three products tested
// first read everything, and an unknown running product reads nothing. Names must match exactly,
// including letter case.
bool CCasebookDocTemplate::IsProductReadable(std::string_view fileProduct, std::string_view runningProduct)
{
  const auto among = [fileProduct](std::initializer_list<std::string_view> products) {
    return std::find(products.begin(), products.end(), fileProduct) != products.end();
  };
  if (runningProduct == "Plenwick" || runningProduct == "Nuvax" || runningProduct == "Quarnell")
    return true;
  if (runningProduct == "Brantis")
    return among({"Talmuir", "Colvane", "Moravel", "Brantis"});
  if (runningProduct == "Moravel")
    return among({"Talmuir", "Colvane", "Moravel"});
  if (runningProduct == "Colvane")
    return among({"Talmuir", "Colvane"});
  if (runningProduct == "Talmuir")
    return among({"Talmuir"});
  return false;
}

// The host is kept as a plain pointer and may be null, which the methods check before using it. An
// empty factory is allowed as well and leads to plain CCasebookDoc objects.
CCasebookDocTemplate::CCasebookDocTemplate(std::string docString, ICasebookTemplateHost* host,
                                           DocumentFactory makeDocument)
    : m_docString(std::move(docString)), m_host(host), m_makeDocument(std::move(makeDocument))
{}

CCasebookDocTemplate::~CCasebookDocTemplate() = default;

// An empty path asks for a new document and skips the file checks. A null result can also mean
// that the file was handled without a document of its own, as with an imported picture.
CCasebookDoc* CCasebookDocTemplate::OpenDocumentFile(const std::string& path, bool addToRecent, bool makeVisible)
{
  if (path.empty())
    return OpenThroughBase(path, true, makeVisible);
  QLOG(kLogInfo) << "Opening document:" << path;

  std::string product, message, zerurizProducts;
  bool zeruriz = false;
  // Only the older format reports a zeruriz and its products through these arguments; for a
  // compound file the flag stays false and the file goes straight to OpenReadable.
  const int readable = storage::Succeeded(storage::Storage::IsCompoundFile(path))
                           ? GetStorageFileReadability(path, product, message)
                           : GetLegacyFileReadability(path, product, zeruriz, zerurizProducts, message);
  switch (readable) {
  case FR_Readable:
    return zeruriz ? OpenLegacyZeruriz(path, zerurizProducts, addToRecent, makeVisible)
                   : OpenReadable(path, addToRecent, makeVisible);
  case FR_FileNotKvdFamily:
    return OpenAlienFile(path);
  case FR_FileEmpty:
    return OpenEmptyFile(path, makeVisible);
  default:
    // A check may fail without leaving a message, and then nothing is shown even with the display
    // switched on.
    if (!message.empty() && IsMessageDisplayOn())
      AfxMessageBox(message, MB_OK);
    return nullptr;
  }
}

int CCasebookDocTemplate::GetStorageFileReadability(const std::string& path, std::string& product, std::string& message)
{
  std::unique_ptr<storage::Storage> root;
  // Others may go on reading the file during the check but may not write to it.
  const storage::OpenOptions options{storage::Access::Read, storage::Share::DenyWrite, false};
  const storage::Status status = storage::Storage::Open(path, options, root);
  if (!storage::Succeeded(status)) {
    message = GetStorageErrorText("Open", path, kDocumentModule, __LINE__, status);
    return 0;
  }
  std::unique_ptr<storage::Stream> stream;
  // A compound file without the document stream gives no message, unlike a failed opening of the
  // file itself.
  if (!storage::Succeeded(root->OpenStream(kDocumentStream, storage::Access::Read, stream)))
    return 0;
  try {
    // The file object takes over the stream, which is therefore closed on leaving the block, also
    // when reading throws.
    COleStreamFile file(std::move(stream));
    CCasebookDocHdr header;
    const E_FileReadable result = header.CheckFileReadable(file, path, ProgramCapabilityMask());
    message = CCasebookDoc::GetReadabilityMessage(result, path, header);
    // The product is filled in for a readable file only; otherwise the caller's text stays as it
    // was.
    if (result == FR_Readable)
      product = header.GetProductName();
    return result;
  } catch (const CFileException&) {
    return 0;
  }
}

// Reading the header is not enough here, because the document type and the allowed products lie in
// the content. A readable file is therefore loaded completely into a scratch document that is
// dropped at the end, and the real opening loads it again.
int CCasebookDocTemplate::GetLegacyFileReadability(const std::string& path, std::string& product, bool& zeruriz,
                                                   std::string& zerurizProducts, std::string& message)
{
  CFile file;
  CFileException exception(CFileException::none);
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &exception)) {
    message = kResult(exception).m_msgText;
    return 0;
  }
  CCasebookDocHdr header;
  E_FileReadable result = FR_FileNotKvdFamily;
  try {
    result = header.CheckFileReadable(file, path, ProgramCapabilityMask());
  } catch (const CFileException& failure) {
    message = kResult(failure).m_msgText;
    return 0;
  }
  message = CCasebookDoc::GetReadabilityMessage(result, path, header);
  if (result != FR_Readable)
    return result;

  product = header.GetProductName();
  CCasebookDoc content;
  bool loaded = false;
  try {
    // The header check has moved the file position, and the archive has to be loaded from the
    // first byte.
    file.SeekToBegin();
    // The flag keeps the archive from flushing when it is destroyed without being closed, as
    // happens when loading throws.
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = &content;
    loaded = content.LoadFromArchive(ar);
  } catch (const CFileException&) {
    loaded = false;
  }
  if (!loaded) {
    // The later open reports its own failure: the file still counts as readable.
    message = FormatNumberedMessage(kStrContentsNotLoaded, {ProgramProductName(), path});
    // The result stays readable, and the caller shows messages only for the other results, so the
    // log is where this text can be found.
    QLOG(kLogError) << message;
  } else if (content.GetDocType() == CCasebookDoc::kDocTypeZeruriz) {
    zeruriz = true;
    zerurizProducts = content.GetDocProperty(kPropFsAllowedApps);
  }
  return result;
}

// The product check comes before any document or frame exists, so a refusal has nothing to undo.
CCasebookDoc* CCasebookDocTemplate::OpenLegacyZeruriz(const std::string& path, const std::string& zerurizProducts,
                                                      bool addToRecent, bool makeVisible)
{
  std::string message;
  if (IsZerurizForThisProduct(path, zerurizProducts, message))
    return OpenReadable(path, addToRecent, makeVisible);
  // This refusal is shown whatever the message display setting says.
  AfxMessageBox(message, MB_OK);
  return nullptr;
}

// With the forms lock off, all zerurizs are accepted. Otherwise one of the listed names must equal
// the program's acronym, ignoring letter case: "abc, xyz" splits into "abc", an empty name and
// "xyz", and fits the acronym XYZ. The message is set only on refusal.
bool CCasebookDocTemplate::IsZerurizForThisProduct(const std::string& path, const std::string& zerurizProducts,
                                                   std::string& message)
{
  if (!IsFormsLockOn())
    return true;
  const std::string acronym = GlobalUtil::ToUpperCopy(ProgramProductAcronym());
  if (!acronym.empty()) {
    std::size_t start = 0;
    // A start equal to the size is still allowed and yields an empty last name, which is skipped.
    // After the last name, start becomes size + 1 and the loop ends.
    while (start <= zerurizProducts.size()) {
      std::size_t end = zerurizProducts.find_first_of(kProductSeparators, start);
      if (end == std::string::npos)
        end = zerurizProducts.size();
      const std::string name =
          GlobalUtil::ToUpperCopy(boost::algorithm::trim_copy(zerurizProducts.substr(start, end - start)));
      if (!name.empty() && name == acronym)
        return true;
      start = end + 1;
    }
  }
  message = FormatNumberedMessage(kStrZerurizNotForProduct, {ProgramProductName(), path});
  return false;
}

CCasebookDoc* CCasebookDocTemplate::OpenReadable(const std::string& path, bool addToRecent, bool makeVisible)
{
  // Null covers both a current document that cannot be reused and one whose loading failed; either
  // way a new document is tried next.
  if (CCasebookDoc* current = OpenIntoCurrentDocument(path, makeVisible))
    return current;
  CCasebookDoc* document = OpenThroughBase(path, addToRecent, makeVisible);
  if (document)
    document->SetPathName(path, true);
  return document;
}

// Only an untouched document is replaced: it must be unmodified and without a path, and there must
// be a main window to show it in. Otherwise null is returned before anything has been changed.
CCasebookDoc* CCasebookDocTemplate::OpenIntoCurrentDocument(const std::string& path, bool makeVisible)
{
  CCasebookDoc* current = m_host ? m_host->GetCurrentDocument() : nullptr;
  IEditorFrame* frame = MainWindow();
  if (!current || current->IsModified() || !current->GetPathName().empty() || !frame)
    return nullptr;
  // The views are reset before loading, while the old content they refer to is still there.
  frame->SendMessageToDescendants(Messages::kViewReset, 0, 0);
  if (!current->OnOpenDocument(path))
    return nullptr;
  current->SetPathName(path, true);
  SetMainWindow(frame);
  // The host needs no check at this point, since current came from it.
  m_host->InitialUpdateFrame(*frame, *current, makeVisible);
  frame->SendMessage(Messages::kIdleUpdate, 0, 0);
  return current;
}

// A file without content becomes a new document that takes the file's path. There are three ways:
// no main window yet, so one comes with the document; a host that shows a single document, which
// is then reused; or a further document beside the others.
CCasebookDoc* CCasebookDocTemplate::OpenEmptyFile(const std::string& path, bool makeVisible)
{
  IEditorFrame* main = MainWindow();
  if (!main) {
    CCasebookDoc* document = OpenThroughBase(std::string(), true, makeVisible);
    if (!document) {
      QLOG(kLogError) << "OpenDocumentFile failed for new file";
      return nullptr;
    }
    // Asked again because OpenThroughBase makes the new frame the main window; it stays null when
    // there is no application object to hold it.
    IEditorFrame* frame = MainWindow();
    if (!frame) {
      QLOG(kLogError) << "Frame pointer is NULL following call to OpenDocumentFile";
      return nullptr;
    }
    frame->SendMessage(Messages::kIdleUpdate, 0, 0);
    // Unless the host names new documents by their path, the document keeps its default title.
    if (!m_host || !m_host->NamesNewDocumentsByPath())
      return document;
    frame->SendMessage(Messages::kIdleUpdate, 0, 0);
    document->SetPathName(path, true);
    return document;
  }
  // A main window that is not the host's own frame cannot take a casebook.
  if (!m_host || !m_host->IsHostMainFrame(*main))
    return nullptr;
  if (m_host->ShowsSingleDocument(*main)) {
    main->SendMessage(Messages::kSingleDocumentReuse, 0, 0);
    main->SendMessage(Messages::kIdleUpdate, 0, 0);
    CCasebookDoc* current = m_host->GetCurrentDocument();
    // The document is renamed only after the host has released it; a refusal leaves its path and
    // modified flag alone.
    if (!current || !m_host->ReleaseSingleDocument(*main))
      return nullptr;
    current->SetModifiedFlag(false);
    current->SetPathName(path, true);
    return current;
  }
  CCasebookDoc* document = OpenThroughBase(std::string(), true, makeVisible);
  main->SendMessage(Messages::kIdleUpdate, 0, 0);
  if (document)
    document->SetPathName(path, true);
  return document;
}

// The answer is null on success too, because the file is imported into the drawing already open
// and no document comes of it.
CCasebookDoc* CCasebookDocTemplate::OpenAlienFile(const std::string& path)
{
  const std::string extension = GlobalUtil::ToUpperCopy(FileUtil::GetFileExtension(path, true));
  // The surrounding dots force a whole match: "jpg" is looked up as ".JPG." and found, while "jp"
  // would be ".JP." and is not. A missing extension gives ".." and is refused as well.
  if (kAlienExtensions.find("." + extension + ".") == std::string_view::npos) {
    QLOG(kLogError) << "Can't open the document at '" << path << "'";
    const std::string message = FormatNumberedMessage(kStrUnsupportedFile, {ProgramProductName(), path});
    if (IsMessageDisplayOn())
      AfxMessageBox(message, MB_OK | MB_ICONERROR);
    return nullptr;
  }
  IEditorFrame* main = MainWindow();
  // Without a host, a main window or an active main window, the import is dropped silently.
  if (m_host && main && m_host->IsActiveWindowMain())
    m_host->SendToDescendant(*main, kDrawingEditWindowId, Messages::kImportIntoDrawing, 0, "import:" + path);
  return nullptr;
}

// Document and frame are created first and the content is loaded afterwards. Each failure removes
// what exists by then, the frame before the document it shows, so a null result leaves neither
// behind.
CCasebookDoc* CCasebookDocTemplate::OpenThroughBase(const std::string& path, bool addToRecent, bool makeVisible)
{
  auto* document = dynamic_cast<CCasebookDoc*>(CreateNewDocument());
  IEditorFrame* frame = document ? CreateNewFrame(*document, nullptr) : nullptr;
  if (!frame) {
    if (document)
      DestroyDocument(*document);
    return nullptr;
  }
  if (path.empty()) {
    // The title is set before OnNewDocument, so the document already has its name while it fills
    // itself.
    SetDefaultTitle(*document);
    if (!document->OnNewDocument()) {
      DestroyFrame(*frame);
      DestroyDocument(*document);
      return nullptr;
    }
    // Counted only after success, so a failed attempt does not use up a number.
    IncrementUntitledCount();
  } else {
    if (!document->OnOpenDocument(path)) {
      DestroyFrame(*frame);
      DestroyDocument(*document);
      return nullptr;
    }
    document->SetPathName(path, addToRecent);
  }
  // The first frame becomes the main window, as the framework makes it.
  if (!MainWindow())
    SetMainWindow(frame);
  // The first update comes last, when the content, the path and the main window are in place for
  // the views.
  InitialUpdateFrame(*frame, *document, makeVisible);
  return document;
}

// The list is a snapshot of plain pointers; destroying or closing a document leaves its entry
// dangling.
std::vector<ITemplateDocument*> CCasebookDocTemplate::GetDocuments()
{
  std::vector<ITemplateDocument*> documents;
  for (const auto& document : m_documents)
    documents.push_back(document.get());
  return documents;
}

ITemplateDocument* CCasebookDocTemplate::CreateNewDocument()
{
  // A factory may answer null, which is passed on and adds nothing to the list.
  std::unique_ptr<CCasebookDoc> document = m_makeDocument ? m_makeDocument() : std::make_unique<CCasebookDoc>();
  if (!document)
    return nullptr;
  // The template owns its documents: closing one must not delete it under the template.
  document->m_bAutoDelete = false;
  // The list holds pointers, so the returned address stays valid when the vector grows and moves
  // its elements.
  m_documents.push_back(std::move(document));
  return m_documents.back().get();
}

IEditorFrame* CCasebookDocTemplate::CreateNewFrame(ITemplateDocument& document, IEditorFrame* parent)
{
  auto* casebook = dynamic_cast<CCasebookDoc*>(&document);
  return m_host && casebook ? m_host->CreateNewFrame(*casebook, parent) : nullptr;
}

void CCasebookDocTemplate::SetDefaultTitle(ITemplateDocument& document)
{
  // With a document name of "Casebook" and two untitled documents counted so far, the title is
  // "Casebook3". The count itself is not raised here.
  if (auto* casebook = dynamic_cast<CCasebookDoc*>(&document))
    casebook->SetTitle(GetDocString(kDocStringDocName) + std::to_string(m_untitledCount + 1));
}

void CCasebookDocTemplate::InitialUpdateFrame(IEditorFrame& frame, ITemplateDocument& document, bool activate)
{
  auto* casebook = dynamic_cast<CCasebookDoc*>(&document);
  if (m_host && casebook)
    m_host->InitialUpdateFrame(frame, *casebook, activate);
}

void CCasebookDocTemplate::DestroyFrame(IEditorFrame& frame)
{
  if (m_host)
    m_host->DestroyFrame(frame);
}

// The document is found by its address and deleted by the erase, so the reference must not be used
// afterwards. One that this template does not own is left alone.
void CCasebookDocTemplate::DestroyDocument(ITemplateDocument& document)
{
  const auto found = std::find_if(m_documents.begin(), m_documents.end(),
                                  [&document](const auto& owned) { return owned.get() == &document; });
  if (found != m_documents.end())
    m_documents.erase(found);
}

std::string CCasebookDocTemplate::GetDocString(int index) const
{
  return DocStringPart(m_docString, index);
}

// Closing does not delete the documents, because CreateNewDocument switched that off; the loop can
// therefore run over the list undisturbed, and clear deletes them afterwards. The argument has no
// influence.
void CCasebookDocTemplate::CloseAllDocuments(bool endSession)
{
  static_cast<void>(endSession);
  for (const auto& document : m_documents)
    document->OnCloseDocument();
  m_documents.clear();
}

// The installed source and the manager keep referring to the template, so it has to outlive their
// use. Without a manager only the source is installed.
void RegisterCasebookDocTemplate(CCasebookDocTemplate& docTemplate, CDocManagerEx* manager)
{
  InstallFirstTemplateSource([&docTemplate]() -> ICasebookDocTemplate* { return &docTemplate; });
  if (manager)
    manager->AddDocTemplate(&docTemplate);
}
