/*
 * Stores the arguments of one attribute change, folding two of the texts through TextUtil::ToUpper
 * a single time so the getters hand out stored copies; integer4 and font keep their in-class
 * defaults.
 */
#include "shapes/events/event_shapeAttrib.h"

#include "afx/TextUtil.h"

event_shapeAttrib::event_shapeAttrib(kDrawWndContext* context, const std::string& attribute, const std::string& value,
                                     const std::string& value2, const std::string& value3, std::int32_t integer1,
                                     std::int32_t integer2, std::int32_t integer3)
    : kEvent(0, context),
      integer1(integer1),
      integer2(integer2),
      integer3(integer3),
      m_attribute(TextUtil::ToUpper(attribute)),
      m_value(TextUtil::ToUpper(value)),
      m_value2(value2),
      m_value3(value3)
{}
