#pragma once
// What the width keyword of wires and form-layout lines shares: the limits a typed width is held to.

class event_shapeAttrib;
class kDgmScale;
class kShape;

// The width held between 20 and 200 twips at the scale.
int ClampLineWidth(int width, const kDgmScale& scale);

// Keeps the member's line profile between 20 and 200 twips, converted with the scale of the event's
// drawing context (the plain scale without one).
void LimitLineWidth(kShape& member, const event_shapeAttrib& event);
