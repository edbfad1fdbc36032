#pragma once
// Uploading one file to an FTP location named by a URL, through the module's shared libcurl set-up:
// active mode, TLS (explicit, AUTH TLS) with a verified certificate whenever the server offers it and
// plain FTP otherwise. The URL's user and password are used to log in and never appear in a text this
// file hands out.

#include <string>

struct FtpLocation {
  std::string scheme;  // lower case, as the URL names it ("ftp", "http", ...)
  std::string host;
  long port = 0;  // 0: the scheme's port
  std::string user;
  std::string password;
  std::string folder;    // the object path before its last "/", without the leading "/"; may be empty
  std::string fileName;  // the object path after its last "/"
};

// Splits `url` into its parts (curl_url, no flags); false when it does not parse.
bool ParseFtpLocation(const std::string& url, FtpLocation& location);

// The URL with its user-info, when it has any, written as "***": what texts and logs may show of it.
std::string UrlWithoutUserInfo(const std::string& url);

enum class FtpFailure {
  kNone,
  kConnect,   // no connection or no login: nothing was sent
  kTransfer,  // the folder change or the upload failed
};

struct FtpUploadResult {
  FtpFailure failure = FtpFailure::kNone;
  int errorNumber = 0;  // libcurl's result code of a failure
  std::string message;  // libcurl's description, at most 1024 characters, never holding the password
};

// Puts `localFile` as `location.fileName` into `location.folder` (changing into it, never creating
// it), as a binary transfer.
FtpUploadResult UploadFileByFtp(const FtpLocation& location, const std::string& localFile);
