/*
 * Reads a row of notes from text in which `|` parts the bars and blanks part the steps. Each bar
 * is cut into equal steps, however many it has, and starts and lengths are counted in bars. A step
 * becomes a stroke, a chord or a rest, or lengthens what came before.
 */
#include "engine/audio/synth/NoteRow.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <ranges>
#include <stdexcept>

namespace Engine::Synth {

namespace {

constexpr float Stressed = 1.0f;
constexpr float Plain = 0.7f;
constexpr float Soft = 0.3f;

// A run of separators counts as one, so no piece is empty. The pieces point into `text`, which
// must outlive them.
std::vector<std::string_view> Pieces(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (size_t from = text.find_first_not_of(separators); from != text.npos;) {
        const size_t to = text.find_first_of(separators, from);
        pieces.push_back(text.substr(from, to - from));
        from = text.find_first_not_of(separators, to);
    }
    return pieces;
}

std::optional<float> FrequencyOf(std::string_view name) {
    // A letter's place is its semitone above C. A4 is 12 * 4 + 9 = 57 and gives 440 Hz; Bb3 is 46
    // and gives about 233 Hz.
    constexpr std::string_view Scale = "C D EF G A B";
    constexpr int SemitonesToConcertA = 57;
    constexpr float ConcertA = 440.0f;

    if (name.size() < 2 || Scale.find(name.front()) == Scale.npos || name.back() < '0' || name.back() > '8') return {};
    const std::string_view accidental = name.substr(1, name.size() - 2);
    if (!accidental.empty() && accidental != "#" && accidental != "b") return {};

    const int shift = (accidental == "#") - (accidental == "b");
    const int semitone = 12 * (name.back() - '0') + static_cast<int>(Scale.find(name.front())) + shift;
    return ConcertA * std::exp2((semitone - SemitonesToConcertA) / 12.0f);
}

std::vector<Note> NotesOf(std::string_view step, int bar) {
    if (step == ".") return {};
    if (step == "X") return {{.strength = Stressed}};
    if (step == "x") return {{.strength = Plain}};
    if (step == "o") return {{.strength = Soft}};

    std::vector<Note> chord;
    // A `!` at the end stresses the whole chord, not just its last note.
    for (std::string_view name : Pieces(step, "+!")) {
        const std::optional<float> frequency = FrequencyOf(name);
        if (!frequency) throw std::invalid_argument(fmt::format("bar {}: '{}' is not a note", bar + 1, step));
        chord.push_back({.frequency = *frequency, .strength = step.ends_with('!') ? Stressed : Plain});
    }
    return chord;
}

}  // namespace

NoteRow NoteRow::Parse(std::string_view text) {
    NoteRow row;
    // Kept from bar to bar, so a `-` that opens a bar lengthens the notes of the bar before. A
    // rest moves it past the last note, and a `-` after that lengthens nothing.
    size_t firstSounding = 0;
    for (std::string_view bar : Pieces(text, "|")) {
        const std::vector<std::string_view> steps = Pieces(bar, " \n");
        // A blank piece, such as a line break after the last `|`, is no bar.
        if (steps.empty()) continue;

        const float stepLength = 1.0f / steps.size();
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i] != "-") {
                firstSounding = row.notes.size();
                for (Note note : NotesOf(steps[i], row.bars)) {
                    note.start = row.bars + i * stepLength;
                    row.notes.push_back(note);
                }
            }
            // Also gives new notes their first length. In `C4 - . x` the C4 gets 0.5 and the x,
            // which starts at 0.75, gets 0.25.
            for (Note& note : row.notes | std::views::drop(firstSounding)) note.length += stepLength;
        }
        ++row.bars;
    }
    return row;
}

}  // namespace Engine::Synth
