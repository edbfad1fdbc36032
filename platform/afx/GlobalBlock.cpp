#include "afx/GlobalBlock.h"

#include <cstring>
#include <utility>

GlobalBlock::GlobalBlock(std::size_t size)
  : m_bytes(std::make_shared<std::vector<BYTE>>(size))
{
}

GlobalBlock::GlobalBlock(const void* data, std::size_t size)
  : m_bytes(std::make_shared<std::vector<BYTE>>(size))
{
  if (size != 0)
    std::memcpy(m_bytes->data(), data, size);
}

GlobalBlock::GlobalBlock(std::vector<BYTE> bytes)
  : m_bytes(std::make_shared<std::vector<BYTE>>(std::move(bytes)))
{
}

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
  Bytes().resize(size);
}

std::vector<BYTE>& GlobalBlock::Bytes()
{
  if (!m_bytes)
    m_bytes = std::make_shared<std::vector<BYTE>>();
  return *m_bytes;
}

GlobalBlock GlobalBlock::Clone() const
{
  return m_bytes ? GlobalBlock(*m_bytes) : GlobalBlock();
}

LPARAM GlobalBlock::ToParam() &&
{
  return reinterpret_cast<LPARAM>(new GlobalBlock(std::move(*this)));
}

GlobalBlock GlobalBlock::FromParam(LPARAM param)
{
  std::unique_ptr<GlobalBlock> cell(reinterpret_cast<GlobalBlock*>(param));
  return cell ? std::move(*cell) : GlobalBlock();
}
