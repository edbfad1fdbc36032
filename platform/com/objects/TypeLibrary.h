#pragma once
// A type library: the dispatch interfaces and classes of a module, read from its definition text.
//
// The text is line-based; '#' starts a comment line, and names, GUIDs and help strings read as in:
//
//   library QuendaTestLib {D2C4…} 1.0 "Test module type library"
//
//   dispinterface _DCounter {8E5A…} "Dispatch interface of the counter"
//     method 1 Add(long a, long b) long "Adds two numbers"
//     method 2 Describe(string text, optional VARIANT suffix) string
//     property 3 Count long "Current count"
//     property 4 Name string readonly
//   end
//
//   coclass Counter {5F1B…} "Counter"
//     interface _DCounter default
//     interface _DCounterEvents default source
//   end
//
// Dispatch identifiers may be negative (stock members). A method without a result type returns
// nothing. Types: void, short, long, float, double, bool, string, byte, VARIANT, IDispatch, IUnknown,
// color (an unsigned 32-bit colour), and byte[] / VARIANT[] for one-dimensional arrays.

#include "com/interfaces/ITypeInfo.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TypeLibraryError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct TypeParam {
  std::string name;
  VARTYPE vt = VT_VARIANT;
  bool optional = false;
};

struct TypeMember {
  MEMBERID dispid = 0;
  std::string name;
  INVOKEKIND kind = INVOKE_FUNC;
  std::vector<TypeParam> params;  // a property put has its value as its one parameter
  VARTYPE result = VT_EMPTY;
  std::string help;
};

struct TypeInterface {
  std::string name;
  GUID iid;
  std::string help;
  std::vector<TypeMember> members;
};

struct TypeImplementation {
  std::string interfaceName;
  INT flags = 0;
};

struct TypeCoclass {
  std::string name;
  GUID clsid;
  std::string help;
  std::vector<TypeImplementation> interfaces;
};

struct TypeLibraryDefinition {
  std::string name;
  GUID libid;
  WORD major = 1;
  WORD minor = 0;
  std::string help;
  std::vector<TypeInterface> interfaces;
  std::vector<TypeCoclass> coclasses;
};

// Reads a definition text. Throws TypeLibraryError naming the line for anything it cannot read: an
// unknown keyword or type, a malformed GUID, a duplicate name or dispatch identifier within an
// interface, a class naming an interface the library lacks.
TypeLibraryDefinition ParseTypeLibrary(std::string_view text);

// The type information objects of one library. They live as long as the library; each reference handed
// out keeps the module loaded (see ComModule), so a host may hold one past the last object.
class CTypeLib {
public:
  explicit CTypeLib(TypeLibraryDefinition definition);
  ~CTypeLib();
  CTypeLib(const CTypeLib&) = delete;
  CTypeLib& operator=(const CTypeLib&) = delete;

  const TypeLibraryDefinition& Definition() const { return definition_; }
  // Borrowed pointers (no reference added); null when the library has no such type.
  ITypeInfo* TypeInfoOfGuid(const GUID& guid) const;
  ITypeInfo* TypeInfoOfName(std::string_view name) const;

private:
  TypeLibraryDefinition definition_;
  std::vector<std::unique_ptr<class CTypeInfo>> infos_;
};
