/*
 * Loads whole catalogues from temporary folders and checks the resulting entries, counters, status
 * and log. There are two sources: one composite file that lists symbols with complete paths, and
 * canonical files with one symbol each, whose paths are put together from defaults, tree labels
 * and instances. A test sets the switches, writes the files through the Catalogue fixture and then
 * calls Load, which initialises the dictionary and reads the sources. Switches and files must
 * therefore be ready before that call. Tree files have to be there for canonical files, because
 * these name their groups by tree id.
 */
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/SymbolResult.h"
#include "symbols/library/tests/CatalogueFixtures.h"
#include "symbols/library/tests/SymbolLibraryFixtures.h"
#include "symbols/records/CSymbolInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace catalogue_fixtures;

// Follows a complete catalogue from both sources to its entries. The composite file gives four
// paths from three symbols and the canonical files give three more.
TEST(CatalogueLoad, AFixtureTreeLoadsToItsEntries)
{
  Catalogue c;
  WriteFixtureTree(c);
  EXPECT_EQ(c.Load(), SymbolUtil::kSymbolOk);
  // The keys come in the order of the map. Walker and Wall get their group from the tree labels
  // People and Structures. The id veh stands in both tree files, and the label Vehicles from a.xml
  // stays because it was read first.
  EXPECT_EQ(Keys(c.dictionary), (std::vector<std::string>{
                                    "FDX\\Coll\\Street\\Layer\\Cars\\Sedan",
                                    "FDX\\Coll\\Street\\Layer\\Cars\\Van",
                                    "FDX\\Coll\\Street\\Layer\\People\\Walker",
                                    "FDX\\Coll\\Street\\Layer\\Structures\\Wall",
                                    "FDX\\Coll\\Street\\Layer\\Trucks\\Pickup",
                                    "FDX\\Coll\\Street\\Layer\\Vehicles\\Light Trucks\\Pickup",
                                    "FDX\\Favs\\Street\\Layer\\Mine\\Sedan",
                                }));
  const auto sedan = c.dictionary.GetSymbolInfo("FDX\\Coll\\Street\\Layer\\Cars\\Sedan");
  // Both paths come from one record of the composite file, so they lead to the same symbol object.
  EXPECT_EQ(sedan->GetSymbol(), c.dictionary.GetSymbolInfo("FDX\\Favs\\Street\\Layer\\Mine\\Sedan")->GetSymbol());
  EXPECT_EQ(sedan->GetMetadata(), "sedan.xml");
  EXPECT_EQ(sedan->GetSortWeight(), 4u);
  EXPECT_EQ(sedan->GetDescription(), "A car");
  EXPECT_EQ(sedan->GetKeywords(), (std::set<std::string>{"auto", "car"}));
  // The record has no Type element, and "symbol" is the default.
  EXPECT_EQ(sedan->GetType(), "symbol");
  const auto van = c.dictionary.GetSymbolInfo("FDX\\Coll\\Street\\Layer\\Cars\\Van");
  EXPECT_EQ(van->GetType(), "increment");
  EXPECT_EQ(van->GetResizeDelta(), 3u);
  // Van has no SortWeight element, so this is the default of 1.
  EXPECT_EQ(van->GetSortWeight(), 1u);
  const auto pickup = c.dictionary.GetSymbolInfo("FDX\\Coll\\Street\\Layer\\Vehicles\\Light Trucks\\Pickup");
  EXPECT_EQ(pickup->GetMetadata(), "Pickup.xml") << "the canonical file's own name";
  EXPECT_EQ(pickup->GetSymbolText(), "P");
  // One composite file, two tree files and three canonical files: tree files count as parsed files
  // too.
  EXPECT_EQ(c.dictionary.GetFilesParsed(), 6);
  // Three symbols from the composite file and three from canonical files. Sedan counts once in
  // spite of its two paths.
  EXPECT_EQ(c.dictionary.GetSymbolsParsed(), 6);
  EXPECT_EQ(c.dictionary.GetSymbolsFailed(), 0);
  EXPECT_TRUE(c.dictionary.IsModified()) << "canonical files were read";
}

// Each case loads a single faulty file and checks the status it leads to and that no entry comes
// out of it.
TEST(CatalogueLoad, BrokenFiles)
{
  struct Case {
    const char* name;
    bool composite;  // the text is the composite file, else a canonical file
    std::string text;
    // For a composite case this is the answer of the whole load. For a canonical case it is the
    // answer for that one file.
    long status;
    std::vector<std::string> errors;
  };
  // The parts of a default path must come in the order Collection, Diagram, Layer, Tree, Name, so
  // a Diagram before its Collection fails although both are there. The default Name needs a
  // LocText inside it. The type is compared with regard to case: Command is refused here, while
  // command loads in CanonicalRecordValues. A RingOrder of 3 needs ring names, while 0 is accepted
  // without them in CanonicalPaths.
  const Case cases[] = {
      {"composite without SymbolList",
       true,
       "<SymbolCollection><Other/></SymbolCollection>",
       SymbolUtil::kSymbolNoSymbolList,
       {"XML parse error in CollectionMetadataMain", "Unable to find <SymbolList>: "}},
      {"composite symbol without paths",
       true,
       CompositeFile(CompositeSymbol("<Filename>A.zqt</Filename><MetadataFilename>a.xml</MetadataFilename>", "")),
       SymbolUtil::kSymbolNoPath,
       {"Error parsing symbol file: A.zqt"}},
      {"composite symbol without a file name",
       true,
       CompositeFile(CompositeSymbol("", "<SymbolPath>A\\B</SymbolPath>")),
       SymbolUtil::kSymbolNoFilename,
       {"XML parse error metadata main - <Filename> empty"}},
      {"canonical file that does not parse", false, "<Symbol>", SymbolUtil::kSymbolFileNotRead, {}},
      {"canonical file without Symbol", false, "<Other/>", SymbolUtil::kSymbolNoSymbolElement, {}},
      {"no Filename",
       false,
       CanonicalFile(""),
       SymbolUtil::kSymbolNoFilename,
       {"XML parse error metadata main - <Filename> empty"}},
      {"negative RingOrder",
       false,
       CanonicalFile("<Filename>A</Filename><RingOrder>-1</RingOrder>"),
       SymbolUtil::kSymbolBadRing,
       {"RingOrder should be > 0 but found: -1"}},
      {"RingOrder without ring names",
       false,
       CanonicalFile("<Filename>A</Filename><RingOrder>3</RingOrder>"),
       SymbolUtil::kSymbolBadRing,
       {"Symbol has RingOrder set but no RingFilenamePrev/Next specified"}},
      {"one ring name",
       false,
       CanonicalFile("<Filename>A</Filename><RingFilenameNext>B</RingFilenameNext>"),
       SymbolUtil::kSymbolBadRing,
       {"Symbol has mismatched RingFilenamePrev/Next"}},
      {"Type Command",
       false,
       CanonicalFile("<Filename>A</Filename><Type>Command</Type>"),
       SymbolUtil::kSymbolBadType,
       {"Symbol type is invalid: Command"}},
      {"no InstanceDefaults",
       false,
       "<Symbol><Filename>A</Filename></Symbol>",
       SymbolUtil::kSymbolNoPath,
       {"XML SymbolMetadata error parsing <InstanceDefault>", "Error parsing symbol file: A"}},
      {"Diagram before Collection",
       false,
       "<Symbol><Filename>A</Filename><InstanceDefaults><Diagram>D</Diagram><Collection>C</Collection><Layer>L"
       "</Layer><Tree>ppl</Tree><Name><LocText>N</LocText></Name></InstanceDefaults><InstanceList><Instance App='X'/>"
       "</InstanceList></Symbol>",
       SymbolUtil::kSymbolNoPath,
       {"XML SymbolMetadata parse error - <Diagram> not found or empty for path: \\C", "Error parsing symbol file: A"}},
      {"no Collection",
       false,
       "<Symbol><Filename>A</Filename><InstanceDefaults><Collection/></InstanceDefaults></Symbol>",
       SymbolUtil::kSymbolNoPath,
       {"XML SymbolMetadata parse error - <Collection> not found or empty", "Error parsing symbol file: A"}},
      {"no Tree",
       false,
       "<Symbol><Filename>A</Filename><InstanceDefaults><Collection>C</Collection><Diagram>D</Diagram><Layer>L"
       "</Layer></InstanceDefaults></Symbol>",
       SymbolUtil::kSymbolNoPath,
       {"XML SymbolMetadata parse error - <Tree> not found or empty for path: \\C\\D\\L",
        "Error parsing symbol file: A"}},
      {"no Layer",
       false,
       "<Symbol><Filename>A</Filename><InstanceDefaults><Collection>C</Collection><Diagram>D</Diagram>"
       "</InstanceDefaults></Symbol>",
       SymbolUtil::kSymbolNoPath,
       {"XML SymbolMetadata parse error - <Layer> not found or empty for path: \\C\\D",
        "Error parsing symbol file: A"}},
      {"unknown Tree",
       false,
       CanonicalFile("<Filename>A</Filename>", "nope"),
       SymbolUtil::kSymbolNoPath,
       {"Error: SymbolTreeMap lookup not found for: nope",
        "XML SymbolMetadata parse error - <Tree> lookup returned no results for default symbol path: "
        "\\Coll\\Street\\Layer",
        "Error parsing symbol file: A"}},
      {"Name as plain text",
       false,
       CanonicalFile("<Filename>A</Filename>", "ppl", "<Name>Walker</Name>"),
       SymbolUtil::kSymbolNoPath,
       {"XML SymbolMetadata parse error - <Name> not found or empty", "Error parsing symbol file: A"}},
  };
  for (const Case& t : cases) {
    // A new catalogue for each case, so that entries, counters and files of one case cannot leak
    // into the next.
    Catalogue c;
    c.ReadBoth();
    // Written for all cases, so that a canonical case can fail just for the fault it is about and
    // not for a tree that was not found.
    WriteWholeFile(c.Trees() / "tree.xml", kTreeFile);
    if (t.composite)
      WriteWholeFile(c.Composite(), t.text);
    else
      WriteWholeFile(c.Files() / "Broken.xml", t.text);
    // Canonical reading is turned off for the composite cases, which keeps messages about empty
    // canonical folders and the status of that source out of the result.
    c.Config().SetDictReadsCanonical(!t.composite);
    const std::string broken = (c.Files() / "Broken.xml").string();
    LogCapture log;
    if (t.composite) {
      EXPECT_EQ(c.Load(), t.status) << t.name;
      EXPECT_EQ(LogMessages(log.Text(), "ERR "), t.errors) << t.name;
      // A missing SymbolList also brings a fatal message that names the file. The two faults
      // inside a single symbol do not go through this check.
      if (t.status == SymbolUtil::kSymbolNoSymbolList) {
        EXPECT_EQ(LogMessages(log.Text(), "FTL "),
                  std::vector<std::string>{"Error parsing SymbolMetadataComposite: " + c.Composite().string()})
            << t.name;
      }
    } else {
      c.context->GetConfig();
      // This already reads the folder with the broken file in it. Such a load carries on past a
      // bad canonical file, so its answer would not show the status, and the file is loaded once
      // more by itself below.
      c.dictionary.Initialize(c.context);
      EXPECT_EQ(c.dictionary.LoadCanonicalSymbolFile(broken), t.status) << t.name;
      // Still 1 after the file was read twice: the failure is counted by the load over the folder,
      // while the direct call just answers the status.
      EXPECT_EQ(c.dictionary.GetSymbolsFailed(), 1) << t.name << ": counted by the load";
    }
    EXPECT_FALSE(c.dictionary.HasSymbols()) << t.name;
  }
}

// A canonical path is the App of an instance followed by Collection, Diagram, Layer, tree labels
// and Name. An instance can replace single parts, and what it does not replace comes from the
// defaults.
TEST(CatalogueLoad, CanonicalPaths)
{
  struct Case {
    const char* name;
    std::string file;
    // In the order of the map, so the instances must be listed here sorted by path.
    std::vector<std::string> keys;
  };
  // The tree veh/trk gives two levels, Vehicles and Light Trucks. When an instance replaces
  // veh/car with ppl, both old levels have to go, or Cars would remain below People. An unknown
  // tree in an instance costs just that instance, whereas in the defaults it fails the file. An
  // empty Diagram in an instance keeps Street from the defaults.
  const Case cases[] = {
      {"a tree id path gives one label a level",
       CanonicalFile("<Filename>A</Filename>", "veh/trk"),
       {"FDX\\Coll\\Street\\Layer\\Vehicles\\Light Trucks\\Sedan"}},
      {"an instance without children takes the default path after its App",
       CanonicalFile("<Filename>A</Filename>", "ppl", "<Name><LocText>Sedan</LocText></Name>",
                     "<Instance App='X'/><Instance App='Y'/>"),
       {"X\\Coll\\Street\\Layer\\People\\Sedan", "Y\\Coll\\Street\\Layer\\People\\Sedan"}},
      {"an empty App is the wildcard",
       CanonicalFile("<Filename>A</Filename>", "ppl", "<Name><LocText>Sedan</LocText></Name>", "<Instance App=''/>"),
       {"ALL\\Coll\\Street\\Layer\\People\\Sedan"}},
      {"replacements, a plain Name inside an instance",
       CanonicalFile("<Filename>A</Filename>", "ppl", "<Name><LocText>Sedan</LocText></Name>",
                     "<Instance App='X'><Collection>Mine</Collection><Layer>L2</Layer><Tree>veh/car</Tree>"
                     "<Name>Coupe</Name></Instance>"),
       {"X\\Mine\\Street\\L2\\Vehicles\\Cars\\Coupe"}},
      {"a replacement tree shortens the path",
       CanonicalFile("<Filename>A</Filename>", "veh/car", "<Name><LocText>Sedan</LocText></Name>",
                     "<Instance App='X'><Tree>ppl</Tree></Instance>"),
       {"X\\Coll\\Street\\Layer\\People\\Sedan"}},
      {"a replacement tree without labels drops only its instance",
       CanonicalFile("<Filename>A</Filename>", "ppl", "<Name><LocText>Sedan</LocText></Name>",
                     "<Instance App='X'><Tree>nope</Tree></Instance><Instance App='Y'><Diagram></Diagram></Instance>"),
       {"Y\\Coll\\Street\\Layer\\People\\Sedan"}},
      {"RingOrder 0 without names is valid; SortWeight letters read 0",
       CanonicalFile("<Filename>A</Filename><RingOrder>0</RingOrder><SortWeight>abc</SortWeight>", "ppl"),
       {"FDX\\Coll\\Street\\Layer\\People\\Sedan"}},
  };
  for (const Case& t : cases) {
    Catalogue c;
    c.ReadBoth();
    WriteWholeFile(c.Trees() / "tree.xml", kTreeFile);
    WriteWholeFile(c.Files() / "A.xml", t.file);
    // The answer is kSymbolOk even in the case where one instance is dropped, since the other one
    // gives a path.
    EXPECT_EQ(c.Load(), SymbolUtil::kSymbolOk) << t.name;
    EXPECT_EQ(Keys(c.dictionary), t.keys) << t.name;
  }
}

// Checks the elements of a canonical record one by one. The record is a command, because Command,
// SubCommand and CommandType are kept for that type.
TEST(CatalogueLoad, CanonicalRecordValues)
{
  Catalogue c;
  c.ReadBoth();
  WriteWholeFile(c.Trees() / "tree.xml", kTreeFile);
  // The ring values are complete here, with an order and both names, as one name alone would make
  // the reader refuse the file.
  WriteWholeFile(c.Files() / "A.xml",
                 CanonicalFile("<Type>command</Type><Command>PATTERN</Command><SubCommand>3</SubCommand>"
                               "<CommandType>fill</CommandType><SortWeight>abc</SortWeight><Filename>A.zqt</Filename>"
                               "<Description>plain</Description><RingOrder>2</RingOrder><RingFilenamePrev>P"
                               "</RingFilenamePrev><RingFilenameNext>N</RingFilenameNext><RingOnly>1</RingOnly>",
                               "ppl"));
  // The status is asserted first, because a file that failed to load would leave no entry to look
  // at.
  ASSERT_EQ(c.Load(), SymbolUtil::kSymbolOk);
  const auto info = c.dictionary.GetSymbolInfo("FDX\\Coll\\Street\\Layer\\People\\Sedan");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->GetType(), "command");
  EXPECT_EQ(info->GetCommand(), "PATTERN");
  EXPECT_EQ(info->GetSubCommand(), "3");
  EXPECT_EQ(info->GetCommandType(), "fill");
  // Letters read as 0. That differs from an empty element, which leaves the default of 1.
  EXPECT_EQ(info->GetSortWeight(), 0u);
  EXPECT_EQ(info->GetDescription(), "") << "a localizeable text needs its LocText";
  EXPECT_EQ(info->GetRingOrder(), 2);
  EXPECT_EQ(info->GetRingFilePrev(), "P");
  EXPECT_EQ(info->GetRingFileNext(), "N");
  EXPECT_TRUE(info->IsRingOnly());
}

// The composite reader is more lenient than the canonical one. A type unknown there, a missing
// metadata name and a single ring name are all taken here, with at most a message in the log.
TEST(CatalogueLoad, CompositeRecordValues)
{
  Catalogue c;
  c.ReadBoth();
  // Turned off so that the last check can show that the composite file by itself does not modify
  // the dictionary.
  c.Config().SetDictReadsCanonical(false);
  // The first symbol collects the irregular values: Command in capitals, one ring name without the
  // other and no metadata name. The second is a proper command symbol to compare it with.
  WriteWholeFile(c.Composite(),
                 CompositeFile(CompositeSymbol("<Filename>A.zqt</Filename><Type>Command</Type><Command>X</Command>"
                                               "<RingFilenamePrev>P</RingFilenamePrev><RingOrder>2</RingOrder>"
                                               "<RingOnly>1</RingOnly><PropBarProfileName>prof</PropBarProfileName>"
                                               "<PropBarLabelText>label</PropBarLabelText>",
                                               "<SymbolPath>A\\B\\D\\L\\G\\A</SymbolPath>") +
                               CompositeSymbol("<Filename>C.zqt</Filename><MetadataFilename>c.xml</MetadataFilename>"
                                               "<Type>command</Type><Command>PATTERN</Command><SubCommand>7"
                                               "</SubCommand><CommandType>fill</CommandType>",
                                               "<SymbolPath>A\\B\\D\\L\\G\\C</SymbolPath>")));
  LogCapture log;
  ASSERT_EQ(c.Load(), SymbolUtil::kSymbolOk);
  const auto a = c.dictionary.GetSymbolInfo("A\\B\\D\\L\\G\\A");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->GetType(), "Command") << "any type is accepted here";
  EXPECT_EQ(a->GetCommand(), "") << "only a command symbol has a command";
  // The same mismatch gives kSymbolBadRing in a canonical file. Here it is logged, and the order 2
  // and the name P are both discarded, while RingOnly is read independently.
  EXPECT_EQ(a->GetRingOrder(), 0) << "the ring mismatch leaves the defaults";
  EXPECT_EQ(a->GetRingFilePrev(), "");
  EXPECT_TRUE(a->IsRingOnly());
  EXPECT_EQ(a->GetSymbol()->GetPropBarProfName(), "prof");
  EXPECT_EQ(a->GetSymbol()->GetPropBarLabelText(), "label");
  // The messages are compared in full, so the second symbol must not add any error or warning.
  EXPECT_EQ(LogMessages(log.Text(), "ERR "), std::vector<std::string>{"Symbol has mismatched RingFilenamePrev/Next"});
  EXPECT_EQ(LogMessages(log.Text(), "WRN "),
            std::vector<std::string>{"XML parse error metadata main - <MetadataFilename> empty"});
  // Written in small letters, the type is recognised as a command, and the three command values
  // are kept.
  const auto command = c.dictionary.GetSymbolInfo("A\\B\\D\\L\\G\\C");
  ASSERT_TRUE(command);
  EXPECT_EQ(command->GetCommand(), "PATTERN");
  EXPECT_EQ(command->GetSubCommand(), "7");
  EXPECT_EQ(command->GetCommandType(), "fill");
  EXPECT_FALSE(c.dictionary.IsModified()) << "the composite file alone changes nothing";
}

// A record's elements in any order, the first of a repeated name counting; the keywords and the path list
// still found where the reader looks for them (the list after the keywords).
TEST(CatalogueLoad, TheFirstOfEachElementCountsWhereverItStands)
{
  struct Case {
    const char* name;
    bool composite;
    std::string file;
    const char* key;
  };
  // Both records hold the same elements in an unusual order, with a second Description, SortWeight
  // and KeywordList that must be ignored. They differ in form: the canonical Description needs a
  // LocText, and the composite record ends with its path list.
  const Case cases[] = {
      {"composite", true,
       CompositeFile(CompositeSymbol("<KeywordList><Keyword>first</Keyword></KeywordList><UnitLabel>2</UnitLabel>"
                                     "<Description>one</Description><Description>two</Description><SortWeight>"
                                     "</SortWeight><SortWeight>9</SortWeight><Filename>A.zqt</Filename><Other/>"
                                     "<KeywordList><Keyword>second</Keyword></KeywordList>",
                                     "<SymbolPath>A\\B\\D\\L\\G\\A</SymbolPath>")),
       "A\\B\\D\\L\\G\\A"},
      {"canonical", false,
       CanonicalFile("<KeywordList><Keyword>first</Keyword></KeywordList><UnitLabel>2</UnitLabel>"
                     "<Description><LocText>one</LocText></Description><Description><LocText>two</LocText>"
                     "</Description><SortWeight></SortWeight><SortWeight>9</SortWeight><Filename>A.zqt</Filename>"
                     "<Other/><KeywordList><Keyword>second</Keyword></KeywordList>",
                     "ppl"),
       "FDX\\Coll\\Street\\Layer\\People\\Sedan"},
  };
  for (const Case& t : cases) {
    Catalogue c;
    c.ReadBoth();
    // Just the source under test supplies a symbol: for the composite case canonical reading is
    // off, and for the canonical case no composite file is written.
    c.Config().SetDictReadsCanonical(!t.composite);
    if (t.composite) {
      WriteWholeFile(c.Composite(), t.file);
    } else {
      WriteWholeFile(c.Trees() / "tree.xml", kTreeFile);
      WriteWholeFile(c.Files() / "A.xml", t.file);
    }
    ASSERT_EQ(c.Load(), SymbolUtil::kSymbolOk) << t.name;
    const auto info = c.dictionary.GetSymbolInfo(t.key);
    ASSERT_TRUE(info) << t.name;
    EXPECT_EQ(info->GetDescription(), "one") << t.name;
    // An empty first element still counts as the first, so the 9 in the second one is not used as
    // a fallback.
    EXPECT_EQ(info->GetSortWeight(), 1u) << t.name << ": the first SortWeight is empty, so the default";
    // Keywords come from the first list alone; the two lists are not merged.
    EXPECT_EQ(info->GetKeywords(), (std::set<std::string>{"first"})) << t.name;
    EXPECT_EQ(info->GetSymbol()->GetFilename(), "A.zqt") << t.name;
    EXPECT_EQ(info->GetSymbol()->GetUnitLabel(), 2u) << t.name;
  }
}

// The messages of the statistics block, the rules included.
std::vector<std::string> Statistics(const std::string& logText)
{
  // Picks the block out of the log by its rules: the first rule opens it and the next one closes
  // it.
  std::vector<std::string> block;
  bool inside = false;
  for (const std::string& message : LogMessages(logText, "INF ")) {
    // Has to equal the logged line exactly, down to the number of plus signs. Otherwise the block
    // is never opened and the result is empty.
    const bool rule = message == "++++++++++++++++++++++++++++++++++++++";
    if (rule || inside)
      block.push_back(message);
    // Switched after the line has been stored. The closing rule is therefore still part of the
    // block and the line after it is not.
    if (rule)
      inside = !inside;
  }
  return block;
}

// With both sources turned off the load succeeds and reports zeros, even though a composite file
// is present.
TEST(CatalogueLoad, WithNothingToReadTheStatisticsShowZeros)
{
  Catalogue c;
  c.Config().SetDictReadsComposite(false);
  c.Config().SetDictReadsCanonical(false);
  // Present on purpose: an empty result then comes from the switch and not from a missing file.
  WriteWholeFile(c.Composite(),
                 CompositeFile(CompositeSymbol("<Filename>A</Filename>", "<SymbolPath>A\\B</SymbolPath>")));
  // A clock that stands still gives a load time of 0. The rates then have to be reported as 0
  // instead of being divided by it.
  c.dictionary.SetLoadClock([] { return std::chrono::steady_clock::time_point(); });
  LogCapture log;
  EXPECT_EQ(c.Load(), SymbolUtil::kSymbolOk);
  EXPECT_FALSE(c.dictionary.HasSymbols());
  // This block has no line for files parsed per second, in contrast to the one in
  // StatisticsOfALoad.
  EXPECT_EQ(Statistics(log.Text()), (std::vector<std::string>{
                                        "++++++++++++++++++++++++++++++++++++++",
                                        "Total symbol files parsed   : 0",
                                        "Total symbols parsed        : 0",
                                        "Total symbols failed        : 0",
                                        "Total symbols loaded        : 0",
                                        "Load time in seconds        : 0",
                                        "Symbols parsed/second       : 0",
                                        "Symbols loaded/second       : 0",
                                        "++++++++++++++++++++++++++++++++++++++",
                                    }));
}

// Works out the rates from known numbers: one file, one symbol and two paths in a quarter of a
// second.
TEST(CatalogueLoad, StatisticsOfALoad)
{
  Catalogue c;
  c.ReadBoth();
  // One symbol under two paths, so that parsed and loaded symbols differ in the statistics.
  WriteWholeFile(c.Composite(), CompositeFile(CompositeSymbol("<Filename>A</Filename><MetadataFilename>a.xml"
                                                              "</MetadataFilename>",
                                                              "<SymbolPath>A\\B\\D\\L\\G\\A</SymbolPath>"
                                                              "<SymbolPath>A\\B\\D\\L\\H\\A</SymbolPath>")));
  // 250 ms between the two readings of the clock.
  int calls = 0;
  // The first reading gives 0 ms and the second 250 ms. The counter is captured by reference, so
  // it has to outlive the load, and an additional reading during the load could change the
  // reported time.
  c.dictionary.SetLoadClock(
      [&calls] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(250 * calls++)); });
  LogCapture log;
  ASSERT_EQ(c.Load(), SymbolUtil::kSymbolOk);
  // Loaded counts entries and parsed counts symbols, hence 2 and 1. The rates are 1 / 0.25 = 4 for
  // files and symbols and 2 / 0.25 = 8 for entries.
  EXPECT_EQ(Statistics(log.Text()), (std::vector<std::string>{
                                        "++++++++++++++++++++++++++++++++++++++",
                                        "Total symbol files parsed   : 1",
                                        "Total symbols parsed        : 1",
                                        "Total symbols failed        : 0",
                                        "Total symbols loaded        : 2",
                                        "Load time in seconds        : 0.25",
                                        "Files parsed/second         : 4",
                                        "Symbols parsed/second       : 4",
                                        "Symbols loaded/second       : 8",
                                        "++++++++++++++++++++++++++++++++++++++",
                                    }));
}

// The folders exist but are empty, because the fixture creates them without files. Finding nothing
// is a successful load that leaves the dictionary unmodified.
TEST(CatalogueLoad, MissingCompositeAndEmptyFolders)
{
  Catalogue c;
  c.ReadBoth();
  LogCapture log;
  EXPECT_EQ(c.Load(), SymbolUtil::kSymbolOk);
  EXPECT_EQ(c.dictionary.GetFilesParsed(), 0);
  EXPECT_FALSE(c.dictionary.IsModified());
  EXPECT_TRUE(LogMessages(log.Text(), "ERR ").empty()) << "a missing composite file is no error";
  const std::vector<std::string> infos = LogMessages(log.Text(), "INF ");
  // Searched for among the others, because a load logs further information messages, such as the
  // statistics.
  EXPECT_NE(std::find(infos.begin(), infos.end(),
                      "No new canonical symbol metadata files found in folder: " + c.Files().string()),
            infos.end());
  // Missing tree files are a warning, whereas missing canonical files are mere information. The
  // warnings are compared in full, so this must be the single one.
  EXPECT_EQ(
      LogMessages(log.Text(), "WRN "),
      std::vector<std::string>{"No new canonical symbol metadata tree files found in folder: " + c.Trees().string()});
}

// A file that fails does not stop the others: both good files are entered and the load still
// answers kSymbolOk.
TEST(CatalogueLoad, OneBadCanonicalFileAmongGoodOnes)
{
  Catalogue c;
  c.ReadBoth();
  WriteWholeFile(c.Trees() / "tree.xml", kTreeFile);
  WriteWholeFile(c.Files() / "a.xml",
                 CanonicalFile("<Filename>A</Filename>", "ppl", "<Name><LocText>A</LocText></Name>"));
  // The record is empty and so has no Filename, which is enough to refuse the file.
  WriteWholeFile(c.Files() / "B.xml", CanonicalFile(""));
  // Shows that subfolders are searched and that the extension is matched without regard to case.
  fs::create_directories(c.Files() / "sub");
  WriteWholeFile(c.Files() / "sub" / "c.XML",
                 CanonicalFile("<Filename>C</Filename>", "ppl", "<Name><LocText>C</LocText></Name>"));
  // Turns on the deletion of canonical files, whose effect is checked at the end of the test.
  c.Config().SetDictDeletesCanonical(true);
  LogCapture log;
  EXPECT_EQ(c.Load(), SymbolUtil::kSymbolOk);
  EXPECT_EQ(Keys(c.dictionary),
            (std::vector<std::string>{"FDX\\Coll\\Street\\Layer\\People\\A", "FDX\\Coll\\Street\\Layer\\People\\C"}));
  EXPECT_EQ(c.dictionary.GetSymbolsFailed(), 1);
  EXPECT_TRUE(c.dictionary.IsModified());
  // Two messages for one failure: the reader states the reason and the load then names the file.
  EXPECT_EQ(LogMessages(log.Text(), "ERR "),
            (std::vector<std::string>{"XML parse error metadata main - <Filename> empty",
                                      "Error loading SymbolMetadataCanonical: " + (c.Files() / "B.xml").string()}));
  // Nothing is deleted before the composite file keeps the symbols; the files that loaded are noted.
  for (const char* file : {"a.xml", "B.xml", "sub/c.XML"})
    EXPECT_TRUE(fs::exists(c.Files() / file)) << file;
  // B.xml is not noted, since its symbol never reached the dictionary and deleting the file would
  // lose it.
  EXPECT_EQ(c.dictionary.GetCanonicalFilesToDelete(),
            (std::vector<std::string>{(c.Files() / "a.xml").string(), (c.Files() / "sub" / "c.XML").string()}));
}

// Three sources claim one path. In a normal load the last one read wins, and in convert mode the
// first one stays.
TEST(CatalogueLoad, PrecedenceBetweenSources)
{
  Catalogue c;
  c.ReadBoth();
  WriteWholeFile(c.Trees() / "tree.xml", kTreeFile);
  // Read before the canonical files, so its symbol Old.zqt is the first to hold the path and is
  // then replaced.
  WriteWholeFile(c.Composite(), CompositeFile(CompositeSymbol("<Filename>Old.zqt</Filename><MetadataFilename>old.xml"
                                                              "</MetadataFilename>",
                                                              "<SymbolPath>FDX\\Coll\\Street\\Layer\\People"
                                                              "\\Sedan</SymbolPath>")));
  // Listed without regard to case: "a.xml" before "B.xml", so B's symbol is the one kept.
  WriteWholeFile(c.Files() / "B.xml", CanonicalFile("<Filename>B.zqt</Filename>", "ppl"));
  // Both canonical files use the default path of CanonicalFile with the tree ppl, which makes
  // their entries collide at People\Sedan.
  WriteWholeFile(c.Files() / "a.xml", CanonicalFile("<Filename>A.zqt</Filename>", "ppl"));
  ASSERT_EQ(c.Load(), SymbolUtil::kSymbolOk);
  // Each later symbol has a metadata name, at least that of its own file, and therefore replaces
  // the earlier one: Old.zqt, then A.zqt, then B.zqt.
  EXPECT_EQ(c.dictionary.GetSymbolInfo("FDX\\Coll\\Street\\Layer\\People\\Sedan")->GetSymbolName(), "B.zqt");

  // Converting: the first entry stays and the load fails with 9.
  Catalogue converting;
  converting.ReadBoth();
  // Together with the canonical reading set by ReadBoth, this turns on convert mode.
  converting.Config().SetDictWritesComposite(true);
  WriteWholeFile(converting.Trees() / "tree.xml", kTreeFile);
  WriteWholeFile(converting.Files() / "B.xml", CanonicalFile("<Filename>B.zqt</Filename>", "ppl"));
  WriteWholeFile(converting.Files() / "a.xml", CanonicalFile("<Filename>A.zqt</Filename>", "ppl"));
  EXPECT_EQ(converting.Load(), SymbolUtil::kSymbolConvertFailed);
  // a.xml comes first in the list, so its symbol holds the path and that of B.xml is refused as a
  // duplicate.
  EXPECT_EQ(converting.dictionary.GetSymbolInfo("FDX\\Coll\\Street\\Layer\\People\\Sedan")->GetSymbolName(), "A.zqt");
  // The same collision is counted twice: AddSymbols counts the refused path, and the load then
  // counts B.xml as a file that failed.
  EXPECT_EQ(converting.dictionary.GetSymbolsFailed(), 2) << "the refused path and its file";
}

// Loading again starts the symbol count afresh but lets the file count go on. Just Reset brings
// the file count back to zero.
TEST(CatalogueLoad, ResetAloneClearsTheFileCount)
{
  Catalogue c;
  c.ReadBoth();
  WriteWholeFile(c.Composite(), CompositeFile(CompositeSymbol("<Filename>A</Filename><MetadataFilename>a"
                                                              "</MetadataFilename>",
                                                              "<SymbolPath>A\\B\\D\\L\\G\\A</SymbolPath>")));
  c.Load();
  // A second load straight on the dictionary, after the one that Initialize made in the line
  // above.
  c.dictionary.Load();
  // The composite file was read twice and counts each time, which gives 1 + 1 = 2. The symbol
  // count is 1, where a running total would be 2.
  EXPECT_EQ(c.dictionary.GetFilesParsed(), 2);
  EXPECT_EQ(c.dictionary.GetSymbolsParsed(), 1);
  c.dictionary.Reset();
  EXPECT_EQ(c.dictionary.GetFilesParsed(), 0);
}

}  // namespace
