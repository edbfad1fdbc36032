// The template library's files: template icons, its settings, favourites and sort files, its cache
// database and template metadata.

#include "afx/CArchive.h"
#include "casebook/storage/CCasebookDocHdr.h"
#include "drawing/drawings/kDrawing.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "geometry/kDgmScale.h"
#include "markup/Base64.h"
#include "sqlite/SqliteDatabase.h"
#include "templates/files/CTemplateConfig.h"
#include "templates/library/CTemplateContext.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/records/TemplateFileMetadata.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace seeds {

namespace {

// The icons drawings write for the template cache, as BMP files, plain and mirrored.
void TemplateIconSeeds()
{
  kDrawing drawing("Scene 1", kDgmScale());
  // The icon is rendered before its Base64 text is asked for below.
  drawing.Exec_RenderIcon();
  // Decoded back to the BMP bytes, because the harness encodes its input to Base64 itself.
  const std::optional<std::string> bmp = markup::DecodeBase64(drawing.Qry_IconBase64());
  // Stops on text that is not Base64 and on an empty picture alike, so neither becomes a seed.
  if (!bmp || bmp->empty())
    throw std::runtime_error("cannot render a template icon");
  // The harness tests the lowest bit of the first byte: 0 asks for the plain form and 1 for the
  // mirrored one. The picture bytes after it are the same in both seeds.
  Put("template_icon", "drawing-icon", '\0' + *bmp);
  Put("template_icon", "drawing-icon-mirrored", '\1' + *bmp);
}

void TemplateFileSeeds()
{
  // Nothing is saved explicitly; the file of defaults has to come from the constructor.
  Put("template_config", "defaults.xml",
      WrittenLibraryFile("TemplateConfig.xml", [](const std::string& folder) { CTemplateConfig config(folder); }));
  Put("template_config", "developer.xml", WrittenLibraryFile("TemplateConfig.xml", [](const std::string& folder) {
        CTemplateConfig config(folder);
        // The two dictionary options set next are kept in the file only in developer mode. Without
        // it they would read back as false and true, the opposite of what is set here.
        config.SetDeveloperMode(true);
        config.SetDictInConvertMode(true);
        config.SetDictFiltersBeforePrimary(false);
        config.SetAggregateViewType(CTemplateConfig::kViewMatching, false);
        config.SetTreeViewType(CTemplateConfig::TemplateTreeViewType{1});
        config.SetMaxRecentTemplates(-3);
        config.Save();
      }));
  // Verbose logging is on in this file, yet the harness expects it off once the configuration has
  // been written and read again, since that option is not kept.
  Put("template_config", "matching-only.xml",
      "<Config><AggregateViewOptions><Matching>0</Matching></AggregateViewOptions><SearchOptions/>"
      "<DictionaryOptions><DictLogsVerbose>TRUE</DictLogsVerbose></DictionaryOptions><MiscellaneousOptions/>"
      "</Config>");
  // Sections and views are out of order, one count is "abc", the other is empty, and the tree view
  // type is 7.
  Put("template_config", "out-of-order.xml",
      "<Config><SearchOptions><MatchCase>TRUE</MatchCase></SearchOptions><AggregateViewOptions><Search>false"
      "</Search><All>True</All></AggregateViewOptions><MiscellaneousOptions><MaxRecentTemplates>abc"
      "</MaxRecentTemplates><MaxFrequentTemplates/><TreeViewType>7</TreeViewType></MiscellaneousOptions></Config>");
  Put("template_config", "other-root.xml",
      "<Settings><SearchOptions><MatchWord>1</MatchWord></SearchOptions></Settings>");
  // The two paths differ only in the case of their first letter, which shows whether the list
  // treats them as one or two.
  Put("template_filter", "favorites.xml",
      "<?xml version=\"1.0\" "
      "encoding=\"UTF-8\"?>\r\n<TemplateFilter>\r\n\t<FilterList>\r\n\t\t<Filter>Custom\\Incident\\Roads\\Label1</"
      "Filter>\r\n\t\t<Filter>custom\\Incident\\Roads\\Label1</Filter>\r\n\t</FilterList>\r\n</TemplateFilter>\r\n");
  // Another root name, an empty Filter, and a path repeated with a different one in between.
  Put("template_filter", "other-root.xml",
      "<Favs><FilterList><Filter>A\\B\\C\\D</Filter><Filter/><Filter>A\\B\\C\\E</Filter><Filter>A\\B\\C\\D</Filter></"
      "FilterList></Favs>");
  // The Filter lies directly under the root, with no FilterList around it.
  Put("template_filter", "no-list.xml", "<TemplateFilter><Filter>A</Filter></TemplateFilter>");
  // Custom is given the weights 10 and 20, a Domain without a name holds a named one, and the last
  // two weights are "-3" and "0abc".
  Put("template_sort", "domains.xml",
      "<TemplateSort><Domain Name=\"Custom\" Weight=\"10\"><Domain Name=\"Incident\" Weight=\"5\"/></Domain><Domain "
      "Name=\"Custom\" Weight=\"20\"/><Domain Weight=\"4\"><Domain Name=\"Inner\" Weight=\"5\"/></Domain><Domain "
      "Name=\"Neg\" Weight=\"-3\"><Domain Name=\"Zero\" Weight=\"0abc\"/></Domain></TemplateSort>");
  // The same kind of table written with nested elements instead of attributes. Vehicle has no
  // weight, and the last specifier has a weight but no domain.
  Put("template_sort", "specifiers.xml",
      "<TemplateSort><SortSpecifierList><SortSpecifier><Domain>Custom</Domain><SortWeight>10</"
      "SortWeight><SortSpecifierList><SortSpecifier><Domain>Incident</Domain><SortWeight>5</SortWeight></"
      "SortSpecifier><SortSpecifier><Domain>Vehicle</Domain></SortSpecifier></SortSpecifierList></"
      "SortSpecifier><SortSpecifier><SortWeight>7</SortWeight></SortSpecifier></SortSpecifierList></TemplateSort>");
}

// A cache written by the catalogue itself, on small pages so that the seed stays small.
std::string WrittenTemplateDatabase(const std::function<void(CTemplateDictionary&, SqliteDatabase&)>& fill)
{
  return WrittenLibraryFile("data/System/Templates/Templates.db", [&fill](const std::string& folder) {
    const fs::path root(folder);
    // SQLite creates a missing database file but not the folders above it, so Open would fail
    // without them.
    fs::create_directories(root / "data" / "System" / "Templates");
    auto context = std::make_shared<CTemplateContext>();
    // The data folder must be "data" under the root: the database then lies at the relative path
    // named to WrittenLibraryFile above.
    context->Initialize({(root / "Templates").string()}, "en", (root / "program").string(), (root / "data").string(),
                        (root / "user").string());
    CTemplateDictionary dictionary;
    dictionary.SetContext(context);
    SqliteDatabase db;
    db.Open(dictionary.GetDatabasePath());
    // SQLite applies a new page size only while the database is still empty, so this must run
    // before the tables are created. Each table takes at least one page, and 512 bytes is the
    // smallest size allowed.
    db.ExecDml("PRAGMA page_size = 512;");
    // Creates the tables that the fill function's inserts need.
    dictionary.VerifyDBExists(db);
    fill(dictionary, db);
    db.Close();
  });
}

void TemplateDatabaseSeeds()
{
  // The fill function does nothing, so this database holds the tables without any template
  // records.
  Put("template_database", "empty.db", WrittenTemplateDatabase([](CTemplateDictionary&, SqliteDatabase&) {}));
  Put("template_database", "templates.db",
      WrittenTemplateDatabase([](CTemplateDictionary& dictionary, SqliteDatabase& db) {
        auto first = std::make_shared<CTemplateInfo>("Streets\\Incident\\Crossings\\Four way");
        first->SetFilepath("/templates/Four way.pwdt");
        first->SetLabel("Four way");
        first->SetDescription("A crossing of two roads");
        first->AddKeyword("road");
        first->AddKeyword("cross");
        first->SetImage("iVBORw0KGgo=");
        first->SetFavorite(true);
        first->SetUseCount(3);
        // 4000000000 is above 2147483647, the signed 32-bit maximum, but fits in an unsigned
        // 32-bit number.
        first->SetLastUseTime(4000000000u);
        dictionary.SaveToDB(first, &db);
        auto second = std::make_shared<CTemplateInfo>("Rooms\\Plan\\Kitchens\\Galley");
        // The apostrophe would end an SQL text literal if it were not escaped or bound, and the
        // extension is in capitals. The other fields keep their initial values.
        second->SetFilepath("/templates/O'Brien's galley.PWDT");
        dictionary.SaveToDB(second, &db);
        // Written as plain SQL to store what the record's setters would not: 4294967303 is 2^32 +
        // 7, so cutting it to 32 bits would leave 7. The columns not named get their defaults,
        // which are null unless the table says otherwise.
        db.ExecDml(
            "insert into Template (filepath, lastUseTime, modifiedTime) values ('/templates/nulls.pwdt', "
            "4294967303, -1);insert into Settings values (1, 1700000000);");
      }));
}

// Template metadata for each reader of the metadata harness: a first byte picks the reader.
void TemplateMetadataSeeds()
{
  const std::string full =
      "<Template><Collection>Streets</Collection><Diagram>Incident</Diagram><Group>Example</Group><Filename>a.pwdt"
      "</Filename><Description>Two roads</Description><Label>a</Label><KeywordList><Keyword>road</Keyword><Keyword>"
      "cross</Keyword></KeywordList></Template>";
  // Group comes before Diagram, and the file name, label, description and keywords are missing.
  const std::string outOfOrder = "<Template><Collection>C</Collection><Group>G</Group><Diagram>D</Diagram></Template>";
  // The zero byte is built with a count because the literal "\0" would convert to an empty string,
  // and the reader byte would be lost.
  Put("template_metadata", "set-full", std::string(1, '\0') + full);
  Put("template_metadata", "set-out-of-order", std::string(1, '\0') + outOfOrder);
  Put("template_metadata", "set-default", std::string(1, '\0') + TemplateFileMetadata::kDefaultMetadata);
  Put("template_metadata", "parse-full", std::string(1, '\1') + full);
  // Reader 2 gets a list of two templates, the second with nothing but a collection.
  Put("template_metadata", "composite",
      std::string(1, '\2') + "<Root><TemplateList>" + full + "<Template><Collection>C</Collection></Template>" +
          "</TemplateList></Root>");
  // The path equals the one the harness passes to TemplateTranslations::Apply, so the entry
  // belongs to the record being translated.
  Put("template_metadata", "translations",
      std::string(1, '\3') +
          "<Translations><T path=\"Streets\\Incident\\Example\\a\"><Group>Beispiel</Group>"
          "<Label>A</Label><Description>d</Description></T></Translations>");
  // Each header version is paired with a different text: 156 with the full metadata, 155 with the
  // out-of-order one and 153 with none.
  for (const auto& [name, fileVersion, fileText] :
       {std::tuple{"file-156", 156, full}, std::tuple{"file-155", 155, outOfOrder},
        std::tuple{"file-153", 153, std::string()}})
  {
    // Not every compiler this builds with lets a lambda capture structured bindings: it captures these.
    const int version = fileVersion;
    const std::string& text = fileText;
    const std::vector<std::uint8_t> bytes = Archived([&](CArchive& ar) {
      CCasebookDocHdr header(static_cast<BYTE>(version), "Moravel", "6.0.1.23", 0);
      // The text must be set before Write, which puts the header into the archive.
      header.SetExtraText(text);
      header.Write(ar);
      const char rest[] = "document data";
      // Stands in for the document that follows the header. The size counts the terminating zero,
      // so 14 bytes are written for 13 characters.
      ar.Write(rest, sizeof rest);
    });
    // 4 % 5 is 4, the harness's default case, which writes the remaining bytes to a file and loads
    // the template from it.
    std::string seed(1, '\4');
    seed.append(bytes.begin(), bytes.end());
    Put("template_metadata", name, seed);
  }
}

}  // namespace

void WriteTemplateSeeds()
{
  // This step throws if no icon can be rendered. Nothing here catches it, so the seeds below are
  // then not written.
  TemplateIconSeeds();
  TemplateFileSeeds();
  TemplateDatabaseSeeds();
  TemplateMetadataSeeds();
}

}  // namespace seeds
