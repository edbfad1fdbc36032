#pragma once
// The web diagram editor view's commands: what each sends the page and what enables or checks it,
// from the toolbar state the page last reported.

#include "afx/WinTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The page's toolbar bits (the same as the script handler's command names).
namespace ZarnikFlags {
inline constexpr std::uint32_t kUndo = 0x1;
inline constexpr std::uint32_t kRedo = 0x2;
inline constexpr std::uint32_t kCut = 0x4;
inline constexpr std::uint32_t kCopy = 0x8;
inline constexpr std::uint32_t kPaste = 0x10;
inline constexpr std::uint32_t kTextSmaller = 0x20;
inline constexpr std::uint32_t kTextLarger = 0x40;
inline constexpr std::uint32_t kGridShown = 0x80;
inline constexpr std::uint32_t kGroup = 0x100;
inline constexpr std::uint32_t kUngroup = 0x200;
inline constexpr std::uint32_t kBringToFront = 0x400;
inline constexpr std::uint32_t kSendToBack = 0x800;
inline constexpr std::uint32_t kFlipVertical = 0x1000;
inline constexpr std::uint32_t kFlipHorizontal = 0x2000;
inline constexpr std::uint32_t kEditProperties = 0x4000;
}  // namespace ZarnikFlags

// What a command sends the page.
enum class ZarnikAction {
  Topic,        // publishes the topic arguments
  Grid,         // publishes the grid toggle, and the view flips the grid bit at once
  DrawTool,     // starts drawing with the named tool
  Rotate,       // rotates the selection by the signed degrees
  RotateMenu,   // the rotate menu button: nothing of its own
  ImportImage,  // imports an image file
  Print,        // prints the page
};

// What enables or checks a command.
enum class ZarnikState {
  Always,    // enabled
  Flag,      // enabled while the bit is set
  Checked,   // enabled, checked while the bit is set
  Rotation,  // enabled while group or ungroup is
  Tool,      // enabled, checked while the page's tool is the number
};

struct ZarnikCommand {
  UINT id;
  ZarnikAction action;
  // The topic arguments, the tool name or the degrees.
  std::string_view text;
  ZarnikState state;
  // The bit or the tool number.
  std::uint32_t value;
};

// The command of that number; nullopt for one the view does not take.
std::optional<ZarnikCommand> FindZarnikCommand(UINT id);

struct ZarnikCommandState {
  bool enabled = false;
  bool checked = false;
};
// The command's state from the page's last toolbar bits and tool; `hasBrowser` false disables every
// command that depends on the page's bits.
ZarnikCommandState ZarnikCommandStateOf(const ZarnikCommand& command, std::uint32_t flags, std::uint32_t tool,
                                        bool hasBrowser);

// The script a Topic, Grid, DrawTool or Rotate command runs; empty for the others.
std::string ZarnikCommandScript(const ZarnikCommand& command);
// The publish script with the topic arguments between its fixed pieces.
std::string BuildPublishTopicScript(std::string_view topicArguments);
// The image import's script: the file as a data URL of the lower-cased extension, with its size;
// empty when the extension holds anything but letters and digits.
std::string BuildImageImportScript(std::string_view extension, std::string_view fileBytes, int width, int height);
