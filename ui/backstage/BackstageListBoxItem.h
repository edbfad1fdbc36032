#pragma once
// One entry of the backstage's owner-drawn lists, in four kinds: large, medium and small entries with
// an icon and text, and separators. Each kind draws itself in the flat white look of the backstage on
// a drawing-layer context: a light blue background under the mouse, a stronger blue when selected,
// dark grey text.
//
// Pages build items on the stack and hand them to the list, which keeps a heap copy; the copy owns the
// item's target record from then on.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"
#include "core/display/IconImage.h"

#include <memory>
#include <optional>
#include <string>

class BackstageTarget;
class CDC;
class CFont;

class BackstageListBoxItem {
public:
  enum class Type { kLarge = 1, kMedium = 2, kSmall = 3, kSeparator = 4 };
  enum class DrawType { kNormal = 0, kSelected = 1, kHot = 2 };

  // What the list hands an item to draw with.
  struct DrawContext {
    CDC& dc;
    RECT rect;
    const CFont* titleFont;
    const CFont* descriptionFont;
    DrawType drawType;
  };

  virtual ~BackstageListBoxItem() = default;
  BackstageListBoxItem(const BackstageListBoxItem&) = delete;
  BackstageListBoxItem& operator=(const BackstageListBoxItem&) = delete;

  // The raw kind number; a value outside the four kinds only comes from a damaged item.
  int GetType() const { return m_type; }
  UINT GetIconId() const { return m_iconId; }
  int GetValue() const { return m_value; }
  BackstageTarget* GetTarget() const { return m_target; }
  const std::string& GetTitle() const { return m_title; }
  const std::string& GetDescription() const { return m_description; }
  bool IsHot() const { return m_hot; }
  void SetHot(bool hot) { m_hot = hot; }
  bool IsSeparator() const { return m_type == static_cast<int>(Type::kSeparator); }

  virtual int GetHeight() const { return 0; }
  // The base fills the background and sets the colours of the draw type.
  virtual void Draw(DrawContext& context);

  // The icon, loaded from `iconId` the first time when none was given; null when there is none.
  const IconImage* GetIcon();
  void ReleaseIcon() { m_icon.reset(); }
  // The icon as it is now, without loading it.
  const std::optional<IconImage>& IconHandle() const { return m_icon; }

  static void GetColorsForDrawType(DrawType type, COLORREF& text, COLORREF& background);

protected:
  BackstageListBoxItem(int type, UINT iconId, std::string title, std::string description, BackstageTarget* target,
                       int value, std::optional<IconImage> icon = std::nullopt);

  void DrawBackground(DrawContext& context) const;
  // Text and background colours of the draw type, text drawn without a background.
  void SelectColors(DrawContext& context) const;
  // Draws the icon at its own size at x pixels from the entry's left, vertically centred when `centre`
  // (else at y from its top); false when there is no icon or it cannot be drawn.
  bool DrawIcon(DrawContext& context, bool centre, int x, int y, SIZE& size);
  // The title (index 0) with the title font or the description (index 1) with the description font,
  // on one line with an end ellipsis.
  void DrawText(DrawContext& context, int index, RECT rect, UINT extraFlags) const;

private:
  int m_type;
  UINT m_iconId;
  int m_value;
  BackstageTarget* m_target;
  std::string m_title;
  std::string m_description;
  bool m_hot = false;
  std::optional<IconImage> m_icon;
};

class BackstageListBoxItemLarge : public BackstageListBoxItem {
public:
  BackstageListBoxItemLarge(UINT iconId, std::string title, BackstageTarget* target, int value,
                            std::optional<IconImage> icon = std::nullopt);
  int GetHeight() const override { return 55; }
  void Draw(DrawContext& context) override;
};

class BackstageListBoxItemMedium : public BackstageListBoxItem {
public:
  BackstageListBoxItemMedium(UINT iconId, std::string title, std::string description, BackstageTarget* target,
                             int value);
  int GetHeight() const override { return 42; }
  void Draw(DrawContext& context) override;
};

class BackstageListBoxItemSmall : public BackstageListBoxItem {
public:
  BackstageListBoxItemSmall(UINT iconId, std::string title, BackstageTarget* target, int value);
  int GetHeight() const override { return 26; }
  void Draw(DrawContext& context) override;
};

class BackstageListBoxItemSeparator : public BackstageListBoxItem {
public:
  BackstageListBoxItemSeparator();
  int GetHeight() const override { return 13; }
  void Draw(DrawContext& context) override;

protected:
  // A separator of another kind number: only a damaged item carries one.
  explicit BackstageListBoxItemSeparator(int type);
};

namespace BackstageListBoxItemFactory {
// A heap copy of the item sharing its target pointer (a large item's icon is duplicated); null, with
// an error record, for an unknown kind.
std::unique_ptr<BackstageListBoxItem> CreateHeapCopy(const BackstageListBoxItem& item);
}  // namespace BackstageListBoxItemFactory
