/*
 * Tests how a casebook document is written to and read from a flat file, which starts with a
 * header, followed by the workbook and further records. Files of the current format come from the
 * document's own save, while OldFlatBytes assembles older ones record by record because their
 * layout varies with the version byte. The workbooks used here record the broadcasts they receive,
 * so tests can check side effects as well as content. Two document subclasses fix the outcome of
 * the XML build and of the diagram conversion.
 */
#include "afx/CArchive.h"
#include "afx/CFile.h"
#include "afx/CMemFile.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/ProgramIdentity.h"
#include "casebook/tests/CasebookFixture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace flat_file_test {
namespace {

using Bytes = std::vector<BYTE>;
namespace fs = std::filesystem;

// Sample properties shared by the old-format writer and the round trip test; property 25 is the
// one checked after an old file loads.
const std::map<std::uint16_t, std::string> kProperties = {{25, "CASE-7"}, {2, "Old casebook"}};

// The family words a header stores at offsets 4 to 11.
Bytes FamilyWords()
{
  // Taken from a header that the real class writes, so the hand-built files keep matching it.
  // Bytes 0 to 3 are the version and "KVD", and the end offset 12 is exclusive, which leaves 8
  // bytes.
  CMemFile file;
  {
    // The inner scope closes the archive before the bytes are copied; a storing archive may still
    // hold buffered data until then.
    CArchive ar(&file, CArchive::store);
    CCasebookDocHdr(CCasebookDocHdr::kCurrentVersion, "P", "1", 1).Write(ar);
  }
  return Bytes(file.Data() + 4, file.Data() + 12);
}

// Builds a workbook from pairs of drawing name and scene type, in the given order. The scene type
// goes into drawing property 82, from which the document type is worked out when none is set.
std::unique_ptr<StandInWorkbook> Workbook(const std::vector<std::pair<std::string, std::string>>& drawings)
{
  auto workbook = std::make_unique<StandInWorkbook>();
  for (const auto& [name, sceneType] : drawings)
    workbook->Add(name).properties = {{82, sceneType}};
  return workbook;
}

// One form page and one scene, a mix that is worked out as document type 7.
std::unique_ptr<StandInWorkbook> CasebookWorkbook()
{
  return Workbook({{"Page 1", "1"}, {"Scene 1", "3"}});
}

// A flat file of a format before 125 (which stores no product) as the older programs wrote it.
struct OldFlatFile {
  BYTE version;
  std::vector<std::string> attachments;  // stored after the workbook when not empty
  bool extraObject = false;              // one more archive object after the workbook
  // False for cases whose reader expects no block, such as formats 14 and 100 here.
  bool propertyBlock = true;
};

// Writes the records in the order the reader takes them: version, "KVD", family words, workbook,
// attachments, extra object, property block. Nothing marks an absent record, so the flags must
// suit the version or the reader takes one record for another.
Bytes OldFlatBytes(const OldFlatFile& flat, const StandInWorkbook& workbook)
{
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << flat.version;
    ar.Write("KVD", 3);
    const Bytes words = FamilyWords();
    ar.Write(words.data(), static_cast<UINT>(words.size()));
    ar.WriteObject(&workbook);
    // An empty list writes no record at all, not a record with a count of zero. A format that
    // reads attachments therefore needs at least one name in its case.
    if (!flat.attachments.empty()) {
      FakeAttachments attachments;
      attachments.names = flat.attachments;
      attachments.Serialize(ar);
    }
    if (flat.extraObject) {
      const StandInWorkbook extra;
      ar.WriteObject(&extra);
    }
    if (flat.propertyBlock) {
      // A scratch document writes the block, which keeps its layout the same as the one the loader
      // reads.
      CCasebookDoc holder;
      for (const auto& [number, text] : kProperties)
        holder.SetDocProperty(number, text);
      holder.SerializeDocProperties(ar);
    }
  }
  return Bytes(file.Data(), file.Data() + file.GetLength());
}

// Returns a reference into the document, valid while the document keeps this workbook. The
// document must have one; a workbook of another class throws std::bad_cast instead of giving null.
const StandInWorkbook& WorkbookOf(const CCasebookDoc& document)
{
  return dynamic_cast<const StandInWorkbook&>(*document.GetWorkbookObject());
}

const std::vector<std::string>& AttachmentNames(const CCasebookDoc& document)
{
  return dynamic_cast<const FakeAttachments&>(*document.GetAttachColl()).names;
}

class FlatFileTest : public CasebookFixture {
protected:
  FlatFileTest()
  {
    // The tests compare complete messages, so the placeholders and line breaks here are part of
    // what they expect.
    m_strings.Set(5882, "An error occurred loading file\n%1\nThis file is not compatible with %2 version %3");
    m_strings.Set(5883, "%1 is unable to load the contents of file\n%2.\nThe file is corrupted or truncated.");
    m_strings.Set(6790, "An error occurred writing the document file.");
    m_strings.Set(6791, "Unable to open %1");
    m_strings.Set(8502, "Casebook XML document creation failed. Items in error:");
  }

  // Writes `document` as a flat file at the path and returns the path.
  std::string SaveFlat(CCasebookDoc& document, const std::string& name)
  {
    const std::string path = (m_folder / name).string();
    std::string error;
    // A failed save is recorded but does not stop the test, so the caller still gets the path and
    // may go on to read a file that is not there.
    EXPECT_TRUE(document.SaveFlatToPath(path, error)) << error;
    return path;
  }
};

TEST_F(FlatFileTest, OlderFormatsReadTheirAttachmentsByVersion)
{
  // The versions sit on both sides of changes in the layout: 12 and 108 read attachments, 10, 14
  // and 107 do not, and 107 has one more object to skip. If that object were not consumed, the
  // property block after it would be misread and "CASE-7" would not come back.
  const struct {
    const char* name;
    OldFlatFile flat;
    std::vector<std::string> attachments;
  } cases[] = {
      {"10 has none", {10, {}}, {}},
      {"12 reads them", {12, {"Photo 1"}}, {"Photo 1"}},
      {"14 has none", {14, {}, false, false}, {}},
      {"107 reads and drops one more object", {107, {}, true}, {}},
      {"108 reads them", {108, {"Photo 1", "Photo 2"}}, {"Photo 1", "Photo 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = m_folder / ("v" + std::to_string(c.flat.version) + ".kvd");
    WriteFileBytes(path, OldFlatBytes(c.flat, *CasebookWorkbook()));
    CCasebookDoc document;
    FakeAttachments& attachments = dynamic_cast<FakeAttachments&>(*document.GetAttachColl());
    // Seeded so that a format without attachments must clear the collection; otherwise the old
    // name would survive the load.
    attachments.names = {"left over"};
    std::string error;
    ASSERT_TRUE(document.LoadFromPath(path.string(), error)) << error;
    EXPECT_TRUE(SameWorkbook(WorkbookOf(document), *CasebookWorkbook()));
    EXPECT_EQ(AttachmentNames(document), c.attachments);
    EXPECT_EQ(document.GetDocProperty(25), c.flat.propertyBlock ? "CASE-7" : "");
    EXPECT_EQ(document.GetDocProperty(CCasebookDoc::kPropDocType), "7") << "worked out and stored";
    // The text after the colon is the document type, so the type has to be known before the
    // broadcast goes out.
    EXPECT_EQ(WorkbookOf(document).broadcasts, std::vector<std::string>{"DOCUPGRADE_VER_126:7"});
  }
}

TEST_F(FlatFileTest, AnOldColvaneZerurizLoadsWithoutPropertiesAndLosesItsMasterDrawing)
{
  // Format 100 of "KVD" is "Colvane", which has a property block only from format 106.
  const fs::path path = m_folder / "Basic Diagram.brfs";
  // Both flags are false, so the file ends right after the workbook.
  WriteFileBytes(path, OldFlatBytes({100, {}, false, false}, *Workbook({{"Zeruriz Master", "3"}, {"Form A", "1"}})));
  CCasebookDoc document;
  std::string error;
  ASSERT_TRUE(document.LoadFromPath(path.string(), error)) << error;
  // The file stores no product name, so this one is derived from the family and the format number.
  EXPECT_EQ(document.GetHeader()->GetProductName(), "Colvane");
  EXPECT_EQ(document.GetDocProperty(CCasebookDoc::kPropDocType), "1");
  // The property keeps the file name without its folder.
  EXPECT_EQ(document.GetDocProperty(CCasebookDoc::kPropFsMasterFile), "Basic Diagram.brfs");
  EXPECT_TRUE(SameWorkbook(WorkbookOf(document), *Workbook({{"Form A", "1"}})));
  EXPECT_EQ(WorkbookOf(document).broadcasts, std::vector<std::string>{"DOCUPGRADE_VER_126:1"});
}

TEST_F(FlatFileTest, CurrentFormatsReceiveNoUpgradeBroadcast)
{
  CCasebookDoc written(CasebookWorkbook());
  const std::string path = SaveFlat(written, "case.kvd");
  CCasebookDoc document;
  std::string error;
  ASSERT_TRUE(document.LoadFromPath(path, error)) << error;
  EXPECT_TRUE(WorkbookOf(document).broadcasts.empty());
}

TEST_F(FlatFileTest, AVersionZeroHeaderRaisesTheArchiveErrorThatLoadingTurnsIntoFalse)
{
  // Version 0 with otherwise valid leading bytes. Padding the 12 bytes to 200 with zeros keeps a
  // short read from being the cause of the failure.
  Bytes bytes = {0, 'K', 'V', 'D'};
  const Bytes words = FamilyWords();
  bytes.insert(bytes.end(), words.begin(), words.end());
  bytes.resize(200, 0);
  {
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    CCasebookDoc document;
    // ReadFlat lets the exception out; LoadFromArchive, called below on a fresh archive, catches
    // it, logs it and returns false.
    EXPECT_THROW(document.ReadFlat(ar, "", ""), CArchiveException);
  }
  // A second file over the same bytes starts at position 0 again, which the first one no longer
  // does once it has been read.
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  CCasebookDoc document;
  EXPECT_FALSE(document.LoadFromArchive(ar));
  EXPECT_EQ(LogMessages(m_log.Text(), "ERR "), std::vector<std::string>{"Exception caught!"});
}

TEST_F(FlatFileTest, LoadingFromAFileChecksReadabilityFirst)
{
  // The same bytes that make ReadFlat throw in the archive test. Through a file they are refused
  // earlier, with a message for the user and no exception in the log.
  Bytes bytes = {0, 'K', 'V', 'D'};
  const Bytes words = FamilyWords();
  bytes.insert(bytes.end(), words.begin(), words.end());
  bytes.resize(200, 0);
  const fs::path path = m_folder / "zero.kvd";
  WriteFileBytes(path, bytes);
  CFile file(path, CFile::modeRead);
  CCasebookDoc document;
  std::string error;
  EXPECT_FALSE(document.LoadFromFile(file, error));
  EXPECT_EQ(error, "An error occurred loading file\n" + path.string() + "\nThis file is not compatible with " +
                       ProgramProductName() + " version " + ProgramVersionText());
  const std::vector<std::string> errors = LogMessages(m_log.Text(), "ERR ");
  // The log is searched for the first line of the message, since the full text spans three lines.
  EXPECT_NE(std::find(errors.begin(), errors.end(), "Error loading file: An error occurred loading file"),
            errors.end());
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "Exception caught!"), 0) << "the content is never read";
}

TEST_F(FlatFileTest, ATruncatedWorkbookIsReportedAsCorrupted)
{
  CCasebookDoc written(CasebookWorkbook());
  const std::string path = SaveFlat(written, "cut.kvd");
  Bytes bytes = ReadFileBytes(path);
  // The header of format 156 with an empty extra text takes 93 bytes; the workbook is cut after 3.
  bytes.resize(96);
  // The 93 header bytes stay whole, so the file passes the readability check and the failure comes
  // from the 3 bytes left of the workbook. That is why the text is the "corrupted or truncated"
  // one and not the "not compatible" one.
  WriteFileBytes(path, bytes);
  CCasebookDoc document;
  std::string error;
  EXPECT_FALSE(document.LoadFromPath(path, error));
  const std::string expected = ProgramProductName() + " is unable to load the contents of file\n" + path +
                               ".\nThe file is corrupted or truncated.";
  EXPECT_EQ(error, expected);
  const std::vector<std::string> errors = LogMessages(m_log.Text(), "ERR ");
  EXPECT_NE(std::find(errors.begin(), errors.end(), ProgramProductName() + " is unable to load the contents of file"),
            errors.end());
}

TEST_F(FlatFileTest, TheCapabilityMaskFollowsTheExtension)
{
  // The upper-case "CVDS" shows that the extension is matched without regard to case.
  const struct {
    const char* file;
    std::uint32_t mask;
  } cases[] = {
      {"symbol.kvds", 3},
      {"symbol.CVDS", 7},
      {"case.kvd", ProgramCapabilityMask()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    CCasebookDoc document(CasebookWorkbook());
    const std::string path = SaveFlat(document, c.file);
    const Bytes bytes = ReadFileBytes(path);
    // The mask occupies bytes 56 to 59, so 60 bytes are the least that may be read.
    ASSERT_GE(bytes.size(), 60u);
    std::uint32_t stored = 0;
    // Copied instead of read through a cast pointer, because the byte buffer gives no promise of
    // alignment for a 32-bit value.
    std::memcpy(&stored, bytes.data() + 56, sizeof stored);
    EXPECT_EQ(stored, c.mask);
    CFile file(path, CFile::modeRead);
    CCasebookDocHdr header;
    // Reading with the same mask that was stored must be accepted, which ties the writer's value
    // to the reader's check.
    EXPECT_EQ(header.CheckFileReadable(file, path, c.mask), FR_Readable);
  }
}

TEST_F(FlatFileTest, AZerurizMasterIsWrittenWithItsGuidsBetweenTheSaveBroadcasts)
{
  auto workbook = Workbook({{"Zeruriz Master", "3"}, {"Form A", "1"}, {"Form B", "1"}});
  // Form B gets its GUID in advance, so the save has to tell an existing value from a missing one.
  workbook->drawings[2]->SetProperty(114, "KEPT");
  CCasebookDoc document(std::move(workbook));
  SaveFlat(document, "master.brfs");
  const StandInWorkbook& saved = WorkbookOf(document);
  // The order matters: GUIDs are assigned first, and the other two broadcasts enclose the writing.
  EXPECT_EQ(saved.broadcasts, (std::vector<std::string>{"ASSIGN_GUIDS:", "ZERURIZ_PRESAV:", "ZERURIZ_POSTSAV:"}));
  EXPECT_EQ(document.GetDocProperty(CCasebookDoc::kPropDocType), "1");
  const std::string zerurizGuid = document.GetDocProperty(33);
  const std::string formGuid = saved.drawings[1]->Qry_Property(114);
  // A GUID in text form without braces has 36 characters: 32 hex digits and 4 hyphens.
  EXPECT_EQ(zerurizGuid.size(), 36u);
  EXPECT_EQ(formGuid.size(), 36u);
  EXPECT_EQ(saved.drawings[0]->Qry_Property(114), "") << "not a form page";
  EXPECT_EQ(saved.drawings[2]->Qry_Property(114), "KEPT");

  // A second save must reuse the GUIDs. New ones would change the identity of the master and its
  // forms each time it is stored.
  SaveFlat(document, "again.brfs");
  EXPECT_EQ(document.GetDocProperty(33), zerurizGuid);
  EXPECT_EQ(saved.drawings[1]->Qry_Property(114), formGuid);
}

TEST_F(FlatFileTest, GuidOperationsLeaveACasebookAlone)
{
  // The same workbook runs under both types, so the stored document type alone decides the result.
  // An empty broadcast list also stands for "no GUIDs expected" in the checks below.
  const struct {
    const char* name;
    std::string docType;
    std::vector<std::string> broadcasts;
  } cases[] = {
      {"casebook", "7", {}},
      {"zeruriz", "1", {"ASSIGN_GUIDS:", "CC_IGNORE:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CCasebookDoc document(CasebookWorkbook());
    document.SetDocProperty(CCasebookDoc::kPropDocType, c.docType);
    document.BroadcastAssignGuids();
    document.BroadcastIgnoreFlags();
    document.EnsureZerurizGuid();
    document.EnsureFormGuids();
    EXPECT_EQ(WorkbookOf(document).broadcasts, c.broadcasts);
    EXPECT_EQ(document.GetDocProperty(33).empty(), c.broadcasts.empty());
    // Drawing 0 is "Page 1" with scene type 1, a form page, and so one that receives a GUID in the
    // second case.
    EXPECT_EQ(WorkbookOf(document).drawings[0]->Qry_Property(114).empty(), c.broadcasts.empty());
  }
}

TEST_F(FlatFileTest, AFlatCasebookWithCustomListsReadsBackAsWritten)
{
  CCasebookDoc written(CasebookWorkbook());
  // Set by hand here, so the save finds a type already present.
  written.SetDocProperty(CCasebookDoc::kPropDocType, "7");
  for (const auto& [number, text] : kProperties)
    written.SetDocProperty(number, text);
  dynamic_cast<FakeCustomLists&>(*written.GetCustomLists()).names = {"Colours", "Makes"};
  dynamic_cast<FakeAttachments&>(*written.GetAttachColl()).names = {"Photo 1"};
  const std::string path = SaveFlat(written, "lists.kvd");

  CCasebookDoc read;
  std::string error;
  ASSERT_TRUE(read.LoadFromPath(path, error)) << error;
  EXPECT_TRUE(SameWorkbook(WorkbookOf(read), WorkbookOf(written)));
  EXPECT_EQ(AttachmentNames(read), std::vector<std::string>{"Photo 1"});
  // Compared with the document after its save, not with kProperties, because saving adds entries
  // of its own such as the program version.
  EXPECT_EQ(read.GetDocProperties(), written.GetDocProperties());
  EXPECT_EQ(read.GetDocProperty(CCasebookDoc::kPropDocVerLastSave), ProgramVersionText());
}

TEST_F(FlatFileTest, SavingNamesAFileThatDoesNotOpenAndDropsTrailingBlanks)
{
  CCasebookDoc document(CasebookWorkbook());
  // The parent folder does not exist, so the file cannot be created.
  const std::string missing = (m_folder / "missing" / "case.kvd").string();
  std::string error;
  EXPECT_FALSE(document.SaveFlatToPath(missing, error));
  EXPECT_EQ(error, "Unable to open " + missing);

  const fs::path blanks = m_folder / "blanks.kvd";
  ASSERT_TRUE(document.SaveFlatToPath(blanks.string() + "   ", error)) << error;
  EXPECT_TRUE(fs::exists(blanks));
  EXPECT_FALSE(fs::exists(blanks.string() + "   "));
  EXPECT_TRUE(SaveDocumentToFlatFile(document, (m_folder / "quiet.kvd").string()));
  // Two saves of one document to different names give the same bytes, so neither the name nor the
  // earlier save leaves a trace in the content.
  EXPECT_EQ(ReadFileBytes(m_folder / "quiet.kvd"), ReadFileBytes(blanks));
  EXPECT_FALSE(SaveDocumentToFlatFile(document, missing));
}

// A document whose Save-as-XML result the test decides.
class XmlDocument : public CCasebookDoc {
public:
  // Hands out the preset text, item errors and result without looking at the workbook; the last
  // argument is ignored.
  bool SaveAsXml(std::string& xml, std::map<std::string, std::string>& itemErrors, const std::string&) override
  {
    xml = text;
    itemErrors = errors;
    return built;
  }
  std::string text;
  std::map<std::string, std::string> errors;
  bool built = true;
};

TEST_F(FlatFileTest, AnXmlFileHoldsTheCasebookXmlTextAlone)
{
  XmlDocument document;
  // The two escaped bytes are one accented letter in UTF-8. They must reach the file unchanged,
  // with no flat header before them.
  document.text = "<Casebook>\xC3\xA9</Casebook>";
  const std::string path = SaveFlat(document, "case.XML");
  EXPECT_EQ(ReadFileBytes(path), Bytes(document.text.begin(), document.text.end()));
}

TEST_F(FlatFileTest, AFailedXmlBuildListsTheItemsInTheLastError)
{
  XmlDocument document;
  document.built = false;
  document.errors = {{"Driver", "too long"}, {"Vehicle", "missing"}};
  // Has to exist before the save, since the save is what shows the box.
  MessageBoxRecorder boxes;
  // SaveFlat expects true, so a failed build does not make the save itself fail. The file is left
  // empty, and the failure appears in the last error and in the message box.
  const std::string path = SaveFlat(document, "case.xml");
  EXPECT_TRUE(ReadFileBytes(path).empty());
  const std::string& error = document.GetLastError();
  // A find from the right limited to position 0 is a "starts with" test. The items follow in key
  // order, Driver before Vehicle, because the errors come in a std::map.
  EXPECT_EQ(error.rfind("Error 8502 - Casebook XML document creation failed. Items in error:", 0), 0u) << error;
  EXPECT_NE(error.find("XML preparation error(s) occurred:\r\n\r\nItem: Driver; Error: too long\r\nItem: Vehicle; "
                       "Error: missing\r\n"),
            std::string::npos)
      << error;
  ASSERT_EQ(boxes.Texts().size(), 1u) << "message display is on";
  EXPECT_EQ(boxes.Texts()[0].rfind("XML preparation error(s) occurred:\r\n\r\nItem: Driver", 0), 0u);
}

// A document whose diagram workbook conversion the test decides.
class ConvertingDocument : public CCasebookDoc {
public:
  // Counts the call before deciding the result, so a failed conversion is counted too. An empty
  // failure text means success.
  bool Exec_ConvertDiagramWorkbookToCasebook(std::string& error) override
  {
    ++conversions;
    error = failure;
    return failure.empty();
  }
  int conversions = 0;
  std::string failure;
};

TEST_F(FlatFileTest, OpeningAFlatFileCompletesTheDocumentByItsType)
{
  // Without a given docType the type is worked out from the drawings: a form page beside a scene
  // needs no conversion, while a lone scene of type 3 is converted once. Setting type "6" on that
  // same lone scene makes it a template, which gets neither conversion nor working file.
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> drawings;
    std::string docType;
    std::string product;  // written into the header when not empty
    std::string conversionFailure;
    bool opened;
    int conversions;
    bool workingFile;
    bool readOnly;
  } cases[] = {
      {"zeruriz", {{"Zeruriz Master", "3"}, {"Form", "1"}}, "", "", "", true, 0, false, false},
      {"first scene of type 9", {{"Scene", "9"}}, "", "", "", true, 0, false, false},
      {"template", {{"Scene", "3"}}, "6", "", "", true, 0, false, false},
      {"casebook with form pages", {{"Form", "1"}, {"Scene", "3"}}, "", "", "", true, 0, true, false},
      {"diagram workbook", {{"Scene", "3"}}, "", "", "", true, 1, true, false},
      {"diagram workbook of a product not edited here", {{"Scene", "3"}}, "", "Brantis", "", true, 1, true, true},
      {"conversion that fails", {{"Scene", "3"}}, "", "", "no conversion", false, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CCasebookDoc written(Workbook(c.drawings));
    if (!c.docType.empty())
      written.SetDocProperty(CCasebookDoc::kPropDocType, c.docType);
    const std::string path = SaveFlat(written, "open.kvd");
    if (!c.product.empty()) {
      Bytes bytes = ReadFileBytes(path);
      // The product name fills bytes 12 to 43, a field of 32. Clearing it first keeps the tail of
      // a longer name from showing after the shorter one.
      std::fill(bytes.begin() + 12, bytes.begin() + 44, 0);
      std::copy(c.product.begin(), c.product.end(), bytes.begin() + 12);
      WriteFileBytes(path, bytes);
    }
    ConvertingDocument document;
    document.failure = c.conversionFailure;
    EXPECT_EQ(document.OpenFlatFile(path), c.opened);
    EXPECT_EQ(document.conversions, c.conversions);
    // Temporary storage is present just for the casebook cases that open; a failed conversion
    // leaves none behind.
    EXPECT_EQ(document.GetTempStorage() != nullptr, c.workingFile);
    EXPECT_EQ(document.IsReadOnly(), c.readOnly);
    // On success the last error must be empty, and on failure it is the conversion's own text
    // without additions.
    EXPECT_EQ(document.GetLastError(), c.conversionFailure);
  }
}

TEST_F(FlatFileTest, DocumentsAreCreatedFromPathsAndMemory)
{
  CCasebookDoc written(CasebookWorkbook());
  const std::string path = SaveFlat(written, "source.kvd");
  std::string error;
  const std::unique_ptr<CCasebookDoc> fromPath = CCasebookDoc::CreateFromPath(path, error);
  ASSERT_NE(fromPath, nullptr) << error;
  EXPECT_TRUE(SameWorkbook(WorkbookOf(*fromPath), *CasebookWorkbook()));

  const std::string missing = (m_folder / "missing.kvd").string();
  EXPECT_EQ(CCasebookDoc::CreateFromPath(missing, error), nullptr);
  // The path appears in parentheses within the open error, so its exact surroundings are checked
  // but not the system's wording.
  EXPECT_NE(error.find(" (" + missing + ") "), std::string::npos) << error;

  const Bytes bytes = ReadFileBytes(path);
  const GlobalBlock block(bytes.data(), bytes.size());
  const std::unique_ptr<CCasebookDoc> fromMemory = CCasebookDoc::CreateFromMemory(block, error);
  ASSERT_NE(fromMemory, nullptr) << error;
  EXPECT_TRUE(SameWorkbook(WorkbookOf(*fromMemory), *CasebookWorkbook()));
  ASSERT_EQ(block.Size(), bytes.size()) << "the caller's block stays";
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), block.Data()));

  // A block of zero bytes must give a null document, not an empty one.
  const GlobalBlock empty(std::size_t{0});
  EXPECT_EQ(CCasebookDoc::CreateFromMemory(empty, error), nullptr);
}

}  // namespace
}  // namespace flat_file_test
