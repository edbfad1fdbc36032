#include "forms/buttons/GpsReading.h"

#include "afx/MessageBox.h"
#include "core/base/Log.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "forms/buttons/DestinationFill.h"
#include "forms/buttons/fiBtn.h"
#include "forms/entry/FormEntryItems.h"
#include "forms/entry/feItem.h"
#include "geotrans/Mgrs.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>

std::atomic<bool> GpsReader::s_busy{false};

namespace gps_reading {
namespace {
constexpr const char* kSection = "GPS";
constexpr int kMinuteThousandthsPerDegree = 60000;
constexpr long kMgrsPrecision = 5;

double Radians(std::int32_t thousandths)
{
  return static_cast<double>(thousandths) / kMinuteThousandthsPerDegree * std::numbers::pi / 180.0;
}

// A try of one port: open it, let it deliver, and keep it open only when a fix came.
bool TryPort(gps::IGpsLibrary& library, int port, std::stop_token stop)
{
  if (stop.stop_requested() || !library.Open(port))
    return false;
  library.Wait(stop);
  if (library.Qry_LatestFix())
    return true;
  library.Close();
  return false;
}

// The port that gives a fix: the static one, the one found last, then a scan (remembered).
bool FindReceiver(gps::IGpsLibrary& library, std::stop_token stop)
{
  const int staticPort = IniReadInt(kSection, "StaticPort", 0);
  if (staticPort > 0 && TryPort(library, staticPort, stop))
    return true;
  const int dynaPort = IniReadInt(kSection, "DynaPort", 0);
  if (dynaPort > 0 && TryPort(library, dynaPort, stop))
    return true;
  for (int port = gps::kFirstComPort; port <= gps::kLastComPort; ++port) {
    if (TryPort(library, port, stop)) {
      IniWriteString(kSection, "DynaPort", std::to_string(port));
      return true;
    }
  }
  return false;
}

std::string Cut(std::string text, std::size_t size)
{
  if (text.size() > size)
    text.resize(size);
  return text;
}
}  // namespace

std::string AngleText(std::int32_t thousandths, std::string_view degreeSign, char positive, char negative)
{
  // 64-bit so that the magnitude of the most negative value is representable.
  std::int64_t value = thousandths;
  const char hemisphere = value < 0 ? negative : positive;
  value = value < 0 ? -value : value;
  std::array<char, 32> minutes{};
  // The minutes with three decimals and a point, whatever the process locale says.
  const auto written =
      std::to_chars(minutes.data(), minutes.data() + minutes.size(),
                    static_cast<double>(value % kMinuteThousandthsPerDegree) / 1000.0, std::chars_format::fixed, 3);
  return std::to_string(value / kMinuteThousandthsPerDegree) + std::string(degreeSign) +
         std::string(minutes.data(), written.ptr) + ' ' + hemisphere;
}

void ReadPosition(GpsResultBlock& block, gps::IGpsLibrary& library, std::string_view degreeSign, std::stop_token stop)
{
  block.code = 0;
  block.mgrs.clear();
  block.latitude.clear();
  block.longitude.clear();
  if (!library.Attach()) {
    block.code = kLayerFailed;
    return;
  }
  if (!FindReceiver(library, stop)) {
    block.code = kNoDevice;
    return;
  }
  const std::optional<gps::GpsFix> fix = library.Qry_LatestFix();
  library.Close();
  if (!fix) {
    block.code = kNoDevice;
    return;
  }
  block.latitude = Cut(AngleText(fix->latitude, degreeSign, 'N', 'S'), kAngleSize);
  block.longitude = Cut(AngleText(fix->longitude, degreeSign, 'E', 'W'), kAngleSize);
  std::array<char, MGRS_TEXT_SIZE> mgrs{};
  const long result =
      Convert_Geodetic_To_MGRS(Radians(fix->latitude), Radians(fix->longitude), kMgrsPrecision, mgrs.data());
  if (result != MGRS_NO_ERROR) {
    // The buffer holds nothing meaningful then: the field stays empty, the angles still fill.
    QLOG(kLogWarning) << "GPS position " << block.latitude << ' ' << block.longitude
                      << " has no MGRS reference (error bits " << result << ")";
    return;
  }
  block.mgrs = Cut(std::string(mgrs.data()), kMgrsSize);
}

std::unique_ptr<gps::IGpsLibrary> MakeSerialLibrary(std::chrono::milliseconds wait)
{
  auto devicePath = [](int port) {
    const std::string set = IniReadString(kSection, "Device" + std::to_string(port), "");
    return set.empty() ? gps::DefaultDevicePath(port) : set;
  };
  return std::make_unique<gps::SerialGpsLibrary>(devicePath, IniReadInt(kSection, "BaudRate", gps::kDefaultBaudRate),
                                                 wait);
}

void ApplyResult(const FormEntryItems& items, std::uint32_t boundDrawingId, const GpsResultBlock& block)
{
  if (block.latitude.empty() && IsMessageDisplayOn())
    AfxMessageBox(FormatNumberedMessage(kFailedMessage, {LoadResString(block.code)}), MB_OK);
  const feItem* button = items.Qry_Item(block.item);
  if (button == nullptr || boundDrawingId != block.drawingId)
    return;
  const std::string latitudeName = button->Qry_ItemProperty(fiBtn::kPropDestGpsLat);
  const std::string longitudeName = button->Qry_ItemProperty(fiBtn::kPropDestGpsLong);
  const std::string mgrsName = button->Qry_ItemProperty(fiBtn::kPropDestGpsMgrs);
  if (!mgrsName.empty())
    destinations::Fill(items, mgrsName, block.mgrs);
  if (!latitudeName.empty() && !longitudeName.empty()) {
    destinations::Fill(items, latitudeName, block.latitude);
    destinations::Fill(items, longitudeName, block.longitude);
  }
}

}  // namespace gps_reading

GpsReader::GpsReader(LibraryFactory factory) : m_factory(std::move(factory)) {}

GpsReader::~GpsReader()
{
  // The reading's thread sees the stop, frees its block and ends; joining waits at most one read slice.
  m_thread = std::jthread();
}

bool GpsReader::Start(std::unique_ptr<GpsResultBlock> block, std::string degreeSign)
{
  bool expected = false;
  if (block == nullptr || !s_busy.compare_exchange_strong(expected, true))
    return false;
  std::unique_ptr<gps::IGpsLibrary> library = m_factory ? m_factory() : gps_reading::MakeSerialLibrary();
  if (library == nullptr) {
    s_busy = false;
    return false;
  }
  // The previous reading of this window has handed its block on and is ending.
  if (m_thread.joinable())
    m_thread.join();
  m_thread = std::jthread([block = std::move(block), library = std::move(library),
                           degreeSign = std::move(degreeSign)](std::stop_token stop) mutable {
    gps_reading::ReadPosition(*block, *library, degreeSign, stop);
    library.reset();
    s_busy = false;
    // Once posted the block is the window's; a window that is gone or going never gets it.
    const TargetId window = block->window;
    if (!stop.stop_requested() && PostMessage(window, Messages::kReadingDone, 0, reinterpret_cast<LPARAM>(block.get())))
      block.release();
    block.reset();
  });
  return true;
}
