#include "core/transfers/WmsMapDownload.h"

#include "core/base/Log.h"
#include "core/settings/ProfileAccess.h"
#include "core/transfers/MapServiceTransfer.h"
#include "markup/XmlCursor.h"

#include <boost/algorithm/string/predicate.hpp>
#include <fstream>

namespace wms_map_download {

constexpr const char* kSection = "TileLayerSettings";
// The largest part of an error reply's body that is shown.
constexpr std::size_t kShownBodyBytes = 4096;

std::string Setting(const char* key)
{
  return IniReadString(kSection, key, "");
}

std::string BodyStart(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  std::string text(kShownBodyBytes, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(file.gcount()));
  return text;
}

// The text of the first ServiceException of a ServiceExceptionReport reply; false for any other reply.
bool ServiceExceptionText(const std::string& path, std::string& text)
{
  XmlCursor reply;
  if (!reply.Load(path) || !reply.FindNext() || reply.Name() != "ServiceExceptionReport")
    return false;
  text = reply.FindChild("ServiceException") ? reply.ChildData() : std::string();
  return true;
}

}  // namespace wms_map_download

WmsMapDownload DownloadWmsMap(double longitude, double latitude, double sideFeet, const std::string& replyFile,
                              const std::string& referrer)
{
  using namespace wms_map_download;
  WmsMapDownload result;
  MapServiceUrl parts;
  if (!SplitWmsServerUrl(Setting("TileLayer_WMS_ServerURL"), parts)) {
    result.error = kInvalidMapSchemeText;
    return result;
  }
  QLOG(kLogInfo) << "Attempting to establish an internet session with server: " << RedactUrlSecrets(parts.host);
  result.box = WmsBoundingBox(longitude, latitude, sideFeet);
  const WmsLayerSettings settings{Setting("TileLayer_WMS_version"), Setting("TileLayer_WMS_crs"),
                                  Setting("TileLayer_WMS_styles"), Setting("TileLayer_WMS_layername"),
                                  Setting("TileLayer_WMS_format")};
  parts.object = WmsGetMapObject(parts.object, settings, result.box);
  const MapTransferResult transfer = FetchLoggedMapServiceObject(
      parts, replyFile, {referrer, kMaxWmsReplyBytes, kWmsTransferTimeoutSeconds}, result.error);
  if (transfer.failure != MapTransferFailure::kNone)
    return result;
  if (transfer.status != 200) {
    result.error = BodyStart(replyFile);
    return result;
  }
  if (ServiceExceptionText(replyFile, result.error))
    return result;
  // A server that answers with a page or a document instead of a picture is refused before the file
  // reaches an image reader.
  if (!boost::algorithm::istarts_with(transfer.contentType, "image/")) {
    result.error = "The map server's reply is not an image (content type \"" + transfer.contentType + "\").";
    return result;
  }
  result.downloaded = true;
  return result;
}
