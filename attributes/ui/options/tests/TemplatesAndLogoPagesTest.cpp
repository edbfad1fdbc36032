// The templates and custom logo pages in the sheet: leaving with a template folder that is gone,
// browsing for a folder under each host, and the logo chosen, stored and previewed.

#include "afx/MessageBox.h"
#include "attributes/ui/optionpages/CTemplatesPage.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/printpages/CPrintLogoPage.h"
#include "attributes/ui/tests/OptionPageHarness.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/seams/desktop/FolderPicker.h"
#include "core/seams/libraries/ImageServices.h"
#include "imaging/CISImageEx.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>

namespace {

// What the page passed to the folder picker, kept so that a test can check the title and flags.
struct FolderRequest {
  std::string title;
  unsigned flags;
  std::string initial;
};

class TemplatesAndLogoPagesTest : public OptionPageHarness {
protected:
  // The picker and the file prompter are replaced by functions that answer from m_folderAnswer and
  // m_fileAnswer. They capture this, and the members they use are constructed after them, which
  // works because neither runs before the constructor has finished.
  TemplatesAndLogoPagesTest()
      : m_previousPicker(
            SetFolderPicker([this](void*, const std::string& title, unsigned flags, const std::string& initial) {
              m_folderRequests.push_back({title, flags, initial});
              return m_folderAnswer;
            })),
        m_previousPrompter(SetFilePrompter([this](const FilePromptRequest&, std::string& path) {
          // An empty answer stands for a cancelled prompt.
          path = m_fileAnswer;
          return !path.empty();
        }))
  {
    ImageServices services;
    // A file counts as an image when LoadFile returns 0.
    services.loadsAsImage = [](const std::string& file) {
      CISImageEx image;
      return image.LoadFile(file) == 0;
    };
    m_previousImages = InstallImageServices(services);
    m_strings.Set(5025, "Select a template folder");
    m_strings.Set(6404, "Browse for Logo Image");
    m_strings.Set(6405, "Image Files (JPG, TIF, BMP, GIF, ...)|*.BMP;*.JPG;*.GIF;*.PCX;*.PNG;*.TGA;*.TIF||");
  }
  ~TemplatesAndLogoPagesTest() override
  {
    // The sheet is closed first, while the replaced functions are still in place. They must then
    // be put back, as they point into this fixture.
    Close();
    SetFolderPicker(m_previousPicker);
    SetFilePrompter(m_previousPrompter);
    InstallImageServices(m_previousImages);
  }
  // A picture of that size in red (200, 0, 0).
  std::string WritePicture(const std::string& name, int width, int height)
  {
    wxImage picture(width, height);
    picture.SetRGB(wxRect(0, 0, width, height), 200, 0, 0);
    const std::string path = (m_folder.Path() / name).string();
    // BMP keeps the pixels exactly, so the preview tests can compare colour values without a
    // tolerance.
    EXPECT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_BMP));
    return path;
  }
  // The logo page's preview drawn on a white 200 x 100 surface.
  wxImage DrawnPreview(CPrintLogoPage& page)
  {
    wxBitmap surface(200, 100, 24);
    {
      wxMemoryDC dc(surface);
      // On white, a pixel's green tells logo from background: 0 where the red picture was drawn,
      // 255 where nothing was.
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      page.Logo().DrawPreview(dc, surface.GetSize());
    }
    return surface.ConvertToImage();
  }

  FolderPicker m_previousPicker;
  FilePrompter m_previousPrompter;
  ImageServices m_previousImages;
  std::vector<FolderRequest> m_folderRequests;
  std::string m_folderAnswer;
  std::string m_fileAnswer;
  TempFolder m_folder;
};

// An empty field means that no folder is set, so it is not checked for existence.
TEST_F(TemplatesAndLogoPagesTest, EmptyTemplateFoldersLetThePageGo)
{
  Open(kTemplatesPageId);
  EXPECT_TRUE(Activate(kEditorPageId));
  EXPECT_TRUE(m_effects.boxes.empty());
}

TEST_F(TemplatesAndLogoPagesTest, AMissingSecondFolderKeepsThePageWithTheFocusOnIt)
{
  const std::string missing = (m_folder.Path() / "gone").string();
  // The first folder exists and the second does not, so the message and the focus have to skip the
  // first. The c_str pointers come partly from temporaries that live until the end of this
  // statement; moved into a variable, they would dangle.
  const auto shown = LeaveRefused(kTemplatesPageId, kEditorPageId,
                                  {{4657, m_folder.Path().string().c_str()}, {4659, missing.c_str()}}, 4659);
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, UINT>>{{"Not a valid folder: " + missing, MB_OK}}));
}

TEST_F(TemplatesAndLogoPagesTest, BrowsingSetsTheFolderAndItsTipUnderEachHost)
{
  const struct {
    const char* name;
    const char* host;
    // The folder number, counted from 1, picks both the field (1 is 4657, 3 is 4661) and the key
    // it is saved under, Folder1 or Folder3.
    int folder;
    UINT field;
    // The flags expected by the picker depend on the host: 0x40 under activex, whatever its letter
    // case, and 0 under the program.
    unsigned flags;
  } cases[] = {
      {"embedded control, any letter case", "activex", 1, 4657, 0x40},
      {"the program", "Quenda", 3, 4661, 0},
  };
  m_folderAnswer = m_folder.Path().string();
  for (const auto& c : cases) {
    // Set before Open, so the page works under this host from the start.
    m_effects.hostName = c.host;
    m_folderRequests.clear();
    Open(kTemplatesPageId);
    static_cast<CTemplatesPage&>(Page(kTemplatesPageId)).Browse(c.folder);
    ASSERT_EQ(m_folderRequests.size(), 1u) << c.name;
    EXPECT_EQ(m_folderRequests[0].title, "Select a template folder") << c.name;
    EXPECT_EQ(m_folderRequests[0].flags, c.flags) << c.name;
    EXPECT_EQ(Text(kTemplatesPageId, c.field), m_folderAnswer) << c.name;
    // The tip repeats the full path, while the browse button's tip is the picker's title.
    EXPECT_EQ(Page(kTemplatesPageId).FindControl(c.field)->GetToolTipText().utf8_string(), m_folderAnswer) << c.name;
    EXPECT_EQ(Page(kTemplatesPageId).FindControl(4008)->GetToolTipText().utf8_string(), "Select a template folder");
    m_sheet->SaveOptions();
    EXPECT_EQ(Stored("PrivTemplates", "Folder" + std::to_string(c.folder)), m_folderAnswer) << c.name;
    Close();
  }
}

TEST_F(TemplatesAndLogoPagesTest, TheAutomaticUpdateBoxIsStored)
{
  Open(kTemplatesPageId);
  // Nothing is stored yet, so the box is ticked by default, and only unticking it makes a visible
  // difference.
  EXPECT_TRUE(IsControlChecked(Page(kTemplatesPageId), 40820));
  Click(kTemplatesPageId, 40820, wxEVT_CHECKBOX, false);
  m_sheet->SaveOptions();
  EXPECT_EQ(Stored("PrivTemplates", "AutoUpdateCache"), "0");
}

TEST_F(TemplatesAndLogoPagesTest, OnlyAPictureBecomesTheLogo)
{
  const std::string notes = (m_folder.Path() / "notes.txt").string();
  std::ofstream(notes) << "not a picture";
  const struct {
    const char* name;
    std::string file;
    bool taken;
  } cases[] = {
      // First, while the stored logo is still empty: the text file leaves it so.
      {"text file", notes, false},
      {"picture", WritePicture("logo.bmp", 40, 20), true},
  };
  for (const auto& c : cases) {
    m_effects.boxes.clear();
    Open(kPrintLogoPageId);
    auto& page = static_cast<CPrintLogoPage&>(Page(kPrintLogoPageId));
    m_fileAnswer = c.file;
    Click(kPrintLogoPageId, 5087, wxEVT_BUTTON);
    // A refused file leaves the path empty and the box unticked and shows one message. An accepted
    // picture also ticks the box for using the logo, without a further click.
    EXPECT_EQ(page.Logo().GetPath(), c.taken ? c.file : "") << c.name;
    EXPECT_EQ(IsControlChecked(page, 5086), c.taken) << c.name;
    EXPECT_EQ(m_effects.boxes.size(), c.taken ? 0u : 1u) << c.name;
    // Saving makes this case's result the starting point of the next one, which is why the cases
    // depend on their order.
    m_sheet->SaveOptions();
    EXPECT_EQ(Stored("Logo", "UseCustomLogo"), c.taken ? "1" : "0") << c.name;
    Close();
  }
}

TEST_F(TemplatesAndLogoPagesTest, ThePreviewFitsTheFrameAtItsLeftEdgeAndDimsWhileUnused)
{
  const struct {
    const char* name;
    int width;
    int height;
    bool use;
    // Two pixels on either side of an edge of the drawn logo. A 20 pixel high logo on the 100
    // pixel surface starts at (100 - 20) / 2 = 40 and ends at row 59, so row 40 is red and row 39
    // is white.
    wxPoint inside;
    wxPoint outside;
    unsigned char red;
  } cases[] = {
      // 400 x 300 is reduced to 133 x 100: the height decides.
      {"large logo scaled to fit", 400, 300, true, {132, 50}, {134, 50}, 200},
      // 50 x 20 at its own size, 40 pixels down.
      {"small logo at its own size", 50, 20, true, {49, 40}, {49, 39}, 200},
      // The grey mask multiplies 200 by 192/255.
      {"unused logo dimmed", 50, 20, false, {0, 59}, {50, 50}, 151},
  };
  for (const auto& c : cases) {
    const std::string path = WritePicture(std::string(c.name) + ".bmp", c.width, c.height);
    // The logo is put into the store before Open, so the page loads it as a saved setting and no
    // file prompt is involved.
    m_store.Write("Logo", "LogoPath", path);
    m_store.Write("Logo", "UseCustomLogo", c.use ? "1" : "0");
    Open(kPrintLogoPageId);
    auto& page = static_cast<CPrintLogoPage&>(Page(kPrintLogoPageId));
    const wxImage drawn = DrawnPreview(page);
    EXPECT_EQ(drawn.GetRed(c.inside.x, c.inside.y), c.red) << c.name;
    // Green stays 0 in the dimmed logo too, since the mask multiplies.
    EXPECT_EQ(drawn.GetGreen(c.inside.x, c.inside.y), 0) << c.name;
    EXPECT_EQ(drawn.GetGreen(c.outside.x, c.outside.y), 255) << c.name;
    EXPECT_EQ(page.Logo().GetPath(), path) << c.name;
    Close();
  }
}

}  // namespace
