// Files written here, read by an independent implementation (python3-olefile).

#include "StorageTestSupport.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace storage::test {
namespace {

// Prints one line per element ("d PATH CLSID" or "f PATH SIZE INDEX") and writes each stream's bytes
// to OUT/INDEX; the root's class id comes last.
constexpr const char* kReader = R"(
import os, sys, olefile
ole = olefile.OleFileIO(sys.argv[1])
for n, entry in enumerate(ole.listdir(streams=True, storages=True)):
    path = "/".join(entry)
    if ole.get_type(path) == olefile.STGTY_STORAGE:
        print("d", path, ole.getclsid(path) or "-")
    else:
        with open(os.path.join(sys.argv[2], str(n)), "wb") as out:
            out.write(ole.openstream(path).read())
        print("f", path, ole.get_size(path), n)
print("root", ole.root.clsid or "-")
)";

std::string Python()
{
  // The system interpreter carries the Debian olefile package; a user's own python may not.
  return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// Gives the form the reader script prints: a dash for a null id, otherwise the 38-character text
// without its two braces. The comparison is by exact text, so letter case matters too.
std::string OlefileClsid(const Clsid& clsid)
{
  if (clsid.IsNull())
    return "-";
  const std::string text = clsid.ToString();
  return text.substr(1, text.size() - 2);
}

TEST(IndependentReader, OlefileReadsWhatWeWrite)
{
  Clsid rootClsid = *Clsid::Parse("{00020906-0000-0000-C000-000000000046}");
  Clsid storageClsid = *Clsid::Parse("{8A3C1F52-77B0-4E19-9C3D-2B6F0A1D5E44}");
  // Parents come before their children and siblings run shorter name first, so the same list
  // serves for building and for the ordered comparison at the end. Names hold no spaces, because
  // the listing is split at whitespace.
  const std::vector<Element> tree = {
      {"Top", true, {}, storageClsid},
      {"Top/empty", false, {}, {}},
      {"Top/Middle", true, {}, {}},
      {"Top/Middle/Bottom", true, {}, {}},
      {"Top/Middle/Bottom/leaf", false, Pattern(1, 17), {}},
      {"large", false, Pattern(4, 10 * 1024 * 1024), {}},
      {"s4095", false, Pattern(2, 4095), {}},
      {"s4096", false, Pattern(3, 4096), {}},
  };
  TempFolder folder;
  const auto path = folder / "written.cfb";
  {
    // The inner scope closes the storage before the other program opens the file.
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Storage::Create(path, CreateDisposition::FailIfExists, ReadWrite(), root), Status::Ok);
    ASSERT_EQ(root->SetClass(rootClsid), Status::Ok);
    Build(*root, tree);
    ASSERT_EQ(root->Commit(), Status::Ok);
  }
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before it is run.
  std::ofstream(folder / "reader.py") << kReader;
  const std::string command = Python() + " '" + (folder / "reader.py").string() + "' '" + path.string() + "' '" +
                              folder.Path().string() + "' > '" + (folder / "listing.txt").string() + "'";
  // A non-zero exit, for example when the olefile import fails, stops the test here, since there
  // would be no usable listing to compare.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::map<std::string, std::string> listed;  // path -> line without the index
  std::map<std::string, std::vector<std::uint8_t>> bytes;
  std::ifstream listing(folder / "listing.txt");
  std::string rootLine;
  for (std::string line; std::getline(listing, line);) {
    std::istringstream fields(line);
    std::string kind, name, value, index;
    // Lines differ in length: a folder has no index, which stays empty, and the root line has only
    // two fields, so its class id lands in name.
    fields >> kind >> name >> value >> index;
    if (kind == "root") {
      rootLine = name;
      continue;
    }
    listed[name] = kind + " " + value;
    if (kind == "f")
      bytes[name] = ReadFile(folder / index);
  }
  EXPECT_EQ(rootLine, OlefileClsid(rootClsid));
  // Checked before the loop, because operator[] adds an entry for a path that is not listed. With
  // equal counts, a lookup for every expected path also rules out extra elements.
  ASSERT_EQ(listed.size(), tree.size());
  for (const Element& element : tree) {
    // A folder's line carries its class id and a stream's its size, so s4095 must read "f 4095"
    // and Top/Middle, which has no id, "d -".
    const std::string expected =
        element.storage ? "d " + OlefileClsid(element.clsid) : "f " + std::to_string(element.bytes.size());
    EXPECT_EQ(listed[element.path], expected) << element.path;
    if (!element.storage) {
      // Compared as a plain truth value, so a mismatch in the 10 MiB stream reports its path and
      // not the contents.
      EXPECT_TRUE(bytes[element.path] == element.bytes) << element.path;
    }
  }

  // The same file is then read back by the library itself, so writer and reader are checked
  // against the tree as well as against olefile.
  std::unique_ptr<Storage> root;
  ASSERT_EQ(Storage::Open(path, ReadOnly(), root), Status::Ok);
  ExpectSameTree(ReadTree(*root), tree);
}

}  // namespace
}  // namespace storage::test
