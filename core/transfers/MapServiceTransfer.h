#pragma once
// The one GET of a map service, through the module's shared libcurl set-up (CurlTransfer.h: https over
// verified TLS, the environment's proxy, the time-outs): the User-Agent is the application name, and a
// Referer only when the caller names one.

#include "core/transfers/MapServiceUrl.h"

#include <cstddef>
#include <string>

enum class MapTransferFailure {
  kNone,
  kConnect,   // the server's name did not resolve or its port did not connect
  kTransfer,  // sending the request or reading the reply failed
  kOther,     // the transfer could not be set up, or the reply could not be stored
};

struct MapTransferResult {
  MapTransferFailure failure = MapTransferFailure::kNone;
  long status = 0;          // the reply's status code when the transfer succeeded
  std::string message;      // the failure's own message, at most 1023 characters
  std::string contentType;  // the reply's Content-Type as sent, empty when it sent none
};

// The URL the transfer fetches: scheme, host, port and the object path ("/" when the URL named none).
std::string MapServiceRequestUrl(const MapServiceUrl& url);

// What the user is told of a reply whose status is not 200: the text of 400, 403, 404 and 500, else
// "Unknown Error".
std::string MapServiceStatusText(long status);

// What a caller may add to the transfer.
struct MapTransferOptions {
  std::string referrer;  // sent as the Referer header when not empty
  // A reply body longer than this ends the transfer as a kTransfer failure; 0 sets no bound.
  std::size_t maxBodyBytes = 0;
  // The whole transfer ends as a kTransfer failure after this many seconds; 0 sets no limit beyond the
  // connection and stall time-outs.
  long timeoutSeconds = 0;
};

// Fetches the object of `url` and writes the reply body, whatever its status, to `bodyFile`, which is
// created or truncated when the reply arrives and left in place. Waits at most 60 seconds for the
// connection and 60 seconds for each stall of the reply.
MapTransferResult FetchMapServiceObject(const MapServiceUrl& url, const std::string& bodyFile,
                                        const MapTransferOptions& options = {});

// The transfer as the map services run it: the request object and then the URL logged (secrets
// masked), then FetchMapServiceObject. A failure's text goes to `error`: string 40770 and the message
// when the server could not be reached (logged as an error), else the message, a failed transfer also
// logged as "Error during SendRequest - message: " and the message.
MapTransferResult FetchLoggedMapServiceObject(const MapServiceUrl& url, const std::string& bodyFile,
                                              const MapTransferOptions& options, std::string& error);
