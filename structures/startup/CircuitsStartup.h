#pragma once
// Start-up of the circuits: the layer console's circuit sample is made with kCircuit and ceWire,
// and the circuit's recalculation command registers its kind.

// Installs the circuit part of the shape-family seam, keeping the other parts as they are, and
// registers kCmdRecalcCircuit.
void InstallCircuits();
