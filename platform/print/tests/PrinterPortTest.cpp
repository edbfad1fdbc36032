#include "print/PrinterPort.h"

#include <gtest/gtest.h>

namespace {

TEST(PrinterPortTest, TheUserInformationOfADeviceUriIsLeftOut)
{
  const struct {
    const char* name;
    const char* uri;
    const char* port;
  } cases[] = {
      {"user and password", "ipp://clerk:s3cret@printhost:631/printers/alpha", "ipp://printhost:631/printers/alpha"},
      {"user only", "smb://clerk@server/queue", "smb://server/queue"},
      {"an @ in the path stays", "ipp://host/printers/a@b", "ipp://host/printers/a@b"},
      {"no user", "usb://Beta/Inkjet?serial=7", "usb://Beta/Inkjet?serial=7"},
      {"no authority", "file:///dev/null", "file:///dev/null"},
      {"no scheme", "/dev/usb/lp0", "/dev/usb/lp0"}};
  for (const auto& c : cases)
    EXPECT_EQ(PortOfDeviceUri(c.uri), c.port) << c.name;
}

}  // namespace
