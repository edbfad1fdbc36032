#pragma once
// The warning shown when a server's certificate is not trusted; the request is always refused.

#include <string>
#include <string_view>

inline constexpr std::string_view kCertificateWarningCaption = "The site's security certificate is not trusted:";

// The warning's text, naming the requested address whole.
std::string CertificateWarningText(std::string_view requestUrl);

// Logs the address and shows the warning once, with an OK button only.
void ShowCertificateWarning(std::string_view requestUrl);
