/*
 * Defines the record where base-class chains end, with no factory or schema.
 */
#include "afx/CObject.h"

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), kNoSchema, nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const
{
  return &classCObject;
}

void CObject::Serialize(CArchive&) {}
