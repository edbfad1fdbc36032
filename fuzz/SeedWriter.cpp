/*
 * Collects seed bytes from archives, library writers and plain text, and puts them in files under
 * one folder shared by the whole process. SetSeedFolder has to run before the first Put, since an
 * empty folder would make the paths relative to the working directory. The helpers that make bytes
 * only return them; the caller passes them on to Put.
 */
#include "fuzz/SeedWriter.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "imaging/CISImageEx.h"
#include "storage/MemoryBuffer.h"
#include "storage/Storage.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace seeds {

namespace {

fs::path g_folder;

}  // namespace

void SetSeedFolder(const fs::path& folder)
{
  g_folder = folder;
}

const fs::path& SeedFolder()
{
  return g_folder;
}

void Put(const std::string& harness, const std::string& name, std::string_view bytes)
{
  fs::create_directories(g_folder / harness);
  std::ofstream out(g_folder / harness / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + (g_folder / harness / name).string());
}

void Put(const std::string& harness, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
  Put(harness, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> Archived(const std::function<void(CArchive&)>& write)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  write(ar);
  // Closing flushes what the archive still buffers, so the length taken next covers the whole
  // record.
  ar.Close();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.GetLength()));
  // Storing left the position at the end, and the read has to start at the first byte.
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

std::unique_ptr<storage::Storage> NewCompoundFile(const std::shared_ptr<storage::MemoryBuffer>& buffer)
{
  storage::OpenOptions options;
  options.access = storage::Access::ReadWrite;
  std::unique_ptr<storage::Storage> root;
  if (storage::Storage::Create(buffer, options, root) != storage::Status::Ok)
    throw std::runtime_error("cannot create a compound file");
  return root;
}

std::string WrittenLibraryFile(const std::string& fileName, const std::function<void(const std::string& folder)>& write)
{
  std::string pattern = (fs::temp_directory_path() / "quenda-seeds-XXXXXX").string();
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a scratch folder");
  write(pattern);
  std::ifstream in(fs::path(pattern) / fileName, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove_all(pattern);
  // A file that was never made also reads as empty, so this catches a writer that failed quietly,
  // such as SaveFile in SmallPicture, whose result is not looked at.
  if (bytes.empty())
    throw std::runtime_error("the library wrote no " + fileName);
  return bytes;
}

std::string SmallPicture(int type)
{
  return WrittenLibraryFile("picture", [type](const std::string& folder) {
    CISImageEx image;
    image.Create(24, 12, 24);
    // Filling by stride covers any row padding too, and the same value in every byte makes the
    // colour channels equal, hence grey.
    std::fill_n(image.GetPixels(), static_cast<std::size_t>(image.GetRowStride()) * 12, BYTE{90});
    image.SaveFile((fs::path(folder) / "picture").string(), type);
  });
}

// Two levels of "(" and ")" around "x" give "((x))"; zero levels give the inner text alone.
std::string Nested(std::size_t levels, const std::string& open, const std::string& close, const std::string& inner)
{
  std::string text;
  for (std::size_t i = 0; i < levels; ++i)
    text += open;
  text += inner;
  for (std::size_t i = 0; i < levels; ++i)
    text += close;
  return text;
}

}  // namespace seeds
