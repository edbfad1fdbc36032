#pragma once
// A language resource library loaded from a file: typed lookups of its strings, layouts and images by
// number. Spans and views handed out point into the loaded library and stay valid while any shared
// pointer to it lives. Lookups are read-only and safe from any thread.

#include "reslib/ResourceKind.h"
#include "reslib/ResourceLibraryAbi.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The file does not load as a resource library, or a resource in it is malformed.
class ResourceLibraryError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A Get… lookup found no resource of that kind and number.
class ResourceNotFound : public std::runtime_error {
public:
  ResourceNotFound(ResourceKind kind, std::uint32_t number, const std::filesystem::path& library);
  ResourceKind Kind() const { return m_kind; }
  std::uint32_t Number() const { return m_number; }

private:
  ResourceKind m_kind;
  std::uint32_t m_number;
};

struct CursorResource {
  std::uint16_t hotSpotX = 0;
  std::uint16_t hotSpotY = 0;
  std::span<const std::uint8_t> png;
};

struct AcceleratorEntry {
  std::string key;  // as the toolkit writes it: "Ctrl+Shift+L", "F5", "Alt+Enter"
  std::uint32_t command = 0;
  bool operator==(const AcceleratorEntry&) const = default;
};

class ResourceLibrary {
public:
  // Loads the library at `path`, made absolute first so that the loader never searches its own
  // folders for a bare name. Throws ResourceLibraryError with the path and the loader's reason when the
  // file does not load or does not export the resource lookups.
  static std::shared_ptr<const ResourceLibrary> Open(const std::filesystem::path& path);

  ~ResourceLibrary();
  ResourceLibrary(const ResourceLibrary&) = delete;
  ResourceLibrary& operator=(const ResourceLibrary&) = delete;

  const std::filesystem::path& Path() const { return m_path; }

  // Lookups that answer nullopt when the library has no such resource.
  std::optional<std::span<const std::uint8_t>> Find(ResourceKind kind, std::uint32_t number) const;
  std::optional<std::string_view> FindString(std::uint32_t number) const;
  // Also throw ResourceLibraryError when the resource exists but is malformed.
  std::optional<CursorResource> FindCursor(std::uint32_t number) const;
  std::optional<std::vector<AcceleratorEntry>> FindAccelerators(std::uint32_t number) const;

  // The same lookups, throwing ResourceNotFound when the resource is absent.
  std::span<const std::uint8_t> Get(ResourceKind kind, std::uint32_t number) const;
  std::string_view GetString(std::uint32_t number) const;
  CursorResource GetCursor(std::uint32_t number) const;
  std::vector<AcceleratorEntry> GetAccelerators(std::uint32_t number) const;

private:
  ResourceLibrary(std::filesystem::path path, void* handle, FindResourceFunction find, LoadStringFunction loadString);

  std::filesystem::path m_path;
  void* m_handle;
  FindResourceFunction m_find;
  LoadStringFunction m_loadString;
};
