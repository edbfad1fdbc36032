#pragma once
// Result codes of registry operations (the Windows error numbers callers test) and the exception
// that carries one out of the file layer.

#include "afx/WinTypes.h"

#include <stdexcept>
#include <string>

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_PATH_NOT_FOUND = 3;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr LONG ERROR_INVALID_DATA = 13;
inline constexpr LONG ERROR_WRITE_FAULT = 29;
inline constexpr LONG ERROR_READ_FAULT = 30;
inline constexpr LONG ERROR_LOCK_VIOLATION = 33;  // another process holds the registry's lock
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_BADDB = 1009;  // the registry file cannot be parsed
inline constexpr LONG ERROR_KEY_DELETED = 1018;

class RegistryError : public std::runtime_error {
public:
  RegistryError(LONG code, const std::string& message) : std::runtime_error(message), code_(code) {}
  LONG Code() const { return code_; }

private:
  LONG code_;
};
