/*
 * Checks two pure string functions behind the settings screens: the test an address must pass for
 * receipts, and the mailto link that opens a letter to support.
 */
#include <gtest/gtest.h>

#include "screens/settings/UIGameSettings.h"

using namespace GameCore;

TEST(ReceiptsMail, TakesWhatTheReceiptsPatternTakes) {
    struct Case {
        const char* text;
        bool matches;
    };
    // Naming Case in the first row gives the braced list its element type. The rows come in near
    // pairs that mark a limit: 255 passes as an address byte and 256 does not, Cyrillic passes
    // before the @ but not after it, and a trailing space fails because the whole text has to
    // match.
    for (const auto& [text, matches] : {
             Case{"a@bc.de", true},
             {"ab@mail.ru", true},
             {"first.last@mail.yandex.ru", true},
             {"иван.петров@mail.ru", true},
             {"x_y-z@host-1.info", true},
             {"me@192.168.0.255", true},
             {"me@256.1.1.1", false},
             {"1@mail.ru", false},
             {"ab@m.ru", false},
             {"ab@mail.museum", false},
             {"ab@1ail.ru", false},
             {"a b@mail.ru", false},
             {"ab@mail.ru ", false},
             {".ab@mail.ru", false},
             {"ab@@mail.ru", false},
             {"@mail.ru", false},
             {"ab@mail.рф", false},
             {"ab\xff@mail.ru", false},
             {"", false},
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(MatchEmailPattern(text), matches);
    }
}

TEST(SupportMail, PercentEncodesTheSubjectAndTheBody) {
    // Encoding goes by UTF-8 byte, so the first letter becomes %D0%98. A space must be %20 and a
    // line break %0A.
    const std::string url =
        UIGameSettings::SupportMailUrl("help@game.example", "Игра & вопрос", "Line one\nUser ID: 7?");
    EXPECT_EQ(url,
              "mailto:help@game.example?subject=%D0%98%D0%B3%D1%80%D0%B0%20%26%20%D0%B2%D0%BE%D0%BF%D1%80%D0%BE%D1%81"
              "&body=Line%20one%0AUser%20ID%3A%207%3F");
}
