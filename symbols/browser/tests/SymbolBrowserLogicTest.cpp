/*
 * Runs the browser's logic without a window: the refresh a change asks for, the view a path picks,
 * the filling of the tree, the label counter, the labels made from document entries, and the list
 * commands. The tree tests fill a fake tree through a SymbolTreePopulation and read it back as
 * indented lines. The counter tests compare what the number object reports with the raw property
 * of a drawing. The dynamic label tests put templates into the library and entries into the
 * editor, then load and look up the paths that result. Command tests act on freshly added symbols
 * and check both the returned change and the symbol's flags.
 */
#include "core/app/CAppCommon.h"
#include "core/app/CEditorInstance.h"
#include "core/testing/CaseDataOwner.h"
#include "drawing/drawings/kDrawing.h"
#include "shell/OpenWithUserProgram.h"
#include "symbols/browser/DynamicSymbols.h"
#include "symbols/browser/NextLabelNumber.h"
#include "symbols/browser/SymbolBrowserCommands.h"
#include "symbols/browser/SymbolBrowserTree.h"
#include "symbols/browser/SymbolBrowserViews.h"
#include "symbols/tests/FakeSymbolTree.h"
#include "symbols/tests/SymbolBrowserCaptions.h"
#include "symbols/tests/SymbolDrawingFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <optional>

namespace symbol_browser_logic_test {
namespace {

using namespace symbol_drawing_fixtures;
using Kind = SymbolChangeKind;
using View = SymbolViewMode;

TEST(SymbolBrowserRefresh, EachViewAnswersTheChangesThatShowInIt)
{
  constexpr SymbolRefresh N = SymbolRefresh::kNothing;
  constexpr SymbolRefresh T = SymbolRefresh::kRebuildTree;
  constexpr SymbolRefresh L = SymbolRefresh::kDeleteSelectedListItem;
  struct Row {
    const char* name;
    View view;
    // By kind 0 (favourite added) to 7 (group removed).
    SymbolRefresh actions[8];
  };
  // The columns are the numeric values of the change kinds, cast back in the loop below, so
  // renumbering the enum shifts the whole table. In the browse row kinds 2, 4 and 7 rebuild the
  // tree. The search row has no rebuild at all: a change there takes the selected item out of the
  // list or does nothing, so the results stay as they were found.
  const Row rows[] = {
      {"browse", View::kBrowse, {N, N, T, N, T, N, N, T}},
      {"favourites", View::kFavorites, {N, T, T, T, T, T, N, T}},
      {"frequently used", View::kFrequent, {T, T, T, T, T, T, T, T}},
      {"recently used", View::kRecent, {T, T, T, T, T, T, T, T}},
      {"search", View::kSearch, {N, N, L, L, L, L, N, L}},
  };
  for (const Row& row : rows)
    for (int kind = 0; kind < 8; ++kind)
      EXPECT_EQ(RefreshAfterChange(row.view, static_cast<Kind>(kind)), row.actions[kind])
          << row.name << ", kind " << kind;
}

TEST(SymbolBrowserViews, TheSelectedPathChoosesTheViewByTheLoadedCaptions)
{
  SymbolBrowserCaptions captions;
  struct Case {
    const char* path;
    View view;
  };
  // Levels are compared whole, so "FavoritesX" is an ordinary group although it starts with the
  // favourites caption. A level below a favourites group keeps that group's view, as "Cars" under
  // "Frequently Used" does, and the empty path browses.
  const Case cases[] = {
      {"Favorites", View::kFavorites},
      {"Favorites\\My Favorites", View::kFavorites},
      {"Favorites\\Frequently Used\\Cars", View::kFrequent},
      {"Favorites\\Recently Used", View::kRecent},
      {"Vehicles\\Cars", View::kBrowse},
      {"FavoritesX\\Recently Used", View::kBrowse},
      {"", View::kBrowse},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ViewModeForPath(c.path), c.view) << c.path;
}

// The population keeps references to the manager and the tree, so the tree is declared before it:
// members are built in this order and destroyed in reverse.
class SymbolBrowserTreeTest : public SymbolLibraryTest {
protected:
  SymbolBrowserCaptions m_captions;
  FakeSymbolTree m_tree;
  SymbolTreeItemMap m_map;
  SymbolTreePopulation m_population{m_symbols, m_tree};
};

TEST_F(SymbolBrowserTreeTest, OnlyTheMainLayerShowsTheFavouritesBranchFirst)
{
  using Lines = std::vector<std::string>;
  // Group levels count from 0, so level 4 of this path is "Cars", the one group expected below.
  // "Sedan" is the symbol's own name and gets no tree item.
  Add("FDX\\Coll\\Street\\Symbols\\Cars\\Sedan", "Sedan.zqt");
  EXPECT_EQ(SymbolBrowserTree::PopulateBrowse(m_population, "Symbols", m_map), 0);
  // The outline indents by two blanks for each level, and a stored label has a blank on either
  // side. A group under "Favorites" therefore starts with three blanks.
  EXPECT_EQ(m_tree.Outline(),
            (Lines{" Favorites ", "   My Favorites ", "   Frequently Used ", "   Recently Used ", " Cars "}));

  // The second layer gets its own tree, population and map, since items left from the first
  // filling would show in the outline.
  FakeSymbolTree streets;
  SymbolTreePopulation population{m_symbols, streets};
  SymbolTreeItemMap map;
  EXPECT_EQ(SymbolBrowserTree::PopulateBrowse(population, "Streets", map), 0);
  EXPECT_EQ(streets.Outline(), (Lines{" Cars "}));
}

TEST_F(SymbolBrowserTreeTest, SearchFillsItsResultsOrBrowsesWithoutText)
{
  Add("FDX\\Coll\\Street\\Symbols\\Cars\\Sedan", "Sedan.zqt");
  Add("FDX\\Coll\\Street\\Symbols\\Cars\\Coupe", "Coupe.zqt");
  EXPECT_EQ(SymbolBrowserTree::PopulateSearch(m_population, "Sedan", "Symbols", m_map), 0);
  ASSERT_FALSE(m_tree.Outline().empty());
  // Just the start is compared because the root label goes on to name the number of matches.
  EXPECT_EQ(m_tree.Outline()[0].find(" Search Results"), 0u) << m_tree.Outline()[0];

  FakeSymbolTree browse;
  SymbolTreePopulation population{m_symbols, browse};
  SymbolTreeItemMap map;
  EXPECT_EQ(SymbolBrowserTree::PopulateSearch(population, "", "Symbols", map), 0);
  EXPECT_EQ(browse.Outline()[0], " Favorites ");

  FakeSymbolTree typing;
  SymbolTreePopulation abandoned{m_symbols, typing};
  SymbolTreeItemMap typed;
  LogCapture log;
  // The callback reports a waiting key at the first question, so the search gives up even though
  // the library holds just two symbols.
  EXPECT_EQ(SymbolBrowserTree::PopulateSearch(abandoned, "Sedan", "Symbols", typed, [] { return true; }),
            SymbolTreePopulation::kAbandoned);
  EXPECT_EQ(log.Text().find("The SymbolSearch failed"), std::string::npos) << "giving up is no failure";
}

class NextLabelNumberTest : public ::testing::Test {
protected:
  // Gives the text as stored. Get and GetText turn an empty or zero counter into 1, so they can't
  // show what was written.
  std::string Stored() const { return m_drawing.Qry_Property(NextLabelNumber::kProperty); }

  TempGlobals m_globals;
  CAppCommon m_app{ModuleHooks()};
  MessageBoxRecorder m_box;
  kDrawing m_drawing{"Drawing", kDgmScale()};
  kDrawing* m_current = &m_drawing;
  // The drawing is asked for through a function, which lets a test take it away after the number
  // object is made by clearing m_current.
  NextLabelNumber m_number{[this] { return m_current; }};
};

TEST_F(NextLabelNumberTest, ReadsTheCounterWithAnEmptyOrZeroCounterAsOne)
{
  struct Case {
    const char* stored;
    int read;
  };
  // Leading digits count and the rest is dropped, so "12abc" reads as 12. The property itself
  // stays as it is, which the last check of this test relies on.
  const Case cases[] = {{"7", 7}, {"", 1}, {"0", 1}, {"12abc", 12}};
  for (const Case& c : cases) {
    m_drawing.SetProperty(NextLabelNumber::kProperty, c.stored);
    EXPECT_EQ(m_number.Get(), c.read) << '"' << c.stored << '"';
  }
  // m_drawing still exists and only the pointer is cleared, so Stored can prove that Set wrote
  // nothing. Get answers 0 here, which none of the stored texts above gives.
  m_current = nullptr;
  EXPECT_EQ(m_number.Get(), 0) << "no drawing";
  m_number.Set(5);
  EXPECT_EQ(Stored(), "12abc") << "without a drawing nothing is written";
}

TEST_F(NextLabelNumberTest, TypingStoresNumbersAndRefusesLetters)
{
  EXPECT_TRUE(m_number.TakeText("0"));
  EXPECT_EQ(Stored(), "0");
  EXPECT_EQ(m_number.GetText(), "1") << "a stored 0 reads as 1";
  EXPECT_TRUE(m_number.TakeText("42"));
  EXPECT_EQ(Stored(), "42");
  // The stored value is the one just typed, so nothing has changed from the row's view. Further
  // down the property is written directly, past the number object, and that does count as a
  // change.
  EXPECT_FALSE(m_number.Changed());
  EXPECT_FALSE(m_number.TakeText("abc"));
  EXPECT_EQ(Stored(), "42") << "letters store nothing";
  // One box for three typed texts: the two numbers were taken silently and the letters brought the
  // message.
  ASSERT_EQ(m_box.shown.size(), 1u);
  EXPECT_EQ(m_box.shown[0].second, MB_OK);
  m_drawing.SetProperty(NextLabelNumber::kProperty, "9");
  EXPECT_TRUE(m_number.Changed()) << "the drawing moved on without the row";
}

TEST_F(NextLabelNumberTest, StepsAddOnANegativeDeltaAndStopAtZero)
{
  m_number.Set(5);
  // The delta is subtracted: 5 - (-1) gives 6, then 6 - 2 gives 4.
  EXPECT_EQ(m_number.Step(-1), "6");
  EXPECT_EQ(m_number.Step(2), "4");
  m_number.Set(1);
  EXPECT_EQ(m_number.Step(1), "1") << "0 shows as 1";
  EXPECT_EQ(Stored(), "0");
  // Starting from the stored 0 or from the shown 1, taking 3 away falls below 1, so 0 is stored
  // instead of a negative number.
  EXPECT_EQ(m_number.Step(3), "1");
  EXPECT_EQ(Stored(), "0") << "below 1 stores 0";
}

class DynamicSymbolsTest : public SymbolLibraryTest {
protected:
  DynamicSymbolsTest() { m_editor.SetOwner(&m_owner); }

  // Adds a template that is ring-only and has weight 9, values a finished label must not have. The
  // tests can thus tell whether a label took them over from its template.
  std::shared_ptr<CSymbolInfo> Template(const std::string& folder, const std::string& file)
  {
    auto info = Add(folder + "\\Template", file);
    info->SetRingOnly(true);
    info->GetSymbol()->SetSortWeight(9);
    return info;
  }

  // The owner is declared before the editor, which is given its address, so it is destroyed after
  // it.
  CaseDataOwner m_owner;
  CEditorInstance m_editor;
};

TEST_F(DynamicSymbolsTest, StreetAndUnitEntriesBecomeLabelsBesideTheirTemplates)
{
  Template("FDX\\Coll\\Street\\Labels\\Streets", DynamicSymbols::kStreetTemplate);
  Template("FDX\\Coll\\Street\\Labels\\Units", DynamicSymbols::kVehicleTemplate);
  // The first name starts with two blanks, and they count towards the cut: the first 10 characters
  // are "  Main Str", which trims to "Main Str". The symbol text keeps the full name and loses
  // just the blanks.
  ASSERT_TRUE(m_editor.SetDocPropList("Class=Street;Name1=  Main Street and a very long name;Name2=Elm").m_ok);
  ASSERT_TRUE(m_editor.SetDocPropList("Class=Unit;Name1=Unit 1").m_ok);
  std::optional<TempProfile> profile;
  // emplace destroys the old profile before it makes the new one, so the second load below sees
  // its own settings and the two never overlap.
  profile.emplace("[Symbols]\nMaxFitText=ABCDE\n");

  DynamicSymbols::LoadDynamicSymbols(m_symbols, &m_editor);

  const CSymbolDictionary& dictionary = m_symbols.GetDictionary();
  auto street = dictionary.GetSymbolInfo("FDX\\Coll\\Street\\Labels\\Streets\\Main Str");
  ASSERT_TRUE(street) << "cut to 10 characters, blanks included, then trimmed";
  EXPECT_EQ(street->GetSymbol()->GetSymbolText(), "Main Street and a very long name");
  // The template's weight 9 and ring-only mark were not carried over to the label.
  EXPECT_EQ(street->GetSymbol()->GetSortWeight(), 0u);
  EXPECT_FALSE(street->IsRingOnly());
  EXPECT_FALSE(street->IsFavorite());
  EXPECT_TRUE(dictionary.GetSymbolInfo("FDX\\Coll\\Street\\Labels\\Streets\\Elm"));
  auto unit = dictionary.GetSymbolInfo("FDX\\Coll\\Street\\Labels\\Units\\Unit 1");
  ASSERT_TRUE(unit);
  EXPECT_TRUE(unit->IsFavorite()) << "vehicle labels are favourites";

  // Made again: the earlier labels go first.
  ASSERT_TRUE(m_editor.SetDocPropList("Class=Street;Name1=Oak").m_ok);
  profile.emplace("[Symbols]\nMaxFitText=\n");
  DynamicSymbols::LoadDynamicSymbols(m_symbols, &m_editor);
  EXPECT_FALSE(dictionary.GetSymbolInfo("FDX\\Coll\\Street\\Labels\\Streets\\Main Str"));
  EXPECT_TRUE(dictionary.GetSymbolInfo("FDX\\Coll\\Street\\Labels\\Streets\\Oak"));
}

TEST_F(DynamicSymbolsTest, WidthIsTwentyWithoutFitTextAndAMissingTemplateIsLogged)
{
  LogCapture log;
  ASSERT_TRUE(m_editor.SetDocPropList("Class=Street;Name1=123456789012345678901234").m_ok);
  DynamicSymbols::LoadDynamicSymbols(m_symbols, &m_editor);
  EXPECT_NE(log.Text().find("Unable to obtain symbol template for dynamic stree label for: Street_Label.kvds"),
            std::string::npos);

  // The first load had no template and logged that; adding one and loading again is enough to get
  // the label. The 24 digits of the name are cut to 20, the width used when the profile has no fit
  // text.
  Template("FDX\\Coll\\Street\\Labels", DynamicSymbols::kStreetTemplate);
  DynamicSymbols::LoadDynamicSymbols(m_symbols, &m_editor);
  EXPECT_TRUE(m_symbols.GetDictionary().GetSymbolInfo("FDX\\Coll\\Street\\Labels\\12345678901234567890"));
}

class SymbolBrowserCommandsTest : public SymbolLibraryTest {};

TEST_F(SymbolBrowserCommandsTest, ListCommandsChangeTheUserListsAndNameTheirChange)
{
  using namespace SymbolBrowserCommands;
  using Flag = bool (CSymbolInfo::*)() const;
  struct Case {
    const char* name;
    // Run first to bring the symbol into the list; 0 for none.
    unsigned before;
    unsigned command;
    Kind kind;
    Flag flag;
    bool after;
  };
  // AddExcluded first makes the symbol a favourite, to show that excluding it takes that mark
  // away. RemoveExcluded has no flag to look at, so its null pointer leaves just the returned kind
  // to check.
  const Case cases[] = {
      {"AddFavorite", 0, kAddFavorite, Kind::kFavoriteAdded, &CSymbolInfo::IsFavorite, true},
      {"RemoveFavorite", kAddFavorite, kRemoveFavorite, Kind::kFavoriteRemoved, &CSymbolInfo::IsFavorite, false},
      {"AddHidden", 0, kAddHidden, Kind::kHiddenAdded, &CSymbolInfo::IsHidden, true},
      {"RemoveHidden", kAddHidden, kRemoveHidden, Kind::kHiddenRemoved, &CSymbolInfo::IsHidden, false},
      {"AddExcluded", kAddFavorite, kAddExcluded, Kind::kExcludedAdded, &CSymbolInfo::IsFavorite, false},
      {"RemoveExcluded", kAddExcluded, kRemoveExcluded, Kind::kExcludedRemoved, nullptr, false},
  };
  for (const Case& c : cases) {
    // Each case adds a symbol of its own, so marks set by an earlier case can't decide a later
    // one.
    auto info = Add(std::string("FDX\\Coll\\Street\\Symbols\\Cars\\") + c.name, std::string(c.name) + ".kvds");
    if (c.before != 0)
      ApplyListCommand(m_symbols, c.before, info);
    EXPECT_EQ(ApplyListCommand(m_symbols, c.command, info), c.kind) << c.name;
    if (c.flag != nullptr) {
      // The inner parentheses are needed because a call binds tighter than the pointer-to-member
      // operator.
      EXPECT_EQ(((*info).*c.flag)(), c.after) << c.name;
    }
  }
  auto info = Add("FDX\\Coll\\Street\\Symbols\\Cars\\Other", "Other.kvds");
  EXPECT_EQ(ApplyListCommand(m_symbols, kAddFavorite, nullptr), std::nullopt) << "no selected symbol";
  // Commands that change no user list are refused with nullopt and must leave the symbol's marks
  // alone, which the two checks after the loop confirm.
  for (unsigned command : {8872u, 8873u, kEditMetadata, kRemoveGroup})
    EXPECT_EQ(ApplyListCommand(m_symbols, command, info), std::nullopt) << command;
  EXPECT_FALSE(info->IsFavorite());
  EXPECT_FALSE(info->IsHidden());
}

TEST_F(SymbolBrowserCommandsTest, EditMetadataOpensTheSymbolsFileInTheEditFolder)
{
  using namespace SymbolBrowserCommands;
  std::vector<std::string> opened;
  // Records the paths and reports success in place of starting a program, so the test can compare
  // them.
  UserProgramOpener previous = SetUserProgramOpener([&](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  auto named = Add("FDX\\Coll\\Street\\Symbols\\Cars\\Sedan", "Sedan.kvds");
  named->GetSymbol()->SetMetadata("Sedan Meta.xml");
  auto unnamed = Add("FDX\\Coll\\Street\\Symbols\\Cars\\Car & Truck 4'", "Symbol_0123456789.kvds");
  auto traversal = Add("FDX\\Coll\\Street\\Symbols\\Cars\\Evil", "Evil.kvds");
  traversal->GetSymbol()->SetMetadata("../../../../etc/passwd.xml");

  EXPECT_EQ(MetadataEditName(*named), "Sedan Meta");
  // Without a metadata name the name is built from the leaf name and the file: blanks become "_",
  // "&" is dropped and the foot mark becomes "ft", which gives "Car__Truck_4ft". The last three
  // characters of the file's stem, "789", follow after another "_".
  EXPECT_EQ(MetadataEditName(*unnamed), "Car__Truck_4ft_789");
  EXPECT_TRUE(EditMetadata(m_symbols, *unnamed));
  const std::string folder = m_symbols.GetContext()->GetMetadataEditFolder();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], (std::filesystem::path(folder) / "Metadata" / "Composite" / "Car__Truck_4ft_789.xml").string());
  EXPECT_TRUE(EditMetadata(m_symbols, *traversal)) << "a stem never carries the folders of the name";
  EXPECT_EQ(std::filesystem::path(opened.back()).filename(), "passwd.xml");
  // The recording opener refers to the local list, so it must not stay installed after this test.
  SetUserProgramOpener(previous);
}

}  // namespace
}  // namespace symbol_browser_logic_test
