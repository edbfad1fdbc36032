#pragma once
// A connection record: the base of the records by which shapes hang on other figures. It carries a
// connection index; every kLnConn in the program carries 0 there.

#include "afx/CObject.h"
#include "afx/WinTypes.h"

class kConn : public CObject {
  DECLARE_SERIAL(kConn)

public:
  static constexpr BYTE kSchema = 1;

  explicit kConn(WORD index = 0) : m_index(index) {}

  // Schema byte 1, then the index (16-bit).
  void Serialize(CArchive& ar) override;

  WORD Qry_Index() const { return m_index; }

private:
  WORD m_index;
};
