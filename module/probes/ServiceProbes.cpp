// The probes of the services start-up hands the lower layers: the window layer's providers, the point
// editor, the zeruriz sources, workbook imports, the maintenance console's jobs, the file prompt, the
// template windows and the check boxes' bitmap shapes.

#include "casebook/conversions/CasebookConversions.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/xml/MobileArchiveImporter.h"
#include "control/controls/CaseDataXml.h"
#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/display/DisplayMetricsSource.h"
#include "core/display/KeyState.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/InstallFolders.h"
#include "core/globals/kGlobals.h"
#include "core/language/LanguageLibrary.h"
#include "core/seams/casebook/MaintenanceBatches.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/seams/desktop/FileTypeProvider.h"
#include "core/seams/desktop/FolderPicker.h"
#include "core/seams/libraries/ImageServices.h"
#include "core/seams/model/CheckBoxBitmaps.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/OpenFilePrompt.h"
#include "drawing/layerservices/DxfImportServices.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/ZerurizRowSource.h"
#include "exchange/cloud/CCasebookCloud.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/PointEditor.h"
#include "geometry/figures/input/InformationBeep.h"
#include "geometry/kDgmScale.h"
#include "imaging/CISImageEx.h"
#include "module/probes/ModuleProbes.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/kinds/kBM.h"
#include "shapes/seams/ImageShapeServices.h"
#include "templates/ui/TemplatePropertiesInstall.h"
#include "ui/backstage/BackstagePagesInstall.h"
#include "ui/controls/ControlsInstall.h"
#include "wx/WxRuntime.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace probes {

int PointEditor()
{
  return GetPointEditor() ? 1 : 0;
}

// The window layer's key state, busy cursor, display metrics, beep, clipboard and folder dialog, which
// answer as without a display while the toolkit does not run.
int WindowProviders()
{
  const KeyStateProvider keys = GetKeyStateProvider();
  const BusyIndicator busy = GetBusyIndicator();
  const DisplayMetricsProvider metrics = GetDisplayMetricsProvider();
  const FolderPicker folders = GetFolderPicker();
  const ClipboardServices clipboard = GetClipboardServices();
  const bool installed = keys && busy && metrics && folders && GetInformationBeepSink() && clipboard.setText &&
                         clipboard.setContent && clipboard.getBlock;
  const bool headless =
      !QueryDisplayMetrics() && !IsShiftDown() && !IsLeftButtonDown() && !SetClipboardText("headless");
  return installed && headless ? 1 : 0;
}

// Form pages of a running program take their new rows from the globals' zeruriz cache.
int ZerurizRowSource()
{
  const RowTemplateSource source = GetRowTemplateSource();
  using Source =
      bool (*)(ICasebookDocument*, const std::string&, const std::string&, std::int32_t,
               std::vector<std::unique_ptr<kShape>>&, std::vector<std::unique_ptr<kShape>>&, std::unique_ptr<kShape>&);
  const Source* installed = source.target<Source>();
  return installed != nullptr && *installed == &TemplateFromZerurizCache ? 1 : 0;
}

int WorkbookImport()
{
  return GetWorkbookImportZerurizSource() && GetCaseDataApplier() ? 1 : 0;
}

int MaintenanceBatches()
{
  const ::MaintenanceBatches batches = GetMaintenanceBatches();
  return batches.updateTemplates && batches.packSymbolFiles && batches.loadWorkbooks && batches.loadFromSymbolArchive &&
                 batches.fixSymbolColours
             ? 1
             : 0;
}

// The current globals' zeruriz cache (none without current globals).
int ZerurizList()
{
  const ZerurizListSource list = GetZerurizListSource();
  kGlobals* globals = GetCurrentGlobals();
  return list && list() == (globals ? &globals->GetZerurizCache() : nullptr) ? 1 : 0;
}

// The application's prompt opens an existing file with the title and the file types of the filter.
int OpenFilePrompt()
{
  FilePromptRequest asked;
  const FilePrompter previous = SetFilePrompter([&asked](const FilePromptRequest& request, std::string& path) {
    asked = request;
    path = "/chosen.dxf";
    return true;
  });
  std::string path;
  const bool answered = AskOpenFile(nullptr, "DXF Files (*.dxf)|*.dxf||", "", "Import", path);
  SetFilePrompter(previous);
  return IsOpenFilePromptInstalled() && answered && path == "/chosen.dxf" && !asked.save && asked.title == "Import" &&
                 asked.filters.size() == 1 && asked.filters[0].second == "*.dxf"
             ? 1
             : 0;
}

// The "Template Properties" dialog and the "Start with a template" panel's maker.
int TemplateWindows()
{
  return IsTemplatePropertiesDialogInstalled() && IsTemplatePanelInstalled() ? 1 : 0;
}

int BackstageFramePages()
{
  return EnsureLanguageLibrary(DefaultProgramFolder()) && FrameBackstageCarriesTheFourPages() ? 1 : 0;
}

// The core's image services answer with the image wrapper: the type of a file name and an image that
// takes a device context's pixels.
int ImageServices()
{
  const std::unique_ptr<IImageWrapper> image = MakeImageWrapper();
  return ImageFileTypeOf("scene.JPG") == 1 && ImageFileTypeOf("plan.wbm") == 24 && image != nullptr ? 1 : 0;
}

// With a display the desktop's file types answer: a PDF's description and icon on the toolkit's
// thread, and the same names from a worker thread.
int FileTypes()
{
  if (!GetFileTypeProvider() || !EnsureWxRuntime())
    return 0;
  const FileTypeDescription here = DescribeFileType("case.pdf");
  const std::optional<IconImage> icon = FileTypeIcon("case.pdf", 32);
  FileTypeDescription there;
  std::thread worker([&] { there = DescribeFileType("case.pdf"); });
  worker.join();
  return !here.typeName.empty() && icon && icon->Width() == 32 && there.typeName == here.typeName ? 1 : 0;
}

// The DXF import services read a file through the importer: a LINE and a CIRCLE become one symbol of
// two members whose bounds start at the origin.
int DxfImporter()
{
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("quenda-dxf-probe-" + std::to_string(getpid()) + ".dxf");
  std::ofstream(path, std::ios::binary) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n40\n20\n30\n11\n50\n21\n30\n"
                                           "0\nCIRCLE\n10\n45\n20\n30\n40\n2\n0\nENDSEC\n0\nEOF\n";
  std::string message;
  const std::unique_ptr<kShape> shape =
      ImportDxfSymbol(path.string(), kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100), 0, message);
  std::filesystem::remove(path);
  const auto* symbol = dynamic_cast<const kRSymb*>(shape.get());
  if (!symbol || !message.empty() || symbol->Qry_Members().Qry_Count() != 2)
    return 0;
  const SRect bounds = symbol->Qry_Bounds();
  return bounds.left == 0 && bounds.top == 0 && bounds.right > 0 ? 1 : 0;
}

namespace {

// A zip archive of one stored entry, as a device writes the JSON beside its casebook XML.
std::string OneEntryZip(const std::string& name, const std::string& data)
{
  const auto le = [](std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
      out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
  };
  const auto crc =
      static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
  // Version 2.0, no flags, stored, no date; then the checksum, both sizes and the name's length.
  const std::string common = le(20, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(crc, 4) + le(data.size(), 4) +
                             le(data.size(), 4) + le(name.size(), 2) + le(0, 2);
  const std::string local = "PK" + le(0x0403, 2) + common + name + data;
  // Made by version 2.0; no comment, disk 0, no attributes, the local header at the start.
  const std::string central =
      "PK" + le(0x0201, 2) + le(20, 2) + common + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(0, 4) + name;
  const std::string end = "PK" + le(0x0605, 2) + le(0, 2) + le(0, 2) + le(1, 2) + le(1, 2) + le(central.size(), 4) +
                          le(local.size(), 4) + le(0, 2);
  return local + central + end;
}

}  // namespace

// The casebook document imports a mobile archive through the installed importer: an archive of the
// device's JSON alone gets the importer's own text, not the text of an import that is unavailable.
int MobileArchiveImporter()
{
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("quenda-mobile-probe-" + std::to_string(getpid()) + ".zip");
  std::ofstream(path, std::ios::binary) << OneEntryZip("casebook.json", "{}");
  const MobileArchiveImporterFactory factory = g_mobileArchiveImporter.Get();
  const std::unique_ptr<IMobileArchiveImporter> importer = factory ? factory() : nullptr;
  std::string casebook;
  std::string error;
  const bool imported = importer && importer->ImportArchive(path.string(), casebook, error, 0);
  std::filesystem::remove(path);
  return importer && !imported && error == "Failed to locate export.xml in archive." ? 1 : 0;
}

int ThumbnailServices()
{
  // A small picture of the probe's own, thumbnailed through the core's slot onto a 100 x 100 square.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quenda-thumbnail-probe-" + std::to_string(::getpid()) + ".png");
  CISImageEx picture;
  if (picture.Create(50, 40, 24) != 0 || picture.Fill(RGB(200, 30, 40)) != 0 ||
      picture.SaveFile(file.string(), ImageType::kPng) != 0)
    return 0;
  const std::unique_ptr<IThumbnailImage> thumbnail = MakeThumbnailImage();
  SIZE size{};
  CBitmap bitmap;
  const bool loaded = thumbnail && thumbnail->LoadThumbnail(file.string(), size, 0) == 0 &&
                      thumbnail->ToBitmap(bitmap) == 0 && bitmap.Width() == 100 &&
                      bitmap.GetPixel(25, 30) == RGB(200, 30, 40);
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  // The conversion settings name their format by the table's lower-case name, which the defaults
  // alone would not.
  const ImageConversionChoice choice = ImageConversionSettings("ImageConversion_Probe", {"GIF", 800, 8});
  return loaded && choice.format == "gif" ? 1 : 0;
}

int SizeLimitInEveryThread()
{
  // The picture library started first, as a thumbnail or a picture read starts it in a session.
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string stem = "quenda-size-limit-probe-" + std::to_string(::getpid());
  CISImageEx picture;
  if (picture.Create(8, 8, 24) != 0 || picture.SaveFile((folder / (stem + ".png")).string(), ImageType::kPng) != 0)
    return 0;
  std::filesystem::remove(folder / (stem + ".png"));
  const rlimit limit{4096, 4096};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
    return 0;
  // A thread of its own, as the template cache writes its journal from its loader thread.
  int failure = 0;
  std::thread writer([&] {
    const std::string path = (folder / (stem + ".bin")).string();
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::vector<char> bytes(8192, 'x');
    if (descriptor >= 0 && ::write(descriptor, bytes.data(), bytes.size()) == 4096 &&
        ::write(descriptor, bytes.data(), bytes.size()) < 0)
      failure = errno;
    if (descriptor >= 0)
      ::close(descriptor);
    ::unlink(path.c_str());
  });
  writer.join();
  return failure == EFBIG ? 1 : 0;
}

int CasebookCloud()
{
  const CAppCommon* app = GetAppCommon();
  if (!app || !dynamic_cast<CCasebookCloud*>(app->GetCasebookCloud()))
    return 0;
  // The load writes the TLS step's one record into the module's log.
  std::ifstream log(Log::Instance().GetFilePath(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  return text.find("locks its own state; no locking callbacks needed") != std::string::npos ? 1 : 0;
}

int ShellControls()
{
  return AreControlsInstalled() && StreetPanelSpinnerSteps() && StreetPanelColourPickerHolds() ? 1 : 0;
}

}  // namespace probes

// What the bitmap-shape loader that start-up registers makes of the image file: 1 for a bitmap shape
// of the file's size, 0 for none, -1 when no loader is registered; the globals make their check boxes
// through it.
extern "C" __attribute__((visibility("default"))) int QuendaLoadsBitmapShape(const char* path, int width, int height)
{
  const BitmapShapeLoader& loader = GetBitmapShapeLoader();
  if (!loader)
    return -1;
  const std::shared_ptr<kBM> shape = loader(path != nullptr ? path : "");
  if (!shape)
    return 0;
  const std::string size = "_height_=" + std::to_string(height) + ";_width_=" + std::to_string(width);
  return shape->Qry_Measurements("") == size ? 1 : 0;
}
