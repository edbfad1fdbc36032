// Map servers' replies: a server on 127.0.0.1 answers with the input. Its first byte picks the status
// and the second the content type from the tables below; the rest is the body. The reply is fetched as
// a WMS map capture and by the checks of a TMS and a WMS background service the user configured.

#include "core/settings/ProfileAccess.h"
#include "core/transfers/TmsTools.h"
#include "core/transfers/WmsMapDownload.h"
#include "fuzz/FuzzScratchFile.h"
#include "profile/ProfileFile.h"
#include "tests/support/LocalHttpServer.h"
#include "web/CefListValue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::array<int, 6> kStatuses = {200, 200, 404, 500, 302, 204};
constexpr std::array<const char*, 7> kContentTypes = {
    "image/png", "image/jpeg", "application/vnd.ogc.se_xml", "text/xml", "text/html", "image/svg+xml", ""};

struct Setup {
  FuzzScratchFile reply{"reply.png"};
  std::filesystem::path work = reply.Path().parent_path() / "work";
  LocalHttpServer server;

  Setup()
  {
    profile::SetApplicationProfile(reply.Path().parent_path() / "app.ini");
    IniWriteString("Folders", "AppData", work.string());
    IniWriteString("TileLayerSettings", "TileLayer_WMS_ServerURL", server.Origin() + "/wms");
    IniWriteString("TileLayerSettings", "TileLayer_WMS_version", "1.3.0");
    IniWriteString("TileLayerSettings", "TileLayer_WMS_format", "image/png");
  }
};

// The argument list of a service check: the URL, the zoom levels and, for WMS, layer, format, version
// and coordinate reference system.
CefListValue Arguments(const std::string& url)
{
  CefListValue arguments;
  arguments.SetString(0, url);
  arguments.SetInt(3, 1);
  arguments.SetInt(4, 18);
  arguments.SetString(6, "roads");
  arguments.SetString(7, "image/png");
  arguments.SetString(8, "1.3.0");
  arguments.SetString(9, "EPSG:4326");
  return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static Setup setup;
  if (size < 2)
    return 0;
  CannedReply reply;
  reply.status = kStatuses[data[0] % kStatuses.size()];
  reply.contentType = kContentTypes[data[1] % kContentTypes.size()];
  reply.body.assign(reinterpret_cast<const char*>(data) + 2, size - 2);
  setup.server.SetReply(std::move(reply));

  DownloadWmsMap(-0.0015, 51.4769, 200, setup.reply.Path().string(), {});
  std::string error;
  tms_tools::ValidateTMSService(Arguments(setup.server.Origin() + "/tiles/{z}/{x}/{y}.png"), error);
  tms_tools::ValidateWMSService(Arguments(setup.server.Origin() + "/wms"), error);
  // The checks keep each reply in a new temporary file for a later purge: gone at once here.
  std::vector<std::filesystem::path> replies;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(setup.work, ignored))
    if (entry.path().extension() == ".jpg")
      replies.push_back(entry.path());
  for (const std::filesystem::path& file : replies)
    std::filesystem::remove(file, ignored);
  return 0;
}
