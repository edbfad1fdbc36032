#pragma once
// The row operations handed to the repeating-row slots (what the row command and the control's scene
// methods call) and to the casebook XML load (a new instance for a further element).

struct FormXmlServices;
struct RepeatingRowServices;

// Fills the operation members of the slots; the other members stay.
void FillRowOperationServices(RepeatingRowServices& services);
void FillRowInstanceServices(FormXmlServices& services);
// Whether every operation member is filled.
bool RowOperationServicesFilled(const RepeatingRowServices& services);
bool RowInstanceServicesFilled(const FormXmlServices& services);
