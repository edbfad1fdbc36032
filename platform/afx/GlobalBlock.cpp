/*
 * Reaches the bytes through a shared pointer to a vector, so copied handles see one another's
 * writes and resizes.
 */
#include "afx/GlobalBlock.h"

#include <cstring>
#include <utility>

GlobalBlock::GlobalBlock(std::size_t size) : m_bytes(std::make_shared<std::vector<BYTE>>(size)) {}

GlobalBlock::GlobalBlock(const void* data, std::size_t size) : m_bytes(std::make_shared<std::vector<BYTE>>(size))
{
  // memcpy must not be given a null pointer even for zero bytes.
  if (size != 0)
    std::memcpy(m_bytes->data(), data, size);
}

GlobalBlock::GlobalBlock(std::vector<BYTE> bytes) : m_bytes(std::make_shared<std::vector<BYTE>>(std::move(bytes))) {}

std::size_t GlobalBlock::Size() const
{
  return m_bytes ? m_bytes->size() : 0;
}

BYTE* GlobalBlock::Data()
{
  return m_bytes ? m_bytes->data() : nullptr;
}

const BYTE* GlobalBlock::Data() const
{
  return m_bytes ? m_bytes->data() : nullptr;
}

void GlobalBlock::Resize(std::size_t size)
{
  // Handles copied while this one was null stay null and do not share the new buffer.
  if (!m_bytes)
    m_bytes = std::make_shared<std::vector<BYTE>>();
  m_bytes->resize(size);
}

GlobalBlock GlobalBlock::Clone() const
{
  return m_bytes ? GlobalBlock(*m_bytes) : GlobalBlock();
}
