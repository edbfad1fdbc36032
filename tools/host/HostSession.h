#pragma once
// The objects a host run creates, by variable name, and the calls made on them. Every result, dispatch
// exception, failure and event is printed to one stream:
//   <value>                          the result of a call or get (nothing for a call without result)
//   wrote <n> bytes to <file>        a byte-array result sent to a file with >file
//   exception <code>: <description>  a dispatch exception (the application code, or the HRESULT)
//   error <HRESULT> <name>: <what>   any other failure
//   event <Name>(<arguments>)        an event of an object
// Each operation returns false when it failed.

#include "com/IConnectionPoint.h"
#include "com/IDispatch.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

class CEventSink;

class HostSession {
public:
  explicit HostSession(std::ostream& out) : out_(out) {}
  ~HostSession();  // releases every object and unloads modules no longer used
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // Creates an object of the class registered under progId and connects to its default events.
  bool Create(const std::string& variable, const std::string& progId);
  bool Release(const std::string& variable);
  // A member is named, or given as "#<dispatch identifier>". Arguments are typed tokens (HostArgument.h).
  bool Call(const std::string& variable, const std::string& member, const std::vector<std::string>& arguments);
  bool Get(const std::string& variable, const std::string& member, const std::vector<std::string>& arguments);
  bool Set(const std::string& variable, const std::string& member, const std::string& value);

  // The stream everything is printed to, for text a script echoes between calls.
  std::ostream& Output() { return out_; }

private:
  struct Object {
    IDispatch* dispatch = nullptr;
    IConnectionPoint* events = nullptr;
    DWORD cookie = 0;
  };

  Object* Find(const std::string& variable);
  bool Resolve(Object& object, const std::string& member, DISPID& dispid);
  bool Invoke(const std::string& variable, const std::string& member, WORD flags,
              const std::vector<std::string>& tokens);
  void Connect(Object& object);
  void Disconnect(Object& object);
  bool Fail(HRESULT hr, const std::string& what);

  std::ostream& out_;
  std::map<std::string, Object> objects_;
};
