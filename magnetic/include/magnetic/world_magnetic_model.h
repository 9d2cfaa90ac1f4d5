#pragma once
// Magnetic declination by the World Magnetic Model 2025 (WMM2025, NOAA/NCEI and the
// British Geological Survey; public-domain coefficients, compiled in).
//
// Model: the main field as a degree-12 spherical-harmonic expansion of the geomagnetic
// potential (Schmidt semi-normalised, reference radius 6371.2 km) with a linear secular
// variation from the epoch 2025.0; synthesised with GeographicLib.
// Units: geodetic latitude and longitude in degrees (WGS84, east and north positive),
// height above the ellipsoid in metres, time as a decimal year.
// Signs: declination positive east: a compass needle points that many degrees east of
// true north, so true bearing = compass bearing + declination.
// Validity: 2025.0 ≤ year < 2030.0 (2030-01-01 is outside); outside it the numbers are still computed, and callers
// say plainly that the model is out of its validity period.

#include <string_view>

namespace magnetic {

// The model's name and its years of validity, for every host that words them.
inline constexpr std::string_view kModelName = "WMM2025";
inline constexpr double kValidFrom = 2025.0;
inline constexpr double kValidUntil = 2030.0;

// Decimal year of a calendar date (UTC): year + (day of the year - 1) / days in that year.
double decimalYear(int year, unsigned month, unsigned day);
bool isWithinValidity(double decimalYear);

// Declination in degrees, east positive.
double declination(double latitude, double longitude, double height, double decimalYear);

}  // namespace magnetic
