#pragma once
// The Help page's widgets without their windows: which exist (the help file and the installed user
// documents, then the web pages and the About box) and where they go, in columns of 120-pixel rows.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

struct HelpFiles;

struct HelpWidgetSpec {
  UINT command;
  UINT title;         // string number
  UINT description;   // string number
  int imagePosition;  // in the 64-pixel strip of image 206
};

// The widgets offered with these help files, in page order; a file-bound widget only when its file
// exists.
std::vector<HelpWidgetSpec> AvailableHelpWidgets(const HelpFiles& files,
                                                 const std::function<bool(const std::string&)>& fileExists);

// The top left corners of `count` widgets on a page of client height `clientHeight`.
std::vector<POINT> LayOutHelpWidgets(std::size_t count, int clientHeight);
