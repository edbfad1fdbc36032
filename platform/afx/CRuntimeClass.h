#pragma once
// The run-time class record of a CObject class: its name, size, schema, base and factory. Records
// are constant data; the serialisable ones are registered by name so that archives can create
// objects from a stored class name.

#include "afx/WinTypes.h"

#include <string_view>
#include <vector>

class CObject;
class CArchive;

// Set in a class's schema when it reads older schemas as well: readers then learn the stored schema
// from CArchive::GetObjectSchema instead of failing with badSchema.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000;
// The schema of a class that is not serialisable.
constexpr UINT kNoSchema = 0xFFFF;

struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                   // schema number, possibly with VERSIONABLE_SCHEMA; kNoSchema when not serialisable
  CObject* (*m_pfnCreateObject)();  // null when the class cannot be created by name
  const CRuntimeClass* m_pBaseClass;  // null only for CObject

  // A new default-constructed object, or null when the class has no factory.
  CObject* CreateObject() const;
  bool IsDerivedFrom(const CRuntimeClass* base) const;
  bool IsSerializable() const { return m_wSchema != kNoSchema && m_pfnCreateObject != nullptr; }
  // The schema without the versionable flag.
  UINT Schema() const { return m_wSchema & ~VERSIONABLE_SCHEMA; }

  // Writes the schema (16-bit), the name length (16-bit) and the name.
  void Store(CArchive& ar) const;
  // Reads what Store writes and finds the registered class; null (schema still set) when the name is
  // unknown or too long. Throws CArchiveException(endOfFile) on short data.
  static const CRuntimeClass* Load(CArchive& ar, UINT* storedSchema);

  // The registered class of this name (exact spelling), or null.
  static const CRuntimeClass* FromName(std::string_view name);
  // A new object of the registered class of this name, or null.
  static CObject* CreateObject(std::string_view name);
};

// Registers `cls` for lookup by name; registering it again does nothing. False when another record
// already holds the name (the first one stays).
bool AfxRegisterClass(const CRuntimeClass* cls);
// Every registered class, in registration order.
std::vector<const CRuntimeClass*> AfxRegisteredClasses();

// Puts `cls` under the name in place of the record that holds it (null removes the name) and returns
// that record, or null when the name was free. Registration order keeps the new record in the old
// one's place.
const CRuntimeClass* AfxExchangeClass(std::string_view name, const CRuntimeClass* cls);

// Gives the record its name for the life of the object and then hands the name back to the record
// that held it before (or frees it): a test stand-in of a class that documents store by name.
class AfxClassNameScope {
public:
  explicit AfxClassNameScope(const CRuntimeClass* cls)
      : m_cls(cls), m_previous(AfxExchangeClass(cls->m_lpszClassName, cls))
  {}
  ~AfxClassNameScope() { AfxExchangeClass(m_cls->m_lpszClassName, m_previous); }
  AfxClassNameScope(const AfxClassNameScope&) = delete;
  AfxClassNameScope& operator=(const AfxClassNameScope&) = delete;

private:
  const CRuntimeClass* m_cls;
  const CRuntimeClass* m_previous;
};

// Longest class name an archive accepts; longer stored names are rejected as bad classes.
constexpr std::size_t kMaxClassNameLength = 63;
