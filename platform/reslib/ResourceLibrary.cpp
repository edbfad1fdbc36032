/*
 * Maps a language's shared library and turns its two exported C lookups into typed results. Open
 * checks the file, loads it and resolves both symbols before an object exists, so the other
 * methods call the function pointers without testing them. Find and FindString report an absent
 * resource as nullopt; the cursor and accelerator decoders read the bytes that Find returns and
 * throw when these break the layout. The Get functions call their Find counterparts and turn
 * nullopt into ResourceNotFound. Accelerator entries are copies, while the other results point
 * into the mapped library, which the destructor releases.
 */
#include "reslib/ResourceLibrary.h"

#include "reslib/SharedLibraryFile.h"

#include <boost/algorithm/string/trim.hpp>
#include <charconv>
#include <dlfcn.h>
#include <sstream>

namespace {

std::string NotFoundText(ResourceKind kind, std::uint32_t number, const std::filesystem::path& library)
{
  std::ostringstream text;
  text << "Resource not found: " << ResourceKindName(kind) << ' ' << number << " in " << library.string();
  return text.str();
}

[[noreturn]] void ThrowMalformed(ResourceKind kind, std::uint32_t number, const std::filesystem::path& library,
                                 std::string_view why)
{
  std::ostringstream text;
  text << "Malformed " << ResourceKindName(kind) << ' ' << number << " in " << library.string() << ": " << why;
  throw ResourceLibraryError(text.str());
}

std::string LastLoaderError()
{
  // dlerror answers null when no error is pending, and a std::string cannot be made from null.
  // Reading the error also clears it, so this is called once, straight after the failure.
  const char* error = dlerror();
  return error ? error : "unknown reason";
}

}  // namespace

ResourceNotFound::ResourceNotFound(ResourceKind kind, std::uint32_t number, const std::filesystem::path& library)
    : std::runtime_error(NotFoundText(kind, number, library)), m_kind(kind), m_number(number)
{}

std::shared_ptr<const ResourceLibrary> ResourceLibrary::Open(const std::filesystem::path& path)
{
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // The message quotes the path as given, because the absolute one may be unusable here.
  if (error || path.empty())
    throw ResourceLibraryError("Cannot load resource library '" + path.string() + "': invalid path");

  // Has to run before dlopen, which does the mapping. An empty answer also covers files that
  // cannot be opened or are not ELF, so dlopen still gets to give its own reason for those.
  if (const std::string problem = SharedLibraryFileProblem(absolute); !problem.empty())
    throw ResourceLibraryError("Cannot load resource library '" + absolute.string() + "': " + problem);
  // RTLD_NOW makes an unresolved function fail the load here and not at a later lookup. RTLD_LOCAL
  // keeps the exported names out of the global scope, since every language's library exports the
  // same two.
  void* handle = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
    throw ResourceLibraryError("Cannot load resource library '" + absolute.string() + "': " + LastLoaderError());

  const auto find = reinterpret_cast<FindResourceFunction>(dlsym(handle, kFindResourceSymbol));
  const auto loadString = reinterpret_cast<LoadStringFunction>(dlsym(handle, kLoadStringSymbol));
  if (!find || !loadString) {
    // No object owns the handle yet, so it is closed by hand before the throw.
    dlclose(handle);
    throw ResourceLibraryError("Cannot load resource library '" + absolute.string() +
                               "': it does not export the resource lookups");
  }
  // The constructor is private, out of reach of std::make_shared, hence the plain new.
  return std::shared_ptr<const ResourceLibrary>(new ResourceLibrary(std::move(absolute), handle, find, loadString));
}

ResourceLibrary::ResourceLibrary(std::filesystem::path path, void* handle, FindResourceFunction find,
                                 LoadStringFunction loadString)
    : m_path(std::move(path)), m_handle(handle), m_find(find), m_loadString(loadString)
{}

ResourceLibrary::~ResourceLibrary()
{
  // dlopen counts its openings of one file, so this gives back just the one reference that this
  // object's Open took.
  dlclose(m_handle);
}

std::optional<std::span<const std::uint8_t>> ResourceLibrary::Find(ResourceKind kind, std::uint32_t number) const
{
  std::size_t size = 0;
  const unsigned char* data = m_find(static_cast<std::uint32_t>(kind), number, &size);
  // Only the pointer decides: a resource that exists with zero bytes comes back as an empty span,
  // not as nullopt.
  if (!data)
    return std::nullopt;
  return std::span<const std::uint8_t>(data, size);
}

std::optional<std::string_view> ResourceLibrary::FindString(std::uint32_t number) const
{
  std::size_t length = 0;
  const char* text = m_loadString(number, &length);
  if (!text)
    return std::nullopt;
  return std::string_view(text, length);
}

std::optional<CursorResource> ResourceLibrary::FindCursor(std::uint32_t number) const
{
  const auto bytes = Find(ResourceKind::Cursor, number);
  if (!bytes)
    return std::nullopt;
  // Exactly four bytes is refused too, as no image would follow the hot spot. Past this check the
  // four header bytes below can be read.
  if (bytes->size() <= kCursorHeaderSize)
    ThrowMalformed(ResourceKind::Cursor, number, m_path, "shorter than its hot spot and image");
  const std::span<const std::uint8_t> data = *bytes;
  CursorResource cursor;
  // Put together byte by byte, so the host's byte order and the data's alignment do not matter:
  // bytes 1, 2 give 1 + 2 * 256 = 513.
  cursor.hotSpotX = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
  cursor.hotSpotY = static_cast<std::uint16_t>(data[2] | (data[3] << 8));
  cursor.png = data.subspan(kCursorHeaderSize);
  return cursor;
}

std::optional<std::vector<AcceleratorEntry>> ResourceLibrary::FindAccelerators(std::uint32_t number) const
{
  const auto bytes = Find(ResourceKind::Accelerators, number);
  if (!bytes)
    return std::nullopt;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  std::vector<AcceleratorEntry> entries;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    const std::string_view line = text.substr(start, end - start);
    // Steps over the newline. For a last line without one, start becomes size + 1, which ends the
    // loop as well.
    start = end + 1;
    if (line.empty())
      continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos)
      ThrowMalformed(ResourceKind::Accelerators, number, m_path, "a line without a tab");
    AcceleratorEntry entry;
    // Only the key is trimmed. std::from_chars skips no white space, so a blank before the number
    // or a carriage return after it makes the line malformed.
    entry.key = boost::algorithm::trim_copy(std::string(line.substr(0, tab)));
    const std::string_view command = line.substr(tab + 1);
    const char* commandEnd = command.data() + command.size();
    const auto [parsedEnd, error] = std::from_chars(command.data(), commandEnd, entry.command);
    // The error code catches a missing number and one too large for 32 bits; the end pointer
    // catches trailing characters, as in "40022x".
    if (entry.key.empty() || error != std::errc() || parsedEnd != commandEnd)
      ThrowMalformed(ResourceKind::Accelerators, number, m_path, "a line that is not key<TAB>command");
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::span<const std::uint8_t> ResourceLibrary::Get(ResourceKind kind, std::uint32_t number) const
{
  if (auto bytes = Find(kind, number))
    return *bytes;
  throw ResourceNotFound(kind, number, m_path);
}

std::string_view ResourceLibrary::GetString(std::uint32_t number) const
{
  if (auto text = FindString(number))
    return *text;
  throw ResourceNotFound(ResourceKind::String, number, m_path);
}

CursorResource ResourceLibrary::GetCursor(std::uint32_t number) const
{
  // A malformed cursor throws ResourceLibraryError from inside FindCursor, so callers can meet
  // either exception, and neither type derives from the other.
  if (auto cursor = FindCursor(number))
    return *cursor;
  throw ResourceNotFound(ResourceKind::Cursor, number, m_path);
}

std::vector<AcceleratorEntry> ResourceLibrary::GetAccelerators(std::uint32_t number) const
{
  if (auto entries = FindAccelerators(number))
    return *entries;
  throw ResourceNotFound(ResourceKind::Accelerators, number, m_path);
}
