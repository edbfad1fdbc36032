#pragma once
// The base of the geocoders, which turn a postal address into a latitude and a longitude through one of
// the web services configured in the "TileLayerGlobalSettings" section: the provider slots 0 to 3 (a
// service name, a host, a request template and a key each), the key given by a caller that tests it,
// and the one download every request goes through. A service object serves one request: its
// PrepareRequest downloads the answer into a temporary file of the work folder, its GetLocation reads
// the location out of that file. Every failure ends in a text for the user; nothing is thrown.

#include <string>

inline constexpr char kGeoCodeSection[] = "TileLayerGlobalSettings";

// Where a service's requests go. A host setting without a scheme is asked over https on the scheme's
// port; one that names "http://" or "https://" (and a port) is used as given.
struct GeoCodeServer {
  std::string scheme;  // empty: https
  std::string host;
  std::string port;  // empty: the scheme's port
};
GeoCodeServer GeoCodeServerOf(const std::string& hostSetting);

class CGeoCode {
public:
  CGeoCode() = default;
  // A key given by the caller: used as it stands, even empty, and the setting is not read.
  explicit CGeoCode(std::string key);
  virtual ~CGeoCode() = default;

  // Gives the key as the constructor with a key does.
  void SetKey(std::string key);
  const std::string& GetKey() const { return m_key; }
  // The file the last request's answer went into.
  const std::string& GetResponseFile() const { return m_responseFile; }

  // The first slot, 0 to 3, whose "GeoCodeProvider" is exactly `provider`; -1 when none is.
  static int GetProviderIndex(const std::string& provider);
  // One GET of the object from the host (a host setting, see GeoCodeServerOf), the body stored
  // whatever the status into a new ".tmp" file of the work folder whose path goes to `responseFile`.
  // True for status 200; otherwise false with the user's text in `error`. No request is made when no
  // file name can be made.
  static bool DownloadResponse(const std::string& host, const std::string& object, std::string& responseFile,
                               std::string& error);
  static bool DownloadResponse(const GeoCodeServer& server, const std::string& object, std::string& responseFile,
                               std::string& error);

protected:
  // The request of a service whose slot template carries "{ADDRESS}" and "{API_KEY}": both replaced
  // wherever they occur, and the answer downloaded into the response file. Nonzero on success.
  int PrepareTemplateRequest(const std::string& address, const std::string& provider, std::string& error);

  std::string m_key;
  bool m_keyGiven = false;
  std::string m_responseFile;
};

// The settings key of a provider slot: the name with the slot's number.
std::string GeoCodeSlotKey(const char* name, int slot);
