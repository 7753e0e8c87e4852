#pragma once

#include "engine/math/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

// Bézier curves over `Vec2` or `Vec3`. No function clamps t. Every sampler takes `segmentNum` samples,
// evenly spaced in t, that leave out the start of the curve and end exactly on its end.
namespace extensions {

/// The last row of Pascal's triangle that can be worked out in 64 bits.
constexpr int MAX_BINOMIAL_ROW = 61;

/// C(row, 0) to C(row, row); just 1 for a row of 0 or less. Throws beyond `MAX_BINOMIAL_ROW`.
std::vector<int64_t> PascalsTriangleRow(int row);
/// The B-spline basis function number `i` of degree `p`.
float Nip(int i, int p, const std::vector<float>& knots, float t);
/// The knots of one clamped piece that spans all the control points.
std::vector<float> CalculateKnotVector(int controlPointCount);
/// Uniform or clamped knots; none when there are too few points for the degree.
std::vector<float> CalculateKnotVector(int degree, int controlPointCount, bool isUniform);

template <class Point>
Point Mix(Point a, Point b, float t) {
    return (1 - t) * a + t * b;
}

/// Samples any function of t. Throws for a negative count.
template <class Curve>
auto SampleCurve(int segmentNum, const Curve& pointAt) {
    if (segmentNum < 0)
        throw std::invalid_argument("A curve cannot have a negative number of segments");
    std::vector<decltype(pointAt(0.0f))> samples;
    samples.reserve(segmentNum);
    for (int i = 1; i <= segmentNum; ++i)
        samples.push_back(pointAt(static_cast<float>(i) / static_cast<float>(segmentNum)));
    return samples;
}

/// The point at t by repeated mixing, which holds for any degree. Throws when there are no points.
template <class Point>
Point MixBezierPoint(float t, std::vector<Point> points) {
    for (size_t count = points.size(); count > 1; --count)
        for (size_t i = 0; i + 1 < count; ++i)
            points[i] = Mix(points[i], points[i + 1], t);
    return points.at(0);
}

/// The point at t in Bernstein form. Throws when there are no points.
template <class Point>
Point CalculateBezierPoint(float t, const std::vector<Point>& points) {
    const int degree = static_cast<int>(points.size()) - 1;
    if (degree > MAX_BINOMIAL_ROW)
        return MixBezierPoint(t, points);

    Point sum{};
    int i = 0;
    for (int64_t coefficient : PascalsTriangleRow(degree)) {
        sum += points.at(i) * static_cast<float>(coefficient) *
               static_cast<float>(std::pow(1 - t, degree - i)) * static_cast<float>(std::pow(t, i));
        ++i;
    }
    return sum;
}

/// One curve over all the control points: it touches only the first and the last.
template <class Point>
std::vector<Point> CalculateBezierCurve(const std::vector<Point>& controlPts, int segmentNum) {
    return SampleCurve(segmentNum, [&](float t) { return CalculateBezierPoint(t, controlPts); });
}

/// Pieces of one degree that share their end points. Points after the last whole piece are ignored.
template <size_t Degree, class Point>
std::vector<Point> CalculateBezierSpline(const std::vector<Point>& controlPoints, int segmentNum) {
    std::vector<Point> samples;
    for (size_t first = 0; first + Degree < controlPoints.size(); first += Degree) {
        const std::vector<Point> piece(controlPoints.begin() + first,
                                       controlPoints.begin() + first + Degree + 1);
        for (const Point& sample : CalculateBezierCurve(piece, std::max(segmentNum, 0)))
            samples.push_back(sample);
    }
    return samples;
}

/// Needs a weight for each point. Weights that sum to zero give a point that is not finite.
template <class Point>
Point CalculateRationalBSplinePoint(float t, const std::vector<Point>& points,
                                    const std::vector<float>& weights, const std::vector<float>& knots) {
    const int count = static_cast<int>(points.size());
    Point sum{};
    float total = 0;
    for (int i = 0; i < count; ++i) {
        const float influence = Nip(i, count - 1, knots, t) * weights.at(i);
        sum += points[i] * influence;
        total += influence;
    }
    return count == 0 ? sum : sum / total;
}

/// One rational piece from the first control point to the last.
template <class Point>
std::vector<Point> CalculateRationalBSplineCurve(const std::vector<Point>& controlPts,
                                                 const std::vector<float>& weights, int segmentNum) {
    const std::vector<float> knots = CalculateKnotVector(static_cast<int>(controlPts.size()));
    return SampleCurve(std::max(segmentNum, 0),
                       [&](float t) { return CalculateRationalBSplinePoint(t, controlPts, weights, knots); });
}

/// The curves of one degree, which take their control points one by one.
template <size_t Degree, class = std::make_index_sequence<Degree + 1>>
struct FixedBezier;

template <size_t Degree, size_t... Index>
struct FixedBezier<Degree, std::index_sequence<Index...>> {
    template <size_t>
    using Control = engine::Vec3;
    using Points = std::vector<engine::Vec3>;

    static engine::Vec3 Point(float t, Control<Index>... points) {
        return CalculateBezierPoint(t, Points{points...});
    }
    static Points Curve(Control<Index>... points, int segmentNum) {
        return CalculateBezierCurve(Points{points...}, segmentNum);
    }
    static engine::Vec3 MixedPoint(Control<Index>... points, float t) {
        return MixBezierPoint(t, Points{points...});
    }
    static Points MixedCurve(Control<Index>... points, int segmentNum) {
        return SampleCurve(segmentNum, [&](float t) { return MixedPoint(points..., t); });
    }
};

inline constexpr auto CalculateLinearBezierPoint = FixedBezier<1>::Point;
inline constexpr auto CalculateQuadraticBezierPoint = FixedBezier<2>::Point;
inline constexpr auto CalculateCubicBezierPoint = FixedBezier<3>::Point;
inline constexpr auto CalculateQuarticBezierPoint = FixedBezier<4>::Point;
inline constexpr auto CalculateQuinticBezierPoint = FixedBezier<5>::Point;

inline constexpr auto CalculateLinearBezierCurve = FixedBezier<1>::Curve;
inline constexpr auto CalculateQuadraticBezierCurve = FixedBezier<2>::Curve;
inline constexpr auto CalculateCubicBezierCurve = FixedBezier<3>::Curve;
inline constexpr auto CalculateQuarticBezierCurve = FixedBezier<4>::Curve;
inline constexpr auto CalculateQuinticBezierCurve = FixedBezier<5>::Curve;

inline constexpr auto BezierQuadratic = FixedBezier<2>::MixedPoint;
inline constexpr auto BezierCubic = FixedBezier<3>::MixedPoint;
inline constexpr auto BezierQuartic = FixedBezier<4>::MixedPoint;
inline constexpr auto BezierQuintic = FixedBezier<5>::MixedPoint;
inline constexpr auto BezierSextic = FixedBezier<6>::MixedPoint;
inline constexpr auto BezierSeptic = FixedBezier<7>::MixedPoint;
inline constexpr auto BezierOctic = FixedBezier<8>::MixedPoint;
inline constexpr auto BezierNonic = FixedBezier<9>::MixedPoint;
inline constexpr auto BezierDecic = FixedBezier<10>::MixedPoint;

inline constexpr auto LinearBezierCurve = FixedBezier<1>::MixedCurve;
inline constexpr auto QuadraticBezierCurve = FixedBezier<2>::MixedCurve;
inline constexpr auto CubicBezierCurve = FixedBezier<3>::MixedCurve;
inline constexpr auto QuarticBezierCurve = FixedBezier<4>::MixedCurve;
inline constexpr auto QuinticBezierCurve = FixedBezier<5>::MixedCurve;
inline constexpr auto SexticBezierCurve = FixedBezier<6>::MixedCurve;
inline constexpr auto SepticBezierCurve = FixedBezier<7>::MixedCurve;
inline constexpr auto OcticBezierCurve = FixedBezier<8>::MixedCurve;
inline constexpr auto NonicBezierCurve = FixedBezier<9>::MixedCurve;
inline constexpr auto DecicBezierCurve = FixedBezier<10>::MixedCurve;

inline constexpr auto CalculateLinearBezierSpline = CalculateBezierSpline<1, engine::Vec3>;
inline constexpr auto CalculateQuadraticBezierSpline = CalculateBezierSpline<2, engine::Vec3>;
inline constexpr auto CalculateCubicBezierSpline = CalculateBezierSpline<3, engine::Vec3>;

} // namespace extensions
