#pragma once
// Calls into a control or the automation object as a host makes them: through IDispatch, by name,
// with the arguments in natural order, and the answer with its exception information.

#include "com/interfaces/HResult.h"
#include "com/interfaces/IDispatch.h"
#include "com/variants/COleVariant.h"

#include <optional>
#include <string>
#include <vector>

// The answer of one Invoke.
struct Answer {
  HRESULT hr = E_FAIL;
  COleVariant value;
  WORD code = 0;
  SCODE scode = 0;
  std::string description;
};

// The dispatch identifier of a name; nullopt with the failure in `hr` when there is none.
std::optional<DISPID> IdOf(IDispatch& object, const std::string& name, HRESULT* hr = nullptr);
// Invokes as a host does: the arguments in natural order.
Answer InvokeId(IDispatch& object, DISPID dispid, WORD flags, std::vector<COleVariant> args = {});
// The value as text.
std::string Text(COleVariant value);
Answer Get(IDispatch& object, const std::string& name);
Answer Put(IDispatch& object, const std::string& name, COleVariant value);
Answer CallMethod(IDispatch& object, const std::string& name, std::vector<COleVariant> args = {});

// Releases the object at the end of the test.
template <class T>
struct Held {
  T* object = new T;
  ~Held() { object->Release(); }
  T* operator->() const { return object; }
  IDispatch& Dispatch() const { return *object; }
};
