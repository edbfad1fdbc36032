#pragma once
// A catalogue tree in the program's symbol folder, with a dictionary that loads it and writes the
// user's copy, for the tests of loading and saving the catalogue; and the fixture tree they share: a
// composite file with three symbols (one under two paths), two tree files and three canonical files.

#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/tests/SymbolLibraryFixtures.h"
#include "symbols/records/CSymbol.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace catalogue_fixtures {

namespace fs = std::filesystem;

// A catalogue tree in the program's symbol folder and a dictionary that loads it.
struct Catalogue {
  Catalogue() : context(folders.MakeContext())
  {
    fs::create_directories(Composite().parent_path());
    fs::create_directories(Files());
    fs::create_directories(Trees());
  }

  // The installed catalogue the library reads, and the user's copy it writes.
  fs::path Composite() const { return folders.Symbols() / "Metadata" / "Composite" / "en" / "SymbolMetadata_en.xml"; }
  fs::path CompositeOut() const
  {
    return folders.UserSymbols() / "Metadata" / "Composite" / "en" / "SymbolMetadata_en.xml";
  }
  fs::path Files() const { return folders.Symbols() / "Metadata" / "Canonical" / "en" / "SymbolFiles"; }
  fs::path Trees() const { return folders.Symbols() / "Metadata" / "Canonical" / "en" / "SymbolTrees"; }
  CSymbolConfig& Config() { return *context->GetConfig(); }
  // Both sources read, nothing filtered by the view.
  void ReadBoth()
  {
    Config().SetDictReadsComposite(true);
    Config().SetDictReadsCanonical(true);
    Config().SetDictFiltersBeforePrimary(false);
  }
  long Load() { return dictionary.Initialize(context); }

  SymbolLibraryFolders folders;
  std::shared_ptr<CSymbolContext> context;
  CSymbolDictionary dictionary;
};

inline const char kTreeFile[] =
    "<symbolTree><tree><node id='veh' label='Vehicles'><node id='car' label='Cars'/>"
    "<node id='trk' label='Light Trucks'/></node><node id='ppl' label='People'/></tree></symbolTree>";

// A canonical file with the record elements given and the default path Coll\Street\Layer\<tree>\<name>.
inline std::string CanonicalFile(const std::string& record, const std::string& tree = "veh/car",
                                 const std::string& name = "<Name><LocText>Sedan</LocText></Name>",
                                 const std::string& instances = "<Instance App='FDX'/>")
{
  return "<Symbol>" + record + "<InstanceDefaults><Collection>Coll</Collection><Diagram>Street</Diagram>" +
         "<Layer>Layer</Layer><Tree>" + tree + "</Tree>" + name + "</InstanceDefaults><InstanceList>" + instances +
         "</InstanceList></Symbol>";
}

inline std::string CompositeSymbol(const std::string& elements, const std::string& paths)
{
  return "<Symbol>" + elements + "<SymbolPathList>" + paths + "</SymbolPathList></Symbol>";
}

inline std::string CompositeFile(const std::string& symbols)
{
  return "<SymbolCollection><SymbolList>" + symbols + "</SymbolList></SymbolCollection>";
}

inline std::vector<std::string> Keys(const CSymbolDictionary& dictionary)
{
  std::vector<std::string> keys;
  for (const auto& [path, info] : dictionary.GetSymbolMap())
    keys.push_back(path);
  return keys;
}

// Both sources read, the fixture tree written.
inline void WriteFixtureTree(Catalogue& c)
{
  c.ReadBoth();
  WriteWholeFile(c.Composite(),
                 CompositeFile(CompositeSymbol("<Filename>Sedan.zqt</Filename><MetadataFilename>sedan.xml"
                                               "</MetadataFilename><SortWeight>4</SortWeight><Description>A car"
                                               "</Description><KeywordList><Keyword>car</Keyword><Keyword>auto"
                                               "</Keyword></KeywordList>",
                                               "<SymbolPath>FDX\\Coll\\Street\\Layer\\Cars\\Sedan</SymbolPath>"
                                               "<SymbolPath>FDX\\Favs\\Street\\Layer\\Mine\\Sedan</SymbolPath>") +
                               CompositeSymbol("<Filename>Van.zqt</Filename><MetadataFilename>van.xml"
                                               "</MetadataFilename><Type>increment</Type><ResizeDelta>3"
                                               "</ResizeDelta>",
                                               "<SymbolPath>FDX\\Coll\\Street\\Layer\\Cars\\Van</SymbolPath>") +
                               CompositeSymbol("<Filename>Old.zqt</Filename><MetadataFilename>old.xml"
                                               "</MetadataFilename>",
                                               "<SymbolPath>FDX\\Coll\\Street\\Layer\\Trucks\\Pickup</SymbolPath>")));
  WriteWholeFile(c.Trees() / "a.xml", kTreeFile);
  WriteWholeFile(c.Trees() / "b.xml",
                 "<symbolTree><tree><node id='veh' label='Other'/><node id='str' label='Structures'/></tree>"
                 "</symbolTree>");
  WriteWholeFile(c.Files() / "Pickup.xml",
                 CanonicalFile("<Filename>Pickup.zqt</Filename><Text><LocText>P</LocText></Text>", "veh/trk",
                               "<Name><LocText>Pickup</LocText></Name>"));
  WriteWholeFile(c.Files() / "Walker.xml",
                 CanonicalFile("<Filename>Walker.zqt</Filename>", "ppl", "<Name><LocText>Walker</LocText></Name>"));
  WriteWholeFile(c.Files() / "Wall.xml",
                 CanonicalFile("<Filename>Wall.zqt</Filename>", "str", "<Name><LocText>Wall</LocText></Name>"));
}

// A catalogue read from nothing, filled by hand.
struct HandCatalogue : Catalogue {
  HandCatalogue()
  {
    Config().SetDictFiltersBeforePrimary(false);
    Load();
  }
  fs::path OutFolder() const { return folders.UserSymbols() / "Metadata" / "Composite" / "en"; }
  // A symbol with the file name and metadata name under the paths.
  std::shared_ptr<CSymbol> Add(const std::string& filename, std::vector<std::string> paths,
                               const std::string& metadata = "")
  {
    auto symbol = std::make_shared<CSymbol>();
    symbol->SetFilename(filename);
    symbol->SetMetadata(metadata.empty() ? filename + ".xml" : metadata);
    dictionary.AddSymbols(symbol, paths);
    return symbol;
  }
  std::string Written() const { return ReadWholeFile(CompositeOut()); }
};

}  // namespace catalogue_fixtures
