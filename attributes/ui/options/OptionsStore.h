#pragma once
// Where the options sheet reads and writes its settings: app.ini in the program, a recording store in
// tests that watch the order of the writes.

#include <optional>
#include <string>
#include <string_view>

class IOptionsStore {
public:
  virtual ~IOptionsStore() = default;
  // The stored text whole (no length limit), or nothing when the key is absent.
  virtual std::optional<std::string> Read(std::string_view section, std::string_view key) const = 0;
  virtual void Write(std::string_view section, std::string_view key, std::string_view text) = 0;
  // Removes the key; nothing happens when it is absent.
  virtual void Remove(std::string_view section, std::string_view key) = 0;

  // The integer the stored text starts with; `defaultValue` when absent or empty.
  int ReadInt(std::string_view section, std::string_view key, int defaultValue) const;
  // The stored text, or `defaultValue` when absent.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  // Stores the value as decimal text in the classic locale.
  void WriteInt(std::string_view section, std::string_view key, int value);
};

// The application profile file (app.ini).
class ProfileOptionsStore : public IOptionsStore {
public:
  std::optional<std::string> Read(std::string_view section, std::string_view key) const override;
  void Write(std::string_view section, std::string_view key, std::string_view text) override;
  void Remove(std::string_view section, std::string_view key) override;
};
