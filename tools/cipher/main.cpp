// ironhowl-cipher: encrypts a text for the game's content, or reads one back.
//
//     ironhowl-cipher encrypt|decrypt [TEXT]
//
// Without TEXT the text is read from the standard input. The pass phrase comes from IRONHOWL_CIPHER_PASS_PHRASE, or
// else is asked for on the terminal without being shown; it is written nowhere.

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "authoring/AES.h"

namespace {

constexpr const char* PassPhraseVariable = "IRONHOWL_CIPHER_PASS_PHRASE";

/// Asks on the terminal with the echo off; none without a terminal.
std::optional<std::string> AskPassPhrase() {
    const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY);
    if (terminal < 0) return std::nullopt;
    termios shown{};
    tcgetattr(terminal, &shown);
    termios hidden = shown;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(terminal, TCSAFLUSH, &hidden);
    constexpr std::string_view Prompt = "Pass phrase: ";
    (void)write(terminal, Prompt.data(), Prompt.size());

    std::string phrase;
    for (char c = 0; read(terminal, &c, 1) == 1 && c != '\n';) phrase += c;
    tcsetattr(terminal, TCSAFLUSH, &shown);
    (void)write(terminal, "\n", 1);
    close(terminal);
    return phrase;
}

std::optional<std::string> PassPhrase() {
    if (const char* given = std::getenv(PassPhraseVariable)) return std::string(given);
    return AskPassPhrase();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    constexpr const char* Usage = "usage: ironhowl-cipher encrypt|decrypt [TEXT]\n";
    if (argc == 2 && (command == "--help" || command == "-h")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if ((command != "encrypt" && command != "decrypt") || argc > 3) {
        std::fputs(Usage, stderr);
        return 2;
    }
    Authoring::AESConverter converter;
    converter.input = argc == 3
                          ? std::string(argv[2])
                          : std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (argc < 3 && command == "decrypt") converter.input.erase(converter.input.find_last_not_of(" \r\n") + 1);
    const std::optional<std::string> phrase = PassPhrase();
    if (!phrase) {
        std::fprintf(stderr, "No pass phrase: set %s or run it on a terminal\n", PassPhraseVariable);
        return 2;
    }
    converter.pass = *phrase;
    int status = 0;
    try {
        if (command == "encrypt") {
            converter.Encrypt();
        } else {
            converter.Decrypt();
        }
        std::cout << converter.result << '\n';
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        status = 1;
    }
    converter.Clear();
    return status;
}
