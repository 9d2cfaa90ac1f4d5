#pragma once
// The dish as optics: where a second feed goes for a satellite Δ off the beam, how the
// face of an offset dish tilts, and how much gain that feed loses to aberration.
//
// Model: a paraboloid z = (x² + y²) / (4f), focus F = (0, 0, f), the beam (the main
// satellite) along +z. A prime-focus dish is the part over the circle of diameter D about
// the axis. An offset dish (偏馈) is the part over a circle of diameter W about
// (0, yc), yc = 2f tan α, on the side away from the feed arm.
// Units: lengths in cm (the feed width and the wavelength are cm), angles in degrees.
// Frames and signs: right and up as seen from behind the dish facing the main satellite,
// right and up positive; up is away from an offset dish's feed arm. Bearings are true,
// clockwise from north seen from above; elevations above the horizon.
//
// Derivation in brief:
// - Offset rim: a cylinder parallel to the axis cuts a paraboloid in a plane curve (on
//   the rim z = (2 yc y − yc² + (W/2)²) / (4f), linear in y), so the rim is an ellipse in
//   a plane of slope yc / (2f) = tan α: width W, height H = W / cos α, cos α = W / H. The
//   surface lies deepest below that plane over the circle's centre (where its slope
//   equals the plane's), (W/2)² / (4f) below it along the axis, so square to the plane,
//   which is what a straightedge from the rim's top to its bottom measures,
//   d = W² cos α / (16 f): f = W³ / (16 d H). The distance from the focus to that deepest
//   point is r0 = f + yc² / (4f) = f / cos² α = W H / (16 d). (The middle of the rim's
//   plane lies nearer the focus: taken for the centre it puts r0 6-9 % short.)
// - Face tilt: the rim plane's normal is α below the axis, toward the feed arm; with the
//   beam on the main satellite the normal stands at its elevation − α (prime: α = 0).
// - Feed: a source Δ off the beam is imaged, through the centre ray, r0 tan Δ from the
//   focus in the plane square to the main feed's axis (the line from the focus to the
//   dish's middle; r0 = f for prime focus), on the side opposite the source. The rest of
//   the aperture, seen from the focus at longer distances, turns the beam by less: the
//   beam deviation factor, BDF = (1 + 0.36 k²) / (1 + k²) (Y. T. Lo, "On the beam
//   deviation factor of a parabolic reflector", IRE Trans. AP-8, 1960, 347-349; fitted
//   for tapered illumination), k = D / (4f) for prime focus. The feed goes
//   r0 tan Δ / BDF from the main feed.
// - BDF of an offset dish: the beam turns by the weighted slope of the path change
//   across the aperture, BDF = ⟨ξ² r0 / ρ⟩ / ⟨ξ²⟩ (ξ across, η up from the aperture's
//   centre, ρ = r0 + (2 yc η + ξ² + η²) / (4f) the distance from the focus, weights the
//   aperture field ∝ 1/ρ). To second order over a uniform circle 1 − BDF =
//   (2/3) (W / (4 r0))² (1 − tan² α): the curvature term, 1/cos² α times a prime dish's
//   with f = r0, less twice tan² α from ρ's tilt across the aperture (once through 1/ρ,
//   once through the weights, which brighten the part nearer the focus). For a prime dish
//   the same gives (2/3) k², Lo's 0.64 k² with his taper; so Lo's formula with
//   k² = (W / (4 r0))² (1 − tan² α). With k = W / (4 r0) alone the feed lands
//   1.0 to 2.7 % too far out on dishes with α 22-28° and r0 0.6-1.0 W, and up to 4.8 %
//   from the reference below at Δ 8° (f 0.5 W, α 28°).
// - Gain loss: the path length from the source's plane wave over the surface to the feed
//   at its place, its spread σ over the projected aperture weighted by a field falling to
//   −10 dB at the rim (parabolic on a pedestal), and Ruze's loss 10 log10(e) (2π σ / λ)²
//   (J. Ruze, "Antenna tolerance theory — a review", Proc. IEEE 54, 1966, 633-640).
//   Coma and astigmatism grow with Δ and D / f: the loss says when the dish no longer
//   focuses the offset satellite well (at 12 GHz and Δ 5°: 0.4 dB for 150 cm f/D 0.625,
//   1.8 dB for 100 cm f/D 0.3). Within 2.5 % of the reference's loss at its best point
//   (its own feed pattern) over the dishes in its table; the satellite at the focus
//   loses nothing.
//
// Accuracy of the feed's place, measured by tests/test_dish_optics.cpp against
// tools/feed-reference (numerical geometric optics: the surface sampled, a feed pattern
// −10 dB at the rim, the point of least amplitude-weighted path-length variance in the
// feed's plane; tests/data/feed_reference.txt), Δ 1-8° in 8 directions: prime f/D
// 0.3-0.8 within 1.2 % (the first worked case, 北京 with 110.5° and 115.5°, 150 × 15 cm:
// 10.12 cm against 10.07); offset α 22-28°, parent f 0.5-0.7 W, within 2.4 %, the
// error largest at 8° and lopsided there (−1.7 % with the offset satellite below the
// main one, +2.4 % above, for f = 0.5 W); the direction within 0.6°. Sides checked
// against the 3-D vector model (reference/vector_model.h): those of its image of the
// offset satellite.

#include <optional>
#include <string>
#include <variant>

namespace optics {

enum class DishType { primeFocus, offset };

// The sizes a user gives, for naming the one past a real dish's limits or at fault.
enum class DishQuantity { diameter, depth, focalLength, width, height, focusToCentre, offsetAngle };

// What a real dish measures: each length given (cm) above the smallest and below the
// largest; f/D of a prime-focus dish from 0.2 to 1.5 (its depth from D/24 to D/3.2), of
// an offset dish (its parent's f over the width) from 0.3 to 1.5. Past these the model's
// numbers (the feed's place, the face's tilt, the loss) describe no dish: hosts say so.
inline constexpr double kSmallestLengthCm = 0.5;
inline constexpr double kLargestLengthCm = 2000;
inline constexpr double kLowestPrimeFocalRatio = 0.2;
inline constexpr double kLowestOffsetFocalRatio = 0.3;
inline constexpr double kHighestFocalRatio = 1.5;

// The first size given past those limits, and the range it must lie in for this dish
// (cm): the length limits, or for focalRatio the range the other sizes given leave it.
struct SizeLimit {
    DishQuantity quantity = DishQuantity::diameter;
    double lowest = 0, highest = 0;
    bool focalRatio = false;
};

// The quantity's name where a host speaks JSON (point --json's past_limit): "diameter",
// "depth", "focal", "width", "height", "focus-to-centre", "offset-angle".
const char* quantityKey(DishQuantity quantity);

struct Dish {
    DishType type = DishType::primeFocus;
    // The rim's width (across) and height (top to bottom); both the diameter for prime
    // focus, 2.5 f there when diameterAssumed.
    double width = 0;
    double height = 0;
    std::optional<double> depth;  // as given; the straightedge depth for an offset dish
    double focalLength = 0;       // the (parent) paraboloid's f
    double offsetAngle = 0;       // α, degrees; 0 for prime focus
    double focusToCentre = 0;     // r0: focus to the dish's middle; f for prime focus
    double beamDeviationFactor = 1;
    bool diameterAssumed = false;  // prime focus from f alone: f/D = 0.4 assumed
    // Set where the sizes are no real dish's; the numbers above are then finite but
    // mean nothing.
    std::optional<SizeLimit> pastLimit;
};

// A size the dish cannot have: the quantity at fault, and sentences that name the
// quantities, not how a host asks for them (each host puts its own label before them:
// the command line its option, a form its field).
struct DishError {
    DishQuantity quantity = DishQuantity::width;
    std::string chinese;  // e.g. "偏馈天线的宽须小于高"
    std::string english;
};

using DishOrError = std::variant<Dish, DishError>;

// Offset angles outside this range are no offset dish on sale (or a mismeasured rim).
inline constexpr double kSmallestOffsetAngle = 10;
inline constexpr double kLargestOffsetAngle = 35;
// f/D assumed when only the focal length is known.
inline constexpr double kAssumedFocalRatio = 0.4;

// Each length must be positive and finite; the offset angle, given or from W / H, within
// 10-35°, and the width below the height. A dish past a real dish's limits is made,
// with Dish::pastLimit.
DishOrError primeFocusFromDiameterAndDepth(double diameter, double depth);
DishOrError primeFocusFromFocalLength(double focalLength, std::optional<double> diameter);
DishOrError offsetFromRim(double width, double height, double depth);
DishOrError offsetFromFocusToCentre(double width, double offsetAngle, double focusToCentre);
DishOrError offsetFromFocalLength(double width, double offsetAngle, double focalLength);

// The direction to a satellite from the station, degrees.
struct SkyDirection {
    double trueBearing = 0;
    double elevation = 0;
};

// The second feed's place from the main feed, in the plane square to the main feed's
// axis, as seen from behind the dish facing the main satellite (right, up positive; up
// there is square to the feed's axis, which an offset dish tilts by 2α). distance =
// hypot(right, up) = r0 tan Δ / BDF, Δ (degrees) the angle between the two lines of
// sight. The feed sits opposite the offset satellite's side of the beam. Zero for
// Δ = 0; meaningful for Δ of a few degrees (a dish's field), not near 90°.
struct FeedPlace {
    double right = 0;
    double up = 0;
    double distance = 0;
    double offAxisAngle = 0;
};
FeedPlace feedPlace(const Dish& dish, SkyDirection mainSatellite, SkyDirection offsetSatellite);

// The rim plane's normal's angle above the horizon with the beam on the main satellite,
// degrees: mainElevation − α (the face leans back from vertical by as much).
double faceTilt(const Dish& dish, double mainElevation);

// Gain lost by the feed at `place` to the path-length error over the aperture, dB
// (positive), at frequencyGHz.
double gainLossDb(const Dish& dish, const FeedPlace& place, double frequencyGHz);
// Above this the offset satellite is worth a caution with the estimate.
inline constexpr double kGainLossCautionDb = 3;
// Above this the dish receives nothing worth having from the offset satellite.
inline constexpr double kUnreceivableLossDb = 20;

// A feed's outer diameter when not given, cm: a C/Ku prime-focus feed with its scalar
// rings, and the 40 mm collar of a Ku LNB for an offset dish.
double defaultFeedWidthCm(const Dish& dish);

}  // namespace optics
