/*
 * Checks what a wrapped file does outside its own record: being opened with the user's program,
 * being saved as a copy, being reached through the attachment collection, and giving an icon. The
 * fixture replaces the program opener, the file prompt and the message-display setting with
 * lambdas that record calls and return chosen answers, so no real program or dialog is involved.
 * Each test wraps a small file, runs one command and then compares the return value with the
 * recorded calls, the message boxes and the files left on disk. Source files and temporary copies
 * live in separate folders, which lets a test count leftover copies.
 */
#include "core/app/CAppCommon.h"
#include "core/display/DibHelpers.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/seams/desktop/FileTypeProvider.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/tests/MemoryStorage.h"
#include "drawing/workbook/kWrkBk.h"
#include "drawing/wrapped/kStrmWrapDrawing.h"
#include "gdi/dc/CDC.h"
#include "shapes/kinds/kBM.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace strm_wrap_drawing_shell_test {
namespace {

namespace fs = std::filesystem;

const kDgmScale kScale(kDgmScale::kPageInch, kDgmScale::kFoot, 20.0, 1200);

// Shared set-up for the tests. The constructor keeps the hooks that were installed before and the
// destructor puts them back; the lambdas capture this, so they must not stay installed after the
// fixture is gone.
class StrmWrapDrawingShell : public ::testing::Test {
protected:
  StrmWrapDrawingShell()
  {
    // Message texts are set here by number, so the tests can compare whole messages. %1 is the
    // place of the inserted value, such as a path or a file name.
    m_strings.Set(6786, "Error %1 - ");
    m_strings.Set(6791, "Unable to open %1");
    m_strings.Set(6792, "An error occurred copying %1");
    m_strings.Set(8501, "File");
    m_strings.Set(8503, "Opening %1 can run a program.\nOpen it anyway?");
    m_previousOpener = SetUserProgramOpener([this](const std::string& path) {
      m_opened.push_back(path);
      // The content is read during the call, so a test sees what the program would have found at
      // that moment, even if the copy changes or goes away later.
      m_openedContent.push_back(ReadWholeFile(path));
      return true;
    });
    m_previousPrompter = SetFilePrompter([this](const FilePromptRequest& request, std::string& path) {
      m_prompts.push_back(request);
      path = m_answer;
      // An empty m_answer stands for a cancelled prompt; with a path in it the prompt succeeds.
      return !m_answer.empty();
    });
    m_previousDisplay = SetMessageDisplayQuery([this] { return m_messageDisplay; });
  }
  ~StrmWrapDrawingShell() override
  {
    SetMessageDisplayQuery(m_previousDisplay);
    SetFilePrompter(m_previousPrompter);
    SetUserProgramOpener(m_previousOpener);
  }

  // Writes the file into m_source, not m_work, so it never counts among WorkFiles(). The caller
  // owns the drawing, and a file that does not read is reported as a test failure here.
  std::unique_ptr<kStrmWrapDrawing> Wrap(const std::string& name, const std::string& content)
  {
    const std::string path = (m_source / name).string();
    WriteWholeFile(path, content);
    kResult result(true, 0, 0, 0);
    auto drawing = std::make_unique<kStrmWrapDrawing>("Attached", path, kScale, result);
    EXPECT_TRUE(result.m_ok) << result.m_msgText;
    return drawing;
  }
  // Lists what is in the folder the profile names as AppData, which is where the temporary copies
  // are expected.
  std::vector<fs::path> WorkFiles() const { return FilesIn(m_work.Path()); }

  TempFolder m_work;
  TempFolder m_source;
  // Members are built in the order of their declaration, so m_work must stay above this line: its
  // path goes into the profile text.
  TempProfile m_profile{"[Folders]\nAppData=" + m_work.Path().string() + "\n"};
  TempGlobals m_globals;
  FakeStringTable m_strings;
  CAppCommon m_app{ModuleHooks()};
  FakeDocument m_document;
  // 0 means that no messages may be shown, which is the state each test starts in; tests that
  // expect a box or a file prompt set it to 1.
  int m_messageDisplay = 0;
  std::string m_answer;
  std::vector<std::string> m_opened;
  std::vector<std::string> m_openedContent;
  std::vector<FilePromptRequest> m_prompts;

private:
  UserProgramOpener m_previousOpener;
  FilePrompter m_previousPrompter;
  IntSettingQuery m_previousDisplay;
};

// --- Opening ---

TEST_F(StrmWrapDrawingShell, OpensAPrivateTemporaryCopyWithTheSourcesExtension)
{
  // Nothing has been stored yet, so the bytes come from memory. "PK-sheet" has 8 bytes, the length
  // that the drawing must still report after the opening.
  const auto drawing = Wrap("budget.xlsx", "PK-sheet");
  EXPECT_EQ(drawing->Exec_Open(m_document), 1);
  ASSERT_EQ(m_opened.size(), 1u);
  const fs::path copy = m_opened.front();
  EXPECT_EQ(copy.extension(), ".xlsx");
  // rfind with position 0 can only match at the start, so a result of 0 means that the name begins
  // with "tmp!".
  EXPECT_EQ(copy.filename().string().rfind("tmp!", 0), 0u) << copy;
  EXPECT_TRUE(fs::equivalent(copy.parent_path(), m_work.Path()) || copy.string().rfind(m_work.Path().string(), 0) == 0)
      << copy;
  EXPECT_EQ(m_openedContent.front(), "PK-sheet");
  struct stat info {};
  ASSERT_EQ(::stat(copy.c_str(), &info), 0);
  // The mask 0777 drops the file-type bits of st_mode and leaves the permission bits; 0600 is read
  // and write for the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "readable and writable by the user only, never executable";
  EXPECT_EQ(drawing->Qry_ContentLength(), 8u) << "the casebook's drawing is unchanged";
}

TEST_F(StrmWrapDrawingShell, OpensTheBytesOfTheCasebooksStream)
{
  // The text in memory and the text of the linked stream differ on purpose: StoreContents moves
  // the first out and sets the storage name G1, so only the document's stream "G1/Contents" can
  // supply what is opened.
  const auto drawing = Wrap("memo.docx", "in memory");
  const auto storage = MemoryStorage();
  ASSERT_NE(storage, nullptr);
  drawing->StoreContents(*storage, "G1");
  m_document.linkedStreams["G1/Contents"] = "from the casebook";
  EXPECT_EQ(drawing->Exec_Open(m_document), 1);
  ASSERT_EQ(m_openedContent.size(), 1u);
  EXPECT_EQ(m_openedContent.front(), "from the casebook");
}

TEST_F(StrmWrapDrawingShell, AWrapperWithoutBytesOpensNothingAndSaysSo)
{
  m_messageDisplay = 1;
  MessageBoxRecorder boxes;
  kStrmWrapDrawing empty;
  const auto source = Wrap("a.txt", "abc");
  const auto storage = MemoryStorage();
  ASSERT_NE(storage, nullptr);
  source->StoreContents(*storage, "G1");
  // StoreContents has emptied the source, and a copy does not take over the storage name. This
  // copy therefore has a path but no bytes and no stream to get them from.
  kStrmWrapDrawing copyOfStored(*source);

  EXPECT_EQ(empty.Exec_Open(m_document), 0) << "no path to split";
  EXPECT_EQ(copyOfStored.Exec_Open(m_document), 0);
  EXPECT_TRUE(m_opened.empty());
  EXPECT_TRUE(WorkFiles().empty()) << "the failed copy is not left behind";
  // Both calls fail, but only the second gives a message: the wrapper without a path stops
  // silently, while the one with a path gets as far as the copying and reports that.
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_NE(boxes.Texts().front().find("An error occurred copying " + source->Qry_SourcePath()), std::string::npos);
}

TEST_F(StrmWrapDrawingShell, AStreamThatDoesNotReadShowsTheDocumentsError)
{
  m_messageDisplay = 1;
  MessageBoxRecorder boxes;
  // The fake document has no stream for G7. The comparison with a list of one text also shows that
  // no second message about the copying follows the document's own.
  const auto drawing = Wrap("a.txt", "abc");
  const auto storage = MemoryStorage();
  ASSERT_NE(storage, nullptr);
  drawing->StoreContents(*storage, "G7");
  EXPECT_EQ(drawing->Exec_Open(m_document), 0);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Unable to open linked attachment stream for G7"});
  EXPECT_TRUE(WorkFiles().empty());
}

// One file that could run a program, with the message setting, the button that answers the
// question, and whether the file should then be opened.
struct LauncherCase {
  const char* name;
  std::string fileName;
  std::string content;
  int messageDisplay;
  int answer;
  bool opened;
};

class LauncherOpening : public StrmWrapDrawingShell, public ::testing::WithParamInterface<LauncherCase> {};

// The return value, the recorded openings and the files left in the work folder must agree: a
// refusal has to remove the temporary copy, while an opened copy has to stay for the program that
// uses it.
TEST_P(LauncherOpening, IsOpenedOnlyAfterAYes)
{
  const LauncherCase& c = GetParam();
  m_messageDisplay = c.messageDisplay;
  MessageBoxRecorder boxes(c.answer);
  const auto drawing = Wrap(c.fileName, c.content);
  EXPECT_EQ(drawing->Exec_Open(m_document), c.opened ? 1 : 0);
  EXPECT_EQ(m_opened.size(), c.opened ? 1u : 0u);
  EXPECT_EQ(WorkFiles().size(), c.opened ? 1u : 0u) << "a copy not opened does not stay";
  // With messages off the question cannot be put, so the answer must be no. The rows with 0 carry
  // IDYES to show that the prepared answer is not used.
  if (c.messageDisplay == 0) {
    EXPECT_TRUE(boxes.shown.empty());
    return;
  }
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown.front().first, "Opening " + c.fileName + " can run a program.\nOpen it anyway?");
  EXPECT_EQ(boxes.shown.front().second & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
  // In a Yes/No box the second button is No, so pressing Enter without reading refuses the
  // opening.
  EXPECT_EQ(boxes.shown.front().second & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2)) << "No is the default";
}

// The same launcher text is used under viewer.desktop and invoice.pdf. The second name shows that
// the content counts too, not the extension alone; the Script row does the same for a "#!" line in
// a file without an extension.
const std::string kLauncher = "[Desktop Entry]\nType=Application\nExec=sh -c 'echo owned'\n";

INSTANTIATE_TEST_SUITE_P(
    Launchers, LauncherOpening,
    ::testing::Values(LauncherCase{"DesktopFileWithoutMessages", "viewer.desktop", kLauncher, 0, IDYES, false},
                      LauncherCase{"DesktopFileAnsweredNo", "viewer.desktop", kLauncher, 1, IDNO, false},
                      LauncherCase{"DesktopFileAnsweredYes", "viewer.desktop", kLauncher, 1, IDYES, true},
                      LauncherCase{"LauncherUnderADocumentsName", "invoice.pdf", kLauncher, 1, IDNO, false},
                      LauncherCase{"Script", "setup", "#!/bin/sh\necho owned\n", 1, IDNO, false},
                      LauncherCase{"WindowsProgram", "setup.exe", "MZ", 0, IDYES, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Saving a copy ---

TEST_F(StrmWrapDrawingShell, SavingWithoutMessagesWritesNothing)
{
  const auto drawing = Wrap("notes.txt", "abc");
  // A valid target is prepared although it must not be used: an empty list of prompts then shows
  // that the command stops before asking, not that the prompt was cancelled.
  m_answer = (m_source / "copy.txt").string();
  EXPECT_EQ(drawing->Exec_SaveAs(m_document), 0);
  EXPECT_TRUE(m_prompts.empty());
  EXPECT_FALSE(fs::exists(m_answer));
}

TEST_F(StrmWrapDrawingShell, SavingAsksForATargetAndWritesTheBytes)
{
  m_messageDisplay = 1;
  MessageBoxRecorder boxes;
  // The mixed case of "notes.Txt" separates three results: the default extension keeps it as
  // "Txt", the filter's description has it in upper case as "TXT File", and its pattern in lower
  // case as "*.txt".
  const auto drawing = Wrap("notes.Txt", "the notes");
  m_answer = (m_source / "copy.txt").string();
  EXPECT_EQ(drawing->Exec_SaveAs(m_document), 1);
  ASSERT_EQ(m_prompts.size(), 1u);
  const FilePromptRequest& request = m_prompts.front();
  EXPECT_TRUE(request.save) << "asks before replacing a file";
  EXPECT_EQ(request.fileName, "notes.Txt");
  EXPECT_EQ(request.defaultExtension, "Txt");
  EXPECT_EQ(request.filters, (std::vector<std::pair<std::string, std::string>>{{"TXT File", "*.txt"}}));
  EXPECT_EQ(ReadWholeFile(m_answer), "the notes");
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StrmWrapDrawingShell, CancellingWritesNothing)
{
  m_messageDisplay = 1;
  // m_answer is left empty, so the prompt returns false. One recorded prompt shows that the
  // question was asked and the cancel was respected.
  const auto drawing = Wrap("notes.txt", "abc");
  EXPECT_EQ(drawing->Exec_SaveAs(m_document), 0);
  EXPECT_EQ(m_prompts.size(), 1u);
}

TEST_F(StrmWrapDrawingShell, ATargetThatDoesNotOpenIsReported)
{
  m_messageDisplay = 1;
  MessageBoxRecorder boxes;
  const auto drawing = Wrap("notes.txt", "abc");
  // The folder in the middle of the path does not exist, so the target cannot be created. The
  // message must name the target, not the source.
  m_answer = (m_source / "no-such-folder" / "copy.txt").string();
  EXPECT_EQ(drawing->Exec_SaveAs(m_document), 0);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Unable to open " + m_answer});
}

TEST_F(StrmWrapDrawingShell, AFailedCopyLeavesNoTarget)
{
  m_messageDisplay = 1;
  MessageBoxRecorder boxes;
  const auto storage = MemoryStorage();
  ASSERT_NE(storage, nullptr);
  const auto stored = Wrap("stored.txt", "abc");
  // Moves the bytes to a storage that the fake document does not know, so the read fails after a
  // target has been chosen. No partly written or empty file may stay at that target.
  stored->StoreContents(*storage, "G9");
  m_answer = (m_source / "copy.txt").string();
  EXPECT_EQ(stored->Exec_SaveAs(m_document), 0);
  EXPECT_FALSE(fs::exists(m_answer));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Unable to open linked attachment stream for G9"});
}

// --- The attachment collection ---

TEST_F(StrmWrapDrawingShell, TheCollectionOpensAndSavesTheFileOfAnAttachment)
{
  // Holds two attachments found by GUID: one whose drawing wraps a file and one with a plain
  // drawing. Only the first has something to open or save; for the other, as for an unknown GUID,
  // the result is 0.
  kAttachColl collection;
  auto file = std::make_unique<kWrkBk>();
  file->SetProperty(kPropGuid, "G-FILE");
  file->Exec_AppendDrawing(Wrap("plan.dwg", "plan bytes"));
  collection.AddTail(std::move(file));
  auto photo = std::make_unique<kWrkBk>();
  photo->SetProperty(kPropGuid, "G-PHOTO");
  photo->Exec_AppendDrawing(std::make_unique<kDrawing>("Image", kScale));
  collection.AddTail(std::move(photo));

  EXPECT_EQ(collection.Qry_FirstDrawingImage(m_document, "G-FILE"), 1);
  EXPECT_EQ(m_openedContent, std::vector<std::string>{"plan bytes"});
  EXPECT_EQ(collection.Qry_FirstDrawingImage(m_document, "G-PHOTO"), 0);
  EXPECT_EQ(collection.Qry_FirstDrawingImage(m_document, "g-file"), 0) << "GUIDs are looked up as they stand";
  EXPECT_EQ(collection.Qry_FirstDrawingImage(m_document, "G-NONE"), 0);
  // Still one after four calls, so the three that returned 0 did not reach the opener.
  EXPECT_EQ(m_opened.size(), 1u);

  // Opening plan.dwg worked with messages off because it is not a launcher. Saving needs them on,
  // since it has to ask for a target.
  m_messageDisplay = 1;
  m_answer = (m_source / "saved.dwg").string();
  EXPECT_EQ(collection.Exec_SaveAttachmentAs(m_document, "G-PHOTO"), 0);
  // The plain drawing is turned down before the prompt, so the user is not asked for a target that
  // could not be written.
  EXPECT_TRUE(m_prompts.empty());
  EXPECT_EQ(collection.Exec_SaveAttachmentAs(m_document, "G-FILE"), 1);
  EXPECT_EQ(ReadWholeFile(m_answer), "plan bytes");
}

// --- The type's icon ---

class RedIcons : public IFileTypeProvider {
public:
  FileTypeDescription Describe(const std::string&) override { return {}; }
  std::optional<IconImage> TypeIcon(const std::string& path, int size) override
  {
    // Records the extension and the size as one text, for example ".pdf:32", so that one
    // comparison covers both.
    asked.push_back(fs::path(path).extension().string() + ":" + std::to_string(size));
    IconImage icon;
    icon.color = CBitmap(size, size, 24);
    CDC dc = CDC::ForBitmap(icon.color);
    // A COLORREF holds red in its lowest byte, so 0x0000FF is pure red. In the bitmap's memory the
    // order is blue, green, red, which puts that FF in the third byte of a pixel.
    dc.FillSolidRect(0, 0, size, size, 0x0000FF);
    return icon;
  }
  std::vector<std::string> asked;
};

TEST_F(StrmWrapDrawingShell, TheIconShapeShowsTheTypesLargeIcon)
{
  const auto provider = std::make_shared<RedIcons>();
  const auto previous = GetFileTypeProvider();
  SetFileTypeProvider(provider);
  const auto drawing = Wrap("plan.pdf", "%PDF");
  const std::unique_ptr<kShape> shape = drawing->Qry_IconShape();
  // The earlier provider is put back before the first ASSERT, because a failing ASSERT leaves the
  // test at once and would keep the fake one installed for later tests.
  SetFileTypeProvider(previous);

  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(provider->asked, std::vector<std::string>{".pdf:32"});
  // The shape comes back as a kShape, so the cast also checks that it is a bitmap shape. The
  // pointer is only borrowed; shape keeps the ownership.
  const auto* bitmap = dynamic_cast<const kBM*>(shape.get());
  ASSERT_NE(bitmap, nullptr);
  const GlobalBlock dib = bitmap->Qry_PackedDib();
  ASSERT_FALSE(dib.IsNull());
  EXPECT_EQ(DibWidth(std::span<const BYTE>(dib.Data(), dib.Size())), 32);
  EXPECT_EQ(DibHeight(std::span<const BYTE>(dib.Data(), dib.Size())), 32);
  // A 24-bit bottom-up bitmap after its 40-byte header: blue, green, red of the first pixel.
  ASSERT_GT(dib.Size(), 43u);
  // Offset 40 is the first byte after the header, as a 24-bit bitmap has no colour table here.
  // Blue must be 00, and red, two bytes further on, FF.
  EXPECT_EQ(dib.Data()[40], 0x00);
  EXPECT_EQ(dib.Data()[42], 0xFF);
}

TEST_F(StrmWrapDrawingShell, APathThatDoesNotSplitHasNoIcon)
{
  // A default-built wrapper has no source path, so there is no extension to ask an icon for; the
  // result is a null pointer that callers must expect.
  kStrmWrapDrawing empty;
  EXPECT_EQ(empty.Qry_IconShape(), nullptr);
}

}  // namespace
}  // namespace strm_wrap_drawing_shell_test
