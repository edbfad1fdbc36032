/*
 * Keeps a process-wide table of class records, by name and in registration order, and uses it to
 * turn stored class names back into objects. Store writes a record's schema and name; Load reads
 * them and finds the record through FromName. The table holds pointers, so a record must outlive
 * its entry. Its mutex is not recursive, so no function here calls another locking one while
 * holding it.
 */
#include "afx/CRuntimeClass.h"

#include "afx/CArchive.h"
#include "afx/CObject.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace {

struct ClassRegistry {
  std::mutex mutex;
  std::unordered_map<std::string_view, const CRuntimeClass*> byName;
  std::vector<const CRuntimeClass*> inOrder;
};

ClassRegistry& TheRegistry()
{
  // Built by the first class that registers, whichever static initialiser that is; destroyed with
  // the library's static objects, so a module unloaded and loaded again leaves nothing behind.
  static ClassRegistry registry;
  return registry;
}

}  // namespace

CObject* CRuntimeClass::CreateObject() const
{
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
  // The walk starts at this record, so a class counts as derived from itself. Records are compared
  // by address, not by name.
  for (const CRuntimeClass* cls = this; cls != nullptr; cls = cls->m_pBaseClass)
    if (cls == base)
      return true;
  return false;
}

void CRuntimeClass::Store(CArchive& ar) const
{
  const std::string_view name(m_lpszClassName);
  // The cast to 16 bits drops VERSIONABLE_SCHEMA: 0x80000003 is stored as 3.
  ar << static_cast<WORD>(m_wSchema) << static_cast<WORD>(name.size());
  ar.Write(name.data(), static_cast<UINT>(name.size()));
}

const CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* storedSchema)
{
  WORD schema = 0;
  WORD length = 0;
  ar >> schema >> length;
  *storedSchema = schema;
  // Tested before the read because the buffer below holds only 63 bytes. The name stays unread in
  // the archive in this case.
  if (length > kMaxClassNameLength)
    return nullptr;
  char name[kMaxClassNameLength];
  ar.ReadExact(name, length);
  return FromName(std::string_view(name, length));
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name)
{
  ClassRegistry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  const auto found = registry.byName.find(name);
  return found == registry.byName.end() ? nullptr : found->second;
}

CObject* CRuntimeClass::CreateObject(std::string_view name)
{
  const CRuntimeClass* cls = FromName(name);
  return cls ? cls->CreateObject() : nullptr;
}

bool AfxRegisterClass(const CRuntimeClass* cls)
{
  ClassRegistry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // emplace leaves an existing entry alone, so a second record of the same name is refused, while
  // the same record again still yields true.
  const auto [entry, added] = registry.byName.emplace(cls->m_lpszClassName, cls);
  if (added)
    registry.inOrder.push_back(cls);
  return added || entry->second == cls;
}

std::vector<const CRuntimeClass*> AfxRegisteredClasses()
{
  ClassRegistry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  return registry.inOrder;
}

// A non-null cls must carry the given name, because the new key is taken from the record itself.
const CRuntimeClass* AfxExchangeClass(std::string_view name, const CRuntimeClass* cls)
{
  ClassRegistry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  const auto found = registry.byName.find(name);
  const CRuntimeClass* previous = found == registry.byName.end() ? nullptr : found->second;
  // Erased rather than assigned over, because the old key views the old record's name.
  if (found != registry.byName.end())
    registry.byName.erase(found);
  // Used below only when previous is not null; a null previous matches nothing.
  const auto inOrder = std::find(registry.inOrder.begin(), registry.inOrder.end(), previous);
  if (cls == nullptr) {
    if (previous != nullptr)
      registry.inOrder.erase(inOrder);
    return previous;
  }
  // The key views the record's own name, which lives as long as the record.
  registry.byName.emplace(cls->m_lpszClassName, cls);
  if (previous != nullptr)
    *inOrder = cls;
  else
    registry.inOrder.push_back(cls);
  return previous;
}
