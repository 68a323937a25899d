/*
 * Looks up what the status line says about a control, using two fixed tables keyed by object name:
 * one with hints, one with the senders that empty the line. statusHintFor is the single reader of
 * the hints; the screen reader's name and the mouse-move rule are both built on it. Names must
 * match exactly, including upper and lower case.
 */
#include "viewer/StatusHints.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace viewer {

namespace {

// Both views point at string literals, which last as long as the program, so the table owns
// nothing.
struct StatusHint {
    QStringView sender;
    QStringView text;
};

// All but the editor button's hint begin with one blank.
constexpr StatusHint kHints[] = {
    {u"Editor", u"Öffnet den Editor für die 3D Dateneingabe"},
    {u"YRotateLeft", u" Y-Rotation links"},
    {u"YRotateRight", u" Y-Rotation rechts"},
    {u"xRotateUp", u" X-Rotation auf"},
    {u"xRotateDown", u" X-Rotation ab"},
    {u"zRotateLeft", u" Z-Rotation links"},
    {u"zRotateRight", u" Z-Rotation rechts"},
    {u"ShiftUp", u" Schiebt das Objekt nach oben"},
    {u"ShiftDown", u" Schiebt das Objekt nach unten"},
    {u"ShiftLeft", u" Schiebt das Objekt nach links"},
    {u"ShiftRight", u" Schiebt das Objekt nach rechts"},
    {u"ZoomIn", u" Zoom in das Objekt"},
    {u"ZoomOut", u" Zoom aus dem Objekt"},
    {u"Reset", u" Reset - stellt alle Daten wieder in der Originalposition dar!"},
    {u"Demo", u" Autodemo - Rotiert das Objekt automatisch!"},
    {u"Stop", u" Stoppt das Autodemo"},
    {u"xSpiegel", u" Spiegelung um X-Achse"},
    {u"ySpiegel", u" Spiegelung um Y-Achse"},
    {u"zSpiegel", u" Spiegelung um Z-Achse"},
    {u"Drehwinkel",
     u" Angabe um wieviele Grad das Objekt jeweils gedreht werden soll (gilt auch für "
     u"Autodemo)"},
    {u"Spur", u" Einzelne Objektgrafikausgabe wird jeweils nicht mehr gelöscht"},
    {u"Autogroesse", u" Passt das Objekt beim Autodemo auf optimale Grösse an"},
};

// None of these names has an entry in kHints, so a sender either clears the line or has a hint,
// not both.
constexpr QStringView kClearingSenders[] = {u"VForm", u"GroupBox1", u"Optionen", u"ToolBar1"};

}  // namespace

std::optional<QString> statusHintFor(QStringView senderName) {
    const auto it = std::find_if(std::begin(kHints), std::end(kHints),
                                 [&](const StatusHint& h) { return h.sender == senderName; });
    if (it == std::end(kHints)) {
        return std::nullopt;
    }
    // Copied into a QString with its leading blank intact; accessibleNameFor strips it.
    return it->text.toString();
}

// " Zoom aus dem Objekt" becomes "Zoom aus dem Objekt"; the editor's hint has no blank and passes
// unchanged.
QString accessibleNameFor(QStringView senderName) {
    const std::optional<QString> hint = statusHintFor(senderName);
    return hint ? hint->trimmed() : QString();
}

bool clearsStatusLine(QStringView senderName) {
    return std::find(std::begin(kClearingSenders), std::end(kClearingSenders), senderName) !=
           std::end(kClearingSenders);
}

// An empty string and no value mean different things here: "GroupBox1" gives an empty string,
// which wipes the line, while a name in neither table gives nothing, and the old text stays.
std::optional<QString> statusLineAfterMouseMove(QStringView senderName) {
    if (clearsStatusLine(senderName)) {
        return QString();
    }
    return statusHintFor(senderName);
}

}  // namespace viewer
