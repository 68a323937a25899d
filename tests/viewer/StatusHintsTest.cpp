/*
 * Checks which status line text belongs to the control under the mouse, looked up by the control's
 * name. A mouse move has three outcomes: a control with a hint yields its text, a free area yields
 * an empty text that clears the line, and any other name yields no value, so the line stays as it
 * is.
 */
#include "viewer/StatusHints.h"

#include <gtest/gtest.h>

TEST(StatusHints, EveryControlHasItsText) {
    // Texts are compared exactly, including the leading blank that all but the Editor's text
    // carry.
    const struct {
        const char* sender;
        const char16_t* text;
    } cases[] = {
        {"Editor", u"Öffnet den Editor für die 3D Dateneingabe"},
        {"YRotateLeft", u" Y-Rotation links"},
        {"YRotateRight", u" Y-Rotation rechts"},
        {"xRotateUp", u" X-Rotation auf"},
        {"xRotateDown", u" X-Rotation ab"},
        {"zRotateLeft", u" Z-Rotation links"},
        {"zRotateRight", u" Z-Rotation rechts"},
        {"ShiftUp", u" Schiebt das Objekt nach oben"},
        {"ShiftDown", u" Schiebt das Objekt nach unten"},
        {"ShiftLeft", u" Schiebt das Objekt nach links"},
        {"ShiftRight", u" Schiebt das Objekt nach rechts"},
        {"ZoomIn", u" Zoom in das Objekt"},
        {"ZoomOut", u" Zoom aus dem Objekt"},
        {"Reset", u" Reset - stellt alle Daten wieder in der Originalposition dar!"},
        {"Demo", u" Autodemo - Rotiert das Objekt automatisch!"},
        {"Stop", u" Stoppt das Autodemo"},
        {"xSpiegel", u" Spiegelung um X-Achse"},
        {"ySpiegel", u" Spiegelung um Y-Achse"},
        {"zSpiegel", u" Spiegelung um Z-Achse"},
        {"Drehwinkel",
         u" Angabe um wieviele Grad das Objekt jeweils gedreht werden soll (gilt auch für "
         u"Autodemo)"},
        {"Spur", u" Einzelne Objektgrafikausgabe wird jeweils nicht mehr gelöscht"},
        {"Autogroesse", u" Passt das Objekt beim Autodemo auf optimale Grösse an"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sender);
        const QString sender = QString::fromLatin1(c.sender);
        // The texts are UTF-16 literals, so their umlauts do not depend on the narrow character
        // set; the names are plain Latin-1.
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(viewer::statusHintFor(sender), text);
        EXPECT_EQ(viewer::statusLineAfterMouseMove(sender), text);
        // A name with a hint must not count as a free area as well.
        EXPECT_FALSE(viewer::clearsStatusLine(sender));
    }
}

TEST(StatusHints, FreeAreasClearTheLineAndOtherControlsLeaveIt) {
    for (const char* sender : {"VForm", "GroupBox1", "Optionen", "ToolBar1"}) {
        SCOPED_TRACE(sender);
        EXPECT_TRUE(viewer::clearsStatusLine(QString::fromLatin1(sender)));
        // This expects a value that is present but empty; nullopt would fail here, since it means
        // leaving the line alone.
        EXPECT_EQ(viewer::statusLineAfterMouseMove(QString::fromLatin1(sender)), QString());
    }
    // Names match exactly, case included.
    for (const char* sender : {"Tempo", "Winkel", "Farbauswahl", "Display", "Panel1", "StatusBar",
                               "", "editor", "Reset "}) {
        SCOPED_TRACE(sender);
        EXPECT_FALSE(viewer::clearsStatusLine(QString::fromLatin1(sender)));
        EXPECT_EQ(viewer::statusLineAfterMouseMove(QString::fromLatin1(sender)), std::nullopt);
    }
}
