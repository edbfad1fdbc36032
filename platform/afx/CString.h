#pragma once
// The model's text type: UTF-8 in a std::string. The helpers that callers need are the free
// functions of TextUtil.h.

#include <string>

using CString = std::string;
