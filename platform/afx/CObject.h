#pragma once
// The root of the model's class tree: run-time class information and archive serialisation.
//
// A class declares its record with one macro in the class body and defines it with the matching one
// in its source file:
//   DECLARE_DYNAMIC(kFoo)    / IMPLEMENT_DYNAMIC(kFoo, kBase)           IsKindOf only
//   DECLARE_DYNCREATE(kFoo)  / IMPLEMENT_DYNCREATE(kFoo, kBase)         creatable by record
//   DECLARE_SERIAL(kFoo)     / IMPLEMENT_SERIAL(kFoo, kBase, schema)    read and written by archives,
//                                                                       registered by name at start-up
// A serialisable class needs a default constructor (it may be protected). IMPLEMENT_SERIAL registers
// the class when its object file is linked in; a program that creates classes only from archives
// registers them explicitly with AfxRegisterClass at start-up, since a static library's unreferenced
// object files are left out of the link.

#include "afx/CRuntimeClass.h"

class CObject {
public:
  virtual ~CObject() = default;

  virtual const CRuntimeClass* GetRuntimeClass() const;
  bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
  bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }
  // Writes or reads the object's own fields; the base version has none.
  virtual void Serialize(CArchive& ar);

  static const CRuntimeClass classCObject;
  static const CRuntimeClass* GetThisClass() { return &classCObject; }

protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

#define DECLARE_DYNAMIC(cls)                 \
public:                                      \
  static const CRuntimeClass class##cls;     \
  static const CRuntimeClass* GetThisClass() \
  {                                          \
    return &class##cls;                      \
  }                                          \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(cls) \
  DECLARE_DYNAMIC(cls)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(cls) DECLARE_DYNCREATE(cls)

#define AFX_IMPLEMENT_RUNTIMECLASS(cls, base, schema, factory)                                                      \
  const CRuntimeClass cls::class##cls = {#cls, static_cast<int>(sizeof(cls)), schema, factory, &base::class##base}; \
  const CRuntimeClass* cls::GetRuntimeClass() const                                                                 \
  {                                                                                                                 \
    return &class##cls;                                                                                             \
  }

#define IMPLEMENT_DYNAMIC(cls, base) AFX_IMPLEMENT_RUNTIMECLASS(cls, base, kNoSchema, nullptr)

#define IMPLEMENT_DYNCREATE(cls, base) \
  CObject* cls::CreateObject()         \
  {                                    \
    return new cls;                    \
  }                                    \
  AFX_IMPLEMENT_RUNTIMECLASS(cls, base, kNoSchema, cls::CreateObject)

#define IMPLEMENT_SERIAL(cls, base, schema)                        \
  CObject* cls::CreateObject()                                     \
  {                                                                \
    return new cls;                                                \
  }                                                                \
  AFX_IMPLEMENT_RUNTIMECLASS(cls, base, schema, cls::CreateObject) \
  [[maybe_unused]] static const bool afxRegistered##cls = AfxRegisterClass(&cls::class##cls);
