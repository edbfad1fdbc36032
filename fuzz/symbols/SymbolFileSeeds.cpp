// The lists find their file through the context; this one holds the scratch folder.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "symbols/files/CDomainPathMetricDictionary.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/files/CSymbolFilterDictionary.h"
#include "symbols/files/ISymbolFileContext.h"

#include <filesystem>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace seeds {

namespace {

// Produces starting inputs for the harnesses that read the symbol library's files: configuration,
// filter lists, usage metrics, catalogues, trees and sort tables. Well-formed files are mostly
// written by the library's own classes, each working in a folder that WrittenLibraryFile hands to
// a lambda. The rest are XML literals with shapes such as missing values, repeated names and text
// where a number belongs. The context class serves the filter list alone: it gives one folder for
// both folder queries, and it reports an empty list path even after one has been set.
class SeedSymbolContext : public ISymbolFileContext {
public:
  explicit SeedSymbolContext(std::string folder) : m_folder(std::move(folder)) {}
  std::string GetUserFolder() const override { return m_folder; }
  std::string GetConfigInFolder() const override { return m_folder; }
  std::string GetLanguage() const override { return "en"; }
  std::string GetFilterPath(SymbolUtil::SymbolFilterType) const override { return {}; }
  void SetFilterPath(SymbolUtil::SymbolFilterType, const std::string&) override {}

private:
  std::string m_folder;
};

}  // namespace

void WriteSymbolFileSeeds()
{
  // The lambda never calls Save, so this seed relies on the constructor leaving a file of defaults
  // in the folder.
  Put("symbol_config", "defaults.xml",
      WrittenLibraryFile("SymbolConfig.xml", [](const std::string& folder) { CSymbolConfig config(folder); }));
  Put("symbol_config", "developer.xml", WrittenLibraryFile("SymbolConfig.xml", [](const std::string& folder) {
        CSymbolConfig config(folder);
        config.SetDeveloperMode(true);
        config.SetSymbolFolderIn("/data/symbols in");
        config.SetSymbolFolderOut("/data/symbols out");
        config.SetDictLogsVerbose(true);
        config.SetAggregateViewType(CSymbolConfig::kViewMatching, false);
        // A negative count, so that the sign reaches the file and the reader meets it there.
        config.SetMaxRecentSymbols(-3);
        config.Save();
      }));
  // SearchOptions stands before AggregateViewOptions and Matching before All. Booleans come as
  // "TRUE", "0" and "True", one count is the text "abc" and the other is an empty element.
  Put("symbol_config", "out-of-order.xml",
      "<Config><SearchOptions><MatchCase>TRUE</MatchCase></SearchOptions><AggregateViewOptions><Matching>0"
      "</Matching><All>True</All></AggregateViewOptions><MiscellaneousOptions><MaxRecentSymbols>abc"
      "</MaxRecentSymbols><MaxFrequentSymbols/></MiscellaneousOptions></Config>");

  Put("symbol_filter", "favorites.xml", WrittenLibraryFile("SymbolFavorites.xml", [](const std::string& folder) {
        SeedSymbolContext context(folder);
        CSymbolFilterDictionary list(SymbolUtil::kFilterFavorites);
        // The list gets its folder from the context, so this comes before Save. The context is
        // declared first and therefore outlives the list.
        list.Initialize(context);
        // The second name holds characters that XML must escape (&, < and >), and the third is
        // empty.
        for (const char* name : {"App\\Col\\Dia\\Lay\\Car", "App\\Col\\Dia\\Lay\\Bus & <Coach>", ""})
          list.AddFilter(name);
        list.Save();
      }));
  // The root has another name, "a" is listed twice around an empty Filter, and a second FilterList
  // holds "b".
  Put("symbol_filter", "two-lists.xml",
      "<Other><FilterList><Filter>a</Filter><Filter/><Filter>a</Filter></FilterList><FilterList><Filter>b</Filter>"
      "</FilterList></Other>");

  Put("symbol_metrics", "metrics.xml", WrittenLibraryFile("SymbolMetrics.xml", [](const std::string& folder) {
        CDomainPathMetricDictionary metrics;
        // Unlike the filter list, the metrics take the full path of their file, not a context.
        metrics.Initialize((fs::path(folder) / "SymbolMetrics.xml").string());
        metrics.AddToValue("App\\Col\\Dia\\Lay\\Car\\UseCount", 3);
        // 4294967295 is 2^32 - 1, the largest value an unsigned 32-bit number holds.
        metrics.SetValue("App\\Col\\Dia\\Lay\\Car\\LastUseTime", 4294967295u);
        metrics.Save();
      }));
  // The first entry has a path but no value, the second a value but an empty path, and the third
  // repeats the first path with the text "abc" as its value.
  Put("symbol_metrics", "odd-entries.xml",
      "<Metrics><DomainPathMetricList><DomainPathMetric><Path>A\\UseCount</Path></DomainPathMetric>"
      "<DomainPathMetric><Path/><Value>5</Value></DomainPathMetric><DomainPathMetric><Path>A\\UseCount</Path>"
      "<Value>abc</Value></DomainPathMetric></DomainPathMetricList></Metrics>");

  // Sedan names Van as both its previous and its next ring file, while Van names only a previous
  // one, so the ring is closed from one side. Sedan also lies under two paths, and the last Symbol
  // is empty.
  Put("symbol_composite", "catalogue.xml",
      "<SymbolCollection><SymbolList><Symbol><Filename>Sedan.zqt</Filename><MetadataFilename>sedan.xml"
      "</MetadataFilename><Type>command</Type><Command>PATTERN</Command><SortWeight>4</SortWeight><RingOrder>1"
      "</RingOrder><RingOnly>0</RingOnly><RingFilenamePrev>Van.zqt</RingFilenamePrev><RingFilenameNext>Van.zqt"
      "</RingFilenameNext><Description>A car</Description><Text/><KeywordList><Keyword>car</Keyword></KeywordList>"
      "<SymbolPathList><SymbolPath>FDX\\Coll\\Street\\Layer\\Cars\\Sedan</SymbolPath><SymbolPath>"
      "FDX\\Favs\\Street\\Layer\\Mine\\Sedan</SymbolPath></SymbolPathList></Symbol><Symbol><Filename>"
      "Van.zqt</Filename><RingFilenamePrev>Sedan.zqt</RingFilenamePrev><SymbolPathList><SymbolPath>"
      "FDX\\Coll\\Street\\Layer\\Cars\\Van</SymbolPath></SymbolPathList></Symbol><Symbol/></SymbolList>"
      "</SymbolCollection>");
  // Two numbers are negative, and 99999999999 is above 4294967295, so it does not fit in 32 bits.
  Put("symbol_composite", "wide-numbers.xml",
      "<SymbolCollection><SymbolList><Symbol><Filename>a</Filename><SortWeight>-5</SortWeight><ResizeDelta>-7"
      "</ResizeDelta><UnitLabel>99999999999</UnitLabel><SymbolPathList><SymbolPath>A\\B\\C\\D\\E\\a</SymbolPath>"
      "</SymbolPathList></Symbol></SymbolList></SymbolCollection>");
  // The first Instance leaves everything to InstanceDefaults. The second replaces collection, tree
  // and name, giving the name as plain text without LocText, and the third names only a tree.
  Put("symbol_canonical", "symbol.xml",
      "<Symbol><Filename>Sedan.zqt</Filename><Type>command</Type><Command>X</Command><SortWeight>2</SortWeight>"
      "<Description><LocText>A car</LocText></Description><KeywordList><Keyword>car</Keyword></KeywordList>"
      "<InstanceDefaults><Collection>Coll</Collection><Diagram>Street</Diagram><Layer>Layer</Layer><Tree>veh/car"
      "</Tree><Name><LocText>Sedan</LocText></Name></InstanceDefaults><InstanceList><Instance App=\"FDX\"/>"
      "<Instance App=\"\"><Collection>Mine</Collection><Tree>str</Tree><Name>Coupe</Name></Instance><Instance "
      "App=\"X\"><Tree>none</Tree></Instance></InstanceList></Symbol>");
  // Collection, diagram, layer, name and one App are each a single backslash, the character that
  // separates the levels of a symbol path.
  Put("symbol_canonical", "backslash-levels.xml",
      "<Symbol><Filename>A</Filename><InstanceDefaults><Collection>\\</Collection>"
      "<Diagram>\\</Diagram><Layer>\\</Layer><Tree>veh</Tree><Name><LocText>\\</LocText></Name>"
      "</InstanceDefaults><InstanceList><Instance App=\"\\\"><Layer>L</Layer></Instance></InstanceList></Symbol>");
  // A ring order is given without a previous or next ring file, and there is no InstanceList.
  Put("symbol_canonical", "ring-error.xml",
      "<Symbol><Filename>A</Filename><RingOrder>3</RingOrder><InstanceDefaults/></Symbol>");
  // Two top nodes share the id "veh". The first label of an id path stays, so "Vehicles" holds
  // against "Other". The last node has an empty label.
  Put("symbol_tree", "tree.xml",
      "<symbolTree><tree><node id=\"veh\" label=\"Vehicles\"><node id=\"car\" label=\"Cars\"><leaf id=\"s\" "
      "label=\"Small\"/></node></node><node id=\"veh\" label=\"Other\"/><node id=\"str\" label=\"\"/></tree>"
      "</symbolTree>");

  // Vehicles appears twice at the top, with weights "10" and "12abc". Below the first lie a zero
  // and a negative weight, and a Domain without a name that still has a named child.
  Put("symbol_sort", "domains.xml",
      "<SymbolSort><Domain Name=\"Vehicles\" Weight=\"10\"><Domain Name=\"Cars\" Weight=\"0\">"
      "<Domain Name=\"Sedan\" Weight=\"-1\"/></Domain><Domain Weight=\"5\"><Domain Name=\"Hidden\" "
      "Weight=\"7\"/></Domain></Domain><Domain Name=\"Vehicles\" Weight=\"12abc\"/></SymbolSort>");
}

}  // namespace seeds
