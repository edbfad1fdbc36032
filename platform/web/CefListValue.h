#pragma once
// The list value of the browser framework: the argument lists of the process messages between the
// module and its browser pages ("set_leaflat_options" and the script bridge), and of the map service
// checks that test those arguments. Each position is unset or holds a boolean, an integer, a double,
// a UTF-8 text or a list of its own (the map centre). Held by value; the lists are small.
//
// Reading a position that is unset, out of range or of another type gives false, 0, 0.0, "" or an
// empty list, so a
// reader never needs to test the type first. Setting a position beyond the end grows the list with
// unset positions.

#include <cstddef>
#include <memory>
#include <string>
#include <variant>
#include <vector>

enum CefValueType { VTYPE_INVALID, VTYPE_NULL, VTYPE_BOOL, VTYPE_INT, VTYPE_DOUBLE, VTYPE_STRING, VTYPE_LIST };

class CefListValue {
public:
  std::size_t GetSize() const { return m_values.size(); }
  // Grows with unset positions or cuts the list to `size`.
  void SetSize(std::size_t size) { m_values.resize(size); }
  void Clear() { m_values.clear(); }
  // False when the position is out of range.
  bool Remove(std::size_t index);

  // VTYPE_INVALID beyond the end, VTYPE_NULL for an unset position.
  CefValueType GetType(std::size_t index) const;
  bool GetBool(std::size_t index) const;
  int GetInt(std::size_t index) const;
  double GetDouble(std::size_t index) const;
  std::string GetString(std::size_t index) const;
  CefListValue GetList(std::size_t index) const;

  void SetNull(std::size_t index) { At(index) = std::monostate{}; }
  void SetBool(std::size_t index, bool value) { At(index) = value; }
  void SetInt(std::size_t index, int value) { At(index) = value; }
  void SetDouble(std::size_t index, double value) { At(index) = value; }
  void SetString(std::size_t index, std::string value) { At(index) = std::move(value); }
  void SetList(std::size_t index, CefListValue value);

  bool operator==(const CefListValue&) const = default;

private:
  // A list inside a list, copied and compared by value.
  struct Nested {
    explicit Nested(CefListValue value);
    Nested(const Nested& other);
    Nested& operator=(const Nested& other);
    Nested(Nested&&) noexcept = default;
    Nested& operator=(Nested&&) noexcept = default;
    ~Nested();
    bool operator==(const Nested& other) const;

    std::unique_ptr<CefListValue> list;
  };
  using Value = std::variant<std::monostate, bool, int, double, std::string, Nested>;

  Value& At(std::size_t index);
  // The value of the type asked for, or that type's empty value.
  template <class T>
  T Read(std::size_t index) const;

  std::vector<Value> m_values;
};
