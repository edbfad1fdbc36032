#pragma once
// The GetMap download of a map capture from the WMS server of [TileLayerSettings]: the request for the
// square about a centre, its log records, the reply's status, content type and service exception.

#include "core/transfers/WmsRequest.h"

#include <cstddef>
#include <string>

// The largest reply a map capture accepts: a 1024 x 1024 picture is far smaller in any format.
inline constexpr std::size_t kMaxWmsReplyBytes = 32 * 1024 * 1024;
// The longest the editor waits for a whole reply, however slowly it trickles in.
inline constexpr long kWmsTransferTimeoutSeconds = 120;

struct WmsMapDownload {
  bool downloaded = false;  // the reply file holds the server's picture
  MapBounds box;            // the box asked for, in radians
  // Why there is no picture: the user is shown "Map Server Error: " and this text.
  std::string error;
};

// Downloads the GetMap picture of the square of side `sideFeet` about (`longitude`, `latitude`) in
// degrees into `replyFile`, from the server [TileLayerSettings] TileLayer_WMS_ServerURL names with its
// version, crs, styles, layer name and format, sending the referrer `referrer`. Logs the session's
// host, the request object and the URL (secrets masked). The error text is 40770 and the platform's
// message when the server cannot be reached (also logged as an error), the message of a failed
// transfer, at most the first 4096 bytes of the body of a status other than 200, the ServiceException
// text of a service exception report, and a text of its own for a reply that is no image by its
// content type or for a server URL of another scheme than http or https.
WmsMapDownload DownloadWmsMap(double longitude, double latitude, double sideFeet, const std::string& replyFile,
                              const std::string& referrer);
