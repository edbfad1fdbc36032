#pragma once
// The predefined root keys. Only these three exist; keys below them are named by path text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class HKEY : std::uint32_t {
  ClassesRoot = 0x80000000,
  CurrentUser = 0x80000001,
  LocalMachine = 0x80000002,
};

inline constexpr HKEY HKEY_CLASSES_ROOT = HKEY::ClassesRoot;
inline constexpr HKEY HKEY_CURRENT_USER = HKEY::CurrentUser;
inline constexpr HKEY HKEY_LOCAL_MACHINE = HKEY::LocalMachine;

// 0, 1 or 2: the position of root among the three.
constexpr std::size_t RootIndex(HKEY root)
{
  return static_cast<std::uint32_t>(root) - static_cast<std::uint32_t>(HKEY::ClassesRoot);
}

// "HKEY_CLASSES_ROOT" and so on, as the registry file spells the roots.
std::string_view RootName(HKEY root);

// The root a full name or its short form ("HKCR", "HKCU", "HKLM") means, ignoring case.
std::optional<HKEY> RootFromName(std::string_view name);
