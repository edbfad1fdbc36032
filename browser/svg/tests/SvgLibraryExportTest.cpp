/*
 * Runs the export of symbol files and template folders to SVG and PNG files and checks what lands
 * in the output folders. The fixture makes its own input: WriteCasebook saves a casebook of one
 * drawing, CasebookBytes reads such a casebook back as bytes, and WriteSymbolFile stores the bytes
 * as streams of a compound file, one for each symbol. A test then starts the export through
 * GetBrowserServices or the maintenance console and lists the results. Symbol services that the
 * fixture replaces are saved in a member and put back by its destructor.
 */
#include "browser/svg/tests/SvgTestSupport.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/globals/CKVSettings.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/seams/desktop/CommandPrompt.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/TempGlobals.h"
#include "drawing/attachments/AttachCollStartup.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/SymbolShapeServices.h"
#include "drawing/tests/TestDibs.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes-symbols/symbol/SymbolShapesStartup.h"
#include "shapes/kinds/kBM.h"
#include "shapes/kinds/kCfWrap.h"
#include "storage/Storage.h"
#include "storage/Stream.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace svg_library_export_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;

// Binary mode keeps compound files and PNGs unchanged byte for byte. A file that cannot be opened
// gives an empty string, not an error.
std::string FileText(const fs::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names of the folder's files and folders.
std::set<std::string> Listing(const fs::path& folder)
{
  // Directory iteration has no fixed order, so the sorted set is what lets tests compare whole
  // listings. A missing folder makes the iterator throw.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

class SvgLibraryExportTest : public SvgWritersTest {
protected:
  SvgLibraryExportTest()
  {
    InstallAttachColl();
    // Symbol layers make their symbol shapes as the module does.
    InstallSymbolShapes();
    m_globals->SetFileExtensions();
    // The output folders exist before any export starts, and a test can put files into them first.
    fs::create_directories(m_thumbnails);
    fs::create_directories(m_svg);
  }

  // A casebook of one drawing: a symbol layer holding a rectangle, with a bitmap icon; or, without a
  // symbol, only an empty "Symbols" layer.
  void WriteCasebook(const fs::path& path, bool withSymbol) const
  {
    auto workbook = std::make_unique<kWrkBk>();
    auto drawing = std::make_unique<kDrawing>("Symbol drawing", kDgmScale());
    if (withSymbol) {
      // A rectangle 80 wide and 40 high; it is what the exported SVG later shows as a "rect"
      // element.
      drawing->Exec_AddLayer("Symbol")->Exec_AddShape(std::make_unique<kCfWrap>(SRect(0, 40, 80, 0)), false);
      // The thumbnail is made from this icon, so a casebook written without a symbol yields no
      // PNG.
      drawing->Exec_SetIcon(std::make_unique<kBM>(SolidDib(56, 32, 0, 0, 0xFF)));
    } else {
      drawing->Exec_AddLayer("Symbols");
    }
    workbook->Exec_AppendDrawing(std::move(drawing));
    CCasebookDoc document(std::move(workbook));
    std::string error;
    // A failed assertion leaves only this helper; the calling test runs on with the failure
    // recorded.
    ASSERT_TRUE(document.SaveFlatToPath(path.string(), error)) << error;
  }

  Bytes CasebookBytes(bool withSymbol) const
  {
    // Saving needs a path, so the bytes take a detour through a file. It is removed again, which
    // lets each call use the same name.
    const fs::path path = m_folder / "document.tmp";
    WriteCasebook(path, withSymbol);
    std::ifstream in(path, std::ios::binary);
    Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fs::remove(path);
    return bytes;
  }

  // A compound file with one stream per name. A '%' in a name becomes '/' in the file afterwards: no
  // writer makes such a name, but a file from elsewhere can hold one.
  fs::path WriteSymbolFile(const std::map<std::string, Bytes>& streams) const
  {
    const fs::path path = m_folder / "SymbolData.cfa";
    std::unique_ptr<storage::Storage> root;
    EXPECT_TRUE(storage::Succeeded(
        storage::Storage::Create(path, storage::CreateDisposition::Replace, {storage::Access::ReadWrite}, root)));
    for (const auto& [name, bytes] : streams) {
      std::unique_ptr<storage::Stream> stream;
      EXPECT_TRUE(storage::Succeeded(root->CreateStream(name, storage::CreateDisposition::Replace, stream)));
      EXPECT_TRUE(storage::Succeeded(stream->Write(bytes.data(), bytes.size())));
    }
    EXPECT_TRUE(storage::Succeeded(root->Commit()));
    // The root is released before the file is read and rewritten as plain bytes below.
    root.reset();
    // The names are stored in UTF-16: only their own units are changed, never the streams' bytes.
    std::string file = FileText(path);
    for (const auto& [name, bytes] : streams) {
      std::string stored;
      // For ASCII names, UTF-16 in little-endian order is each character followed by a zero byte:
      // "a%b" becomes the six bytes a 0 % 0 b 0.
      for (const char c : name)
        stored += std::string{c, '\0'};
      const std::size_t at = file.find(stored);
      // Names without a '%' stay as they are. This also keeps "..", whose bytes occur at the start
      // of "..%x" too, from touching the wrong entry.
      if (name.find('%') == std::string::npos || at == std::string::npos)
        continue;
      std::string renamed = stored;
      std::replace(renamed.begin(), renamed.end(), '%', '/');
      // The new name is exactly as long as the old one, so no offset inside the compound file
      // moves.
      file.replace(at, stored.size(), renamed);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
    return path;
  }

  ~SvgLibraryExportTest() override { SetSymbolShapeServices(m_previousSymbols); }

  // Member initialisers run before the constructor's body, so this holds the services from before
  // InstallSymbolShapes.
  SymbolShapeServices m_previousSymbols = GetSymbolShapeServices();
  SavedCasebookParts m_previousParts;
  TempGlobals m_globals;
  // Must stay declared before the two paths below, which are built from it.
  TempFolder m_folder;
  fs::path m_thumbnails = m_folder / "out" / "thumbnails";
  fs::path m_svg = m_folder / "out" / "svg";
};

TEST_F(SvgLibraryExportTest, EverySymbolGetsAThumbnailAndAnSvgThroughTheInstalledExporter)
{
  // The exporter uses this file's text for a symbol that yields no SVG, unless a file of that
  // symbol's name is already there.
  std::ofstream(m_svg / "_placeholder.svg") << "<svg id=\"placeholder\"/>";
  std::ofstream(m_svg / "Kept.svg") << "kept as it was";
  // "Sedan" has a symbol to draw. "Empty" has none and no earlier file, so it gets the
  // placeholder; "Kept" has none either, but its earlier file must survive.
  const fs::path archive = WriteSymbolFile(
      {{"Sedan", CasebookBytes(true)}, {"Empty", CasebookBytes(false)}, {"Kept", CasebookBytes(false)}});

  GetBrowserServices().exportSymbolsToSvg(archive.string(), m_thumbnails.string(), m_svg.string());

  EXPECT_EQ(Listing(m_thumbnails), (std::set<std::string>{"Sedan.png"}))
      << "a PNG per symbol icon, the bitmaps removed";
  // A PNG file starts with the byte 0x89 and then the letters "PNG", hence three characters from
  // index 1.
  EXPECT_EQ(FileText(m_thumbnails / "Sedan.png").substr(1, 3), "PNG");
  EXPECT_EQ(FileText(m_svg / "Empty.svg"), "<svg id=\"placeholder\"/>");
  EXPECT_EQ(FileText(m_svg / "Kept.svg"), "kept as it was");
  XmlCursor sedan;
  ASSERT_TRUE(sedan.Load(m_svg / "Sedan.svg"));
  ASSERT_TRUE(sedan.FindPath("/svg/g/g")) << sedan.Text();
  EXPECT_EQ(sedan.Attribute("id"), "zarnik-gLayer-Symbol");
  EXPECT_TRUE(sedan.FindPath("//rect")) << sedan.Text();
}

TEST_F(SvgLibraryExportTest, TheMaintenanceConsoleExportsTheLibrarysSymbolFileIntoTheWorkFolder)
{
  const TempProfile profile;
  const fs::path work = m_folder / "work";
  IniWriteString("Folders", "AppData", work.string());
  const fs::path archive = WriteSymbolFile({{"Sedan", CasebookBytes(true)}, {"Truck", CasebookBytes(true)}});
  // The console command is given no path: it looks for the symbol file at this place below the
  // symbols folder.
  const fs::path library = fs::path(m_globals->GetFolders().symbols) / "Data" / "Composite";
  fs::create_directories(library);
  fs::rename(archive, library / "SymbolData.cfa");
  // Stands in for the user typing the command.
  const CommandPrompt previous = SetCommandPrompt([](const std::string&, std::string& text) {
    text = "symbols2svg";
    return true;
  });
  CKVSettings settings;
  settings.RunMaintenanceCommand();
  // The fixture does not save the prompt, so the test puts it back itself.
  SetCommandPrompt(previous);
  // The test creates none of these output folders; the command makes them below the configured
  // work folder.
  EXPECT_EQ(Listing(work / "svg" / "symbols" / "svg"), (std::set<std::string>{"Sedan.svg", "Truck.svg"}));
  EXPECT_EQ(Listing(work / "svg" / "symbols" / "thumbnails"), (std::set<std::string>{"Sedan.png", "Truck.png"}));
}

TEST_F(SvgLibraryExportTest, StreamNamesBecomePlainFileNamesInsideTheFolder)
{
  const Bytes symbol = CasebookBytes(true);
  // In the file these names read "../x", "a/b" and "..". Dropping the slash gives "..x" and "ab",
  // while ".." alone gives no file at all.
  const fs::path archive = WriteSymbolFile({{"..%x", symbol}, {"a%b", symbol}, {"..", symbol}});

  GetBrowserServices().exportSymbolsToSvg(archive.string(), m_thumbnails.string(), m_svg.string());

  EXPECT_EQ(Listing(m_svg), (std::set<std::string>{"..x.svg", "ab.svg"}));
  // Had the slash been kept, "../x.svg" would have left the "svg" folder and appeared here.
  EXPECT_EQ(Listing(m_folder / "out"), (std::set<std::string>{"svg", "thumbnails"})) << "nothing beside the folders";
  EXPECT_EQ(Listing(m_thumbnails), (std::set<std::string>{"..x.png", "ab.png"}));
}

TEST_F(SvgLibraryExportTest, EveryLoadableDrawingOrSceneOfATemplateFolderGetsAnSvg)
{
  const fs::path templates = m_folder / "templates";
  fs::create_directories(templates);
  WriteCasebook(templates / "Crossing.pwdt", true);
  // The upper-case extension shows that extensions are matched without regard to case.
  WriteCasebook(templates / "Corner.ZQT", true);
  // This one has a fitting extension but does not load, so it is passed over without stopping the
  // export; the text file below is passed over as well.
  std::ofstream(templates / "Broken.zqt") << "no casebook";
  std::ofstream(templates / "notes.txt") << "no drawing";

  GetBrowserServices().exportTemplatesToSvg(templates.string(), m_svg.string());

  EXPECT_EQ(Listing(m_svg), (std::set<std::string>{"Corner.svg", "Crossing.svg"}));
  XmlCursor crossing;
  ASSERT_TRUE(crossing.Load(m_svg / "Crossing.svg"));
  ASSERT_TRUE(crossing.FindPath("/svg/g/g"));
  EXPECT_EQ(crossing.Attribute("id"), "zarnik-gLayer-Symbol");
}

}  // namespace
}  // namespace svg_library_export_test
