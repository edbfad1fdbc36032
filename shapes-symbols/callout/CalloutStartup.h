#pragma once
// Start-up of the callout: the layer's callout tool makes kCallout around the drawn leader, and the
// tools ask a shape whether it is a callout and read and set its arrowhead's kind and size.

// Installs the callout parts of the drawing tools' seam, keeping its other parts as they are.
void InstallCallouts();
