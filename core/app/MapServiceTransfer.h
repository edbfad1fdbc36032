#pragma once
// The one GET of a map service check, through the module's shared libcurl set-up (CurlTransfer.h: https
// over verified TLS, the environment's proxy, the time-outs): the User-Agent is the application name and
// nothing else of the module is sent (no Referer).

#include "core/app/MapServiceUrl.h"

#include <string>

enum class MapTransferFailure {
  kNone,
  kConnect,   // the server's name did not resolve or its port did not connect
  kTransfer,  // sending the request or reading the reply failed
  kOther,     // the transfer could not be set up, or the reply could not be stored
};

struct MapTransferResult {
  MapTransferFailure failure = MapTransferFailure::kNone;
  long status = 0;      // the reply's status code when the transfer succeeded
  std::string message;  // the failure's own message, at most 1023 characters
};

// The URL the transfer fetches: scheme, host, port and the object path ("/" when the URL named none).
std::string MapServiceRequestUrl(const MapServiceUrl& url);

// Fetches the object of `url` and writes the reply body, whatever its status, to `bodyFile`, which is
// created or truncated when the reply arrives and left in place. Waits at most 60 seconds for the
// connection and 60 seconds for each stall of the reply.
MapTransferResult FetchMapServiceObject(const MapServiceUrl& url, const std::string& bodyFile);
