/*
 * Tests UIUnit. A new unit is zero pixels, and setValue picks the kind from the sign and size of
 * the value. getValue reads pixels for Pixels and the resolved value for Fraction and Auto.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ui/UIUnit.h"

namespace {

TEST(UIUnit, StartsAsZeroUnits) {
    UIUnit unit;
    EXPECT_EQ(unit.kind, UIUnitKind::Pixels);
    EXPECT_EQ(unit.pixels, 0.0f);
    // fraction starts at 1, but it is not read while the kind is Pixels.
    EXPECT_EQ(unit.fraction, 1.0f);
    EXPECT_EQ(unit.resolved, 0.0f);
    EXPECT_EQ(unit.getValue(), 0.0f);
}

TEST(UIUnit, SetValueChoosesTheKindByTheValue) {
    struct Row {
        float value;
        UIUnitKind kind;
        float pixels;
        float fraction;
    };
    // Each row starts from pixels 2, fraction 0.25, resolved 7.
    const std::vector<Row> rows = {
        {0.0f, UIUnitKind::Fraction, 2.0f, 0.0f},
        {0.5f, UIUnitKind::Fraction, 2.0f, 0.5f},
        {1.0f, UIUnitKind::Fraction, 2.0f, 1.0f},
        {1.000005f, UIUnitKind::Fraction, 2.0f, 1.000005f},
        {1.5f, UIUnitKind::Pixels, 1.5f, 0.25f},
        {300.0f, UIUnitKind::Pixels, 300.0f, 0.25f},
        {-3.0f, UIUnitKind::Auto, 2.0f, 0.25f},
    };
    // From 0 up to just over 1 the value becomes a fraction and pixels keeps 2. Larger values
    // become pixels and fraction keeps 0.25. Negative values become Auto and keep both. resolved
    // stays 7 in every row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        UIUnit unit;
        unit.pixels = 2.0f;
        unit.fraction = 0.25f;
        unit.resolved = 7.0f;
        unit.setValue(row.value);
        EXPECT_EQ(unit.kind, row.kind);
        EXPECT_EQ(unit.pixels, row.pixels);
        EXPECT_EQ(unit.fraction, row.fraction);
        EXPECT_EQ(unit.resolved, 7.0f) << "nothing is resolved here";
    }
}

TEST(UIUnit, NanBecomesUnits) {
    UIUnit unit;
    unit.setValue(std::numeric_limits<float>::quiet_NaN());
    // NaN ends as Pixels, and getValue returns NaN, so the NaN is kept in pixels.
    EXPECT_EQ(unit.kind, UIUnitKind::Pixels);
    EXPECT_TRUE(std::isnan(unit.getValue()));
}

TEST(UIUnit, ValueIsUnitsOrTheResolvedValue) {
    struct Row {
        UIUnitKind kind;
        float expected;
    };
    // Only Pixels reads pixels (12); Fraction and Auto both return resolved (30), not fraction
    // times anything.
    for (const Row& row : std::vector<Row>{{UIUnitKind::Pixels, 12.0f},
                                          {UIUnitKind::Fraction, 30.0f},
                                          {UIUnitKind::Auto, 30.0f}}) {
        UIUnit unit;
        unit.pixels = 12.0f;
        unit.fraction = 0.5f;
        unit.resolved = 30.0f;
        unit.kind = row.kind;
        EXPECT_EQ(unit.getValue(), row.expected);
    }
}

}  // namespace
