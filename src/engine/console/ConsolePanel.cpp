/*
 * Lays out one frame of the console window with ImGui and writes what it drew into a `Frame`:
 * named rectangles, window areas and the changes that the tester asked for. `DebugConsole` calls
 * `Draw` between ImGui's `NewFrame` and `Render`, then runs the queued actions itself, so no row
 * changes an option while it is being drawn. `ApplyStyle` runs when the ImGui context is made and
 * `Opened` each time the console is shown. Only the prompt's state is kept here between frames;
 * the tab, the lock, the log and the options are read from `DebugConsole`.
 */
#include "engine/console/ConsolePanel.h"

#include <imgui.h>

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Static.h"

namespace Engine::DebugConsole::ConsolePanel {

namespace {

constexpr Color PanelColor = Color::FromHex(0x1E252B, 0.92f);
constexpr Color EdgeColor = Color::FromHex(0x46525C);
constexpr Color TextColor = Color::FromHex(0xF2EFE6);
constexpr Color QuietColor = Color::FromHex(0x9AA4AC);
constexpr Color AccentColor = Color::FromHex(0xF39A1E);
constexpr Color WarningColor = Color::FromHex(0xF3D23B);
constexpr Color ErrorColor = Color::FromHex(0xD9483B);
constexpr Color FieldColor = Color::FromHex(0x2C353D);

constexpr float Margin = 16.0f;     ///< px at 720 px of height
constexpr float PanelShare = 0.6f;  ///< of the screen's width
constexpr float WidestPanel = 900.0f;
/// Dark colours of labels are lightened this much, so that they read on the panel.
constexpr float Lightening = 0.45f;

struct Prompt {
    // Holds the terminating zero as well, so at most 63 bytes can be typed.
    std::array<char, 64> code{};
    bool wrong = false;
    bool selectTab = true;  ///< the tab that the console was opened on, once
};

Static<Prompt> prompt;

/// The tags of rich text that labels and log lines may hold: colour, bold, italics and size.
bool IsRichTag(std::string_view tag) {
    // The shortest tag, `<b>`, has three characters; the check also keeps `tag[1]` from being read
    // in an empty view.
    if (tag.size() < 3) return false;
    const std::string_view name = tag.substr(tag[1] == '/' ? 2 : 1);
    // The closing bracket in `b>` and `i>` keeps a word such as `<bar>` from matching, while
    // `color` and `size` are matched as prefixes because a value may follow them.
    return std::ranges::any_of(std::array{"color", "b>", "i>", "size"},
                               [&](std::string_view known) { return name.starts_with(known); });
}

ImVec4 ToImGui(Color color) { return {color.r, color.g, color.b, color.a}; }

/// Screen pixels from the lower-left corner.
Rect ToScreen(ImVec2 min, ImVec2 max) {
    // ImGui's y runs down from the top, so the item's bottom edge gives the lower y. On a screen
    // 720 px high, an item from y 16 to 40 becomes 680 to 704.
    return Rect::FromMinMax({min.x, Screen::Height() - max.y}, {max.x, Screen::Height() - min.y});
}

// Reads the rectangle of ImGui's last item, so it must be called straight after the widget it
// names, before another one is submitted.
void Record(Frame& frame, std::string label, bool header = false) {
    frame.items.push_back(
        {std::move(label), ToScreen(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()), ImGui::IsItemVisible(), header});
}

Color Readable(Color color) {
    // Weighs the channels by how bright they look. Pure blue gives 0.114 and is lightened to about
    // (0.45, 0.45, 1); pure green gives 0.587 and stays as it is.
    const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    return luminance < 0.35f ? Lerp(color, Color::White, Lightening) : color;
}

/// Pushes the label's colour, if it has one; returns how many colours to pop.
int PushColor(const Label& label) {
    if (!label.color) return 0;
    ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(Readable(*label.color)));
    return 1;
}

/// Options change once the panel's frame is over, as they may close it or throw.
void Later(Frame& frame, ConsoleOption& option, ConsoleOption::Value value) {
    // The option is captured by reference and must live until the actions run, at the end of the
    // same layout; the value is copied, as the widget's variable is gone by then.
    frame.actions.push_back([&option, value] { option.Set(value); });
}

float Scale() { return static_cast<float>(Screen::Height()) / 720.0f; }

/// The label of a row whose field, `field` wide, stands at its right.
void Caption(Frame& frame, const Label& label, float field) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(label.text.c_str());
    Record(frame, label.text);
    // The cursor is back at the start of a line after the text, so the width available is that of
    // the whole row. With content 400 wide from x 8, a field of 180 and a spacing of 8, the field
    // starts at 220 and ends 8 px short of the right edge.
    ImGui::SameLine(ImGui::GetContentRegionAvail().x - field + ImGui::GetCursorPosX() -
                    ImGui::GetStyle().ItemSpacing.x);
}

/// A number typed in its field, between buttons that step it.
void NumberRow(Frame& frame, ConsoleOption& option, const Label& label, float field) {
    Caption(frame, label, field);
    const bool whole = option.GetKind() == ConsoleOption::Kind::Int;
    // Whole numbers step by one, decimals by a tenth.
    const auto stepped = [&](float by) {
        if (whole) return ConsoleOption::Value(std::get<int>(option.CurrentValue()) + static_cast<int>(by));
        return ConsoleOption::Value(std::get<float>(option.CurrentValue()) + by * 0.1f);
    };
    const auto step = [&](const char* sign, float by) {
        if (ImGui::Button(sign)) Later(frame, option, stepped(by));
        Record(frame, label.text + " " + sign);
    };
    // Both buttons carry the same text in each number row; the ID that `Row` pushes keeps them
    // apart.
    step("-", -1.0f);
    ImGui::SameLine();
    // Leaves a frame's height and a spacing for each of the two buttons beside the field.
    ImGui::SetNextItemWidth(field - 2.0f * ImGui::GetFrameHeightWithSpacing());
    // With this flag the field answers true only on Enter, so a half-typed number never reaches
    // the option.
    constexpr ImGuiInputTextFlags OnEnter = ImGuiInputTextFlags_EnterReturnsTrue;
    if (whole) {
        int value = std::get<int>(option.CurrentValue());
        // Steps of zero turn off ImGui's own step buttons, which could not be recorded by name.
        if (ImGui::InputInt("##value", &value, 0, 0, OnEnter)) Later(frame, option, value);
    } else {
        float value = std::get<float>(option.CurrentValue());
        if (ImGui::InputFloat("##value", &value, 0.0f, 0.0f, "%.2f", OnEnter)) Later(frame, option, value);
    }
    Record(frame, label.text + " field");
    ImGui::SameLine();
    step("+", 1.0f);
}

/// The chosen one of the option's choices, which a list opened under it changes.
void ChoiceRow(Frame& frame, ConsoleOption& option, const Label& label, float field) {
    Caption(frame, label, field);
    const int chosen = std::get<int>(option.CurrentValue());
    const auto& choices = option.Choices();
    // An index outside the choices shows an empty field instead of reading past the list.
    const char* shown = chosen >= 0 && chosen < static_cast<int>(choices.size()) ? choices[chosen].c_str() : "";
    ImGui::SetNextItemWidth(field);
    if (ImGui::BeginCombo("##choice", shown)) {
        // While the list is open it is ImGui's current window, so this is its own rectangle. It
        // may reach past the panel, and `Covers` needs it to claim taps there.
        const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
        frame.windows.push_back(ToScreen(at, ImVec2(at.x + size.x, at.y + size.y)));
        for (int i = 0; i < static_cast<int>(choices.size()); i++) {
            if (ImGui::Selectable(choices[i].c_str(), i == chosen)) Later(frame, option, i);
            Record(frame, choices[i]);
        }
        ImGui::EndCombo();
    }
    Record(frame, label.text + " field");
}

void Row(Frame& frame, ConsoleOption& option) {
    const Label label = ReadLabel(option.Info().label);
    // Keeps widgets with the same inner name, such as `##value`, distinct from one row to the
    // next.
    ImGui::PushID(option.Name().c_str());
    const int colors = PushColor(label);
    const float field = ImGui::GetContentRegionAvail().x * 0.45f;
    switch (option.GetKind()) {
        case ConsoleOption::Kind::Bool: {
            // The checkbox flips this copy; the option keeps its old value until the queued action
            // runs.
            bool value = std::get<bool>(option.CurrentValue());
            if (ImGui::Checkbox(label.text.c_str(), &value)) Later(frame, option, value);
            Record(frame, label.text);
            break;
        }
        case ConsoleOption::Kind::Int:
        case ConsoleOption::Kind::Float: NumberRow(frame, option, label, field); break;
        case ConsoleOption::Kind::Choice: ChoiceRow(frame, option, label, field); break;
        case ConsoleOption::Kind::ReadOnly:
            Caption(frame, label, field);
            // The value goes through `%s` so that a percent sign in it is not taken for a format.
            ImGui::TextColored(ToImGui(QuietColor), "%s", std::get<std::string>(option.CurrentValue()).c_str());
            break;
        case ConsoleOption::Kind::Button:
            if (ImGui::Button(label.text.c_str())) frame.actions.push_back([&option] { option.Press(); });
            Record(frame, label.text);
            break;
    }
    ImGui::PopStyleColor(colors);
    ImGui::PopID();
}

void DrawOptions(Frame& frame) {
    int index = 0;
    for (const std::shared_ptr<ConsoleOptionContainer>& container : Containers()) {
        // Two containers may have a category of the same name; without the index their headers
        // would share one ID and open together.
        ImGui::PushID(index++);
        for (const auto& [category, options] : container->Categories()) {
            const bool open = ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
            Record(frame, category, true);
            if (!open) continue;
            for (ConsoleOption* option : options) {
                Row(frame, *option);
            }
        }
        ImGui::PopID();
    }
}

void DrawPrompt(Frame& frame) {
    Prompt& entered = *prompt;
    ImGui::TextUnformatted("Entry code");
    Record(frame, "Entry code");
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.5f);
    const bool submitted = ImGui::InputText("##code", entered.code.data(), entered.code.size(),
                                            ImGuiInputTextFlags_Password | ImGuiInputTextFlags_EnterReturnsTrue);
    Record(frame, "Entry code field");
    ImGui::SameLine();
    const bool pressed = ImGui::Button("Enter");
    Record(frame, "Enter");
    if (submitted || pressed) {
        // The field is emptied after each try, right or wrong. After a right code `IsUnlocked`
        // answers true, so the next frame draws the options instead of this prompt.
        entered.wrong = !Detail::TryUnlock(entered.code.data());
        entered.code.fill('\0');
    }
    if (entered.wrong) {
        ImGui::TextColored(ToImGui(ErrorColor), "Wrong code");
        Record(frame, "Wrong code");
    }
}

void DrawLog(Frame& frame) {
    ImGui::BeginChild("log", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
    for (const LogLine& line : LogLines()) {
        const Color color = line.level == Log::Level::Info      ? TextColor
                            : line.level == Log::Level::Warning ? WarningColor
                                                                : ErrorColor;
        const char* mark = line.level == Log::Level::Exception ? "Exception: " : "";
        ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(color));
        // Only the text of the label is used: a line's colour comes from its level, not from its
        // tags.
        ImGui::TextWrapped("%s%s", mark, ReadLabel(line.text).text.c_str());
        ImGui::PopStyleColor();
    }
    // Must follow the last line, where the cursor marks the log's bottom. It scrolls only when
    // lines have arrived, so a tester can read further up in between; growth during the other tab
    // waits until the log is drawn.
    if (Detail::ConsumeLogGrowth()) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
    Record(frame, "Log");
}

bool TabItem(Frame& frame, const char* name, Tab tab, bool select) {
    const bool open =
        ImGui::BeginTabItem(name, nullptr, select && CurrentTab() == tab ? ImGuiTabItemFlags_SetSelected : 0);
    Record(frame, name);
    // On the frame that asks for a tab, ImGui may still report the former one as open; storing
    // that would overwrite the tab the console was opened on.
    if (open && !select) Detail::SetTab(tab);
    return open;
}

}  // namespace

// Copies the text in one pass, leaving out rich tags and keeping the first colour:
// `<color=red>Hi</color>` gives `Hi` and red.
Label ReadLabel(std::string_view label) {
    constexpr std::string_view ColorTag = "<color=";
    Label read;
    for (size_t at = 0; at < label.size();) {
        const size_t end = label[at] == '<' ? label.find('>', at) : std::string_view::npos;
        const std::string_view tag = end == std::string_view::npos ? "" : label.substr(at, end - at + 1);
        // Cuts off the seven characters of `<color=` and the closing bracket: a tag 11 long leaves
        // the 3 of `red`. The prefix and bracket make at least 8, so the length cannot underflow.
        if (tag.starts_with(ColorTag) && !read.color) read.color = ParseColor(tag.substr(7, tag.size() - 8));
        if (IsRichTag(tag)) {
            at = end + 1;
            continue;
        }
        // An unknown or unclosed tag is kept as text. Only one character is taken at a time, so a
        // rich tag further inside is still found: `<x <b>` gives `<x `.
        read.text += label[at++];
    }
    return read;
}

void ApplyStyle() {
    ImGuiStyle& style = ImGui::GetStyle();
    // Starts from the defaults, so the result does not depend on what was set before.
    style = ImGuiStyle();
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 0.0f;
    style.FrameRounding = 3.0f;
    style.WindowBorderSize = 2.0f;
    style.FramePadding = ImVec2(8.0f, 5.0f);
    style.ItemSpacing = ImVec2(8.0f, 6.0f);
    style.Colors[ImGuiCol_WindowBg] = ToImGui(PanelColor);
    style.Colors[ImGuiCol_Border] = ToImGui(EdgeColor);
    style.Colors[ImGuiCol_Text] = ToImGui(TextColor);
    style.Colors[ImGuiCol_TextDisabled] = ToImGui(QuietColor);
    style.Colors[ImGuiCol_TitleBg] = ToImGui(FieldColor);
    style.Colors[ImGuiCol_TitleBgActive] = ToImGui(FieldColor);
    style.Colors[ImGuiCol_FrameBg] = ToImGui(FieldColor);
    style.Colors[ImGuiCol_Header] = ToImGui(FieldColor);
    style.Colors[ImGuiCol_HeaderHovered] = ToImGui(EdgeColor);
    style.Colors[ImGuiCol_Button] = ToImGui(Color::FromHex(0x38434C));
    style.Colors[ImGuiCol_ButtonHovered] = ToImGui(EdgeColor);
    style.Colors[ImGuiCol_ButtonActive] = ToImGui(AccentColor);
    style.Colors[ImGuiCol_CheckMark] = ToImGui(AccentColor);
    style.Colors[ImGuiCol_Tab] = ToImGui(FieldColor);
    style.Colors[ImGuiCol_TabActive] = ToImGui(Color::FromHex(0x6B4A1E));
    style.Colors[ImGuiCol_TabHovered] = ToImGui(AccentColor);
}

// Also clears the wrong-code message and sets `selectTab` again, so that the next `Draw` brings
// the requested tab forward.
void Opened() { *prompt = {}; }

void Draw(Frame& frame) {
    const float scale = Scale();
    const float margin = Margin * scale;
    const ImVec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    ImGui::SetNextWindowPos(ImVec2(margin, margin), ImGuiCond_Always);
    // At 1280x720 the share gives 768, under the limit of 900; at 2400x1080 it gives 1440, so the
    // limit of 900 * 1.5 = 1350 holds. Position and size are set each frame and so follow the
    // screen.
    ImGui::SetNextWindowSize(ImVec2(std::min(screen.x * PanelShare, WidestPanel * scale), screen.y - 2.0f * margin),
                             ImGuiCond_Always);
    bool open = true;
    const bool visible = ImGui::Begin("Debug console", &open,
                                      ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                                          ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings);
    const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    // The panel goes in before any choice list, as `PanelRect` takes the first window for the
    // panel.
    frame.windows.push_back(ToScreen(at, ImVec2(at.x + size.x, at.y + size.y)));
    if (visible && ImGui::BeginTabBar("tabs")) {
        // Taken only once the tab bar is really drawn, so the request is not lost on a frame
        // without it.
        const bool select = std::exchange(prompt->selectTab, false);
        if (TabItem(frame, "Console", Tab::Console, select)) {
            DrawLog(frame);
            ImGui::EndTabItem();
        }
        if (TabItem(frame, "Options", Tab::Options, select)) {
            if (IsUnlocked()) {
                DrawOptions(frame);
            } else {
                DrawPrompt(frame);
            }
            ImGui::EndTabItem();
        }
        ImGui::EndTabBar();
    }
    // ImGui wants `End` after each `Begin`, even one that answered false, unlike the tab calls
    // above.
    ImGui::End();
    if (!open) Hide();
}

}  // namespace Engine::DebugConsole::ConsolePanel
