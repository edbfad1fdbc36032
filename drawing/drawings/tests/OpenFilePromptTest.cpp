// The drawing's file-open dialog over the application's file prompt, as the insert-file commands ask.

#include "drawing/drawings/OpenFilePrompt.h"

#include "core/seams/desktop/FilePrompt.h"
#include "drawing/drawings/DrawingDialogs.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using FileTypes = std::vector<std::pair<std::string, std::string>>;

const std::string kImageFilter =
    "Image Files (JPG, TIF, BMP, GIF, ...)|*.BMP;*.GIF;*.JPG;*.PCX;*.PNG;*.TGA;*.TIF|All files (*.*)|*.*||";

// Names and patterns alternate between the bars, so parentheses in a name have no meaning to the
// split. "Drawings|*.dxf|Lost|" gives one pair, because "Lost" is followed by an empty pattern.
TEST(OpenFilePrompt, TheFilterTextGivesTheFileTypesInOrder)
{
  const struct {
    const char* name;
    std::string filter;
    FileTypes types;
  } cases[] = {
      {"the images' filter",
       kImageFilter,
       {{"Image Files (JPG, TIF, BMP, GIF, ...)", "*.BMP;*.GIF;*.JPG;*.PCX;*.PNG;*.TGA;*.TIF"},
        {"All files (*.*)", "*.*"}}},
      // The drawing files' filter, its name as the text has it.
      {"a name holding a parenthesis",
       "Image Files (DXF Files (*.dxf)|*.dxf|All files (*.*)|*.*||",
       {{"Image Files (DXF Files (*.dxf)", "*.dxf"}, {"All files (*.*)", "*.*"}}},
      {"without the closing bars", "Drawings|*.dxf", {{"Drawings", "*.dxf"}}},
      {"a name without patterns ends the list", "Drawings|*.dxf|Lost|", {{"Drawings", "*.dxf"}}},
      {"empty", "", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FilterFileTypes(c.filter), c.types) << c.name;
}

// Installs the open-file prompt over a fake prompter that records each request and answers with
// m_answer. An empty m_answer stands for cancelling.
class InstalledOpenFilePrompt : public ::testing::Test {
protected:
  // The dialogs are emptied first, so that the installation itself has to supply the open-file
  // dialog. Both setters hand back the previous value for the destructor to restore.
  InstalledOpenFilePrompt()
      : m_previousDialogs(SetDrawingDialogs({})),
        m_previousPrompter(SetFilePrompter([this](const FilePromptRequest& request, std::string& path) {
          m_asked.push_back(request);
          path = m_answer;
          return !m_answer.empty();
        }))
  {
    InstallOpenFilePrompt();
  }
  ~InstalledOpenFilePrompt() override
  {
    // The prompter set above captures this fixture, so it has to be replaced before the fixture is
    // gone, or a later prompt would call into a dead object.
    SetFilePrompter(m_previousPrompter);
    SetDrawingDialogs(m_previousDialogs);
  }

  std::vector<FilePromptRequest> m_asked;
  std::string m_answer;

private:
  DrawingDialogs m_previousDialogs;
  FilePrompter m_previousPrompter;
};

TEST_F(InstalledOpenFilePrompt, TheInsertFileCommandsAskForAnExistingFileWithTheirTexts)
{
  EXPECT_TRUE(IsOpenFilePromptInstalled());
  m_answer = "/scenes/site.png";
  std::string path;
  ASSERT_TRUE(AskOpenFile(nullptr, kImageFilter, "*.GIF;*.BMP;*.JPG;*.PCX;*.PNG;*.TGA;*.TIF;*.EMF;*.WMF;",
                          "Import Image or DXF file", path));
  EXPECT_EQ(path, "/scenes/site.png");
  ASSERT_EQ(m_asked.size(), 1u);
  const FilePromptRequest& asked = m_asked[0];
  EXPECT_FALSE(asked.save) << "an open prompt: the file must exist";
  EXPECT_EQ(asked.title, "Import Image or DXF file");
  EXPECT_EQ(asked.filters, FilterFileTypes(kImageFilter));
  EXPECT_EQ(asked.filterIndex, 0);
  EXPECT_EQ(asked.defaultExtension, "") << "a list of patterns is no extension to add";
}

TEST_F(InstalledOpenFilePrompt, CancellingChoosesNothing)
{
  std::string path = "kept";
  EXPECT_FALSE(AskOpenFile(nullptr, kImageFilter, "", "Import Image or DXF file", path));
  // The prompt was really shown, so the false answer comes from the empty m_answer and not from a
  // missing prompter.
  EXPECT_EQ(m_asked.size(), 1u);
}

TEST_F(InstalledOpenFilePrompt, InstallingKeepsTheOtherDialogs)
{
  // Setting an empty collection is the way to get hold of the current one. It goes back below with
  // one more dialog in it.
  DrawingDialogs dialogs = SetDrawingDialogs({});
  int asked = 0;
  // The counter shows that this very function ran: one call raises it to 1 and answers true.
  dialogs.askCommand = [&asked](IDrawingWindow*, const std::string&, std::string&) { return ++asked > 0; };
  SetDrawingDialogs(std::move(dialogs));
  // The second installation meets a collection that already holds askCommand. It has to add its
  // own dialog there and not start from an empty collection.
  InstallOpenFilePrompt();
  std::string text;
  EXPECT_TRUE(AskCommand(nullptr, "prompt", text));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(IsOpenFilePromptInstalled());
}

}  // namespace
