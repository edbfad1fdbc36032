#pragma once
// The shape layer hands the globals its loader of bitmap shapes, so that the check-box images of form
// items can be made at start-up without the core knowing the shape classes.

#include "core/seams/module/ServiceSlot.h"

#include <functional>
#include <memory>
#include <string>

class kBM;

// Loads an image file as a bitmap shape without its icon border; null when the file does not open.
using BitmapShapeLoader = std::function<std::shared_ptr<kBM>(const std::string& path)>;
inline ServiceSlot<BitmapShapeLoader> g_bitmapShapeLoader;
