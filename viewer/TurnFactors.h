#pragma once

#include "geometry/Mathcalc.h"
#include "geometry/SharedEnds.h"

#include <cstdint>

namespace viewer {

// How one step of a hold button or a demo move turns the object: a factor for X, Y and Z,
// each turn being its factor times the rotation step.
struct TurnFactors {
    std::int32_t x;
    std::int32_t y;
    std::int32_t z;

    friend bool operator==(const TurnFactors&, const TurnFactors&) = default;
};

// Turns the object about X, then Y, then Z by the factors times the rotation step.
void turnByFactors(geometry::TSegmentArray& segments, const TurnFactors& factors,
                   std::int32_t rotationStep);
// The turn that turnByFactors makes, for doing it elsewhere.
geometry::Turn turnOfFactors(const TurnFactors& factors, std::int32_t rotationStep);
// The same, each distinct point turned once for the ends that `ends` finds holding it.
void turnByFactors(geometry::TSegmentArray& segments, const TurnFactors& factors,
                   std::int32_t rotationStep, geometry::SharedEnds& ends);

}  // namespace viewer
