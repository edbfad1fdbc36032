// cfb-dump FILE [--clsid]       one line per element in directory tree order: d|f, size, path
// cfb-dump FILE --cat PATH      one stream's bytes to standard output
// cfb-dump --create OUT DIR     a compound file of DIR: subfolders become storages, files streams
// Exit status 0 on success, 1 with a one-line reason on failure, 2 on a usage error.

#include "storage/PartFile.h"
#include "storage/Storage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using storage::Status;

namespace {

// One mebibyte, the most that Cat and AddFolder move in a single read or write.
constexpr std::size_t kChunk = 1 << 20;

// Carries a reason up to main, which prints it and returns 1; unwinding destroys the open storages
// and streams on the way.
struct Failure {
  std::string reason;
};

// Turns a failed status into a Failure reading "what: status text", so the code after a call
// wrapped in Check runs only when that call succeeded.
void Check(Status status, const std::string& what)
{
  if (!storage::Succeeded(status))
    throw Failure{what + ": " + storage::StatusText(status)};
}

std::unique_ptr<storage::Storage> OpenForReading(const std::string& file)
{
  std::unique_ptr<storage::Storage> root;
  Check(storage::Storage::Open(file, {storage::Access::Read, storage::Share::DenyWrite, false}, root), file);
  return root;
}

// Walks depth first: a storage's own line comes before those of its children, which keep the order
// Enumerate gives them. The path is "/" for the root and otherwise has no trailing slash.
void List(storage::Storage& storage, const std::string& path, bool withClsid)
{
  std::vector<storage::ElementStat> children;
  Check(storage.Enumerate(children), path);
  for (const storage::ElementStat& child : children) {
    // The root's path already ends in a slash: "/" and "Alpha" give "/Alpha", while "/Alpha" and
    // "one" give "/Alpha/one".
    const std::string childPath = (path == "/" ? "/" : path + "/") + child.name;
    if (child.type == storage::ElementType::Stream) {
      std::cout << "f " << child.size << ' ' << childPath << '\n';
      continue;
    }
    std::cout << "d 0 " << childPath;
    if (withClsid)
      std::cout << ' ' << child.clsid.ToString();
    std::cout << '\n';
    std::unique_ptr<storage::Storage> sub;
    Check(storage.OpenStorage(child.name, storage::Access::Read, sub), childPath);
    List(*sub, childPath, withClsid);
  }
}

int Dump(const std::string& file, bool withClsid)
{
  auto root = OpenForReading(file);
  // List prints only children, so the root's line is written here from its own Stat.
  storage::ElementStat stat;
  Check(root->Stat(stat), file);
  std::cout << "d 0 /";
  if (withClsid)
    std::cout << ' ' << stat.clsid.ToString();
  std::cout << '\n';
  List(*root, "/", withClsid);
  return 0;
}

int Cat(const std::string& file, const std::string& path)
{
  std::unique_ptr<storage::Storage> storage = OpenForReading(file);
  std::vector<std::string> parts;
  // Empty pieces are dropped, so "/Folder/Inner" and "Folder/Inner" both give Folder and Inner.
  // After the last slash, slash becomes path.size() and at moves one past it, which ends the loop.
  for (std::size_t at = 0; at <= path.size();) {
    const std::size_t slash = std::min(path.find('/', at), path.size());
    if (slash > at)
      parts.push_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  // Reached for an empty path or one made of slashes alone; parts.back() below needs at least one
  // part.
  if (parts.empty())
    throw Failure{path + ": not a stream"};
  // Every part but the last names a storage. Each step lets go of the parent once the child is
  // open, so a child must stay usable without its parent's object.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    std::unique_ptr<storage::Storage> sub;
    Check(storage->OpenStorage(parts[i], storage::Access::Read, sub), path);
    storage = std::move(sub);
  }
  std::unique_ptr<storage::Stream> stream;
  Check(storage->OpenStream(parts.back(), storage::Access::Read, stream), path);
  std::vector<char> chunk(kChunk);
  for (;;) {
    std::size_t read = 0;
    Check(stream->Read(chunk.data(), chunk.size(), &read), path);
    // A successful read of zero bytes marks the end of the stream; a shorter read than asked for
    // does not.
    if (read == 0)
      break;
    std::cout.write(chunk.data(), static_cast<std::streamsize>(read));
  }
  // Flushed before the stream is tested, so a write error that surfaces only now still gives
  // status 1.
  std::cout.flush();
  return std::cout ? 0 : 1;
}

// The files being written (the output and the part file it is built in) are left out when they lie inside
// the folder being added.
void AddFolder(storage::Storage& storage, const fs::path& folder, const std::vector<fs::path>& written)
{
  // A directory iterator promises no order; sorting by path makes the elements be created in the
  // same order on each run over the same folder.
  std::vector<fs::directory_entry> entries{fs::directory_iterator(folder), fs::directory_iterator()};
  std::sort(entries.begin(), entries.end());
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    const std::string shown = entry.path().string();
    // equivalent compares the files themselves and not the spelling of their paths, so a relative
    // OUT still matches. If the comparison fails it returns false and the entry is kept.
    if (std::any_of(written.begin(), written.end(), [&](const fs::path& file) {
          std::error_code different;
          return fs::equivalent(entry.path(), file, different);
        }))
      continue;
    // A link to a folder is not entered, so a cycle of links cannot recurse forever; it ends in
    // the skipped branch. is_regular_file follows links, so a link to a file is stored as that
    // file's bytes.
    if (entry.is_directory() && !entry.is_symlink()) {
      std::unique_ptr<storage::Storage> sub;
      Check(storage.CreateStorage(name, storage::CreateDisposition::FailIfExists, sub), shown);
      AddFolder(*sub, entry.path(), written);
    } else if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      if (!in)
        throw Failure{shown + ": cannot be read"};
      std::unique_ptr<storage::Stream> stream;
      Check(storage.CreateStream(name, storage::CreateDisposition::FailIfExists, stream), shown);
      std::vector<char> chunk(kChunk);
      // The last, short read fails but still delivers bytes: for 5000 bytes the first read fails
      // with gcount 5000, which is written, and the next has gcount 0. An empty file leaves an
      // empty stream.
      while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
        Check(stream->Write(chunk.data(), static_cast<std::size_t>(in.gcount())), shown);
      if (in.bad())
        throw Failure{shown + ": cannot be read"};
    } else {
      // Skipping is only reported; it does not change the exit status.
      std::cerr << "cfb-dump: " << shown << ": skipped (neither a file nor a folder)\n";
    }
  }
}

int Create(const std::string& out, const std::string& folder)
{
  if (!fs::is_directory(folder))
    throw Failure{folder + ": not a folder"};
  // Built beside the old file and moved over it once whole: a kill midway leaves the old file.
  storage::PartFile target(out);
  std::unique_ptr<storage::Storage> root;
  Check(target.CreateStorage(true, root), out);
  AddFolder(*root, folder, {out, target.WritePath()});
  // The tree is committed into the part file before the part file is committed as OUT. A Failure
  // thrown earlier skips both commits.
  Check(root->Commit(), out);
  Check(target.Commit(), out);
  return 0;
}

int Usage()
{
  std::cerr << "usage: cfb-dump FILE [--clsid]\n"
               "       cfb-dump FILE --cat PATH\n"
               "       cfb-dump --create OUT DIR\n";
  return 2;
}

}  // namespace

// Tells the modes apart by argument count and position. Because --create is tested first,
// "--create --cat DIR" writes a file named --cat.
int main(int argc, char** argv)
{
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 3 && args[0] == "--create")
      return Create(args[1], args[2]);
    // A lone argument starting with two dashes is taken for an option and gets the usage text, not
    // a failed open.
    if (args.size() == 1 && args[0].rfind("--", 0) != 0)
      return Dump(args[0], false);
    if (args.size() == 2 && args[1] == "--clsid")
      return Dump(args[0], true);
    if (args.size() == 3 && args[1] == "--cat")
      return Cat(args[0], args[2]);
    return Usage();
  } catch (const Failure& failure) {
    std::cerr << "cfb-dump: " << failure.reason << '\n';
  } catch (const fs::filesystem_error& error) {
    std::cerr << "cfb-dump: " << error.what() << '\n';
  }
  return 1;
}
