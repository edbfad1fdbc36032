/*
 * Gives the storage tests a common way to describe, write, read back and compare a tree of
 * elements. A tree is a flat list with slash-separated paths: Build turns such a list into
 * storages and streams, ReadTree walks a store back into one, and ExpectSameTree compares two
 * position by position. Pattern supplies repeatable content, and the BackedTest methods send each
 * call to a file or a memory buffer depending on the test parameter.
 */
#include "StorageTestSupport.h"

#include <fstream>
#include <iterator>

namespace storage::test {

// Values run from 0 to 250. Seed 1 begins 17, 148, 28 (279 % 251). Since 251 is prime, seeds less
// than 251 apart differ at every index, and the i >> 8 term shifts the sequence every 256 bytes.
std::vector<std::uint8_t> Pattern(int seed, std::size_t size)
{
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>((i * 131 + static_cast<std::size_t>(seed) * 17 + (i >> 8)) % 251);
  return bytes;
}

namespace {

// The storage that holds path's last element; null when that is root itself.
std::unique_ptr<Storage> OpenParent(Storage& root, const std::string& path, std::string& leaf)
{
  // Owns the storage that at points to; at starts at the caller's root, which is not owned. For
  // "Sub/Deep/leaf" the loop opens Sub, then Deep, and leaves "leaf".
  std::unique_ptr<Storage> current;
  Storage* at = &root;
  std::size_t start = 0;
  for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
    std::unique_ptr<Storage> next;
    EXPECT_EQ(at->OpenStorage(path.substr(start, slash - start), Access::ReadWrite, next), Status::Ok) << path;
    // The child is already open when this assignment closes the handle it was opened from.
    current = std::move(next);
    at = current.get();
    start = slash + 1;
  }
  leaf = path.substr(start);
  return current;
}

void ReadBelow(Storage& storage, const std::string& prefix, std::vector<Element>& out)
{
  std::vector<ElementStat> children;
  ASSERT_EQ(storage.Enumerate(children), Status::Ok);
  for (const ElementStat& child : children) {
    Element element{prefix + child.name, child.type != ElementType::Stream, {}, child.clsid};
    if (element.storage) {
      // A storage goes in before its contents, giving the parents-first order that Build needs.
      out.push_back(element);
      std::unique_ptr<Storage> sub;
      ASSERT_EQ(storage.OpenStorage(child.name, Access::Read, sub), Status::Ok);
      ReadBelow(*sub, element.path + "/", out);
    } else {
      std::unique_ptr<Stream> stream;
      ASSERT_EQ(storage.OpenStream(child.name, Access::Read, stream), Status::Ok);
      ASSERT_EQ(stream->ReadToEnd(element.bytes), Status::Ok);
      // Checks the size reported by the listing against the bytes actually read.
      EXPECT_EQ(element.bytes.size(), child.size) << element.path;
      out.push_back(element);
    }
  }
}

}  // namespace

void Build(Storage& root, const std::vector<Element>& elements)
{
  // Parents must come before their children in the list, since OpenParent opens existing storages
  // and creates none.
  for (const Element& element : elements) {
    std::string leaf;
    std::unique_ptr<Storage> parent = OpenParent(root, element.path, leaf);
    Storage& at = parent ? *parent : root;
    if (element.storage) {
      std::unique_ptr<Storage> made;
      ASSERT_EQ(at.CreateStorage(leaf, CreateDisposition::FailIfExists, made), Status::Ok) << element.path;
      ASSERT_EQ(made->SetClass(element.clsid), Status::Ok);
    } else {
      std::unique_ptr<Stream> made;
      ASSERT_EQ(at.CreateStream(leaf, CreateDisposition::FailIfExists, made), Status::Ok) << element.path;
      ASSERT_EQ(made->Write(element.bytes.data(), element.bytes.size()), Status::Ok);
    }
  }
}

std::vector<Element> ReadTree(Storage& root)
{
  std::vector<Element> out;
  ReadBelow(root, "", out);
  return out;
}

void ExpectSameTree(const std::vector<Element>& actual, const std::vector<Element>& expected)
{
  // Fatal, because the loop indexes both lists by the same position.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].path, expected[i].path) << "element " << i;
    EXPECT_EQ(actual[i].storage, expected[i].storage) << expected[i].path;
    EXPECT_EQ(actual[i].clsid, expected[i].clsid) << expected[i].path;
    EXPECT_EQ(actual[i].bytes.size(), expected[i].bytes.size()) << expected[i].path;
    // Compared as a bool so that a mismatch does not print whole buffers; the size check above
    // already tells a wrong length apart.
    EXPECT_TRUE(actual[i].bytes == expected[i].bytes) << expected[i].path;
  }
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector, not an error.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

OpenOptions ReadWrite(bool transacted)
{
  return {Access::ReadWrite, Share::Exclusive, transacted};
}

OpenOptions ReadOnly()
{
  return {Access::Read, Share::Exclusive, false};
}

Status BackedTest::Create(std::unique_ptr<Storage>& out, OpenOptions options)
{
  // Uses Replace, so a test may create again over whatever path_ already holds.
  return OnDisk() ? Storage::Create(path_, CreateDisposition::Replace, options, out)
                  : Storage::Create(buffer_, options, out);
}

Status BackedTest::Open(std::unique_ptr<Storage>& out, OpenOptions options)
{
  return OnDisk() ? Storage::Open(path_, options, out) : Storage::Open(buffer_, options, out);
}

std::vector<std::uint8_t> BackedTest::BackingBytes() const
{
  return OnDisk() ? ReadFile(path_) : buffer_->Bytes();
}

std::string BackingName(const ::testing::TestParamInfo<bool>& info)
{
  // Becomes the suffix of each parameterised test's name, so the two values have to differ and
  // contain no spaces.
  return info.param ? "File" : "Memory";
}

}  // namespace storage::test
