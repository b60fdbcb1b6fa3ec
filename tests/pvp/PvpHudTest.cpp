/*
 * Plays the PvP battle screens without a battle. A Match sets up the sides, their timer and their
 * context; Hud()->Set binds that context to the HUD, and a test then raises events by hand or lets
 * time run. The HUD follows in later frames, so each test runs some before it reads labels or
 * compares screen rectangles. The later tests lay out names over placed guns and check that they
 * and the battle messages do not cover one another.
 */
#include <gtest/gtest.h>

#include "battle/cannon/hud/UICannon.h"
#include "battle/cannon/hud/messages/UIMessage.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/damage/DamageData.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "pvp/hud/UICannon_Pvp.h"
#include "pvp/hud/UIKillFeed.h"
#include "pvp/hud/UIPvpScoreTable.h"
#include "pvp/match/PvpInitData.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/match/PvpWinController.h"
#include "pvp/screens/UIPvpPlayerNames.h"
#include "pvp/world/PvpCannon.h"
#include "screens/widgets/layout/TrackWorldPoint.h"
#include "support/Screens.h"
#include "toolkit/timers/ToolsTimer.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

constexpr int HitScore = 10;
constexpr int DestructionScore = 50;

/// The sides of one match, named by `prefix`, with side 0 the player's; each has a gun with a unit.
struct Match {
    // The context is built from the players, win and timer, and win.Set takes the finished
    // context, so these steps keep this order. The timer already runs when the constructor
    // returns; a test that needs a match not yet started resets it before binding the HUD.
    Match(std::string_view prefix, int sides) {
        for (int i = 0; i < sides; ++i) {
            const auto player = SceneObject::Create(fmt::format("{}{}", prefix, i))->Add<PvpPlayer>();
            // Side 0 gets a name like the others, "Red 0" for the prefix "Red", though the score
            // table is expected to show it as "You".
            player->Set(std::make_shared<PvpPlayerInitData_Bot>(
                fmt::format("{} {}", prefix, i), nullptr, CannonData(), UpgradesLevels(),
                std::vector<PvpPlayerLineSettings>(), DestructionScore, HitScore, 8.0f, 3.0f, BotDifficultySettings()));
            const auto cannon = SceneObject::Create("Gun", player->GetTransform())->Add<PvpCannon_Bot>();
            // The unit hangs under the gun and the gun under its player, and the unit is what Kill
            // names as the dealer of the damage.
            units.push_back(SceneObject::Create("Unit", cannon->GetTransform())->Add<PlayerUnit>());
            player->CannonInstance = cannon;
            players.push_back(player);
        }
        timer.StartNew(180);
        context = std::make_shared<PvpMatchContext>(players, players[0], win, timer);
        win.Set(PvpWinController::PvpWinSettings(true, 300, false, false), context.get());
    }

    // Raises the victim's death event and nothing more: no unit loses health and the gun stays in
    // place. Whoever listens has to tell the killer from the dealer's unit, so Kill(2, 1) scores
    // for side 2.
    void Kill(int dealer, int victim) {
        auto damage = std::make_shared<DamageData>();
        damage->DamageDealer = units[dealer];
        players[victim]->CannonDeathEvent.Raise(players[victim], players[victim]->CannonInstance, damage);
    }

    std::vector<Ref<PvpPlayer>> players;
    // Runs parallel to players: units[i] belongs to players[i]. A test that puts another gun into
    // CannonInstance leaves this entry at the unit of the first one.
    std::vector<Ref<PlayerUnit>> units;
    Template::Tools::Timer timer;
    PvpWinController win;
    std::shared_ptr<PvpMatchContext> context;
};

class PvpHud : public Testing::ScreensTest {
protected:
    // Hud() and Find() look the element up under the key "pvp", so the state has to be added and
    // settled before a test body calls them.
    PvpHud() {
        UIManager::MainLayer()->AddState(UIState::Of({UIKey<UICannon>("pvp")}));
        Settle();
    }

    static Ref<UICannon_Pvp> Hud() { return UIManager::MainLayer()->GetElement<UICannon>("pvp")->Get<UICannon_Pvp>(); }
    static Ref<Transform> Find(const char* path) { return Hud()->GetTransform()->Find(path); }
    /// The names of the score rows, top down.
    static std::vector<std::string> Rows() {
        std::vector<std::string> names;
        for (const auto& row : Find("Scores")->Children()) {
            // Inactive rows are skipped, so a table may keep spare rows when a smaller match
            // follows a larger one.
            if (row->GetObject()->IsActiveSelf()) names.push_back(row->Find("Name")->Get<Label>()->Text());
        }
        return names;
    }
    // Counts the children of Scores directly and does not skip inactive rows as Rows() does.
    static std::string PlaceOf(int row) { return Find("Scores")->Child(row)->Find("Place")->Get<Label>()->Text(); }
};

TEST_F(PvpHud, ASecondMatchBindsTheScoresAgainAndTheFirstNoLongerReachesThem) {
    Match first("Red", 3);
    Hud()->Set(first.context.get(), {});
    world.RunFrames(2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"You", "Red 1", "Red 2"}));
    // The table takes one match at a time and refuses a second while bound. The HUD's own Set
    // succeeds below with another match, so it has to let the table go first.
    EXPECT_THROW(Hud()->ScoreTable()->Set(first.context.get()), std::logic_error);

    Match second("Blue", 4);
    Hud()->Set(second.context.get(), {});
    world.RunFrames(2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"You", "Blue 1", "Blue 2", "Blue 3"}));
    // The first match is still alive here and its event is really raised. A table still listening
    // to it would have a reason to change its rows.
    first.Kill(1, 2);
    world.RunFrames(2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"You", "Blue 1", "Blue 2", "Blue 3"}));

    // The end of a match frees the table too.
    Hud()->Unbind();
    Match third("Green", 2);
    Hud()->Set(third.context.get(), {});
    world.RunFrames(2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"You", "Green 1"}));
}

TEST_F(PvpHud, RowsFollowTheRanksAndTheClockStartsAtThreeMinutes) {
    Match match("Side", 3);
    Hud()->Set(match.context.get(), {});
    world.RunFrames(2);
    EXPECT_EQ(Find("Clock/Time")->Get<Label>()->Text(), "03:00");
    // Side 2 earns the 50 of DestructionScore and nothing for a hit, since no hit is raised. The
    // other two stay level at 0 and keep the order of their sides, so "You" comes before "Side 1".
    match.Kill(2, 1);
    world.RunFrames(2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Side 2", "You", "Side 1"}));
    EXPECT_EQ(PlaceOf(0), "1.");
    EXPECT_EQ(Find("Scores")->Child(0)->Find("Score")->Get<Label>()->Text(), "50");
    // Some frames have already passed, so the time left is a little under 180 - 2 = 178 s.
    // Dropping the fraction would show 02:57; 02:58 is expected.
    world.Run(2.0f);
    EXPECT_EQ(Find("Clock/Time")->Get<Label>()->Text(), "02:58");
}

TEST_F(PvpHud, TheClockShowsTheFullLengthUntilItsMatchStartsAndAgainForTheNext) {
    const auto clock = [] { return Find("Clock/Time")->Get<Label>()->Text(); };
    Match first("First", 2);
    // The match's card holds its start back.
    first.timer.Reset();
    Hud()->Set(first.context.get(), {});
    world.Run(2.0f);
    EXPECT_EQ(clock(), "03:00");
    // The new length replaces the 180 s shown so far, and the clock must pick it up without
    // another Set.
    first.timer.StartNew(3);
    world.RunFrames(2);
    EXPECT_EQ(clock(), "00:03");
    // Four seconds outlast the three on the timer, so the clock has to stop at zero and not count
    // below it.
    world.Run(4.0f);
    EXPECT_EQ(clock(), "00:00");

    // Follows a match whose clock has run out, so a leftover 00:00 would be noticed.
    Match second("Second", 2);
    second.timer.Reset();
    Hud()->Set(second.context.get(), {});
    world.RunFrames(2);
    EXPECT_EQ(clock(), "03:00");
}

TEST_F(PvpHud, ThePlayersKillShowsYouInGreenAndItsMessageAndTheFeedKeepsTwo) {
    Match match("Bot", 4);
    Hud()->Set(match.context.get(), {});
    world.RunFrames(2);
    const auto feed = Find("KillFeed")->Get<UIKillFeed>();

    match.Kill(0, 1);
    world.RunFrames(2);
    EXPECT_TRUE(Shows("You destroyed Bot 1"));
    const auto entry = Find("KillFeed/Slot1")->Child(0);
    EXPECT_EQ(entry->Find("Killer")->Get<Label>()->Text(), "You");
    const Color you = entry->Find("Killer")->Get<Label>()->GetColor();
    // Green has to lead red and blue by more than 0.2 each, which leaves the exact shade free to
    // change.
    EXPECT_GT(you.g, you.r + 0.2f);
    EXPECT_GT(you.g, you.b + 0.2f);
    EXPECT_EQ(entry->Find("Victim")->Get<Label>()->Text(), "Bot 1");
    EXPECT_EQ(entry->Find("Victim")->Get<Label>()->GetColor(), Color::White);
    // The entry lies in the feed's own corner of the screen, not across its edge.
    world.Run(0.5f);
    const Rect feedArea = Find("KillFeed").As<RectTransform>()->ScreenRect();
    const Rect entryArea = entry.As<RectTransform>()->ScreenRect();
    // The intersection equals the entry's own rectangle just when the entry lies wholly inside the
    // feed.
    EXPECT_EQ(entryArea.Intersection(feedArea), entryArea);

    // With the first kill these make three. That one is little more than half a second old, well
    // short of its 3 s, so it is the limit of two entries that pushes it out.
    match.Kill(2, 3);
    match.Kill(3, 2);
    world.RunFrames(2);
    EXPECT_EQ(feed->ActiveEntriesCount(), 2);
    // Entries go 3 s after they came, with no other kill.
    world.Run(3.2f);
    EXPECT_EQ(feed->ActiveEntriesCount(), 0);
    // A kill by a bot brings no message of one's own.
    EXPECT_FALSE(Shows("You destroyed Bot 2"));
}

TEST_F(PvpHud, ABotsNameFollowsItsLiveGunAndItsDeathLeavesAMarkerForTwoAndAHalfSeconds) {
    Match match("Bot", 2);
    // A gun from the bot template takes the place of the bare one that Match made. It must be the
    // CannonInstance before the names are set.
    const auto gun = world.Place("{use: pvp/bot-gun, position: [0, 0, 120]}", match.players[1]->GetTransform())
                         ->Get<PvpCannon_Bot>();
    match.players[1]->CannonInstance = gun;
    UIManager::MainLayer()->AddState(UIState::Of({UIKey<UIPvpPlayerNames>()}));
    const auto names = UIManager::MainLayer()->GetElement<UIPvpPlayerNames>();
    names->Set({match.players[1]});
    Settle();
    ASSERT_TRUE(names->NameLabelOf(match.players[1]));
    EXPECT_TRUE(Shows("Bot 1"));

    auto damage = std::make_shared<DamageData>();
    damage->DamageDealer = match.units[0];
    match.players[1]->CannonDeathEvent.Raise(match.players[1], gun, damage);
    world.RunFrames(2);
    EXPECT_FALSE(names->NameLabelOf(match.players[1]));
    EXPECT_EQ(names->DeathMarkersCount(), 1);
    // The two frames and 2.2 s stay under 2.5 s, so the marker still stands; the next 0.4 s bring
    // it past 2.6 s and it must be gone.
    world.Run(2.2f);
    EXPECT_EQ(names->DeathMarkersCount(), 1);
    world.Run(0.4f);
    EXPECT_EQ(names->DeathMarkersCount(), 0);

    // The same gun is passed again: the respawn event alone has to bring the label back.
    match.players[1]->CannonRespawnEvent.Raise(match.players[1], gun);
    world.RunFrames(2);
    EXPECT_TRUE(names->NameLabelOf(match.players[1]));
}

TEST_F(PvpHud, ABotsNameStaysWholeOnTheScreenAndOffTheScoreTableAndAShownKillMessage) {
    Match match("Sergeant", 5);
    Hud()->Set(match.context.get(), {});
    world.Place("{name: Eye, Camera: {fieldOfView: 45}}");
    // Guns 120 m ahead whose name anchors, 4.2 m above them, the camera shows under the score table, 20 px from the
    // right edge of the 1920 x 1080 screen, where the kill message comes, and 10 px past the right edge.
    const float focal = 540 / std::tan(glm::radians(22.5f));
    // Turns a pixel, counted upward from the bottom, into a gun's place 120 m off. The focal
    // length is about 1304 px, so a pixel spans about 0.092 m there: (200, 900) is (-760, 360)
    // from the centre, or about (-70, 33.1) m, and the gun stands 4.2 m lower at 28.9.
    const auto ahead = [&](Vector2 pixel) {
        const Vector2 off = (pixel - Vector2(960, 540)) * 120.0f / focal;
        return fmt::format("{{use: pvp/bot-gun, position: [{}, {}, 120]}}", off.x, off.y - 4.2f);
    };
    const Vector2 pixels[] = {{200, 900}, {1900, 700}, {900, 724}, {1930, 500}};
    for (int i = 0; i < 4; ++i) {
        const auto gun = world.Place(ahead(pixels[i]), match.players[i + 1]->GetTransform())->Get<PvpCannon_Bot>();
        match.players[i + 1]->CannonInstance = gun;
    }
    UIManager::MainLayer()->AddState(UIState::Of({UIKey<UIPvpPlayerNames>()}));
    const auto names = UIManager::MainLayer()->GetElement<UIPvpPlayerNames>();
    names->Set({match.players[1], match.players[2], match.players[3], match.players[4]});
    Settle();
    // No part of the name of a gun off the screen shows at its edge.
    for (int side = 1; side <= 4; ++side) {
        // The label of side 4 still exists but is switched off, as its anchor at x = 1930 is
        // beyond the 1920 px of the screen.
        EXPECT_EQ(names->NameLabelOf(match.players[side])->Get<Label>()->IsEnabled(), side != 4) << side;
    }

    // Gives the rectangle of the text, taken as centred in its label, because the label's box can
    // be wider than the words. The factor rect.width / 360 brings the preferred width to screen
    // pixels: in a box 180 px wide, a preferred width of 200 becomes 100. The smaller of text and
    // box counts.
    const auto textOf = [&](int side) {
        const auto tracker = names->NameLabelOf(match.players[side]);
        EXPECT_TRUE(tracker);
        // An ASSERT cannot be used in a lambda that returns a value, so a missing label is
        // reported above and an empty rectangle returned.
        if (!tracker) return Rect();
        const Rect rect = tracker->GetTransform().As<RectTransform>()->ScreenRect();
        const float width = std::min(rect.width, tracker->Get<Label>()->PreferredWidth() * rect.width / 360);
        return Rect{rect.Center().x - width / 2, rect.y, width, rect.height};
    };
    const Rect screen = Screen::SafeArea();
    const Rect scores = Find("Scores").As<RectTransform>()->ScreenRect();
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const Rect text = textOf(i);
        EXPECT_GE(text.x, screen.x);
        EXPECT_LE(text.XMax(), screen.XMax());
        EXPECT_FALSE(text.Overlaps(scores)) << text.x << " " << text.y << " in " << scores.x << " " << scores.y;
    }

    // The kill message's place is free while it is faded out, and kept clear while it shows.
    const Rect message = Find("KillMessage").As<RectTransform>()->ScreenRect();
    EXPECT_TRUE(textOf(3).Overlaps(message));
    // Raised on the context and not through Kill, so no gun's death event takes a name away while
    // the message shows.
    match.context->PlayerKilledEvent.Raise(match.players[1], std::make_shared<DamageData>(), match.players[0]);
    world.Run(0.5f);
    EXPECT_FALSE(textOf(3).Overlaps(message));
    world.Run(3.0f);
    EXPECT_TRUE(textOf(3).Overlaps(message));
}

TEST_F(PvpHud, TheNamesOfGunsThatStandCloseKeepApartAndNearTheirGuns) {
    Match match("Sergeant", 4);
    world.Place("{name: Eye, Camera: {fieldOfView: 45}}");
    // Three guns 120 m ahead whose name anchors the camera shows a few pixels apart in the middle of the 1920 x 1080
    // screen, the second side by side with the first and the third just under it.
    const float focal = 540 / std::tan(glm::radians(22.5f));
    const Vector2 pixels[] = {{900, 600}, {960, 605}, {905, 590}};
    for (int i = 0; i < 3; ++i) {
        const Vector2 off = (pixels[i] - Vector2(960, 540)) * 120.0f / focal;
        const auto gun = world
                             .Place(fmt::format("{{use: pvp/bot-gun, position: [{}, {}, 120]}}", off.x, off.y - 4.2f),
                                    match.players[i + 1]->GetTransform())
                             ->Get<PvpCannon_Bot>();
        match.players[i + 1]->CannonInstance = gun;
    }
    UIManager::MainLayer()->AddState(UIState::Of({UIKey<UIPvpPlayerNames>()}));
    const auto names = UIManager::MainLayer()->GetElement<UIPvpPlayerNames>();
    names->Set({match.players[1], match.players[2], match.players[3]});
    Settle();

    std::vector<Rect> texts;
    for (int side = 1; side <= 3; ++side) {
        const auto tracker = names->NameLabelOf(match.players[side]);
        ASSERT_TRUE(tracker);
        const Rect rect = tracker->GetTransform().As<RectTransform>()->ScreenRect();
        const float width = std::min(rect.width, tracker->Get<Label>()->PreferredWidth() * rect.width / 360);
        texts.push_back({rect.Center().x - width / 2, rect.y, width, rect.height});
        // Names could also be kept apart by throwing them far off, so each must stay within 150 px
        // of its gun's anchor.
        EXPECT_LT(Distance(texts.back().Center(), pixels[side - 1]), 150) << side;
    }
    for (int a = 0; a < 3; ++a) {
        // Starting b at a + 1 compares each pair once: 0 with 1, 0 with 2, and 1 with 2.
        for (int b = a + 1; b < 3; ++b) EXPECT_FALSE(texts[a].Overlaps(texts[b])) << a << " over " << b;
    }
    // They stay so, frame after frame.
    world.RunFrames(5);
    // Compared exactly, so a layout that pushes the names a little further every frame fails here.
    EXPECT_EQ(names->NameLabelOf(match.players[1])->GetTransform().As<RectTransform>()->ScreenRect().Center().x,
              texts[0].Center().x);
}

// The battle's message line ("The duel begins!", "The duel is over", a shell that did not break through) can show while
// the kill feed and a kill's own message do: each keeps clear of it, as the score table does, at every shape of screen.
TEST_F(PvpHud, TheBattleMessageLineKeepsClearOfTheScoreTableTheKillFeedAndTheKillMessage) {
    Match match("Sergeant", 6);
    Hud()->Set(match.context.get(), {});
    UIManager::MainLayer()->AddState(UIState::Of({UIKey<UISingleMessage>()}));
    const auto line = UIManager::MainLayer()->GetElement<UISingleMessage>()->GetTransform()->Find("Line");
    // The first entry spells out std::pair so that the type of the whole list can be deduced. The
    // last size is taller than it is wide.
    for (const auto& [width, height] : {std::pair{1920, 1080}, {1280, 720}, {1024, 768}, {2400, 1080}, {720, 1280}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        // The size is set before the message is shown and settled, so the rectangles below belong
        // to this screen.
        Screen::SetSize(width, height);
        UIManager::MainLayer()->GetElement<UISingleMessage>()->ShowMessage("The duel begins!", std::nullopt, false);
        Settle();
        const Rect message = line.As<RectTransform>()->ScreenRect();
        for (const char* other : {"Scores", "KillFeed", "KillMessage"}) {
            // Nothing has been killed, so this compares the places laid out for the feed and the
            // kill message, whether or not they show anything.
            const Rect rect = Find(other).As<RectTransform>()->ScreenRect();
            EXPECT_FALSE(message.Overlaps(rect)) << other << " at " << rect.x << " " << rect.y;
        }
    }
}

}  // namespace
