#pragma once
// The index of a form page's items: the drawing it belongs to, an array of 32-bit values and a map
// from text keys to 32-bit values. The drawing creates it on first request and shares it; the form
// subsystem fills and reads it.

#include "afx/CObject.h"
#include "afx/WinTypes.h"

#include <map>
#include <string>
#include <vector>

class kDrawing;

class kFormIndex : public CObject {
public:
  explicit kFormIndex(kDrawing* drawing) : m_drawing(drawing) {}

  kDrawing* Qry_Drawing() const { return m_drawing; }
  std::vector<DWORD>& Qry_Values() { return m_values; }
  std::map<std::string, DWORD>& Qry_Keys() { return m_keys; }

private:
  kDrawing* m_drawing;
  std::vector<DWORD> m_values;
  std::map<std::string, DWORD> m_keys;
};
