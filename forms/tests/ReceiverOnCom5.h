#pragma once
// A GPS receiver on COM5 for the readings' tests: a pseudo-terminal that keeps sending the sentence,
// mapped as [GPS] "Device5", with every other COM port mapped to a path that does not exist, so that
// no device of the machine takes part.

#include "core/settings/ProfileAccess.h"
#include "gps/GpsLibrary.h"
#include "gps/tests/PseudoTerminal.h"
#include "tests/support/TempFolder.h"

#include <string>

class ReceiverOnCom5 {
public:
  explicit ReceiverOnCom5(const std::string& sentence)
  {
    m_receiver.Send(sentence);
    for (int port = gps::kFirstComPort; port <= gps::kLastComPort; ++port)
      IniWriteString("GPS", "Device" + std::to_string(port), (m_nowhere / ("com" + std::to_string(port))).string());
    IniWriteString("GPS", "Device5", m_receiver.Device());
  }

private:
  PseudoTerminal m_receiver;
  TempFolder m_nowhere;
};
