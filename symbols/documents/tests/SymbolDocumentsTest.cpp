/*
 * Checks where a symbol's document is read from, what is detached from it and which errors are
 * logged. The tests write small data files and canonical files for catalogued symbols, set the two
 * read options, and call the DiagramUtil functions. Drawing names tell the sources apart. The last
 * test reaches the same loading through the manager and through the symbol ring services.
 */
#include "symbols/documents/SymbolDocuments.h"

#include "casebook/storage/DocumentLoading.h"
#include "shapes/seams/SymbolRingServices.h"
#include "symbols/manager/SymbolLibraryInstall.h"
#include "symbols/manager/SymbolRingInfo.h"
#include "symbols/tests/SymbolDrawingFixtures.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"

namespace symbol_documents_test {
namespace {

using namespace symbol_drawing_fixtures;

constexpr char kSedan[] = "FDX\\Coll\\Street\\Symbols\\Cars\\Sedan";

class SymbolDocumentsTest : public SymbolLibraryTest {
protected:
  // Supplies the text the reader reports for a missing stream, which the options test expects at
  // the start of the error; %1 takes the part that varies.
  SymbolDocumentsTest() { m_strings.Set(7023, "Failed to open the OLE object Contents stream. (%1)"); }

  // The name of the document's first drawing; empty without one.
  static std::string FirstDrawing(const std::shared_ptr<CCasebookDoc>& document)
  {
    auto* workbook = document ? dynamic_cast<kWrkBk*>(document->GetWorkbookObject()) : nullptr;
    return workbook != nullptr && workbook->Qry_DrawingCount() > 0 ? workbook->Qry_DrawingAt(0)->GetName() : "";
  }
  std::vector<std::string> Errors() const { return LogMessages(m_log.Text(), "ERR "); }

  FakeStringTable m_strings;
  LogCapture m_log;
};

TEST_F(SymbolDocumentsTest, TheOptionsChooseWhereTheDocumentIsRead)
{
  enum class DataFile { kNone, kWithoutSymbol, kWithSymbol };
  enum class Canonical { kNone, kGood, kDamaged };
  const struct {
    const char* name;
    bool composite;
    bool canonical;
    DataFile dataFile;
    Canonical canonicalFile;
    bool passStorage;
    const char* drawing;  // the first drawing of the document; empty: no document
    const char* path;     // "data", "canonical" or ""
    // The start of the error text; "*": any text but an empty one; null: the reader's own text.
    const char* error;
  } cases[] = {
      {"composite reads the data file", true, false, DataFile::kWithSymbol, Canonical::kGood, false, "FromData", "data",
       ""},
      {"composite reads the storage handed over", true, true, DataFile::kWithSymbol, Canonical::kGood, true, "FromData",
       "", ""},
      {"missing from the data file, canonical tried", true, true, DataFile::kWithoutSymbol, Canonical::kGood, false,
       "FromFile", "canonical", ""},
      {"missing from the data file, canonical off", true, false, DataFile::kWithoutSymbol, Canonical::kGood, false, "",
       "data", "Failed to open the OLE object Contents stream. ("},
      {"no data file, canonical off", true, false, DataFile::kNone, Canonical::kGood, false, "", "data", "*"},
      {"canonical only", false, true, DataFile::kWithSymbol, Canonical::kGood, false, "FromFile", "canonical", ""},
      {"canonical file that does not load gives nothing", false, true, DataFile::kNone, Canonical::kDamaged, false, "",
       "canonical", nullptr},
      {"both options off", false, false, DataFile::kWithSymbol, Canonical::kGood, false, "", "", ""},
  };
  const std::shared_ptr<CSymbolInfo> sedan = Add(kSedan, "Sedan.zqt");
  // Both documents are valid and differ only in the drawing's name, so the name found shows which
  // source was read.
  const Bytes fromData = SymbolDocument({"FromData"});
  const Bytes fromFile = SymbolDocument({"FromFile"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The data file of the case before would otherwise still be there when a case wants none.
    std::filesystem::remove(m_symbols.GetContext()->GetSymbolDataFilePath());
    // A file without the symbol still holds a valid stream, Van, so the read fails on the missing
    // name Sedan and not on a missing or empty file.
    if (c.dataFile != DataFile::kNone)
      WriteDataFile(c.dataFile == DataFile::kWithSymbol ? std::map<std::string, Bytes>{{"Sedan", fromData}}
                                                        : std::map<std::string, Bytes>{{"Van", fromData}});
    // Written in each case, so a case that expects nothing despite a good canonical file shows
    // that the option kept it from being read.
    WriteCanonical("Sedan.zqt", c.canonicalFile == Canonical::kGood ? fromFile : Bytes{'x', 'y', 'z'});
    SetReads(c.composite, c.canonical);

    std::unique_ptr<storage::Storage> storage;
    std::string openError;
    // Opens the same data file the function would open by itself. The results differ in path,
    // which stays empty when the storage is handed over.
    if (c.passStorage) {
      storage = OpenCompoundFile(m_symbols.GetContext()->GetSymbolDataFilePath(), openError);
      // Must stop the test here: a null storage would make the call below open the file itself and
      // test the other route.
      ASSERT_NE(storage, nullptr) << openError;
    }
    std::string path;
    std::string error;
    const std::shared_ptr<CCasebookDoc> document =
        DiagramUtil::GetSymbolDocument(m_symbols, *sedan, path, error, storage.get());
    EXPECT_EQ(FirstDrawing(document), c.drawing);
    // An empty expected name stands for no document at all, not for a document without drawings.
    EXPECT_EQ(document != nullptr, *c.drawing != '\0');
    // The path names the last file tried, even when it gave nothing: with the symbol missing and
    // canonical off it is still the data file.
    const std::string expectedPath = std::string(c.path) == "data" ? m_symbols.GetContext()->GetSymbolDataFilePath()
                                     : std::string(c.path) == "canonical" ? CanonicalPath("Sedan.zqt")
                                                                          : "";
    EXPECT_EQ(path, expectedPath);
    if (c.error == nullptr)
      continue;
    // An empty expectation after a failed first read, as in the case where canonical is tried,
    // means that the later success leaves no old error text. The last branch compares only the
    // beginning, since rfind from position 0 can match nowhere else.
    if (*c.error == '\0')
      EXPECT_EQ(error, "");
    else if (std::string(c.error) == "*")
      EXPECT_NE(error, "");
    else
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

// Each call reads the file anew, so taking Top out for the drawing does not touch the workbook got
// before, which keeps both its drawings. No document is held here, so what is checked afterwards
// lives on its own.
TEST_F(SymbolDocumentsTest, WorkbookAndDrawingAreDetachedAndOutliveTheirDocument)
{
  const std::shared_ptr<CSymbolInfo> sedan = Add(kSedan, "Sedan.zqt");
  WriteDataFile({{"Sedan", SymbolDocument({"Top", "Second"})}});
  SetReads(true, false);
  std::string error;
  const std::shared_ptr<kWrkBk> workbook = DiagramUtil::GetSymbolWorkbook(m_symbols, *sedan, error, nullptr);
  ASSERT_NE(workbook, nullptr) << error;
  EXPECT_EQ(workbook->Qry_DrawingCount(), 2);
  EXPECT_EQ(workbook->Qry_DrawingAt(1)->GetName(), "Second");

  const std::shared_ptr<kDrawing> drawing = DiagramUtil::GetSymbolDrawing(m_symbols, *sedan, error);
  ASSERT_NE(drawing, nullptr) << error;
  EXPECT_EQ(drawing->GetName(), "Top");
  EXPECT_NE(drawing->Qry_Layer("Symbols"), nullptr);
  // Successful reads must log no error record.
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SymbolDocumentsTest, FailuresAreLoggedAsWritten)
{
  const std::shared_ptr<CSymbolInfo> sedan = Add(kSedan, "Sedan.zqt");
  // Its document loads and has a workbook, but the workbook holds no drawing, so it fails one step
  // later than a missing document.
  const std::shared_ptr<CSymbolInfo> empty = Add("FDX\\Coll\\Street\\Symbols\\Cars\\Empty", "Empty.zqt");
  WriteDataFile({{"Sedan", SymbolDocument({"Top"})}, {"Empty", SymbolDocument({})}});
  const struct {
    const char* name;
    // Refers to the shared pointers above, which outlive the table.
    const std::shared_ptr<CSymbolInfo>& info;
    bool reads;
    bool drawing;  // GetSymbolDrawing, else GetSymbolWorkbook
    std::vector<std::string> errors;
  } cases[] = {
      {"no document, workbook", sedan, false, false, {"Error - Unble to obtain symbol workbook from symbol document"}},
      {"no document, drawing", sedan, false, true, {"Error - Unble to obtain symbol workbook from symbol document"}},
      {"workbook without drawings", empty, true, true, {"Error - Unble to detach symbol drawing from symbol workbook"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With canonical off throughout, reads alone decides whether there is a document: false turns
    // both sources off.
    SetReads(c.reads, false);
    // A capture per case keeps the records of earlier cases out of the comparison, which expects
    // exactly one message.
    LogCapture log;
    std::string error;
    if (c.drawing)
      EXPECT_EQ(DiagramUtil::GetSymbolDrawing(m_symbols, *c.info, error), nullptr);
    else
      EXPECT_EQ(DiagramUtil::GetSymbolWorkbook(m_symbols, *c.info, error, nullptr), nullptr);
    EXPECT_EQ(LogMessages(log.Text(), "ERR "), c.errors);
  }
}

TEST_F(SymbolDocumentsTest, LayerToolsAndSymbolRingsOpenDocumentsThroughTheManager)
{
  Add(kSedan, "Sedan.zqt");
  WriteDataFile({{"Sedan", SymbolDocument({"Top"})}});
  SetReads(true, false);

  std::shared_ptr<ICasebookDocument> document;
  std::string error;
  EXPECT_TRUE(m_symbols.Qry_SymbolDocument(kSedan, document, error)) << error;
  EXPECT_EQ(FirstDrawing(std::dynamic_pointer_cast<CCasebookDoc>(document)), "Top");
  // An unknown key is refused at the dictionary lookup, before a file is opened, and the error
  // names the key.
  EXPECT_FALSE(m_symbols.Qry_SymbolDocument("FDX\\Coll\\Street\\Symbols\\Cars\\Gone", document, error));
  EXPECT_EQ(error, "Symbol not in the catalogue: FDX\\Coll\\Street\\Symbols\\Cars\\Gone");

  // The services are shared beyond this fixture, so the ones in place are kept and put back at the
  // end.
  const SymbolDictionaryServices previous = GetSymbolDictionaryServices();
  // The lookup hands out the fixture's own manager, so it must not stay installed once the fixture
  // is gone.
  InstallSymbolDictionaryLookup([this] { return &m_symbols; });
  const SymbolDictionaryServices rings = GetSymbolDictionaryServices();
  const std::shared_ptr<ISymbolRingInfo> member = rings.lookup(kSedan);
  ASSERT_NE(member, nullptr);
  std::string message;
  // The ring member found by its path is enough to open the document; it comes from the same data
  // file as above.
  const std::shared_ptr<ICasebookDocument> opened = rings.openDocument(*member, message);
  EXPECT_EQ(FirstDrawing(std::dynamic_pointer_cast<CCasebookDoc>(opened)), "Top") << message;
  SetSymbolDictionaryServices(previous);
}

}  // namespace
}  // namespace symbol_documents_test
