/*
 * Supplies the numbers behind the curve templates: binomial coefficients for the Bernstein form,
 * knot vectors, and the basis functions that weigh control points over those knots. The functions
 * share no state, and `Nip` relies on knots in ascending order, as `CalculateKnotVector` builds
 * them.
 */
#include "extensions/math/BezierUtils.h"

namespace extensions {

std::vector<int64_t> PascalsTriangleRow(int row) {
    if (row > MAX_BINOMIAL_ROW)
        throw std::out_of_range("The binomial coefficients of this row do not fit in 64 bits");
    std::vector<int64_t> coefficients{1};
    // Multiplying before dividing keeps each division exact: row 4 runs 1, 4, 4*3/2 = 6, 6*2/3 =
    // 4, 1. That product, not the coefficient itself, is what sets the row limit.
    for (int k = 0; k < row; ++k)
        coefficients.push_back(coefficients.back() * (row - k) / (k + 1));
    return coefficients;
}

float Nip(int i, int p, const std::vector<float>& knots, float t) {
    const int last = static_cast<int>(knots.size()) - 1;
    // The spans below are half-open, so at the last knot every function would be 0 and a rational
    // point would become 0/0.
    if ((i == 0 && t == knots.at(0)) || (i == last - p - 1 && t == knots.at(last)))
        return 1;
    if (t < knots.at(i) || t >= knots.at(i + p + 1))
        return 0;

    std::vector<float> basis;
    for (int j = 0; j <= p; ++j)
        basis.push_back(knots[i + j] <= t && t < knots[i + j + 1] ? 1 : 0);

    // Each round raises the degree by one. A zero is never divided: its knots may coincide.
    for (int k = 1; k <= p; ++k) {
        // `saved` carries the rising part of each function over to the next one, so a single array
        // serves all degrees.
        float saved = basis[0] == 0 ? 0 : (t - knots[i]) * basis[0] / (knots[i + k] - knots[i]);
        for (int j = 0; j <= p - k; ++j) {
            const float left = knots[i + j + 1];
            const float right = knots[i + j + k + 1];
            const float share = basis[j + 1] == 0 ? 0 : basis[j + 1] / (right - left);
            basis[j] = saved + (right - t) * share;
            saved = (t - left) * share;
        }
    }
    return basis.at(0);
}

std::vector<float> CalculateKnotVector(int controlPointCount) {
    return CalculateKnotVector(controlPointCount - 1, controlPointCount, false);
}

std::vector<float> CalculateKnotVector(int degree, int controlPointCount, bool isUniform) {
    // The test for 0 is needed because the one-argument overload then passes a degree of -1, which
    // gets past the first test.
    if (controlPointCount < degree + 1 || controlPointCount == 0)
        return {};

    const int total = degree + controlPointCount;
    std::vector<float> knots;
    for (int i = 0; i <= total; ++i) {
        // Clamping repeats the end knots: degree 2 with 4 points gives 0, 0, 0, 0.5, 1, 1, 1.
        knots.push_back(isUniform ? static_cast<float>(i) / static_cast<float>(total)
                                  : engine::Clamp01(static_cast<float>(i - degree) /
                                                    static_cast<float>(controlPointCount - degree)));
    }
    return knots;
}

} // namespace extensions
