// A WMS server's capabilities document: any bytes read by the map layer page as its kept file. Every
// input ends in lists or a failure: read, the layer and format lists are the document's, each
// selection lies inside its list and only the two offered coordinate systems are offered; refused,
// the layer and format lists are empty. No input changes a setting.

#include "attributes/wms/MapLayerPageModel.h"
#include "fuzz/FuzzScratchFile.h"
#include "profile/ProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool SelectionInside(const MapChoiceList& list)
{
  return list.items.empty() ? list.selected == -1
                            : list.selected >= 0 && list.selected < static_cast<int>(list.items.size());
}

std::string Contents(const std::filesystem::path& file)
{
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile document("wmscapabilities.xml");
  static FuzzScratchFile settings("app.ini");
  static const std::string kSettings = "[TileLayerSettings]\nTileLayer_WMS_format=image/png\n";
  static const bool profileSet = [] {
    const auto* text = reinterpret_cast<const std::uint8_t*>(kSettings.data());
    profile::SetApplicationProfile(settings.Write(text, kSettings.size()));
    return true;
  }();
  (void)profileSet;

  MapLayerPageModel page(document.Path().parent_path().string());
  page.GetValues().wmsLayerLabel = "Roads";
  page.GetValues().wmsCrs = "CRS:84";
  std::string error;
  const bool read = page.ReadCapabilitiesFile(document.Write(data, size).string(), error);
  const MapLayerControls& controls = page.Controls();
  if (read) {
    if (controls.layers.items != page.GetCapabilities().layerLabels ||
        controls.formats.items != page.GetCapabilities().formats)
      std::abort();
    if (!SelectionInside(controls.layers) || !SelectionInside(controls.formats) ||
        !SelectionInside(controls.coordinateSystems))
      std::abort();
    for (const std::string& system : controls.coordinateSystems.items)
      if (system != "EPSG:4326" && system != "CRS:84")
        std::abort();
  } else if (!controls.layers.items.empty() || !controls.formats.items.empty()) {
    std::abort();
  }
  if (Contents(settings.Path()) != kSettings)
    std::abort();
  return 0;
}
