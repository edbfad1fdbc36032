#pragma once
// The geocoder of Bing's location service, answering in XML: the provider slot's template with the address and
// the key filled in.

#include "browser/geocoding/CGeoCode.h"

class CGeoCodeBing : public CGeoCode {
public:
  using CGeoCode::CGeoCode;

  // Nonzero when the answer was downloaded into the response file.
  int PrepareRequest(const std::string& address, const std::string& provider, std::string& error);
  // Nonzero when the downloaded answer held a location; the coordinates are left as they were otherwise.
  virtual int GetLocation(std::string& latitude, std::string& longitude, std::string& error);
};
