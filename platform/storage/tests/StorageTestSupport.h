#pragma once
// Helpers shared by the compound-file tests: scratch folders, deterministic stream bytes and building
// or reading whole trees.

#include "storage/Storage.h"

#include <filesystem>
#include <string>
#include <vector>

namespace storage::test {

// A fresh folder under the temporary folder, removed with the object.
class ScratchFolder {
public:
  ScratchFolder();
  ~ScratchFolder();
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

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

}  // namespace storage::test
