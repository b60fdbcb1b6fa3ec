/*
 * Runs the settings window and the field for the receipts' e-mail address. Each showing reloads
 * texts, quality and toggles from the stored settings, while the click handlers are attached only
 * at the first one. A tap writes its setting straight away, so closing has nothing to save. The
 * support button hands a prepared letter to the system and falls back to a bubble with the address
 * if it does not open. The receipts field stores an address only after the pattern check and
 * reports the outcome in a bubble of its own.
 */
#include "screens/settings/UIGameSettings.h"

#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/controls/TextField.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/BuildInfo.h"
#include "engine/render/passes/WorldPainter.h"
#include "engine/storage/Preferences.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSettings.h"
#include "platform/Device.h"
#include "platform/UrlOpener.h"
#include "screens/settings/UILanguageSettings.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "screens/widgets/buttons/UIToggle.h"
#include "services/analytics/quality/GraphicSettings.h"
#include "services/kit/core/PrefsStorage.h"
#include "shop/ShopController.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/bubbles/Bubble.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"
#include "ui/switchers/StateSwitcher.h"

using namespace Engine;

namespace GameCore {

void OpenGameSettings() {
    const Ref<UILayer> layer = UIManager::MainLayer();
    const UIStatePtr top = layer->GetTopState();
    // An empty layer has no top state, so the null test comes first. The tap sound follows whether
    // or not a window was added.
    if (!top || !(top->TopKey() == UIKey<UIGameSettings>()))
        layer->AddState({UIKey<UIBackground>("Shadow"), UIKey<UIGameSettings>()});
    PlayTapSound();
}

REGISTER_TYPE(UIGameSettings, UIElementAnimated);
REGISTER_TYPE(UISettings_ReceiptsMail, Component);

void UIGameSettings::Describe(Fields<UIGameSettings>& fields) {
    fields.Required("closeButton", &UIGameSettings::closeButton)
        .Required("sliderTapButton", &UIGameSettings::sliderTapButton)
        .Required("languageButton", &UIGameSettings::languageButton)
        .Required("supportButton", &UIGameSettings::supportButton)
        .Required("headerText", &UIGameSettings::headerText)
        .Required("languageButtonText", &UIGameSettings::languageButtonText)
        .Required("supportButtonText", &UIGameSettings::supportButtonText)
        .Required("versionText", &UIGameSettings::versionText)
        .Required("userIdText", &UIGameSettings::userIdText)
        .Required("qualitySettingSlider", &UIGameSettings::qualitySettingSlider)
        .Required("sfxToggle", &UIGameSettings::sfxToggle)
        .Required("musicToggle", &UIGameSettings::musicToggle)
        .Required("graphicsSettingTexts", &UIGameSettings::graphicsSettingTexts)
        .Add("activeSettingColour", &UIGameSettings::activeSettingColour)
        .Add("inactiveSettingColour", &UIGameSettings::inactiveSettingColour)
        .Required("supportAddress", &UIGameSettings::supportAddress);
}

void UIGameSettings::OnEnabled() {
    UIElementAnimated::OnEnabled();
    // Paired with the unsubscribing in `OnDisabled`, so a hidden window does not follow language
    // changes; it rewrites its texts at the next showing instead.
    Loc::OnChangeLanguage->Subscribe(this, &UIGameSettings::LocOnChangeLanguage);
    WriteTexts();
    ShowQuality();
    // The showing repeats but the button and toggle handlers must be attached once, which
    // `_isInit` ensures.
    if (!_isInit) Initialize();
    WriteInstallId();
    sfxToggle->SetState(GameSettings::Sound(), false);
    musicToggle->SetState(GameSettings::Music(), false);
    // Cleared at each showing, since `OnClose` leaves it set and a reopened window would otherwise
    // ignore its close button.
    _isClosing = false;
}

void UIGameSettings::OnFrame() {
    // Waits for the window's animation to end and stops once closing has begun, which keeps this
    // work out of both movements.
    if (!IsPlaying() && !_isClosing) Engine::MakeTheOtherLevelAhead();
}

void UIGameSettings::Initialize() {
    _isInit = true;
    versionText->SetText(BuildInfo::Version());
    closeButton->OnClick.Subscribe(this, &UIGameSettings::OnClose);
    languageButton->OnClick.Subscribe(this, &UIGameSettings::ShowLanguagesWindow);
    supportButton->OnClick.Subscribe(this, &UIGameSettings::WhiteToSupport);
    sliderTapButton->OnClick.Subscribe(this, &UIGameSettings::OnSliderTap);
    sfxToggle->OnToggle.Subscribe(this, &UIGameSettings::OnToggleSFX);
    musicToggle->OnToggle.Subscribe(this, &UIGameSettings::OnToggleMusic);
    userIdText->GetObject()->SetActive(!GameManager::IsProduction());
}

// Read at every showing: the first launch learns its id only once the install is tracked, which may come after the
// window was first opened, and until then there is no id to show.
void UIGameSettings::WriteInstallId() {
    // In production `Initialize` has switched the label off, so there is no text to write.
    if (GameManager::IsProduction()) return;
    const int id = CorvellKit::PrefsStorage::InstallId();
    userIdText->SetText(id == CorvellKit::PrefsStorage::NoId ? std::string() : std::to_string(id));
}

void UIGameSettings::OnDisabled() {
    // The address goes with the window that it was shown in.
    HideSupportHint();
    UIElementAnimated::OnDisabled();
    Loc::OnChangeLanguage->Unsubscribe(this, &UIGameSettings::LocOnChangeLanguage);
}

void UIGameSettings::OnDestroyed() {
    // The toggles are subscribed for the whole life of the window, not per showing, so they are
    // released here. Either may be null by now, hence the tests.
    if (sfxToggle) sfxToggle->OnToggle.Unsubscribe(this, &UIGameSettings::OnToggleSFX);
    if (musicToggle) musicToggle->OnToggle.Unsubscribe(this, &UIGameSettings::OnToggleMusic);
    UIElementAnimated::OnDestroyed();
}

void UIGameSettings::LocOnChangeLanguage() {
    ShowQuality();
    WriteTexts();
}

void UIGameSettings::WriteTexts() {
    headerText->SetTerm("UI/Common.Settings");
    supportButtonText->SetText("<sprite=\"support_icon\" index=0>" + Loc::Get("UI/Common.Settings.Support"));
    languageButtonText->SetText("<sprite=\"language_icon\" index=0>" + Loc::Get("Language"));
}

void UIGameSettings::ShowQuality() {
    // Two positions cover all levels: Low is 0 and anything else shows as 1. The slider is set
    // without notifying, as this only displays the stored choice.
    const bool low = GraphicSettings::GetPlayerGraphicsQuality() == GraphicsQualityLevel::Low;
    qualitySettingSlider->SetValueWithoutNotify(low ? 0.0f : 1.0f);
    ColorQualityLabels();
}

void UIGameSettings::ColorQualityLabels() {
    // The slider value doubles as the index into `graphicsSettingTexts`, so the order of that list
    // must match: 0 lights Low, 1 lights Medium.
    const int selected = static_cast<int>(qualitySettingSlider->Value());
    for (int index = 0; index < static_cast<int>(graphicsSettingTexts.size()); index++)
        graphicsSettingTexts[index]->SetColor(index == selected ? activeSettingColour : inactiveSettingColour);
}

void UIGameSettings::OnSliderTap() {
    // Flips between the two ends: from 0 it becomes 1 and Medium is set, from 1 it becomes 0 and
    // Low is set. This relies on the slider resting at exactly 0 or 1.
    qualitySettingSlider->SetValueWithoutNotify(1.0f - qualitySettingSlider->Value());
    const bool medium = static_cast<int>(qualitySettingSlider->Value()) >= 1;
    GraphicSettings::SetGraphicsQuality(medium ? GraphicsQualityLevel::Medium : GraphicsQualityLevel::Low);
    PlayTapSound();
    ColorQualityLabels();
}

void UIGameSettings::OnToggleSFX(bool state) {
    PlayTapSound();
    GameSettings::SetSound(state);
}

void UIGameSettings::OnToggleMusic(bool state) {
    GameSettings::SetMusic(state);
    PlayTapSound();
}

void UIGameSettings::OnClose() {
    // `CloseTopState` takes whatever is on top, so a second tap during the closing must not reach
    // it, or it could close another state.
    if (_isClosing) return;
    _isClosing = true;
    PlayTapSound();
    UIManager::MainLayer()->CloseTopState();
}

void UIGameSettings::ShowLanguagesWindow() {
    const Ref<UILayer> layer = UIManager::MainLayer();
    layer->AddState({UIKey<UIBackground>("Shadow"), UIKey<UILanguageSettings>()});
    // The element is fetched from the layer after its state has been added, so these two steps
    // keep their order.
    layer->GetElement<UILanguageSettings>()->Show();
    PlayTapSound();
}

std::string UIGameSettings::SupportMailBody() const {
    std::string body;
    // The two empty strings leave blank lines for the player's own words, between the introduction
    // and the details of user, version and device. Each entry ends in a line break, the last one
    // included.
    for (const std::string& line :
         {Loc::Localized("UI/Common.Settings.MailText1"), Loc::Localized("UI/Common.Settings.MailText2"), std::string(),
          std::string(), Loc::Localized("UI/Common.Settings.MailTextBottom"),
          fmt::format("User ID: {0}", CorvellKit::PrefsStorage::UserId()),
          std::string("Version: ") + Platform::Device::ApplicationVersion(),
          "OS: " + Platform::Device::OperatingSystem(),
          "Hardware: " + Platform::Device::Model() + "/" + Platform::Device::ProcessorType()})
        body += line + "\n";
    return body;
}

static std::string PercentEncoded(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // Made unsigned first: a negative `char` is not allowed in `std::isalnum`, and its shifted
        // value would index `Hex` below zero.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            // Works byte by byte, so a space becomes "%20", a line break "%0A" and the two UTF-8
            // bytes of "é" become "%C3%A9".
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0xF];
        }
    }
    return encoded;
}

std::string UIGameSettings::SupportMailUrl(const std::string& address, const std::string& subject,
                                           const std::string& body) {
    // Encoding keeps an "&" or "?" inside the texts from being read as part of the link. The
    // address is inserted as it is, so it must already suit a link.
    return "mailto:" + address + "?subject=" + PercentEncoded(subject) + "&body=" + PercentEncoded(body);
}

void UIGameSettings::WhiteToSupport() {
    PlayTapSound();
    StartRoutine(TellTheAddressUnlessTheLetterOpens(Platform::IUrlOpener::Current().Open(
        SupportMailUrl(supportAddress, Loc::Localized("UI/Common.Settings.Subject"), SupportMailBody()))));
}

// The future is taken by value, so the routine keeps it alive across its waits.
Routine UIGameSettings::TellTheAddressUnlessTheLetterOpens(std::shared_future<bool> opened) {
    // A wait of zero seconds only asks for the state, so the game keeps running while the system
    // answers; `get()` is then reached with the result ready and does not block.
    co_await Until([&] { return opened.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    if (opened.get()) co_return;
    // Where no mail program takes the letter, the player learns where to write it.
    BubbleSettings hint(RectTransformBubbleTarget(supportButton, RectTransformBubbleTarget::RectSide::Top));
    hint.direction = {0, 1};
    hint.text = Loc::Localized("UI/Common.Settings.NoMailProgram") + " " + supportAddress;
    // A letter asked for twice shows the address once: the first one shown would stay when the window closes.
    HideSupportHint();
    const Ref<UIBubble> shown = Bubble::Set(hint);
    supportHint = shown;
    shown->OnHide.Subscribe(this, [this, shown] {
        // The comparison matters when an older bubble hides after a newer one has taken its place:
        // the newer one must stay noted, so that closing the window can still hide it.
        if (supportHint == shown) supportHint = nullptr;
    });
}

void UIGameSettings::HideSupportHint() {
    // The field is emptied before `Hide`, so the `OnHide` handler finds no match and leaves it
    // alone. With no bubble up, nothing happens.
    if (const Ref<UIBubble> hint = std::exchange(supportHint, nullptr)) hint->Hide();
}

void UISettings_ReceiptsMail::Describe(Fields<UISettings_ReceiptsMail>& fields) {
    fields.Add("ruState", &UISettings_ReceiptsMail::ruState)
        .Add("otherState", &UISettings_ReceiptsMail::otherState)
        .Required("inputField", &UISettings_ReceiptsMail::inputField)
        .Required("stateSwitcher", &UISettings_ReceiptsMail::stateSwitcher)
        .Operation("Save", &UISettings_ReceiptsMail::Save);
}

void UISettings_ReceiptsMail::OnEnabled() {
    const auto shop = Vuroza::Shop::ShopController::Instance();
    // Without a shop instance the window takes `otherState`, the same as for a shop on another
    // back-end.
    stateSwitcher->Switch(shop && shop->IsUsingYoomoney() ? ruState : otherState);
    inputField->SetTextWithoutNotify(Template::Purchasing::Yoomoney::Purchasing_Yoomoney::UserMail());
}

void UISettings_ReceiptsMail::Save() {
    const std::string& text = inputField->Text();
    // An invalid or empty text skips the storing altogether, so the address stored earlier stays
    // as it was and only the bubble tells of the refusal.
    const bool valid = !text.empty() && MatchEmailPattern(text);
    const char* term = "InvalidData";
    if (valid) {
        Template::Purchasing::Yoomoney::Purchasing_Yoomoney::SetUserMail(text);
        // Said to be saved only once it is on the disk: a save that cannot be written keeps it until the game closes.
        term = Engine::Preferences::Commit() ? "UI/Settings.UserMail.Saved" : "UI/Settings.UserMail.NotSaved";
    }
    BubbleSettings hint(RectTransformBubbleTarget(inputField, RectTransformBubbleTarget::RectSide::Top));
    hint.direction = {0, 1};
    hint.text = Loc::Localized(term);
    Bubble::Set(hint);
}

}  // namespace GameCore
