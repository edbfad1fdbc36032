#pragma once
// Rounding as automation rounds: a half goes to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2).

double RoundHalfEven(double x);
