#include "imaging/ImageMemorySource.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {
// Larger files are no pictures the wrapper reads: its pixel limit is reached long before.
constexpr std::uintmax_t kMaxFileBytes = 512ull * 1024 * 1024;
}  // namespace

ImageMemorySource ImageMemorySource::OpenFile(const std::string& path)
{
  ImageMemorySource source;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size == 0 || size > kMaxFileBytes)
    return source;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return source;
  source.m_owned.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(source.m_owned.data()), static_cast<std::streamsize>(size));
  if (static_cast<std::uintmax_t>(in.gcount()) != size) {
    source.m_owned.clear();
    return source;
  }
  source.m_bytes = source.m_owned;
  return source;
}

ImageMemorySource::ImageMemorySource(ImageMemorySource&& other) noexcept
    : m_owned(std::move(other.m_owned)), m_bytes(other.m_bytes), m_position(other.m_position), m_closed(other.m_closed)
{
  // A file source's span points into the vector, whose buffer moved along with it.
  other.m_bytes = {};
  other.m_closed = true;
}

void ImageMemorySource::Close()
{
  m_closed = true;
  m_position = 0;
  std::vector<BYTE>().swap(m_owned);
  m_bytes = {};
}
