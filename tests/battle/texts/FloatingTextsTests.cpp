/*
 * Runs the floating battle texts headless, from the controller's calls to the labels on the board.
 * The setup registers text prefabs in code, binds a pool for each style, and connects factory and
 * controller to the shared battle clock. The tests report kills and damage to the controller, run
 * frames, and read the labels found under the effects container. They cover when a combo word
 * appears, how damage numbers look, and that texts pause with the battle and return to their pool.
 */
#include "battle/texts/TweenTextFXController.h"
#include "battle/texts/TweenTextFXFactory.h"
#include "gamedata/configs/TextFxConfig.h"
#include "platform/json/Json.h"
#include "platform/ui/Text.h"

#include "../support/BattleObjectsRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veltrane::App;
using namespace Veltrane::App::Scenes::Game;

namespace {

struct Shown {
    std::string text;
    float fontSize;
    float time;
};

// The base class is built first, so the engine, clock, container and board are ready when this
// constructor uses them.
struct TextsRun : BattleTest::BattleObjectsRun {
    std::shared_ptr<TweenTextFXFactory> factory;
    TweenTextFXController controller;

    TextsRun() {
        auto& prefabs = run.GetEngine().Prefabs();
        for (const char* key : {"TextFx/DefaultDamage", "TextFx/Combo"}) {
            // The key is captured by value, since the registered function is kept and runs after
            // the loop variable is gone.
            prefabs.Register(key, [key](Platform::GameObject& root) {
                // Both branches must give the same reference type, so the streak text is cast to
                // its base; the object itself remains a KillStreaksTweenTextObject.
                auto& text = std::string(key) == "TextFx/Combo"
                                 ? static_cast<TweenTextObject&>(root.AddComponent<KillStreaksTweenTextObject>())
                                 : root.AddComponent<TweenTextObject>();
                // The type has to agree with the pool the text belongs to: the combo prefab serves
                // the "Double" pool, the other one "DefaultDamage".
                text.TextFXType = std::string(key) == "TextFx/Combo" ? TextFXType::Double : TextFXType::DefaultDamage;
                text._damageCountText = &root.AddComponent<Platform::Text>();
                text._criticalStartFontSize = 90.0f;
                text._criticalStartColor = Platform::Color(1.0f, 0.8f, 0.0f, 1.0f);
                text.Duration = 0.5f;
            });
        }
        container.Start();
        // Each template key must match a prefab registered above. The pool starts with one text
        // and may grow to three.
        container.BindMemoryPool<TweenTextFxPool>(
            "DefaultDamage",
            {.initialSize = 1, .maxSize = 3, .templateKey = "TextFx/DefaultDamage", .groupName = "TweenTextFX-Pool-DefaultDamage"});
        container.BindMemoryPool<TweenTextFxPool>(
            "Double", {.initialSize = 1, .maxSize = 3, .templateKey = "TextFx/Combo", .groupName = "TweenTextFX-Pool-Double"});
        // The config ties each text type to a prefab key, in the same JSON form as the game data.
        auto config = std::make_shared<TextFxConfig>(Platform::Json::FromText<TextFxConfig>(
            R"({"_textFXSettingsList": [{"_type": 1, "_tweenTextObject": "TextFx/DefaultDamage"},
                                        {"_type": 2, "_tweenTextObject": "TextFx/Combo"},
                                        {"_type": 3, "_tweenTextObject": ""}]})"));
        factory = std::make_shared<TweenTextFXFactory>();
        factory->Construct(&container, Platform::Ref<BoardController>(*board), config);
        factory->Initialize();
        controller.Construct(clock, factory);
    }

    // Every active text under the effects container.
    std::vector<Shown> Texts() const {
        std::vector<Shown> shown;
        Platform::GameObject& fx = board->FXContainer()->GetGameObject();
        // Children are not tested for being active: the count relies on returned texts having left
        // this container.
        for (size_t i = 0; i < fx.ChildCount(); ++i) {
            auto* label = fx.GetChild(i).GetComponent<Platform::Text>();
            shown.push_back({label->GetText(), label->FontSize(), 0.0f});
        }
        return shown;
    }
};

TEST(FloatingTexts, KillStreakShowsComboOnTheSecondKillThenAtMostOnceASecond) {
    struct Case {
        const char* name;
        std::vector<float> kills;
        std::vector<float> combos;
        // A negative time means no wall hit in this case.
        float wallHitAt = -1.0f;
    };
    // In the first case the kill at 0.7 s comes 0.1 s after the word at 0.6 s and shows nothing,
    // while 1.8 s is 1.2 s after it and shows one. The word at 0.5 s does not hold back the one at
    // 0.6 s. In the last case the hit at 1.2 s makes the kill at 1.5 s a first kill again.
    const std::vector<Case> cases = {
        {"a quick streak", {0.0f, 0.5f, 0.6f, 0.7f, 1.8f}, {0.5f, 0.6f, 1.8f}},
        {"two seconds apart is a new streak", {0.0f, 2.1f}, {}},
        {"a pair within two seconds", {0.0f, 1.9f}, {1.9f}},
        {"a wall hit between kills starts again", {0.0f, 1.0f, 1.5f}, {1.0f}, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextsRun run;
        std::vector<float> combos;
        int frame = 0;
        size_t next = 0;
        // Times are rounded to the nearest frame: 1.8 s gives 108.5, cut to frame 108. The same
        // rounding is used for kills and wall hits, so the last kill always falls inside the loop.
        const int lastFrame = static_cast<int>(c.kills.back() * 60.0f + 0.5f);
        for (; frame <= lastFrame; ++frame) {
            const float now = static_cast<float>(frame) / 60.0f;
            if (c.wallHitAt >= 0.0f && frame == static_cast<int>(c.wallHitAt * 60.0f + 0.5f)) {
                run.controller.ClearProgress();
            }
            // A loop, not a test, so that kills rounded to the same frame would all be reported in
            // it.
            while (next < c.kills.size() && frame == static_cast<int>(c.kills[next] * 60.0f + 0.5f)) {
                // The counter's growth over this one call tells whether the kill brought a word,
                // whatever words are still on screen.
                const int before = run.controller.StreaksShown();
                run.controller.OnUnitDie({0.0f, 0.0f, 0.0f});
                for (int i = before; i < run.controller.StreaksShown(); ++i) {
                    combos.push_back(now);
                }
                // A new streak word takes the place of the one still rising.
                int words = 0;
                for (const Shown& shown : run.Texts()) {
                    words += shown.text == "Combo" ? 1 : 0;
                }
                EXPECT_LE(words, 1);
                ++next;
            }
            // The frame runs after its events, so an event of frame n happens when n frames have
            // passed on the clock.
            run.Frames(1);
        }
        // Stops the test on a mismatch, because the loop below indexes both lists by the same i.
        ASSERT_EQ(combos.size(), c.combos.size());
        for (size_t i = 0; i < combos.size(); ++i) {
            EXPECT_NEAR(combos[i], c.combos[i], 0.001f);
        }
    }
}

TEST(FloatingTexts, DamageNumbersUseTheirStyleAndReturnWhenTheirAnimationEnds) {
    TextsRun run;
    run.controller.OnUnitTakeDamage({1.0f, 2.0f, 3.0f}, false, 25);
    run.controller.OnUnitTakeDamage({1.0f, 2.0f, 3.0f}, true, 60);
    // Texts come in child order, so the normal hit is first and the critical one second.
    const auto shown = run.Texts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "-25");
    EXPECT_EQ(shown[1].text, "-60");
    EXPECT_FLOAT_EQ(shown[1].fontSize, 90.0f);
    // Kept to look at the same object again after it has gone back to the pool, where it still
    // exists.
    Platform::GameObject& critical = run.board->FXContainer()->GetGameObject().GetChild(1);
    EXPECT_EQ(critical.GetComponent<Platform::Text>()->GetColor(), Platform::Color(1.0f, 0.8f, 0.0f, 1.0f));

    // Paused, the texts hold; after their half second of battle time they are back in the pool.
    run.clock->Pause(true);
    // Twice the text's half second: had the animation ignored the pause, both texts would be gone.
    run.Seconds(1.0f);
    EXPECT_EQ(run.Texts().size(), 2u);
    run.clock->Pause(false);
    // 36 frames against the 30 that the animation takes, which leaves a small margin for its end.
    run.Seconds(0.6f);
    EXPECT_TRUE(run.Texts().empty());
    // A returned text has its default colour back.
    EXPECT_EQ(critical.GetComponent<Platform::Text>()->GetColor(), Platform::Color::White());
}

} // namespace
