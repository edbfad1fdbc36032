#pragma once
// GraphicsMagick's one initialisation for the process, before the first image it reads or writes.

void InitializeImaging();
