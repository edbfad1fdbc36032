#pragma once
// A binary archive over a CFile, loading or storing. The byte layout is the established one of the
// stored files: little-endian numbers; length-prefixed 8-bit strings (Windows-1252 on disk, UTF-8 in
// memory); counts of 16 bits with a 32-bit escape; and objects tagged with their class, so that an
// object written twice is written once and read back as one shared object.
//
// Object tags (16-bit unless escaped):
//   0x0000                  null pointer
//   0xFFFF                  a new class follows: schema (16-bit), name length (16-bit), name; then the object
//   0x8000 | n              an object of the class stored at index n follows
//   n (1 … 0x7FFE)          the object stored at index n again
//   0x7FFF + 32-bit value   index n ≥ 0x7FFF: n for an object, 0x80000000 | n for a class
// Classes and objects share one index sequence that starts at 1.
//
// Every failure raises CArchiveException; loading never trusts a length, count or index it reads.

#include "afx/CArchiveException.h"
#include "afx/CObject.h"
#include "afx/WinTypes.h"

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CFile;

class CArchive {
public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

  // `file` must outlive the archive. A loading archive reads ahead into its buffer; Close or Flush
  // moves the file back to just after the last byte the archive consumed. Loading needs a file whose
  // length is known (a disk or memory file, not a pipe), since every length read is checked against it.
  CArchive(CFile* file, UINT mode, UINT bufferSize = 4096);
  // Flushes a storing archive unless bNoFlushOnDelete was given; errors are then swallowed, so call
  // Close to see them.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsLoading() const { return m_loading; }
  bool IsStoring() const { return !m_loading; }
  CFile* GetFile() const { return m_file; }

  // Writes out a storing archive's buffer; gives back a loading archive's unread read-ahead.
  void Flush();
  // Flushes and detaches from the file; the archive is unusable afterwards.
  void Close();
  // Detaches without flushing.
  void Abort();

  // Raw bytes. Read returns fewer than asked only at the end of the data.
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count)
  {
    // Most writes are a few bytes the buffer has room for: they are copied here, without a call.
    if (count != 0 && m_file != nullptr && !m_loading && count <= m_buffer.size() - m_bufferPos) {
      std::memcpy(m_buffer.data() + m_bufferPos, buffer, count);
      m_bufferPos += count;
      return;
    }
    WriteThroughBuffer(buffer, count);
  }
  // Reads exactly `count` bytes or throws endOfFile.
  void ReadExact(void* buffer, std::size_t count)
  {
    // Most reads are a few bytes the read-ahead already holds: they are copied here, without a call.
    if (count != 0 && m_file != nullptr && m_loading && count <= m_bufferEnd - m_bufferPos) {
      std::memcpy(buffer, m_buffer.data() + m_bufferPos, count);
      m_bufferPos += count;
      return;
    }
    ReadExactFromFile(buffer, count);
  }

  // Bytes a loading archive can still read.
  ULONGLONG BytesRemaining() const;
  // Throws endOfFile unless at least `count` bytes remain. Readers call it before allocating for a
  // stored length or count.
  void RequireBytes(ULONGLONG count) const;

  // Counts: below 0xFFFF as 16 bits, else 0xFFFF and 32 bits (and 0xFFFFFFFF and 64 bits beyond).
  void WriteCount(ULONGLONG count);
  ULONGLONG ReadCount();

  // Strings: UTF-8 in memory, Windows-1252 on disk, after a length prefix. Reading also accepts
  // the UTF-16 form (0xFF 0xFFFE, then a prefix counting 16-bit units).
  void WriteCString(std::string_view text);
  std::string ReadCString();
  // Text lines: WriteString writes the text alone (Windows-1252, no prefix); ReadString reads up to
  // and past the next "\n" (dropping a "\r" before it) and returns false at the end of the data.
  void WriteString(std::string_view text);
  bool ReadString(std::string& line);

  // Objects. WriteObject writes `object` with its class, or only its index when written before.
  // ReadObject returns a new object (the caller owns it), an object read earlier (shared), or null;
  // it throws badClass unless the stored class is registered, serialisable and derived from
  // `expected` (any class when null).
  void WriteObject(const CObject* object);
  CObject* ReadObject(const CRuntimeClass* expected);
  // The owning read, for a field that owns the object it reads: a new object or null, never one read
  // or mapped before. A reference back to an earlier object throws badIndex, since that object has an
  // owner already and a second one would delete it twice (a crafted file can name any earlier object).
  // Every reader that takes ownership of a read object uses it (the figures, and the shape, layer and
  // drawing readers); objects the stored form shares on purpose (a style) keep ReadObject.
  std::unique_ptr<CObject> ReadOwnedObject(const CRuntimeClass* expected);
  // The class part alone, as WriteObject writes it in front of an object.
  void WriteClass(const CRuntimeClass* cls);
  const CRuntimeClass* ReadClass(const CRuntimeClass* expected = nullptr, UINT* storedSchema = nullptr);
  // Enters `object` in the map as if written or read, so later references to it use its index.
  void MapObject(const CObject* object);

  // The schema stored for the object being read, for classes with VERSIONABLE_SCHEMA; returns it once
  // and then 0xFFFFFFFF until the next object is read. Reading an object inside another gives the
  // outer object's value back afterwards, as it was before the inner read.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT schema) { m_objectSchema = schema; }

  // The document that objects being read belong to; the archive only carries it.
  void* m_pDocument = nullptr;

  // Numbers, written little-endian in their own width. bool is one byte, 0 or 1 (any non-zero reads
  // as true).
  // A template so that no pointer converts to bool on the way in.
  template <class T>
  requires std::same_as<T, bool> CArchive& operator<<(T value) { return WriteValue(static_cast<BYTE>(value ? 1 : 0)); }
  CArchive& operator<<(char value) { return WriteValue(value); }
  CArchive& operator<<(std::int8_t value) { return WriteValue(value); }
  CArchive& operator<<(std::uint8_t value) { return WriteValue(value); }
  CArchive& operator<<(std::int16_t value) { return WriteValue(value); }
  CArchive& operator<<(std::uint16_t value) { return WriteValue(value); }
  CArchive& operator<<(std::int32_t value) { return WriteValue(value); }
  CArchive& operator<<(std::uint32_t value) { return WriteValue(value); }
  CArchive& operator<<(long long value) { return WriteValue(value); }
  CArchive& operator<<(unsigned long long value) { return WriteValue(value); }
  // The stored forms know 8-byte numbers only as LONGLONG/ULONGLONG. long, unsigned long and size_t are
  // 8 bytes here but 4 where the files are also read, so writing one is refused at compile time: say
  // which width the record has.
  CArchive& operator<<(long) = delete;
  CArchive& operator<<(unsigned long) = delete;
  CArchive& operator<<(float value) { return WriteValue(value); }
  CArchive& operator<<(double value) { return WriteValue(value); }
  CArchive& operator<<(const std::string& text)
  {
    WriteCString(text);
    return *this;
  }
  CArchive& operator<<(const char* text)
  {
    WriteCString(text);
    return *this;
  }

  CArchive& operator>>(bool& value);
  CArchive& operator>>(char& value) { return ReadValue(value); }
  CArchive& operator>>(std::int8_t& value) { return ReadValue(value); }
  CArchive& operator>>(std::uint8_t& value) { return ReadValue(value); }
  CArchive& operator>>(std::int16_t& value) { return ReadValue(value); }
  CArchive& operator>>(std::uint16_t& value) { return ReadValue(value); }
  CArchive& operator>>(std::int32_t& value) { return ReadValue(value); }
  CArchive& operator>>(std::uint32_t& value) { return ReadValue(value); }
  CArchive& operator>>(long long& value) { return ReadValue(value); }
  CArchive& operator>>(unsigned long long& value) { return ReadValue(value); }
  CArchive& operator>>(long&) = delete;
  CArchive& operator>>(unsigned long&) = delete;
  CArchive& operator>>(float& value) { return ReadValue(value); }
  CArchive& operator>>(double& value) { return ReadValue(value); }
  CArchive& operator>>(std::string& text)
  {
    text = ReadCString();
    return *this;
  }

  // Deepest nesting of objects read inside objects; deeper data is rejected as malformed.
  static constexpr int kMaxNesting = 2048;
  // Most classes and objects one archive maps.
  static constexpr DWORD kMaxMapCount = 0x3FFFFFFE;

private:
  template <class T>
  CArchive& WriteValue(T value)
  {
    static_assert(std::is_trivially_copyable_v<T>);
    BYTE bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
      std::reverse(bytes, bytes + sizeof(T));
    Write(bytes, sizeof(T));
    return *this;
  }
  template <class T>
  CArchive& ReadValue(T& value)
  {
    BYTE bytes[sizeof(T)];
    ReadExact(bytes, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
      std::reverse(bytes, bytes + sizeof(T));
    std::memcpy(&value, bytes, sizeof(T));
    return *this;
  }

  void RequireStoring() const;
  void RequireLoading() const;
  // ReadExact past what the read-ahead holds.
  void ReadExactFromFile(void* buffer, std::size_t count);
  // Write of more than the buffer has room for (the buffer goes to the file first), of nothing, or on an
  // archive that cannot write.
  void WriteThroughBuffer(const void* buffer, UINT count);
  std::size_t FillBuffer();
  void WriteBuffer();
  // What an object tag announces: a class (new or known) and the schema stored with it, or else the
  // index of an object read before (0 for null).
  struct Tag {
    const CRuntimeClass* cls;
    UINT schema;
    DWORD objectIndex;
  };
  Tag ReadTag();
  CObject* ReadObject(const CRuntimeClass* expected, bool owning);
  void WriteIndexTag(DWORD index, bool isClass);
  // The rest of a count or length whose 16-bit part was `word`.
  ULONGLONG ReadCountAfter(WORD word);
  ULONGLONG ReadStringLength(bool& wide);
  void AddLoadEntry(const void* entry, bool isClass, UINT schema = 0);
  [[noreturn]] void Fail(CArchiveException::Cause cause) const;

  struct LoadEntry {
    const void* pointer;  // a CObject* or a CRuntimeClass*; null for a discarded object
    bool isClass;
    UINT schema;  // classes: the schema stored with the class
  };

  CFile* m_file;
  bool m_loading;
  bool m_flushOnDelete;
  std::vector<BYTE> m_buffer;
  std::size_t m_bufferPos = 0;  // next byte to read, or to write
  std::size_t m_bufferEnd = 0;  // end of the read-ahead (loading only)

  // Storing: pointer of a written class record or object -> its index.
  std::unordered_map<const void*, DWORD> m_storeMap;
  // Loading: entry i is index i; entry 0 stands for null.
  std::vector<LoadEntry> m_loadMap;
  DWORD m_mapCount = 1;
  UINT m_objectSchema = 0xFFFFFFFF;
  int m_nesting = 0;
};

// Writes an object pointer of any class derived from CObject.
template <class T>
requires std::derived_from<T, CObject> CArchive& operator<<(CArchive& ar, const T* object)
{
  ar.WriteObject(object);
  return ar;
}

// Reads an object of class T (or derived from it). T must declare its own run-time class.
template <class T>
requires std::derived_from<T, CObject> CArchive& operator>>(CArchive& ar, T*& object)
{
  CObject* read = ar.ReadObject(T::GetThisClass());
  object = dynamic_cast<T*>(read);
  if (read != nullptr && object == nullptr)
    throw CArchiveException(CArchiveException::badClass);
  return ar;
}

// The owning read (CArchive::ReadOwnedObject) of an object of class T or derived from it.
template <class T>
requires std::derived_from<T, CObject> std::unique_ptr<T> ReadOwned(CArchive& ar)
{
  std::unique_ptr<CObject> read = ar.ReadOwnedObject(T::GetThisClass());
  if (read != nullptr && dynamic_cast<T*>(read.get()) == nullptr)
    throw CArchiveException(CArchiveException::badClass);
  return std::unique_ptr<T>(static_cast<T*>(read.release()));
}
