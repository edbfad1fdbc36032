#pragma once
// Whether the running libcurl can be trusted with an active-mode FTP data connection under TLS.
// libcurl 7.87.0 to 7.88.x accept the server's data connection without putting TLS on it: the file
// would go out in clear, and a server that requires TLS on its data connections refuses it.

// `versionNumber` as curl_version_info reports it (0xXXYYZZ).
bool SecuresActiveFtpData(unsigned int versionNumber);
