#pragma once
// Names of Cairo's opaque types, so public headers can hand them over without including Cairo.

struct _cairo;
struct _cairo_surface;
struct _cairo_region;
using cairo_t = _cairo;
using cairo_surface_t = _cairo_surface;
using cairo_region_t = _cairo_region;
