#pragma once
// The geocoder of an ESRI geocode server, answering in JSON: two requests, the service's description
// for the name of its one-line address parameter, then the address candidates. The server is the
// custom URL of the settings when one is set, else the provider slot's host and service path.

#include "browser/geocoding/CGeoCode.h"

class CGeoCodeESRI : public CGeoCode {
public:
  using CGeoCode::CGeoCode;

  // Nonzero when the candidates were downloaded into the response file.
  int PrepareRequest(const std::string& address, const std::string& provider, std::string& error);
  // Nonzero when the candidates held a location; the coordinates are left as they were otherwise.
  virtual int GetLocation(std::string& latitude, std::string& longitude, std::string& error);
};
