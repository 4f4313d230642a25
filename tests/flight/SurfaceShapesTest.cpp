/*
 * Checks three lookups that turn a surface shape into one drag and two lift values. Each table row
 * gives a shape, a parent shape and the three expected results, and a single parameterized test
 * passes the row to all three functions. The first rows cover the ways a shape can resolve to
 * something other than itself, and the rest pin the coefficients of named shapes. No coefficient
 * in the table exceeds 1.15, so the custom and default arguments cannot be mistaken for one.
 */
#include "flight/SurfaceShapes.h"

#include <gtest/gtest.h>

namespace vyr::test {
namespace {

using Shape = TSurfaceShapeType;

struct ShapeCase {
    const char* name;
    Shape shape;
    // Matters only when shape is parent_shape, where a sphere parent gives drag 0.47. Elsewhere it
    // must be ignored: halfsphere with a plane parent expects 0.74, not the plane's 1.15. A parent
    // that is itself parent_shape is not followed further and ends in the default.
    Shape parent;
    float drag; // dragFromTSurfaceShapeTypeV with custom 7 and default 3
    // Lift does not follow from drag: half_streamline and naca_profile both expect drag 1.15, but
    // 0.08 and 0 here.
    float liftH;
    // Stays 0 for every row that ends in a named shape, so the 0.08 rows would also fail if the
    // two lift lookups were swapped.
    float liftV;
};

// Custom value 7, default value 3: a result of 7 or 3 shows which way the shape was resolved.
const ShapeCase shapeCases[] = {
    {.name = "DefaultShapeTakesTheDefault",
     .shape = Shape::default_shape,
     .parent = Shape::cube,
     .drag = 3,
     .liftH = 3,
     .liftV = 3},
    {.name = "CustomShapeTakesTheCustomValue",
     .shape = Shape::custom_shape,
     .parent = Shape::cube,
     .drag = 7,
     .liftH = 7,
     .liftV = 7},
    {.name = "ParentShapeTakesTheParentsRow",
     .shape = Shape::parent_shape,
     .parent = Shape::sphere,
     .drag = 0.47f,
     .liftH = 0,
     .liftV = 0},
    {.name = "ParentOfACustomParentTakesTheCustomValue",
     .shape = Shape::parent_shape,
     .parent = Shape::custom_shape,
     .drag = 7,
     .liftH = 7,
     .liftV = 7},
    {.name = "ParentOfAParentTakesTheDefault",
     .shape = Shape::parent_shape,
     .parent = Shape::parent_shape,
     .drag = 3,
     .liftH = 3,
     .liftV = 3},
    {.name = "UnknownTakesTheDefault",
     .shape = Shape::unknown,
     .parent = Shape::plane,
     .drag = 3,
     .liftH = 3,
     .liftV = 3},
    {.name = "OutOfRangeTakesTheDefault",
     .shape = Shape(31),
     .parent = Shape::plane,
     .drag = 3,
     .liftH = 3,
     .liftV = 3},
    {.name = "Plane",
     .shape = Shape::plane,
     .parent = Shape::cube,
     .drag = 1.15f,
     .liftH = 0,
     .liftV = 0},
    {.name = "Halfsphere",
     .shape = Shape::halfsphere,
     .parent = Shape::plane,
     .drag = 0.74f,
     .liftH = 0,
     .liftV = 0},
    {.name = "Cube",
     .shape = Shape::cube,
     .parent = Shape::plane,
     .drag = 1.05f,
     .liftH = 0,
     .liftV = 0},
    {.name = "Rhombus",
     .shape = Shape::rhombus,
     .parent = Shape::plane,
     .drag = 0.8f,
     .liftH = 0,
     .liftV = 0},
    {.name = "Cone",
     .shape = Shape::cone,
     .parent = Shape::plane,
     .drag = 0.47f,
     .liftH = 0,
     .liftV = 0},
    {.name = "ShortCylinder",
     .shape = Shape::short_cylinder,
     .parent = Shape::plane,
     .drag = 0.47f,
     .liftH = 0,
     .liftV = 0},
    {.name = "HalfStreamlineLiftsAlongTheFace",
     .shape = Shape::half_streamline,
     .parent = Shape::plane,
     .drag = 1.15f,
     .liftH = 0.08f,
     .liftV = 0},
    {.name = "TsagibProfileLiftsAlongTheFace",
     .shape = Shape::tsagib_profile,
     .parent = Shape::plane,
     .drag = 1.15f,
     .liftH = 0.08f,
     .liftV = 0},
    {.name = "ParsecProfileLiftsAlongTheFace",
     .shape = Shape::parsec_profile,
     .parent = Shape::plane,
     .drag = 1.15f,
     .liftH = 0.08f,
     .liftV = 0},
    {.name = "RosnerProfileLiftsAlongTheFace",
     .shape = Shape::rosner_profile,
     .parent = Shape::plane,
     .drag = 1.15f,
     .liftH = 0.08f,
     .liftV = 0},
    {.name = "NacaProfileDoesNotLift",
     .shape = Shape::naca_profile,
     .parent = Shape::plane,
     .drag = 1.15f,
     .liftH = 0,
     .liftV = 0},
    {.name = "Wedge",
     .shape = Shape::wedge,
     .parent = Shape::plane,
     .drag = 0.8f,
     .liftH = 0,
     .liftV = 0},
    {.name = "Horten",
     .shape = Shape::horten,
     .parent = Shape::plane,
     .drag = 1.15f,
     .liftH = 0,
     .liftV = 0},
};

class ShapeTable : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTable, GivesTheTableValueOrTheCustomOrDefaultValue) {
    const ShapeCase& c = GetParam();
    // These checks are non-fatal, so a wrong drag still lets both lift results be reported for the
    // same row.
    EXPECT_FLOAT_EQ(dragFromTSurfaceShapeTypeV(c.shape, "text", c.parent, "parent", 7, 3), c.drag);
    EXPECT_FLOAT_EQ(liftFromTSurfaceShapeTypeH(c.shape, "text", c.parent, "parent", 7, 3), c.liftH);
    EXPECT_FLOAT_EQ(liftFromTSurfaceShapeTypeV(c.shape, "text", c.parent, "parent", 7, 3), c.liftV);
}

// The row's name becomes the last part of the test name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTable, testing::ValuesIn(shapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
