/*
 * Tests the about box and the splash screen, which share a picture file and the same text lines.
 * The fixture gives them a temporary program folder, into which tests write small bitmaps built
 * byte by byte, and replaces the display metrics, the message setting and the opener of user
 * programs. The about box runs modally under a ModalScript that sends it clicks and keys. The
 * splash screen is modeless and deletes itself when its time is over, so tests hold it by a weak
 * reference and dispatch events until that becomes null.
 */
#include "core/display/DisplayMetricsSource.h"
#include "core/settings/CachedSettingQueries.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/dialogs/CAboutBox.h"
#include "ui/dialogs/CSplashScreenDlg.h"
#include "ui/dialogs/SplashPicture.h"
#include "wx/tests/ModalScript.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

namespace splash_windows_test {

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

namespace fs = std::filesystem;

// Appends the low byte first whatever the host's own byte order, as bitmap headers require. With
// size 2 the value 24 becomes the bytes 18 00 in hexadecimal.
void PutLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
  for (int i = 0; i < size; ++i)
    bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 24-bit bitmap file of one colour, with an info header or the old core header.
std::string BitmapFile(int width, int height, bool coreHeader, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
  // Bitmap rows are padded to a multiple of four bytes: 40 pixels take 120 bytes and need no
  // padding, while 33 take 99 and are rounded up to 100.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const int headerSize = coreHeader ? 12 : 40;
  std::string bytes = "BM";
  PutLittleEndian(bytes, static_cast<std::uint32_t>(14 + headerSize + rowBytes * height), 4);
  PutLittleEndian(bytes, 0, 4);
  // The offset of the pixels from the start of the file: the 14-byte file header plus the info or
  // core header, so 54 or 26.
  PutLittleEndian(bytes, static_cast<std::uint32_t>(14 + headerSize), 4);
  PutLittleEndian(bytes, static_cast<std::uint32_t>(headerSize), 4);
  if (coreHeader) {
    // The old header's sizes are 16-bit fields.
    PutLittleEndian(bytes, static_cast<std::uint32_t>(width), 2);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(height), 2);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
  } else {
    PutLittleEndian(bytes, static_cast<std::uint32_t>(width), 4);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(height), 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
    // Six further fields of four bytes, left at zero, complete the header: 16 bytes so far plus 24
    // make the announced 40. Zero compression means plain uncompressed pixels.
    for (int field = 0; field < 6; ++field)
      PutLittleEndian(bytes, 0, 4);
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The format stores the channels of a 24-bit pixel as blue, green, red.
      bytes.push_back(static_cast<char>(blue));
      bytes.push_back(static_cast<char>(green));
      bytes.push_back(static_cast<char>(red));
    }
    // Fills the row up to rowBytes; for a width of 33 that is one byte.
    bytes.append(static_cast<std::size_t>(rowBytes - width * 3), '\0');
  }
  return bytes;
}

class SplashWindowsTest : public ::testing::Test {
protected:
  // The replacements capture the fixture and read its members on each call, so a test can change
  // bitsPerPixel or messageDisplay at any point and the next query sees it. The opener only
  // records the path and reports success, so no outside program is started.
  SplashWindowsTest()
  {
    m_previousDisplay = SetDisplayMetricsProvider([this] {
      DisplayMetrics metrics;
      metrics.bitsPerPixel = bitsPerPixel;
      return std::optional<DisplayMetrics>(metrics);
    });
    m_previousMessages = SetMessageDisplayQuery([this] { return messageDisplay; });
    m_previousOpener = SetUserProgramOpener([this](const std::string& path) {
      opened.push_back(path);
      return true;
    });
  }
  // The installed functions point into this object, so they must be replaced before it is gone.
  ~SplashWindowsTest() override
  {
    SetUserProgramOpener(m_previousOpener);
    SetMessageDisplayQuery(m_previousMessages);
    SetDisplayMetricsProvider(m_previousDisplay);
  }

  void WritePicture(const std::string& bytes) { WriteWholeFile(m_program.Path() / "AppSplash.bmp", bytes); }
  const fs::path& Program() const { return m_program.Path(); }

  // Colour depth reported to the code under test. The default of 24 lets the about box show its
  // picture; at 16 it does not.
  int bitsPerPixel = 24;
  int messageDisplay = 1;
  std::vector<std::string> opened;
  SplashTexts texts{"help@example.test", "Copyright line", "Control - Version: 6.0.1.2"};

private:
  TempFolder m_program{"quenda-splash-program"};
  DisplayMetricsProvider m_previousDisplay;
  IntSettingQuery m_previousMessages;
  UserProgramOpener m_previousOpener;
};

// Reads a pixel back from the drawn bitmap as well as the size, so that swapped colour channels
// would be noticed: red, green and blue differ. The expected label colour is white on the picture.
TEST_F(SplashWindowsTest, TheAboutBoxIsThePicturesSizeAndShowsIt)
{
  WritePicture(BitmapFile(40, 20, false, 200, 100, 50));
  CAboutBox box(Program(), texts);
  ASSERT_TRUE(box.Create(nullptr));
  EXPECT_EQ(box.GetClientSize(), wxSize(40, 20));
  ASSERT_TRUE(box.Picture().IsOk());
  const wxImage shown = box.Picture().drawn.ConvertToImage();
  EXPECT_EQ(wxColour(shown.GetRed(5, 5), shown.GetGreen(5, 5), shown.GetBlue(5, 5)), wxColour(200, 100, 50));
  const auto* version = dynamic_cast<wxStaticText*>(box.FindWindow(CAboutBox::kVersionLine));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->GetLabel(), "Control - Version: 6.0.1.2");
  EXPECT_EQ(version->GetForegroundColour(), *wxWHITE);
  EXPECT_EQ(dynamic_cast<wxStaticText*>(box.FindWindow(CAboutBox::kContactLine))->GetLabel(), "help@example.test");
  EXPECT_EQ(dynamic_cast<wxStaticText*>(box.FindWindow(CAboutBox::kCopyrightLine))->GetLabel(), "Copyright line");
}

TEST_F(SplashWindowsTest, WithoutASoundPictureTheClientIs360By180)
{
  // A missing picture is a normal state and logs nothing, while a file that lacks the BM mark logs
  // one warning. Both fall back to the fixed size. The missing case has to come first, because the
  // file written for the second stays in the folder.
  const struct {
    const char* name;
    const char* bytes;
    bool warned;
  } cases[] = {{"missing", nullptr, false}, {"not starting with BM", "XX-not-a-bitmap-file-at-all-XXXXXXXXXX", true}};
  for (const auto& c : cases) {
    LogCapture log;
    if (c.bytes)
      WritePicture(c.bytes);
    CAboutBox box(Program(), texts);
    ASSERT_TRUE(box.Create(nullptr)) << c.name;
    EXPECT_FALSE(box.Picture().IsOk()) << c.name;
    EXPECT_EQ(box.GetClientSize(), wxSize(360, 180)) << c.name;
    EXPECT_EQ(LogMessages(log.Text(), "WRN ").size(), c.warned ? 1u : 0u) << c.name;
  }
}

// A core header is 12 bytes long with 16-bit sizes at different offsets, so reading it as the
// longer header would give wrong dimensions. The width of 33 also makes the rows need padding.
TEST_F(SplashWindowsTest, ACoreHeaderBitmapIsSizedFromItsSixteenBitFields)
{
  WritePicture(BitmapFile(33, 17, true, 0, 0, 255));
  CAboutBox box(Program(), texts);
  ASSERT_TRUE(box.Create(nullptr));
  EXPECT_EQ(box.GetClientSize(), wxSize(33, 17));
}

// Both windows look at the same sound file, so the difference comes from the colour depth alone:
// the about box drops to its size without a picture, while the splash screen keeps 40 by 20.
TEST_F(SplashWindowsTest, OnASixteenBitDisplayOnlyTheSplashScreenShowsThePicture)
{
  WritePicture(BitmapFile(40, 20, false, 1, 2, 3));
  bitsPerPixel = 16;
  CAboutBox box(Program(), texts);
  ASSERT_TRUE(box.Create(nullptr));
  EXPECT_FALSE(box.Picture().IsOk());
  EXPECT_EQ(box.GetClientSize(), wxSize(360, 180));
  const wxWeakRef<CSplashScreenDlg> splash = CSplashScreenDlg::Show(nullptr, Program(), texts);
  ASSERT_TRUE(splash);
  EXPECT_TRUE(splash->Picture().IsOk());
  EXPECT_EQ(splash->GetClientSize(), wxSize(40, 20));
  // Waits for the splash screen to delete itself after its default time, so it doesn't outlive the
  // fixture whose texts and folder it was given.
  EXPECT_TRUE(DispatchUntil([&splash] { return !splash; }, std::chrono::seconds(10)));
}

TEST(SplashVersionLine, NamesTheControlAndTheVersionOrQuestionMarks)
{
  EXPECT_EQ(SplashVersionLine("6.0.1.2"), "Control - Version: 6.0.1.2");
  EXPECT_EQ(SplashVersionLine(""), "Control - Version: ?.?.?.?");
}

// The release event is sent from inside the modal loop, since the box must be modal for the click
// to end it with a result. The step count shows that the script's click was really played.
TEST_F(SplashWindowsTest, AClickEndsTheAboutBoxWithOk)
{
  CAboutBox box(Program(), texts);
  ASSERT_TRUE(box.Create(nullptr));
  const ModalScript<CAboutBox> script({[](CAboutBox& shown) {
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetEventObject(&shown);
    shown.ProcessWindowEvent(release);
  }});
  EXPECT_EQ(box.ShowModal(), wxID_OK);
  EXPECT_EQ(script.StepsPlayed(), 1u);
}

TEST_F(SplashWindowsTest, TheSplashScreenGoesWhenItsTimeIsOver)
{
  // The window belongs to wx and not to the test. The weak reference turns null when the window is
  // destroyed, which is what the wait below looks for.
  const wxWeakRef<CSplashScreenDlg> splash =
      CSplashScreenDlg::Show(nullptr, Program(), texts, std::chrono::milliseconds(50));
  ASSERT_TRUE(splash);
  EXPECT_TRUE(splash->IsShown());
  EXPECT_TRUE(splash->HasFlag(wxSTAY_ON_TOP));
  EXPECT_TRUE(DispatchUntil([&splash] { return !splash; }));
}

// A click only hides the window; the timer still decides when it is destroyed. The 300
// milliseconds leave time to check the hidden but living window before that happens.
TEST_F(SplashWindowsTest, AClickHidesTheSplashScreenWhichGoesWithItsTimer)
{
  const wxWeakRef<CSplashScreenDlg> splash =
      CSplashScreenDlg::Show(nullptr, Program(), texts, std::chrono::milliseconds(300));
  ASSERT_TRUE(splash);
  wxMouseEvent release(wxEVT_LEFT_UP);
  release.SetEventObject(splash.get());
  splash->ProcessWindowEvent(release);
  EXPECT_FALSE(splash->IsShown()) << "hidden at once";
  EXPECT_TRUE(splash) << "still there until its time is over";
  EXPECT_TRUE(DispatchUntil([&splash] { return !splash; }));
}

// Centres are compared with a tolerance of 2 pixels, as halving odd sizes rounds.
TEST_F(SplashWindowsTest, TheAboutBoxCentresOnItsParentOrOnTheDisplay)
{
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Editor", wxPoint(50, 60), wxSize(700, 500));
  frame->Show();
  {
    // The block ends the box's life before its parent frame is destroyed. A wx parent deletes its
    // remaining children, which must not happen to a dialog on the stack.
    CAboutBox over(Program(), texts);
    ASSERT_TRUE(over.Create(frame));
    const wxPoint frameCentre = frame->GetRect().GetPosition() + frame->GetSize() / 2;
    const wxPoint boxCentre = over.GetRect().GetPosition() + over.GetSize() / 2;
    EXPECT_LE(std::abs(frameCentre.x - boxCentre.x), 2);
    EXPECT_LE(std::abs(frameCentre.y - boxCentre.y), 2);
  }
  frame->Destroy();

  CAboutBox alone(Program(), texts);
  ASSERT_TRUE(alone.Create(nullptr));
  // The client rectangle leaves out areas such as a taskbar, so the box is centred on the usable
  // part of the display.
  const wxRect display = wxGetClientDisplayRect();
  const wxPoint aloneCentre = alone.GetRect().GetPosition() + alone.GetSize() / 2;
  const wxPoint displayCentre = display.GetPosition() + display.GetSize() / 2;
  EXPECT_LE(std::abs(displayCentre.x - aloneCentre.x), 2);
  EXPECT_LE(std::abs(displayCentre.y - aloneCentre.y), 2);
}

// The maintenance keys: each closes the box; with message display on and a Yes the file opens.
TEST_F(SplashWindowsTest, TheMaintenanceKeysAskThenCloseTheBox)
{
  const fs::path propBar = Program() / "propbar.xml";
  const fs::path symbols = Program() / "symbols.xml";
  WriteWholeFile(propBar, "<propbar/>");
  WriteWholeFile(symbols, "<symbols/>");
  // The keys open the files named by these two profile entries, so the expected paths in the table
  // below are the ones written here.
  TempProfile profile("[ToolXml]\r\nPropBar=" + propBar.string() + "\r\nSymbols=" + symbols.string() + "\r\n");
  // With message display off no question is asked, and the recorder's Yes must have no effect:
  // nothing opens and nothing is deleted, yet the box still closes. The cases share one profile
  // file, so their order matters.
  const struct {
    const char* name;
    int key;
    int modifiers;
    int messageDisplay;
    int answer;
    std::vector<std::string> questions;
    std::vector<std::string> opens;
  } cases[] = {
      {"F7, Yes", WXK_F7, 0, 1, IDYES, {"Open shape properties file?"}, {propBar.string()}},
      {"F8, Yes", WXK_F8, 0, 1, IDYES, {"Open symbol directory file?"}, {symbols.string()}},
      {"F7, No", WXK_F7, 0, 1, IDNO, {"Open shape properties file?"}, {}},
      {"F7, messages off", WXK_F7, 0, 0, IDYES, {}, {}},
      {"F8, messages off", WXK_F8, 0, 0, IDYES, {}, {}},
      {"Ctrl+Shift+F11, No", WXK_F11, wxMOD_CONTROL | wxMOD_SHIFT, 1, IDNO, {"Delete configuration file?"}, {}},
      {"Ctrl+Shift+F11, messages off", WXK_F11, wxMOD_CONTROL | wxMOD_SHIFT, 0, IDYES, {}, {}},
      // Last: it deletes the profile file.
      {"Ctrl+Shift+F11, Yes", WXK_F11, wxMOD_CONTROL | wxMOD_SHIFT, 1, IDYES, {"Delete configuration file?"}, {}},
  };
  for (const auto& c : cases) {
    messageDisplay = c.messageDisplay;
    opened.clear();
    // Answers the question with the case's button and keeps its text for the comparison below.
    MessageBoxRecorder boxes(c.answer);
    CAboutBox box(Program(), texts);
    ASSERT_TRUE(box.Create(nullptr)) << c.name;
    const ModalScript<CAboutBox> script({[&c](CAboutBox& shown) {
      // The key event is built by hand and sent to the box, so the test does not depend on the
      // keyboard focus or on real key state.
      wxKeyEvent key(wxEVT_CHAR_HOOK);
      key.m_keyCode = c.key;
      key.m_controlDown = (c.modifiers & wxMOD_CONTROL) != 0;
      key.m_shiftDown = (c.modifiers & wxMOD_SHIFT) != 0;
      key.SetEventObject(&shown);
      shown.ProcessWindowEvent(key);
    }});
    EXPECT_EQ(box.ShowModal(), wxID_OK) << c.name;
    EXPECT_EQ(script.StepsPlayed(), 1u) << c.name;
    EXPECT_EQ(boxes.Texts(), c.questions) << c.name;
    EXPECT_EQ(opened, c.opens) << c.name;
    // Only a Yes that was actually asked for deletes the profile. In the other cases, including F7
    // and F8, the file must still be there.
    const bool deletes = c.key == WXK_F11 && c.answer == IDYES && c.messageDisplay == 1;
    EXPECT_EQ(fs::exists(profile.File()), !deletes) << c.name;
  }
}

// F9 has no meaning to the box. The second step runs after the key has been handled and finds the
// box still modal, which a single step could not show.
TEST_F(SplashWindowsTest, OtherKeysLeaveTheBoxOpen)
{
  CAboutBox box(Program(), texts);
  ASSERT_TRUE(box.Create(nullptr));
  const ModalScript<CAboutBox> script({[](CAboutBox& shown) {
                                         wxKeyEvent key(wxEVT_CHAR_HOOK);
                                         key.m_keyCode = WXK_F9;
                                         key.SetEventObject(&shown);
                                         shown.ProcessWindowEvent(key);
                                       },
                                       [](CAboutBox& shown) { EXPECT_TRUE(shown.IsModal()); }});
  // Still up after both steps, the script cancels it.
  EXPECT_EQ(box.ShowModal(), wxID_CANCEL);
  EXPECT_EQ(script.StepsPlayed(), 2u);
}

}  // namespace
}  // namespace splash_windows_test
