/*
 * Multiplies each axis factor by the rotation step and passes the products on, either to
 * RotateObject or back as a Turn. With factors (0, -1, 2) and step 15 they are 0, -15 and 30.
 */
#include "viewer/TurnFactors.h"

namespace viewer {

void turnByFactors(geometry::TSegmentArray& segments, const TurnFactors& factors,
                   std::int32_t rotationStep) {
    geometry::RotateObject(segments, factors.x * rotationStep, factors.y * rotationStep,
                           factors.z * rotationStep);
}

// Must keep the same products and axis order as both turnByFactors overloads.
geometry::Turn turnOfFactors(const TurnFactors& factors, std::int32_t rotationStep) {
    return {factors.x * rotationStep, factors.y * rotationStep, factors.z * rotationStep};
}

void turnByFactors(geometry::TSegmentArray& segments, const TurnFactors& factors,
                   std::int32_t rotationStep, geometry::SharedEnds& ends) {
    geometry::RotateObject(segments, factors.x * rotationStep, factors.y * rotationStep,
                           factors.z * rotationStep, ends);
}

}  // namespace viewer
