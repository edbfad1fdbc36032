#pragma once
// What the stripe tests share: the feet scale of the figure tests' recording context, archive round
// trips of objects, and patterns written out field by field.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "geometry/kDgmScale.h"
#include "streets/stripes/kSPArray.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// 1 inch page per 10 feet, 100 logical units a foot: "6 in" is 50, "8 ft" 800.
inline const kDgmScale kFeet{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100};

// The bytes that `write` stores.
inline std::vector<BYTE> StoredBytes(const std::function<void(CArchive&)>& write)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  write(ar);
  ar.Close();
  std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// Runs `read` on an archive loading the bytes.
inline void LoadBytes(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read)
{
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  read(ar);
}

// "kind@start" for each pattern, e.g. "1@0 3@0.2".
inline std::string KindsAndStarts(const kSPArray& patterns)
{
  std::string text;
  for (const auto& pattern : patterns) {
    if (!text.empty())
      text += ' ';
    char start[32];
    std::snprintf(start, sizeof start, "%g", pattern->Qry_Start());
    text += std::to_string(pattern->Qry_Kind()) + "@" + start;
  }
  return text;
}

inline kSPArray PatternList(std::initializer_list<std::pair<WORD, double>> kindsAndStarts)
{
  kSPArray list;
  for (const auto& [kind, start] : kindsAndStarts)
    list.Add(std::make_unique<kStrpPtrn>(start, kind, 0, 100.0, 50.0, 100.0, 0.0, 1));
  return list;
}
