/*
 * Checks the JSON export of a symbol dictionary, which writes one text file per layer into a
 * folder named after the language and, for English, a ring file beside that folder. The tests fill
 * a fixture with symbols, export to its temporary target and compare whole files with literal
 * text, so a change in key order, escaping or spacing fails them. The failure tests block the
 * output in different ways and check the answer, the log and what is left on disk.
 */
#include "symbols/library/SymbolJsonExport.h"

#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/tests/SymbolLibraryFixtures.h"
#include "symbols/records/CSymbol.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The road sign data fills this by position, so a field inserted in the middle would shift the
// values after it. The defaults serve the short Add, which sets only the path and the file name.
struct SymbolSpec {
  std::string path;
  std::string filename;
  std::string type = "increment";
  std::uint32_t sortWeight = 0;
  std::string description;
  std::string ringNext;
  bool ringOnly = false;
  std::string command;
  std::string commandType;
};

std::string ReadFile(const fs::path& path)
{
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
  // empty string, so a missing export fails the comparison with its expected text.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A dictionary in the language over temporary folders, an export folder and a log.
struct ExportFixture {
  explicit ExportFixture(const std::string& language = "en") : context(folders.MakeContext(language))
  {
    dictionary.Initialize(context);
  }

  void Add(const SymbolSpec& spec)
  {
    auto symbol = std::make_shared<CSymbol>();
    symbol->SetFilename(spec.filename);
    symbol->SetMetadata(spec.filename + ".xml");
    symbol->SetType(spec.type);
    symbol->SetSortWeight(spec.sortWeight);
    symbol->SetDescription(spec.description);
    symbol->SetRingFileNext(spec.ringNext);
    symbol->SetRingOnly(spec.ringOnly);
    symbol->SetCommand(spec.command);
    symbol->SetCommandType(spec.commandType);
    // A failed ASSERT leaves only this function; the calling test is marked as failed but runs on.
    ASSERT_EQ(dictionary.AddSymbols(symbol, {spec.path}), 0) << spec.path;
  }
  // A plain increment symbol.
  void Add(const std::string& path, const std::string& filename)
  {
    SymbolSpec spec;
    spec.path = path;
    spec.filename = filename;
    Add(spec);
  }
  // Two layers: road signs in two tree roots and two collections (a ring of two, one of them in the
  // ring only; a deeper group holding the same symbol from both collections), a path without a tree
  // label, and vehicles.
  void AddRoadSignsAndVehicles()
  {
    Add({"FDX\\Coll\\Street\\Road Signs\\Regulatory\\Stop", "stop.wmf", "increment", 10, "Stop \xE2\x80\x93 sign",
         "yield.wmf", false, "", ""});
    // Being in the ring only, Yield is absent from the layer text but still has its line in the
    // ring text.
    Add({"FDX\\Coll\\Street\\Road Signs\\Regulatory\\Yield", "yield.wmf", "increment", 20, "", "stop.wmf", true, "",
         ""});
    Add({"FDX\\Other\\Street\\Road Signs\\Regulatory\\Speed", "speed.wmf", "command", 30, "", "", false, "place", ""});
    // The quote in the file name tests escaping in both outputs. Its next file, c2.wmf, belongs to
    // no symbol added here and is still written as the target.
    Add({"FDX\\Coll\\Street\\Road Signs\\Warning\\Curves\\Left Curve", "left\"curve.wmf", "increment", 0, "", "c2.wmf",
         false, "", ""});
    Add("FDX\\Other\\Street\\Road Signs\\Warning\\Curves\\Left Curve", "curve2.wmf");
    // No group stands between the layer and the name, so this symbol is left out of the layer file
    // and gives the one warning the first test expects.
    Add("FDX\\Coll\\Street\\Road Signs\\Lonely", "lonely.wmf");
    Add({"FDX\\Coll\\Street\\Vehicles\\Cars\\Sedan", "sedan.wmf", "increment", 5, "A car", "", false, "", ""});
  }

  // The constructor builds context from folders, so folders must stay declared before it. The log
  // is a member too and thus exists before the constructor body calls Initialize.
  SymbolLibraryFolders folders;
  std::shared_ptr<CSymbolContext> context;
  CSymbolDictionary dictionary;
  TempFolder target{"symbol-json"};
  LogCapture log;
};

// An id is the path below the layer, joined with "|" and with blanks turned into "_", as in
// "Warning|Curves|Left_Curve", while the name keeps its blank. Only the top groups have the type
// "root". The Left Curve of both collections gives two items with the same id but a single
// reference in the group. The tool tip appears only where there is a description, and the command
// keys only for the type "command".
const char kRoadSigns[] =
    R"({"identifier":"id","label":"name","items":[)"
    R"({"id":"Regulatory","name":"Regulatory","type":"root",)"
    R"("symbols":[{"_reference":"Regulatory|Stop"},{"_reference":"Regulatory|Speed"}]},)"
    R"({"id":"Regulatory|Stop","name":"Stop","type":"increment","ringOnly":"0","filename":"stop",)"
    R"("sortWeight":"10","collection":"Coll","toolTip":"Stop \u2013 sign"},)"
    R"({"id":"Regulatory|Speed","name":"Speed","type":"command","command":"place","argument":"",)"
    R"("commandType":"","ringOnly":"0","filename":"speed","sortWeight":"30","collection":"Other"},)"
    R"({"id":"Warning","name":"Warning","type":"root","children":[{"_reference":"Warning|Curves"}]},)"
    R"({"id":"Warning|Curves","name":"Curves","symbols":[{"_reference":"Warning|Curves|Left_Curve"}]},)"
    R"({"id":"Warning|Curves|Left_Curve","name":"Left Curve","type":"increment","ringOnly":"0",)"
    R"("filename":"left\"curve","sortWeight":"0","collection":"Coll"},)"
    R"({"id":"Warning|Curves|Left_Curve","name":"Left Curve","type":"increment","ringOnly":"0",)"
    R"("filename":"curve2","sortWeight":"0","collection":"Other"}]})";

const char kVehicles[] = R"({"identifier":"id","label":"name","items":[)"
                         R"({"id":"Cars","name":"Cars","type":"root","symbols":[{"_reference":"Cars|Sedan"}]},)"
                         R"({"id":"Cars|Sedan","name":"Sedan","type":"increment","ringOnly":"0","filename":"sedan",)"
                         R"("sortWeight":"5","collection":"Coll","toolTip":"A car"}]})";

// Each line maps a file to the next one, both without extension. Symbols with no next file, such
// as speed.wmf, have no line.
const char kRings[] = "{ \"stop\": \"yield\",\n\"yield\": \"stop\",\n\"left\\\"curve\": \"c2\" }\n";

TEST(SymbolJsonExport, WritesOneLineFilePerLayerAndTheRingFile)
{
  ExportFixture f;
  f.AddRoadSignsAndVehicles();
  ASSERT_TRUE(f.dictionary.SaveAsCompositeJson(f.target.Path().string()));
  EXPECT_EQ(ReadFile(f.target / "en" / "Road_Signs.txt"), kRoadSigns);
  EXPECT_EQ(ReadFile(f.target / "en" / "Vehicles.txt"), kVehicles);
  EXPECT_EQ(ReadFile(f.target / "symbolRings.txt"), kRings);
  const std::vector<std::string> warnings = LogMessages(f.log.Text(), "WRN ");
  ASSERT_EQ(warnings.size(), 1U);
  EXPECT_NE(warnings[0].find("FDX\\Coll\\Street\\Road Signs\\Lonely"), std::string::npos) << warnings[0];
}

TEST(SymbolJsonExport, AnotherLanguageWritesItsFolderAndDropsItsRingFile)
{
  ExportFixture f("de");
  f.AddRoadSignsAndVehicles();
  ASSERT_TRUE(f.dictionary.SaveAsCompositeJson(f.target.Path().string()));
  EXPECT_EQ(ReadFile(f.target / "de" / "Road_Signs.txt"), kRoadSigns);
  // Both possible names are checked, so the ring file is shown to be absent and not just named
  // differently.
  EXPECT_FALSE(fs::exists(f.target / "symbolRings_de.txt"));
  EXPECT_FALSE(fs::exists(f.target / "symbolRings.txt"));
  EXPECT_FALSE(fs::exists(f.target / "en"));
}

TEST(SymbolJsonExport, LayerNamesStayInsideTheLanguageFolder)
{
  struct Case {
    const char* name;
    const char* layer;
    const char* file;
  };
  // Slashes, blanks and brackets each become one "_", and dots stay. The blank and the "(" side by
  // side therefore give the double "__" in the last case.
  const Case cases[] = {
      {"parent folder", "../x", ".._x.txt"},
      {"sub-folder", "a/b", "a_b.txt"},
      {"blanks and punctuation", "Road Signs (old)", "Road_Signs__old_.txt"},
  };
  for (const Case& c : cases) {
    ExportFixture f;
    f.Add(std::string("FDX\\Coll\\Street\\") + c.layer + "\\Group\\Sign", "sign.wmf");
    ASSERT_TRUE(f.dictionary.SaveAsCompositeJson(f.target.Path().string())) << c.name;
    std::vector<std::string> written;
    // The walk starts at the target, above the language folder, so a layer "../x" that climbed out
    // of "en" would turn up here as "x.txt".
    for (const auto& entry : fs::recursive_directory_iterator(f.target.Path()))
      if (entry.is_regular_file())
        written.push_back(fs::relative(entry.path(), f.target.Path()).string());
    // Directory iteration has no fixed order, so the names are sorted before the comparison.
    std::ranges::sort(written);
    EXPECT_EQ(written, (std::vector<std::string>{"en/" + std::string(c.file), "symbolRings.txt"})) << c.name;
  }
}

TEST(SymbolJsonExport, FailuresAnswerFalseAndKeepWhatWasWritten)
{
  {
    ExportFixture f;
    f.AddRoadSignsAndVehicles();
    const fs::path missing = f.target / "missing";
    EXPECT_FALSE(f.dictionary.SaveAsCompositeJson(missing.string())) << "ring file";
    EXPECT_EQ(LogMessages(f.log.Text(), "ERR "),
              std::vector<std::string>{"Failure: Unable to open symbol ring output file: " +
                                       (missing / "symbolRings.txt").string()});
  }
  {
    ExportFixture f;
    f.AddRoadSignsAndVehicles();
    // A folder with the file's name keeps the layer file from being opened. Road_Signs comes
    // before Vehicles and is already complete by then.
    fs::create_directories(f.target / "en" / "Vehicles.txt");
    EXPECT_FALSE(f.dictionary.SaveAsCompositeJson(f.target.Path().string())) << "layer file";
    EXPECT_EQ(ReadFile(f.target / "en" / "Road_Signs.txt"), kRoadSigns) << "the file written before stays";
    EXPECT_EQ(LogMessages(f.log.Text(), "ERR "),
              std::vector<std::string>{"Failure: Unable to open JSON symbol output file: " +
                                       (f.target / "en" / "Vehicles.txt").string()});
  }
  {
    ExportFixture f;
    f.AddRoadSignsAndVehicles();
    // The unnamed stream closes at the end of the statement, so the plain file is in place before
    // the export needs a folder of that name. The exception must be caught inside the export and
    // turned into a log entry and false.
    std::ofstream(f.target / "en") << "a file where the language folder goes";
    EXPECT_FALSE(f.dictionary.SaveAsCompositeJson(f.target.Path().string())) << "exception";
    const std::vector<std::string> exceptions = LogMessages(f.log.Text(), "EXC ");
    ASSERT_EQ(exceptions.size(), 1U);
    EXPECT_TRUE(exceptions[0].starts_with(
        "Exception during SaveAsCompositeJson - No JSON symbol files will be written - Message: "))
        << exceptions[0];
  }
  {
    ExportFixture f;
    // The layer here is ".." itself, which is refused, whereas "../x" is accepted and renamed.
    f.Add("FDX\\Coll\\Street\\..\\Group\\Sign", "sign.wmf");
    EXPECT_FALSE(f.dictionary.SaveAsCompositeJson(f.target.Path().string())) << "a layer named ..";
    EXPECT_FALSE(fs::exists(f.target / "en.txt"));
  }
}

// Fault mended: "Cars/1" and "Cars_1" both gave "Cars_1.txt", and the second layer's file silently
// took the first one's place.
TEST(SymbolJsonExport, TwoLayersThatWouldShareAFileAreRefusedBeforeAnythingIsWritten)
{
  ExportFixture f;
  f.Add("FDX\\Coll\\Street\\Cars/1\\Group\\Sedan", "sedan.wmf");
  f.Add("FDX\\Coll\\Street\\Cars_1\\Group\\Pickup", "pickup.wmf");
  EXPECT_FALSE(f.dictionary.SaveAsCompositeJson(f.target.Path().string()));
  // Empty means no language folder and no ring file either, so the clash has to be found before
  // the first write.
  EXPECT_TRUE(fs::is_empty(f.target.Path()));
  const std::vector<std::string> errors = LogMessages(f.log.Text(), "ERR ");
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_NE(errors[0].find("\"Cars/1\" and \"Cars_1\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find((f.target / "en" / "Cars_1.txt").string()), std::string::npos) << errors[0];
}

// Names of the files in the folder and below it, in order.
std::vector<std::string> FilesBelow(const fs::path& folder)
{
  std::vector<std::string> files;
  // Only regular files are listed; an empty folder does not show in the result.
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files.push_back(fs::relative(entry.path(), folder).string());
  std::ranges::sort(files);
  return files;
}

// Fault mended: a layer file cut short by a write that failed (here the file-size limit set for the
// process) was left in place of the old one and the export answered true. In a child process, which
// the limit is set for.
TEST(SymbolJsonExport, AFileThatCannotBeWrittenWholeLeavesTheOldOneAndAnswersFalse)
{
  ExportFixture f;
  f.AddRoadSignsAndVehicles();
  fs::create_directories(f.target / "en");
  std::ofstream(f.target / "en" / "Road_Signs.txt") << "old";
  // Pending stdio output is flushed before the fork, since the child would otherwise hold a copy
  // and could print it a second time.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
    // error that the export can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit is 256 bytes per file, and the road sign text is far longer, so its writing breaks
    // off partway.
    const rlimit limit{256, 256};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
      ::_exit(10);
    ::_exit(f.dictionary.SaveAsCompositeJson(f.target.Path().string()) ? 11 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code has a meaning only if the child ended by itself and not by a signal, so this
  // comes first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit set, 11: the export answered true";
  EXPECT_EQ(ReadFile(f.target / "en" / "Road_Signs.txt"), "old");
  EXPECT_EQ(FilesBelow(f.target.Path()), std::vector<std::string>{"en/Road_Signs.txt"}) << "no part file is left";

  // Without the limit the files are replaced whole.
  ASSERT_TRUE(f.dictionary.SaveAsCompositeJson(f.target.Path().string()));
  EXPECT_EQ(ReadFile(f.target / "en" / "Road_Signs.txt"), kRoadSigns);
  EXPECT_EQ(FilesBelow(f.target.Path()),
            (std::vector<std::string>{"en/Road_Signs.txt", "en/Vehicles.txt", "symbolRings.txt"}));
}

TEST(SymbolJsonExport, QuotedStringEscapesForTheWebPage)
{
  EXPECT_EQ(SymbolJson::QuotedString("a\"b\\c"), R"("a\"b\\c")");
  // C3 A9 is the two-byte UTF-8 form of U+00E9 and becomes one escape with upper-case hex digits.
  EXPECT_EQ(SymbolJson::QuotedString("caf\xC3\xA9"), R"("caf\u00E9")");
  // The byte FF occurs nowhere in valid UTF-8, so the text is rejected with an exception and not
  // passed on.
  EXPECT_THROW(SymbolJson::QuotedString("bad \xFF byte"), std::runtime_error);
}

}  // namespace
