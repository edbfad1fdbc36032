#pragma once
// The backstage's Help page: under its title a grid of large flat buttons, each with a 64-pixel icon,
// a title and a grey description, for the help contents, the installed user documents, the product and
// company web pages and the About box. A button sends its command to the frame; the page handles
// nothing itself.

#include "core/language/HelpFiles.h"
#include "ui/backstage/BackstagePageBase.h"
#include "ui/controls/OwnerDrawnButton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BackstageTitleLabel;
class TextMeasurer;

// A help widget's button: the icon on the left, the title on the first line and the description in
// grey wrapped below it.
class BackstageHelpButton : public OwnerDrawnButton {
public:
  static constexpr int kWidth = 220;
  static constexpr int kHeight = 80;

  BackstageHelpButton(wxWindow* parent, UINT command, const std::string& title, const std::string& description,
                      const wxBitmap& icon);

  UINT GetCommand() const { return m_command; }
  const std::string& GetTitle() const { return m_title; }
  const std::string& GetDescription() const { return m_description; }
  const wxBitmap& GetWidgetIcon() const { return m_icon; }

protected:
  void PaintOverFace(wxDC& dc, const wxRect& client) override;

private:
  UINT m_command;
  std::string m_title;
  std::string m_description;
  wxBitmap m_icon;
};

class BackstagePageHelp : public BackstagePageBase {
public:
  static constexpr unsigned kTemplateId = 812;

  BackstagePageHelp();

  // Where the help files come from and whether a file exists (tests give their own); the application's
  // by default. Set before the page is created: the widgets are chosen once, then.
  void SetHelpFileSources(std::function<HelpFiles()> files, std::function<bool(const std::string&)> exists);
  void SetLabelTextMeasurer(std::shared_ptr<TextMeasurer> measurer) { m_measurer = std::move(measurer); }

  BackstageTitleLabel* GetTitleLabel() const { return m_titleLabel; }
  const std::vector<BackstageHelpButton*>& GetWidgets() const { return m_widgets; }
  // Places the title and the widgets for the client height.
  void LayOut();

protected:
  bool OnInitPage() override;

private:
  std::function<HelpFiles()> m_files;
  std::function<bool(const std::string&)> m_exists;
  std::shared_ptr<TextMeasurer> m_measurer;
  BackstageTitleLabel* m_titleLabel = nullptr;
  std::vector<BackstageHelpButton*> m_widgets;
};
