#include "casebook/templates/TemplateUpConverter.h"

#include "casebook/tests/CasebookFixture.h"
#include "core/app/CEditorInstance.h"
#include "core/seams/desktop/IProgressDialog.h"
#include "core/seams/libraries/DrawingTemplateSaver.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/InertTemplateDictionary.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/Unprivileged.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <map>
#include <set>

namespace template_upconverter_test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A library that knows the file names it was told and records what the converter hands it.
class RecordingDictionary : public InertTemplateDictionary {
public:
  std::shared_ptr<ITemplateInfo> GetTemplate(const std::string& fileName) const override
  {
    asked.push_back(fileName);
    // Look-ups go by bare file name, without the folder. What the returned entry contains does not
    // matter here, just whether there is one.
    return known.count(fileName) ? std::make_shared<NullInfo>() : nullptr;
  }
  std::shared_ptr<ITemplateInfo> AddTemplate(const std::string& path) override
  {
    added.push_back(path);
    // An added template becomes known under its file name, so later look-ups in the same test find
    // it. The null result suffices because the conversion runs here complete without an entry.
    known.insert(fs::path(path).filename().string());
    return nullptr;
  }
  void ResetStopFlag() override { ++resets; }
  std::string BuildTemplateMetadata(const std::vector<std::string>& fields) const override
  {
    // The returned text carries the number of the call, so "metadata2" in a saved template points
    // to the second list in `built`.
    built.push_back(fields);
    return "metadata" + std::to_string(built.size());
  }

  std::set<std::string> known;
  // Mutable because the look-up and the metadata builder are const in the interface but still have
  // to record their calls.
  mutable std::vector<std::string> asked;
  std::vector<std::string> added;
  mutable std::vector<std::vector<std::string>> built;
  int resets = 0;

private:
  // The overrides are private but remain callable through the `ITemplateInfo` interface, which is
  // how the entry is handed out.
  class NullInfo : public ITemplateInfo {
    void ClearKeywords() override {}
    void AddKeyword(const std::string&) override {}
    const std::string& GetDescription() const override { return m_description; }
    void SetDescription(const std::string&) override {}
    void SetGroup(const std::string&) override {}
    void SetLabel(const std::string&) override {}
    void SetImage(const std::string&) override {}
    // Gives `GetDescription` something that lives as long as the entry, since it returns a
    // reference.
    std::string m_description;
  };
};

class RecordingProgress : public IProgressDialog {
public:
  // Keeps a reference to the fixture's list, because the dialog is destroyed during the conversion
  // and its calls, including "destroyed", must still be readable afterwards.
  explicit RecordingProgress(std::vector<std::string>& calls) : m_calls(calls) {}
  ~RecordingProgress() override { m_calls.push_back("destroyed"); }
  void SetRange(int low, int high) override
  {
    m_calls.push_back("range " + std::to_string(low) + " " + std::to_string(high));
  }
  void SetStep(int step) override { m_calls.push_back("step " + std::to_string(step)); }
  void SetPos(int position) override { m_calls.push_back("pos " + std::to_string(position)); }
  void StepIt() override { m_calls.push_back("stepit"); }
  void HideCancel() override { m_calls.push_back("hide cancel"); }
  bool CheckCancelButton() override { return false; }

private:
  std::vector<std::string>& m_calls;
};

struct SavedTemplate {
  std::string path;
  std::string metadata;
  int replace;
  bool showDialog;
};

class TemplateUpConverterTest : public CasebookFixture {
protected:
  TemplateUpConverterTest()
      : m_previousDisplay(SetMessageDisplayQuery([this] { return m_messageDisplay; })),
        m_previousSaver(InstallDrawingTemplateSaver(
            [this](IDrawing&, const std::string& path, const std::string& metadata, int replace, bool showDialog) {
              m_saved.push_back({path, metadata, replace, showDialog});
              std::ofstream(path) << metadata;
              return true;
            })),
        m_previousProgress(g_ownerlessProgressDialog.Exchange(
            [this](UINT) { return std::make_unique<RecordingProgress>(m_progress); }))
  {
    m_strings.Set(40843, "There are no template folders to convert.");
    m_strings.Set(40844, "All template files have been updated to the new format.");
  }
  ~TemplateUpConverterTest() override
  {
    // The installed functions capture this fixture and must not outlive it.
    g_ownerlessProgressDialog.Set(m_previousProgress);
    InstallDrawingTemplateSaver(m_previousSaver);
    SetMessageDisplayQuery(m_previousDisplay);
  }

  // A drawing file of the format version whose one diagram has the label and scene type.
  std::string WriteTemplate(const fs::path& path, int version = 155, const std::string& label = "",
                            const std::string& sceneType = "3")
  {
    fs::create_directories(path.parent_path());
    auto workbook = std::make_unique<StandInWorkbook>();
    FakeDrawing& diagram = workbook->Add("Scene 1");
    // Property 82 holds the scene type: the tests see "3" become "Incident" and "5" become
    // "Vehicle" in the metadata.
    diagram.properties = {{82, sceneType}};
    // Without a label the property is left out altogether, and the converter then uses the file
    // name without its extension, such as "Corner".
    if (!label.empty())
      diagram.properties[30] = label;
    CCasebookDoc document(std::move(workbook));
    std::string error;
    EXPECT_TRUE(document.SaveFlatToPath(path.string(), error)) << error;
    std::vector<BYTE> bytes = ReadFileBytes(path);
    // The first byte of the file is its format version. Overwriting it after a normal save gives a
    // file of any version, even one that the program itself does not write.
    bytes.at(0) = static_cast<BYTE>(version);
    WriteFileBytes(path, bytes);
    return path.string();
  }
  // An editor instance listing the folders with the names (an empty name adds no label).
  void ListFolders(const std::vector<std::pair<fs::path, std::string>>& folders)
  {
    std::string selection;
    for (std::size_t i = 0; i < folders.size(); ++i) {
      // Keys count from 1: a folder with the name "Mine" becomes
      // "Folder1=<path>;Folder1Label=Mine;".
      const std::string key = "Folder" + std::to_string(i + 1);
      selection += key + "=" + folders[i].first.string() + ";";
      if (!folders[i].second.empty())
        selection += key + "Label=" + folders[i].second + ";";
    }
    m_editor.LoadTemplateFolders(selection);
  }
  std::vector<std::string> Records(const std::string& tag) const { return LogMessages(m_log.Text(), tag); }

  int m_messageDisplay = 1;
  MessageBoxRecorder m_boxes;
  CEditorInstance m_editor;
  RecordingDictionary m_dictionary;
  std::vector<SavedTemplate> m_saved;
  std::vector<std::string> m_progress;

private:
  IntSettingQuery m_previousDisplay;
  DrawingTemplateSaver m_previousSaver;
  OwnerlessProgressDialogMaker m_previousProgress;
};

TEST_F(TemplateUpConverterTest, FoldersWithoutNamesGroupTheirTemplatesByTheHoldingFolder)
{
  const fs::path folder = m_folder / "Streets";
  WriteTemplate(folder / "Corner.kvd");
  WriteTemplate(folder / "Rural" / "Bend.ZQT", 155, "Rural bend", "5");
  // This is a full drawing file in all but its extension, so the count of 2 shows that the
  // extension decides. "Bend.ZQT" is taken despite its capitals.
  WriteTemplate(folder / "Notes.txt");
  ListFolders({{folder, ""}});

  TemplateUpConverter converter(m_editor, &m_dictionary);
  EXPECT_EQ(converter.CollectTemplateFiles(), 2);
  EXPECT_EQ(converter.GetTemplateFolders().at(folder.string()), "");
  converter.UpconvertTemplates();

  ASSERT_EQ(m_saved.size(), 2u);
  // Each template is written beside its source, with the extension replaced.
  EXPECT_EQ(m_saved[0].path, (folder / "Corner.pwdt").string());
  EXPECT_EQ(m_saved[1].path, (folder / "Rural" / "Bend.pwdt").string());
  EXPECT_EQ(m_saved[0].replace, 0);
  EXPECT_FALSE(m_saved[0].showDialog);
  EXPECT_EQ(m_saved[1].metadata, "metadata2");
  // The fields are the custom mark, the scene type's name, the group, the file name, the
  // description and the label. As the folder has no name, the group is the folder directly holding
  // the file: "Rural" for Bend, not "Streets".
  EXPECT_THAT(m_dictionary.built,
              ElementsAre(ElementsAre("Custom", "Incident", "Streets", "Corner.pwdt", "", "Corner"),
                          ElementsAre("Custom", "Vehicle", "Rural", "Bend.pwdt", "", "Rural bend")));
  EXPECT_THAT(m_dictionary.added, ElementsAre(m_saved[0].path, m_saved[1].path));
  EXPECT_EQ(m_dictionary.resets, 1);
  // The range ends at the number of collected files and the position is set to that end before the
  // dialog is destroyed.
  EXPECT_THAT(m_progress, ElementsAre("range 0 2", "step 1", "hide cancel", "stepit", "pos 2", "destroyed"));
  EXPECT_THAT(m_boxes.Texts(), ElementsAre("All template files have been updated to the new format."));
  EXPECT_THAT(m_editor.GetTemplateFolders(), IsEmpty()) << "the folder settings are cleared";
}

TEST_F(TemplateUpConverterTest, ALongLabelIsCutToFiftyWithTheWholeLabelAsDescription)
{
  const std::string label60(60, 'L');
  // The different tail shows which end is cut: a description made of D alone means that the first
  // 200 characters were kept.
  const std::string label250 = std::string(200, 'D') + std::string(50, 'E');
  WriteTemplate(m_folder / "T" / "sixty.kvd", 155, label60);
  WriteTemplate(m_folder / "T" / "long.kvd", 155, label250);
  WriteTemplate(m_folder / "T" / "fifty.kvd", 155, std::string(50, 'F'));
  ListFolders({{m_folder / "T", "Mine"}});
  TemplateUpConverter converter(m_editor, &m_dictionary);
  converter.CollectTemplateFiles();
  converter.UpconvertTemplates();

  ASSERT_EQ(m_dictionary.built.size(), 3u);
  // Files come in the folder walk's order: find each by its file name.
  std::map<std::string, std::vector<std::string>> byName;
  for (const auto& fields : m_dictionary.built)
    byName[fields[3]] = fields;
  // A label of 60 is cut to its first 50 characters and the full 60 go into the description, so no
  // text is lost until the description's own limit of 200.
  EXPECT_EQ(byName["sixty.pwdt"][5], std::string(50, 'L'));
  EXPECT_EQ(byName["sixty.pwdt"][4], label60);
  EXPECT_EQ(byName["sixty.pwdt"][2], "Mine");
  EXPECT_EQ(byName["long.pwdt"][4], std::string(200, 'D')) << "the description is cut to 200";
  EXPECT_EQ(byName["fifty.pwdt"][4], "") << "a label of 50 needs no description";
  EXPECT_EQ(byName["fifty.pwdt"][5], std::string(50, 'F'));
}

TEST_F(TemplateUpConverterTest, AFolderInTheSystemTemplateFolderConvertsIntoTheCustomFolder)
{
  const fs::path system = m_globals->GetFolders().userTemplate;
  const fs::path custom = m_globals->GetFolders().customCanonical;
  const fs::path city = system / "City";
  WriteTemplate(city / "Block.kvd");
  WriteTemplate(city / "Park.kvd");
  fs::create_directories(custom);
  // Takes the name that Park would get in the custom folder.
  std::ofstream(custom / "City_Park.pwdt") << "taken";
  ListFolders({{city, "City"}});
  TemplateUpConverter converter(m_editor, &m_dictionary);
  EXPECT_TRUE(converter.IsInSystemTemplateFolder((city / "Block.kvd").string()));
  EXPECT_FALSE(converter.IsInSystemTemplateFolder((m_folder / "Block.kvd").string()));
  converter.CollectTemplateFiles();
  converter.UpconvertTemplates();

  std::set<std::string> paths;
  for (const auto& saved : m_saved)
    paths.insert(saved.path);
  // Block moves to the custom folder as "City_Block.pwdt". Since "City_Park.pwdt" is taken there,
  // Park is converted beside its source under its own name instead of overwriting that file. The
  // paths are compared as a set because the walk order is not fixed.
  EXPECT_EQ(paths, (std::set<std::string>{(custom / "City_Block.pwdt").string(), (city / "Park.pwdt").string()}));
}

TEST_F(TemplateUpConverterTest, TheFormatVersionDecidesWhatHappensToAFile)
{
  const fs::path folder = m_folder / "V";
  // The three versions lie around the current format, 156: the current one itself, one above it,
  // and 0, which is no known format. Version 155, used elsewhere in these tests, goes through the
  // full conversion.
  const std::string current = WriteTemplate(folder / "current.kvd", 156);
  const std::string later = WriteTemplate(folder / "later.kvd", 157);
  const std::string unknown = WriteTemplate(folder / "unknown.kvd", 0);
  TemplateUpConverter converter(m_editor, &m_dictionary);

  converter.ConvertTemplate(current, "V", false);
  EXPECT_FALSE(fs::exists(current));
  EXPECT_TRUE(fs::exists(folder / "current.pwdt")) << "the current format is only renamed";
  // Checked before the other two conversions, so that their records cannot mix with these.
  EXPECT_THAT(Records("INF "),
              ElementsAre("Upconverting template file: " + current, "Renamed template file: " + current));

  // The format check refuses later formats, so a later file never reaches the conversion.
  converter.ConvertTemplate(later, "V", false);
  converter.ConvertTemplate(unknown, "V", false);
  EXPECT_TRUE(fs::exists(later));
  EXPECT_TRUE(fs::exists(unknown));
  EXPECT_FALSE(fs::exists(folder / "later.pwdt"));
  EXPECT_FALSE(fs::exists(folder / "unknown.pwdt"));
  // Holds for the renamed file as well: a rename involves neither the saver nor the library.
  EXPECT_THAT(m_saved, IsEmpty());
  EXPECT_THAT(m_dictionary.added, IsEmpty());
}

TEST_F(TemplateUpConverterTest, RunningTwiceConvertsNothingTheSecondTime)
{
  const fs::path folder = m_folder / "Twice";
  WriteTemplate(folder / "a.kvd");
  WriteTemplate(folder / "b.qcb");
  for (int run = 0; run < 2; ++run) {
    // The first run clears the folder settings, so they are listed again. The second count of 0
    // therefore comes from what the first run left behind, not from an empty list.
    ListFolders({{folder, "Twice"}});
    TemplateUpConverter converter(m_editor, &m_dictionary);
    EXPECT_EQ(converter.CollectTemplateFiles(), run == 0 ? 2 : 0) << "run " << run;
    converter.UpconvertTemplates();
  }
  EXPECT_EQ(m_saved.size(), 2u);
}

TEST_F(TemplateUpConverterTest, WithoutFoldersOnlyTheMessageAndTheRecordAppear)
{
  // A folder setting in the profile that has to survive, because a run without folders must not
  // reach the step that clears the settings.
  ASSERT_TRUE(IniWriteString("BaseDrawings", "Folder1", "kept"));
  TemplateUpConverter converter(m_editor, &m_dictionary);
  // A key with an empty path lists no folder.
  m_editor.LoadTemplateFolders("Folder1=");
  EXPECT_EQ(converter.CollectTemplateFiles(), 0);
  converter.UpconvertTemplates();
  EXPECT_THAT(m_boxes.Texts(), ElementsAre("There are no template folders to convert."));
  EXPECT_THAT(Records("ERR "), ElementsAre("There are no template folders to configure."));
  EXPECT_EQ(IniReadString("BaseDrawings", "Folder1", ""), "kept");
  // The run ends before it touches the library or opens a progress dialog.
  EXPECT_EQ(m_dictionary.resets, 0);
  EXPECT_THAT(m_progress, IsEmpty());

  m_messageDisplay = 0;
  converter.UpconvertTemplates();
  // The count stays at the one box from the first run.
  EXPECT_EQ(m_boxes.Texts().size(), 1u) << "no message while message display is off";
}

TEST_F(TemplateUpConverterTest, ANetworkFolderIsNotCountedYetConverted)
{
  const fs::path local = m_folder / "Local";
  const fs::path network = m_folder / "Network";
  WriteTemplate(local / "l.kvd");
  WriteTemplate(network / "n.kvd");
  ListFolders({{local, "L"}, {network, "N"}});
  TemplateUpConverter converter(m_editor, &m_dictionary);
  // Replaces the converter's test for local folders, so an ordinary temporary folder can play the
  // network one.
  converter.m_isLocalFolder = [network](const std::string& folder) { return folder != network.string(); };
  // The count covers the local file alone, yet both folders are converted below, so the number of
  // files converted may exceed the number collected.
  EXPECT_EQ(converter.CollectTemplateFiles(), 1);
  EXPECT_EQ(converter.GetTemplateFiles().count((local / "l.kvd").string()), 1u);
  converter.UpconvertTemplates();
  EXPECT_TRUE(fs::exists(network / "n.pwdt"));
  EXPECT_TRUE(fs::exists(local / "l.pwdt"));
}

TEST_F(TemplateUpConverterTest, AFailedRenameIsLoggedAndTheRunGoesOn)
{
  const fs::path locked = m_folder / "A-locked";
  const fs::path open = m_folder / "B-open";
  // Both files have the current format, so each needs just a rename, the step that is made to fail
  // here.
  const std::string stuck = WriteTemplate(locked / "stuck.kvd", 156);
  const std::string moved = WriteTemplate(open / "moved.kvd", 156);
  ListFolders({{locked, "A"}, {open, "B"}});
  TemplateUpConverter converter(m_editor, &m_dictionary);
  converter.CollectTemplateFiles();
  // Renaming a file needs write permission on its folder, so taking that away makes the rename
  // fail while the file can still be read.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  // A privileged user would pass over the permission bits and the rename would succeed, so the
  // conversion runs without privileges.
  RunUnprivileged({m_folder.Path(), m_profile.File().parent_path(), m_log.Folder()}, [&] {
    converter.UpconvertTemplates();
    EXPECT_TRUE(fs::exists(stuck));
    // The locked folder is listed first, so this file is converted only if the run carries on
    // after the failure.
    EXPECT_TRUE(fs::exists(open / "moved.pwdt"));
    const std::vector<std::string> errors = Records("ERR ");
    // A failed assertion leaves just this lambda, so the permissions below are restored in any
    // case.
    ASSERT_EQ(errors.size(), 1u);
    // Compares the beginning of the record alone, since the text after the path may differ between
    // systems.
    EXPECT_EQ(errors[0].rfind("Unable to rename template file: " + stuck, 0), 0u) << errors[0];
    EXPECT_THAT(m_boxes.Texts(), ElementsAre("All template files have been updated to the new format."));
    EXPECT_THAT(m_editor.GetTemplateFolders(), IsEmpty());
  });
  // Write permission is needed again for the temporary folder's contents to be removed.
  fs::permissions(locked, fs::perms::owner_all);
}

}  // namespace
}  // namespace template_upconverter_test
