/*
 * Looks a name up by exact match in kColorTable; a name that equals no entry gives an empty
 * result.
 */
#include "viewer/ColorTable.h"

namespace viewer {

std::optional<platform::Color> ColorOfName(std::u16string_view name) {
    std::optional<platform::Color> result;
    for (const NamedColor& entry : kColorTable) {
        if (entry.name == name) {
            result = entry.value;
        }
    }
    return result;
}

}  // namespace viewer
