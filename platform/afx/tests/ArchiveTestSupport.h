#pragma once
// Helpers shared by the archive tests: store through a lambda into bytes, load from bytes.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"

#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

inline Bytes Store(const std::function<void(CArchive&)>& write)
{
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
  }
  const GlobalBlock block = file.Detach();
  return Bytes(block.Data(), block.Data() + block.Size());
}

// Loads `bytes` and runs `read`; returns the bytes the reader left unread.
inline std::size_t Load(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  read(ar);
  const std::size_t left = static_cast<std::size_t>(ar.BytesRemaining());
  ar.Close();
  return left;
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
  Bytes out;
  for (const Bytes& part : parts)
    out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline Bytes Text(const std::string& text)
{
  return Bytes(text.begin(), text.end());
}

// The cause of the CArchiveException that `action` throws; none when it throws nothing.
inline CArchiveException::Cause CauseOf(const std::function<void()>& action)
{
  try {
    action();
  } catch (const CArchiveException& e) {
    return e.m_cause;
  }
  return CArchiveException::none;
}
