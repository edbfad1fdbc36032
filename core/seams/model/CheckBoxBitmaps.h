#pragma once
// The shape layer hands the globals its loader of bitmap shapes, so that the check-box images of form
// items can be made at start-up without the core knowing the shape classes.

#include <functional>
#include <memory>
#include <string>

class kBM;

// Loads an image file as a bitmap shape without its icon border; null when the file does not open.
using BitmapShapeLoader = std::function<std::shared_ptr<kBM>(const std::string& path)>;
// Installs the loader and returns the one it replaces.
BitmapShapeLoader SetBitmapShapeLoader(BitmapShapeLoader loader);
// The installed loader; empty while none is.
BitmapShapeLoader GetBitmapShapeLoader();
// The image file as a bitmap shape; null when the file does not open or no loader is installed.
std::shared_ptr<kBM> LoadBitmapShape(const std::string& path);
