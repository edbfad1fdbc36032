#pragma once
// The map layer options the map page tests send: a WMS server "S" at 52.5, 13.4 with zooms 3 to 17,
// attribution "A", layers "L", PNG images and version 1.3.0; position 9 holds a text the page never
// reads.

#include "core/tables/BridgeScripts.h"
#include "web/CefProcessMessage.h"

#include <string>

inline CefProcessMessage MapOptionsMessage()
{
  CefListValue centre;
  centre.SetDouble(0, 52.5);
  centre.SetDouble(1, 13.4);
  CefProcessMessage message{std::string(kBridgeMessageSetLeafletOptions), {}};
  message.arguments.SetString(0, "S");
  message.arguments.SetString(1, "wms");
  message.arguments.SetList(2, centre);
  message.arguments.SetInt(3, 3);
  message.arguments.SetInt(4, 17);
  message.arguments.SetString(5, "A");
  message.arguments.SetString(6, "L");
  message.arguments.SetString(7, "image/png");
  message.arguments.SetString(8, "1.3.0");
  message.arguments.SetString(9, "ignored");
  return message;
}
