#pragma once
// The row tree passes handed to the drawing's form-row slots: a temporary root row without a key
// walks the layer's rows and items (design keys, names and indexes, XML paths, briefing numbers) and
// one row is clipped to the content's width.

struct FormRowServices;

// Fills the pass members of the slots; the other members stay.
void FillRowPassServices(FormRowServices& services);
// Whether every pass member is filled.
bool RowPassServicesFilled(const FormRowServices& services);
