#pragma once
// One typed registry value. Text is UTF-8 in memory.

#include "afx/WinTypes.h"

#include <string>
#include <variant>
#include <vector>

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

struct RegValue {
  // REG_SZ and REG_EXPAND_SZ hold text, REG_DWORD a number; every other type holds its raw bytes.
  DWORD type = REG_SZ;
  std::variant<std::string, DWORD, std::vector<BYTE>> data;

  static RegValue String(std::string text, DWORD type = REG_SZ) { return {type, std::move(text)}; }
  static RegValue Dword(DWORD value) { return {REG_DWORD, value}; }
  static RegValue Binary(std::vector<BYTE> bytes, DWORD type = REG_BINARY) { return {type, std::move(bytes)}; }

  bool IsText() const { return std::holds_alternative<std::string>(data); }
  bool IsDword() const { return std::holds_alternative<DWORD>(data); }
  bool IsBytes() const { return std::holds_alternative<std::vector<BYTE>>(data); }

  friend bool operator==(const RegValue&, const RegValue&) = default;
};
