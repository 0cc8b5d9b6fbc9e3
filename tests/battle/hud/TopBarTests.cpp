/*
 * Builds the battle's top bar on a hero board and checks its level, round count and reload
 * countdown against the hero's real magazine. The fixture connects a panel from the HUD layout to
 * the board's magazine, distance and clock, and the tests read its labels as plain strings. The
 * hero fires by himself once a dummy stands in front of him, so the tests run frames until the
 * wanted state is reached.
 */
#include "tests/battle/hero/HeroFixture.h"

#include "battle/hud/BattleHudLayout.h"
#include "battle/hud/TopHUDPanel.h"
#include "gamedata/GameData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace BattleTest;

namespace {

// Held by the board; the bar only borrows them.
template <class T>
std::shared_ptr<T> Borrowed(T& object) {
    // The deleter does nothing, so dropping the last copy leaves the object alone. The object must
    // outlive every copy.
    return std::shared_ptr<T>(&object, [](T*) {});
}

struct TopBar {
    HeroBoard& board;
    std::shared_ptr<Veltrane::App::GameData> game = std::make_shared<Veltrane::App::GameData>();
    TopHUDPanel* panel = nullptr;

    // The won levels are stored before the panel is constructed, so the label is right from its
    // first showing.
    explicit TopBar(HeroBoard& b, int levelsWon) : board(b) {
        game->MainLevelsCompleted = levelsWon;
        Platform::GameObject& canvas = board.scene.CreateGameObject("BattleCanvas");
        canvas.AddComponent<Platform::RectTransform>();
        panel = BattleHudLayout::Build(Platform::Testing::RunSprites(), canvas, nullptr).Top;
        panel->Construct(Borrowed(board.hero->Magazine()), Borrowed(board.world->Distance()), game, Borrowed(board.world->Clock()));
        panel->Initialize();
        panel->Show();
    }
    std::string Level() const { return panel->_levelText->GetText(); }
    std::string Magazine() const { return panel->_bulletsCountText->GetText(); }
    bool Counting() const { return panel->_reloadingTimer->_root->ActiveSelf(); }
    std::string Countdown() const { return panel->_reloadingTimer->_timer->GetText(); }
};

void TwelveRounds(AbilitiesContent& content) {
    DummiesGun(content);
    content.guns->GunsConfigs.front().CartridgesCount = 12;
}

} // namespace

TEST(TopBar, TheLevelIsTheNextOneAndTheMagazineCountsItsRoundsDown) {
    HeroBoard board(TwelveRounds);
    TopBar bar(board, 4);
    EXPECT_EQ(bar.Level(), "Lv.5");
    EXPECT_EQ(bar.Magazine(), "12/12");
    board.Frames(1);
    EXPECT_FALSE(bar.Counting());
    board.Dummy(0.0f, 35.0f);
    // Stops on the fifth shot; one more frame lets the bar catch up and show 12 - 5 = 7.
    board.FramesUntil([&] { return board.hero->ShotTimes().size() == 5; });
    board.Frames(1);
    EXPECT_EQ(bar.Magazine(), "7/12");
}

TEST(TopBar, AReloadIsCountedDownFourThreeTwoOneInBattleTimeThenHidden) {
    HeroBoard board;
    TopBar bar(board, 0);
    EXPECT_EQ(bar.Level(), "Lv.1");
    board.Dummy(0.0f, 35.0f);
    board.FramesUntil([&] { return board.hero->Magazine().IsReloadingInProgress(); });
    EXPECT_EQ(bar.Magazine(), "0/5");
    EXPECT_TRUE(bar.Counting());
    std::vector<std::string> shown;
    int frames = 0;
    bool paused = false;
    // The limit of 20 s of frames ends the loop if the countdown is never hidden.
    while (bar.Counting() && frames < 60 * 20) {
        board.Frames(1);
        ++frames;
        // A pause of 2 s in the middle holds the count.
        if (frames == 90 && !paused) {
            paused = true;
            board.world->Clock().Pause(true);
            const std::string held = bar.Countdown();
            // These two seconds are not added to the frame count, so the total checked below is
            // battle time without the pause.
            board.Seconds(2.0);
            EXPECT_EQ(bar.Countdown(), held);
            board.world->Clock().Pause(false);
        }
        // A text is kept when it differs from the last one kept, so a second of equal frames
        // becomes one entry.
        if (bar.Counting() && (shown.empty() || shown.back() != bar.Countdown())) {
            shown.push_back(bar.Countdown());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1"}));
    EXPECT_NEAR(frames / 60.0, 4.0, 2.0 / 60.0);
    // Refilled as the count ends, and the hero shoots on at once.
    EXPECT_FALSE(board.hero->Magazine().IsReloadingInProgress());
    // Five rounds come back and one is already fired, which leaves 4.
    EXPECT_EQ(bar.Magazine(), "4/5");
}
