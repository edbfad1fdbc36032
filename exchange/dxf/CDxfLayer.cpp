/*
 * Converts a layer's colour number to RGB once, at construction; 7 is stored as black.
 */
#include "exchange/dxf/CDxfLayer.h"

#include "exchange/dxf/DxfColorTable.h"

#include <utility>

CDxfLayer::CDxfLayer(int colorNumber, std::string lineType)
    : m_color(DxfColorTable(colorNumber)), m_lineType(std::move(lineType))
{}
