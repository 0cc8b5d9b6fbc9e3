// The booster buttons' row on the screen: with every active ability owned it still fits.
#include "hero/boosters/BoostersController.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform;
using Veltrane::App::Scenes::Game::BoostersPanel;

struct BoostersPanelRow : UiTests::UiFixture {
    // The HUD's row: 150-wide cells 20 apart, anchored at the bottom centre.
    BoostersPanel& MakeRow() {
        GameObject& row = Element(Root().GetGameObject(), "BoostersPanel", {0.0f, 0.0f}, {4 * 150.0f + 3 * 20.0f, 150.0f});
        row.AddComponent<HorizontalLayoutGroup>().SetSpacing(20.0f);
        auto& panel = row.AddComponent<BoostersPanel>();
        panel._root = &row.GetTransform();
        panel._maxWidth = 1040.0f;
        return panel;
    }
    void AddButtons(BoostersPanel& panel, int count) {
        for (int i = 0; i < count; ++i) {
            ImageAt(panel.Root()->GetGameObject(), "Button" + std::to_string(i), {0.0f, 0.0f}, {150.0f, 150.0f});
        }
        panel.FitButtons();
    }
};

TEST_F(BoostersPanelRow, EightButtonsAreScaledDownToStayOnTheScreenAndCentred) {
    BoostersPanel& panel = MakeRow();
    AddButtons(panel, 8);
    EXPECT_NEAR(panel.Root()->LocalScale().x, 1040.0f / 1340.0f, 1e-4f);
    Frames(1);
    // The screen is 540 wide (the reference 1080 at half scale); a cell is 150 x 0.776 / 2 wide.
    const float half = 150.0f * (1040.0f / 1340.0f) / 4.0f;
    const float first = CenterOf(panel.Root()->GetChild(0).GetGameObject()).x;
    const float last = CenterOf(panel.Root()->GetChild(7).GetGameObject()).x;
    EXPECT_GE(first - half, 0.0f);
    EXPECT_LE(last + half, 540.0f);
    EXPECT_NEAR((first + last) / 2.0f, 270.0f, 1.0f);
}

TEST_F(BoostersPanelRow, AFewButtonsKeepTheirSize) {
    BoostersPanel& panel = MakeRow();
    AddButtons(panel, 3);
    EXPECT_FLOAT_EQ(panel.Root()->LocalScale().x, 1.0f);
    Frames(1);
    const float first = CenterOf(panel.Root()->GetChild(0).GetGameObject()).x;
    const float last = CenterOf(panel.Root()->GetChild(2).GetGameObject()).x;
    EXPECT_NEAR(last - first, 2 * 170.0f / 2.0f, 1.0f);
    EXPECT_NEAR((first + last) / 2.0f, 270.0f, 1.0f);
}

} // namespace
