// Zip archives have no writer of ours: the zip items' seeds come from minizip's writer, an item stored
// as it is, one packed in a folder, and one whose name climbs out of the archive's folder.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <filesystem>
#include <minizip/zip.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <zlib.h>

namespace fs = std::filesystem;

namespace seeds {

void WriteCoreSeeds()
{
  const fs::path file = SeedFolder() / "zip_item" / "items.zip";
  fs::create_directories(file.parent_path());
  zipFile zip = zipOpen(file.c_str(), APPEND_STATUS_CREATE);
  if (!zip)
    throw std::runtime_error("cannot write " + file.string());
  auto add = [&](const char* name, std::string_view data, int method) {
    zip_fileinfo info{};
    zipOpenNewFileInZip(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, method, Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size()));
    zipCloseFileInZip(zip);
  };
  add("stored.txt", "kept as it is", 0);
  add("Folder/packed.xml", std::string(2000, 'q') + "<end/>", Z_DEFLATED);
  add("..\\outside.txt", "a name climbing out", Z_DEFLATED);
  zipClose(zip, nullptr);
}

}  // namespace seeds
