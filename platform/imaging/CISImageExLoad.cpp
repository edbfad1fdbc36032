// Loading a picture from a file or an open source, guessing its type when the caller does not name it.
#include "imaging/CISImageEx.h"
#include "imaging/ImageMemorySource.h"

namespace {
// A type that names no readable format reads nothing without an error; a load that ends without
// pixels is still no success.
int NothingRead(int result, const CISImageEx& image)
{
  return result == 0 && !image.HasPixels() ? 5 : result;
}
}  // namespace

int CISImageEx::LoadFromSource(int type, ImageMemorySource& source, SIZE atLeast)
{
  Free();
  if (type == 0) {
    type = GuessFileType(source, nullptr);
    // The source stays open and the caller's when nothing tells what it holds.
    if (type == 0)
      return 5;
  }
  // Enhanced metafiles have no reader here, in memory as in a file.
  if (type == ImageType::kEmf) {
    source.Close();
    return kUnsupportedFormat;
  }
  source.Seek(0);
  const int result = ReadSource(source, type, atLeast);
  m_name = "memory";
  source.Close();
  return NothingRead(result, *this);
}

int CISImageEx::LoadFile(const std::string& path, int type, SIZE atLeast)
{
  Free();
  if (path.empty())
    return 2;
  ImageMemorySource source = ImageMemorySource::OpenFile(path);
  if (type == 0) {
    if (!source.IsOpen())
      return 5;
    type = GuessFileType(source, path.c_str());
    if (type == 0)
      return 5;
  }
  // Enhanced metafiles have no reader here.
  if (type == ImageType::kEmf)
    return kUnsupportedFormat;
  if (!source.IsOpen())
    return 2;
  const int result = ReadSource(source, type, atLeast);
  m_name = path;
  source.Close();
  return NothingRead(result, *this);
}
