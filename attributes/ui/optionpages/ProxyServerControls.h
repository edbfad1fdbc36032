#pragma once
// The proxy server's controls, alike on the proxy page (10025) and in the proxy server dialog
// (10020): the HTTP version list 10020, the server 10021, the port 10022 (digits), the user id 10023
// and the password 10024, each text at most 64 characters.

#include "attributes/ui/options/OptionFields.h"

#include <string>

class wxWindow;

// The list's versions, the length limits and the port's digits.
void SetUpProxyControls(wxWindow& parent);
void ShowProxySettings(wxWindow& parent, const ProxyServerFields& proxy, const std::string& password);
// The values the controls show; a version not chosen and a port that is no number keep their values.
void ReadProxySettings(const wxWindow& parent, ProxyServerFields& proxy, std::string& password);
