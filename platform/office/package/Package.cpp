/*
 * Holds an Office package in memory: Read splits a ZIP archive into content types, relationships
 * keyed by their source part, and the remaining parts, and Write puts them together again. Big
 * parts stay compressed beside a copy of the archive until Part asks for them, so a part sits in
 * either m_parts or m_packed, and m_lowerNames lists both in lower case. The relationships form a
 * graph starting at "/"; Write stores just the parts reachable in it, and Problems checks the same
 * ones. Save builds the whole archive before it touches the disk.
 */
#include "office/package/Package.h"

#include "office/package/PackageError.h"
#include "office/package/PartNames.h"
#include "storage/PartFile.h"
#include "storage/Status.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

namespace office {
namespace {

const std::string kContentTypesEntry = "[Content_Types].xml";
// Parts of this size or more stay packed until asked for.
constexpr std::uint64_t kPackedPartBytes = 1u << 20;

std::string Lower(std::string text)
{
  // The unsigned char matters: passing tolower a negative char, as bytes above 127 can be, is
  // undefined.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The source part of a relationships part ("/ppt/_rels/presentation.xml.rels" belongs to
// "/ppt/presentation.xml"); empty for a part that is no relationships part.
std::string SourceOfRelationshipsPart(const std::string& part)
{
  const auto marker = part.rfind("/_rels/");
  if (marker == std::string::npos || !part.ends_with(".rels") || part.find('/', marker + 7) != std::string::npos)
    return {};
  const std::string folder = part.substr(0, marker);
  // 7 is the length of "/_rels/" and 5 that of ".rels". For "/ppt/_rels/presentation.xml.rels" the
  // folder is "/ppt" and the name "presentation.xml".
  const std::string name = part.substr(marker + 7, part.size() - marker - 7 - 5);
  // "/_rels/.rels" leaves folder and name empty and belongs to the package itself, "/". An empty
  // name under another folder has no source, so such a part counts as an ordinary one.
  return name.empty() ? (folder.empty() ? "/" : std::string{}) : folder + "/" + name;
}

// 0, or the errno of the write that failed.
int WriteAll(int descriptor, const std::vector<std::uint8_t>& bytes)
{
  // A write may take fewer bytes than offered, so the loop goes on from where it stopped. An
  // interrupted call is repeated, and a count of 0 is reported as EIO because retrying it could
  // loop forever.
  std::size_t written = 0;
  while (written < bytes.size()) {
    const auto count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR)
      continue;
    if (count < 0)
      return errno;
    if (count == 0)
      return EIO;
    written += static_cast<std::size_t>(count);
  }
  return 0;
}

}  // namespace

Package Package::Read(std::span<const std::uint8_t> bytes, const ZipLimits& limits)
{
  Package package;
  bool typed = false;
  std::set<std::string> seen;
  ZipContents contents = ReadZipContents(bytes, limits, kPackedPartBytes);
  // The packed entries must be handled first, because this loop may add to contents.entries, which
  // the loop below parses.
  for (PackedZipEntry& packed : contents.packed) {
    // The package's own parts are read now, whatever their size.
    if (packed.name == kContentTypesEntry || !SourceOfRelationshipsPart(PartNameOfEntry(packed.name)).empty()) {
      // The name is not put into seen here: the loop below does that, and a second insert would
      // report the entry as a duplicate.
      contents.entries.push_back({packed.name, InflateZipEntry(bytes, packed)});
      continue;
    }
    const std::string part = PartNameOfEntry(packed.name);
    if (!seen.insert(Lower(packed.name)).second)
      throw PackageError("The package holds the entry \"" + packed.name + "\" twice.");
    package.m_packed[part] = std::move(packed);
    package.m_lowerNames.insert(Lower(part));
  }
  // The packed entries are inflated later, when the caller's bytes may be gone, so the package
  // keeps its own copy of the archive. Without packed entries none is made.
  if (!package.m_packed.empty())
    package.m_archive = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
  for (auto& entry : contents.entries) {
    // Part names are equal regardless of case: two such entries would make one part ambiguous.
    if (!seen.insert(Lower(entry.name)).second)
      throw PackageError("The package holds the entry \"" + entry.name + "\" twice.");
    if (entry.name == kContentTypesEntry) {
      package.m_types = ContentTypes::Parse(entry.bytes);
      typed = true;
      continue;
    }
    const std::string part = PartNameOfEntry(entry.name);
    // Relationships parts are kept parsed and outside m_parts, so PartNames does not list them and
    // Write generates them anew.
    if (const auto source = SourceOfRelationshipsPart(part); !source.empty())
      package.m_relationships[source] = Relationships::Parse(entry.bytes, part);
    else {
      package.m_parts[part] = std::move(entry.bytes);
      package.m_lowerNames.insert(Lower(part));
    }
  }
  // This can be checked only after the loop, since the entry may stand anywhere in the archive.
  if (!typed)
    throw PackageError("The package has no part \"/[Content_Types].xml\".");
  return package;
}

Package Package::Load(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw PackageError("The file \"" + path.string() + "\" cannot be opened.");
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    return Read(bytes);
  } catch (const PackageError& error) {
    // Read sees just bytes, so the path is added to its message here.
    throw PackageError(path.string() + ": " + error.what());
  }
}

std::vector<std::uint8_t> Package::Write() const
{
  // The content types go first in the archive, but their text is filled in later, once the
  // overrides of parts that are not written have been dropped. That happens on a copy, so the
  // package's own types stay as they are.
  std::vector<ZipEntry> entries{{kContentTypesEntry, {}}};
  ContentTypes types = m_types;
  // The binary search below needs this list sorted, which ReachableParts gives by collecting into
  // a set.
  const auto reachable = ReachableParts();
  for (const auto& part : PartNames())
    if (!std::ranges::binary_search(reachable, part))
      types.RemoveOverride(part);
  entries.front().bytes = types.ToXml();
  // The package's relationships next, then each part followed by its own.
  entries.push_back({"_rels/.rels", RelationshipsOf("/").ToXml()});
  for (const auto& part : reachable) {
    // Part unpacks a part that is still compressed, so writing leaves the reachable parts unpacked
    // in memory.
    entries.push_back({EntryOfPartName(part), Part(part)});
    if (const auto& relationships = RelationshipsOf(part); !relationships.Empty())
      entries.push_back({EntryOfPartName(RelationshipsPartOf(part)), relationships.ToXml()});
  }
  return WriteZipEntries(entries);
}

void Package::Save(const std::filesystem::path& path) const
{
  // Done before the part file exists, so an error while building the archive leaves the target as
  // it was.
  const auto bytes = Write();
  const auto failure = [&path](const std::string& why) {
    return PackageError("The file \"" + path.string() + "\" cannot be written: " + why);
  };
  // A part file beside the target, moved over it once written and on disk; it also sweeps the part
  // files of the target that killed saves left behind.
  storage::PartFile part(path);
  const int descriptor = ::open(part.WritePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0)
    throw failure(std::strerror(errno));
  const int writeError = WriteAll(descriptor, bytes);
  // The descriptor is closed even after a failed write, so it does not leak. An error from close
  // counts as well, since a file system may report a failed write that late; the write's own error
  // takes precedence.
  const int closeError = ::close(descriptor) == 0 ? 0 : errno;
  if (writeError != 0 || closeError != 0)
    throw failure(std::strerror(writeError != 0 ? writeError : closeError));
  if (const storage::Status committed = part.Commit(); !storage::Succeeded(committed))
    throw failure(storage::StatusText(committed));
}

// Although const, the first request for a packed part moves it from m_packed to m_parts. It is
// inflated before either map changes, so if that throws, the part is still there in packed form.
const std::string& Package::Part(const std::string& part) const
{
  if (const auto found = m_parts.find(part); found != m_parts.end())
    return found->second;
  const auto packed = m_packed.find(part);
  if (packed == m_packed.end())
    throw PackageError("The package has no part \"" + part + "\".");
  std::string bytes = InflateZipEntry(*m_archive, packed->second);
  m_packed.erase(packed);
  return m_parts[part] = std::move(bytes);
}

void Package::SetPart(const std::string& part, std::string bytes, const std::string& type)
{
  // A packed version left behind would make PartNames list the part twice.
  m_packed.erase(part);
  m_parts[part] = std::move(bytes);
  m_lowerNames.insert(Lower(part));
  // With the old override gone, TypeOf answers from the extension's default, and an override is
  // stored only where that default differs from the wanted type.
  m_types.RemoveOverride(part);
  if (m_types.TypeOf(part) != type)
    m_types.SetOverride(part, type);
}

// The part's own relationships go with it, but those of other parts that point to it stay;
// Problems reports them when their source is reachable.
void Package::RemovePart(const std::string& part)
{
  m_parts.erase(part);
  m_packed.erase(part);
  m_lowerNames.erase(Lower(part));
  // A number below a stem's next free one may be free now.
  m_nextFree.clear();
  m_relationships.erase(part);
  m_types.RemoveOverride(part);
}

std::vector<std::string> Package::PartNames() const
{
  std::vector<std::string> names;
  for (const auto& [part, bytes] : m_parts)
    names.push_back(part);
  for (const auto& [part, packed] : m_packed)
    names.push_back(part);
  std::ranges::sort(names);
  return names;
}

std::string Package::FreePartName(const std::string& stem, const std::string& extension) const
{
  // Numbers below the stem's remembered one name parts: a presentation copying a slide thousands of times
  // asks for each copy's names without going over the numbers the earlier copies took.
  unsigned& number = m_nextFree.try_emplace(Lower(stem) + '\n' + Lower(extension), 1).first->second;
  // number refers to the stored value, so the numbers skipped here stay skipped in the next call.
  // With slide1 and slide2 taken, the result ends in 3 and 3 is remembered. The name is not
  // reserved: until a part takes it, asking again gives the same one.
  for (;; ++number)
    if (const auto name = stem + std::to_string(number) + extension; !m_lowerNames.contains(Lower(name)))
      return name;
}

const Relationships& Package::RelationshipsOf(const std::string& source) const
{
  // One shared empty object lets the method return a reference for a source without relationships,
  // without adding an entry for it.
  static const Relationships none;
  const auto found = m_relationships.find(source);
  return found == m_relationships.end() ? none : found->second;
}

std::string Package::TargetOf(const std::string& source, const std::string& id) const
{
  const auto* relationship = RelationshipsOf(source).Find(id);
  if (!relationship || relationship->external)
    return {};
  try {
    return ResolveTarget(source, relationship->target);
  } catch (const PackageError&) {
    // A target that cannot be resolved gives the same empty result as an unknown id or an external
    // one, so a damaged relationship does not stop ReachableParts or Problems.
    return {};
  }
}

std::vector<std::string> Package::ReachableParts() const
{
  std::set<std::string> reached;
  std::deque<std::string> pending{"/"};
  while (!pending.empty()) {
    const auto source = pending.front();
    pending.pop_front();
    for (const auto& relationship : RelationshipsOf(source).All()) {
      const auto target = TargetOf(source, relationship.id);
      // A part is queued only the first time it is reached, so parts that point at each other do
      // not keep the walk going.
      if (Has(target) && reached.insert(target).second)
        pending.push_back(target);
    }
  }
  return {reached.begin(), reached.end()};
}

std::vector<std::string> Package::Problems() const
{
  std::vector<std::string> problems;
  // Parts that nothing reachable points to are not checked, as Write leaves them out.
  std::vector<std::string> sources{"/"};
  const auto reachable = ReachableParts();
  sources.insert(sources.end(), reachable.begin(), reachable.end());
  for (const auto& source : sources) {
    for (const auto& relationship : RelationshipsOf(source).All()) {
      if (relationship.external)
        continue;
      if (const auto target = TargetOf(source, relationship.id); !Has(target))
        problems.push_back("The relationship " + relationship.id + " of \"" + source + "\" names no part (\"" +
                           relationship.target + "\").");
    }
    // "/" stands for the package itself, which has no content type.
    if (source != "/" && m_types.TypeOf(source).empty())
      problems.push_back("The part \"" + source + "\" has no content type.");
  }
  return problems;
}

}  // namespace office
