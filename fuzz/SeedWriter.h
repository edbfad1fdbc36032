#pragma once
// What the seed writer's families share: where the seeds go, and the ways of making their bytes with the
// project's own writers.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CArchive;

namespace storage {
class MemoryBuffer;
class Storage;
}  // namespace storage

namespace seeds {

// How deep the deeply nested XML seeds go: such documents were once accepted and written back with a
// tab a level, for seconds and gigabytes.
inline constexpr std::size_t kDeepXmlLevels = 20000;

// The folder the seeds go to, FOLDER/<harness>/<seed>.
void SetSeedFolder(const std::filesystem::path& folder);
const std::filesystem::path& SeedFolder();

// Writes the seed `name` of the harness; throws when it cannot.
void Put(const std::string& harness, const std::string& name, std::string_view bytes);
void Put(const std::string& harness, const std::string& name, const std::vector<std::uint8_t>& bytes);

// What `write` stores in an archive.
std::vector<std::uint8_t> Archived(const std::function<void(CArchive&)>& write);

// A new compound file in the buffer, open for writing.
std::unique_ptr<storage::Storage> NewCompoundFile(const std::shared_ptr<storage::MemoryBuffer>& buffer);

// The file a writer of a library leaves in a scratch folder of its own.
std::string WrittenLibraryFile(const std::string& fileName,
                               const std::function<void(const std::string& folder)>& write);

// A small picture (24 by 12 pixels of one grey) of the image type as the imaging library writes it.
std::string SmallPicture(int type);

// `open` nested `levels` deep around `inner`, each level closed by `close`.
std::string Nested(std::size_t levels, const std::string& open, const std::string& close, const std::string& inner);

}  // namespace seeds
