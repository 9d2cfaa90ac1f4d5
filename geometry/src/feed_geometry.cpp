#include "geometry/feed_geometry.h"

namespace geometry {

namespace {

double auxiliary(double satelliteLongitude, double stationLongitude, Extended lat)
{
    const Extended cosLat = cos(lat);
    const Extended difference = Extended(satelliteLongitude) - stationLongitude;
    return sqrt((sin(lat) + (square(cosLat) + kEarthRadius - Extended(2.0L) * cosLat * cos(difference)))
                * kEarthRadius)
        .toDouble();
}

double stationDistance(double auxiliaryValue)
{
    return sqrt(square(kEarthRadius) + square(kGeostationaryRadius)
                - cos(auxiliaryValue) * kTwiceRadiiProduct)
        .toDouble();
}

double arcCosine(Extended x) { return atan2(sqrt((1.0L + x) * (1.0L - x)), x).toDouble(); }

double chordOnCircle(double radius, Extended angle)
{
    return sqrt(square(radius) * 2.0L * (1.0L - cos(angle))).toDouble();
}

}  // namespace

double focalLengthFromDish(Extended diameter, Extended depth)
{
    return (square(diameter / 2.0L) / (Extended(4.0L) * depth)).toDouble();
}

FeedGeometry computeFeedGeometry(double mainLongitude, double offsetLongitude,
                                 double stationLongitude, double stationLatitude,
                                 const LookAngles& mainAngles, const LookAngles& offsetAngles,
                                 double focalLength)
{
    const double daz = (Extended(offsetAngles.azimuth) - mainAngles.azimuth).toDouble();
    const double del = (Extended(offsetAngles.elevation) - mainAngles.elevation).toDouble();

    const double gMain = auxiliary(mainLongitude, stationLongitude, stationLatitude);
    const double gOffset = auxiliary(offsetLongitude, stationLongitude, stationLatitude);
    const double chord = sqrt(square(kGeostationaryRadius) * 2.0L
                              * (1.0L - cos(Extended(offsetLongitude) - mainLongitude)))
                             .toDouble();
    const double dz = stationDistance(gMain);
    const double dp = stationDistance(gOffset);

    FeedGeometry result;
    result.separation = arcCosine((square(dz) + square(dp) - square(chord))
                                  / (Extended(2.0L) * dz * dp));
    result.footDistance = chordOnCircle(focalLength, result.separation);
    const double verticalMagnitude = chordOnCircle(focalLength, del);
    const double horizontalMagnitude
        = sqrt(square(result.footDistance) - square(verticalMagnitude)).toDouble();
    result.horizontalShift = (Extended(-sign(daz)) * horizontalMagnitude).toDouble();
    result.verticalShift = (Extended(-sign(del)) * verticalMagnitude).toDouble();
    return result;
}

}  // namespace geometry
