/*
 * Checks curve sampling by comparing independent ways to the same points: special forms against
 * the general Bezier curve, a straight line, a circle and values worked out by hand. The samples
 * leave out the start of a curve and include its end, and the spline tests rely on this.
 */
#include "extensions/math/BezierUtils.h"
#include "extensions/math/CatmullRomSpline.h"

#include <gmock/gmock.h>

namespace extensions {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing::ElementsAre;

// Five points suit several forms: one quartic curve, two quadratic pieces that share the middle
// point, or one cubic piece with a point left over.
const std::vector<Vec3> POINTS{{0, 0, 0}, {1, 4, 0}, {3, -2, 1}, {6, 5, 0}, {7, 1, 2}};

void ExpectSameCurve(const std::vector<Vec3>& actual, const std::vector<Vec3>& expected) {
    // A fatal check leaves this helper at once, so the loop never reads past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_LT(glm::distance(actual[i], expected[i]), 1e-3f) << "sample " << i;
}

TEST(Bezier, SamplesLeaveOutTheStartAndReachTheEnd) {
    const std::vector<Vec2> line{{0, 0}, {4, 8}};
    // Four samples lie at t = 1/4, 2/4, 3/4 and 1.
    EXPECT_THAT(CalculateBezierCurve(line, 4), ElementsAre(Vec2(1, 2), Vec2(2, 4), Vec2(3, 6), Vec2(4, 8)));
    EXPECT_TRUE(CalculateBezierCurve(line, 0).empty());
    EXPECT_THROW(CalculateBezierCurve(line, -1), std::invalid_argument);
    EXPECT_THROW(CalculateBezierCurve(std::vector<Vec2>{}, 1), std::out_of_range);
}

TEST(Bezier, EveryFormTracesTheSameCurve) {
    const auto& p = POINTS;
    const auto curve = CalculateBezierCurve(p, 9);
    ExpectSameCurve(CalculateQuarticBezierCurve(p[0], p[1], p[2], p[3], p[4], 9), curve);
    ExpectSameCurve(QuarticBezierCurve(p[0], p[1], p[2], p[3], p[4], 9), curve);
    // Equal weights cancel out in the division, which leaves the plain Bezier curve.
    ExpectSameCurve(CalculateRationalBSplineCurve(p, {2, 2, 2, 2, 2}, 9), curve);
    EXPECT_THROW(CalculateRationalBSplineCurve(p, {1, 1}, 9), std::out_of_range);
}

TEST(Bezier, LongRoutesStayOnCourse) {
    // Evenly spaced points on a line give a linear curve at any degree. At 200 points the largest
    // binomial coefficients exceed the range of float, so they cannot simply be held in one.
    for (int count : {31, 62, 200}) {
        std::vector<Vec3> line;
        for (int i = 0; i < count; ++i)
            line.emplace_back(i, 1, 0);
        ExpectSameCurve(CalculateBezierCurve(line, 4), LinearBezierCurve(line.front(), line.back(), 4));
    }
}

TEST(Bezier, RationalWeightsCanDrawACircle) {
    const std::vector<Vec2> corner{{1, 0}, {1, 1}, {0, 1}};
    // With the cosine of 45 degrees as middle weight, the corner bends into an exact quarter
    // circle around the origin.
    for (Vec2 point : CalculateRationalBSplineCurve(corner, {1, std::sqrt(0.5f), 1}, 8))
        EXPECT_NEAR(glm::length(point), 1, 1e-5);
}

TEST(Bezier, SplinesUseWholePiecesOnly) {
    // One sample per piece yields just the end of each piece. The cubic spline ignores the fifth
    // point, which cannot fill another piece.
    EXPECT_THAT(CalculateQuadraticBezierSpline(POINTS, 1), ElementsAre(POINTS[2], POINTS[4]));
    EXPECT_THAT(CalculateCubicBezierSpline(POINTS, 1), ElementsAre(POINTS[3]));
    EXPECT_TRUE(CalculateCubicBezierSpline({POINTS[0], POINTS[1]}, 3).empty());
    EXPECT_TRUE(CalculateLinearBezierSpline(POINTS, -1).empty());
}

TEST(Bezier, KnotVectors) {
    EXPECT_THAT(CalculateKnotVector(3), ElementsAre(0, 0, 0, 1, 1, 1));
    // Degree 2 with 4 points needs 4 + 2 + 1 = 7 knots. The ends repeat three times, which leaves
    // one inner knot at 0.5.
    EXPECT_THAT(CalculateKnotVector(2, 4, false), ElementsAre(0, 0, 0, 0.5f, 1, 1, 1));
    EXPECT_THAT(CalculateKnotVector(1, 3, true), ElementsAre(0, 0.25f, 0.5f, 0.75f, 1));
    // Degree 3 needs at least four points, so three give no knots.
    EXPECT_TRUE(CalculateKnotVector(3, 3, true).empty());
}

TEST(CatmullRom, ClampsOrWrapsItsNeighbours) {
    const std::vector<Vec2> square{{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    // Halfway, the point is (-p0 + 9 p1 + 9 p2 - p3) / 16. Without wrapping, p0 repeats (0,0) and
    // y is -8/16. With wrapping, p0 is (0,8) and y is -16/16.
    EXPECT_EQ(CalculateCatmullRomPoint(0.5f, 0, square, false), Vec2(4, -0.5f));
    EXPECT_EQ(CalculateCatmullRomPoint(0.5f, 0, square, true), Vec2(4, -1));
    EXPECT_EQ(CalculateCatmullRomPoint(0.5f, 3, square, true), Vec2(-1, 4));
    EXPECT_THROW(CalculateCatmullRomPoint(0.5f, 4, square, true), std::out_of_range);
}

} // namespace
} // namespace extensions
