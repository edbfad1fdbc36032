#pragma once
// The attribute event: a keyword with values that sets a line, fill, text, property or flag setting
// of the objects it reaches. The keyword and the first value are upper-cased on construction, so
// handlers compare them ignoring case; the other two values keep theirs.

#include "afx/WinRecords.h"
#include "geometry/figures/input/kEvent.h"

#include <cstdint>
#include <string>

class event_shapeAttrib : public kEvent {
public:
  event_shapeAttrib(kDrawWndContext* context, const std::string& attribute, const std::string& value,
                    const std::string& value2, const std::string& value3, std::int32_t integer1, std::int32_t integer2,
                    std::int32_t integer3);

  std::string Qry_Attrib() const { return m_attribute; }
  std::string Qry_Value() const { return m_value; }
  std::string Qry_Value2() const { return m_value2; }
  std::string Qry_Value3() const { return m_value3; }

  std::int32_t integer1;
  std::int32_t integer2;
  std::int32_t integer3;
  std::int32_t integer4 = 0;
  // The font of the "Font" keyword, carried here rather than through integer 3.
  LOGFONT font{};

private:
  std::string m_attribute;
  std::string m_value;
  std::string m_value2;
  std::string m_value3;
};
