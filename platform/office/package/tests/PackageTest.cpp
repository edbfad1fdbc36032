#include "office/package/Package.h"

#include "office/package/PackageError.h"
#include "office/package/ZipEntries.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// The descriptors the current thread closed that were not open, while a test records them.
thread_local std::vector<int>* t_closedUnopened = nullptr;
// Set in a child process that is to die as a killed program would, at its first fsync.
bool g_killAtSync = false;
}  // namespace

// Every fsync of the program passes here, so that a child can die between writing a save and renaming
// it, as a program killed at that moment does.
extern "C" int fsync(int descriptor)
{
  if (g_killAtSync)
    ::raise(SIGKILL);
  return static_cast<int>(::syscall(SYS_fsync, descriptor));
}

// Every close of the program passes here, so that a test sees a save close a descriptor it already
// closed: in a program with other threads, the number may be another file's by the second time.
extern "C" int close(int descriptor)
{
  const int closed = static_cast<int>(::syscall(SYS_close, descriptor));
  if (closed != 0 && errno == EBADF && t_closedUnopened != nullptr)
    t_closedUnopened->push_back(descriptor);
  return closed;
}

namespace office {
namespace {

const char* const kTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Default Extension="png" ContentType="image/png"/>)"
    R"(<Override PartName="/doc/main.xml" ContentType="application/x-main+xml"/>)"
    R"(<Override PartName="/doc/orphan.xml" ContentType="application/x-orphan+xml"/>)"
    R"(</Types>)";

const char* const kRootRels = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                              R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                              R"(<Relationship Id="rId1" Type="urn:main" Target="doc/main.xml"/></Relationships>)";

const char* const kMainRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="urn:picture" Target="../media/a.png"/>)"
    R"(<Relationship Id="rId2" Type="urn:link" Target="https://example.org/" TargetMode="External"/>)"
    R"(</Relationships>)";

// A main part with a picture and an external link, and one part nothing reaches.
std::vector<ZipEntry> SmallPackage()
{
  return {{"[Content_Types].xml", kTypes},        {"_rels/.rels", kRootRels},  {"doc/main.xml", "<main/>"},
          {"doc/_rels/main.xml.rels", kMainRels}, {"media/a.png", "PNGBYTES"}, {"doc/orphan.xml", "<orphan/>"}};
}

Package ReadEntries(const std::vector<ZipEntry>& entries)
{
  return Package::Read(WriteZipEntries(entries));
}

TEST(Package, ReadsPartsTypesAndRelationships)
{
  const auto package = ReadEntries(SmallPackage());
  EXPECT_EQ(package.Part("/doc/main.xml"), "<main/>");
  EXPECT_EQ(package.Types().TypeOf("/doc/main.xml"), "application/x-main+xml");
  EXPECT_EQ(package.Types().TypeOf("/media/a.png"), "image/png");
  EXPECT_EQ(package.TargetOf("/", "rId1"), "/doc/main.xml");
  EXPECT_EQ(package.TargetOf("/doc/main.xml", "rId1"), "/media/a.png");
  EXPECT_EQ(package.TargetOf("/doc/main.xml", "rId2"), "") << "external targets name no part";
  EXPECT_TRUE(package.Problems().empty());
}

TEST(Package, WriteDropsUnreachablePartsAndPutsContentTypesFirst)
{
  const auto entries = ReadZipEntries(ReadEntries(SmallPackage()).Write());
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front().name, "[Content_Types].xml");
  EXPECT_EQ(entries.front().bytes.find("orphan"), std::string::npos);
  const auto reread = Package::Read(WriteZipEntries(entries));
  EXPECT_FALSE(reread.Has("/doc/orphan.xml"));
  EXPECT_EQ(reread.Part("/media/a.png"), "PNGBYTES");
  ASSERT_NE(reread.RelationshipsOf("/doc/main.xml").Find("rId2"), nullptr);
  EXPECT_TRUE(reread.RelationshipsOf("/doc/main.xml").Find("rId2")->external);
}

TEST(Package, ProblemsNameMissingTargetsAndTypes)
{
  auto package = ReadEntries(SmallPackage());
  package.RemovePart("/media/a.png");
  package.RelationshipsOf("/doc/main.xml").Add("urn:other", "other.bin");
  package.SetPart("/doc/other.bin", "x", "");
  const auto problems = package.Problems();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("a.png"), std::string::npos);
  EXPECT_NE(problems[1].find("/doc/other.bin"), std::string::npos);
}

TEST(Package, SetPartRecordsAnOverrideOnlyWhereTheDefaultDiffers)
{
  auto package = ReadEntries(SmallPackage());
  package.SetPart("/media/b.png", "B", "image/png");
  package.SetPart("/doc/c.xml", "<c/>", "application/x-c+xml");
  const auto xml = package.Types().ToXml();
  EXPECT_EQ(xml.find("/media/b.png"), std::string::npos);
  EXPECT_NE(xml.find(R"(PartName="/doc/c.xml" ContentType="application/x-c+xml")"), std::string::npos);
  EXPECT_EQ(package.FreePartName("/media/", ".png"), "/media/1.png");
  package.SetPart("/media/image1.png", "1", "image/png");
  EXPECT_EQ(package.FreePartName("/media/image", ".PNG"), "/media/image2.PNG");
}

struct DamagedCase {
  const char* label;
  std::vector<ZipEntry> entries;
  const char* named;
};

class DamagedPackages : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedPackages, ThrowNamingThePart)
{
  try {
    ReadEntries(GetParam().entries);
    FAIL() << "read";
  } catch (const PackageError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().named), std::string::npos) << error.what();
  }
}

std::vector<ZipEntry> With(std::vector<ZipEntry> entries, ZipEntry extra)
{
  entries.push_back(std::move(extra));
  return entries;
}

INSTANTIATE_TEST_SUITE_P(
    Package, DamagedPackages,
    testing::Values(DamagedCase{"NoContentTypes", {{"doc/main.xml", "<main/>"}}, "[Content_Types].xml"},
                    DamagedCase{"BadContentTypes", {{"[Content_Types].xml", "<Types"}}, "[Content_Types].xml"},
                    DamagedCase{"BadRelationships", With(SmallPackage(), {"x/_rels/y.xml.rels", "<R"}),
                                "/x/_rels/y.xml.rels"},
                    DamagedCase{"ClimbingEntry", With(SmallPackage(), {"../evil.xml", "x"}), "../evil.xml"},
                    DamagedCase{"SameNameOtherCase", With(SmallPackage(), {"DOC/MAIN.XML", "x"}), "DOC/MAIN.XML"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Package, BytesThatAreNoZipThrow)
{
  const std::string text = "not a zip at all";
  EXPECT_THROW(Package::Read({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}), PackageError);
}

TEST(Package, LimitsAreCheckedBeforeInflating)
{
  const auto bytes = WriteZipEntries({{"a", std::string(4096, 'a')}, {"b", "b"}, {"c", "c"}});
  EXPECT_THROW(ReadZipEntries(bytes, ZipLimits{.maxEntries = 2}), PackageError);
  EXPECT_THROW(ReadZipEntries(bytes, ZipLimits{.maxEntryBytes = 4095}), PackageError);
  EXPECT_THROW(ReadZipEntries(bytes, ZipLimits{.maxTotalBytes = 4097}), PackageError);
  EXPECT_EQ(ReadZipEntries(bytes, ZipLimits{.maxEntries = 3, .maxEntryBytes = 4096, .maxTotalBytes = 4098}).size(), 3u);
}

TEST(Package, SaveReplacesTheTargetAndLeavesNoTemporaryFile)
{
  TempFolder folder;
  const auto target = folder.Path() / "deck.pptx";
  WriteWholeFile(target, "old");
  const auto package = ReadEntries(SmallPackage());
  package.Save(target);
  EXPECT_EQ(Package::Load(target).Part("/doc/main.xml"), "<main/>");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

TEST(Package, AFailedRenameClosesEachDescriptorOnce)
{
  TempFolder folder;
  const auto target = folder.Path() / "deck.pptx";
  std::filesystem::create_directory(target);
  std::vector<int> closedUnopened;
  t_closedUnopened = &closedUnopened;
  EXPECT_THROW(ReadEntries(SmallPackage()).Save(target), PackageError);
  t_closedUnopened = nullptr;
  EXPECT_EQ(closedUnopened, std::vector<int>{});
}

// A save killed once its file beside the target is written, before the rename, leaves the target as
// it was; the next save of the target leaves nothing else beside it.
TEST(Package, TheNextSaveSweepsWhatAKilledSaveLeft)
{
  TempFolder folder;
  const auto target = folder.Path() / "deck.pptx";
  WriteWholeFile(target, "old");
  const auto package = ReadEntries(SmallPackage());
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    g_killAtSync = true;
    package.Save(target);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadWholeFile(target), "old");
  EXPECT_EQ(FolderEntries(folder.Path()).size(), 2u) << "the killed save's file beside the target";
  package.Save(target);
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"deck.pptx"});
  EXPECT_EQ(Package::Load(target).Part("/doc/main.xml"), "<main/>");
}

// The small package with "media/big.bin" of `reached` zero bytes, which the main part refers to, and
// parts of `unreached` zero bytes that nothing reaches ("media/unused1.bin" …).
std::vector<std::uint8_t> PackageWithLargeParts(std::size_t reached, std::size_t unreached, int unused)
{
  std::vector<ZipEntry> entries = SmallPackage();
  std::string relationships = kMainRels;
  relationships.insert(relationships.find("</Relationships>"),
                       R"(<Relationship Id="rId3" Type="urn:big" Target="../media/big.bin"/>)");
  entries[3].bytes = relationships;
  entries.push_back({"media/big.bin", std::string(reached, '\0')});
  for (int part = 1; part <= unused; ++part)
    entries.push_back({"media/unused" + std::to_string(part) + ".bin", std::string(unreached, '\0')});
  return WriteZipEntries(entries);
}

// The most memory the process has held, in bytes.
std::uint64_t PeakMemory()
{
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:"))
      return std::stoull(line.substr(6)) * 1024;
  return 0;
}

// A few bytes on disk that inflate to far more: parts nothing reaches are checked but never held in
// memory, and a save leaves them out; the part that is reached is read when asked for.
TEST(Package, LargePartsNothingReachesAreNotInflatedIntoMemory)
{
  constexpr std::size_t kReached = 2u << 20;
  constexpr std::size_t kUnreached = 48u << 20;
  const std::vector<std::uint8_t> bytes = PackageWithLargeParts(kReached, kUnreached, 4);
  TempFolder folder;
  const auto target = folder.Path() / "deck.pptx";
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Its own process, so that the peak is this read's and save's alone.
    const std::uint64_t before = PeakMemory();
    try {
      const Package package = Package::Read(bytes);
      if (package.PartNames().size() != 8 || package.Part("/media/big.bin") != std::string(kReached, '\0'))
        ::_exit(3);
      package.Save(target);
    } catch (...) {
      ::_exit(4);
    }
    ::_exit(PeakMemory() - before < kUnreached ? 0 : 5);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: wrong parts, 4: failed, 5: the parts nothing reaches were held";
  const Package saved = Package::Load(target);
  EXPECT_EQ(saved.PartNames(), (std::vector<std::string>{"/doc/main.xml", "/media/a.png", "/media/big.bin"}));
  EXPECT_EQ(saved.Part("/media/big.bin").size(), kReached);
}

TEST(Package, ADamagedLargePartIsRefusedWhenThePackageIsRead)
{
  std::vector<std::uint8_t> bytes = PackageWithLargeParts(16, 4u << 20, 1);
  // The deflated zeros of the last entry: a byte changed in the middle of its data.
  const std::string name = "media/unused1.bin";
  const auto header = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
  ASSERT_NE(header, bytes.end());
  auto& changed = header[static_cast<std::ptrdiff_t>(name.size()) + 40];
  changed = static_cast<std::uint8_t>(changed ^ 0x55);
  EXPECT_THROW(Package::Read(bytes), PackageError);
}

TEST(Package, FailedSaveLeavesTheTargetAsItWas)
{
  TempFolder folder;
  // A folder in the target's place cannot be replaced by a file: the rename fails after writing.
  const auto target = folder.Path() / "deck.pptx";
  std::filesystem::create_directory(target);
  WriteWholeFile(target / "inside", "kept");
  EXPECT_THROW(ReadEntries(SmallPackage()).Save(target), PackageError);
  EXPECT_EQ(ReadWholeFile(target / "inside"), "kept");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
  EXPECT_THROW(ReadEntries(SmallPackage()).Save(folder.Path() / "missing" / "deck.pptx"), PackageError);
}

}  // namespace
}  // namespace office
