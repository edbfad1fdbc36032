// A folder of photographs as a user meets it in the editor frame: named in the settings as libgphoto2's
// folder camera, it gives the photograph's tools their camera page, whose capture buttons stay
// disabled (a folder takes no pictures) while Import copies every photograph in it, and only the
// photographs, into the casebook as new attachments, stored byte for byte.
#include "afx/CMemFile.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/app/CAppCommon.h"
#include "core/language/LoadResString.h"
#include "core/seams/model/AttachmentDrawings.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/attachments/AttachmentDrawingMakers.h"
#include "drawing/attachments/kAttachColl.h"
#include "images/devices/CWPDMgr.h"
#include "images/devices/CameraManagerInstall.h"
#include "images/ui/tools/kDlgImageToolsCamera.h"
#include "images/ui/tools/tests/PhotographInFrame.h"
#include "imaging/CISImageEx.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WxResourceEnvironment.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <wx/uiaction.h>

namespace folder_camera_import_test {

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

std::string ReadBytes(const std::filesystem::path& file)
{
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The module object with the start-up camera manager over libgphoto2 and the configured cameras; it
// outlives the frame, as the module outlives its windows.
class ModuleWithCameras {
protected:
  ModuleWithCameras()
  {
    ModuleHooks hooks;
    hooks.makeWPDMgr = [this]() -> std::unique_ptr<IWPDMgr> {
      CWPDMgr::Options options;
      options.userFolder = [this] { return m_userFolder.Path().string(); };
      options.stopTimeout = std::chrono::milliseconds(500);
      return std::make_unique<CWPDMgr>(devices::MakeGPhotoBackend(ConfiguredCameras), options);
    };
    m_app = std::make_unique<CAppCommon>(std::move(hooks));
  }

  TempFolder m_userFolder{"quenda-camera-user"};
  std::unique_ptr<CAppCommon> m_app;
};

class FolderCameraImport : public ModuleWithCameras, public PhotographInFrame {
protected:
  FolderCameraImport() : m_previousDrawings(GetAttachmentDrawingServices())
  {
    InstallAttachmentDrawings();
    EXPECT_TRUE(m_document->CreateTempStorage());
    m_app->SetMainWindow(m_frame);
    // The camera page's texts as the English library holds them.
    const StringSource table = SetStringSource({});
    std::vector<std::pair<UINT, std::string>> texts;
    for (const UINT number : {2687u, 2688u, 2689u, 2690u, 2691u, 2692u, 2693u, 1367u, 1368u})
      texts.emplace_back(number, LoadResString(number));
    SetStringSource(table);
    for (auto& [number, text] : texts)
      m_strings.Set(number, std::move(text));

    // A camera's folders: photographs at the top and in a folder below, with a clip beside them.
    std::filesystem::create_directories(m_photographs.Path() / "DCIM" / "100CANON");
    WritePhotograph("IMG_0001.JPG", RGB(200, 40, 40), 64, 48);
    WritePhotograph("DCIM/100CANON/IMG_0002.JPG", RGB(40, 200, 40), 48, 64);
    WritePhotograph("DCIM/100CANON/IMG_0003.JPG", RGB(40, 40, 200), 80, 60);
    std::ofstream(m_photographs.Path() / "DCIM" / "100CANON" / "MVI_0004.MOV", std::ios::binary) << "not a picture";
    EXPECT_TRUE(IniWriteString("Camera", "Model", "Directory Browse"));
    EXPECT_TRUE(IniWriteString("Camera", "Port", "disk:" + m_photographs.Path().string()));
  }
  ~FolderCameraImport() override { SetAttachmentDrawingServices(m_previousDrawings); }

  void WritePhotograph(const char* name, COLORREF colour, int width, int height)
  {
    CISImageEx picture;
    ASSERT_EQ(picture.Create(width, height, 24), 0);
    ASSERT_EQ(picture.Fill(colour), 0);
    const std::filesystem::path file = m_photographs.Path() / name;
    ASSERT_EQ(picture.SaveFile(file.string(), ImageType::kJpeg), 0);
    m_sources[file.filename().string()] = ReadBytes(file);
  }

  // The stored bytes of each attachment but the casebook's first two, by its file name.
  std::map<std::string, std::string> Imported()
  {
    std::map<std::string, std::string> imported;
    kAttachColl* attachments = m_document->GetAttachments();
    for (int index = 2; index < attachments->GetCount(); ++index) {
      IWorkbook* workbook = attachments->GetAt(index);
      CMemFile bytes;
      std::string error;
      EXPECT_TRUE(
          m_document->ReadAttachmentStream(workbook->Qry_Property(evidence_casebook::kGuid), "Contents", bytes, error))
          << error;
      const auto length = static_cast<std::size_t>(bytes.GetLength());
      std::string stored(length, '\0');
      bytes.SeekToBegin();
      bytes.Read(stored.data(), static_cast<UINT>(length));
      imported[workbook->Qry_Property(evidence_casebook::kFile)] = stored;
    }
    return imported;
  }

  AttachmentDrawingServices m_previousDrawings;
  TempFolder m_photographs{"quenda-folder-camera"};
  std::map<std::string, std::string> m_sources;
  MessageBoxRecorder m_boxes;
};

TEST_F(FolderCameraImport, ImportAttachesEveryPhotographOfTheFolderByteForByte)
{
  kAttachmentToolsHostDlg* tools = OpenPhotograph();
  ASSERT_NE(tools, nullptr);
  ASSERT_TRUE(tools->HasCameraPage()) << "the configured folder camera is listed";
  auto* camera = ShowPage<kDlgImageToolsCamera>(*tools);
  ASSERT_NE(camera, nullptr);
  wxWindow* import = camera->FindWindow(kDlgImageToolsCamera::kImport);
  ASSERT_NE(import, nullptr);
  EXPECT_FALSE(camera->FindWindow(kDlgImageToolsCamera::kCaptureNew)->IsEnabled()) << "a folder takes no pictures";
  EXPECT_FALSE(camera->FindWindow(kDlgImageToolsCamera::kRecapture)->IsEnabled());
  ASSERT_TRUE(import->IsEnabled());
  EXPECT_EQ(import->GetLabel(), "Import");

  wxUIActionSimulator simulator;
  const wxRect button = import->GetScreenRect();
  simulator.MouseMove(button.GetLeft() + button.GetWidth() / 2, button.GetTop() + button.GetHeight() / 2);
  simulator.MouseClick();
  kAttachColl* attachments = m_document->GetAttachments();
  ASSERT_TRUE(DispatchUntil([&] { return attachments->GetCount() == 5; }, std::chrono::seconds(20)))
      << attachments->GetCount() << " attachments";
  DispatchUntil([] { return false; }, std::chrono::milliseconds(300));

  EXPECT_EQ(attachments->GetCount(), 5) << "the clip is no picture";
  EXPECT_EQ(Imported(), m_sources);
  EXPECT_TRUE(m_boxes.shown.empty());
  EXPECT_TRUE(std::filesystem::is_empty(m_userFolder.Path())) << "each copy goes once it is attached";
  EXPECT_EQ(ReadBytes(m_photographs.Path() / "IMG_0001.JPG"), m_sources["IMG_0001.JPG"]) << "the folder stays";
}

}  // namespace folder_camera_import_test
