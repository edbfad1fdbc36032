#pragma once
// A new compound file in memory, open for reading and writing, for tests that need a storage.

#include "storage/MemoryBuffer.h"
#include "storage/Storage.h"

#include <memory>

inline std::unique_ptr<storage::Storage> MemoryStorage()
{
  std::unique_ptr<storage::Storage> storage;
  storage::OpenOptions options;
  options.access = storage::Access::ReadWrite;
  if (storage::Storage::Create(std::make_shared<storage::MemoryBuffer>(), options, storage) != storage::Status::Ok)
    return nullptr;
  return storage;
}
