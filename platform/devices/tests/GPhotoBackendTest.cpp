#include "devices/DeviceBackend.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace gphoto_backend_test {

namespace {

// libgphoto2's camera driver over a folder stands in for a camera, so the library runs where no
// camera is connected.
constexpr char kFolderCamera[] = "Directory Browse|disk:";

std::string ReadAll(devices::ObjectStream& stream, std::size_t bufferSize)
{
  std::string bytes;
  std::string buffer(bufferSize, '\0');
  std::size_t read = 0;
  do {
    EXPECT_EQ(stream.Read(buffer.data(), buffer.size(), read), devices::kOk);
    bytes.append(buffer, 0, read);
  } while (read > 0);
  return bytes;
}

}  // namespace

TEST(GPhotoBackend, ListingSucceedsWhetherOrNotACameraIsConnected)
{
  const auto backend = devices::MakeGPhotoBackend();
  std::vector<devices::ListedDevice> listed;
  EXPECT_EQ(backend->List(listed), devices::kOk);
  for (const devices::ListedDevice& device : listed) {
    EXPECT_EQ(device.id.rfind(device.name + "|", 0), 0u) << device.id;
  }
}

TEST(GPhotoBackend, AFolderCameraOpensAndItsFileReadsBack)
{
  TempFolder folder;
  const std::string bytes(200000, 'x');
  std::ofstream(folder.Path() / "picture.jpg", std::ios::binary) << bytes;
  const auto backend = devices::MakeGPhotoBackend();
  std::unique_ptr<devices::Device> device;
  ASSERT_EQ(backend->Open(kFolderCamera + folder.Path().string(), device), devices::kOk);
  ASSERT_NE(device, nullptr);
  EXPECT_FALSE(device->CanCaptureStills()) << "a folder takes no pictures";

  std::string name;
  EXPECT_EQ(device->OriginalName("/picture.jpg", name), devices::kOk);
  EXPECT_EQ(name, "picture.jpg");
  std::unique_ptr<devices::ObjectStream> stream;
  std::size_t bufferSize = 0;
  ASSERT_EQ(device->OpenObject("/picture.jpg", stream, bufferSize), devices::kOk);
  ASSERT_GT(bufferSize, 0u);
  EXPECT_EQ(ReadAll(*stream, bufferSize), bytes);

  EXPECT_LT(device->OpenObject("/missing.jpg", stream, bufferSize), devices::kOk);
  EXPECT_LT(device->SetSetting("flashmode", 3), devices::kOk) << "a folder has no flash";
}

TEST(GPhotoBackend, AnUnknownModelOrAMalformedIdentifierDoesNotOpen)
{
  const auto backend = devices::MakeGPhotoBackend();
  for (const char* id : {"No Such Camera Model|usb:", "no bar here"}) {
    std::unique_ptr<devices::Device> device;
    EXPECT_LT(backend->Open(id, device), devices::kOk) << id;
    EXPECT_EQ(device, nullptr) << id;
  }
}

}  // namespace gphoto_backend_test
