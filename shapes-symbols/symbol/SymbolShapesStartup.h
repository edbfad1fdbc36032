#pragma once
// What start-up installs of the symbol shape: the symbols that shape groups explode into, the layer's
// symbol groups with their line widths and white fills, and the symbol tool's symbol of one shape.

void InstallSymbolShapes();
