#pragma once

#include <string_view>
#include <vector>

namespace Engine::Synth {

struct Note {
    float start = 0.0f;      ///< bars from the row's beginning
    float length = 0.0f;     ///< bars
    float frequency = 1.0f;  ///< Hz; 1 for a drum stroke, whose instrument has its own pitch
    float strength = 1.0f;   ///< 0..1
};

/// Some bars for one instrument. Bars are parted by `|`, and the steps of a bar share its time evenly:
///
///     D3 - - F3! | A2+E3 - . . | X . x o
///
/// A step is a note or a chord (`!` stresses it), a loud, plain or soft stroke (`X`, `x`, `o`), a rest (`.`),
/// or holds the step before it (`-`).
struct NoteRow {
    int bars = 0;
    std::vector<Note> notes;

    /// Throws `std::invalid_argument`, naming the bar and the step, on a mistake.
    static NoteRow Parse(std::string_view text);
};

}  // namespace Engine::Synth
