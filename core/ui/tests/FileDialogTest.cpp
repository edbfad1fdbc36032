// The file prompt's dialog as GTK shows it: each file type lists the names its patterns name in any
// case, as the file types of the string table name their extensions in one case ("*.JPG").
#include "core/ui/FileDialog.h"

#include "core/language/LoadResString.h"
#include "core/seams/desktop/FilePrompt.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"
#include "wx/WxRuntime.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <string>
#include <vector>
#include <wx/timer.h>

namespace file_dialog_test {
namespace {

constexpr UINT kImageFiles = 6400;  // "Image Files (…)|*.BMP;*.GIF;*.JPG;…||"

class FileDialogTest : public ::testing::Test {
protected:
  FileDialogTest() : m_previousLibrary(CurrentResourceLibrary()), m_previousPrompter(GetFilePrompter())
  {
    std::string error;
    EXPECT_TRUE(EnsureWxRuntime(&error)) << error;
    if (const char* build = std::getenv("QUENDA_BUILD_DIR"))
      SetCurrentResourceLibrary(ResourceLibrary::Open(std::filesystem::path(build) / "Lang" / "EN" / "libTavlex.so"));
    InstallFileDialog();
  }
  ~FileDialogTest() override
  {
    SetFilePrompter(m_previousPrompter);
    SetCurrentResourceLibrary(m_previousLibrary);
  }

  // Whether the dialog, shown for the request, lists each name under the file type offered first. The
  // toolkit's dialog is GTK's own chooser, which the toolkit does not count among its windows: it is
  // found among GTK's, asked, and cancelled.
  static std::vector<bool> Listed(const FilePromptRequest& request, const std::vector<std::string>& names)
  {
    std::vector<bool> listed;
    wxTimer chooser;
    chooser.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      GList* windows = gtk_window_list_toplevels();
      for (GList* node = windows; node != nullptr; node = node->next) {
        auto* window = static_cast<GtkWidget*>(node->data);
        if (!GTK_IS_FILE_CHOOSER(window) || !GTK_IS_DIALOG(window) || !gtk_widget_get_visible(window))
          continue;
        GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(window));
        for (const std::string& name : names) {
          GtkFileFilterInfo file{};
          file.contains = static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME);
          const std::string path = "/cases/" + name;
          file.filename = path.c_str();
          file.display_name = name.c_str();
          listed.push_back(filter != nullptr && gtk_file_filter_filter(filter, &file));
        }
        gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
        break;
      }
      g_list_free(windows);
    });
    chooser.Start(50);
    std::string chosen;
    EXPECT_FALSE(RunFilePrompt(request, chosen)) << "the dialog is cancelled";
    chooser.Stop();
    return listed;
  }

private:
  std::shared_ptr<const ResourceLibrary> m_previousLibrary;
  FilePrompter m_previousPrompter;
};

TEST_F(FileDialogTest, EachFileTypeListsItsFilesWhateverTheCaseOfTheirNames)
{
  // The image types as the insert image command offers them: the string table's text, split.
  const std::string images = LoadResString(kImageFiles);
  const std::size_t bar = images.find('|');
  ASSERT_NE(bar, std::string::npos) << images;
  const std::string patterns = images.substr(bar + 1, images.find('|', bar + 1) - bar - 1);
  ASSERT_NE(patterns.find("*.JPG"), std::string::npos) << patterns;

  const struct {
    const char* name;
    std::string filterName;
    std::string patterns;
    std::vector<std::string> files;
    std::vector<bool> listed;
  } cases[] = {
      {"the string table's image types",
       images.substr(0, bar),
       patterns,
       {"photo.jpg", "PHOTO.JPG", "Photo.Jpg", "plan.bmp", "notes.txt", "jpg"},
       {true, true, true, true, false, false}},
      {"the PDF save prompt's type",
       "PDF Documents",
       "*.pdf",
       {"case.pdf", "CASE.PDF", "casepdf"},
       {true, true, false}},
  };
  for (const auto& c : cases) {
    FilePromptRequest request;
    request.filters = {{c.filterName, c.patterns}, {"All Files", "*.*"}};
    EXPECT_EQ(Listed(request, c.files), c.listed) << c.name;
  }
}

TEST(AnyCaseWildcard, BracketsEachLetterOfThePatternsAndDropsTheClosingBars)
{
  const struct {
    const char* name;
    const char* wildcard;
    const char* expected;
  } cases[] = {
      {"types of the string table", "Images (*.JPG)|*.JPG;*.png|All Files (*.*)|*.*||",
       "Images (*.JPG)|*.[jJ][pP][gG];*.[pP][nN][gG]|All Files (*.*)|*.*"},
      {"a pattern alone", "*.Raw", "*.[rR][aA][wW]"},
      {"digits and signs stay", "Plans|*.d2_x", "Plans|*.[dD]2_[xX]"},
      {"nothing", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AnyCaseWildcard(c.wildcard).utf8_string(), c.expected) << c.name;
}

}  // namespace
}  // namespace file_dialog_test
