#include "colorimetry/dominant_wavelength.hpp"

#include "colorimetry/cie1931_observer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace tintora::colorimetry {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The locus runs from 360 nm to 700 nm. From about 699 nm on the CIE table's locus is a single
// point, so the samples beyond 700 nm add nothing but rounding noise.
constexpr std::size_t locus_size = locus_last_nm - locus_first_nm + 1;

struct Vec2 {
    double x;
    double y;
};

constexpr Vec2 operator-(Chromaticity a, Chromaticity b)
{
    return {a.x - b.x, a.y - b.y};
}

constexpr double cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

// Locus chromaticities, index 0 at 360 nm.
constexpr std::array<Chromaticity, locus_size> locus = [] {
    std::array<Chromaticity, locus_size> xy{};
    for (std::size_t i = 0; i < locus_size; ++i) {
        xy[i] = spectral_xy(locus_first_nm + static_cast<int>(i));
    }
    return xy;
}();

constexpr Chromaticity locus_at(int nm)
{
    return locus[static_cast<std::size_t>(nm - locus_first_nm)];
}

// A pseudo-angle of a non-zero direction: in [0, 4), growing monotonically with the polar angle
// counter-clockwise from +x, one unit per quadrant. Cheaper than atan2 and exact enough to order
// directions.
constexpr double diamond_angle(Vec2 d)
{
    if (d.y >= 0.0) {
        return d.x >= 0.0 ? d.y / (d.x + d.y) : 1.0 - d.x / (d.y - d.x);
    }
    return d.x < 0.0 ? 2.0 - d.y / (-d.x - d.y) : 3.0 + d.x / (d.x - d.y);
}

// Scales a finite non-zero direction so that its larger component has magnitude 1; the
// products below then neither overflow nor underflow.
Vec2 normalised(Vec2 d)
{
    const double m = std::max(std::abs(d.x), std::abs(d.y));
    return {d.x / m, d.y / m};
}

// Where the line white + s·d meets the line a + t·(b − a): s along the first, t along the
// second (t = 0 at a, 1 at b). `parallel` when they never meet; s and t are then 0.
struct Meeting {
    bool parallel;
    double s;
    double t;
};

Meeting meet(Chromaticity white, Vec2 d, Chromaticity a, Vec2 e)
{
    const double den = cross(d, e);
    if (den == 0.0) {
        return {true, 0.0, 0.0};
    }
    const Vec2 r = a - white;
    return {false, cross(r, e) / den, cross(r, d) / den};
}

constexpr Chromaticity along(Chromaticity a, Vec2 e, double t)
{
    return {a.x + t * e.x, a.y + t * e.y};
}

// Where the ray white + s·d (s > 0) crosses the chord from a to b, as the fraction t along
// a→b (clamped to the chord) and that point.
struct Crossing {
    double t;
    Chromaticity point;
};

[[gnu::always_inline]] inline Crossing cross_chord(Chromaticity white, Vec2 d, Chromaticity a,
                                                   Chromaticity b)
{
    const Vec2 e = b - a;
    const Meeting m = meet(white, d, a, e);
    const double t = m.parallel ? 0.0 : std::clamp(m.t, 0.0, 1.0);
    return {t, along(a, e, t)};
}

// Distance from the white to the colour over that from the white to the boundary point, both
// on the same ray; taken on the larger coordinate difference for accuracy.
double purity_of(Vec2 d, Chromaticity white, Chromaticity boundary)
{
    const Vec2 b = boundary - white;
    return std::abs(d.x) >= std::abs(d.y) ? d.x / b.x : d.y / b.y;
}

struct LocusHit {
    double nm;
    Chromaticity point;
};

// The part shared by the bucket index and the scan: grey and non-finite colours, the purple
// case, purity.
// find_nm(white, d) returns the wavelength and locus point where the ray meets the locus
// 360-700 nm, or a nan wavelength if it meets the line of purples instead.
template <class FindLocus>
DominantWavelength solve(Chromaticity colour, Chromaticity white, FindLocus find_nm)
{
    const Vec2 d = colour - white;
    if (!std::isfinite(d.x) || !std::isfinite(d.y) ||
        (std::abs(d.x) <= grey_tolerance && std::abs(d.y) <= grey_tolerance)) {
        return {nan, nan, {nan, nan}};
    }
    const Vec2 u = normalised(d);
    if (const LocusHit hit = find_nm(white, u); !std::isnan(hit.nm)) {
        return {hit.nm, purity_of(d, white, hit.point), hit.point};
    }
    // A purple: the wavelength is the complementary one, along the opposite ray, and the purity
    // is measured to the line of purples.
    const double complement = find_nm(white, Vec2{-u.x, -u.y}).nm;
    const Crossing purple =
        cross_chord(white, u, locus_at(locus_last_nm), locus_at(locus_first_nm));
    return {-complement, purity_of(d, white, purple.point), purple.point};
}

// --- Bucket index for the D65 white ---------------------------------------------------------

constexpr Chromaticity search_white = d65_xy;

// Directions are measured from one inside the purple gap (towards the middle of the line of
// purples), so that the locus from 700 nm down to 360 nm has increasing keys in [0, 4).
constexpr double key_origin = diamond_angle(
    Vec2{(locus_at(locus_first_nm).x + locus_at(locus_last_nm).x) / 2.0 - search_white.x,
         (locus_at(locus_first_nm).y + locus_at(locus_last_nm).y) / 2.0 - search_white.y});

constexpr double direction_key(Vec2 d)
{
    const double k = diamond_angle(d) - key_origin;
    return k < 0.0 ? k + 4.0 : k;
}

// Keys of the locus samples, index j at 700 − j nm.
constexpr std::array<double, locus_size> raw_keys = [] {
    std::array<double, locus_size> k{};
    for (std::size_t j = 0; j < locus_size; ++j) {
        k[j] = direction_key(locus_at(locus_last_nm - static_cast<int>(j)) - search_white);
    }
    return k;
}();

// Seen from D65 the locus turns steadily from 360 nm to 699 nm; only the last chord, 699 to
// 700 nm, turns back, by about 4e-8 rad, because the table's locus is one point there. The
// search keys take the running minimum from the 360 nm end, which gives that chord zero width:
// a ray in its wedge meets the 698-699 nm chord, which it also crosses.
constexpr std::array<double, locus_size> search_keys = [] {
    std::array<double, locus_size> k = raw_keys;
    for (std::size_t j = locus_size - 1; j-- > 0;) {
        k[j] = std::min(k[j], k[j + 1]);
    }
    return k;
}();

constexpr bool keys_turn_steadily()
{
    for (std::size_t j = 1; j + 1 < locus_size; ++j) {
        if (!(raw_keys[j] < raw_keys[j + 1])) {
            return false;
        }
    }
    return raw_keys[0] - raw_keys[1] < 1e-6 && raw_keys[0] > 0.0 && raw_keys.back() < 4.0;
}
static_assert(keys_turn_steadily());

// A direct index into the keys, so that finding a key's chord takes a step or two instead of
// a binary search whose branches no processor predicts: [0, 4) is cut into buckets of equal
// width, and each bucket knows the indices of the last key at or below its lower edge and at
// or below its upper edge. A key's chord lies between the two; few buckets hold more than one
// key. The bucket width is a power of two, so a key's bucket is found exactly.
constexpr std::size_t key_buckets = 4096;
constexpr double buckets_per_key_unit = key_buckets / 4.0;

// For each bucket edge, the index of the last key at or below it (that of the first key if none
// is), as std::upper_bound finds it less one; found in one walk along the keys. A bucket's keys
// lie between its two edges' indices. Two bytes an edge, so that the table is small enough to
// stay in the cache while a batch's colours go through it in no order.
constexpr std::array<std::uint16_t, key_buckets + 1> bucket_edges = [] {
    std::array<std::uint16_t, key_buckets + 1> at_edge{};
    std::size_t below = 0;  // keys at or below the edge
    for (std::size_t b = 0; b <= key_buckets; ++b) {
        while (below < locus_size && search_keys[below] <= b / buckets_per_key_unit) {
            ++below;
        }
        at_edge[b] = static_cast<std::uint16_t>(below == 0 ? 0 : below - 1);
    }
    return at_edge;
}();

[[gnu::always_inline]] inline LocusHit search_locus(Chromaticity white, Vec2 d)
{
    const double k = direction_key(d);
    if (!(k >= search_keys.front() && k <= search_keys.back())) {
        return {nan, {nan, nan}};
    }
    // k is in [0, 4) here, so its bucket is too.
    const auto bucket = static_cast<std::size_t>(k * buckets_per_key_unit);
    std::size_t j = bucket_edges[bucket];
    const std::size_t last = bucket_edges[bucket + 1];
    while (j < last && search_keys[j + 1] <= k) {
        ++j;
    }
    j = std::min(j, locus_size - 2);
    const int nm = locus_last_nm - static_cast<int>(j);
    const Crossing c = cross_chord(white, d, locus_at(nm), locus_at(nm - 1));
    return {nm - c.t, c.point};
}

// --- Scan of every chord, for any white ------------------------------------------------------

LocusHit scan_locus(Chromaticity white, Vec2 d)
{
    for (int nm = locus_first_nm; nm < locus_last_nm; ++nm) {
        const Chromaticity a = locus_at(nm);
        const Vec2 e = locus_at(nm + 1) - a;
        const Meeting m = meet(white, d, a, e);
        if (!m.parallel && m.s > 0.0 && m.t >= 0.0 && m.t <= 1.0) {
            return {nm + m.t, along(a, e, m.t)};
        }
    }
    return {nan, {nan, nan}};
}

}  // namespace

DominantWavelength dominant_wavelength(Chromaticity colour, Chromaticity white) noexcept
{
    if (white.x != search_white.x || white.y != search_white.y) {
        return dominant_wavelength_by_scan(colour, white);
    }
    // Passed as a lambda, not as a function pointer, so that the search is inlined.
    return solve(colour, white, [](Chromaticity w, Vec2 d) { return search_locus(w, d); });
}

DominantWavelength dominant_wavelength_by_scan(Chromaticity colour, Chromaticity white) noexcept
{
    return solve(colour, white, [](Chromaticity w, Vec2 d) { return scan_locus(w, d); });
}

}  // namespace tintora::colorimetry
