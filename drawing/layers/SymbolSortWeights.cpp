/*
 * Numbers the XML metadata files of a list of symbols so that their sort weights follow the list
 * order. Each name is turned into its metadata name, located inside the folder ignoring case,
 * loaded, given the next weight and saved. Refused names and failed saves are logged and the loop
 * goes on, so the result counts the files saved.
 */
#include "drawing/layers/SymbolSortWeights.h"

#include "afx/TextUtil.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/files/PlainFileName.h"
#include "markup/XmlCursor.h"

#include <filesystem>

namespace symbol_sort_weights {
constexpr char kLogSource[] = "drawing";
constexpr char kSignature[] = "int RewriteSymbolSortWeights(const std::string&, const std::vector<std::string>&)";

// The existing metadata file of the name in the folder, found ignoring case; empty when the name is
// no plain file name or the file found lies outside the folder.
std::filesystem::path MetadataFile(const std::filesystem::path& folder, const std::string& name)
{
  const std::filesystem::path file = FileInFolder(folder.string(), name);
  if (file.empty())
    return {};
  const std::filesystem::path resolved =
      std::filesystem::path(FileUtil::ResolvePathIgnoringCase(file.string())).lexically_normal();
  // The comparison is exact, so the folder must already be resolved and normalized in the same way
  // as the file.
  return resolved.parent_path() == folder ? resolved : std::filesystem::path();
}
}  // namespace symbol_sort_weights

std::string SymbolMetadataFileName(std::string fileName)
{
  TextUtil::Replace(fileName, ".kvds", ".xml");
  return fileName;
}

bool SetSymbolSortWeight(XmlCursor& xml, int weight)
{
  // Starting over makes the result independent of where the cursor stood. The chain stops at the
  // first step that fails.
  xml.Reset();
  return xml.FindNext() && xml.Enter() && xml.FindNext("SortWeight") && xml.SetData(std::to_string(weight));
}

int RewriteSymbolSortWeights(const std::string& folder, const std::vector<std::string>& fileNames)
{
  using namespace symbol_sort_weights;
  // Appending "x" and taking the parent removes a trailing slash: "a/b/" becomes "a/b", which
  // equals a file's parent path.
  const std::filesystem::path inside =
      std::filesystem::path(FileUtil::ResolvePathIgnoringCase(
                                (std::filesystem::path(folder) / "x").lexically_normal().parent_path().string()))
          .lexically_normal();
  int weight = 0;
  int written = 0;
  for (const std::string& fileName : fileNames) {
    const std::string name = SymbolMetadataFileName(fileName);
    const std::filesystem::path file = MetadataFile(inside, name);
    if (file.empty()) {
      LogStatement(kLogWarning, kSignature, kLogSource, __LINE__).Stream()
          << "Symbol metadata file name refused: " << name;
      continue;
    }
    XmlCursor xml;
    if (!xml.Load(file))
      continue;
    // The weight grows after a successful load, so skipped files leave no gap.
    weight += kSortWeightStep;
    SetSymbolSortWeight(xml, weight);
    if (xml.Save(file))
      ++written;
    else
      LogStatement(kLogWarning, kSignature, kLogSource, __LINE__).Stream()
          << "Symbol metadata file not written: " << file.string();
  }
  return written;
}
