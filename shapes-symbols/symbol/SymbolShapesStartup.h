#pragma once
// What start-up installs of the symbol shape: the symbols that shape groups explode into, the layer's
// symbol groups with their line widths and white fills, the symbol tool's symbol of one shape, the
// icons objects make, the navigator's items, and the link symbols with their evidence links and
// targets.

void InstallSymbolShapes();
