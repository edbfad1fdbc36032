/*
 * Turns a captured map picture into an image shape and puts such a shape on the drawing's "Map"
 * layer. Both captures read text 0 for the place and text 3 for the data, measure the ground
 * covered, refuse too large an area, build the shape in a frame of that size and stamp the bounds
 * on it. They leave the layers alone and return null on failure. Exec_ReplaceMap takes a shape,
 * treats null as nothing to do, and swaps the layer's contents through one committed command
 * machine.
 */
#include "afx/CMemFile.h"
#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/transfers/WmsMapDownload.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/TempWorkFile.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/images/MapCaptureArea.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/InputEvents.h"
#include "imaging/CISImageEx.h"
#include "imaging/ImageMemorySource.h"
#include "markup/Base64.h"
#include "shapes/seams/ImageShapeServices.h"

#include <numbers>
#include <span>
#include <utility>

namespace drawing_map_capture {
// The layer has to exist beforehand: the replace looks it up by this name and gives up when it is
// not there.
constexpr const char* kMapLayer = "Map";
constexpr UINT kDeleteTitle = 7100;
constexpr UINT kAddShapeTitle = 5559;
constexpr UINT kAreaTooLarge = 7202;
constexpr UINT kNoImage = 7203;
constexpr WORD kMapBoundsProperty = 2302;
constexpr const char* kMapServerError = "Map Server Error: ";
// The memory file the image shape loads the picture from grows in steps of this many bytes.
constexpr UINT kMemoryFileGrowBytes = 4096;
// The command texts the captures read: the area or centre, and the picture or side length.
constexpr std::size_t kAreaText = 0;
// An event for either capture has to carry at least four texts, since this index is read directly.
constexpr std::size_t kDataText = 3;

// Without an application object the message is dropped, and the capture still reports its failure
// by returning null.
void ShowCaptureMessage(const std::string& text)
{
  if (CAppCommon* app = GetAppCommon())
    app->ShowMessage(text, MB_OK);
}

double Radians(double degrees)
{
  return degrees * std::numbers::pi / 180;
}

// Whether the bytes decode as a picture of some width, with the type code the guess found.
bool DecodesAsPicture(const std::string& bytes, int& type)
{
  ImageMemorySource source(std::span(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()));
  if (!source.IsOpen())
    return false;
  type = CISImageEx::GuessFileType(source, nullptr);
  // Type 0 means that no known format was recognised, so no decode is tried.
  if (type == 0)
    return false;
  // The guess reads from the same source, so the position goes back to the first byte before the
  // decode.
  source.Seek(0);
  CISImageEx check;
  return check.ReadSource(source, type) == 0 && check.GetWidth() > 0;
}
}  // namespace drawing_map_capture

// Returns 1 after the commit and 0 when the layer or the image is missing. The deletes are queued
// before the add in the same machine: two shapes on the layer give two deletes, one add and a
// single commit.
int kDrawing::Exec_ReplaceMap(std::unique_ptr<kShape> image, kDrawWndContext& context)
{
  using namespace drawing_map_capture;
  const ScopedBusyIndicator busy(true);
  kLayer* map = Qry_Layer(kMapLayer);
  if (map == nullptr || image == nullptr)
    return 0;
  auto machine = std::make_unique<kCmdMachine>(this);
  for (const auto& member : map->Qry_Shapes().Qry_Members()) {
    CmdRequest remove = machine->MakeRequest("kCmdDelete", kDeleteTitle);
    remove.path = {map->Qry_Id(), member->Qry_Id()};
    machine->Exec_AddCmd(std::move(remove));
  }
  CmdRequest add = machine->MakeRequest("kCmdAddShape", kAddShapeTitle);
  // The deletes name a shape id here; the new shape is not on the layer yet, so its place holds 0.
  add.path = {map->Qry_Id(), 0};
  add.made = std::move(image);
  // The pointer must be taken from the request: image is null once it has been moved from.
  add.shape = add.made.get();
  machine->Exec_AddCmd(std::move(add));
  Commit(std::move(machine), context);
  return 1;
}

// Text 0 holds two corners in degrees, longitude before latitude, the lower left corner first.
// Missing picture bytes and too large an area show a message; the other failures return null
// silently.
std::unique_ptr<kShape> kDrawing::Map_Capture_Image(const event_cmd& event)
{
  using namespace drawing_map_capture;
  const ScopedBusyIndicator busy(true);
  const std::optional<std::string> bytes = markup::DecodeBase64(event.texts[kDataText]);
  if (!bytes || bytes->empty()) {
    ShowCaptureMessage(LoadResString(kNoImage));
    return nullptr;
  }
  // The decode only checks the bytes: the image shape reads them itself with the type found.
  int type = 0;
  if (!DecodesAsPicture(*bytes, type))
    return nullptr;
  const auto degrees = ReadNumberList(event.texts[kAreaText], 4);
  if (!degrees)
    return nullptr;
  // From here on the bounds are radians: -73.5 and 39.8 degrees become about -1.282817 and
  // 0.694641.
  const MapBounds bounds{Radians((*degrees)[0]), Radians((*degrees)[1]), Radians((*degrees)[2]),
                         Radians((*degrees)[3])};
  const GroundSize size = MeasureGround(bounds);
  if (!IsWithinCaptureLimit(size)) {
    ShowCaptureMessage(LoadResString(kAreaTooLarge));
    return nullptr;
  }
  const auto fromMemoryFile = GetImageShapeServices().fromMemoryFile;
  if (!fromMemoryFile)
    return nullptr;
  CMemFile file(kMemoryFileGrowBytes);
  file.Write(bytes->data(), static_cast<UINT>(bytes->size()));
  // Writing leaves the position at the end, so without this the shape would start reading behind
  // the picture. The file itself ends with this method.
  file.SeekToBegin();
  std::unique_ptr<kShape> image = fromMemoryFile(file, type, CaptureFrame(size, m_scale));
  if (image != nullptr)
    image->SetProperty(kMapBoundsProperty, MapBoundsText(bounds));
  return image;
}

// Failures before the download return null without a message. A failed download, too large an area
// and an error from the shape are gathered in one error text and shown at the end.
std::unique_ptr<kShape> kDrawing::Map_Capture_WMS(const event_cmd& event)
{
  using namespace drawing_map_capture;
  const ScopedBusyIndicator busy(true);
  const auto centre = ReadNumberList(event.texts[kAreaText], 2);
  const auto side = ReadNumberList(event.texts[kDataText], 1);
  if (!centre || !side)
    return nullptr;
  // The reply's file goes when this does, on every path: the shape keeps the picture's bytes.
  TempWorkFile reply;
  std::string nameError;
  if (!reply.Make("jpg", nameError))
    return nullptr;
  const kGlobals* globals = GetCurrentGlobals();
  const std::string referrer = globals != nullptr ? globals->GetControlName() : std::string();
  const WmsMapDownload download = DownloadWmsMap((*centre)[0], (*centre)[1], (*side)[0], reply.Path(), referrer);
  std::string error = download.error;
  std::unique_ptr<kShape> image;
  if (download.downloaded) {
    // Only the box of a good reply is measured: nothing is checked before the request goes.
    const GroundSize size = MeasureGround(download.box);
    const auto fromFileInFrame = GetImageShapeServices().fromFileInFrame;
    // The limit is tested before the service, so too large an area gets its message even when no
    // service is installed.
    if (!IsWithinCaptureLimit(size)) {
      error = LoadResString(kAreaTooLarge);
    } else if (!fromFileInFrame) {
      return nullptr;
    } else {
      image = fromFileInFrame(reply.Path(), CaptureFrame(size, m_scale), error);
      // An error text outweighs a shape: the shape is dropped so that the message below appears.
      // No shape and no error ends silently.
      if (!error.empty())
        image.reset();
      else if (image == nullptr)
        return nullptr;
    }
  }
  if (image == nullptr) {
    ShowCaptureMessage(kMapServerError + error);
    return nullptr;
  }
  image->SetProperty(kMapBoundsProperty, MapBoundsText(download.box));
  return image;
}
