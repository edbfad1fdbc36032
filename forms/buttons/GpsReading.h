#pragma once
// A GPS position reading for the form entry window. The window makes a result block and starts the
// reader; on its own thread the reader finds a receiver (the [GPS] StaticPort, then DynaPort, then
// COM1 to COM16, remembering the port found in DynaPort), formats latitude and longitude as degree
// and minute texts, converts the position to MGRS, and posts the block back (1808). From then on the
// block is the window's; when the window is gone, or stops the reading by going, the reader frees it.
// The window writes the texts into the destination items the requesting button names.
//
// One reading runs at a time in the process: a request while one runs is ignored.

#include "afx/MessageTarget.h"
#include "afx/WinTypes.h"
#include "gps/GpsLibrary.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

class FormEntryItems;

struct GpsResultBlock {
  // 0 on success, else the number of the string that says what failed.
  std::uint16_t code = 0;
  TargetId window = 0;
  std::string mgrs;
  std::string latitude;
  std::string longitude;
  // The requesting entry item's index and the id of the page bound when the reading started.
  int item = 0;
  std::uint32_t drawingId = 0;
};

namespace gps_reading {

// The result codes and their texts, and the message that reports a failure ("%1" the code's text).
inline constexpr std::uint16_t kLayerFailed = 6800;
inline constexpr std::uint16_t kNoDevice = 6802;
inline constexpr UINT kFailedMessage = 6803;
// The degree sign of the position texts.
inline constexpr UINT kDegreeSign = 5722;
// The longest texts the block carries, in bytes.
inline constexpr std::size_t kMgrsSize = 16;
inline constexpr std::size_t kAngleSize = 32;
// How long a port is given to deliver a fix.
inline constexpr std::chrono::milliseconds kPortWait{2000};

// Thousandths of an arc minute as "48°8.150 N": whole degrees, the sign, the minutes with three
// decimals, the hemisphere (`negative` below 0).
std::string AngleText(std::int32_t thousandths, std::string_view degreeSign, char positive, char negative);

// The reading itself, on the reader's thread: fills the block's code and texts, and writes DynaPort
// when the scan found the receiver. A stop request ends the scan early, as a failure.
void ReadPosition(GpsResultBlock& block, gps::IGpsLibrary& library, std::string_view degreeSign, std::stop_token stop);

// The serial layer over the settings: COM port n is [GPS] "Device<n>" when set, else the default
// device; the rate is [GPS] BaudRate (4800).
std::unique_ptr<gps::IGpsLibrary> MakeSerialLibrary(std::chrono::milliseconds wait = kPortWait);

// The result on the window's thread: a failure is reported (6803, when message display is on); the
// texts go to the destinations the requesting button names (MGRS; latitude and longitude only when
// both are named). Nothing is written when the item index is not valid or the window now shows
// another page than the reading started for.
void ApplyResult(const FormEntryItems& items, std::uint32_t boundDrawingId, const GpsResultBlock& block);

}  // namespace gps_reading

// The reader's thread, owned by the window that started it.
class GpsReader {
public:
  using LibraryFactory = std::function<std::unique_ptr<gps::IGpsLibrary>()>;

  // Without a factory the readings use the serial layer.
  explicit GpsReader(LibraryFactory factory = {});
  // A running reading is stopped and waited for; its block is freed and nothing is posted.
  ~GpsReader();
  GpsReader(const GpsReader&) = delete;
  GpsReader& operator=(const GpsReader&) = delete;

  // Starts a reading with the block; false, with the block freed, while a reading runs anywhere in
  // the process or no GPS layer can be made.
  bool Start(std::unique_ptr<GpsResultBlock> block, std::string degreeSign);
  // Whether a reading runs anywhere in the process.
  static bool IsBusy() { return s_busy.load(); }

private:
  LibraryFactory m_factory;
  std::jthread m_thread;
  static std::atomic<bool> s_busy;
};
