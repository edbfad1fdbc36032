/*
 * Checks how a drawing is saved as a template file, how an open template's properties are edited
 * and how a library entry is filled from metadata. A fixture puts fakes in place of the library,
 * the properties dialog, the string table and the message boxes, then the tests call the real
 * functions and read the written files back. The fake dialog returns whatever `answer` holds and
 * logs its request, so a test sets `answer` before the call and inspects `requests` after it. The
 * previous dialog and display query are put back when the fixture ends, because the installed ones
 * point into it.
 */
#include "casebook/templates/TemplateSaving.h"

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/templates/TemplateIcons.h"
#include "casebook/tests/CasebookTestParts.h"
#include "core/app/CAppCommon.h"
#include "core/seams/desktop/TemplatePropertiesDialog.h"
#include "core/seams/libraries/DrawingTemplateSaver.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/testing/DictionaryTemplateMgr.h"
#include "core/testing/InertTemplateDictionary.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <boost/algorithm/string/split.hpp>
#include <filesystem>
#include <gtest/gtest.h>

namespace template_saving_test {
namespace {
namespace fs = std::filesystem;
constexpr WORD kPropIconLabel = 30;

// A library entry that records what it was given.
class RecordingEntry : public ITemplateInfo {
public:
  // Logs the call besides emptying the list, so the starting keyword "old" disappears only if the
  // code under test clears before it adds.
  void ClearKeywords() override
  {
    keywords.clear();
    calls.push_back("clear keywords");
  }
  void AddKeyword(const std::string& keyword) override { keywords.push_back(keyword); }
  const std::string& GetDescription() const override { return description; }
  void SetDescription(const std::string& text) override { description = text; }
  void SetGroup(const std::string& text) override { group = text; }
  void SetLabel(const std::string& text) override { label = text; }
  void SetImage(const std::string& text) override { image = text; }

  // The text fields start as "old" rather than empty, so a test can tell a field that was set to
  // an empty string from one that was never set.
  std::string description = "old";
  std::string group = "old";
  std::string label = "old";
  std::string image = "old";
  std::vector<std::string> keywords{"old"};
  std::vector<std::string> calls;
};

// A library of entries by path whose metadata is fields separated by '|'; "<bad>" is not well-formed.
class FakeLibrary : public InertTemplateDictionary {
public:
  // With `templateFolder` left empty no real folder matches, so a file counts as outside the
  // template folders until a test names its folder here.
  bool IsTemplateFolder(const std::string& folder) const override { return folder == templateFolder; }
  std::shared_ptr<ITemplateInfo> GetTemplateInfo(const std::string& path) const override
  {
    // An unlisted path gives null, which is how the code under test learns that a template is
    // unknown to the library.
    const auto found = entries.find(path);
    return found == entries.end() ? nullptr : found->second;
  }
  std::shared_ptr<ITemplateInfo> AddTemplate(const std::string& path) override
  {
    // Adding a path again replaces its entry with a fresh one, so a pointer taken from an earlier
    // add would no longer be the entry that look-ups return.
    added.push_back(path);
    entries[path] = std::make_shared<RecordingEntry>();
    return entries[path];
  }
  void UpdateTemplate(const std::shared_ptr<ITemplateInfo>& info) override { updated.push_back(info); }
  // Splitting an empty string would yield one empty field, so empty metadata is kept apart and
  // yields no fields, just like "<bad>". Neighbouring separators are not merged: "night||rain"
  // gives "night", "" and "rain", and a trailing '|' gives a last empty field.
  void ParseTemplateMetadata(const std::string& metadata, std::vector<std::string>& fields) const override
  {
    fields.clear();
    if (!metadata.empty() && metadata != "<bad>")
      boost::algorithm::split(fields, metadata, [](char c) { return c == '|'; });
  }

  std::string templateFolder;
  mutable std::map<std::string, std::shared_ptr<RecordingEntry>> entries;
  std::vector<std::string> added;
  std::vector<std::shared_ptr<ITemplateInfo>> updated;
};

class TemplateSavingTest : public ::testing::Test {
protected:
  TemplateSavingTest()
      : m_previousDisplay(SetMessageDisplayQuery([this] { return m_messageDisplay; })),
        m_previousDialog(SetTemplatePropertiesDialog([this](const TemplatePropertiesRequest& request) {
          requests.push_back(request);
          return answer;
        }))
  {
    m_strings.Set(kStrTemplateSaved, "The template has been saved.");
    m_strings.Set(kStrNotInTemplateFolder, "Not in a template folder.");
    m_strings.Set(kStrNoFreeTemplateName, "No free name.");
    m_strings.Set(kStrNoTemplateFolder, "No folder.");
    // The folder must exist before a save, since a new template is refused when its folder is
    // missing.
    fs::create_directories(m_templates);
    m_drawing.SetPropertyInt(kDrawing::kPropSceneType, 3);
    m_drawing.SetProperty(kPropIconLabel, "Crash");
    // Each layer gets exactly one shape, so a count of 1 or 0 in a saved copy tells whether that
    // layer's content was kept.
    m_drawing.Exec_AddLayer("Main")->Exec_AddShape(std::make_unique<kCfWrap>(SPoint(500, 500), 800, 400), false);
    m_drawing.Exec_AddLayer("Symbols")->Exec_AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 80, 40), false);
    // The default answer gives folder, icon label, metadata and kept layers. The empty last list
    // means that all layers are kept.
    answer = TemplatePropertiesChoice{m_templates.string(), "Label", "Police|Site|Crashes", {}};
  }
  ~TemplateSavingTest() override
  {
    // The installed functions capture this fixture, so leaving them in place would let later code
    // call into a destroyed object.
    SetTemplatePropertiesDialog(m_previousDialog);
    SetMessageDisplayQuery(m_previousDisplay);
  }

  // The files of the template folder.
  std::vector<std::string> Files() const
  {
    std::vector<std::string> names;
    // Directory iteration has no promised order, so the names are sorted to make the result
    // comparable.
    for (const auto& entry : fs::directory_iterator(m_templates))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::unique_ptr<CCasebookDoc> Read(const fs::path& path)
  {
    std::string error;
    // On failure the reason lands in the test report and null is returned, so callers assert on
    // the result before they use it.
    std::unique_ptr<CCasebookDoc> document = CCasebookDoc::CreateFromPath(path.string(), error);
    EXPECT_NE(document, nullptr) << error;
    return document;
  }
  // The cast is to a reference, so a document with another kind of workbook throws instead of
  // yielding null.
  static kWrkBk& Workbook(CCasebookDoc& document) { return dynamic_cast<kWrkBk&>(*document.GetWorkbookObject()); }
  static std::size_t ShapeCount(kDrawing& drawing, const std::string& layer)
  {
    kLayer* found = drawing.Qry_Layer(layer);
    // 99 stands for a missing layer, so that it cannot pass for a layer that is present but empty,
    // which counts 0.
    return found ? found->Qry_Shapes().Qry_Count() : 99;
  }
  std::vector<std::string> Records(const std::string& tag) const { return LogMessages(m_log.Text(), tag); }

  TempProfile m_profile;
  TempGlobals m_globals;
  CasebookTestParts m_parts{false};
  FakeStringTable m_strings;
  LogCapture m_log;
  TempFolder m_folder;
  MessageBoxRecorder m_boxes;
  FakeLibrary m_library;
  // The hook makes a manager over `m_library`, which is how the code under test reaches the fake.
  // It has to be declared before `m_app`, because members are built in declaration order and
  // `m_app` takes it in its constructor.
  ModuleHooks m_hooks = [this] {
    ModuleHooks hooks;
    hooks.makeTemplateMgr = [this] { return std::make_unique<DictionaryTemplateMgr>(m_library); };
    return hooks;
  }();
  CAppCommon m_app{m_hooks};
  fs::path m_templates = m_folder.Path() / "Templates";
  kDrawing m_drawing{"Scene", kDgmScale()};
  // 1 shows message boxes and 0 suppresses them. The display query reads this member on each call,
  // so a test can switch it midway.
  int m_messageDisplay = 1;
  // An empty optional plays the user cancelling the dialog.
  std::optional<TemplatePropertiesChoice> answer;
  std::vector<TemplatePropertiesRequest> requests;

private:
  // These two come last, so the functions are installed when the members they read already exist.
  IntSettingQuery m_previousDisplay;
  TemplatePropertiesDialog m_previousDialog;
};

// Automatic numbers go up in tens. With 0000 and 0010 taken the first save gets user0020.pwdt, and
// the second, finding that one taken too, gets user0030.pwdt. The taken 0001 lies between the
// steps and changes nothing.
TEST_F(TemplateSavingTest, ANewTemplateTakesTheNextFreeAutomaticNameAndJoinsTheLibrary)
{
  for (const char* taken : {"user0000.pwdt", "user0001.pwdt", "user0010.pwdt"})
    WriteWholeFile(m_templates / taken, "someone's template");
  const std::string editorFile = (m_folder.Path() / "Case.zqt").string();

  for (const int display : {1, 0}) {
    m_messageDisplay = display;
    // Boxes and additions are cleared for each round but `requests` is not, which is why its
    // expected size goes from 1 to 2.
    m_boxes.shown.clear();
    m_library.added.clear();
    const fs::path expected = m_templates / (display ? "user0020.pwdt" : "user0030.pwdt");
    EXPECT_TRUE(SaveDrawingAsTemplate(m_drawing, editorFile, "", 0, true));
    ASSERT_EQ(requests.size(), display ? 1u : 2u);
    // Compares addresses: the dialog is given the caller's own drawing, not the copy that ends up
    // in the file.
    EXPECT_EQ(requests.back().drawing, &m_drawing);
    EXPECT_TRUE(requests.back().newTemplate);
    EXPECT_EQ(m_library.added, std::vector<std::string>{expected.string()}) << display;
    const std::vector<std::pair<std::string, UINT>> saved{{"The template has been saved.", MB_OK | MB_ICONINFORMATION}};
    // Switching messages off drops the box alone; the file, the library entry and the log record
    // are still expected in the second round.
    EXPECT_EQ(m_boxes.shown, (display ? saved : std::vector<std::pair<std::string, UINT>>{}));
    EXPECT_EQ(Records("INF ").back(), "Sucessfully saved template file: " + expected.string());

    const std::unique_ptr<CCasebookDoc> read = Read(expected);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetDocProperty(CCasebookDoc::kPropDocType), "6");
    EXPECT_EQ(read->Qry_TemplateIdentity(), "Police|Site|Crashes");
    kWrkBk& workbook = Workbook(*read);
    // The template holds one drawing, and asserting that here keeps the access to index 0 valid.
    ASSERT_EQ(workbook.Qry_DrawingCount(), 1);
    kDrawing& copy = *workbook.Qry_DrawingAt(0);
    EXPECT_EQ(copy.GetName(), "Scene");
    EXPECT_EQ(copy.Qry_Property(kPropIconLabel), "Label");
    EXPECT_EQ(ShapeCount(copy, "Main"), 1u);
    EXPECT_EQ(ShapeCount(copy, "Symbols"), 1u);
  }
  // The editor's path is passed in but not written, since a new template goes to the folder the
  // dialog gave.
  EXPECT_FALSE(fs::exists(editorFile));
  EXPECT_EQ(ReadWholeFile(m_templates / "user0000.pwdt"), "someone's template");
}

TEST_F(TemplateSavingTest, LabelAndKeptLayersShapeTheCopyButNotTheDrawing)
{
  // An empty label keeps the drawing's "Crash". A non-empty kept list empties every layer it does
  // not name, so "symbols", which matches neither layer by letter case, leaves 0 shapes in both
  // while the layers themselves remain.
  const struct {
    const char* name;
    std::string label;
    std::vector<std::string> kept;
    std::string savedLabel;
    std::size_t mainShapes;
    std::size_t symbolShapes;
  } cases[] = {
      {"empty label, all layers", "", {}, "Crash", 1, 1},
      {"only Symbols kept", "Mine", {"Symbols"}, "Mine", 0, 1},
      {"names compare with letter case", "", {"symbols"}, "Crash", 0, 0},
  };
  for (const auto& c : cases) {
    answer->label = c.label;
    answer->keptLayers = c.kept;
    // Starting from an empty folder makes every case save to user0000.pwdt. The folder is created
    // again because a save into a missing one is refused.
    fs::remove_all(m_templates);
    fs::create_directories(m_templates);
    ASSERT_TRUE(SaveDrawingAsTemplate(m_drawing, "", "", 0, true)) << c.name;
    const std::unique_ptr<CCasebookDoc> saved = Read(m_templates / "user0000.pwdt");
    ASSERT_NE(saved, nullptr) << c.name;
    kDrawing& copy = *Workbook(*saved).Qry_DrawingAt(0);
    EXPECT_EQ(copy.Qry_Property(kPropIconLabel), c.savedLabel) << c.name;
    EXPECT_EQ(ShapeCount(copy, "Main"), c.mainShapes) << c.name;
    EXPECT_EQ(ShapeCount(copy, "Symbols"), c.symbolShapes) << c.name;
  }
  // The drawing still has its label and shapes after three saves, so relabelling and layer removal
  // must work on a copy.
  EXPECT_EQ(m_drawing.Qry_Property(kPropIconLabel), "Crash");
  EXPECT_EQ(ShapeCount(m_drawing, "Main"), 1u);
  EXPECT_EQ(ShapeCount(m_drawing, "Symbols"), 1u);
}

TEST_F(TemplateSavingTest, CancelSavesNothingAndTheUpConverterWritesTheGivenPathQuietly)
{
  answer.reset();
  EXPECT_FALSE(SaveDrawingAsTemplate(m_drawing, "", "", 0, true));
  EXPECT_TRUE(Files().empty());

  const fs::path given = m_templates / "Old.pwdt";
  WriteWholeFile(given, "old bytes");
  // With the dialog off, the path and the metadata come from the arguments, and an existing file
  // at that path is overwritten.
  EXPECT_TRUE(SaveDrawingAsTemplate(m_drawing, given.string(), "Custom|Site", 0, false));
  // The single request is the one from the cancelled save above.
  EXPECT_EQ(requests.size(), 1u) << "no dialog";
  const std::unique_ptr<CCasebookDoc> saved = Read(given);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->Qry_TemplateIdentity(), "Custom|Site");
  EXPECT_EQ(Workbook(*saved).Qry_DrawingAt(0)->Qry_Property(kPropIconLabel), "Crash");
  EXPECT_TRUE(m_library.added.empty());
  EXPECT_TRUE(m_boxes.shown.empty());
}

TEST_F(TemplateSavingTest, AFileThatCannotBeWrittenIsOnlyLogged)
{
  // The parent folder does not exist, so the file cannot be created. The save then returns false
  // and leaves an error record, with no box and no library entry.
  const std::string unwritable = (m_folder.Path() / "no such folder" / "t.pwdt").string();
  EXPECT_FALSE(SaveDrawingAsTemplate(m_drawing, unwritable, "", 1, true));
  EXPECT_EQ(Records("ERR ").back(), "Failed to saved template file: " + unwritable);
  EXPECT_TRUE(m_boxes.shown.empty());
  EXPECT_TRUE(m_library.added.empty());
}

TEST_F(TemplateSavingTest, AnAutomaticNameNeverOverwritesAnotherTemplate)
{
  // Takes all 1000 names from user0000.pwdt to user9990.pwdt, the whole series that the default
  // limit allows.
  for (int n = 0; n < 10000; n += 10) {
    char name[32];
    std::snprintf(name, sizeof name, "user%04d.pwdt", n);
    WriteWholeFile(m_templates / name, "taken");
  }
  EXPECT_EQ(AutomaticTemplatePath(m_templates.string()), "");
  // A higher limit lets the search go one step further, to 10000. The number is padded to at least
  // four digits, so a fifth digit simply widens the name.
  EXPECT_EQ(AutomaticTemplatePath(m_templates.string(), 10010), (m_templates / "user10000.pwdt").string());

  // With no free name the save gives up, with one box and one warning, rather than reuse a taken
  // file.
  EXPECT_FALSE(SaveDrawingAsTemplate(m_drawing, "", "", 0, true));
  EXPECT_EQ(ReadWholeFile(m_templates / "user9990.pwdt"), "taken");
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"No free name."});
  EXPECT_EQ(Records("WRN ").size(), 1u);
  EXPECT_TRUE(m_library.added.empty());
}

TEST_F(TemplateSavingTest, ANewTemplateWithoutAFolderLeavesTheEditorsFileAlone)
{
  const fs::path editorFile = m_folder.Path() / "Case.zqt";
  WriteWholeFile(editorFile, "the whole casebook");
  // Three folders that cannot take a template: none at all, one that does not exist, and a path
  // that is a file. None of them may make the save fall back to the editor's path, as that would
  // replace the whole casebook with one template.
  for (const std::string& folder : {std::string(), (m_folder.Path() / "gone").string(), editorFile.string()}) {
    answer->folder = folder;
    m_boxes.shown.clear();
    EXPECT_FALSE(SaveDrawingAsTemplate(m_drawing, editorFile.string(), "", 0, true)) << folder;
    EXPECT_EQ(ReadWholeFile(editorFile), "the whole casebook") << folder;
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"No folder."}) << folder;
  }
  // One warning for each of the three refused folders.
  EXPECT_EQ(Records("WRN ").size(), 3u);

  // Replacing a template keeps to its path whatever the folder.
  const fs::path open = m_templates / "Open.pwdt";
  answer->folder.clear();
  // The fourth argument is 1 here, which means replacing the template at the given path. The
  // dialog's empty folder is then ignored and nothing new joins the library.
  EXPECT_TRUE(SaveDrawingAsTemplate(m_drawing, open.string(), "", 1, true));
  EXPECT_TRUE(fs::exists(open));
  EXPECT_TRUE(m_library.added.empty());
}

TEST_F(TemplateSavingTest, EditingAnOpenTemplatesPropertiesTakesWhatTheDialogGives)
{
  const std::string path = (m_templates / "Open.pwdt").string();
  std::string metadata = "before";
  for (const int display : {1, 0}) {
    m_messageDisplay = display;
    m_boxes.shown.clear();
    answer.reset();
    // The path has no library entry yet, so the user is told, if messages are on, and the dialog
    // still opens with a null entry. Cancelling returns false and leaves the metadata as it was.
    EXPECT_FALSE(EditTemplateProperties(path, m_drawing, metadata));
    EXPECT_EQ(metadata, "before");
    const std::vector<std::pair<std::string, UINT>> shown{{"Not in a template folder.", MB_OK}};
    EXPECT_EQ(m_boxes.shown, (display ? shown : std::vector<std::pair<std::string, UINT>>{}));
  }
  ASSERT_EQ(requests.size(), 2u) << "the dialog opens anyway";
  EXPECT_EQ(requests.back().entry, nullptr);
  EXPECT_EQ(requests.back().metadata, "before");

  // From here on the path is known, so the message no longer appears and the dialog receives the
  // entry.
  m_library.AddTemplate(path);
  m_boxes.shown.clear();
  answer = TemplatePropertiesChoice{"", "", "after", {"Main"}};
  EXPECT_TRUE(EditTemplateProperties(path, m_drawing, metadata));
  EXPECT_TRUE(m_boxes.shown.empty());
  EXPECT_EQ(requests.back().entry, m_library.entries[path]);
  EXPECT_EQ(metadata, "after");
  EXPECT_EQ(m_drawing.Qry_Property(kPropIconLabel), "Crash") << "an empty label changes nothing";
  EXPECT_EQ(ShapeCount(m_drawing, "Main"), 1u);
  // Unlike saving, editing changes the drawing passed in: dropping "Symbols" from the kept layers
  // empties it in `m_drawing` itself.
  EXPECT_EQ(ShapeCount(m_drawing, "Symbols"), 0u);

  answer = TemplatePropertiesChoice{"", "Renamed", "again", {}};
  EXPECT_TRUE(EditTemplateProperties(path, m_drawing, metadata));
  EXPECT_EQ(m_drawing.Qry_Property(kPropIconLabel), "Renamed");
  // An empty kept list removes nothing, so "Main" keeps its shape.
  EXPECT_EQ(ShapeCount(m_drawing, "Main"), 1u);
}

class LibraryEntryTest : public TemplateSavingTest {
protected:
  LibraryEntryTest()
  {
    m_path = (m_templates / "Known.pwdt").string();
    // Writes a real template file for the icon to be read from. With the dialog off the save adds
    // no library entry, so each test starts with the path unknown and decides for itself whether
    // to add it.
    EXPECT_TRUE(SaveDrawingAsTemplate(m_drawing, m_path, "", 0, false));
  }
  std::string m_path;
};

TEST_F(LibraryEntryTest, AKnownTemplateTakesItsFieldsIconAndKeywords)
{
  // The entry is the same object the library keeps, so changes made by the update are visible
  // through this pointer.
  const auto entry = std::dynamic_pointer_cast<RecordingEntry>(m_library.AddTemplate(m_path));
  // Fields count from 0: 2 is the group, 4 the description, 5 the label, and 6 onwards are
  // keywords.
  UpdateTemplateLibraryEntry(m_path, "Police|Site|Crashes|Known.pwdt|Two cars|Crash|night|rain");
  EXPECT_EQ(entry->description, "Two cars");
  EXPECT_EQ(entry->group, "Crashes");
  EXPECT_EQ(entry->label, "Crash");
  EXPECT_EQ(entry->image, GetIcon(m_path));
  // Without this check, two empty icons would also satisfy the comparison above.
  EXPECT_FALSE(entry->image.empty());
  // The exact match also proves that the earlier keyword "old" was cleared.
  EXPECT_EQ(entry->keywords, (std::vector<std::string>{"night", "rain"}));
  EXPECT_EQ(m_library.updated, (std::vector<std::shared_ptr<ITemplateInfo>>{entry}));
}

// Fault mended: the keyword slot that parsed metadata always holds became an empty keyword.
TEST_F(LibraryEntryTest, EmptyKeywordSlotsAreNoKeywords)
{
  const auto entry = std::dynamic_pointer_cast<RecordingEntry>(m_library.AddTemplate(m_path));
  // The trailing separator makes a seventh field that is empty, and it must not become a keyword.
  UpdateTemplateLibraryEntry(m_path, "Police|Site|Crashes|Known.pwdt|Two cars|Crash|");
  EXPECT_TRUE(entry->keywords.empty());
  UpdateTemplateLibraryEntry(m_path, "Police|Site|Crashes|Known.pwdt|Two cars|Crash|night||rain");
  EXPECT_EQ(entry->keywords, (std::vector<std::string>{"night", "rain"}));
}

TEST_F(LibraryEntryTest, AnUnknownTemplateJoinsOnlyFromATemplateFolder)
{
  // The file exists, but its folder is not marked as a template folder, so the update is dropped
  // without adding or updating an entry.
  UpdateTemplateLibraryEntry(m_path, "a|b|c|d|e|f");
  EXPECT_TRUE(m_library.added.empty());
  EXPECT_TRUE(m_library.updated.empty());

  // Once the folder counts as a template folder, the same call adds the entry and fills it, with
  // the seventh field "g" as its keyword.
  m_library.templateFolder = m_templates.string();
  UpdateTemplateLibraryEntry(m_path, "a|b|c|d|e|f|g");
  EXPECT_EQ(m_library.added, std::vector<std::string>{m_path});
  ASSERT_EQ(m_library.updated.size(), 1u);
  EXPECT_EQ(m_library.entries[m_path]->keywords, std::vector<std::string>{"g"});
}

TEST_F(LibraryEntryTest, ShortOrMalformedMetadataReadsAsEmptyFields)
{
  const struct {
    const char* name;
    std::string metadata;
    std::string group;
  } cases[] = {
      {"empty", "", ""},
      {"not well-formed", "<bad>", ""},
      {"three fields", "Police|Site|Crashes", "Crashes"},
  };
  const auto entry = std::dynamic_pointer_cast<RecordingEntry>(m_library.AddTemplate(m_path));
  for (const auto& c : cases) {
    // Puts a keyword back so that each case shows the clearing anew.
    entry->keywords = {"old"};
    UpdateTemplateLibraryEntry(m_path, c.metadata);
    EXPECT_EQ(entry->group, c.group) << c.name;
    EXPECT_EQ(entry->description, "") << c.name;
    EXPECT_EQ(entry->label, "") << c.name;
    EXPECT_TRUE(entry->keywords.empty()) << c.name;
  }
  // Even metadata that yields no fields ends in an update, so all three cases are counted.
  EXPECT_EQ(m_library.updated.size(), 3u);
}

TEST_F(LibraryEntryTest, TheInstalledSaversReachTheTemplateSaving)
{
  const DrawingTemplateSaver previousSaver = GetDrawingTemplateSaver();
  const CasebookSaveServices previousServices = GetCasebookSaveServices();
  InstallTemplateSaving();
  const DrawingTemplateSaver saver = GetDrawingTemplateSaver();
  const CasebookSaveServices services = GetCasebookSaveServices();
  // The previous functions go back before the first assertion, since a failed one leaves the test
  // at once and would keep the installed ones for later tests.
  InstallDrawingTemplateSaver(previousSaver);
  SetCasebookSaveServices(previousServices);
  ASSERT_TRUE(saver && services.updateTemplateLibraryEntry);

  const fs::path converted = m_templates / "Converted.pwdt";
  // The arguments are drawing, path, metadata, replace and show dialog, so this call writes the
  // given path without asking.
  EXPECT_TRUE(saver(m_drawing, converted.string(), "Custom", 0, false));
  EXPECT_TRUE(fs::exists(converted));
  EXPECT_TRUE(requests.empty());

  const auto entry = std::dynamic_pointer_cast<RecordingEntry>(m_library.AddTemplate(m_path));
  services.updateTemplateLibraryEntry(m_path, "a|b|Group|d|e|f");
  EXPECT_EQ(entry->group, "Group");
}

}  // namespace
}  // namespace template_saving_test
