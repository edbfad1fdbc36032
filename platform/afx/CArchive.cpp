/*
 * Moves numbers, strings and linked objects between memory and a CFile through one buffer. Storing
 * appends at m_bufferPos and passes the buffer to the file when it runs full; loading consumes
 * from m_bufferPos up to m_bufferEnd and then refills. Object tags replace repeated pointers by
 * indices: m_storeMap gives the index for a pointer, m_loadMap the pointer for an index. Both
 * sides must therefore enter classes and objects in the same order, which WriteObject and
 * ReadObject do by mapping the class, then the object, then serialising its contents.
 */
#include "afx/CArchive.h"

#include "afx/CFile.h"
#include "afx/Codepage.h"

#include <boost/locale/encoding_utf.hpp>

namespace {

constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
constexpr WORD kWideStringMark = 0xFFFE;
constexpr UINT kNoObjectSchema = 0xFFFFFFFF;

}  // namespace

// Storing is the absence of the load bit. The minimum of 16 bytes leaves room for any single
// number, and entry 0 keeps the size of m_loadMap equal to m_mapCount, which starts at 1.
CArchive::CArchive(CFile* file, UINT mode, UINT bufferSize)
    : m_file(file),
      m_loading((mode & load) != 0),
      m_flushOnDelete((mode & bNoFlushOnDelete) == 0),
      m_buffer(std::max<UINT>(bufferSize, 16)),
      m_loadMap{{nullptr, false, 0}}
{}

CArchive::~CArchive()
{
  if (m_file && IsStoring() && m_flushOnDelete) {
    try {
      WriteBuffer();
    } catch (...) {
      // A destructor cannot report; Close is the checked path.
    }
  }
}

void CArchive::Fail(CArchiveException::Cause cause) const
{
  throw CArchiveException(cause, m_file ? m_file->GetFilePath() : std::string());
}

void CArchive::RequireStoring() const
{
  if (!m_file)
    Fail(CArchiveException::genericException);
  if (m_loading)
    Fail(CArchiveException::readOnly);
}

void CArchive::RequireLoading() const
{
  if (!m_file)
    Fail(CArchiveException::genericException);
  if (!m_loading)
    Fail(CArchiveException::writeOnly);
}

void CArchive::Flush()
{
  if (!m_file)
    return;
  if (IsStoring()) {
    WriteBuffer();
  } else if (m_bufferEnd > m_bufferPos) {
    // The file stands after the read-ahead, so it goes back by the unread part: with 4096 bytes
    // read and 100 consumed it moves by -3996, to 100 bytes past where the buffer began.
    m_file->Seek(-static_cast<LONGLONG>(m_bufferEnd - m_bufferPos), CFile::current);
    m_bufferPos = m_bufferEnd = 0;
  }
}

void CArchive::Close()
{
  Flush();
  m_file = nullptr;
}

void CArchive::Abort()
{
  m_file = nullptr;
}

void CArchive::WriteBuffer()
{
  if (m_bufferPos == 0)
    return;
  const std::size_t count = m_bufferPos;
  // Reset before the write: if it throws, the destructor finds an empty buffer and does not send
  // the same bytes again.
  m_bufferPos = 0;
  m_file->Write(m_buffer.data(), static_cast<UINT>(count));
}

std::size_t CArchive::FillBuffer()
{
  m_bufferPos = 0;
  m_bufferEnd = m_file->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
  return m_bufferEnd;
}

UINT CArchive::Read(void* buffer, UINT count)
{
  RequireLoading();
  auto* out = static_cast<BYTE*>(buffer);
  UINT done = 0;
  while (done < count) {
    if (m_bufferPos == m_bufferEnd) {
      // Large reads bypass the buffer.
      if (count - done >= m_buffer.size()) {
        // The buffer is empty here, so reading straight into the caller's memory keeps the bytes
        // in order. With a 4096-byte buffer holding 10 unread bytes, a read of 5000 copies the 10
        // and fetches 4990 directly.
        const UINT got = m_file->Read(out + done, count - done);
        done += got;
        break;
      }
      if (FillBuffer() == 0)
        break;
    }
    const std::size_t n = std::min<std::size_t>(count - done, m_bufferEnd - m_bufferPos);
    std::memcpy(out + done, m_buffer.data() + m_bufferPos, n);
    m_bufferPos += n;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CArchive::ReadExactFromFile(void* buffer, std::size_t count)
{
  auto* out = static_cast<BYTE*>(buffer);
  while (count > 0) {
    const UINT chunk = static_cast<UINT>(std::min<std::size_t>(count, 0x40000000));
    if (Read(out, chunk) != chunk)
      Fail(CArchiveException::endOfFile);
    out += chunk;
    count -= chunk;
  }
}

void CArchive::WriteThroughBuffer(const void* buffer, UINT count)
{
  RequireStoring();
  // Nothing to write may come with no buffer at all (an empty vector's data).
  if (count == 0)
    return;
  const auto* in = static_cast<const BYTE*>(buffer);
  if (m_bufferPos + count > m_buffer.size()) {
    // Earlier bytes must reach the file first. With 4000 of 4096 bytes used, a write of 200 sends
    // the 4000 and then starts the buffer afresh; a write of 4096 or more skips the buffer.
    WriteBuffer();
    if (count >= m_buffer.size()) {
      m_file->Write(in, count);
      return;
    }
  }
  std::memcpy(m_buffer.data() + m_bufferPos, in, count);
  m_bufferPos += count;
}

ULONGLONG CArchive::BytesRemaining() const
{
  RequireLoading();
  const ULONGLONG length = m_file->GetLength();
  const ULONGLONG position = m_file->GetPosition();
  // The file position already includes the read-ahead: length 10000, position 4096 and 100 bytes
  // consumed give 3996 + 5904 = 9900. A position past the end counts as 0, where the unsigned
  // subtraction would wrap.
  return (m_bufferEnd - m_bufferPos) + (length > position ? length - position : 0);
}

void CArchive::RequireBytes(ULONGLONG count) const
{
  if (count > BytesRemaining())
    Fail(CArchiveException::endOfFile);
}

// The largest value of a width is kept as the escape to the next: 65534 is stored in 16 bits,
// while 65535 becomes 0xFFFF followed by 65535 in 32 bits.
void CArchive::WriteCount(ULONGLONG count)
{
  if (count < 0xFFFF) {
    *this << static_cast<WORD>(count);
    return;
  }
  *this << static_cast<WORD>(0xFFFF);
  if (count < 0xFFFFFFFF) {
    *this << static_cast<DWORD>(count);
    return;
  }
  *this << static_cast<DWORD>(0xFFFFFFFF) << static_cast<ULONGLONG>(count);
}

ULONGLONG CArchive::ReadCount()
{
  WORD word = 0;
  *this >> word;
  return ReadCountAfter(word);
}

ULONGLONG CArchive::ReadCountAfter(WORD word)
{
  if (word != 0xFFFF)
    return word;
  DWORD dword = 0;
  *this >> dword;
  if (dword != 0xFFFFFFFF)
    return dword;
  ULONGLONG qword = 0;
  *this >> qword;
  return qword;
}

// The prefix counts Windows-1252 bytes, so the text is converted first. A length of 300 is stored
// as 0xFF and the 16-bit 300; 65534 already needs the 32-bit form, because 0xFFFE in the 16-bit
// place announces UTF-16 to ReadStringLength.
void CArchive::WriteCString(std::string_view text)
{
  const std::string bytes = Utf8ToCp1252(text);
  const ULONGLONG length = bytes.size();
  if (length < 0xFF) {
    *this << static_cast<BYTE>(length);
  } else if (length < kWideStringMark) {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
  } else if (length < 0xFFFFFFFF) {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(length);
  } else {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(0xFFFFFFFF) << length;
  }
  Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

// Undoes the prefix of WriteCString: 5 gives length 5, 0xFF 300 gives 300, and 0xFF 0xFFFE 5 sets
// `wide` and gives 5 units.
ULONGLONG CArchive::ReadStringLength(bool& wide)
{
  wide = false;
  BYTE byte = 0;
  *this >> byte;
  if (byte < 0xFF)
    return byte;
  WORD word = 0;
  *this >> word;
  if (word == kWideStringMark) {
    // The UTF-16 form: the same prefix again, now counting 16-bit units.
    wide = true;
    *this >> byte;
    if (byte < 0xFF)
      return byte;
    *this >> word;
  }
  return ReadCountAfter(word);
}

std::string CArchive::ReadCString()
{
  bool wide = false;
  const ULONGLONG length = ReadStringLength(wide);
  // The read-ahead is part of what remains: a length it covers needs no look at the file.
  const ULONGLONG unit = wide ? 2 : 1;
  // Checked before the string is allocated, so a false length cannot demand huge memory. Dividing
  // the remainder avoids doubling the length, which could overflow for a 64-bit value.
  if (length > (m_bufferEnd - m_bufferPos) / unit && length > BytesRemaining() / unit)
    Fail(CArchiveException::endOfFile);
  if (!wide) {
    std::string bytes(length, '\0');
    ReadExact(bytes.data(), bytes.size());
    return Cp1252ToUtf8(bytes);
  }
  std::u16string units(length, u'\0');
  for (char16_t& unit : units) {
    // Read as a number, so that a big-endian machine swaps its bytes.
    WORD word = 0;
    *this >> word;
    unit = static_cast<char16_t>(word);
  }
  return boost::locale::conv::utf_to_utf<char>(units);
}

void CArchive::WriteString(std::string_view text)
{
  const std::string bytes = Utf8ToCp1252(text);
  Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

bool CArchive::ReadString(std::string& line)
{
  std::string bytes;
  bool any = false;
  char c = 0;
  while (Read(&c, 1) == 1) {
    // Set by a lone newline as well, so an empty line returns true and only the end of the data
    // returns false.
    any = true;
    if (c == '\n')
      break;
    bytes += c;
  }
  if (!bytes.empty() && bytes.back() == '\r')
    bytes.pop_back();
  line = Cp1252ToUtf8(bytes);
  return any;
}

// Object 5 goes out as 0x0005 and class 5 as 0x8005; class 0x8000 becomes 0x7FFF followed by
// 0x80008000.
void CArchive::WriteIndexTag(DWORD index, bool isClass)
{
  // An index that would collide with the escape tag itself (or, for classes, with the new-class tag)
  // and every larger one goes out as the escape and a 32-bit value.
  if (index < kBigObjectTag) {
    *this << static_cast<WORD>(isClass ? (kClassTag | index) : index);
  } else {
    *this << kBigObjectTag << static_cast<DWORD>(isClass ? (kBigClassTag | index) : index);
  }
}

void CArchive::WriteClass(const CRuntimeClass* cls)
{
  RequireStoring();
  if (cls == nullptr || !cls->IsSerializable())
    Fail(CArchiveException::badClass);
  const auto found = m_storeMap.find(cls);
  if (found != m_storeMap.end()) {
    WriteIndexTag(found->second, true);
    return;
  }
  if (m_mapCount >= kMaxMapCount)
    Fail(CArchiveException::badIndex);
  *this << kNewClassTag;
  cls->Store(*this);
  m_storeMap.emplace(cls, m_mapCount++);
}

// In a new archive, the first object of a class takes index 2 after its class at 1. A second
// object of that class is written behind 0x8001 and takes 3; writing the first again gives just
// 0x0002. The map knows objects by address, so they must stay alive until storing ends, or another
// at the same address would pass for an earlier one.
void CArchive::WriteObject(const CObject* object)
{
  RequireStoring();
  if (object == nullptr) {
    *this << kNullTag;
    return;
  }
  const auto found = m_storeMap.find(object);
  if (found != m_storeMap.end()) {
    WriteIndexTag(found->second, false);
    return;
  }
  WriteClass(object->GetRuntimeClass());
  // Mapped before its contents, so an object that refers back to itself is written as an index
  // instead of recursing without end.
  MapObject(object);
  // Serialisation is declared non-const because the same function loads; storing leaves the object as is.
  const_cast<CObject*>(object)->Serialize(*this);
}

// Storing ignores null and objects already mapped, while loading appends whatever it gets; the
// indices of both sides agree only when the calls match.
void CArchive::MapObject(const CObject* object)
{
  if (!m_file)
    Fail(CArchiveException::genericException);
  if (IsLoading()) {
    AddLoadEntry(object, false);
    return;
  }
  if (object == nullptr || m_storeMap.contains(object))
    return;
  if (m_mapCount >= kMaxMapCount)
    Fail(CArchiveException::badIndex);
  m_storeMap.emplace(object, m_mapCount++);
}

void CArchive::AddLoadEntry(const void* entry, bool isClass, UINT schema)
{
  if (m_mapCount >= kMaxMapCount)
    Fail(CArchiveException::badIndex);
  m_loadMap.push_back({entry, isClass, schema});
  ++m_mapCount;
}

CArchive::Tag CArchive::ReadTag()
{
  RequireLoading();
  WORD word = 0;
  *this >> word;
  if (word == kNewClassTag) {
    UINT storedSchema = 0;
    const CRuntimeClass* cls = CRuntimeClass::Load(*this, &storedSchema);
    if (cls == nullptr || !cls->IsSerializable())
      Fail(CArchiveException::badClass);
    if (cls->Schema() != storedSchema && !(cls->m_wSchema & VERSIONABLE_SCHEMA))
      Fail(CArchiveException::badSchema);
    AddLoadEntry(cls, true, storedSchema);
    return {cls, storedSchema, 0};
  }
  DWORD tag = 0;
  // The short form is widened to the long one, so one test below serves both: 0x8005 becomes
  // 0x80000005, and 0x0005 stays 5.
  if (word == kBigObjectTag)
    *this >> tag;
  else
    tag = (static_cast<DWORD>(word & kClassTag) << 16) | (word & ~kClassTag);
  if (!(tag & kBigClassTag))
    return {nullptr, 0, tag};
  const DWORD index = tag & ~kBigClassTag;
  // The kind is checked too, since an object's entry taken for a class would be cast to the wrong
  // type.
  if (index == 0 || index >= m_loadMap.size() || !m_loadMap[index].isClass)
    Fail(CArchiveException::badIndex);
  const LoadEntry& entry = m_loadMap[index];
  return {static_cast<const CRuntimeClass*>(entry.pointer), entry.schema, 0};
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* expected, UINT* storedSchema)
{
  const Tag tag = ReadTag();
  if (tag.cls == nullptr)
    Fail(CArchiveException::badClass);
  if (expected != nullptr && !tag.cls->IsDerivedFrom(expected))
    Fail(CArchiveException::badClass);
  if (storedSchema)
    *storedSchema = tag.schema;
  return tag.cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected)
{
  return ReadObject(expected, false);
}

std::unique_ptr<CObject> CArchive::ReadOwnedObject(const CRuntimeClass* expected)
{
  return std::unique_ptr<CObject>(ReadObject(expected, true));
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected, bool owning)
{
  const Tag tag = ReadTag();
  if (tag.cls == nullptr) {
    if (tag.objectIndex == kNullTag)
      return nullptr;
    if (owning || tag.objectIndex >= m_loadMap.size() || m_loadMap[tag.objectIndex].isClass ||
        m_loadMap[tag.objectIndex].pointer == nullptr)
      Fail(CArchiveException::badIndex);
    auto* object = static_cast<CObject*>(const_cast<void*>(m_loadMap[tag.objectIndex].pointer));
    if (expected != nullptr && !object->IsKindOf(expected))
      Fail(CArchiveException::badClass);
    return object;
  }
  if (expected != nullptr && !tag.cls->IsDerivedFrom(expected))
    Fail(CArchiveException::badClass);
  // Each level of nesting uses call stack, so the depth is limited before the object is created.
  if (m_nesting >= kMaxNesting)
    Fail(CArchiveException::genericException);
  std::unique_ptr<CObject> object(tag.cls->CreateObject());
  if (!object)
    Fail(CArchiveException::badClass);
  // Mapped before its fields are read, so that objects inside it can refer back to it.
  const std::size_t first = m_loadMap.size();
  AddLoadEntry(object.get(), false);
  // The object read around this one may ask for its own schema after this read.
  const UINT outerSchema = m_objectSchema;
  m_objectSchema = tag.schema;
  ++m_nesting;
  try {
    object->Serialize(*this);
  } catch (...) {
    --m_nesting;
    m_objectSchema = outerSchema;
    // The object is deleted below; objects read inside it may be owned by it, so no later
    // reference may reach any of them.
    for (std::size_t i = first; i < m_loadMap.size(); ++i)
      if (!m_loadMap[i].isClass)
        m_loadMap[i].pointer = nullptr;
    throw;
  }
  --m_nesting;
  m_objectSchema = outerSchema;
  return object.release();
}

UINT CArchive::GetObjectSchema()
{
  const UINT schema = m_objectSchema;
  m_objectSchema = kNoObjectSchema;
  return schema;
}

CArchive& CArchive::operator>>(bool& value)
{
  BYTE byte = 0;
  ReadValue(byte);
  value = byte != 0;
  return *this;
}
