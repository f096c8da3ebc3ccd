// Comparisons of glm vectors for the tests, with both vectors in the failure message:
//
//   EXPECT_TRUE(Near(p, {0, 1, 2}));            // within a distance (1e-4 by default)
//   EXPECT_TRUE(NearEach(p, {0, 1, 2}, 1e-3));  // each component within a tolerance
#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <type_traits>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

template <glm::length_t L, glm::qualifier Q>
std::string VectorText(const glm::vec<L, float, Q>& v) {
    std::ostringstream out;
    out << "(";
    for (glm::length_t i = 0; i < L; ++i) out << (i ? ", " : "") << v[i];
    out << ")";
    return out.str();
}

// Whether `actual` lies within `tolerance` of `expected` (the distance between the points).
template <glm::length_t L, glm::qualifier Q>
::testing::AssertionResult Near(const glm::vec<L, float, Q>& actual,
                                const std::type_identity_t<glm::vec<L, float, Q>>& expected,
                                float tolerance = 1e-4f) {
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << VectorText(actual) << " is not " << VectorText(expected) << " (within " << tolerance << ")";
}

// Whether every component of `actual` is within `tolerance` of the same one of `expected`,
// as EXPECT_NEAR compares two numbers.
template <glm::length_t L, glm::qualifier Q>
::testing::AssertionResult NearEach(const glm::vec<L, float, Q>& actual,
                                    const std::type_identity_t<glm::vec<L, float, Q>>& expected,
                                    double tolerance) {
    for (glm::length_t i = 0; i < L; ++i) {
        if (!(std::fabs(static_cast<double>(actual[i]) - static_cast<double>(expected[i])) <= tolerance)) {
            return ::testing::AssertionFailure() << VectorText(actual) << " is not " << VectorText(expected)
                                                 << " (component " << i << " beyond " << tolerance << ")";
        }
    }
    return ::testing::AssertionSuccess();
}
