#pragma once

#include <future>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class Button;
class Label;
class Slider;
class TextField;
}  // namespace Engine

namespace GameCore {

class StateSwitcher;
class UIBubble;
class UIToggle;

/// The settings window: graphics quality, sound, music, the language window and a letter to support.
class UIGameSettings : public UIElementAnimated {
public:
    static void Describe(Engine::Fields<UIGameSettings>& fields);

    void OnClose();
    void OnSliderTap();
    void ShowLanguagesWindow();
    void WhiteToSupport();

    /// "mailto:" with the subject and the body percent-encoded.
    static std::string SupportMailUrl(const std::string& address, const std::string& subject, const std::string& body);
    std::string SupportMailBody() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    /// Once it stands open, the other graphics level is made ready a little at a time, as its slider is at hand.
    void OnFrame() override;

private:
    void Initialize();
    void LocOnChangeLanguage();
    void ShowQuality();
    void ColorQualityLabels();
    void WriteTexts();
    void WriteInstallId();
    void OnToggleSFX(bool state);
    void OnToggleMusic(bool state);
    /// Shows the support address at the support button once the letter is known not to have opened.
    Engine::Routine TellTheAddressUnlessTheLetterOpens(std::shared_future<bool> opened);
    void HideSupportHint();

    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> sliderTapButton;
    Engine::Ref<Engine::Button> languageButton;
    Engine::Ref<Engine::Button> supportButton;
    Engine::Ref<Engine::Label> headerText;
    Engine::Ref<Engine::Label> languageButtonText;
    Engine::Ref<Engine::Label> supportButtonText;
    Engine::Ref<Engine::Label> versionText;
    Engine::Ref<Engine::Label> userIdText;
    Engine::Ref<Engine::Slider> qualitySettingSlider;
    Engine::Ref<UIToggle> sfxToggle;
    Engine::Ref<UIToggle> musicToggle;
    std::vector<Engine::Ref<Engine::Label>> graphicsSettingTexts;  ///< Low, then Medium
    Engine::Color activeSettingColour;
    Engine::Color inactiveSettingColour;
    std::string supportAddress;         ///< where the players' letters go
    Engine::Ref<UIBubble> supportHint;  ///< the address shown where no mail program took the letter
    bool _isInit = false;
    bool _isClosing = false;
};

/// Opens the settings window over a shadow on the main layer, unless it is on top already, with the common tap.
void OpenGameSettings();

/// Whether a text is an e-mail address as the receipts take it: dotted word groups, a single ASCII letter or two or
/// more word characters, an "@", and then a dotted IPv4 address or dotted labels that start with an ASCII letter and
/// end in 2 to 4 ASCII letters. Word characters are letters of any script, digits, combining marks and "_", over UTF-8.
bool MatchEmailPattern(std::string_view text);

/// Where the receipts of payments through the Russian back-end go, for the players of that back-end.
class UISettings_ReceiptsMail : public Engine::Component {
public:
    static void Describe(Engine::Fields<UISettings_ReceiptsMail>& fields);

    void Save();

protected:
    void OnEnabled() override;

private:
    std::string ruState;
    std::string otherState;
    Engine::Ref<Engine::TextField> inputField;
    Engine::Ref<StateSwitcher> stateSwitcher;
};

}  // namespace GameCore
