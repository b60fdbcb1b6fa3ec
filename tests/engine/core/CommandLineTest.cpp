#include "engine/core/CommandLine.h"

#include <string>
#include <vector>

using Engine::CommandLine;

namespace {

/// What `TakeRest` throws once the program has taken its options, or "" when it takes them all.
std::string Refusal(std::vector<std::string> words) {
    words.insert(words.begin(), "ironhowl");
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    CommandLine line(static_cast<int>(arguments.size()), arguments.data());
    try {
        (void)line.TakeValue("--data-dir");
        (void)line.TakeFlag("--fullscreen");
        while (line.TakeValue("--content")) {
        }
        (void)line.TakeRest(0);
    } catch (const CommandLine::Error& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(CommandLine, AValueGivenTwiceIsToldAsSuchAndNotAsAnUnknownOption) {
    EXPECT_EQ(Refusal({"--data-dir", "a", "--data-dir", "b"}), "--data-dir is given more than once");
    EXPECT_EQ(Refusal({"--data-dir", "a", "--data-dir"}), "--data-dir is given more than once");
    EXPECT_EQ(Refusal({"--data-dir", "a", "--seed", "b"}), "unknown option '--seed'");
    EXPECT_EQ(Refusal({"--data-dir"}), "--data-dir needs a value");
    // A flag given twice asks for the same thing twice; a value that a program takes in a loop may come again.
    EXPECT_EQ(Refusal({"--fullscreen", "--data-dir", "a", "--fullscreen"}), "");
    EXPECT_EQ(Refusal({"--content", "x", "--data-dir", "a", "--content", "y"}), "");
}
