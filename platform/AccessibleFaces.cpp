/*
 * Registers the accessibility factories of both custom widgets through one call, hold button
 * first.
 */
#include "platform/AccessibleFaces.h"

#include "platform/HoldButtonAccessible.h"
#include "platform/UpDownAccessible.h"

namespace platform {

void installAccessibleFaces() {
    HoldButtonAccessible::installFactory();
    UpDownAccessible::installFactory();
}

}  // namespace platform
