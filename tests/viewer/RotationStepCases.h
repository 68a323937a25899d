#pragma once

// Typing into the rotation-step field: the field's text and the step before, the keys, and
// the text, the step and the number of warnings after. RotationStepInputTest runs them on
// the rules alone, tst_inputs with real keys on the window, which adds its wiring rows.
//
// Keys: a digit is typed where the cursor stands, H (Home) and E (End) move the cursor, B is
// Backspace; the release of every key runs the rule. A text before that no typing could give
// stands for a pasted one; the cursor then stands at its end.

struct RotationStepCase {
    const char* name;
    const char* textBefore;
    int stepBefore;
    const char* keys;
    const char* text;
    int step;
    int warnings;
};

inline constexpr RotationStepCase kRotationStepCases[] = {
    {"0 into an empty field", "", 1, "0", "", 1, 0},
    {"4", "", 1, "4", "4", 4, 0},
    {"4 then 5", "", 1, "45", "45", 45, 0},
    {"9 then 5", "", 1, "95", "1", 1, 1},
    {"90", "", 1, "90", "90", 90, 0},
    {"91", "", 1, "91", "1", 1, 1},
    {"a zero after a digit stays", "", 1, "30", "30", 30, 0},
    {"a typed 100 warns at the last digit", "", 1, "100", "1", 1, 1},
    {"0 in front of 5", "5", 5, "H0", "", 1, 0},
    {"0 in front of 50", "50", 50, "H0", "050", 50, 0},
    {"Backspace until empty", "45", 45, "BB", "", 1, 0},
    {"End on 050", "050", 50, "E", "050", 50, 0},
    {"pasted 000", "000", 7, "E", "000", 1, 0},
    {"pasted letters", "abc", 7, "E", "abc", 7, 0},
    {"pasted text that is no number", "1a", 7, "E", "1a", 7, 0},
    {"pasted value beyond 32 bits", "99999999999", 7, "E", "99999999999", 7, 0},
    {"pasted negative", "-3", 7, "E", "-3", 1, 0},
    {"pasted hexadecimal", "$10", 7, "E", "$10", 16, 0},
    {"pasted large hexadecimal", "$7FFFFFFF", 7, "E", "1", 1, 1},
    {"pasted leading blank", " 5", 7, "E", " 5", 5, 0},
};
