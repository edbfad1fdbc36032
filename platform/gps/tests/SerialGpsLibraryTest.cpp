/*
 * Runs the serial layer against a pseudo-terminal in place of a receiver. The tests cover the
 * port-to-device table, a full read from Open to Close, the two ways a wait ends without a fix,
 * and the refusals of Open. In the tests that use a pseudo-terminal it is declared before the
 * library, since the path callback refers to it and it must outlive the library.
 */
#include "gps/GpsLibrary.h"
#include "gps/tests/PseudoTerminal.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::chrono_literals;

// Expected as 48 * 60000 + 8150 = 2888150 north and 11 * 60000 + 35430 = 695430 west, the latter
// negative.
constexpr const char* kSentence = "$GPGGA,1,4808.150,N,01135.430,W,1,08\r\n";

TEST(SerialGpsLibraryTest, DefaultDevicesOfTheComPorts)
{
  EXPECT_EQ(gps::DefaultDevicePath(1), "/dev/ttyUSB0");
  EXPECT_EQ(gps::DefaultDevicePath(4), "/dev/ttyUSB3");
  EXPECT_EQ(gps::DefaultDevicePath(5), "/dev/ttyACM0");
  EXPECT_EQ(gps::DefaultDevicePath(8), "/dev/ttyACM3");
  EXPECT_EQ(gps::DefaultDevicePath(9), "/dev/ttyS0");
  EXPECT_EQ(gps::DefaultDevicePath(16), "/dev/ttyS7");
  EXPECT_EQ(gps::DefaultDevicePath(0), "");
  EXPECT_EQ(gps::DefaultDevicePath(17), "");
}

TEST(SerialGpsLibraryTest, ReadsTheFixOfAReceiverOnTheMappedPort)
{
  PseudoTerminal receiver;
  receiver.Send(kSentence);
  // Only port 5 has a device; the empty path for port 4 makes Open fail.
  gps::SerialGpsLibrary library([&](int port) { return port == 5 ? receiver.Device() : std::string(); },
                                gps::kDefaultBaudRate, 10s);
  ASSERT_TRUE(library.Attach());
  EXPECT_FALSE(library.Open(4));
  ASSERT_TRUE(library.Open(5));
  library.Wait(std::stop_token());
  EXPECT_EQ(library.Qry_LatestFix(), (gps::GpsFix{2888150, -695430}));
  library.Close();
  // Close replaces the line reader, so the fix must be gone as well.
  EXPECT_FALSE(library.Qry_LatestFix());
}

TEST(SerialGpsLibraryTest, APortWithoutDataGivesNoFixAfterTheWait)
{
  PseudoTerminal silent;
  gps::SerialGpsLibrary library([&](int) { return silent.Device(); }, gps::kDefaultBaudRate, 100ms);
  ASSERT_TRUE(library.Open(1));
  const auto start = std::chrono::steady_clock::now();
  library.Wait(std::stop_token());
  // The port stays open for the wait (the clocks of the poll and the test may differ by a little).
  EXPECT_GE(std::chrono::steady_clock::now() - start, 80ms);
  EXPECT_FALSE(library.Qry_LatestFix());
}

TEST(SerialGpsLibraryTest, AStopRequestEndsTheWait)
{
  PseudoTerminal silent;
  gps::SerialGpsLibrary library([&](int) { return silent.Device(); }, gps::kDefaultBaudRate, 60s);
  ASSERT_TRUE(library.Open(1));
  std::stop_source stop;
  // The stop is requested before Wait begins, so the loop must end before its first read. The 5 s
  // bound is generous but far below the 60 s wait.
  stop.request_stop();
  const auto start = std::chrono::steady_clock::now();
  library.Wait(stop.get_token());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(SerialGpsLibraryTest, RefusesPortsOutsideTheRangeAndUnknownRates)
{
  PseudoTerminal receiver;
  gps::SerialGpsLibrary library([&](int) { return receiver.Device(); }, gps::kDefaultBaudRate, 10ms);
  EXPECT_FALSE(library.Open(0));
  EXPECT_FALSE(library.Open(17));
  // Port 1 is in range and has a path, so the rate of 4801 alone causes the refusal.
  gps::SerialGpsLibrary oddRate([&](int) { return receiver.Device(); }, 4801, 10ms);
  EXPECT_FALSE(oddRate.Open(1));
}

TEST(SerialGpsLibraryTest, AFileThatIsNoTerminalDoesNotOpen)
{
  // This device can be opened, but it has no terminal settings to read, so Open closes it again
  // and reports failure.
  gps::SerialGpsLibrary library([](int) { return std::string("/dev/null"); }, gps::kDefaultBaudRate, 10ms);
  EXPECT_FALSE(library.Open(1));
}

}  // namespace
