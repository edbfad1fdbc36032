#pragma once
// Earth arithmetic of the map code: great-circle distances and Web Mercator tile numbers.

// 2 r asin(min(1, sqrt(haversine))) with latitudes and longitudes in radians.
double GreatCircleDistance(double radius, double lat1, double lon1, double lat2, double lon2);
// The tile column at zoom 10 of a longitude in degrees.
int LonToTileX(double longitude);
// The tile row at zoom 10 of a latitude in degrees.
int LatToTileY(double latitude);
// The longitude in degrees of a tile column's west edge at the zoom.
double TileXToLon(int column, int zoom);
// The latitude in degrees of a tile row's north edge at the zoom.
double TileYToLat(int row, int zoom);
