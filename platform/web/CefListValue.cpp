/*
 * Stores loosely typed positions and hands them out without ever failing a reader. The typed
 * getters go through Read, which falls back to an empty value, and the setters go through At,
 * which grows the list first. Nested lists are owned by pointer and copied in depth, so no two
 * lists share state.
 */
#include "web/CefListValue.h"

bool CefListValue::Remove(std::size_t index)
{
  if (index >= m_values.size())
    return false;
  m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

CefValueType CefListValue::GetType(std::size_t index) const
{
  if (index >= m_values.size())
    return VTYPE_INVALID;
  // The variant's alternatives are in the order of the types after VTYPE_INVALID.
  return static_cast<CefValueType>(VTYPE_NULL + m_values[index].index());
}

bool CefListValue::GetBool(std::size_t index) const
{
  return Read<bool>(index);
}

int CefListValue::GetInt(std::size_t index) const
{
  return Read<int>(index);
}

double CefListValue::GetDouble(std::size_t index) const
{
  return Read<double>(index);
}

std::string CefListValue::GetString(std::size_t index) const
{
  return Read<std::string>(index);
}

CefListValue CefListValue::GetList(std::size_t index) const
{
  if (index >= m_values.size())
    return {};
  // Returns a copy; changing it leaves this list as it was until SetList puts it back.
  const Nested* value = std::get_if<Nested>(&m_values[index]);
  return value ? *value->list : CefListValue{};
}

void CefListValue::SetList(std::size_t index, CefListValue value)
{
  At(index) = Nested(std::move(value));
}

CefListValue::Nested::Nested(CefListValue value) : list(std::make_unique<CefListValue>(std::move(value))) {}

CefListValue::Nested::Nested(const Nested& other) : list(std::make_unique<CefListValue>(*other.list)) {}

CefListValue::Nested& CefListValue::Nested::operator=(const Nested& other)
{
  if (this != &other)
    list = std::make_unique<CefListValue>(*other.list);
  return *this;
}

CefListValue::Nested::~Nested() = default;

bool CefListValue::Nested::operator==(const Nested& other) const
{
  return *list == *other.list;
}

CefListValue::Value& CefListValue::At(std::size_t index)
{
  // Setting position 3 of an empty list makes four positions, the first three unset.
  if (index >= m_values.size())
    m_values.resize(index + 1);
  return m_values[index];
}

template <class T>
T CefListValue::Read(std::size_t index) const
{
  if (index >= m_values.size())
    return T{};
  // The type must match exactly: an integer read as a double gives 0.0, not its converted value.
  const T* value = std::get_if<T>(&m_values[index]);
  return value ? *value : T{};
}
