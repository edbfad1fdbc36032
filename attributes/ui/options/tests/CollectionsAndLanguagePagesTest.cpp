// The symbol collections and language pages in the sheet: the collections' checks against the
// user's filter, Restore Defaults from the language's default file, OK and Cancel; the languages
// listed by their files' names.

#include "afx/MessageBox.h"
#include "attributes/ui/optionpages/CLanguagePage.h"
#include "attributes/ui/optionpages/CSymbolCollectionsPage.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/tests/OptionPageHarness.h"
#include "symbols/files/CSymbolFilterDictionary.h"
#include "symbols/files/ISymbolFileContext.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "ui/controls/CRadioListBox.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <wx/checklst.h>
#include <wx/listbox.h>

namespace {

// Keeps the inactive collections' file in the test's folder.
class FolderSymbolFileContext : public ISymbolFileContext {
public:
  explicit FolderSymbolFileContext(std::string folder) : m_folder(std::move(folder)) {}
  std::string GetUserFolder() const override { return m_folder; }
  std::string GetConfigInFolder() const override { return m_folder; }
  std::string GetLanguage() const override { return "EN"; }
  // A type whose path was never set gives an empty string.
  std::string GetFilterPath(SymbolUtil::SymbolFilterType type) const override
  {
    const auto found = m_paths.find(type);
    return found == m_paths.end() ? std::string() : found->second;
  }
  void SetFilterPath(SymbolUtil::SymbolFilterType type, const std::string& path) override { m_paths[type] = path; }

private:
  std::string m_folder;
  std::map<SymbolUtil::SymbolFilterType, std::string> m_paths;
};

// The bytes are written as escapes, so the name does not depend on the source file's encoding. It
// also starts with "Vehicles", which shows that collections are matched by their whole name.
constexpr char kTrucks[] = "Vehicles \xE2\x80\x93 Trucks";

class CollectionsAndLanguagePagesTest : public OptionPageHarness {
protected:
  // The context takes its path from m_folder, so the folder must stay declared before it.
  CollectionsAndLanguagePagesTest() : m_context(m_folder.Path().string())
  {
    m_strings.Set(5500, "Symbol collection selection changes will take effect when %1 is restarted.");
    // The filter names the collections that are switched off. "Signs" is added and saved here, so
    // each test starts with an unmodified filter and one unchecked item.
    m_filter.Initialize(m_context);
    m_filter.AddFilter("Signs");
    m_filter.Save();
    m_effects.collections = {"Signs", "Vehicles", kTrucks, "Trees"};
    // "Trees" gets a display text that differs from its name, so the tests can tell whether the
    // name or the shown text is used for matching.
    m_effects.langStrings["SymbolCollection/Trees"] = "Trees & Shrubs";
    m_effects.collectionFilter = &m_filter;
    // Only the path is set; the file does not exist until a test calls WriteDefaults.
    m_effects.defaultCollectionFilterPath = (m_folder.Path() / "CollectionInactive.xml").string();
  }
  CSymbolCollectionsPage& Collections() { return static_cast<CSymbolCollectionsPage&>(Page(kSymbolCollectionsPageId)); }
  wxCheckListBox& List() { return *Find<wxCheckListBox>(kSymbolCollectionsPageId, 5120); }
  std::vector<bool> Checks()
  {
    std::vector<bool> checks;
    for (unsigned item = 0; item < List().GetCount(); ++item)
      checks.push_back(List().IsChecked(item));
    return checks;
  }
  // The user's click on the item's box.
  void Toggle(unsigned item, bool checked)
  {
    // Check changes the box without sending an event, so the event a real click would cause is
    // sent by hand afterwards.
    List().Check(item, checked);
    wxCommandEvent event(wxEVT_CHECKLISTBOX, List().GetId());
    event.SetEventObject(&List());
    event.SetInt(static_cast<int>(item));
    List().ProcessWindowEvent(event);
  }
  void WriteDefaults(const std::string& text) { std::ofstream(m_effects.defaultCollectionFilterPath) << text; }
  // Reads the file itself, so a change that stayed in memory does not pass for a saved one.
  std::string SavedFilter() { return ReadWholeFile(m_filter.GetPath()); }

  TempFolder m_folder;
  FolderSymbolFileContext m_context;
  CSymbolFilterDictionary m_filter{SymbolUtil::kFilterCollectionsInactive};
};

TEST_F(CollectionsAndLanguagePagesTest, TheListShowsTheCollectionsCheckedUnlessFiltered)
{
  Open(kSymbolCollectionsPageId);
  ASSERT_EQ(List().GetCount(), 4u);
  EXPECT_EQ(List().GetString(3).utf8_string(), "Trees & Shrubs");
  EXPECT_EQ(List().GetString(2).utf8_string(), kTrucks);
  // Items keep the order of m_effects.collections, so the unchecked first item is "Signs".
  EXPECT_EQ(Checks(), (std::vector<bool>{false, true, true, true}));
}

TEST_F(CollectionsAndLanguagePagesTest, OkWithoutAChangeWritesNothingAndAsksNoRestart)
{
  // The file's text is kept to prove that OK leaves it unchanged, not merely equal in meaning.
  const std::string before = SavedFilter();
  Open(kSymbolCollectionsPageId);
  m_sheet->PressOk();
  EXPECT_TRUE(m_effects.boxes.empty());
  EXPECT_FALSE(m_filter.IsModified());
  EXPECT_EQ(SavedFilter(), before);
}

TEST_F(CollectionsAndLanguagePagesTest, UncheckingACollectionFiltersItAtOkAndAsksForARestart)
{
  Open(kSymbolCollectionsPageId);
  // Item 1 is "Vehicles", now switched off, and item 0 is "Signs", now switched on.
  Toggle(1, false);
  Toggle(0, true);
  // The filter still holds its old content, because clicks stay pending until OK.
  EXPECT_TRUE(m_filter.HasFilter("Signs"));
  m_sheet->PressOk();
  EXPECT_TRUE(m_filter.HasFilter("Vehicles"));
  EXPECT_FALSE(m_filter.HasFilter("Signs"));
  // Not modified after a change means that OK has also saved the filter, which the file's text
  // then confirms.
  EXPECT_FALSE(m_filter.IsModified());
  EXPECT_NE(SavedFilter().find("<Filter>Vehicles</Filter>"), std::string::npos);
  EXPECT_EQ(SavedFilter().find("Signs"), std::string::npos);
  EXPECT_EQ(m_effects.boxes,
            std::vector<std::string>{
                "Symbol collection selection changes will take effect when Moravel Studio is restarted."});
}

TEST_F(CollectionsAndLanguagePagesTest, RestoreDefaultsUnchecksExactlyTheListedNamesAndCancelKeepsTheFilter)
{
  // The lower-case "vehicles" must match "Vehicles", and "Unknown" has no collection and must be
  // ignored.
  WriteDefaults(
      "<?xml version=\"1.0\"?><FilterList><Filter>vehicles</Filter><Filter>Unknown</Filter>"
      "<Filter>Trees</Filter></FilterList>");
  Open(kSymbolCollectionsPageId);
  Collections().OnRestoreDefaults();
  // "Signs" comes back, "Vehicles" and "Trees" (shown as "Trees & Shrubs") go, the trucks stay.
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false, true, false}));
  // Restoring the defaults only changed the checks, so Cancel must drop the pending choices and
  // leave the filter with "Signs" alone.
  m_sheet->PressCancel();
  EXPECT_EQ(m_filter.GetFilters(), (std::set<std::string>{"Signs"}));
  EXPECT_FALSE(Collections().Choices().HasPending());
}

TEST_F(CollectionsAndLanguagePagesTest, AFaultyDefaultFileIsLoggedAndChangesNoCheck)
{
  const std::string path = m_effects.defaultCollectionFilterPath;
  const struct {
    const char* name;
    const char* contents;
    std::string logged;
  } cases[] = {
      {"missing", nullptr, "File doesn't exist: " + path},
      {"not XML", "<FilterList><Filter>Vehicles", "Unable to load xml file: " + path},
      {"no FilterList", "<Filters><Filter>Vehicles</Filter></Filters>", "Unable to parse <FilterList>"},
  };
  for (const auto& c : cases) {
    // Removes the file of the previous case; a file that is not there is no error for remove.
    std::filesystem::remove(path);
    if (c.contents != nullptr)
      WriteDefaults(c.contents);
    LogCapture log;
    Open(kSymbolCollectionsPageId);
    Collections().OnRestoreDefaults();
    // These are the checks the saved filter gives, so a failed restore must not clear or set a
    // single box.
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true, true, true})) << c.name;
    EXPECT_NE(log.Text().find(c.logged), std::string::npos) << c.name << ": " << log.Text();
    Close();
  }
}

TEST_F(CollectionsAndLanguagePagesTest, LanguagesAreListedByTheirFileNamesOrTheirCodes)
{
  const std::filesystem::path english = m_folder.Path() / "Lang" / "EN";
  std::filesystem::create_directories(english);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // page opens. Only "EN" gets a file, which leaves "DE" to be listed by its code.
  std::ofstream(english / "DrvString_EN.ini") << "[Language]\nName=English\n";
  m_effects.programFolder = m_folder.Path().string();
  m_effects.languageCodes = {"EN", "DE"};
  m_effects.languages = 2;
  // The stored code is in lower case and must still select "DE", at position 1.
  m_store.Write("User", "Language", "de");
  Open(kLanguagePageId);
  // The languages as radio buttons: one of them is chosen.
  auto* list = Find<CRadioListBox>(kLanguagePageId, 5129);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 2u);
  EXPECT_EQ(list->GetString(0).utf8_string(), "English");
  EXPECT_EQ(list->GetString(1).utf8_string(), "DE");
  EXPECT_EQ(list->GetSelection(), 1);
  // Setting the selection in code does not notify the page, so the list event is sent by hand.
  list->SetSelection(0);
  wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
  event.SetEventObject(list);
  event.SetInt(0);
  list->ProcessWindowEvent(event);
  // The sheet's field takes the language code, not the listed name "English".
  EXPECT_EQ(m_sheet->Fields().language.code, "EN");
}

}  // namespace
