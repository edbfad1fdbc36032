// The duzurovov operations as a host calls them on the Standard control: loading, storing, erasing
// and describing the whole casebook.

#include "casebook/tests/CasebookTestParts.h"
#include "com/variants/Bstr.h"
#include "control/controls/DuzurovovTransfer.h"
#include "control/controls/ZQT6CtlStd.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/HostDispatch.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/seams/model/IWorkbook.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The control starts with three scenes while the files written here have at most two, so the scene
// count tells whether a load replaced the casebook.
class DuzurovovOperationsTest : public ControlFixture {
protected:
  // A casebook file of one form page and `scenes` scenes; its path.
  std::string WriteFile(const std::string& name, int scenes)
  {
    CCasebookDoc document;
    FillCasebook(document, 1, scenes);
    const std::string path = (m_folder / name).string();
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(StoreCasebookToFile(document, path, false, false).m_ok);
    return path;
  }

  // The Standard control with three scenes, the second active.
  void StartWithThreeScenes(Held<ZQT6CtlStd>& control)
  {
    FillCasebook(control->GetDocument(), 1, 3);
    // Scene 1 is chosen because it is not the starting scene: a reset to 0 becomes visible. A
    // failed ASSERT here leaves only this helper, not the calling test.
    ASSERT_TRUE(control->SetActiveSceneNbr(1).m_ok);
  }
};

TEST_F(DuzurovovOperationsTest, FailuresReachTheHostInTheOrderOfTheChecks)
{
  const std::string existing = WriteFile("existing.zqt", 2);
  // Compared again after each case, to show that no refused operation touched the file.
  const std::string existingBytes = ReadWholeFile(existing);
  // 258 letters and 3 blanks make 261, the number the error text gives. The length is therefore
  // checked before the trailing blanks are cut off.
  const std::string longPath = std::string(258, 'p') + "   ";
  struct Case {
    const char* name;
    bool editorOpen;
    const char* member;
    std::vector<COleVariant> args;
    WORD code;
    std::string message;
    // Shows where the error was raised: the checks for the open editor and the path length give
    // 21, the existing file gives 23.
    int module;
    short activeAfter;
  };
  // Begins like the Base64 of a compound file but is not a whole one. That does not matter,
  // because the open editor is refused before the data is read.
  const COleVariant text("0M8R4KGxGu");
  // The second case breaks two rules at once, an open editor and a path that is too long, and
  // expects 5673, so the editor is checked first. The last case passes two trailing blanks and
  // expects a message without them, so the path is trimmed before the file is looked for.
  const Case cases[] = {
      {"load with the editor open",
       true,
       "DuzurovovLoadFromFile",
       {COleVariant(existing)},
       5673,
       "This operation is not supported when the editor is open",
       21,
       1},
      {"load of a long path with the editor open",
       true,
       "DuzurovovLoadFromFile",
       {COleVariant(longPath)},
       5673,
       "This operation is not supported when the editor is open",
       21,
       1},
      {"load of a path of 258 and three blanks",
       false,
       "DuzurovovLoadFromFile",
       {COleVariant(longPath)},
       5688,
       "Length of file path (261) exceeds defined limits",
       21,
       1},
      {"byte array load with the editor open",
       true,
       "DuzurovovLoadFromByteArray",
       {text},
       5673,
       "This operation is not supported when the editor is open",
       21,
       1},
      {"text load with the editor open",
       true,
       "DuzurovovLoadFromString",
       {text},
       5673,
       "This operation is not supported when the editor is open",
       21,
       1},
      {"store with the editor open",
       true,
       "DuzurovovStoreToFile",
       {COleVariant(existing)},
       5673,
       "This operation is not supported when the editor is open",
       21,
       1},
      {"store of a path of 258 and three blanks",
       false,
       "DuzurovovStoreToFile",
       {COleVariant(longPath)},
       5688,
       "Length of file path (261) exceeds defined limits",
       21,
       1},
      {"store onto an existing file",
       false,
       "DuzurovovStoreToFile",
       {COleVariant(existing + "  ")},
       5681,
       "File '" + existing + "' already exists",
       23,
       1},
  };
  for (const Case& c : cases) {
    // Each case gets a new control, so a scene or editor state left by one cannot hide a failure
    // in the next.
    Held<ZQT6CtlStd> control;
    StartWithThreeScenes(control);
    control->SetEditorOpen(c.editorOpen);
    const Answer answer = CallMethod(control.Dispatch(), c.member, c.args);
    EXPECT_EQ(answer.hr, DISP_E_EXCEPTION) << c.name;
    EXPECT_EQ(answer.code, c.code) << c.name;
    EXPECT_EQ(answer.description.rfind(ErrorStart(c.code, c.message), 0), 0u) << c.name << ": " << answer.description;
    EXPECT_NE(answer.description.find(LocationStart(c.module)), std::string::npos)
        << c.name << ": " << answer.description;
    EXPECT_EQ(control->GetActiveSceneNbr(), c.activeAfter) << c.name;
    EXPECT_EQ(control->SceneCount(), 3) << c.name;
    EXPECT_EQ(ReadWholeFile(existing), existingBytes) << c.name;
  }
}

TEST_F(DuzurovovOperationsTest, AFailedLoadStillStartsAtSceneZero)
{
  Held<ZQT6CtlStd> control;
  StartWithThreeScenes(control);
  const Answer answer =
      CallMethod(control.Dispatch(), "DuzurovovLoadFromFile", {COleVariant((m_folder / "missing.zqt").string())});
  EXPECT_EQ(answer.hr, DISP_E_EXCEPTION);
  EXPECT_NE(answer.code, 0);
  // A load that passes the first checks and then fails still moves to scene 0, unlike the refusals
  // above, which keep scene 1.
  EXPECT_EQ(control->GetActiveSceneNbr(), 0);
}

TEST_F(DuzurovovOperationsTest, LoadFromFileTakesThePathWithoutItsTrailingBlanks)
{
  const std::string path = WriteFile("two scenes.zqt", 2);
  Held<ZQT6CtlStd> control;
  StartWithThreeScenes(control);
  // The blank inside the file name has to survive; only those at the end are dropped.
  const Answer answer = CallMethod(control.Dispatch(), "DuzurovovLoadFromFile", {COleVariant(path + "   ")});
  ASSERT_EQ(answer.hr, S_OK) << answer.description;
  EXPECT_EQ(control->SceneCount(), 2);
  EXPECT_EQ(control->GetActiveSceneNbr(), 0);
  // The file is read a second time without the control, which gives an independent document to
  // compare with.
  CCasebookDoc stored;
  ASSERT_TRUE(LoadCasebookFromPath(stored, path).m_ok);
  EXPECT_TRUE(SameCasebook(stored, control->GetDocument()));
}

TEST_F(DuzurovovOperationsTest, EachByteLoadTakesBothForms)
{
  CCasebookDoc source;
  FillCasebook(source, 1, 2);
  COleVariant bytes;
  COleVariant text;
  ASSERT_TRUE(DuzurovovToVariant(source, VT_ARRAY | VT_UI1, bytes).m_ok);
  ASSERT_TRUE(DuzurovovToVariant(source, VT_BSTR, text).m_ok);
  // Two methods and two forms of data make four rounds. The method name does not limit the form:
  // the byte array method takes text, and the text method takes a byte array.
  for (const char* member : {"DuzurovovLoadFromByteArray", "DuzurovovLoadFromString"}) {
    for (const COleVariant* data : {&bytes, &text}) {
      Held<ZQT6CtlStd> control;
      StartWithThreeScenes(control);
      const Answer answer = CallMethod(control.Dispatch(), member, {*data});
      ASSERT_EQ(answer.hr, S_OK) << member << ": " << answer.description;
      EXPECT_TRUE(SameCasebook(source, control->GetDocument())) << member;
      EXPECT_EQ(control->GetActiveSceneNbr(), 0) << member;
    }
  }
}

TEST_F(DuzurovovOperationsTest, EraseKeepsTheDocumentWhileTheEditorIsOpenButMarksTheControl)
{
  for (const bool editorOpen : {true, false}) {
    Held<ZQT6CtlStd> control;
    StartWithThreeScenes(control);
    // Selecting the scene has already marked the control, so the flag is cleared to make sure that
    // the erase sets it.
    control->SetModifiedFlag(false);
    control->SetEditorOpen(editorOpen);
    ASSERT_EQ(CallMethod(control.Dispatch(), "DuzurovovErase").hr, S_OK) << editorOpen;
    EXPECT_EQ(control->SceneCount(), editorOpen ? 3 : 0) << editorOpen;
    EXPECT_EQ(control->GetActiveSceneNbr(), editorOpen ? 1 : 0) << editorOpen;
    EXPECT_TRUE(control->IsModified()) << editorOpen;
    // No editor was really started, so the flag is taken back before the control is destroyed.
    control->SetEditorOpen(false);
  }
}

TEST_F(DuzurovovOperationsTest, StoreToFileWritesANewFileWithoutItsTrailingBlanks)
{
  Held<ZQT6CtlStd> control;
  StartWithThreeScenes(control);
  const std::string path = (m_folder / "stored.zqt").string();
  const Answer answer = CallMethod(control.Dispatch(), "DuzurovovStoreToFile", {COleVariant(path + " ")});
  ASSERT_EQ(answer.hr, S_OK) << answer.description;
  CCasebookDoc stored;
  // Loading from the path without the blank proves that the file was written under the trimmed
  // name.
  ASSERT_TRUE(LoadCasebookFromPath(stored, path).m_ok);
  EXPECT_TRUE(SameCasebook(stored, control->GetDocument()));
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // A directory iterator gives no fixed order, so the names are sorted to make two listings
  // comparable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string FileBytes(const std::string& path)
{
  // Binary mode keeps the bytes as stored, with no line end conversion. A file that cannot be
  // opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(DuzurovovOperationsTest, AFailedStoreLeavesThePreviousFileOrNone)
{
  Held<ZQT6CtlStd> control;
  StartWithThreeScenes(control);
  const std::string existing = WriteFile("existing.zqt", 1);
  const std::string before = FileBytes(existing);
  const std::string fresh = (m_folder / "fresh.zqt").string();
  // Taken after the existing file is written and before the failing stores, so any extra name
  // afterwards comes from them.
  const std::vector<std::string> namesBefore = FolderNames(m_folder.Path());
  {
    // Without a custom list collection to write, the document's contents cannot be written.
    const CustomListsMaker previous = InstallCustomListsMaker(nullptr);
    // This pointer keeps the lists alive while the document has none, so that the same object can
    // be put back.
    const std::shared_ptr<ICustomListColl> lists = control->GetDocument().GetCustomLists();
    control->GetDocument().SetCustomLists(nullptr);
    EXPECT_FALSE(StoreCasebookToFile(control->GetDocument(), existing, true, false).m_ok);
    EXPECT_FALSE(StoreCasebookToFile(control->GetDocument(), fresh, false, false).m_ok);
    // Lists and maker both return before the store at the end, which needs them to succeed.
    control->GetDocument().SetCustomLists(lists);
    InstallCustomListsMaker(previous);
  }
  EXPECT_EQ(FileBytes(existing), before);
  EXPECT_FALSE(std::filesystem::exists(fresh));
  EXPECT_EQ(FolderNames(m_folder.Path()), namesBefore) << "no partly written file stays beside the target";

  // The next store to that path writes a whole casebook, which loads.
  const Answer answer = CallMethod(control.Dispatch(), "DuzurovovStoreToFile", {COleVariant(fresh)});
  ASSERT_EQ(answer.hr, S_OK) << answer.description;
  CCasebookDoc stored;
  ASSERT_TRUE(LoadCasebookFromPath(stored, fresh).m_ok);
  EXPECT_TRUE(SameCasebook(stored, control->GetDocument()));
}

TEST_F(DuzurovovOperationsTest, DescriptionIsWorkbookPropertyNineteenOfAtMostAHundredCharacters)
{
  Held<ZQT6CtlStd> control;
  FillCasebook(control->GetDocument(), 1, 1);
  IWorkbook* workbook = control->GetDocument().GetWrkBk();
  const std::string hundred(100, 'd');
  // Exactly 100 characters is the longest text accepted; one more is refused below with 101 in the
  // message.
  ASSERT_EQ(Put(control.Dispatch(), "DuzurovovDescription", COleVariant(hundred)).hr, S_OK);
  EXPECT_EQ(workbook->Qry_Property(19), hundred);
  EXPECT_EQ(Text(Get(control.Dispatch(), "DuzurovovDescription").value), hundred);
  EXPECT_TRUE(control->IsModified());

  const Answer tooLong = Put(control.Dispatch(), "DuzurovovDescription", COleVariant(hundred + "d"));
  EXPECT_EQ(tooLong.code, 5685);
  EXPECT_EQ(
      tooLong.description.rfind(ErrorStart(5685, "Length of duzurovov description (101) exceeds defined limits"), 0),
      0u)
      << tooLong.description;
  EXPECT_NE(tooLong.description.find(LocationStart(21)), std::string::npos);
  // The refused text must not be stored in part or cut to fit: the earlier value stays whole.
  EXPECT_EQ(workbook->Qry_Property(19), hundred);

  control->SetEditorOpen(true);
  EXPECT_EQ(Put(control.Dispatch(), "DuzurovovDescription", COleVariant(std::string("x"))).code, 5673);
  // An open editor blocks only the writing of the description; reading it still works.
  EXPECT_EQ(Text(Get(control.Dispatch(), "DuzurovovDescription").value), hundred);
  control->SetEditorOpen(false);

  ASSERT_EQ(Put(control.Dispatch(), "DuzurovovDescription", COleVariant(std::string())).hr, S_OK);
  const auto* standIn = dynamic_cast<StandInWorkbook*>(workbook);
  ASSERT_NE(standIn, nullptr);
  EXPECT_EQ(standIn->properties.count(19), 0u);
}

}  // namespace
