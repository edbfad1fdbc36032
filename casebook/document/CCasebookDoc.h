#pragma once
// The casebook document: one casebook, zeruriz, casebook template or drawing file in memory. It owns
// the workbook, the attachments, the custom lists, the document properties and the header its content
// was read with, and it manages the two compound files behind an open casebook: the saved file, open
// transacted while the document is open, and a temporary working file in the work folder.
//
// "Contents", the document's own stream (this program writes format 156):
//   header (CCasebookDocHdr), the workbook as an archive object (class "kWrkBk"), the custom list
//   collection's own record, the property block:
//   BYTE 1 when the document value is not 0, then the 32-bit value; BYTE 1 when there are properties,
//   then their count (archive count) and per property its 16-bit number and its text.
// Older content: custom lists only above format 154; before 115 the attachment collection's own
// record follows the workbook; the property block only when the header HasDocProperties.

#include "afx/GlobalBlock.h"
#include "casebook/document/CDocument.h"
#include "casebook/document/EditHistory.h"
#include "casebook/storage/CCasebookDocHdr.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/seams/casebook/ICasebookDocumentStorage.h"
#include "core/seams/model/kValidationItem.h"
#include "storage/Storage.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CCustomExportSettings;
class kResult;
struct LOGFONT;
class kDrawing;
class kFileBrowseItem;
class IDrawing;
class IFormGroup;
class IPrintSettingsText;
class ISearchData;
class XmlCursor;
class ZerurizCache;
struct NewCaseRequest;
struct kParentResources;

// The pause between two attempts to open a compound file; tests install one that only records.
using StorageRetryPause = std::function<void(std::chrono::milliseconds)>;
// Installs the pause and returns the one it replaces; an empty pause sleeps.
StorageRetryPause SetStorageRetryPause(StorageRetryPause pause);
// The installed pause; empty while the pause sleeps.
StorageRetryPause GetStorageRetryPause();
// Waits the time through the installed pause, or sleeps it without one.
void PauseBeforeStorageRetry(std::chrono::milliseconds pause);

// The globals' zeruriz list, where a casebook without a zeruriz file name finds one; empty while the
// globals hold none.
using ZerurizListSource = std::function<ZerurizCache*()>;
// Installs the source and returns the one it replaces.
ZerurizListSource SetZerurizListSource(ZerurizListSource source);
// The installed source; empty while none is.
ZerurizListSource GetZerurizListSource();
// The globals' zeruriz list; null while no source is installed or the globals hold none.
ZerurizCache* CurrentZerurizList();

// Where a casebook name's "&RAND" number comes from: the monotonic tick count in milliseconds and a
// new GUID text; tests install fixed ones. An empty function takes the system's.
struct CasebookNameSources {
  std::function<std::uint64_t()> ticks;
  std::function<std::string()> newGuid;
};
// Installs the services and returns the ones they replace.
CasebookNameSources SetCasebookNameSources(CasebookNameSources services);
// The installed services; empty while none are.
CasebookNameSources GetCasebookNameSources();

class CCasebookDoc;

// What saving hands to other subsystems; empty functions do nothing.
struct CasebookSaveServices {
  // Updates the template library's entry of a saved template's path with its template identity.
  std::function<void(const std::string& path, const std::string& identity)> updateTemplateLibraryEntry;
  // Frees the loaded zerurizs and edit tables so that they are read again after a zeruriz was saved;
  // when empty, the zerurizs of the globals' list are freed.
  std::function<void()> freeZerurizs;
  // The position of a long save step in whole percent under its title, string 5458 "Saving..." (the
  // working file's content and its move) or 5457 "Saving Attachments"; the progress dialog installs
  // it, and shows itself only after its delay.
  std::function<void(UINT title, int percent)> progress;
};
// Installs the services and returns the ones they replace.
CasebookSaveServices SetCasebookSaveServices(CasebookSaveServices services);
// The installed services; empty while none are.
CasebookSaveServices GetCasebookSaveServices();
// Updates the template library's entry of a saved template; nothing while no update is installed.
void UpdateSavedTemplateEntry(const std::string& path, const std::string& identity);
// Frees the loaded zerurizs through the installed service, else those of the globals' list.
void FreeLoadedZerurizs();

// The progress of a casebook XML load: elements read of the whole, from (0, total) to (total,
// total). The progress dialog installs it and shows itself only after its delay; empty, none shows.
using XmlLoadProgress = std::function<void(int done, int total)>;
// Installs the progress and returns the one it replaces.
XmlLoadProgress SetXmlLoadProgress(XmlLoadProgress progress);
// The installed progress; empty while none is.
XmlLoadProgress GetXmlLoadProgress();

class CCasebookDoc : public CDocument, public ICasebookDocumentStorage {
  DECLARE_DYNCREATE(CCasebookDoc)

public:
  // Document property numbers this document reads itself.
  static constexpr std::uint16_t kPropFsMasterFile = 1;
  static constexpr std::uint16_t kPropDocType = 22;
  static constexpr std::uint16_t kPropDocVerCreated = 23;
  static constexpr std::uint16_t kPropDocVerLastSave = 24;
  static constexpr std::uint16_t kPropDocPrintSettings = 27;
  static constexpr std::uint16_t kPropFsDescription = 2;
  static constexpr std::uint16_t kPropFsVersion = 3;
  static constexpr std::uint16_t kPropFsCaseWizardHelp = 7;
  static constexpr std::uint16_t kPropFsCaseNameFormat = 8;
  static constexpr std::uint16_t kPropCustomizationGuid = 30;
  static constexpr std::uint16_t kPropZerurizTextFile = 31;
  static constexpr std::uint16_t kPropDocCasebookId = 25;
  static constexpr std::uint16_t kPropLatentData = 32;
  // 1 for a casebook made from mobile XML (2 after a save under a new name).
  static constexpr std::uint16_t kPropFromMobile = 36;
  static constexpr std::uint16_t kPropDocLatitude = 34;
  static constexpr std::uint16_t kPropDocLongitude = 35;
  // DocType values.
  static constexpr int kDocTypeZeruriz = 1;
  static constexpr int kDocTypeSceneType9 = 2;
  static constexpr int kDocTypeTemplate = 6;
  static constexpr int kDocTypeCasebook = 7;

  CCasebookDoc();
  // Adopts `workbook` (an object of the registered workbook class) as the document's workbook.
  explicit CCasebookDoc(std::unique_ptr<CObject> workbook);
  // Empties the content, releases the saved storage and deletes the working file.
  ~CCasebookDoc() override;

  // ICasebookDocument
  // Properties: number 0 is never stored, and an empty text removes the property. Setting one does
  // not mark the document modified.
  std::string GetDocProperty(std::uint16_t number) const override;
  void SetDocProperty(std::uint16_t number, const std::string& text) override;
  // Property 1; when empty, DeriveFsMasterFile runs first (the result may still be empty).
  std::string GetFsMasterFile() override;
  // "WorkbookTo" + the file name of the document's zeruriz (its property 1) without extension + ".xsl";
  // empty without a zeruriz (ZerurizFileNames.cpp).
  std::string GetWorkbookXslName() override;
  int DetectDocType() override { return DetectDocType(GetPathName()); }
  // The zeruriz master stored in the saved file's "ZerurizMaster" storage, loaded as a new document
  // that reports the casebook's FsMasterFile as its own; null (with the reason in `error` when a
  // storage or the load failed) while no saved file is open.
  std::shared_ptr<ICasebookDocument> LoadEmbeddedZerurizMaster(std::string& error) override;
  // Created empty from the registered workbook class on first use; null while none is registered.
  IWorkbook* GetWrkBk() override;
  kAttachColl* GetAttachments() override { return m_attachments ? m_attachments->AsAttachColl() : nullptr; }
  // Opened documents are not converted from diagram workbooks by this build.
  std::shared_ptr<ICustomListColl> Qry_CustomListColl() const override { return m_customLists; }
  bool Qry_ConvertedFromDiagramWorkbook() const override { return false; }
  bool Qry_IsViewOnly() const override { return m_readOnly; }
  // For a casebook (DocType 7), creates its script manager once when its zeruriz has a script folder
  // (ScriptFolder) and tells the scripts that the casebook is ready; after the casebook changed (flag
  // 0x400000) it tells them again, once. The folder is looked for once per document (flag 0x100000);
  // a casebook without DocCasebookId gets one first. True when the document has a script manager
  // (after a change, the scripts' answer). DocScripts.cpp.
  bool Exec_InitDocScripts() override;
  IDocScripts* GetScriptMgr() override { return m_scriptMgr.get(); }
  void Exec_MarkEdited() override
  {
    SetModifiedFlag(true);
    SetEditHistoryPending(true);
  }
  // ICasebookDocumentStorage
  // Stores the value's decimal text.
  void SetDocPropertyInt(std::uint16_t number, int value) override;
  bool LoadFromPath(const std::string& path, std::string& error) override;
  bool LoadFromFile(CFile& file, std::string& error) override;
  void LoadZerurizCustomizations(unsigned flags) override;
  // Replaces the logo of a zeruriz master (a document without saved or working file): the first
  // attachment goes and the file is attached at the tail under its name ("logo" when there was none).
  // False, nothing changed, for a document with storage or a path that is no readable file.
  bool Attachments_SetLogo(const std::string& imagePath) override;
  // Gives the casebook (property 25) and every attachment of the saved file new GUIDs: the
  // sub-storages' class identifiers and the attachments' property 60, `replaced` old to new; writes
  // the attachments and "Contents" and commits. On failure the saved file, property 25 and every
  // property 60 are as before, and the attachment workbooks and the workbook hear the reverse map.
  bool Exec_ReplaceAttachmentGuids(std::map<std::string, std::string>& replaced, std::string& error) override;
  // Writes implicit casebook XML of a casebook (DocType 7, worked out first when 0) to the path: the
  // root named by the zeruriz's FsXmlRoot (else "CASEBOOK") with "xmlns:xsi" and, when `options`
  // is not empty, it as "xsi:noNamespaceSchemaLocation"; "Metadata", the latent data (property 32),
  // "FormGroupList". Windows-1252 text without declaration. Another document type writes nothing
  // and logs "Error: The document type is not Casebook: <path>" at severity 13. The map is not read.
  // False when no file was written.
  bool CasebookStoreToImplicitXml(const std::string& path, const std::string& options,
                                  const std::map<std::string, std::string>& values) override;
  // Adds "Metadata" after the current element and leaves the position on it: CaseName, CasebookGuid
  // (a missing property 25 gets a new GUID and the document becomes modified), CreatedByProduct,
  // CreatedByVersion, ZerurizName (with "guid" and ZerurizVersion when the zeruriz is loaded), and
  // one instant of UtcNow as CreatedTimestampLocal and CreatedTimestampGmt.
  void MetadataStoreToXml(XmlCursor& xml);
  // Writes the workbook XML to the path (WorkbookXml.cpp): "Workbook" with "xmlns:xsi" and, when
  // `schemaLocation` is not empty, "xsi:noNamespaceSchemaLocation"; "CaseNumber", "Location",
  // "Narrative" and "Date" from case data (property 26) that parses; "diagramList" with a "diagram" per
  // drawing ("label" "Drawing <n>" only for more than one, "description" property 19, then a web
  // drawing's "diagramSvg" and own stream text, or any other drawing stored under a GUID name as
  // "drawingStream"). The casebook gets an empty workbook first when it has none.
  void WorkbookStoreToXml(const std::string& path, const std::string& schemaLocation);
  // Applies the XSL file to the XML source and writes the result to `output` as UTF-8 without
  // byte-order mark; documents read by the stylesheet must lie in the forms folder. 1 when the
  // output was written; 0 after logging 6820 with the engine's reason (a message box too when
  // `showMessage` is set and message display is on) or 5195 when the output cannot be opened.
  static int TransformXml(const std::string& source, const std::string& output, const std::string& xsl,
                          int showMessage);
  // Builds a casebook file at `casebookPath` from the XML (a file path, else the XML text) and the
  // zeruriz file: DocType 7, property 1 from the zeruriz, the form groups, property 32 from
  // "LatentData", an edit-history entry of kind 5 noting "CreatedTimestampGmt", property 25 from
  // "CasebookGuid" (else a new GUID); from mobile, "CREATING_CASEBOOK_FROM_XML" and property 36 = 1;
  // "RECALC". 1 when the file was saved; 0 with "Unable to load zeruriz: <path>", "Unable to load
  // xml source.", the save's failure or "Exception: Unable to finish loading Xml source" in `error`,
  // each logged at severity 14.
  static int CasebookLoadFromImplicitXml(const std::string& source, const std::string& casebookPath,
                                         const std::string& zerurizPath, std::string& error, bool showProgress,
                                         bool fromMobile);
  // Whether casebook XML (a file path or the text) may be imported: it parses, names its zeruriz and
  // that zeruriz is loaded and its file is in the forms folder. `zerurizPath` gets the zeruriz file's
  // path. Mobile XML sets `fromMobile` to 1 and `xml` to the converted text. 1 when it may be
  // imported; otherwise 0 with string 142, the parser's reason or string 136 in `error` (with the
  // reader's note of a missing "Metadata" or "ZerurizName" on its own line). A zeruriz version that
  // differs (string 144) is logged and, for mobile XML, left in `error` with the result 1.
  static int IsCasebookXmlReadyToImport(std::string& xml, std::string& zerurizPath, int& fromMobile,
                                        std::string& error);
  // Hands the mobile archive to the installed importer (MobileArchiveImporter.h) with the casebook
  // path, an error text and the option; 1 when it imported the casebook, with a remaining text (a
  // warning) logged at severity 11. A failure's text is logged at severity 14.
  static int CasebookLoadFromMobile(const std::string& archivePath, std::string& casebookPath, int option);
  // Whether the casebook is being built from XML of the mobile application.
  bool IsFromMobile() const { return m_fromMobile; }
  void SetFromMobile(bool fromMobile) { m_fromMobile = fromMobile; }
  // ITemplateDocument
  // Refuses beyond the OpenMax limit; then, with [ZerurizCustomSettings] HideCaseWizard (default 1
  // when exactly one zeruriz is loaded, else 0) not 0, a casebook from the default zeruriz, else an
  // empty drawing document.
  bool OnNewDocument() override;

  // Life cycle (CDocument).
  // Empties workbook, custom lists, attachments, removed attachments, flags, value, properties,
  // read-only, save-copy and pending edit history, header, script manager, last error and edit
  // history; the storages stay open.
  void DeleteContents() override;
  // Does nothing for a read-only document, keeps the previous path for an ".xml" path, gives a path
  // without extension ".zqt" (an empty one the title and ".zqt") and a casebook (DocType 7) the
  // extension ".zqt" whatever it had.
  void SetPathName(const std::string& path, bool addToRecent = true) override;
  // Empties the document, applies the OpenMax limit, deletes a working file left from the previous
  // content and opens the path as a compound or a flat file. On failure the last error is shown
  // (unless quiet, when message display is on) and the document is left empty.
  bool OnOpenDocument(const std::string& path);
  // Releases the saved storage and deletes the working file; deletes the document when automatic
  // deletion is set.
  void OnCloseDocument() override;

  // The document type of DocType (property 22) when set; otherwise worked out from the workbook:
  // 1 with a drawing named "Zeruriz Master", 7 with a form page, for the first diagram 2 when its
  // scene type is 9, 6 when it has an icon label and the header is newer than 125 or the path is a
  // ".pwdt" file or lies beside "icon*.kvi" files; else 0.
  int DetectDocType(const std::string& path);

  // Document properties (DocumentProperties.cpp).
  // DocType (property 22) when it reads as a number other than 0; otherwise worked out from the
  // workbook and the path and stored when that gives a type (0 is never stored).
  int GetDocType();
  // The same, worked out with `path` in place of the document's path name.
  int GetDocType(const std::string& path);
  // The forms folder, "/" and GetFsMasterFile; empty when that is not a plain file name (empty, ".",
  // "..", or holding '/', '\' or ':'), so that a casebook cannot point outside the forms folder.
  std::string GetFsMasterPath();
  // Property 1 cut at its last '.' and lower-cased; empty when property 1 or the key is not a plain
  // file name (so "...brfs" has none).
  std::string GetFsMasterKey() const;
  // Fills property 1 of a casebook (DocType 7) that has form pages: from the customer table when a
  // form's file name (property 9) has a prefix whose code has a zeruriz name (name + zeruriz
  // extension), else from the first zeruriz of the globals' list, loading the list when it is empty.
  void DeriveFsMasterFile();
  // Parses property 27 into the settings and returns the parser's result; 0, settings untouched, when
  // there is none.
  int LoadPrintSettings(IPrintSettingsText& settings) const;
  // Stores the settings' text as property 27 (an empty text removes it) and marks the document
  // modified, when it differs from what is stored (letter case counts).
  void StorePrintSettings(const IPrintSettingsText& settings);
  // Removes property 27 and marks the document modified, when it is set.
  void ClearPrintSettings();

  // New casebooks (NewCasebooks.cpp).
  // A new document of one empty site drawing (scene type 3) without attachments; with [Save] Compound
  // (default 1) also a working file and an edit-history entry of kind 1, pending. False when the
  // working file cannot be made.
  bool NewEmptyDocument();
  // A casebook from the [ZerurizCustomSettings] DefaultZerurizName zeruriz (matched exactly, else the
  // last loaded one): "NewEmptyDiagram" from the forms folder's [WorkbookZerurizs] workbook when that
  // name is "Basic Diagram.brfs", else "NewCase" with the zeruriz's groups that a new case starts
  // with. The document is emptied first and not modified after success; false without zerurizs.
  bool NewCaseFromDefaultZeruriz();
  // Adopts the workbook built for the request as a casebook (DocType 7) of the first entry's zeruriz,
  // with its custom settings applied, its form pages laid out, its drawings named and prepared and
  // "PREPARE_FIRSTUSE" broadcast; with [Save] Compound (default 1) also a working file and a pending
  // kind-1 edit-history entry. The attachments are emptied in any case. A failed build keeps the old
  // workbook; a working file that cannot be made fails the request after the adoption.
  bool NewCaseFromRequest(const NewCaseRequest& request);

  // Form insertion (ZerurizFormInsertion.cpp).
  // Inserts copies of the zeruriz's forms of the comma-separated names (trimmed; the list ends at the
  // first empty name) one after the other after the drawing `anchorId`, through the first view's frame
  // (Messages::kInsertForm), each active and told "PREPARE_FIRSTUSE". All join one group, fixed by the
  // first form inserted: a group head's own new group (its group name, else its name, and the next
  // drawing number), else the anchor's. A name the zeruriz lacks shows 6796 when message display is
  // on, and the others go on. Nothing for an empty list, an unknown anchor or a document without view.
  void InsertZerurizForms(const std::string& formNames, std::uint32_t anchorId);
  // A copy of the zeruriz form of that name, filled from the form element at the root of the XML
  // (the cursor is moved back to the start first) with resources naming this document and its
  // workbook; not put into the workbook. Null without a zeruriz or when it lacks the form.
  std::unique_ptr<IDrawing> CreateFormFromXml(const std::string& formName, XmlCursor& xml);

  // Document utilities (DocumentUtilities.cpp).
  // Replaces the workbook by a new one holding one drawing made for scene type 3 whose layers are
  // exactly "Symbol" and "Drag Image"; 1. When the drawing cannot be made the new workbook stays empty,
  // the attachments are emptied, and the result is 0.
  int InitSymbolDragWorkbook();
  // The drawing with that id: of the document's own workbook for an empty GUID, else of the
  // attachment whose GUID (property 60) is `attachmentGuid`; null when either is missing.
  IDrawing* Qry_DrawingByAttachment(const std::string& attachmentGuid, std::uint32_t drawingId);
  // Attachment storage (CasebookAttachments.cpp; layout in AttachmentStorage.h).
  // Writes the directory and the new or changed attachments (by change indicator and order against the
  // directory there) into the storage's "Attachments", made when missing. An attachment without a
  // sub-storage is left out with a warning; an old entry whose sub-storage is still there and whose
  // attachment is neither in the collection nor removed is kept.
  bool WriteAttachments(storage::Storage& storage, bool rewriteAll, std::string& error);
  // Replaces the attachment collection by the attachments of the storage's "Attachments" storage, in
  // directory order; an entry whose sub-storage or workbook does not read is skipped with a warning.
  // Always true.
  bool LoadAttachments(storage::Storage& storage, bool withThumbnails, bool withProgress, std::string& error);
  // Copies the sub-storages of the source's "Attachments" (and the directory when asked) into the
  // target's, leaving out the removed attachments; false at the first failed copy. The progress hears
  // the share of sub-storages passed, in whole percent, after each.
  bool CopyAttachments(storage::Storage& source, storage::Storage& target, bool withDirectory, std::string& error,
                       const std::function<void(int percent)>& progress = {});
  // The sub-storages of "Attachments" in the working and the saved file; 0 for a missing one.
  void CountAttachments(int& inTemporary, int& inSaved) const;
  // Copies the named stream of the attachment's sub-storage into `output`, from the saved file, else
  // the working file.
  bool ReadAttachmentStream(const std::string& guid, const std::string& streamName, CFile& output, std::string& error);
  // ReadAttachmentStream: a wrapped file's drawing names its attachment by the GUID it was stored under.
  bool Attachments_OpenLinked(const std::string& storageName, const std::string& streamName, CFile& target,
                              std::string& error) override
  {
    return ReadAttachmentStream(storageName, streamName, target, error);
  }
  // Attaching files (AttachmentAdding.cpp).
  // Attaches every item: a picture file (by its extension) as an image page (type 10) placed one inch
  // from the top left, 6.5 inches wide, with its thumbnail as preview, converted by the
  // "ImageConversion_OnAttach" settings when they are active and `convertImages` is set; any other
  // file, or a picture that does not read, as a drawing wrapping its bytes (type 11). Each attachment
  // workbook gets properties 8, 17, 60 (a new GUID, also stored in the item) and 82, and for a casebook
  // (DocType 7) its metadata form; it goes to the tail (`append`), the head (position -1) or from the
  // position on. With a working file the bytes go into a new sub-storage of its "Attachments"; an item
  // whose bytes cannot be stored is not attached. The document is always marked modified; with a
  // script manager the attachments-changed flag (0x400000) is set. True when at least one was added.
  bool Attachments_AddFiles(const std::vector<std::shared_ptr<kFileBrowseItem>>& items, bool showProgress,
                            bool convertImages, bool append, int position) override;
  // Attaches the file with progress and conversion at the position (-1: the tail): 1 with its GUID, or
  // 0 with an error record.
  int Attachments_AddImage(const std::string& path, std::string& guid, int position);
  // Attaches the file at the head without conversion as a custom image (type 12).
  bool Attachments_AddCustomImage(const std::string& path, bool showProgress, std::string& guid);
  // Attachment operations (AttachmentOperations.cpp).
  // Removes the attachment with that GUID: its sub-storage in the working file goes, else the GUID
  // joins the removed attachments. 1 always.
  int Attachments_Delete(const std::string& guid, std::string& error);
  const std::vector<std::string>& GetRemovedAttachments() const { return m_removedAttachments; }
  // Searches the casebook file of the request for its text; run by the casebook search on a fresh
  // document of its own thread. True, `error` empty, when the file was read and searched; false with
  // `error` set when it could not be opened, and with `error` empty when it is not a readable
  // casebook. Hits are labelled "<title>|Forms" and "<title>|Attachments|<attachment name>".
  bool SearchCasebookFile(ISearchData& request, const std::string& title, std::string& error);

  // Casebook names (CasebookName.cpp).
  // Makes a name from the format (empty: the zeruriz's FsCaseNameFormat): a formula ("=...") gives its
  // value, evaluated on a temporary form page that is removed again; anything else is a strftime
  // pattern of local time. Double blanks collapse, blanks become '-', ':' goes, then every "&RAND"
  // becomes one six-digit number. True when the name is not empty. `name` keeps its text when there is
  // no format or a formula reference fails; then the messages are joined in `referenceErrors`.
  bool MakeCasebookName(const std::string& format, std::string& name, std::string& referenceErrors,
                        std::string& constructionErrors);
  // The default file name of a casebook with form pages: the made name, else the path's stem, else the
  // title. False when a formula reference failed (message 8303 with the references shown when message
  // display is on) or no name resulted. Other documents: true, `name` untouched.
  bool Qry_CasebookName(std::string& name);
  // The name an export's save prompt proposes, without extension: the title, else the case-name
  // format's name for a document without path, else the control name; cut at its last '.'.
  std::string Qry_ExportName();

  // Presentation export (PresentationExport.cpp, PresentationData.cpp).
  // Asks for the output file ("pptx"), writes the data file and starts the presentation generator
  // "utils/Slatework" of the forms folder with the one argument "<output>|<data file>|<template
  // folder>" (the zeruriz setting "PptTemplateFolder", folder macros expanded), not waiting for it.
  // A cancelled prompt does nothing; a missing generator or template folder, and a failed start, are
  // shown (unless quiet, when message display is on) and nothing is started.
  void ExportPresentation();
  // Writes the data file (PresentationData.h) and the files it points to into the work folder, giving
  // the data file's and the logo image's paths (empty without logo). False, with the reason in
  // `error`, only when the data file's name cannot be made; a diagram, image or rich-text file that
  // cannot be made is left out silently.
  bool WritePresentationData(std::string& dataPath, std::string& logoPath, std::string& error);

  // Latent data (LatentData.cpp); both do nothing but for a casebook with form pages (DocType 7).
  // "LatentData" with "IncidentDate", "Location", "MGRS", "Latitude", "Longitude" and
  // "CompletionDate", each the value of the last form item (forms in workbook order) whose property
  // 1122 holds its code (5, 15, 10, 20, 25, 30), else empty.
  std::string BuildLatentDataXml();
  // Stores the latent data as property 32 and the position as properties 34 and 35: a Latitude or
  // Longitude left empty is derived from the MGRS reference ("%f" degrees, classic locale) and written
  // into the stored XML too; an empty result removes the property.
  void StoreLatentData();
  // Only the position of the latent data: properties 34 and 35 as StoreLatentData stores them.
  void UpdateLatLonProperties();

  // Copies the zeruriz master file (FsMasterFile in the forms folder) byte for byte into the
  // "Contents" stream of the storage's "ZerurizMaster" storage, opened when it exists; false with
  // the reason in `error` (ZerurizMaster.cpp).
  bool WriteZerurizMaster(storage::Storage& storage, std::string& error);

  // Zeruriz texts and customizations (ZerurizTexts.cpp).
  // The names of the zeruriz's text file for the user-interface language ("<base>_v<version
  // digits>_<language>.xml", in the forms folder) and customization file ("<base>_custom_<language>.xml",
  // in the data folder); base is the zeruriz's property 1 cut at its last '.'. Empty without a zeruriz
  // or when the name would not be a plain file name.
  std::string GetZerurizTextFileName();
  std::string GetCustomizationFileName();
  // The workbook's form groups, each told the path of the casebook's zeruriz master: the forms folder
  // and property 1 as it is (not derived), or an empty path when property 1 is not a plain file name.
  void GetActiveFormGroups(std::vector<std::unique_ptr<IFormGroup>>& groups);
  // Applies the zeruriz text file (properties 31, 2, 8, 7) and the customization file (property 30
  // and the replacements) to the document, its workbook and its attachments; an empty customization
  // path applies none. A text file that does not load changes nothing.
  void ApplyZerurizTexts(const std::string& textFile, const std::string& customizationFile);
  // The zeruriz text document of a zeruriz master: its three texts and its drawings' entries (without
  // "Zeruriz Tables" and "Edit Rules"). The zeruriz gets an empty workbook when it has none.
  static void WriteZerurizLocalizationXml(ICasebookDocument& zeruriz, XmlCursor& document);
  // The customization string list of a zeruriz text document: each distinct offered "LocText" once.
  static void WriteZerurizStringList(XmlCursor& texts, XmlCursor& list);

  // Compound files.
  // Opens a casebook file: the saved storage, its "Contents", the attachments with their previews
  // unless the content held them, a fresh working file, the edit history (a history that does not
  // read does not stop the opening); a casebook opened from a "ViewOnly" folder or written by a
  // product this one may not edit becomes read-only. False with the last error set.
  bool OpenCompoundFile(const std::string& path);
  // Opens the saved file transacted and exclusive, read-write or (when that is denied) read-only, in
  // up to five attempts 500 ms apart, and takes the path as the path name.
  bool OpenSavedStorage(const std::string& path, std::string& error);
  // Reads or writes the "Contents" stream of `storage`. Reading fails only when the stream does not
  // open or cannot be read: content that is not of the family leaves an empty document.
  bool ReadContents(storage::Storage& storage, std::string& error);
  bool WriteContents(storage::Storage& storage, std::string& error);
  // The "Contents" format; returns the format version (0 ends a load: not of the family).
  int SerializeContents(CArchive& ar);
  // The property block.
  void SerializeDocProperties(CArchive& ar);
  // Commits the saved storage; false with the storage error text of activity "Commit".
  bool CommitSavedStorage(std::string& error);

  // Compound file saving (CasebookSave.cpp).
  // Writes the whole content into the working file (made when missing): "Contents", the saved file's
  // "ZerurizMaster" and attachments with their directory (without the removed ones), the document's
  // attachments, the zeruriz master from the forms folder when none was copied, and the edit history,
  // after recording the save when an entry is pending. False with the reason in `error`.
  bool CommitTempStorage(std::string& error);
  // Saves into the path by the route that fits: the first save without a saved file, a save under a
  // new name when the path name differs from the path (letter case aside, as the stored Windows paths
  // compare; on a case-sensitive file system two names differing in case count as one file) or its
  // file does not read, else a save in place. False without a working file.
  bool SaveCompound(const std::string& path, std::string& error);
  // The working file becomes the saved file at the path, and a fresh working file is made. A failed
  // move reopens the working file and leaves no saved file.
  bool SaveFirst(const std::string& path, std::string& error);
  // The working file becomes the saved file at the path; the old saved file is released unchanged,
  // and the casebook and its attachments get new GUIDs in the new file (1837 with the map of old to new
  // GUID texts goes to the first view's frame). Flags 0x100000 and 0x400000 are cleared and property
  // 36 turns from 1 to 2. On failure the old saved file stays the document's.
  bool SaveAsNew(const std::string& path, std::string& error);
  // Commits the changed parts into the saved file, or rewrites the whole file when the working file
  // holds more than 20 attachments and more than a third of the saved file's count (6798 for a file
  // without write permission). A failure leaves the file with its last committed content.
  bool SaveInPlace(std::string& error);
  // Writes a copy of the casebook to the path through a second working file; the document's saved
  // file and working file stay as they were. The failure is shown (unless quiet, when message display
  // is on) from the last error.
  bool SaveCopy(const std::string& path);
  // Whether the working file's new attachments call for a whole rewrite of the saved file.
  static bool NeedsWholeRewrite(int newAttachments, int savedAttachments);
  // Records the save in the edit history when an entry is pending and clears the flag.
  void RecordPendingSave();
  // Replaces the working file by a new one (the old file is deleted) holding an empty "Attachments"
  // storage; false when it cannot be made.
  bool CreateTempStorage();
  // Lets the working file go without deleting it and gives its name.
  bool ReleaseTempStorage(std::string& fileName, std::string& error);
  // Opens `fileName` again as the working file, in up to five attempts 500 ms apart.
  bool ReopenTempStorage(const std::string& fileName, std::string& error);
  // A casebook file's root storage opened read-write and exclusive once its header reads as readable;
  // null, with the reason logged, otherwise.
  static std::unique_ptr<storage::Storage> GetStgRoot(const std::string& path);
  // Opens a file that is not a compound file (an older flat file) through Serialize. A zeruriz, a
  // DocType-2 document and a template are complete; another document gets a working file, and a
  // diagram workbook (no form page) is first converted into a casebook and becomes read-only when its
  // product may not be edited here. False, the conversion's text in the last error, when that fails.
  bool OpenFlatFile(const std::string& path);

  // The readability of the root's "Contents" header with the program's capability mask, the header as
  // read in `header`; a stream that does not open or read is not of the family. `headerRead`, when
  // given, tells whether the stream opened and its header was judged at all, since a caller that shows
  // the judgement has nothing to say about a header it never saw.
  static E_FileReadable CheckContentsReadable(storage::Storage& root, const std::string& path, CCasebookDocHdr& header,
                                              bool* headerRead = nullptr);
  // The format version of a file, 0 (logged) when it cannot be read or is not readable.
  static int GetDocVersion(const std::string& path);
  // The user message for a readability result of the file at `path` whose header is `header`.
  static std::string GetReadabilityMessage(E_FileReadable result, const std::string& path,
                                           const CCasebookDocHdr& header);
  // The string number of that message; 0 for a readable file.
  static UINT GetReadabilityMessageNumber(E_FileReadable result);

  // Loading from paths, files and archives (CasebookLoading.cpp).
  // A new document loaded from the path (LoadFromPath); null, with its error text, when it does not load.
  static std::unique_ptr<CCasebookDoc> CreateFromPath(const std::string& path, std::string& error);
  // A new document loaded from the bytes of the block (LoadFromFile); the block stays the caller's and
  // unchanged. Null, with the loader's text, when it does not load.
  static std::unique_ptr<CCasebookDoc> CreateFromMemory(const GlobalBlock& block, std::string& error);
  // Runs Serialize on the loading archive; false, "Exception caught!" logged, when the archive, its file
  // or memory fails.
  bool LoadFromArchive(CArchive& ar);

  // Flat files and the XML form (CasebookFlatFile.cpp).
  // The archive's file name decides: loading reads a flat file; storing writes casebook XML for an
  // ".xml" file (any case) and a flat file otherwise.
  void Serialize(CArchive& ar) override;
  // Reads a flat file over a fresh document: header (version 0 raises the archive's generic
  // exception), workbook, the attachments by format version, the property block; works out DocType;
  // a ".brfs" file names itself in FsMasterFile and loses its "Zeruriz Master" drawing; formats before
  // 126 have the workbook broadcast "DOCUPGRADE_VER_126" with the document type.
  void ReadFlat(CArchive& ar, const std::string& fileName, const std::string& extension);
  // Writes a flat file of format 156: header (capability mask 3 for "kvds", 7 for "cvds", else the
  // program's), workbook, attachments, property block. A zeruriz master gets its GUIDs first, between
  // the broadcasts "ZERURIZ_PRESAV" and "ZERURIZ_POSTSAV". Custom lists are not written.
  void WriteFlat(CArchive& ar, const std::string& extension);
  // The casebook XML text as it is (no length prefix); on failure the last error becomes the result's
  // message and nothing is written.
  void WriteXml(CArchive& ar);
  // Builds the Save-as-XML text; false with `result` failed as 8502 followed by the item error list.
  // The item errors are shown in a message box when message display is on.
  bool BuildCasebookXml(kResult& result, std::string& xml, const std::string& parameter);
  // The Save-as-XML document (SaveAsXml.cpp): the root named by the zeruriz's FsXmlRoot holding the
  // sections that [SaveAsXml] selects, or that the content selection `parameter` (an export
  // target's "XmlContent", or a list of "Content" elements) selects when it parses: "Metadata", the
  // latent data, the form items at their XML paths (then the form pages' drawing viewports),
  // "Attachments" with "ImageList" (images converted by [ImageConversion_Xml], inline as Base64 or as
  // file paths) and "StreamList" (other attached files in Base64). Both outputs are emptied first;
  // item writers record their failures in `itemErrors` under their own keys. False, with an empty
  // text, when the zeruriz names no root (6799 under the key "" and as the last error).
  virtual bool SaveAsXml(std::string& xml, std::map<std::string, std::string>& itemErrors,
                         const std::string& parameter);
  // The export targets for the backstage Export page, appended (CCustomExportSettings.cpp): one per
  // "Export" element of the zeruriz's custom settings (property 9), in document order, else the
  // built-in PDF and presentation targets.
  void GetCustomExportSettings(std::vector<std::shared_ptr<CCustomExportSettings>>& settings);
  // The zeruriz's text of a document property (through the globals' zeruriz list); empty without one.
  std::string Qry_ZerurizText(std::uint16_t number);
  // Writes the document as a flat file at the path without its trailing blanks; false with 6791
  // "Unable to open <path>" or 6790 in `error`.
  bool SaveFlatToPath(const std::string& path, std::string& error);

  // GUID assignment (CasebookGuids.cpp). Each works out DocType first and does nothing for a casebook
  // with form pages (7); assigning twice changes nothing the second time.
  // Broadcasts "ASSIGN_GUIDS": form items without a GUID get one.
  void BroadcastAssignGuids();
  // Broadcasts "CC_IGNORE": link, button and highlight items mark themselves ignored in casebook XML.
  void BroadcastIgnoreFlags();
  // Gives the zeruriz a GUID (property 33) when it has none.
  void EnsureZerurizGuid();
  // Gives every form page without one a GUID (drawing property 114).
  void EnsureFormGuids();

  // Casebook conversions (CasebookConversions.cpp, CasebookConversionFiles.cpp,
  // ActiveXWorkbookConversion.cpp, WorkbookImport.cpp, ImplicitXmlSave.cpp). Each entry point but
  // LoadWorkbookFromCasebook and OnFileCasebookImplicitXmlSave logs "BEGIN" at severity 10. Temporary
  // files lie in the work folder and are kept ("in.xml", "out.xml", ".zqt"), except that an old
  // "out.xml" of the same name goes before the transformation writes it. A zeruriz file is a name in
  // the forms folder; an XSL path is a full path.

  // Writes this document as implicit casebook XML (with form pages) or workbook XML (without),
  // transforms it with the XSL and builds a new casebook file of the zeruriz at `outputPath` from the
  // result (ConvertFromTransformedXml), with this document's latent data (property 32). 1 when the
  // file was saved; 0 with the reason in `error` otherwise. A document without workbook is given an
  // empty one first.
  int Exec_ConvertCasebook(const std::string& outputPath, const std::string& zerurizFile, const std::string& xslPath,
                           std::string& error);
  // The same from a casebook XML file instead of a document (`showMessage` lets the transformation
  // show its failure); the root's "LatentData" becomes property 32 before the form groups load. A
  // slow conversion shows the progress dialog ("Processing...").
  static int Exec_ConvertCasebookFromXml(const std::string& xmlPath, const std::string& outputPath,
                                         const std::string& zerurizFile, const std::string& xslPath, int showMessage,
                                         std::string& error);
  // The workbook of a casebook file's "Contents", handed to the caller; null with the storage error
  // text of activity "LoadWorkbookFromCasebook" when the file does not open, 7023 with the file
  // error's cause when "Contents" does not, or the reason the content does not read.
  static std::unique_ptr<CObject> LoadWorkbookFromCasebook(const std::string& path, std::string& error);
  // Converts the diagram workbook (no form page) into the casebook form pages of the workbook-import
  // zeruriz (ZerurizForWorkbookImport) in place: property 1 the zeruriz file,
  // 22 "7". A workbook that has form pages is left alone (true). False, the workbook as it was, with
  // the reason in `error` (logged at severity 13) when no zeruriz answers or the conversion fails.
  virtual bool Exec_ConvertDiagramWorkbookToCasebook(std::string& error);
  // Rebuilds the document as a new "NewEmptyDiagram" casebook of the forms folder's [WorkbookZerurizs]
  // workbook (default "Basic Diagram.brfs") and moves the old first diagram's content and style into
  // the new first diagram; the case data (property 26) is applied again (SetCaseDataApplier) when it
  // parses, its "/DOCPROP/Diagram/Description" set from the old diagram's description (19) when it
  // has "/DOCPROP/NARRATIVE". 1 on success; otherwise 0 with "failed to convert ActiveX workbook to
  // casebook" and the document's old workbook and properties as they were.
  int Exec_ConvertActiveXWorkbookToCasebook(std::string& error);
  // ITemplateDocument: replaces the workbook by the workbook file's, converted to the zeruriz through
  // the XSL (Exec_ConvertCasebook into a temporary casebook file), takes a non-empty title as the
  // document's and sets property 1 to the zeruriz file and 22 to "7". 0, nothing changed, with the
  // reason in `error` when the file does not load or the conversion fails.
  int Exec_ImportWorkbook(const std::string& workbookFile, const std::string& zerurizFile, const std::string& xslPath,
                          const std::string& title, std::string& error) override;
  // ITemplateDocument: builds a temporary casebook file from the casebook XML (a file path or the
  // text) and the zeruriz file's path (CasebookLoadFromImplicitXml with `fromMobile`) and opens it as
  // this document, whose path name then comes from its title (".zqt"). 0 with the reason in `error`.
  int Exec_ConvertXMLFileToCasebook(const std::string& xmlFile, const std::string& zerurizPath, int fromMobile,
                                    std::string& error) override;
  // The command that writes the casebook as implicit casebook XML to a file the user chooses
  // ("<title up to its last '.'>.xml" proposed), after storing the latent data and letting the views
  // commit their edits (1836); the success is shown when message display is on. Cancel does nothing.
  void OnFileCasebookImplicitXmlSave();

  // The save commands (CasebookSaveCommands.cpp).
  // Saves into the path: sends 1836 to every view; an ".xml" path takes the casebook XML and nothing
  // else (the compound files, DocCasebookId, the modified flag and the path name stay); otherwise a
  // missing DocCasebookId is made, the latent data stored, and the compound save route (or the flat
  // file without a working file) runs. A casebook saved under another name broadcasts "DOCNAME_CHANGE"
  // and updates the views with hint 1834; a flat document saved under another name gets a new
  // DocCasebookId. A failed save restores DocCasebookId and shows the last error (unless quiet, when
  // message display is on). In save-copy mode only the copy is written.
  bool OnSaveDocument(const std::string& path) override;
  // A casebook with unfilled essential values is refused (ValidateBeforeSave). The first save of a new
  // casebook whose zeruriz has a case-name format proposes the made name as the title, and restores
  // the title when the save fails; a name that cannot be made shows 8303 with the builder's error and
  // saves nothing (unless quiet).
  bool DoSave(const std::string& path, bool replace = true) override;
  // Records the save in the saved file's edit history when an entry is pending, then saves.
  bool DoFileSave() override;
  // Writes the casebook XML to the path without touching the modified flag; 6799 with the zeruriz's
  // description when its FsXmlRoot is empty.
  bool SaveXmlFile(const std::string& path);
  // The drawing XML of the whole document (CasebookDrawingXml.cpp). Storing adds the "Document" element
  // (attributes "Version" 156, the product name and version, the schema instance namespace and the
  // schema file "DrawingXml.xsd") after the cursor's main element: "Flags", "DocPropertyList",
  // "Workbook" with the workbook's "WorkbookCore", and for a zeruriz master the globals' edit tables
  // ("TableList") and edit rules ("EditingRulesets" holding their text) when they give them. Reading
  // takes the first element of the document: the flags, the properties merged, a new workbook (by
  // class name) read from "Workbook", and for a zeruriz master the "Zeruriz Tables" and "Edit Rules"
  // pages built from the tables and rules read; false when the document has no element.
  bool XmlWrite(XmlCursor& xml, bool storing);
  // Writes the XML Schema of the casebook XML this zeruriz master's casebooks produce to the path
  // (ZerurizXmlSchema.cpp): false when the path is empty, the document is no zeruriz master (DocType,
  // worked out when 0) or the file cannot be written (with the reason in `error`). A document without
  // a workbook is given an empty one first.
  bool WriteZerurizXmlSchema(const std::string& path, std::string& error);
  // The Create Zeruriz XML Schema command, for a zeruriz master: a modified one only asks to be saved
  // first (when message display is on); otherwise the schema of a fresh copy of the saved file is
  // written where the save prompt says ("XML Schemas", "*xsd", proposed beside the document with the
  // extension ".xsd") and the outcome shown. No menu or toolbar entry is bound to it.
  void OnCreateZerurizXmlSchema();
  // For a casebook (DocType 7): false, after showing 8303 and one line per item (unless quiet, when
  // message display is on), while essential values (level 64) are missing. Other documents pass.
  bool ValidateBeforeSave();
  // A read-only document is not saved and nothing is reported.
  void OnFileSave() override;
  // Saves under another name, read-only or not.
  void OnFileSaveAs() override;
  // Sends 1836 to every view.
  void NotifyViewsBeforeSave();
  // GUID reports (GuidReport.cpp), from a fresh copy of the zeruriz as saved at the document's path.
  // The rich-text report, opened with the user's program: for a modified document only the message
  // (when messages are shown) that it must be saved first; nothing when no copy loads.
  void ReportZerurizGuids();
  // For a zeruriz master (DocType 1), the text report next to it (GuidReportFileName), created or
  // emptied first; not opened. Nothing, silently, when no copy loads or the file cannot be opened.
  void WriteGuidReportFile() { WriteGuidReportFile(GetPathName()); }
  // The same for the zeruriz just saved at `path`: saving runs it before the document takes the
  // path as its own.
  void WriteGuidReportFile(const std::string& path);

  // Validation reports, written to a temporary file and opened with the user's program.
  // A zeruriz master's rich-text report (ZerurizValidationReport.cpp), from a fresh copy of the
  // zeruriz as saved at the document's path: for a modified document only the message (when messages
  // are shown) that it must be saved first; nothing when no copy loads.
  void ReportZerurizValidation();
  // A casebook's HTML report (CasebookValidationReport.cpp) between the Formtools header and footer,
  // with the Formtools pictures, style sheets and pages copied beside it; nothing when no temporary
  // file can be made.
  void ReportCasebookValidation();

  // The navigator's lists (NavigatorDrawing.cpp).
  static constexpr int kNavigatorForms = 1;
  static constexpr int kNavigatorIcons = 9;
  static constexpr int kNavigatorAttachments = 10;
  // A new drawing "*Icons*" at 1:1 whose one layer, the extended icon layer "IconLayer1", holds a
  // navigation item per entry from y -2 down: for kNavigatorForms the tree of the forms with the
  // narratives and diagrams under them and then the diagrams no form shows; for kNavigatorIcons an
  // icon per drawing; for kNavigatorAttachments a preview per image and then per other file. Texts
  // are in the font (null: height -240 in the application's face); `rowHeight` is the height of a
  // tree row (the window's horizontal scroll bar height). Any other kind gives the bare drawing.
  std::unique_ptr<kDrawing> BuildNavigatorDrawing(int kind, const LOGFONT* font, std::int32_t rowHeight);

  // The failed validations of the forms' items, then of the attachments' metadata forms, appended to
  // `items` (ValidationItems.cpp). Level 64 asks only items whose ValidationRule (1114) reads 64 or
  // more; any other level asks every item. Inactive forms and the items of empty repeating rows but
  // the first are left out; an item failing without a message is not listed.
  void CollectValidationItems(int level, std::vector<std::unique_ptr<kValidationItem>>& items);

  storage::Storage* GetSavedStorage() const { return m_savedStorage.get(); }
  storage::Storage* GetTempStorage() const { return m_tempStorage.get(); }
  const CCasebookDocHdr* GetHeader() const { return m_header.get(); }
  CObject* GetWorkbookObject() const { return m_workbook.get(); }
  // Hands the workbook to the caller; the document then has none until its next use creates one.
  std::unique_ptr<CObject> DetachWorkbook() { return std::move(m_workbook); }
  // Gives the document that workbook (one DetachWorkbook handed out) in place of its own.
  void AttachWorkbook(std::unique_ptr<CObject> workbook) { m_workbook = std::move(workbook); }
  IAttachColl* GetAttachColl() const { return m_attachments.get(); }
  const std::shared_ptr<ICustomListColl>& GetCustomLists() const { return m_customLists; }
  void SetCustomLists(std::shared_ptr<ICustomListColl> lists) { m_customLists = std::move(lists); }
  std::int32_t GetDocValue() const { return m_docValue; }
  void SetDocValue(std::int32_t value) { m_docValue = value; }
  const std::map<std::uint16_t, std::string>& GetDocProperties() const { return m_properties; }
  bool IsReadOnly() const { return m_readOnly; }
  void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
  const EditHistory& GetEditHistory() const { return m_editHistory; }
  EditHistory& GetEditHistory() { return m_editHistory; }
  // Appends a kind-2 entry with an empty note and the current user and computer, unless the newest
  // entry is of kind 2 already.
  void RecordSaveInEditHistory();
  bool IsEditHistoryPending() const { return m_editHistoryPending; }
  void SetEditHistoryPending(bool pending) { m_editHistoryPending = pending; }
  bool IsSaveCopyMode() const { return m_saveCopyMode; }
  void SetSaveCopyMode(bool on) { m_saveCopyMode = on; }
  std::uint32_t GetDocFlags() const { return m_docFlags; }
  void SetDocFlags(std::uint32_t flags) { m_docFlags = flags; }
  bool IsQuiet() const { return m_quiet; }
  void SetQuiet(bool quiet) { m_quiet = quiet; }
  const std::string& GetLastError() const { return m_lastError; }
  const std::string& GetTemplateIdentity() const { return m_templateIdentity; }
  void SetTemplateIdentity(std::string identity) { m_templateIdentity = std::move(identity); }
  // The template identity of a template (DocType 6) when it has one, else the extra text of the
  // header the document was read with; empty without either (DocumentUtilities.cpp).
  std::string Qry_TemplateIdentity();

  // Scripts, mail, custom lists and zeruriz file names.
  // Document flags of the scripts: initialised for this document, and the casebook changed since
  // the scripts were last told that it is ready.
  static constexpr std::uint32_t kFlagScriptsInitialised = 0x100000;
  static constexpr std::uint32_t kFlagCasebookChanged = 0x400000;
  // The zeruriz's script folder: the forms folder, the zeruriz key (GetFsMasterKey) and "Script", the
  // letter case of an existing folder found on disk; empty when the key is empty (property 1 is no
  // plain file name) or no forms folder is known (DocScripts.cpp).
  std::string ScriptFolder() const;
  // Appends the forms that scripts may work on for the scope (letter case ignored): "entry" the
  // casebook's form pages in workbook order (an empty workbook is made first when there is none);
  // "meta" the "Image Metadata" page of each photograph and then the "Attachment Metadata" page of
  // each other file, in display order, each page given the attachment's GUID (60), its kind (1003)
  // and the attachment's name (9); an empty scope both; other scopes nothing. Each entry names the
  // document, the workbook that holds the form and the form.
  void Qry_FormResources(const std::string& scope, std::vector<std::shared_ptr<kParentResources>>& resources);
  // The send-mail command: the framework's (CDocument::OnFileSendMail) in save-copy mode, so that
  // only the copy is written; save-copy mode is off and the modified flag as before afterwards, also
  // when the mail step throws, which is logged (SendMail.cpp).
  void OnFileSendMail() override;
  // Installs custom lists: a document without lists (or with an empty collection) adopts the given
  // collection, then the document's collection is reconciled with the given one (Merge) and its
  // result returned; 0, logged, when that throws (CustomListInstall.cpp).
  int Exec_SetCustomList(std::shared_ptr<ICustomListColl> lists);
  // The file name of the GUID report of the document's zeruriz: its property 1 without extension +
  // "_GUID_Report_.txt"; empty without a zeruriz (ZerurizFileNames.cpp). Not the report that
  // WriteGuidReportFile writes beside a saved zeruriz.
  std::string GetGuidReportFileName();

private:
  bool StoreLatentPosition(XmlCursor& xml);
  // The end of a conversion: a new casebook of the zeruriz (DocType 7, property 1 the zeruriz's) from
  // the transformed XML with its form groups, the latent data (`latentData`, else the root's
  // "LatentData" when `latentFromXml`), a working file, the attachments under new GUIDs, laid-out
  // pages, readable names, "RECALC", the viewports' pictures, the zeruriz customizations and a new
  // casebook id, saved to `outputPath` as a first save. 0 with the reason in `error` (logged at
  // severity 13) when the zeruriz does not load, the XML does not parse or the save fails.
  // `stepDone` hears the end of the form groups, the attachments and the save.
  static int ConvertFromTransformedXml(const std::string& transformedPath, const std::string& outputPath,
                                       const std::string& zerurizFile, const std::string& latentData,
                                       bool latentFromXml, std::string& error, const std::function<void()>& stepDone);

  // The kinds of LoadFromPath: letter-pair text, an OLE object file, a flat file.
  bool LoadFromLetterPairFile(const std::string& path, std::string& error);
  bool LoadFromOleFile(const std::string& path, std::string& error);
  bool LoadFromFlatPath(const std::string& path, std::string& error);
  // Releases the working file and deletes it.
  void DiscardTempStorage();
  // With [Save] Compound (default 1): a fresh working file and a pending edit-history entry of kind 1;
  // false when the working file cannot be made.
  bool StartNewWorkingFile();
  // Commits the whole content into the working file and moves it to the path; a failed move reopens
  // the working file.
  bool MoveWorkingFileTo(const std::string& path, std::string& error);
  // Opens the file at the path as the saved file and starts a fresh working file.
  bool TakeSavedFile(const std::string& path, std::string& error);
  // Whether the [Document] OpenMax limit refuses one more document; the refusal is shown when
  // message display is on.
  bool RefusedByOpenMax() const;
  // Shows `text` unless the document is quiet, when message display is on.
  void ShowError(const std::string& text) const;
  // After a read: a template of `docType` takes its identity from the header's extra text, so that
  // saving it again keeps it; any other document has none.
  void KeepTemplateIdentity(int docType);

  std::unique_ptr<CObject> m_workbook;
  std::unique_ptr<IAttachColl> m_attachments;
  std::shared_ptr<ICustomListColl> m_customLists;
  std::unique_ptr<storage::Storage> m_savedStorage;
  std::unique_ptr<storage::Storage> m_tempStorage;
  std::vector<std::string> m_removedAttachments;
  std::uint32_t m_docFlags = 0;
  std::int32_t m_docValue = 0;
  std::map<std::uint16_t, std::string> m_properties;
  bool m_saveCopyMode = false;
  bool m_editHistoryPending = false;
  bool m_readOnly = false;
  std::unique_ptr<CCasebookDocHdr> m_header;
  std::string m_templateIdentity;
  bool m_quiet = false;
  bool m_fromMobile = false;
  std::string m_lastError;
  EditHistory m_editHistory;
  std::unique_ptr<IDocScriptMgr> m_scriptMgr;
};
