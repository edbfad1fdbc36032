#pragma once
// The port of a printer as setups show it: the device URI without its user information, which can
// carry a user name and password ("ipp://user:secret@host/queue" is shown as "ipp://host/queue").

#include <string>

std::string PortOfDeviceUri(const std::string& uri);
