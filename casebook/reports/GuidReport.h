#pragma once
// The GUID reports of a zeruriz master: every form's and form item's GUID with its problem (invalid,
// empty, or a duplicate, named by the first holder), as rich text for the user and as a
// tab-separated text file next to the zeruriz.

#include <functional>
#include <string>
#include <vector>

class IDrawing;
class IWorkbook;

struct GuidReportItem {
  std::string type;   // the item's type name
  std::string name;   // Name (17)
  std::string label;  // Label (18)
  std::string guid;   // FormItemGUID (1121)
  bool ignored = false;
};

struct GuidReportForm {
  std::string name;
  std::string guid;  // property 114
  bool ignored = false;
  std::vector<GuidReportItem> items;
};

// A form page's items for the reports, in collection order, after the form's row layout has been run
// again: every form item of every layer with its type name, Name, Label, FormItemGUID and ignore flag
// (flag set 1, bit 0x40000000). The drawing model installs it; without it a form lists no items.
using FormGuidItemsSource = std::function<std::vector<GuidReportItem>(IDrawing& form)>;
// Installs the services and returns the ones they replace.
FormGuidItemsSource SetFormGuidItemsSource(FormGuidItemsSource services);
// The installed services; empty while none are.
FormGuidItemsSource GetFormGuidItemsSource();

// The workbook's forms in form order without the one named "Zeruriz Tables" (any case): name, GUID,
// ignore flag (flag set 2, bit 128) and items.
std::vector<GuidReportForm> CollectGuidReportForms(IWorkbook& workbook);

// The text report's path: the document's path without everything from its last ".", plus
// "_GUID_Report.txt".
std::string GuidReportFileName(const std::string& documentPath);

// "This report was created on <date> at <time>\r\n\r\n", now, in the user's date and time formats.
std::string GuidReportCreatedLine();

// The text report: the created line, the heading line, then a line per form and per item, each
// ending in "\n".
std::string GuidReportText(const std::vector<GuidReportForm>& forms, const std::string& createdLine);

// The rich-text report with its heading for the zeruriz named `zerurizName`.
std::string GuidReportRtf(const std::vector<GuidReportForm>& forms, const std::string& zerurizName,
                          const std::string& createdLine);
