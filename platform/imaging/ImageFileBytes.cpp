/*
 * Builds file contents in memory by appending integers byte by byte, whatever the host's byte
 * order, then writes the finished vector to disk.
 */
#include "imaging/ImageFileBytes.h"

#include <cstdio>

// Keeps only the low 16 bits: 0x1234 appends 0x34, then 0x12.
void PutLittle16(std::vector<BYTE>& out, std::uint32_t value)
{
  out.push_back(static_cast<BYTE>(value));
  out.push_back(static_cast<BYTE>(value >> 8));
}

void PutLittle32(std::vector<BYTE>& out, std::uint32_t value)
{
  PutLittle16(out, value & 0xFFFF);
  PutLittle16(out, value >> 16);
}

void PutBig16(std::vector<BYTE>& out, std::uint32_t value)
{
  out.push_back(static_cast<BYTE>(value >> 8));
  out.push_back(static_cast<BYTE>(value));
}

void PutBig32(std::vector<BYTE>& out, std::uint32_t value)
{
  PutBig16(out, value >> 16);
  PutBig16(out, value & 0xFFFF);
}

bool WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
    return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The close comes first in the expression so that a short write still releases the file;
  // buffered data may also fail only here.
  return std::fclose(file) == 0 && written;
}
