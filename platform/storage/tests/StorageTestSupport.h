#pragma once
// Helpers shared by the compound-file tests: deterministic stream bytes and building
// or reading whole trees.

#include "storage/Storage.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace storage::test {

// The bytes the fixtures' maker writes: byte i is (i * 131 + seed * 17 + (i >> 8)) % 251.
std::vector<std::uint8_t> Pattern(int seed, std::size_t size);

// One element of a tree: a path with '/' between levels; a storage when bytes is absent.
struct Element {
  std::string path;
  bool storage = false;
  std::vector<std::uint8_t> bytes;
  Clsid clsid;
};

// Creates every element below root (parents listed before children).
void Build(Storage& root, const std::vector<Element>& elements);
// Every element below root in directory-tree order, with stream bytes and storage class ids.
std::vector<Element> ReadTree(Storage& root);

// Compares two trees element by element, naming the first paths that differ.
void ExpectSameTree(const std::vector<Element>& actual, const std::vector<Element>& expected);

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);

OpenOptions ReadWrite(bool transacted = false);
OpenOptions ReadOnly();

// A test that runs once on a file (parameter true) and once on a memory buffer (false).
class BackedTest : public ::testing::TestWithParam<bool> {
protected:
  bool OnDisk() const { return GetParam(); }
  Status Create(std::unique_ptr<Storage>& out, OpenOptions options = ReadWrite());
  Status Open(std::unique_ptr<Storage>& out, OpenOptions options = ReadOnly());
  // The backing's bytes as they stand.
  std::vector<std::uint8_t> BackingBytes() const;

  TempFolder folder_;
  std::filesystem::path path_ = folder_ / "sample.cfb";
  std::shared_ptr<MemoryBuffer> buffer_ = std::make_shared<MemoryBuffer>();
};

std::string BackingName(const ::testing::TestParamInfo<bool>& info);

}  // namespace storage::test
