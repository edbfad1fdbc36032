/*
 * Runs a small Python script over a compound file and returns its printed lines. The two public
 * functions differ only in the script they hand to RunScript, which goes through files in a
 * temporary folder because std::system gives back a status but no output.
 */
#include "OlefileListing.h"

#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>

namespace {

constexpr const char* kListingScript = R"(
import sys, olefile
ole = olefile.OleFileIO(sys.argv[1])
for entry in ole.listdir(streams=True, storages=True):
    path = "/".join(entry)
    if ole.get_type(path) == olefile.STGTY_STORAGE:
        print("d", path)
    else:
        head = ole.openstream(path).read()[:12]
        print("f", path, ole.get_size(path), " ".join("%02X" % b for b in head))
)";

constexpr const char* kClassScript = R"(
import sys, olefile
ole = olefile.OleFileIO(sys.argv[1])
for entry in ole.listdir(streams=False, storages=True):
    path = "/".join(entry)
    print(path, ole.getclsid(path))
)";

std::vector<std::string> RunScript(const char* script, const std::filesystem::path& file)
{
  const TempFolder folder;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before the interpreter opens it.
  std::ofstream(folder / "list.py") << script;
  // The system interpreter carries the Debian olefile package; a user's own python may not.
  const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const std::string command = python + " '" + (folder / "list.py").string() + "' '" + file.string() + "' > '" +
                              (folder / "listing.txt").string() + "'";
  // A missing interpreter or module ends here just like an unreadable file, so callers can't tell
  // these apart from an empty listing.
  if (std::system(command.c_str()) != 0)
    return {};
  std::vector<std::string> lines;
  std::ifstream listing(folder / "listing.txt");
  for (std::string line; std::getline(listing, line);)
    lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<std::string> OlefileListing(const std::filesystem::path& file)
{
  return RunScript(kListingScript, file);
}

std::vector<std::string> OlefileClasses(const std::filesystem::path& file)
{
  return RunScript(kClassScript, file);
}
