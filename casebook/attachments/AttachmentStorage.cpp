/*
 * Finds attachments in an "Attachments" storage by class identifier and makes element names for
 * new ones. The lookups parse GUID text into an identifier before comparing, so letter case plays
 * no part and text that does not parse matches nothing. Names are built from a file path in pieces
 * cut by UTF-16 length, then tried against the two callbacks of the caller, one after the other.
 * Nothing here keeps state or writes to a storage.
 */
#include "casebook/attachments/AttachmentStorage.h"

#include "afx/TextUtil.h"
#include "casebook/storage/StorageHelpers.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// With the dot and the extension a plain name has at most 25 + 1 + 4 = 30 units, and a numbered
// one 20 + 5 + 1 + 4 = 30. Raising one of these limits can break the 31 that a compound file
// allows.
constexpr std::size_t kTitleChars = 25;
constexpr std::size_t kNumberedTitleChars = 20;
constexpr std::size_t kExtensionChars = 4;
constexpr int kNumberedNames = 1000;

std::optional<storage::Clsid> ParseGuid(const std::string& text)
{
  return storage::Clsid::Parse(text);
}

// The text cut after `units` UTF-16 code units, never inside a character: the compound file counts
// names in UTF-16 units.
std::string CutToUtf16Units(const std::string& text, std::size_t units)
{
  std::size_t used = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Bytes of this UTF-8 sequence and the UTF-16 units of its character.
    const std::size_t bytes = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const std::size_t cost = bytes == 4 ? 2 : 1;
    // A character is taken whole or not at all. With 4 units, "ab" and two four-byte characters
    // cost 1 + 1 + 2 = 4, and the second four-byte character is left out.
    if (used + cost > units)
      break;
    used += cost;
    // A sequence broken off at the end of the text would otherwise move the index past the size.
    i = std::min(text.size(), i + bytes);
  }
  return text.substr(0, i);
}

}  // namespace

// Two equal texts that are no GUIDs still give false.
bool SameGuidText(const std::string& a, const std::string& b)
{
  const auto left = ParseGuid(a);
  const auto right = ParseGuid(b);
  return left && right && *left == *right;
}

// Reads the identifiers from the enumeration without opening a sub-storage. The first match wins,
// and `name` is left as it was when the result is false.
bool FindAttachmentByGuid(const std::string& guid, storage::Storage& attachments, std::string& name)
{
  const auto wanted = ParseGuid(guid);
  if (!wanted)
    return false;
  std::vector<storage::ElementStat> elements;
  if (!storage::Succeeded(attachments.Enumerate(elements)))
    return false;
  for (const storage::ElementStat& element : elements)
    if (element.type == storage::ElementType::Storage && element.clsid == *wanted) {
      name = element.name;
      return true;
    }
  return false;
}

bool GetAttachmentGuid(storage::Storage& storage, const std::string& name, std::string& guid)
{
  std::unique_ptr<storage::Storage> child;
  if (!storage::Succeeded(storage.OpenStorage(name, storage::Access::Read, child)))
    return false;
  storage::ElementStat stat;
  if (!storage::Succeeded(child->Stat(stat)))
    return false;
  // ToString gives "{...}" in upper case.
  const std::string text = stat.clsid.ToString();
  guid = TextUtil::ToLower(text.substr(1, text.size() - 2));
  return true;
}

std::optional<std::string> MakeAttachmentElementName(const std::string& path,
                                                     const std::function<bool(const std::string&)>& takenInSaved,
                                                     const std::function<bool(const std::string&)>& takenInTemporary)
{
  const std::size_t slash = path.find_last_of("/\\");
  const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
  // The last dot divides the name: "archive.tar.gz" has the title "archive.tar" and the extension
  // ".gz".
  const std::size_t dot = fileName.rfind('.');
  const std::string title = dot == std::string::npos ? fileName : fileName.substr(0, dot);
  const std::string extension =
      dot == std::string::npos ? std::string() : "." + CutToUtf16Units(fileName.substr(dot + 1), kExtensionChars);
  const auto finish = [](std::string name) {
    std::replace(name.begin(), name.end(), '!', '.');
    return name;
  };
  const auto numbered = [&](int counter) {
    char number[8];
    std::snprintf(number, sizeof number, "_%04d", counter);
    return finish(CutToUtf16Units(title, kNumberedTitleChars) + number + extension);
  };
  std::string name = finish(CutToUtf16Units(title, kTitleChars) + extension);
  int counter = 0;
  for (const auto* taken : {&takenInSaved, &takenInTemporary})
    while (*taken && (*taken)(name)) {
      // The counter is shared by both callbacks, so numbers used up for the first are not tried
      // again for the second. An empty callback is passed over.
      if (counter == kNumberedNames)
        return std::nullopt;
      name = numbered(counter++);
    }
  return name;
}
