/*
 * Checks how the symbol dictionary takes in symbols made in memory and answers questions about
 * them. A test typically builds symbols with MakeSymbol, hands them to AddSymbols with one or more
 * backslash-separated paths, and then looks at the entries, the counters and the captured log.
 * DictionaryFixture supplies a dictionary initialised over a context, while tests that need
 * neither configuration nor user lists use a bare dictionary. Configuration and user lists live in
 * the shared context and must be set before the AddSymbols call they are meant to affect.
 * RecordingContext sits between the two and shows in which order AddSymbols consults the context
 * and changes the symbol.
 */
#include "symbols/library/CSymbolDictionary.h"

#include "markup/XmlCursor.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/SymbolResult.h"
#include "symbols/library/tests/SymbolLibraryFixtures.h"
#include "symbols/records/CSymbolInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The metadata name left empty by default matters: AddSymbols then has to find one itself, and
// outside convert mode a later symbol that ends up without one cannot replace an earlier entry.
std::shared_ptr<CSymbol> MakeSymbol(const std::string& filename, const std::string& metadata = "",
                                    const std::string& description = "")
{
  auto symbol = std::make_shared<CSymbol>();
  symbol->SetFilename(filename);
  symbol->SetMetadata(metadata);
  symbol->SetDescription(description);
  return symbol;
}

// A dictionary over a context initialised in temporary folders.
struct DictionaryFixture {
  // The initialiser calls MakeContext on folders, so folders must stay declared before context.
  // Members are destroyed in reverse order, which lets the dictionary and this reference to the
  // context go before the folders they were set up over.
  DictionaryFixture() : context(folders.MakeContext()) { dictionary.Initialize(context); }

  // Hands out the context's own configuration, not a copy. Tests change it after Initialize has
  // run, which works because AddSymbols consults the switches at the time of the call.
  CSymbolConfig& Config() { return *context->GetConfig(); }

  SymbolLibraryFolders folders;
  std::shared_ptr<CSymbolContext> context;
  CSymbolDictionary dictionary;
};

// A refused path is no failure: the call still answers kSymbolOk. Both paths end up among the
// dropped ones and their collections are still named, so a collection can be known without holding
// a single entry.
TEST(CSymbolDictionary, AnInactiveCollectionIsNamedButNotEntered)
{
  DictionaryFixture f;
  f.context->AddCollectionInactive("Old");
  f.context->AddExcluded("A\\New\\D\\L\\G\\Gone");
  // One path per reason: the first is refused for its inactive collection Old, the second because
  // it is itself on the excluded list. Its collection New is active.
  const long result = f.dictionary.AddSymbols(MakeSymbol("S.zqt"), {"A\\Old\\D\\L\\G\\S", "A\\New\\D\\L\\G\\Gone"});
  EXPECT_EQ(result, SymbolUtil::kSymbolOk);
  EXPECT_FALSE(f.dictionary.HasSymbols());
  EXPECT_EQ(f.dictionary.GetCollectionNames(), (std::set<std::string>{"New", "Old"}));
  EXPECT_EQ(f.dictionary.GetDroppedPaths(), (std::set<std::string>{"A\\New\\D\\L\\G\\Gone", "A\\Old\\D\\L\\G\\S"}));
  // The counter goes by symbol, not by path: two paths of one symbol count as 1, even though
  // neither was entered.
  EXPECT_EQ(f.dictionary.GetSymbolsParsed(), 1);
}

// Two symbols are added under the same path and the table says which one stays. The outcome
// depends on convert mode and on whether the later symbol has a metadata name.
TEST(CSymbolDictionary, DuplicatePaths)
{
  struct Case {
    const char* name;
    bool convert;
    const char* path;
    const char* laterMetadata;
    const char* kept;  // the file name of the symbol that stays
    // What the second AddSymbols call answers. Outside convert mode a duplicate leaves it at
    // kSymbolOk, whichever symbol stays.
    long result;
    int failed;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
  };
  // The refused case uses a path that ends in a backslash. Its leaf is empty, so no metadata name
  // can be made from it and the later symbol really stays without one. With a leaf such as Car, a
  // name would be derived and the later symbol would win.
  const Case cases[] = {
      {"outside convert mode the later one with a metadata name wins",
       false,
       "A\\B\\D\\L\\G\\Car",
       "later.xml",
       "Later.zqt",
       SymbolUtil::kSymbolOk,
       0,
       {},
       {}},
      {"outside convert mode a later one without a metadata name is refused",
       false,
       "A\\B\\D\\L\\G\\",
       "",
       "Earlier.zqt",
       SymbolUtil::kSymbolOk,
       0,
       {"Error inserting SymbolPath: A\\B\\D\\L\\G\\ from: Later.zqt"},
       {"SymbolPath duplicated in: earlier.xml"}},
      {"in convert mode the earlier one stays",
       true,
       "A\\B\\D\\L\\G\\Car",
       "later.xml",
       "Earlier.zqt",
       SymbolUtil::kSymbolPathDuplicated,
       1,
       {"SymbolPath: A\\B\\D\\L\\G\\Car duplicated between: earlier.xml and: later.xml"},
       {}},
  };
  for (const Case& c : cases) {
    DictionaryFixture f;
    // Convert mode is the two switches together: canonical files are read and the composite file
    // is written. That is why both take the same value here.
    f.Config().SetDictReadsCanonical(c.convert);
    f.Config().SetDictWritesComposite(c.convert);
    // The earlier symbol must be in place before anything is compared, so a failure here ends the
    // test instead of giving misleading results below.
    ASSERT_EQ(f.dictionary.AddSymbols(MakeSymbol("Earlier.zqt", "earlier.xml"), {c.path}), SymbolUtil::kSymbolOk);
    // Created after the first insertion, so that the messages compared below belong to the second
    // one.
    LogCapture log;
    EXPECT_EQ(f.dictionary.AddSymbols(MakeSymbol("Later.zqt", c.laterMetadata), {c.path}), c.result) << c.name;
    // The entry is looked up by path again, because the later symbol may have taken the place of
    // the earlier one. The assertion guards the dereference that follows.
    const auto kept = f.dictionary.GetSymbolInfo(c.path);
    ASSERT_TRUE(kept) << c.name;
    EXPECT_EQ(kept->GetSymbolName(), c.kept) << c.name;
    EXPECT_EQ(f.dictionary.GetSymbolsFailed(), c.failed) << c.name;
    EXPECT_EQ(LogMessages(log.Text(), "ERR "), c.errors) << c.name;
    std::vector<std::string> infos;
    // Other information messages may be logged as well, so just those about a symbol path are
    // compared. Errors are compared in full.
    for (const std::string& message : LogMessages(log.Text(), "INF "))
      if (message.starts_with("SymbolPath"))
        infos.push_back(message);
    EXPECT_EQ(infos, c.infos) << c.name;
  }
}

// A path that goes in after a duplicate does not turn the result back to success. One and Two are
// refused, Three is entered, and the call still answers kSymbolPathDuplicated.
TEST(CSymbolDictionary, InConvertModeTheLastDuplicateDecidesTheResult)
{
  DictionaryFixture f;
  f.Config().SetDictReadsCanonical(true);
  f.Config().SetDictWritesComposite(true);
  f.dictionary.AddSymbols(MakeSymbol("One.zqt"), {"A\\B\\D\\L\\G\\One", "A\\B\\D\\L\\G\\Two"});
  EXPECT_EQ(f.dictionary.AddSymbols(MakeSymbol("Two.zqt"),
                                    {"A\\B\\D\\L\\G\\One", "A\\B\\D\\L\\G\\Two", "A\\B\\D\\L\\G\\Three"}),
            SymbolUtil::kSymbolPathDuplicated);
  // Failures are counted by path here: One and Two were refused, which makes 2, although they came
  // from a single symbol.
  EXPECT_EQ(f.dictionary.GetSymbolsFailed(), 2);
  // The refusal of the first two paths did not stop the loop, so the third is entered for the new
  // symbol.
  EXPECT_EQ(f.dictionary.GetSymbolInfo("A\\B\\D\\L\\G\\Three")->GetSymbolName(), "Two.zqt");
}

// The description belongs to the symbol and not to the entry. Once it equals the leaf of a path it
// is cleared on the shared object, so each entry of that symbol loses it.
TEST(CSymbolDictionary, ADescriptionRepeatingTheLeafIsDroppedForEveryPath)
{
  DictionaryFixture f;
  // The pointers are kept to show that AddSymbols changes the very object it is given. "Sedan"
  // equals the leaf and goes; "A big truck" differs from the leaf Truck and stays.
  const auto sedan = MakeSymbol("Sedan.zqt", "sedan.xml", "Sedan");
  const auto truck = MakeSymbol("Truck.zqt", "truck.xml", "A big truck");
  f.dictionary.AddSymbols(sedan, {"A\\B\\D\\L\\Cars\\Sedan", "A\\Fav\\D\\L\\Mine\\Sedan"});
  f.dictionary.AddSymbols(truck, {"A\\B\\D\\L\\Cars\\Truck"});
  EXPECT_EQ(sedan->GetDescription(), "");
  EXPECT_EQ(f.dictionary.GetSymbolInfo("A\\Fav\\D\\L\\Mine\\Sedan")->GetDescription(), "");
  EXPECT_EQ(truck->GetDescription(), "A big truck");
  EXPECT_EQ(f.dictionary.GetSymbolInfo("A\\B\\D\\L\\Cars\\Sedan")->GetSymbol(),
            f.dictionary.GetSymbolInfo("A\\Fav\\D\\L\\Mine\\Sedan")->GetSymbol())
      << "the two paths share one symbol";
}

// An entry takes its flags, use count and last use time from the context when it is added. The
// lists therefore have to be filled before AddSymbols.
TEST(CSymbolDictionary, AddedEntriesTakeTheUsersListsAndUsage)
{
  DictionaryFixture f;
  // Fixes the time at 500 and must exist before RecordSymbolUse, which stamps the use with the
  // current time. The check of the last use time relies on that number.
  FixedUtcClock clock(500);
  f.context->AddFavorite("A\\B\\D\\L\\G\\Fav");
  f.context->AddHidden("A\\B\\D\\L\\G\\Hid");
  f.context->RecordSymbolUse("A\\B\\D\\L\\G\\Fav");
  // One symbol under two paths, to show that the flags belong to the entry: the favourite is not
  // hidden and the hidden one is no favourite.
  f.dictionary.AddSymbols(MakeSymbol("S.zqt", "s.xml"), {"A\\B\\D\\L\\G\\Fav", "A\\B\\D\\L\\G\\Hid"});
  const auto favorite = f.dictionary.GetSymbolInfo("A\\B\\D\\L\\G\\Fav");
  const auto hidden = f.dictionary.GetSymbolInfo("A\\B\\D\\L\\G\\Hid");
  EXPECT_TRUE(favorite->IsFavorite());
  EXPECT_FALSE(favorite->IsHidden());
  EXPECT_EQ(favorite->GetUseCount(), 1u);
  EXPECT_EQ(favorite->GetLastUseTime(), 500u);
  EXPECT_TRUE(hidden->IsHidden());
  EXPECT_FALSE(hidden->IsFavorite());
  // One weight, because the path has the single group level G. The context answers weights as int,
  // and 4294967295 is what -1 becomes in 32 unsigned bits.
  EXPECT_EQ(favorite->GetDomainSortWeights(), std::vector<std::uint32_t>{4294967295u});
}

// The six operations run in order on one entry. Each removal comes right after its addition, so it
// starts from a set flag and proves that the flag is cleared; reordering the table would weaken
// the check.
TEST(CSymbolDictionary, UserListFlags)
{
  DictionaryFixture f;
  f.dictionary.AddSymbols(MakeSymbol("S.zqt", "s.xml"), {"A\\B\\D\\L\\G\\S"});
  LogCapture log;
  struct Case {
    // Serves as the failure label and also as the start of the expected error message, so it has
    // to match the operation's name exactly.
    const char* name;
    long (CSymbolDictionary::*operation)(const std::string&);
    bool (CSymbolInfo::*flag)() const;
    bool on;
  };
  const Case cases[] = {
      {"AddFavorite", &CSymbolDictionary::AddFavorite, &CSymbolInfo::IsFavorite, true},
      {"RemoveFavorite", &CSymbolDictionary::RemoveFavorite, &CSymbolInfo::IsFavorite, false},
      {"AddHidden", &CSymbolDictionary::AddHidden, &CSymbolInfo::IsHidden, true},
      {"RemoveHidden", &CSymbolDictionary::RemoveHidden, &CSymbolInfo::IsHidden, false},
      {"AddExcluded", &CSymbolDictionary::AddExcluded, &CSymbolInfo::IsExcluded, true},
      {"RemoveExcluded", &CSymbolDictionary::RemoveExcluded, &CSymbolInfo::IsExcluded, false},
  };
  // Fetched once and used for all the cases: the operations change the existing entry in place,
  // and a pointer obtained earlier sees the new flags.
  const auto info = f.dictionary.GetSymbolInfo("A\\B\\D\\L\\G\\S");
  std::vector<std::string> expectedErrors;
  for (const Case& c : cases) {
    // The parentheses around the member pointer expression are required, since a call binds
    // tighter than the .* and ->* operators.
    EXPECT_EQ((f.dictionary.*c.operation)("A\\B\\D\\L\\G\\S"), SymbolUtil::kSymbolOk) << c.name;
    EXPECT_EQ((info.get()->*c.flag)(), c.on) << c.name;
    // A path without an entry is answered with kSymbolNotFound and one logged error, and creates
    // nothing.
    EXPECT_EQ((f.dictionary.*c.operation)("A\\B\\D\\L\\G\\None"), SymbolUtil::kSymbolNotFound) << c.name;
    expectedErrors.push_back(std::string(c.name) + " failed because symbol was not found: A\\B\\D\\L\\G\\None");
    // Flags of the user's lists do not count as a change of the catalogue, so the dictionary stays
    // unmodified after each operation.
    EXPECT_FALSE(f.dictionary.IsModified()) << c.name;
  }
  EXPECT_EQ(LogMessages(log.Text(), "ERR "), expectedErrors);
  EXPECT_FALSE(f.context->GetFavoritesList().IsModified()) << "the context's lists are not touched";
}

// A neighbour counts just when the link is returned: the next of a symbol must name that symbol as
// its previous, and the other way round. A half-made link gives a null pointer.
TEST(CSymbolDictionary, RingNeighboursNeedBothLinks)
{
  // No context is set, which shows that AddSymbols and the ring look-ups work on a dictionary that
  // was not initialised.
  CSymbolDictionary dictionary;
  // The names given here are file names. The ring links refer to those and not to symbol paths.
  const auto ring = [](const char* name, const char* previous, const char* next) {
    auto symbol = MakeSymbol(name, "m.xml");
    symbol->SetRingFilePrev(previous);
    symbol->SetRingFileNext(next);
    return symbol;
  };
  // The links that hold are One to Two and Two to Three. Three names Four as next, but Four names
  // Other as previous; One names Three as previous, but Three's next is Four.
  dictionary.AddSymbols(ring("One", "Three", "Two"), {"A\\B\\D\\L\\G\\One"});
  dictionary.AddSymbols(ring("Two", "One", "Three"), {"A\\B\\D\\L\\G\\Two"});
  dictionary.AddSymbols(ring("Three", "Two", "Four"), {"A\\B\\D\\L\\G\\Three"});
  dictionary.AddSymbols(ring("Four", "Other", "One"), {"A\\B\\D\\L\\G\\Four"});
  const auto one = dictionary.GetSymbolInfo("A\\B\\D\\L\\G\\One");
  const auto two = dictionary.GetSymbolInfo("A\\B\\D\\L\\G\\Two");
  const auto three = dictionary.GetSymbolInfo("A\\B\\D\\L\\G\\Three");
  EXPECT_EQ(dictionary.GetRingNext(*one), two);
  EXPECT_EQ(dictionary.GetRingNext(*two), three);
  EXPECT_EQ(dictionary.GetRingPrev(*two), one);
  EXPECT_EQ(dictionary.GetRingPrev(*three), two);
  EXPECT_EQ(dictionary.GetRingPrev(*one), nullptr) << "Three does not name One as its next";
  EXPECT_EQ(dictionary.GetRingNext(*three), nullptr) << "Four does not name Three as its previous";
  // Four's previous is Other, a file name that no symbol in the dictionary has, so the search
  // finds no candidate at all.
  EXPECT_EQ(dictionary.GetRingPrev(*dictionary.GetSymbolInfo("A\\B\\D\\L\\G\\Four")), nullptr);
}

// A symbol under several paths gives several candidates with matching links. The one latest in
// path order is returned, here the Two in group H rather than the one in G.
TEST(CSymbolDictionary, RingNeighbourIsTheLastInPathOrder)
{
  CSymbolDictionary dictionary;
  // One has no previous link. For the step from One to Two, just One's next and Two's previous
  // have to agree.
  auto one = MakeSymbol("One", "m.xml");
  one->SetRingFileNext("Two");
  auto two = MakeSymbol("Two", "m.xml");
  two->SetRingFilePrev("One");
  dictionary.AddSymbols(one, {"A\\B\\D\\L\\G\\One"});
  dictionary.AddSymbols(two, {"A\\B\\D\\L\\G\\Two", "A\\B\\D\\L\\H\\Two"});
  EXPECT_EQ(dictionary.GetRingNext(*dictionary.GetSymbolInfo("A\\B\\D\\L\\G\\One")),
            dictionary.GetSymbolInfo("A\\B\\D\\L\\H\\Two"));
}

// Each backslash becomes a bar and each space an underscore, one for one. Nothing is trimmed or
// merged, so two backslashes give two bars and the outer spaces survive as underscores.
TEST(CSymbolDictionary, PathToKey)
{
  EXPECT_EQ(CSymbolDictionary::PathToKey("Vehicles\\Light Trucks"), "Vehicles|Light_Trucks");
  EXPECT_EQ(CSymbolDictionary::PathToKey(" a\\\\b "), "_a||b_");
}

// A context that notes, at each question AddSymbols asks, what the symbol and the dictionary look like.
class RecordingContext : public CSymbolContext {
public:
  using CSymbolContext::MatchesView;

  // The note is taken before the base class answers, so it shows the state at the moment of the
  // question; the other overrides do the same. The using declaration above keeps overloads of this
  // name visible, which the override would otherwise hide.
  bool MatchesView(const std::string& path) const override
  {
    Note("MatchesView", path);
    return CSymbolContext::MatchesView(path);
  }
  bool IsExcluded(const std::string& path) const override
  {
    Note("IsExcluded", path);
    return CSymbolContext::IsExcluded(path);
  }
  bool IsPathCollectionInactive(const std::string& path) const override
  {
    Note("IsPathCollectionInactive", path);
    return CSymbolContext::IsPathCollectionInactive(path);
  }
  bool IsFavorite(const std::string& path) const override
  {
    Note("IsFavorite", path);
    return CSymbolContext::IsFavorite(path);
  }
  bool IsHidden(const std::string& path) const override
  {
    Note("IsHidden", path);
    return CSymbolContext::IsHidden(path);
  }
  std::uint32_t GetUseCount(const std::string& path) const override
  {
    Note("GetUseCount", path);
    return CSymbolContext::GetUseCount(path);
  }
  std::uint32_t GetLastUseTime(const std::string& path) const override
  {
    Note("GetLastUseTime", path);
    return CSymbolContext::GetLastUseTime(path);
  }
  int GetSortWeight(const std::string& domainPath) const override
  {
    Note("GetSortWeight", domainPath);
    return CSymbolContext::GetSortWeight(domainPath);
  }

  // Not owned. It and the symbol must be set before the first recorded question, because Note
  // dereferences both. Initialize runs earlier in the test, so it must not ask any of these
  // questions.
  const CSymbolDictionary* dictionary = nullptr;
  std::shared_ptr<CSymbol> symbol;
  // Mutable because the overridden questions are const and still have to record themselves.
  mutable std::vector<std::string> notes;

private:
  // The question, then: the symbol's metadata and description, whether the collection of the symbol
  // path asked about last is known and whether that path is entered (the sort weight is asked of a
  // group path).
  void Note(const char* question, const std::string& text) const
  {
    // The sort weight is asked of a path such as L\G, which has no collection part and no entry.
    // Remembering it would spoil the two look-ups below, so the last symbol path is kept.
    if (std::string(question) != "GetSortWeight")
      m_symbolPath = text;
    const std::string entered = dictionary->GetSymbolInfo(m_symbolPath) ? "entered" : "-";
    const std::string known =
        dictionary->GetCollectionNames().count(SymbolUtil::GetCollection(m_symbolPath)) ? "known" : "-";
    notes.push_back(std::string(question) + " " + text + " [" + symbol->GetMetadata() + "|" + symbol->GetDescription() +
                    "|" + known + "|" + entered + "]");
  }

  mutable std::string m_symbolPath;
};

// Fixes the order of the questions and of the side effects between them. Moving a step inside
// AddSymbols changes a note even where the final entry would be the same.
TEST(CSymbolDictionary, AddSymbolsAsksInItsOrder)
{
  SymbolLibraryFolders folders;
  // Built by hand, since the fixture's MakeContext would not give the recording class.
  const auto context = std::make_shared<RecordingContext>();
  context->Initialize("en", folders.Program().string(), "", folders.User().string());
  context->GetConfig()->SetDictFiltersBeforePrimary(true);
  // The view accepts the diagram Street alone, so the first path, in Room, is turned away at its
  // first question.
  context->SetDiagram("Street");
  context->AddExcluded("A\\Gone\\Street\\L\\Excl");
  CSymbolDictionary dictionary;
  dictionary.Initialize(context);
  // A name handed over for the next symbol. The symbol has no metadata name of its own, so this
  // one is taken and then used up, as the last check shows.
  dictionary.SetCurrentMetadataName("read.xml");
  context->dictionary = &dictionary;
  context->symbol = MakeSymbol("Sedan.zqt", "", "Sedan");

  // Three paths for three outcomes: rejected by the view, excluded, and entered.
  dictionary.AddSymbols(context->symbol,
                        {"A\\B\\Room\\L\\Sedan", "A\\Gone\\Street\\L\\Excl", "A\\C\\Street\\L\\G\\Sedan"});
  // The bracket shows each change between two questions. For the third path the collection is
  // known before IsFavorite, the metadata name arrives before IsHidden, and the description equal
  // to the leaf is gone before GetSortWeight. The last field stays "-" throughout because the
  // entry is inserted after the last question. The excluded path is still asked about its
  // collection.
  const std::vector<std::string> expected = {
      "MatchesView A\\B\\Room\\L\\Sedan [|Sedan|-|-]",
      "MatchesView A\\Gone\\Street\\L\\Excl [|Sedan|-|-]",
      "IsExcluded A\\Gone\\Street\\L\\Excl [|Sedan|-|-]",
      "IsPathCollectionInactive A\\Gone\\Street\\L\\Excl [|Sedan|-|-]",
      "MatchesView A\\C\\Street\\L\\G\\Sedan [|Sedan|-|-]",
      "IsExcluded A\\C\\Street\\L\\G\\Sedan [|Sedan|-|-]",
      "IsPathCollectionInactive A\\C\\Street\\L\\G\\Sedan [|Sedan|-|-]",
      "IsFavorite A\\C\\Street\\L\\G\\Sedan [|Sedan|known|-]",
      "IsHidden A\\C\\Street\\L\\G\\Sedan [read.xml|Sedan|known|-]",
      "GetUseCount A\\C\\Street\\L\\G\\Sedan [read.xml|Sedan|known|-]",
      "GetLastUseTime A\\C\\Street\\L\\G\\Sedan [read.xml|Sedan|known|-]",
      "GetSortWeight L\\G [read.xml||known|-]",
  };
  EXPECT_EQ(context->notes, expected);
  EXPECT_EQ(dictionary.GetCollectionNames(), (std::set<std::string>{"C", "Gone"})) << "the rejected view adds none";
  EXPECT_TRUE(dictionary.GetSymbolInfo("A\\C\\Street\\L\\G\\Sedan"));
  EXPECT_EQ(dictionary.GetCurrentMetadataName(), "");
}

// The sources of a metadata name have a fixed order: the record, the canonical file, the name
// handed over by a reader, and last the leaf of the path. Each of the first four cases empties the
// source that won before it.
TEST(CSymbolDictionary, ResolveMetadataName)
{
  struct Case {
    const char* name;
    const char* metadata;
    const char* canonicalFile;
    const char* currentName;
    const char* path;
    const char* filename;
    const char* expected;
  };
  // From the canonical file just the last part counts, so /in/sub/Canon.xml gives Canon.xml. In
  // the leaf, spaces and the slash become underscores and the inch mark becomes "in": Light Truck
  // 1/2" gives Light_Truck_1_2in.
  const Case cases[] = {
      {"the record's own", "own.xml", "/in/Canon.xml", "read.xml", "A\\B\\D\\L\\G\\Sedan", "Sedan.zqt", "own.xml"},
      {"the canonical file's name", "", "/in/sub/Canon.xml", "read.xml", "A\\B\\D\\L\\G\\Sedan", "Sedan.zqt",
       "Canon.xml"},
      {"the name a reader handed over", "", "", "read.xml", "A\\B\\D\\L\\G\\Sedan", "Sedan.zqt", "read.xml"},
      {"the leaf made file-safe", "", "", "", "A\\B\\D\\L\\G\\Light Truck 1/2\"", "Truck.zqt", "Light_Truck_1_2in"},
      {"the leaf with the file name's number", "", "", "", "A\\B\\D\\L\\G\\Light Truck", "Vehicle_0042.zqt",
       "Light_Truck_004"},
  };
  for (const Case& c : cases) {
    CSymbolDictionary dictionary;
    dictionary.SetCurrentCanonicalFile(c.canonicalFile);
    dictionary.SetCurrentMetadataName(c.currentName);
    // The entry is not inserted: the name is worked out from the symbol, its path and the two
    // current names alone.
    const CSymbolInfo info(MakeSymbol(c.filename, c.metadata), c.path);
    EXPECT_EQ(dictionary.ResolveMetadataName(info), c.expected) << c.name;
    // The handed-over name is cleared even when another source won. Left in place, it could be
    // given to a later symbol it does not belong to.
    EXPECT_EQ(dictionary.GetCurrentMetadataName(), "") << c.name;
  }
}

// Symbols at the paths, one each, with metadata names.
void AddAll(CSymbolDictionary& dictionary, const std::vector<std::pair<std::string, std::string>>& entries)
{
  // Each pair makes its own symbol, so two entries with an equal file name are still separate
  // objects.
  for (const auto& [path, filename] : entries)
    dictionary.AddSymbols(MakeSymbol(filename, "m.xml"), {path});
}

std::vector<std::string> PathsOf(const std::vector<std::shared_ptr<CSymbolInfo>>& infos)
{
  // Keeps the order of the entries, so a comparison with the result also checks their order.
  std::vector<std::string> paths;
  for (const auto& info : infos)
    paths.push_back(info->GetSymbolPath());
  return paths;
}

// The B path is added first on purpose: results in path order, with A before B, then cannot come
// from the order of insertion.
TEST(CSymbolDictionary, LookUps)
{
  DictionaryFixture f;
  AddAll(f.dictionary, {
                           {"B\\C\\Street\\Vehicles\\Cars\\Sedan", "Sedan.zqt"},
                           {"A\\C\\Street\\Vehicles\\Cars\\Sedan", "Sedan.zqt"},
                           {"A\\C\\Street\\Vehicles\\Trucks\\Big", "Big.zqt"},
                           {"A\\C\\Room\\Furniture\\Chairs\\Arm", "Arm.zqt"},
                           {"A\\C\\Room\\Furniture\\Cars", "Toy.zqt"},
                       });
  // Two entries have this file name, and the first in path order is returned.
  EXPECT_EQ(f.dictionary.FindSymbolInfoByName("Sedan.zqt")->GetSymbolPath(), "A\\C\\Street\\Vehicles\\Cars\\Sedan");
  EXPECT_EQ(f.dictionary.FindSymbolInfoByName("None.zqt"), nullptr);
  // The path of a group is not an entry, even though symbols lie below it.
  EXPECT_EQ(f.dictionary.GetSymbolInfo("A\\C\\Street\\Vehicles\\Cars"), nullptr);
  EXPECT_EQ(f.dictionary.GetLayerNames(), (std::set<std::string>{"Furniture", "Vehicles"}));
  EXPECT_EQ(PathsOf(f.dictionary.GetSymbolsInLayer("Vehicles")),
            (std::vector<std::string>{"A\\C\\Street\\Vehicles\\Cars\\Sedan", "A\\C\\Street\\Vehicles\\Trucks\\Big",
                                      "B\\C\\Street\\Vehicles\\Cars\\Sedan"}));

  // The element already present shows that the collecting method appends and leaves it to the
  // caller to clear the list.
  std::vector<std::string> paths{"kept"};
  // ALL matches any value at its level, so both applications contribute. Toy.zqt is left out,
  // because its Cars lies in Room and Furniture.
  f.dictionary.CollectPathsInDomain("ALL\\ALL\\Street\\Vehicles\\Cars", paths);
  EXPECT_EQ(paths, (std::vector<std::string>{"kept", "A\\C\\Street\\Vehicles\\Cars\\Sedan",
                                             "B\\C\\Street\\Vehicles\\Cars\\Sedan"}));
  paths.clear();
  // The prefix is compared with what follows the layer, whatever the diagram or layer. The leaf
  // may be part of it, so Cars directly under Furniture matches as well.
  f.dictionary.CollectPathsWithGroupPrefix("Cars", paths);
  EXPECT_EQ(paths, (std::vector<std::string>{"A\\C\\Room\\Furniture\\Cars", "A\\C\\Street\\Vehicles\\Cars\\Sedan",
                                             "B\\C\\Street\\Vehicles\\Cars\\Sedan"}));
}

// Subdomains are the next level below a domain, each listed once. A ring-only symbol is left out
// when that level is its leaf, but a group that contains one is still listed.
TEST(CSymbolDictionary, SubDomainsInFirstAppearanceOrderWithoutRingOnlyLeaves)
{
  std::vector<std::shared_ptr<CSymbolInfo>> infos;
  const auto add = [&infos](const char* path, bool ringOnly) {
    auto symbol = MakeSymbol("S.zqt");
    symbol->SetRingOnly(ringOnly);
    infos.push_back(std::make_shared<CSymbolInfo>(symbol, path));
  };
  add("A\\B\\D\\L\\Trucks\\Big", false);
  add("A\\B\\D\\L\\Cars\\Sedan", false);
  add("A\\B\\D\\L\\Trucks\\Small", false);
  add("A\\B\\D\\L\\RingStep", true);
  add("A\\B\\D\\L\\Plain", false);
  add("A\\B\\D\\Other\\Cars\\Sedan", false);
  add("A\\B\\D\\L\\Cars\\Ringed\\Deep", true);
  // Levels count from 0, so 3 to 3 compares just L and ignores X, Y and Z. The results start at
  // level 3 and reach one level past the domain. The second Trucks adds nothing and RingStep is
  // dropped.
  EXPECT_EQ(CSymbolDictionary::GetSubDomains(infos, "X\\Y\\Z\\L", 3, 3),
            (std::vector<std::string>{"L\\Trucks", "L\\Cars", "L\\Plain"}));
  // Levels 2 to 4 compare D, L and Cars, which rules out the entry in Other. Ringed is listed
  // although its symbol is ring-only, because here it is a group and Deep is the leaf.
  EXPECT_EQ(CSymbolDictionary::GetSubDomains(infos, "A\\B\\D\\L\\Cars", 2, 4),
            (std::vector<std::string>{"D\\L\\Cars\\Sedan", "D\\L\\Cars\\Ringed"}));
}

// Reading the tree joins ids with slashes and labels with backslashes, from the top down. The map
// then turns an id path into the levels of a symbol path.
TEST(CSymbolDictionary, SymbolTreeLabels)
{
  CSymbolDictionary dictionary;
  auto markup = std::make_shared<XmlCursor>();
  ASSERT_TRUE(
      markup->Parse("<SymbolTree><Node id='a' label='Vehicles'><Node id='b' label='Light Trucks'>"
                    "<Leaf id='c' label='Pickups'/></Node></Node>"
                    "<Node id='a' label='Other'/><Node id='e' label=''/></SymbolTree>"));
  // The cursor has to stand on the element whose children are to be read before ReadTreeNodes is
  // called.
  ASSERT_TRUE(markup->FindNext("SymbolTree"));
  dictionary.SetMarkup(markup);
  dictionary.ReadTreeNodes("root", "Top");
  // The second node with id a does not replace the first, so its label Other is missing. A Leaf is
  // treated like a Node. The empty label still gets its separator, which gives "Top\" and not an
  // empty text.
  EXPECT_EQ(dictionary.GetSymbolTreeMap(), (std::map<std::string, std::string>{
                                               {"root/a", "Top\\Vehicles"},
                                               {"root/a/b", "Top\\Vehicles\\Light Trucks"},
                                               {"root/a/b/c", "Top\\Vehicles\\Light Trucks\\Pickups"},
                                               {"root/e", "Top\\"},
                                           }));
  EXPECT_EQ(markup->Name(), "SymbolTree") << "the cursor is back on the element it entered";

  LogCapture log;
  std::vector<std::string> levels{"kept"};
  // An unknown id path logs an error and leaves the caller's list as it was.
  dictionary.GetSymbolTreeFromMap("root/none", levels);
  EXPECT_EQ(levels, std::vector<std::string>{"kept"});
  // A look-up that succeeds replaces the list instead of appending to it: "kept" is gone.
  dictionary.GetSymbolTreeFromMap("root/a/b", levels);
  EXPECT_EQ(levels, (std::vector<std::string>{"Top", "Vehicles", "Light Trucks"}));
  EXPECT_EQ(LogMessages(log.Text(), "ERR "),
            std::vector<std::string>{"Error: SymbolTreeMap lookup not found for: root/none"});
}

// A known id with an empty label has its own message, different from that of an unknown id, and
// also leaves the list alone. The first label stays even when it is empty, so "Later" has no
// effect.
TEST(CSymbolDictionary, AnEmptyTreeLabelIsAnError)
{
  CSymbolDictionary dictionary;
  dictionary.AddSymbolTreeNode("/e", "");
  dictionary.AddSymbolTreeNode("/e", "Later");
  LogCapture log;
  std::vector<std::string> levels{"kept"};
  dictionary.GetSymbolTreeFromMap("/e", levels);
  EXPECT_EQ(levels, std::vector<std::string>{"kept"});
  EXPECT_EQ(LogMessages(log.Text(), "ERR "), std::vector<std::string>{"Error: SymbolTreeMap lookup empty for: /e"});
}

// Makes a picture of one colour with three bytes for each pixel, the size that Add accepts.
std::vector<std::uint8_t> Filled(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
  std::vector<std::uint8_t> rgb;
  for (std::size_t pixel = 0; pixel < SymbolPictureList::kPixelCount; ++pixel)
    rgb.insert(rgb.end(), {red, green, blue});
  return rgb;
}

// Index 0 is reserved for the default picture, so the first picture added gets 1, also after
// Clear.
TEST(CSymbolDictionary, PicturesKeepTheDefaultAtIndexZero)
{
  DictionaryFixture f;
  SymbolPictureList& pictures = f.dictionary.GetPictures();
  ASSERT_EQ(pictures.GetCount(), 1u);
  // Stored pictures have four bytes for each pixel where Add takes three. The default has zeros
  // throughout, which makes it fully transparent.
  EXPECT_EQ(pictures.Get(0), SymbolPictureList::Picture(SymbolPictureList::kPixelCount * 4, 0));
  EXPECT_EQ(pictures.GetCapacity(), SymbolPictureList::kInitialCapacity);
  EXPECT_EQ(pictures.Add(Filled(200, 0, 0)), 1);
  // Byte 3 is the fourth of the first pixel, its opacity.
  EXPECT_EQ(pictures.Get(1)[3], 0xFF) << "a coloured pixel is opaque";
  EXPECT_EQ(pictures.Add(Filled(0, 0, 0)), 2);
  EXPECT_EQ(pictures.Get(2)[3], 0) << "black is the transparent colour";
  EXPECT_EQ(pictures.Add(std::vector<std::uint8_t>(10)), -1) << "a picture of another size is refused";

  f.dictionary.AddSymbols(MakeSymbol("S.zqt", "s.xml"), {"A\\B\\D\\L\\G\\S"});
  f.dictionary.Clear();
  EXPECT_FALSE(f.dictionary.HasSymbols());
  EXPECT_EQ(pictures.GetCount(), 1u) << "only the default is left";
  EXPECT_EQ(pictures.Add(Filled(1, 2, 3)), 1) << "the first picture after Clear is not taken for the default";
}

// Capacity grows by a fixed step, and not before a picture no longer fits.
TEST(CSymbolDictionary, PictureListGrowsByAHundred)
{
  SymbolPictureList pictures;
  const auto picture = Filled(9, 9, 9);
  // The loop ends by count, so it depends on Add accepting the picture: a refused one would keep
  // it running forever.
  while (pictures.GetCount() < SymbolPictureList::kInitialCapacity)
    pictures.Add(picture);
  EXPECT_EQ(pictures.GetCapacity(), SymbolPictureList::kInitialCapacity);
  // The index equals the count before the call, so 500 is both the initial capacity and the first
  // index beyond it.
  EXPECT_EQ(pictures.Add(picture), 500);
  EXPECT_EQ(pictures.GetCapacity(), SymbolPictureList::kInitialCapacity + SymbolPictureList::kGrowth);
}

// Reset empties the dictionary, sets its counters to zero and opens the view again. The
// application is kept and the other four levels go back to ALL.
TEST(CSymbolDictionary, ResetEmptiesAndPutsTheViewBack)
{
  DictionaryFixture f;
  f.dictionary.AddSymbols(MakeSymbol("S.zqt", "s.xml"), {"A\\B\\D\\L\\G\\S"});
  ASSERT_TRUE(f.dictionary.HasSymbols());
  f.context->SetDiagram("Street");
  f.context->SetLayer("Vehicles");
  f.context->SetPrimaryGroup("Cars");
  f.context->SetApplication("FDX");
  // Makes the file count non-zero, so that the zero checked after Reset means something.
  f.dictionary.CountFileParsed();
  f.dictionary.Reset();
  EXPECT_FALSE(f.dictionary.HasSymbols());
  EXPECT_EQ(f.context->GetViewPath(), "FDX\\ALL\\ALL\\ALL\\ALL");
  EXPECT_EQ(f.dictionary.GetSymbolsParsed(), 0);
  EXPECT_EQ(f.dictionary.GetFilesParsed(), 0);
  EXPECT_EQ(f.dictionary.GetCollectionNames(), std::set<std::string>{"B"}) << "never emptied";
}

// The answer tells whether the dictionary is modified, not whether the entry went in. The second
// call is refused because the path is taken and still answers true, because the offered entry was
// modified.
TEST(CSymbolDictionary, InsertSymbolInfoKeepsATakenPathAndAnswersModified)
{
  CSymbolDictionary dictionary;
  auto fresh = std::make_shared<CSymbolInfo>(MakeSymbol("Run.zqt"), "A\\B\\D\\L\\G\\Run");
  EXPECT_FALSE(dictionary.InsertSymbolInfo(fresh));
  EXPECT_FALSE(dictionary.IsModified());
  auto changed = std::make_shared<CSymbolInfo>(MakeSymbol("Other.zqt"), "A\\B\\D\\L\\G\\Run");
  changed->SetModified();
  EXPECT_TRUE(dictionary.InsertSymbolInfo(changed));
  EXPECT_EQ(dictionary.GetSymbolInfo("A\\B\\D\\L\\G\\Run"), fresh) << "the path was taken";
  EXPECT_TRUE(dictionary.IsModified());
  // Clears the dictionary's own flag first, so that the next result can come just from the entry
  // it holds.
  dictionary.SetModified(false);
  fresh->SetModified();
  EXPECT_TRUE(dictionary.IsModified()) << "a modified symbol makes the dictionary modified";
}

}  // namespace
