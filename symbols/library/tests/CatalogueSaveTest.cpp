/*
 * Checks how a symbol dictionary is written to disk and read back. Some tests compare a saved file
 * with exact expected text built by helper functions; others load the result into a second
 * dictionary through the same context. Two kinds of state run through the cases: the modified
 * marks, which a successful composite save clears on the dictionary and a failed one leaves set,
 * and folder permissions, which are withdrawn to make a save fail. Single-symbol files, reloads,
 * the save on destruction and the choice between an installed catalogue and the user's copy are
 * covered too.
 */
#include "core/base/Log.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/library/SymbolDictSaveType.h"
#include "symbols/library/SymbolResult.h"
#include "symbols/library/tests/CatalogueFixtures.h"
#include "symbols/records/CSymbol.h"
#include "symbols/records/CSymbolInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/Unprivileged.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace catalogue_fixtures;

// The composite file as written: the declaration, then one element a line, a tab per level, CR LF.
std::string CompositeText(const std::vector<std::string>& symbols)
{
  // An empty list is written as one self-closing element, not as an opening and a closing tag. The
  // symbol texts are joined as given, so the caller passes them in the order expected in the file.
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SymbolCollection>\r\n";
  if (symbols.empty())
    return text + "\t<SymbolList />\r\n</SymbolCollection>\r\n";
  text += "\t<SymbolList>\r\n";
  for (const std::string& symbol : symbols)
    text += symbol;
  return text + "\t</SymbolList>\r\n</SymbolCollection>\r\n";
}

// A "Symbol" element of a plain symbol as the composite file holds it, with its paths.
std::string PlainSymbolText(const std::string& filename, const std::vector<std::string>& paths)
{
  // Spells out the defaults of a symbol on which nothing was set: sort weight 1, ring order 0, and
  // empty elements for the ring neighbours, description, text and keywords. Fields such as Command
  // or ResizeDelta have no element at all when unset. The metadata name is the whole file name
  // plus ".xml", so S.zqt gives S.zqt.xml.
  std::string text = "\t\t<Symbol>\r\n\t\t\t<Filename>" + filename + "</Filename>\r\n\t\t\t<MetadataFilename>" +
                     filename + ".xml</MetadataFilename>\r\n\t\t\t<Type>symbol</Type>\r\n" +
                     "\t\t\t<SortWeight>1</SortWeight>\r\n\t\t\t<RingOrder>0</RingOrder>\r\n" +
                     "\t\t\t<RingOnly>0</RingOnly>\r\n\t\t\t<RingFilenamePrev />\r\n\t\t\t<RingFilenameNext />\r\n" +
                     "\t\t\t<Description />\r\n\t\t\t<Text />\r\n\t\t\t<KeywordList />\r\n\t\t\t<SymbolPathList>\r\n";
  for (const std::string& path : paths)
    text += "\t\t\t\t<SymbolPath>" + path + "</SymbolPath>\r\n";
  return text + "\t\t\t</SymbolPathList>\r\n\t\t</Symbol>\r\n";
}

TEST(CatalogueSave, CompositeFileEdgeCases)
{
  struct Case {
    const char* name;
    // Fills a catalogue made afresh for the case; the field after it holds the element texts
    // expected in the file, in file order.
    std::function<void(HandCatalogue&)> fill;
    std::vector<std::string> symbols;
  };
  const Case cases[] = {
      {"one symbol under two paths is one element with its paths in ascending order",
       [](HandCatalogue& c) {
         // Added in descending order, so the ascending order in the file cannot come from the
         // order of adding.
         c.Add("S.zqt", {"A\\C\\D\\L\\Z\\S", "A\\B\\D\\L\\G\\S"});
       },
       {PlainSymbolText("S.zqt", {"A\\B\\D\\L\\G\\S", "A\\C\\D\\L\\Z\\S"})}},
      {"symbols in the byte order of their file names: upper case first",
       [](HandCatalogue& c) {
         // 'B' is 0x42 and 'a' is 0x61, so B.zqt is written first. By path, or by order of adding,
         // a.zqt would lead, so the case also shows that the file name decides.
         c.Add("a.zqt", {"A\\B\\D\\L\\G\\First"});
         c.Add("B.zqt", {"A\\B\\D\\L\\G\\Second"});
       },
       {PlainSymbolText("B.zqt", {"A\\B\\D\\L\\G\\Second"}), PlainSymbolText("a.zqt", {"A\\B\\D\\L\\G\\First"})}},
      {"only dynamic symbols: an empty list",
       [](HandCatalogue& c) { c.Add("D.zqt", {"A\\B\\D\\L\\G\\D"})->SetDynamic(true); },
       {}},
      {"a dynamic symbol beside a plain one is left out",
       [](HandCatalogue& c) {
         // Leaving out dynamic symbols is not the same as having none: with only dynamic ones, as
         // in the case before, the save still writes a file with an empty list, whereas
         // RefusedSaves shows that a dictionary without symbols writes no file.
         c.Add("D.zqt", {"A\\B\\D\\L\\G\\D"})->SetDynamic(true);
         c.Add("P.zqt", {"A\\B\\D\\L\\G\\P"});
       },
       {PlainSymbolText("P.zqt", {"A\\B\\D\\L\\G\\P"})}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    HandCatalogue c;
    test.fill(c);
    // Set by hand so that the check after the save proves that the save cleared it.
    c.dictionary.SetModified(true);
    const LogCapture log;
    EXPECT_EQ(c.dictionary.Save(SymbolUtil::kSaveComposite), SymbolUtil::kSymbolOk);
    EXPECT_EQ(c.Written(), CompositeText(test.symbols));
    EXPECT_FALSE(c.dictionary.IsModified());
    EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogInfo)),
              std::vector<std::string>{"Wrote new SymbolMetadata file: " + c.CompositeOut().string()});
  }
}

TEST(CatalogueSave, EveryChildOfASymbolInItsPlace)
{
  HandCatalogue c;
  const auto symbol = c.Add("Cmd.zqt", {"A\\B\\D\\L\\G\\Cmd"}, "cmd.xml");
  symbol->SetType("command");
  symbol->SetCommand("PATTERN");
  symbol->SetSubCommand("7");
  symbol->SetCommandType("fill");
  symbol->SetSortWeight(12);
  symbol->SetRingOrder(-2);
  symbol->SetRingOnly(true);
  // Only the next neighbour is set. The previous one must still appear, as an empty element,
  // because the ring elements are written whether or not they have a value.
  symbol->SetRingFileNext("Next.zqt");
  symbol->SetResizeDelta(3);
  symbol->SetUnitLabel(9);
  symbol->SetDescription("Fill & <paint>");
  symbol->SetSymbolText("T");
  symbol->SetPropBarProfName("Profile");
  symbol->SetPropBarLabelText("Label");
  // Added in reverse order; the file lists keywords in ascending order.
  symbol->AddKeyword("zeta");
  symbol->AddKeyword("alpha");
  // The comparison is of the whole text, so it fixes the order of the elements as well as their
  // values: the ampersand and angle brackets of the description are escaped, the flag is written
  // as 1, and the ring order keeps its minus sign.
  ASSERT_EQ(c.dictionary.SaveComposite(), SymbolUtil::kSymbolOk);
  EXPECT_EQ(c.Written(), CompositeText({"\t\t<Symbol>\r\n"
                                        "\t\t\t<Filename>Cmd.zqt</Filename>\r\n"
                                        "\t\t\t<MetadataFilename>cmd.xml</MetadataFilename>\r\n"
                                        "\t\t\t<Type>command</Type>\r\n"
                                        "\t\t\t<Command>PATTERN</Command>\r\n"
                                        "\t\t\t<SubCommand>7</SubCommand>\r\n"
                                        "\t\t\t<CommandType>fill</CommandType>\r\n"
                                        "\t\t\t<SortWeight>12</SortWeight>\r\n"
                                        "\t\t\t<RingOrder>-2</RingOrder>\r\n"
                                        "\t\t\t<RingOnly>1</RingOnly>\r\n"
                                        "\t\t\t<RingFilenamePrev />\r\n"
                                        "\t\t\t<RingFilenameNext>Next.zqt</RingFilenameNext>\r\n"
                                        "\t\t\t<ResizeDelta>3</ResizeDelta>\r\n"
                                        "\t\t\t<UnitLabel>9</UnitLabel>\r\n"
                                        "\t\t\t<Description>Fill &amp; &lt;paint&gt;</Description>\r\n"
                                        "\t\t\t<Text>T</Text>\r\n"
                                        "\t\t\t<PropBarProfileName>Profile</PropBarProfileName>\r\n"
                                        "\t\t\t<PropBarLabelText>Label</PropBarLabelText>\r\n"
                                        "\t\t\t<KeywordList>\r\n"
                                        "\t\t\t\t<Keyword>alpha</Keyword>\r\n"
                                        "\t\t\t\t<Keyword>zeta</Keyword>\r\n"
                                        "\t\t\t</KeywordList>\r\n"
                                        "\t\t\t<SymbolPathList>\r\n"
                                        "\t\t\t\t<SymbolPath>A\\B\\D\\L\\G\\Cmd</SymbolPath>\r\n"
                                        "\t\t\t</SymbolPathList>\r\n"
                                        "\t\t</Symbol>\r\n"}));
}

TEST(CatalogueSave, RefusedSaves)
{
  HandCatalogue c;
  const LogCapture log;
  // Having nothing to save counts as success: the status is Ok, a warning is logged and no file
  // appears. Callers cannot tell from the status alone that a file was written.
  EXPECT_EQ(c.dictionary.Save(SymbolUtil::kSaveComposite), SymbolUtil::kSymbolOk) << "an empty catalogue";
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogWarning)),
            std::vector<std::string>{"Unable to save empty dictionary"});
  EXPECT_FALSE(fs::exists(c.CompositeOut()));

  c.Add("S.zqt", {"A\\B\\D\\L\\G\\S"});
  c.dictionary.SetModified(true);
  // An unknown save type is an error, unlike the empty dictionary above. It must leave the
  // modified mark set, or the change would look saved when nothing was written.
  EXPECT_EQ(c.dictionary.Save(2), SymbolUtil::kSymbolBadSaveType);
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)),
            std::vector<std::string>{"Invalid dictionary SaveType: 2"});
  EXPECT_TRUE(c.dictionary.IsModified());
  EXPECT_FALSE(fs::exists(c.CompositeOut()));
}

TEST(CatalogueSave, ARoundTripKeepsEveryRecord)
{
  Catalogue first;
  WriteFixtureTree(first);
  WriteWholeFile(first.Files() / "Fill.xml",
                 CanonicalFile("<Filename>Fill.zqt</Filename><Type>command</Type><Command>PATTERN</Command>"
                               "<SubCommand>3</SubCommand><CommandType>fill</CommandType>"
                               "<PropBarProfileName>Prof</PropBarProfileName>",
                               "ppl", "<Name><LocText>Fill</LocText></Name>"));
  ASSERT_EQ(first.Load(), SymbolUtil::kSymbolOk);
  // Loading the separate canonical files leaves the dictionary modified, and the composite save
  // then clears the mark.
  ASSERT_TRUE(first.dictionary.IsModified());
  ASSERT_EQ(first.dictionary.SaveComposite(), SymbolUtil::kSymbolOk);
  EXPECT_FALSE(first.dictionary.IsModified());

  // Only the composite file is read the second time.
  first.Config().SetDictReadsCanonical(false);
  CSymbolDictionary second;
  ASSERT_EQ(second.Initialize(first.context), SymbolUtil::kSymbolOk);
  // Equal key lists must be established first: the loop looks up each path of the first dictionary
  // in the second and uses the result without a check.
  ASSERT_EQ(Keys(second), Keys(first.dictionary));
  for (const auto& [path, before] : first.dictionary.GetSymbolMap()) {
    SCOPED_TRACE(path);
    const auto after = second.GetSymbolInfo(path);
    // The command fields and the property bar name are compared one by one as well, so the test
    // does not depend on the text form including them.
    EXPECT_EQ(after->GetSymbol()->ToString(), before->GetSymbol()->ToString());
    EXPECT_EQ(after->GetCommand(), before->GetCommand());
    EXPECT_EQ(after->GetSubCommand(), before->GetSubCommand());
    EXPECT_EQ(after->GetCommandType(), before->GetCommandType());
    EXPECT_EQ(after->GetSymbol()->GetPropBarProfName(), before->GetSymbol()->GetPropBarProfName());
  }
  // The symbol from Fill.xml, whose group "ppl" and name "Fill" have become the last two parts of
  // this path. Its values are checked against literals, since the loop above would also pass if
  // both dictionaries had lost them.
  const auto fill = second.GetSymbolInfo("FDX\\Coll\\Street\\Layer\\People\\Fill");
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill->GetCommand(), "PATTERN");
  EXPECT_EQ(fill->GetSymbol()->GetPropBarProfName(), "Prof");
  // Compares the symbol objects themselves, not their contents. Two equal copies would fail, and
  // with them a change made under one path would not show under the other.
  EXPECT_EQ(second.GetSymbolInfo("FDX\\Coll\\Street\\Layer\\Cars\\Sedan")->GetSymbol(),
            second.GetSymbolInfo("FDX\\Favs\\Street\\Layer\\Mine\\Sedan")->GetSymbol())
      << "one symbol under two paths stays one symbol";
}

TEST(CatalogueSave, UnsignedFieldsAboveTheSignedRangeReadBackUnchanged)
{
  HandCatalogue c;
  const auto symbol = c.Add("Big.zqt", {"A\\B\\D\\L\\G\\Big"});
  // What a file's "-5" becomes once read.
  symbol->SetSortWeight(4294967291u);
  // 2147483648 is 2^31, one more than a signed 32-bit integer can hold, and 4294967295 is 2^32 -
  // 1. Passing through a signed type on the way out would turn them into negative numbers in the
  // file. The sort weight above is 2^32 - 5 for the same reason.
  symbol->SetResizeDelta(2147483648u);
  symbol->SetUnitLabel(4294967295u);
  ASSERT_EQ(c.dictionary.SaveComposite(), SymbolUtil::kSymbolOk);
  CSymbolDictionary again;
  ASSERT_EQ(again.Initialize(c.context), SymbolUtil::kSymbolOk);
  const auto read = again.GetSymbolInfo("A\\B\\D\\L\\G\\Big");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetSortWeight(), 4294967291u);
  EXPECT_EQ(read->GetResizeDelta(), 2147483648u);
  EXPECT_EQ(read->GetUnitLabel(), 4294967295u);
}

TEST(CatalogueSave, SymbolsTheLoadLeftOutStayInTheCompositeFile)
{
  Catalogue c;
  WriteFixtureTree(c);
  WriteWholeFile(c.Composite(),
                 CompositeFile(CompositeSymbol("<Filename>Sedan.zqt</Filename><MetadataFilename>sedan.xml"
                                               "</MetadataFilename>",
                                               "<SymbolPath>FDX\\Coll\\Street\\Layer\\Cars\\Sedan</SymbolPath>"
                                               "<SymbolPath>FDX\\Favs\\Street\\Layer\\Mine\\Sedan</SymbolPath>"
                                               "<SymbolPath>OTH\\Coll\\Street\\Layer\\Cars\\Sedan</SymbolPath>") +
                               CompositeSymbol("<Filename>Van.zqt</Filename><MetadataFilename>van.xml"
                                               "</MetadataFilename>",
                                               "<SymbolPath>FDX\\Coll\\Street\\Layer\\Cars\\Van</SymbolPath>")));
  // In ascending order, as Keys returns them. The load below keeps the first; the second is
  // excluded, the third lies in an inactive collection and the fourth belongs to another
  // application.
  const std::vector<std::string> offered = {
      "FDX\\Coll\\Street\\Layer\\Cars\\Sedan", "FDX\\Coll\\Street\\Layer\\Cars\\Van",
      "FDX\\Favs\\Street\\Layer\\Mine\\Sedan", "OTH\\Coll\\Street\\Layer\\Cars\\Sedan"};
  c.Config().SetDictReadsCanonical(false);
  // Makes the load drop paths of applications other than the one set on the next line, which is
  // what removes the OTH path.
  c.Config().SetDictFiltersBeforePrimary(true);
  c.context->SetApplication("FDX");
  c.context->AddExcluded("FDX\\Coll\\Street\\Layer\\Cars\\Van");
  c.context->AddCollectionInactive("Favs");
  ASSERT_EQ(c.Load(), SymbolUtil::kSymbolOk);
  // Two of Sedan's three paths are dropped while the symbol itself stays, so the save has to put
  // back single paths of a kept symbol as well as Van, which was left out entirely.
  ASSERT_EQ(Keys(c.dictionary), std::vector<std::string>{offered[0]});
  c.dictionary.SetModified(true);
  ASSERT_EQ(c.dictionary.SaveComposite(), SymbolUtil::kSymbolOk);

  // Read back without any of the three reasons to leave a symbol out.
  c.context->RemoveExcluded(offered[1]);
  c.context->RemoveCollectionInactive("Favs");
  // The application stays "FDX" in the context; switching the filter off is what lets the OTH path
  // in again.
  c.Config().SetDictFiltersBeforePrimary(false);
  CSymbolDictionary again;
  ASSERT_EQ(again.Initialize(c.context), SymbolUtil::kSymbolOk);
  EXPECT_EQ(Keys(again), offered);
  EXPECT_EQ(again.GetSymbolInfo(offered[1])->GetMetadata(), "van.xml");
  // The path put back must rejoin the symbol it was taken from. Written as a second Sedan element,
  // it would have the right key but a separate symbol object.
  EXPECT_EQ(again.GetSymbolInfo(offered[3])->GetSymbol(), again.GetSymbolInfo(offered[0])->GetSymbol());
}

TEST(CatalogueSave, CanonicalFilesGoOnlyOnceTheCompositeFileIsWritten)
{
  Catalogue c;
  WriteFixtureTree(c);
  c.Config().SetDictDeletesCanonical(true);
  ASSERT_EQ(c.Load(), SymbolUtil::kSymbolOk);
  // The load only notes these files. They may go once the composite file holds their content, so a
  // save that fails must leave both the files and this list as they were.
  const std::vector<std::string> held = c.dictionary.GetCanonicalFilesToDelete();
  ASSERT_EQ(held.size(), 3u);
  const fs::path out = c.CompositeOut().parent_path();
  // The superuser can write to a folder whatever its permission bits say, so the refusal tested
  // here works only when running as an ordinary user.
  RunUnprivileged({c.folders.Root()}, [&] {
    // No file can be written in the folder of the user's copy.
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
    const LogCapture log;
    EXPECT_EQ(c.dictionary.SaveComposite(), SymbolUtil::kSymbolFileNotWritten);
    EXPECT_TRUE(c.dictionary.IsModified()) << "the next save tries again";
    const std::vector<std::string> errors = LogMessages(log.Text(), LogSeverityTag(kLogError));
    // Stops before errors[0] is read if nothing was logged. Inside the lambda, a failed ASSERT
    // returns from the lambda only, not from the test.
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a test for a prefix. The
    // parser's own wording between prefix and path is left open.
    EXPECT_EQ(errors[0].rfind("XML parser save error: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(" saving: " + c.CompositeOut().string()), std::string::npos) << errors[0];
    for (const std::string& file : held)
      EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(c.dictionary.GetCanonicalFilesToDelete(), held);

    // A reload after the failed save keeps the catalogue in memory.
    EXPECT_EQ(c.dictionary.Reload(), SymbolUtil::kSymbolFileNotWritten);
    EXPECT_EQ(c.dictionary.GetSymbolMap().size(), 7u);

    fs::permissions(out, fs::perms::owner_all);
    // The same call that failed before now succeeds, with no reload between, because the failure
    // kept the dictionary marked and its list of files intact.
    EXPECT_EQ(c.dictionary.SaveComposite(), SymbolUtil::kSymbolOk);
    for (const std::string& file : held)
      EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(c.dictionary.GetCanonicalFilesToDelete().empty());
  });
}

TEST(CatalogueSave, SingleSymbolFiles)
{
  struct Case {
    const char* name;
    bool convert;
    const char* metadata;
    // The file written in the output folder; empty when the name is refused.
    const char* written;
  };
  // The name is cut to its last part, with a backslash counting as a separator on every platform:
  // "..\..\back.xml" gives back.xml. If that last part is "..", as it is for "a/..", nothing is
  // written. Convert mode ignores the metadata name and takes the stem of Mod.zqt.
  const Case cases[] = {
      {"named by the metadata", false, "own.xml", "own.xml"},
      {"in convert mode by the file name's stem", true, "own.xml", "Mod.xml"},
      {"a relative path keeps only its last part", false, "../../x.xml", "x.xml"},
      {"an absolute path keeps only its last part", false, "/tmp/abs.xml", "abs.xml"},
      {"a backslash path keeps only its last part", false, "..\\..\\back.xml", "back.xml"},
      {"a name of two dots is refused", false, "..", ""},
      {"a path ending in two dots is refused", false, "a/..", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    HandCatalogue c;
    c.Config().SetDictInConvertMode(test.convert);
    // One symbol under two paths must give a single file listing both. Plain.zqt, added next
    // without a mark, must give none.
    c.Add("Mod.zqt", {"A\\B\\D\\L\\G\\Mod", "A\\B\\D\\L\\G\\Mod2"}, test.metadata)->SetModified();
    c.Add("Plain.zqt", {"A\\B\\D\\L\\G\\Plain"});
    const LogCapture log;
    // A refused name does not fail the save as a whole: the status is Ok for those cases too, and
    // the refusal shows only as one error in the log.
    EXPECT_EQ(c.dictionary.Save(SymbolUtil::kSaveSingleSymbols), SymbolUtil::kSymbolOk);
    std::vector<std::string> files;
    // Walks the whole tree but collects just the .xml files lying directly in the output folder.
    for (const auto& entry : fs::recursive_directory_iterator(c.folders.Root()))
      if (entry.is_regular_file() && entry.path().extension() == ".xml" && entry.path().parent_path() == c.OutFolder())
        files.push_back(entry.path().filename().string());
    if (*test.written == '\0') {
      EXPECT_TRUE(files.empty());
      EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)).size(), 1u);
      continue;
    }
    EXPECT_EQ(files, std::vector<std::string>{test.written}) << "only the modified record";
    // A single-symbol file has the symbol as its root element, without the collection around it,
    // so its children are indented by one tab instead of three.
    EXPECT_EQ(ReadWholeFile(c.OutFolder() / test.written)
                  .rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         "<Symbol>\r\n\t<Filename>Mod.zqt</Filename>\r\n",
                         0),
              0u);
    EXPECT_NE(ReadWholeFile(c.OutFolder() / test.written)
                  .find("\t<SymbolPathList>\r\n\t\t<SymbolPath>A\\B\\D\\L\\G\\Mod</SymbolPath>\r\n"
                        "\t\t<SymbolPath>A\\B\\D\\L\\G\\Mod2</SymbolPath>\r\n"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(c.folders.Root() / "x.xml"));
    EXPECT_FALSE(fs::exists("/tmp/abs.xml"));
  }
}

TEST(CatalogueSave, SingleSymbolFilesNeverMakeTheirFolder)
{
  HandCatalogue c;
  c.Add("Mod.zqt", {"A\\B\\D\\L\\G\\Mod"})->SetModified();
  // The folder must be gone before the save, as the test is that this save reports a failure
  // instead of creating it.
  fs::remove_all(c.OutFolder());
  const LogCapture log;
  EXPECT_EQ(c.dictionary.Save(SymbolUtil::kSaveSingleSymbols), SymbolUtil::kSymbolFileNotWritten);
  EXPECT_FALSE(fs::exists(c.OutFolder()));
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)).size(), 1u);
  EXPECT_TRUE(c.dictionary.GetSymbolInfo("A\\B\\D\\L\\G\\Mod")->IsModified()) << "records keep their marks";
}

TEST(CatalogueSave, TheCanonicalWriterListsDomainPaths)
{
  HandCatalogue c;
  c.Add("Mod.zqt", {"A\\B\\D\\L\\G\\Mod"}, "mod.xml")->SetModified();
  // Removed here too, but with the opposite outcome: the canonical writer creates the missing
  // folder and succeeds.
  fs::remove_all(c.OutFolder());
  const auto info = c.dictionary.GetSymbolInfo("A\\B\\D\\L\\G\\Mod");
  EXPECT_EQ(c.dictionary.SaveCanonicalSymbol(info, {"A\\B\\D\\L\\G\\Mod"}), SymbolUtil::kSymbolOk);
  const std::string text = ReadWholeFile(c.OutFolder() / "mod.xml");
  EXPECT_NE(text.find("\t<KeywordList />\r\n\t<DomainPathList>\r\n\t\t<DomainPath>A\\B\\D\\L\\G\\Mod</DomainPath>\r\n"
                      "\t</DomainPathList>\r\n</Symbol>\r\n"),
            std::string::npos)
      << text;
  // Neither SymbolPath nor SymbolPathList may appear: the paths passed to this writer are listed
  // as domain paths only.
  EXPECT_EQ(text.find("SymbolPath"), std::string::npos);
}

TEST(CatalogueSave, AReloadWhoseSaveFailsKeepsTheCatalogueAndItsChanges)
{
  Catalogue c;
  // With this filter off, the load does not drop paths because of their application, so those
  // starting with "A" do not have to match the one in the context.
  c.Config().SetDictFiltersBeforePrimary(false);
  WriteWholeFile(c.Composite(), CompositeFile(CompositeSymbol("<Filename>Old.zqt</Filename>",
                                                              "<SymbolPath>A\\B\\D\\L\\G\\Old</SymbolPath>")));
  auto dictionary = std::make_unique<CSymbolDictionary>();
  ASSERT_EQ(dictionary->Initialize(c.context), SymbolUtil::kSymbolOk);
  const auto added = std::make_shared<CSymbol>();
  added->SetFilename("New.zqt");
  // The mark on the added symbol is what makes this a change to save.
  added->SetModified();
  dictionary->AddSymbols(added, {"A\\B\\D\\L\\G\\New"});
  const std::vector<std::string> changed = {"A\\B\\D\\L\\G\\New", "A\\B\\D\\L\\G\\Old"};
  ASSERT_EQ(Keys(*dictionary), changed);
  const fs::path out = c.CompositeOut().parent_path();
  RunUnprivileged({c.folders.Root()}, [&] {
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
    {
      // The inner block ends the capture before the folder is opened again, so only the failed
      // reload is examined.
      const LogCapture log;
      EXPECT_EQ(dictionary->Reload(), SymbolUtil::kSymbolFileNotWritten);
      EXPECT_EQ(Keys(*dictionary), changed) << "neither emptied nor read back from the old file";
      EXPECT_TRUE(dictionary->IsModified());
      const std::vector<std::string> errors = LogMessages(log.Text(), LogSeverityTag(kLogError));
      // Two records in a fixed order: first the save's own error with the reason, then the
      // reload's message that the catalogue in memory is kept.
      ASSERT_EQ(errors.size(), 2u);
      EXPECT_NE(errors[0].find(" saving: " + c.CompositeOut().string()), std::string::npos) << "why: " << errors[0];
      EXPECT_EQ(errors[1],
                "Symbol catalogue not reloaded: its changes could not be saved (status 4); the "
                "catalogue in memory is kept");
    }
    // Once the folder can be written again, a reload saves the changes first and reads them back.
    fs::permissions(out, fs::perms::owner_all);
    EXPECT_EQ(dictionary->Reload(), SymbolUtil::kSymbolOk);
    EXPECT_EQ(Keys(*dictionary), changed);
    EXPECT_FALSE(dictionary->IsModified());
  });
}

TEST(CatalogueSave, AFailedWriteIsNotTriedAgainOnTheWayOut)
{
  HandCatalogue c;
  const fs::path out = c.CompositeOut().parent_path();
  RunUnprivileged({c.folders.Root()}, [&] {
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
    const LogCapture log;
    auto dictionary = std::make_unique<CSymbolDictionary>();
    dictionary->Initialize(c.context);
    const auto symbol = std::make_shared<CSymbol>();
    symbol->SetFilename("S.zqt");
    symbol->SetModified();
    dictionary->AddSymbols(symbol, {"A\\B\\D\\L\\G\\S"});
    EXPECT_EQ(dictionary->SaveComposite(), SymbolUtil::kSymbolFileNotWritten);
    // Destroying a dictionary with unsaved changes writes them. This happens while the folder is
    // still closed and the log still captured, so a second attempt would add a second error and
    // fail the count below.
    dictionary.reset();
    EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)).size(), 1u) << "reported once: " << log.Text();
  });
  // Without a failure before, leaving writes the changes.
  {
    // No save is called in this block; leaving it destroys the dictionary, and that writes the
    // file read below.
    CSymbolDictionary dictionary;
    dictionary.Initialize(c.context);
    const auto symbol = std::make_shared<CSymbol>();
    symbol->SetFilename("S.zqt");
    symbol->SetModified();
    dictionary.AddSymbols(symbol, {"A\\B\\D\\L\\G\\S"});
  }
  EXPECT_NE(ReadWholeFile(c.CompositeOut()).find("<Filename>S.zqt</Filename>"), std::string::npos);
}

namespace user_copy {

// Serves both as the installed file and as the text it must still have after a save.
const std::string kOld =
    CompositeFile(CompositeSymbol("<Filename>Old.zqt</Filename>", "<SymbolPath>A\\B\\D\\L\\G\\Old</SymbolPath>"));

// The installed catalogue holding Old, loaded, and New added to it.
void LoadAndAddNew(Catalogue& c)
{
  // A failed ASSERT in this helper ends the helper only; the calling test goes on.
  ASSERT_EQ(c.Load(), SymbolUtil::kSymbolOk);
  const auto added = std::make_shared<CSymbol>();
  added->SetFilename("New.zqt");
  added->SetModified();
  c.dictionary.AddSymbols(added, {"A\\B\\D\\L\\G\\New"});
}

TEST(CatalogueSave, TheUsersCopyIsWrittenBesideAReadOnlyInstallationAndReadBack)
{
  Catalogue c;
  c.Config().SetDictFiltersBeforePrimary(false);
  WriteWholeFile(c.Composite(), kOld);
  RunUnprivileged({c.folders.Root()}, [&] {
    // The installed tree cannot be written, as in a program folder.
    fs::permissions(c.Composite(), fs::perms::owner_read);
    // Closing the folder as well as the file matters: with a writable folder, the read-only file
    // could still be replaced by a new one under the same name.
    fs::permissions(c.Composite().parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    LoadAndAddNew(c);
    // Started after the load, so that only errors from the save count.
    const LogCapture log;
    EXPECT_EQ(c.dictionary.SaveComposite(), SymbolUtil::kSymbolOk);
    EXPECT_TRUE(LogMessages(log.Text(), LogSeverityTag(kLogError)).empty()) << log.Text();
    EXPECT_EQ(ReadWholeFile(c.Composite()), kOld) << "the installation stays as it was";
    // The next start reads the user's copy.
    CSymbolDictionary next;
    // The installed file holds only Old, so finding New as well proves that the user's copy was
    // read.
    ASSERT_EQ(next.Initialize(c.context), SymbolUtil::kSymbolOk);
    EXPECT_EQ(Keys(next), (std::vector<std::string>{"A\\B\\D\\L\\G\\New", "A\\B\\D\\L\\G\\Old"}));
  });
}

TEST(CatalogueSave, ACatalogueInstalledAfterTheUsersCopyWasWrittenIsReadInstead)
{
  Catalogue c;
  c.Config().SetDictFiltersBeforePrimary(false);
  WriteWholeFile(c.Composite(), kOld);
  // Gives the user's copy content that differs from the installed file, so the keys read later
  // show which of the two was used.
  LoadAndAddNew(c);
  ASSERT_EQ(c.dictionary.SaveComposite(), SymbolUtil::kSymbolOk);
  // The copy was written an hour ago; a new version of the program installs its catalogue now.
  fs::last_write_time(c.CompositeOut(), fs::file_time_type::clock::now() - std::chrono::hours(1));
  // Setting the copy's time back an hour makes the order of the two files certain; written moments
  // apart, they could carry the same time on a file system with coarse time stamps.
  WriteWholeFile(c.Composite(), CompositeFile(CompositeSymbol("<Filename>Newer.zqt</Filename>",
                                                              "<SymbolPath>A\\B\\D\\L\\G\\Newer</SymbolPath>")));
  const LogCapture log;
  CSymbolDictionary next;
  ASSERT_EQ(next.Initialize(c.context), SymbolUtil::kSymbolOk);
  // The newer installation replaces the copy and is not merged with it: Old and New, which the
  // copy still holds, do not appear.
  EXPECT_EQ(Keys(next), std::vector<std::string>{"A\\B\\D\\L\\G\\Newer"});
  const std::vector<std::string> infos = LogMessages(log.Text(), LogSeverityTag(kLogInfo));
  // Searched for among all information records, since the load may log others around it.
  EXPECT_NE(std::find(infos.begin(), infos.end(),
                      "The installed symbol catalogue is newer than the user's copy, which is not read: " +
                          c.CompositeOut().string()),
            infos.end());
}

}  // namespace user_copy

}  // namespace
