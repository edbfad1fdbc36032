/*
 * Checks the store's behaviour through its public handles, on a file and on a memory buffer. Most
 * tests build a sample tree, act on it through root, sub-storage or stream handles, then compare
 * statuses or the whole tree with an expected list. Handles are usually dropped before reopening,
 * so that the comparison reads what reached the backing and not what was held in memory. Expected
 * lists must follow enumeration order, because trees are compared element by element. The tests at
 * the end need one particular backing: file creation and permissions, or a memory buffer with a
 * size limit.
 */
#include "StorageTestSupport.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace storage::test {
namespace {

// Fills the id with consecutive byte values, so MakeClsid(0x10) starts 10 11 12 in hex. Different
// first values give ids that differ in every byte, and the cast wraps past 255.
Clsid MakeClsid(std::uint8_t first)
{
  Clsid clsid;
  for (std::size_t i = 0; i < clsid.bytes.size(); ++i)
    clsid.bytes[i] = static_cast<std::uint8_t>(first + i);
  return clsid;
}

// Listed in directory-tree order (shorter names first, then by upper-cased letters), parents first.
std::vector<Element> SampleTree()
{
  // The sizes sit on both sides of the format's limits: 63, 64 and 65 around the 64-byte mini
  // sector, 4095, 4096 and 4097 around the mini-stream cutoff. The last name has seven UTF-16
  // units, as many as "big100k", so its first letter decides that it comes later. Adding or
  // renaming an element means placing it by this rule and adjusting the counts and indexes used
  // below.
  return {
      {"z", false, Pattern(1, 1), {}},
      {"Sub", true, {}, MakeClsid(0x10)},
      {"Sub/Deep", true, {}, MakeClsid(0x40)},
      {"Sub/Deep/leaf", false, Pattern(2, 300), {}},
      {"Sub/mini63", false, Pattern(3, 63), {}},
      {"Sub/mini64", false, Pattern(4, 64), {}},
      {"Sub/mini65", false, Pattern(5, 65), {}},
      {"empty", false, {}, {}},
      {"s4095", false, Pattern(6, 4095), {}},
      {"s4096", false, Pattern(7, 4096), {}},
      {"s4097", false, Pattern(8, 4097), {}},
      {"big100k", false, Pattern(9, 100000), {}},
      {"\xC3\x89l\xC3\xA9ment", false, Pattern(10, 10), {}},
  };
}

class StorageOn : public BackedTest {
protected:
  // Returns the root still open, with the sample already committed. It uses EXPECT because the
  // fatal ASSERT macros only work in functions returning void.
  std::unique_ptr<Storage> CreateSample()
  {
    std::unique_ptr<Storage> root;
    EXPECT_EQ(Create(root), Status::Ok);
    Build(*root, SampleTree());
    EXPECT_EQ(root->Commit(), Status::Ok);
    return root;
  }
};

TEST_P(StorageOn, WrittenTreeReadsBackWhole)
{
  // The returned root is dropped at once, closing the store before it is opened again.
  CreateSample().reset();
  std::unique_ptr<Storage> root;
  ASSERT_EQ(Open(root), Status::Ok);
  ExpectSameTree(ReadTree(*root), SampleTree());
  ElementStat stat;
  ASSERT_EQ(root->Stat(stat), Status::Ok);
  EXPECT_EQ(stat.name, "Root Entry");
  EXPECT_EQ(stat.type, ElementType::Root);
}

TEST_P(StorageOn, DirectChangesReachTheBackingWhenTheLastHandleCloses)
{
  {
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Create(root), Status::Ok);
    std::unique_ptr<Stream> stream;
    ASSERT_EQ(root->CreateStream("late", CreateDisposition::FailIfExists, stream), Status::Ok);
    // The stream outlives the root handle and keeps the store usable. The bytes written next are
    // never committed explicitly; they reach the backing when the stream closes at the end of the
    // block.
    root.reset();
    ASSERT_EQ(stream->Write("xyz", 3), Status::Ok);
  }
  std::unique_ptr<Storage> root;
  ASSERT_EQ(Open(root), Status::Ok);
  ExpectSameTree(ReadTree(*root), {{"late", false, {'x', 'y', 'z'}, {}}});
}

TEST_P(StorageOn, StatReportsKindsSizesAndTimes)
{
  auto root = CreateSample();
  std::vector<ElementStat> children;
  ASSERT_EQ(root->Enumerate(children), Status::Ok);
  // Only direct children are listed: Sub counts once and the elements inside it are left out,
  // which makes eight of the thirteen sample entries.
  ASSERT_EQ(children.size(), 8u);
  EXPECT_EQ(children[0].name, "z");
  EXPECT_EQ(children[1].name, "Sub");
  EXPECT_EQ(children[1].type, ElementType::Storage);
  EXPECT_NE(children[1].created, 0u);
  EXPECT_EQ(children[1].clsid, MakeClsid(0x10));
  EXPECT_EQ(children[6].name, "big100k");
  EXPECT_EQ(children[6].size, 100000u);
  std::unique_ptr<Storage> sub;
  // The name was stored as "Sub"; lookups ignore case.
  ASSERT_EQ(root->OpenStorage("SUB", Access::ReadWrite, sub), Status::Ok);
  // Only the bits common to both arguments end up set: 0xF0 & 0x30 = 0x30.
  ASSERT_EQ(sub->SetStateBits(0xF0, 0x30), Status::Ok);
  ElementStat stat;
  ASSERT_EQ(sub->Stat(stat), Status::Ok);
  EXPECT_EQ(stat.stateBits, 0x30u);
}

TEST_P(StorageOn, SetTimesStampTheStorageUntilItsNextChange)
{
  constexpr std::uint64_t kCreated = 132000000000000000;
  // Must lie before the clock time of the run, because a fresh stamp is later expected to be
  // greater than this value.
  constexpr std::uint64_t kModified = 133000000000000000;
  {
    auto root = CreateSample();
    std::unique_ptr<Storage> sub;
    ASSERT_EQ(root->OpenStorage("Sub", Access::ReadWrite, sub), Status::Ok);
    ASSERT_EQ(sub->SetTimes(kCreated, kModified), Status::Ok);
    ASSERT_EQ(root->SetTimes(kCreated, kModified), Status::Ok);
    ASSERT_EQ(root->Commit(), Status::Ok);
  }
  std::unique_ptr<Storage> root;
  // Opened for writing because the second half of the test adds a child; the stored times are
  // checked first, before anything can restamp them.
  ASSERT_EQ(Open(root, ReadWrite()), Status::Ok);
  std::unique_ptr<Storage> sub;
  ASSERT_EQ(root->OpenStorage("Sub", Access::ReadWrite, sub), Status::Ok);
  ElementStat stat;
  ASSERT_EQ(sub->Stat(stat), Status::Ok);
  EXPECT_EQ(stat.created, kCreated);
  EXPECT_EQ(stat.modified, kModified);
  ASSERT_EQ(root->Stat(stat), Status::Ok);
  EXPECT_EQ(stat.modified, kModified);
  // A new child is a change of the storage: it is stamped with the time of that change.
  std::unique_ptr<Stream> stream;
  ASSERT_EQ(sub->CreateStream("later", CreateDisposition::FailIfExists, stream), Status::Ok);
  ASSERT_EQ(sub->Stat(stat), Status::Ok);
  // Adding a child moves only the modification time; the creation time stays as set.
  EXPECT_EQ(stat.created, kCreated);
  EXPECT_GT(stat.modified, kModified);
  std::unique_ptr<Storage> reader;
  // The root is writable here, so the refusal below comes from the access this handle was opened
  // with.
  ASSERT_EQ(root->OpenStorage("Sub", Access::Read, reader), Status::Ok);
  EXPECT_EQ(reader->SetTimes(kCreated, kModified), Status::AccessDenied);
}

TEST_P(StorageOn, OnlyARootOnDiskKnowsItsFilePath)
{
  auto root = CreateSample();
  // The memory backing has no path, so an empty one is expected there.
  EXPECT_EQ(root->FilePath(), OnDisk() ? path_ : std::filesystem::path());
  std::unique_ptr<Storage> sub;
  ASSERT_EQ(root->OpenStorage("Sub", Access::Read, sub), Status::Ok);
  // A sub-storage reports no path even when its root is a file.
  EXPECT_TRUE(sub->FilePath().empty());
  sub.reset();
  root.reset();
  ASSERT_EQ(Open(root), Status::Ok);
  EXPECT_EQ(root->FilePath(), OnDisk() ? path_ : std::filesystem::path());
}

// Every operation starts on the sample tree; handles opened before it show what became of them.
struct OperationCase {
  // Shown on failure, and also compared with "destroy storage" in the test below to pick the
  // expected fate of older handles; renaming that case changes what is checked.
  const char* name;
  std::function<Status(Storage& root)> run;
  Status expected;
};

// Creates an element and returns just the status. The new handle closes on return, so the cases
// that use it leave nothing open.
Status Make(Storage& root, const char* name, CreateDisposition how, bool storage)
{
  if (storage) {
    std::unique_ptr<Storage> made;
    return root.CreateStorage(name, how, made);
  }
  std::unique_ptr<Stream> made;
  return root.CreateStream(name, how, made);
}

// Several cases spell names in another case, "S4095", "sub" and "EMPTY", so they also check that
// collisions and lookups ignore case. A name may have at most 31 UTF-16 units, so 32 is the first
// length refused. Each case runs on its own fresh tree, so their order does not matter.
const OperationCase kOperations[] = {
    {"create existing stream, fail if exists",
     [](Storage& r) { return Make(r, "S4095", CreateDisposition::FailIfExists, false); }, Status::FileAlreadyExists},
    {"create storage over a stream, replace",
     [](Storage& r) { return Make(r, "s4095", CreateDisposition::Replace, true); }, Status::Ok},
    {"create with a slash", [](Storage& r) { return Make(r, "a/b", CreateDisposition::Replace, false); },
     Status::InvalidName},
    {"create 32 units",
     [](Storage& r) { return Make(r, std::string(32, 'n').c_str(), CreateDisposition::Replace, true); },
     Status::InvalidName},
    {"destroy missing", [](Storage& r) { return r.DestroyElement("nothing"); }, Status::FileNotFound},
    {"destroy storage", [](Storage& r) { return r.DestroyElement("sub"); }, Status::Ok},
    {"rename missing", [](Storage& r) { return r.RenameElement("nothing", "x"); }, Status::FileNotFound},
    {"rename onto existing", [](Storage& r) { return r.RenameElement("z", "EMPTY"); }, Status::FileAlreadyExists},
    {"rename to invalid", [](Storage& r) { return r.RenameElement("z", "a:b"); }, Status::InvalidName},
    {"rename", [](Storage& r) { return r.RenameElement("s4096", "renamed"); }, Status::Ok},
    {"open stream as storage",
     [](Storage& r) {
       // An element of the wrong kind gives the same answer as a missing one; a caller cannot tell
       // the two apart from the status.
       std::unique_ptr<Storage> s;
       return r.OpenStorage("z", Access::Read, s);
     },
     Status::FileNotFound},
    {"open storage as stream",
     [](Storage& r) {
       std::unique_ptr<Stream> s;
       return r.OpenStream("Sub", Access::Read, s);
     },
     Status::FileNotFound},
    {"open missing stream",
     [](Storage& r) {
       std::unique_ptr<Stream> s;
       return r.OpenStream("zz", Access::Read, s);
     },
     Status::FileNotFound},
};

TEST_P(StorageOn, ElementOperationsAnswerWithTheirStatus)
{
  for (const OperationCase& c : kOperations) {
    // A new sample for every case, since several of them change or remove elements.
    auto root = CreateSample();
    std::unique_ptr<Storage> sub;
    std::unique_ptr<Stream> deepLeaf;
    ASSERT_EQ(root->OpenStorage("Sub", Access::ReadWrite, sub), Status::Ok);
    std::unique_ptr<Storage> deep;
    ASSERT_EQ(sub->OpenStorage("Deep", Access::ReadWrite, deep), Status::Ok);
    ASSERT_EQ(deep->OpenStream("leaf", Access::ReadWrite, deepLeaf), Status::Ok);
    EXPECT_EQ(c.run(*root), c.expected) << c.name;
    // The commit has to succeed after a refused operation too: a failure must not leave the store
    // unable to save.
    ASSERT_EQ(root->Commit(), Status::Ok) << c.name;
    root.reset();
    // Only this case removes Sub. Handles to it and to the leaf two levels down must then answer
    // Reverted; in the other cases they keep working although the root handle is closed.
    const bool subGone = std::string(c.name) == "destroy storage";
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(deepLeaf->ReadToEnd(bytes), subGone ? Status::Reverted : Status::Ok) << c.name;
    ElementStat stat;
    EXPECT_EQ(sub->Stat(stat), subGone ? Status::Reverted : Status::Ok) << c.name;
  }
}

TEST_P(StorageOn, RenameAndReplaceSurviveReopening)
{
  auto root = CreateSample();
  ASSERT_EQ(root->RenameElement("s4096", "a"), Status::Ok);
  ASSERT_EQ(Make(*root, "s4095", CreateDisposition::Replace, true), Status::Ok);
  ASSERT_EQ(root->DestroyElement("big100k"), Status::Ok);
  // There is no commit before this: closing the last handle is what writes the changes.
  root.reset();
  ASSERT_EQ(Open(root), Status::Ok);
  std::vector<ElementStat> children;
  ASSERT_EQ(root->Enumerate(children), Status::Ok);
  std::vector<std::string> names;
  for (const ElementStat& child : children)
    names.push_back(child.name);
  // "a" now precedes "z" among the one-letter names, big100k is gone, and s4095 keeps its place
  // although it has become a storage.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "z", "Sub", "empty", "s4095", "s4097", "\xC3\x89l\xC3\xA9ment"}));
  std::unique_ptr<Stream> renamed;
  ASSERT_EQ(root->OpenStream("A", Access::Read, renamed), Status::Ok);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(renamed->ReadToEnd(bytes), Status::Ok);
  // Seed 7 and 4096 bytes belong to the former s4096, so the rename kept the content.
  EXPECT_TRUE(bytes == Pattern(7, 4096));
  EXPECT_EQ(children[4].type, ElementType::Storage);
}

TEST_P(StorageOn, StreamsReadWriteSeekAndResize)
{
  std::unique_ptr<Storage> root;
  ASSERT_EQ(Create(root), Status::Ok);
  std::unique_ptr<Stream> stream;
  ASSERT_EQ(root->CreateStream("data", CreateDisposition::FailIfExists, stream), Status::Ok);
  std::uint64_t at = 0;
  ASSERT_EQ(stream->Write("abc", 3), Status::Ok);
  // Three bytes are written, so moving on by 2 gives position 5, past the end. The seek alone is
  // accepted; the write that follows extends the stream to 6 bytes.
  ASSERT_EQ(stream->Seek(2, SeekOrigin::Current, &at), Status::Ok);
  EXPECT_EQ(at, 5u);
  ASSERT_EQ(stream->Write("Z", 1), Status::Ok);  // fills the gap with zeros
  // With 6 bytes, -7 from the end would be position -1 and is refused; -6 is exactly the start.
  EXPECT_EQ(stream->Seek(-7, SeekOrigin::End, &at), Status::InvalidFunction);
  ASSERT_EQ(stream->Seek(-6, SeekOrigin::End, &at), Status::Ok);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(stream->ReadToEnd(bytes), Status::Ok);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'a', 'b', 'c', 0, 0, 'Z'}));
  char tail[4];
  // Starts at 99 so that the zero checked below must have been stored by Read. Reading at the end
  // is Ok with nothing read, not an error.
  std::size_t read = 99;
  ASSERT_EQ(stream->Read(tail, sizeof tail, &read), Status::Ok);
  EXPECT_EQ(read, 0u);

  // Across the mini-stream cutoff and back, each state committed and read from the backing.
  for (const std::uint64_t size : {5000u, 4096u, 4095u, 10u, 0u, 70000u}) {
    ASSERT_EQ(stream->SetSize(size), Status::Ok);
    ASSERT_EQ(root->Commit(), Status::Ok);
    std::uint64_t now = 0;
    ASSERT_EQ(stream->Size(now), Status::Ok);
    EXPECT_EQ(now, size);
    // The previous round's read left the position at the end of the stream.
    ASSERT_EQ(stream->Seek(0, SeekOrigin::Begin), Status::Ok);
    ASSERT_EQ(stream->ReadToEnd(bytes), Status::Ok);
    ASSERT_EQ(bytes.size(), size);
    // The last resize grows from nothing, so only zeros come back.
    std::vector<std::uint8_t> expected(size, 0);
    const std::uint8_t start[] = {'a', 'b', 'c', 0, 0, 'Z'};
    if (size != 70000)
      std::copy(start, start + std::min<std::uint64_t>(size, 6), expected.begin());
    EXPECT_TRUE(bytes == expected) << size;
  }
}

TEST_P(StorageOn, ReadOnlyHandlesRefuseChanges)
{
  CreateSample().reset();
  std::unique_ptr<Storage> root;
  ASSERT_EQ(Open(root), Status::Ok);
  std::unique_ptr<Stream> stream;
  EXPECT_EQ(root->CreateStream("new", CreateDisposition::Replace, stream), Status::AccessDenied);
  // A child cannot be opened with more access than its root has.
  EXPECT_EQ(root->OpenStream("z", Access::ReadWrite, stream), Status::AccessDenied);
  ASSERT_EQ(root->OpenStream("z", Access::Read, stream), Status::Ok);
  EXPECT_EQ(stream->Write("x", 1), Status::AccessDenied);
  EXPECT_EQ(stream->SetSize(0), Status::AccessDenied);
  EXPECT_EQ(root->DestroyElement("z"), Status::AccessDenied);
  EXPECT_EQ(root->SetClass(MakeClsid(1)), Status::AccessDenied);
  // With nothing to write, a commit on a read-only root succeeds instead of being refused.
  EXPECT_EQ(root->Commit(), Status::Ok);
}

TEST_P(StorageOn, CopyToMergesIntoAnotherFile)
{
  auto source = CreateSample();
  auto target = std::make_shared<MemoryBuffer>();
  std::unique_ptr<Storage> copy;
  ASSERT_EQ(Storage::Create(target, ReadWrite(), copy), Status::Ok);
  // The target is prepared to collide with the source: "z" is a storage where the source has a
  // stream, Sub exists in both, Sub/mini63 has other bytes, and Sub/kept exists only here.
  Build(*copy, {{"z", true, {}, MakeClsid(0x70)},
                {"Sub", true, {}, {}},
                {"Sub/kept", false, Pattern(11, 5), {}},
                {"Sub/mini63", false, Pattern(12, 7), {}}});
  std::unique_ptr<Storage> sub;
  ASSERT_EQ(source->OpenStorage("Sub", Access::ReadWrite, sub), Status::Ok);
  ASSERT_EQ(sub->SetClass(MakeClsid(0x10)), Status::Ok);
  ASSERT_EQ(source->CopyTo(*copy), Status::Ok);
  ASSERT_EQ(copy->Commit(), Status::Ok);
  copy.reset();
  ASSERT_EQ(Storage::Open(target, ReadOnly(), copy), Status::Ok);
  std::vector<Element> expected = SampleTree();
  // Everything from the source wins, and Sub/kept survives the merge. It goes at index 4, after
  // Sub/Deep and its leaf and before Sub/mini63, because four-letter names precede six-letter
  // ones.
  expected.insert(expected.begin() + 4, {"Sub/kept", false, Pattern(11, 5), {}});
  ExpectSameTree(ReadTree(*copy), expected);

  std::unique_ptr<Storage> deep;
  ASSERT_EQ(sub->OpenStorage("Deep", Access::ReadWrite, deep), Status::Ok);
  // Copying a storage into its own descendant is refused, and so is copying it onto itself.
  EXPECT_EQ(source->CopyTo(*deep), Status::AccessDenied);
  EXPECT_EQ(source->CopyTo(*source), Status::AccessDenied);
}

TEST_P(StorageOn, CopyToAnAncestorCopiesTheStorageAsItWas)
{
  auto root = CreateSample();
  std::unique_ptr<Storage> sub;
  ASSERT_EQ(root->OpenStorage("Sub", Access::ReadWrite, sub), Status::Ok);
  // Sub/Sub holds a stream "Sub": merging Sub into the root merges Sub/Sub into Sub, where that stream
  // replaces the storage being copied.
  Build(*sub, {{"Sub", true, {}, MakeClsid(0x90)}, {"Sub/Sub", false, Pattern(20, 30), {}}});
  ASSERT_EQ(sub->CopyTo(*root), Status::Ok);
  ASSERT_EQ(root->Commit(), Status::Ok);
  root.reset();
  sub.reset();
  ASSERT_EQ(Open(root), Status::Ok);
  // Sub takes the class id 0x90 from the inner Sub, and Sub/Sub is now the 30-byte stream. Deep
  // and the three mini streams appear twice, once in Sub and once at the root. They are complete
  // there, although the copy replaced part of its own source on the way.
  const std::vector<Element> expected = {
      {"z", false, Pattern(1, 1), {}},
      {"Sub", true, {}, MakeClsid(0x90)},
      {"Sub/Sub", false, Pattern(20, 30), {}},
      {"Sub/Deep", true, {}, MakeClsid(0x40)},
      {"Sub/Deep/leaf", false, Pattern(2, 300), {}},
      {"Sub/mini63", false, Pattern(3, 63), {}},
      {"Sub/mini64", false, Pattern(4, 64), {}},
      {"Sub/mini65", false, Pattern(5, 65), {}},
      {"Deep", true, {}, MakeClsid(0x40)},
      {"Deep/leaf", false, Pattern(2, 300), {}},
      {"empty", false, {}, {}},
      {"s4095", false, Pattern(6, 4095), {}},
      {"s4096", false, Pattern(7, 4096), {}},
      {"s4097", false, Pattern(8, 4097), {}},
      {"mini63", false, Pattern(3, 63), {}},
      {"mini64", false, Pattern(4, 64), {}},
      {"mini65", false, Pattern(5, 65), {}},
      {"big100k", false, Pattern(9, 100000), {}},
      {"\xC3\x89l\xC3\xA9ment", false, Pattern(10, 10), {}},
  };
  ExpectSameTree(ReadTree(*root), expected);
}

TEST_P(StorageOn, MissingAndForeignFilesAreToldApart)
{
  std::unique_ptr<Storage> root;
  // A file that does not exist is reported as missing, while an empty buffer does exist and merely
  // lacks a valid header.
  EXPECT_EQ(Open(root), OnDisk() ? Status::FileNotFound : Status::InvalidHeader);
  if (OnDisk()) {
    // 600 bytes exceed the 512-byte header, so the content is what gets refused, not the length.
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // check.
    std::ofstream(path_) << std::string(600, 'x');
    EXPECT_EQ(Storage::IsCompoundFile(path_), Status::InvalidHeader);
  } else {
    buffer_->Assign(std::vector<std::uint8_t>(600, 'x'));
    EXPECT_EQ(Storage::IsCompoundFile(*buffer_), Status::InvalidHeader);
  }
  EXPECT_EQ(Open(root), Status::InvalidHeader);
  // Creating over the foreign bytes must work and leave a backing that is recognised.
  CreateSample().reset();
  EXPECT_EQ(OnDisk() ? Storage::IsCompoundFile(path_) : Storage::IsCompoundFile(*buffer_), Status::Ok);
}

INSTANTIATE_TEST_SUITE_P(Backing, StorageOn, ::testing::Values(true, false), BackingName);

TEST(StorageFile, CreateHonoursTheDisposition)
{
  TempFolder folder;
  const auto path = folder / "made.cfb";
  std::unique_ptr<Storage> root;
  ASSERT_EQ(Storage::Create(path, CreateDisposition::FailIfExists, ReadWrite(), root), Status::Ok);
  Build(*root, {{"s", false, Pattern(1, 10), {}}});
  root.reset();
  EXPECT_EQ(Storage::Create(path, CreateDisposition::FailIfExists, ReadWrite(), root), Status::FileAlreadyExists);
  // Replacing discards the earlier stream, so the new root has no children.
  ASSERT_EQ(Storage::Create(path, CreateDisposition::Replace, ReadWrite(), root), Status::Ok);
  EXPECT_TRUE(ReadTree(*root).empty());
  EXPECT_EQ(Storage::Create(folder / "no-such-folder" / "x.cfb", CreateDisposition::Replace, ReadWrite(), root),
            Status::FileNotFound);
  EXPECT_EQ(Storage::Open(folder.Path(), ReadOnly(), root), Status::AccessDenied);
  // Creating needs write access, so read-only options are rejected as a bad parameter, not as
  // denied access.
  EXPECT_EQ(Storage::Create(path, CreateDisposition::Replace, ReadOnly(), root), Status::InvalidParameter);
}

TEST(StorageFile, ReplacingKeepsThePermissions)
{
  TempFolder folder;
  const auto path = folder / "mode.cfb";
  std::unique_ptr<Storage> root;
  ASSERT_EQ(Storage::Create(path, CreateDisposition::Replace, ReadWrite(), root), Status::Ok);
  root.reset();
  // Sets mode 0640 while the store is closed. The commit below has to leave these same bits on the
  // file.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  ASSERT_EQ(Storage::Open(path, ReadWrite(), root), Status::Ok);
  Build(*root, {{"s", false, Pattern(1, 10), {}}});
  ASSERT_EQ(root->Commit(), Status::Ok);
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write |
                                                             std::filesystem::perms::group_read);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1)
      << "no temporary file is left beside it";
}

TEST(StorageMemory, AFullBufferKeepsItsImage)
{
  auto buffer = std::make_shared<MemoryBuffer>();
  std::unique_ptr<Storage> root;
  ASSERT_EQ(Storage::Create(buffer, ReadWrite(), root), Status::Ok);
  // Taken after Create, so this is the image of an empty store, which the failed commit must leave
  // in place byte for byte.
  const std::vector<std::uint8_t> before = buffer->Bytes();
  buffer->SetLimit(8192);
  std::unique_ptr<Stream> stream;
  ASSERT_EQ(root->CreateStream("big", CreateDisposition::Replace, stream), Status::Ok);
  const auto bytes = Pattern(1, 20000);
  // Writing 20000 bytes succeeds despite the 8192-byte limit, because the buffer is not touched
  // until the commit.
  ASSERT_EQ(stream->Write(bytes.data(), bytes.size()), Status::Ok);
  EXPECT_EQ(root->Commit(), Status::MediumFull);
  EXPECT_EQ(buffer->Bytes(), before);
  // At 100 bytes the same store fits under the limit, so a commit that failed for lack of room can
  // be repeated after shrinking.
  ASSERT_EQ(stream->SetSize(100), Status::Ok);
  EXPECT_EQ(root->Commit(), Status::Ok);
}

}  // namespace
}  // namespace storage::test
