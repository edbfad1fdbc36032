#pragma once
// The image kind the drawing exports and the thumbnail lists use: the wrapper with one flag more.

#include "imaging/CISImageEx.h"

class kISImageExtended : public CISImageEx {
public:
  int m_flag = 0;
};
