#pragma once

// The colour names the two colour lists offer and their colour values. Standard library
// only; names are UTF-16 so they compare directly with the lists' texts.

#include "drawing/Canvas.h"

#include <array>
#include <optional>
#include <string_view>

namespace viewer {

struct NamedColor {
    std::u16string_view name;
    drawing::Color value;
};

// In the order in which a list's text is compared with them.
inline constexpr std::array<NamedColor, 10> kColorTable{{
    {u"Blau", 0xFF0000},
    {u"Grau", 0x808080},
    {u"Grün", 0x008000},
    {u"Hellgrün", 0x00FF00},
    {u"Navy", 0x800000},
    {u"Rot", 0x0000FF},
    {u"Schwarz", 0x000000},
    {u"Silber", 0xC0C0C0},
    {u"Violett", 0x800080},
    {u"Weiss", 0xFFFFFF},
}};

// The object colour list offers every name but "Silber".
inline constexpr std::array<std::u16string_view, 9> kObjectColorNames{
    u"Blau", u"Grau", u"Grün", u"Hellgrün", u"Navy", u"Rot", u"Schwarz", u"Violett", u"Weiss"};
inline constexpr std::array<std::u16string_view, 10> kBackgroundColorNames{
    u"Blau", u"Grau",    u"Grün",   u"Hellgrün", u"Navy",
    u"Rot",  u"Schwarz", u"Silber", u"Violett",  u"Weiss"};

// The value of an exactly matching (case-sensitive) name; nothing for any other text.
constexpr std::optional<drawing::Color> colorOfName(std::u16string_view name) {
    std::optional<drawing::Color> result;
    for (const NamedColor& entry : kColorTable) {
        if (entry.name == name) {
            result = entry.value;
        }
    }
    return result;
}

// The entries the lists select at start and on Reset, and so the start colours.
inline constexpr int kObjectColorStartIndex = 3;      // "Hellgrün"
inline constexpr int kBackgroundColorStartIndex = 6;  // "Schwarz"
inline constexpr drawing::Color kObjectStartColor =
    *colorOfName(kObjectColorNames[kObjectColorStartIndex]);
inline constexpr drawing::Color kBackgroundStartColor =
    *colorOfName(kBackgroundColorNames[kBackgroundColorStartIndex]);

}  // namespace viewer
