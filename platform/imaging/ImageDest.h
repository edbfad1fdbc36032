#pragma once
// The destination the image wrapper writes a picture into: the encoded bytes are held in memory, so
// that a file is touched only once a picture has been encoded whole.

#include "afx/WinTypes.h"

#include <vector>

class ImageDest {
public:
  const std::vector<BYTE>& Bytes() const { return m_bytes; }
  std::vector<BYTE>& Bytes() { return m_bytes; }

private:
  std::vector<BYTE> m_bytes;
};
