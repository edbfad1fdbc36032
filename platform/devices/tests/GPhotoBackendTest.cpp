/*
 * Exercises the libgphoto2 backend through the device interfaces: listing, opening by identifier,
 * reading files and refusing bad input. An identifier is a model name and a port joined by a bar,
 * and the tests build theirs from the folder driver's name and a temporary folder's path. Files
 * written into that folder are then opened as camera objects, with paths that start at the
 * folder's root.
 */
#include "devices/DeviceBackend.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gphoto_backend_test {

namespace {

// libgphoto2's camera driver over a folder stands in for a camera, so the library runs where no
// camera is connected.
constexpr char kFolderCamera[] = "Directory Browse|disk:";

// Reads the stream to its end, which is a successful read of zero bytes. The buffer has the size
// that OpenObject gave, and only the `read` bytes of each round are kept, since the rest of it may
// hold data from the round before.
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
  // The list may well be empty here, so only the form of each identifier is checked. rfind from
  // position 0 can match only at the start, which makes it a test for the prefix "name|".
  for (const devices::ListedDevice& device : listed) {
    EXPECT_EQ(device.id.rfind(device.name + "|", 0), 0u) << device.id;
  }
}

TEST(GPhotoBackend, AFolderCameraOpensAndItsFileReadsBack)
{
  TempFolder folder;
  // Long enough that any smaller buffer takes several reads, so the joining of the pieces is
  // tested too.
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

  // Failures are codes below kOk, so the test asks for less than kOk and not for one particular
  // code.
  EXPECT_LT(device->OpenObject("/missing.jpg", stream, bufferSize), devices::kOk);
  EXPECT_LT(device->SetSetting("flashmode", 3), devices::kOk) << "a folder has no flash";
}

TEST(GPhotoBackend, AnUnknownModelOrAMalformedIdentifierDoesNotOpen)
{
  const auto backend = devices::MakeGPhotoBackend();
  // The first identifier is well formed but names an unknown model; the second has no bar to split
  // at. Both must leave the device null.
  for (const char* id : {"No Such Camera Model|usb:", "no bar here"}) {
    std::unique_ptr<devices::Device> device;
    EXPECT_LT(backend->Open(id, device), devices::kOk) << id;
    EXPECT_EQ(device, nullptr) << id;
  }
}

// Detection never finds a camera on a port other than USB, nor the folder driver: the cameras the
// user names by model and port are listed when libgphoto2 knows both.
TEST(GPhotoBackend, AConfiguredCameraIsListedWhenItsModelAndPortAreKnown)
{
  TempFolder folder;
  const std::string camera = kFolderCamera + folder.Path().string();
  // `listed` holds the identifiers expected back: a camera named twice appears once, and an entry
  // with an unknown model, an unknown port or no bar is left out while List still succeeds.
  struct Case {
    const char* name;
    std::vector<std::string> configured;
    std::vector<std::string> listed;
  } const cases[] = {
      {"a folder camera", {camera}, {camera}},
      {"named twice", {camera, camera}, {camera}},
      {"an unknown model", {"No Such Camera Model|disk:" + folder.Path().string()}, {}},
      {"an unknown port", {"Directory Browse|nowhere:1"}, {}},
      {"no bar", {"Directory Browse"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto backend = devices::MakeGPhotoBackend([&c] { return c.configured; });
    std::vector<devices::ListedDevice> listed;
    EXPECT_EQ(backend->List(listed), devices::kOk);
    std::vector<std::string> configured;
    // A real camera may be connected to the machine that runs the test. Keeping only the ports
    // used in the cases makes the comparison independent of it.
    for (const devices::ListedDevice& device : listed) {
      if (device.id.find("disk:") != std::string::npos || device.id.find("nowhere:") != std::string::npos)
        configured.push_back(device.id);
    }
    EXPECT_EQ(configured, c.listed);
    for (const devices::ListedDevice& device : listed) {
      EXPECT_EQ(device.id.rfind(device.name + "|", 0), 0u) << device.id;
    }
  }
}

TEST(GPhotoBackend, ACamerasFilesAreListedFolderByFolder)
{
  TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "DCIM" / "100CANON");
  // Each file holds its own relative path as its content, so reading one back shows that the right
  // file was opened and not merely some file.
  for (const char* name : {"IMG_1.JPG", "DCIM/100CANON/IMG_2.JPG", "DCIM/100CANON/CLIP.MOV"})
    std::ofstream(folder.Path() / name, std::ios::binary) << name;
  const auto backend = devices::MakeGPhotoBackend();
  std::unique_ptr<devices::Device> device;
  ASSERT_EQ(backend->Open(kFolderCamera + folder.Path().string(), device), devices::kOk);
  std::vector<std::string> objects;
  EXPECT_EQ(device->ListObjects(objects), devices::kOk);
  // Sorted so that the test does not depend on the order in which folders are visited.
  std::sort(objects.begin(), objects.end());
  EXPECT_EQ(objects, (std::vector<std::string>{"/DCIM/100CANON/CLIP.MOV", "/DCIM/100CANON/IMG_2.JPG", "/IMG_1.JPG"}));
  std::unique_ptr<devices::ObjectStream> stream;
  std::size_t bufferSize = 0;
  ASSERT_EQ(device->OpenObject("/DCIM/100CANON/IMG_2.JPG", stream, bufferSize), devices::kOk);
  EXPECT_EQ(ReadAll(*stream, bufferSize), "DCIM/100CANON/IMG_2.JPG");
}

}  // namespace gphoto_backend_test
