// The live primary actions the bot asks in place of a walk of the scenes: every one alive is listed, a
// copy too, and none is left behind once destroyed (a stale entry would be called after its end).
#include "core/panels/IPrimaryAction.h"
#include "core/panels/Panel.h"
#include "platform/scene/Component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Veltrane::Core::IPrimaryAction;

struct Offer final : IPrimaryAction {
    Platform::Button* PrimaryAction() override { return nullptr; }
};

struct OwnButton final : Platform::Component, IPrimaryAction {
    Platform::Button* PrimaryAction() override { return nullptr; }
};

struct OwnWindow final : Veltrane::Core::Panel, IPrimaryAction {
    Platform::Button* PrimaryAction() override { return nullptr; }
};

bool IsLive(const IPrimaryAction* action) {
    const auto& live = IPrimaryAction::Live();
    return std::find(live.begin(), live.end(), action) != live.end();
}

TEST(PrimaryActionRegistryTest, ListsEveryLiveOneAndForgetsEachAtItsEnd) {
    const size_t before = IPrimaryAction::Live().size();
    auto first = std::make_unique<Offer>();
    auto second = std::make_unique<Offer>();
    auto copy = std::make_unique<Offer>(*first);
    EXPECT_EQ(IPrimaryAction::Live().size(), before + 3);
    EXPECT_TRUE(IsLive(first.get()));
    EXPECT_TRUE(IsLive(copy.get()));

    // Out of order: the one in the middle leaves, the others stay listed.
    const IPrimaryAction* gone = first.get();
    first.reset();
    EXPECT_FALSE(IsLive(gone));
    EXPECT_TRUE(IsLive(second.get()));
    EXPECT_TRUE(IsLive(copy.get()));
    *copy = *second; // an assignment neither joins nor leaves
    EXPECT_EQ(IPrimaryAction::Live().size(), before + 2);
    second.reset();
    copy.reset();
    EXPECT_EQ(IPrimaryAction::Live().size(), before);
}

// The bot reaches each one's component and window through these, not a cast of its own.
TEST(PrimaryActionRegistryTest, EachNamesTheComponentAndWindowItIs) {
    const Offer plain;
    const OwnButton button;
    const OwnWindow window;
    EXPECT_EQ(plain.AsComponent(), nullptr);
    EXPECT_EQ(plain.AsPanel(), nullptr);
    EXPECT_EQ(button.AsComponent(), static_cast<const Platform::Component*>(&button));
    EXPECT_EQ(button.AsPanel(), nullptr);
    EXPECT_EQ(window.AsComponent(), static_cast<const Platform::Component*>(&window));
    EXPECT_EQ(window.AsPanel(), static_cast<const Veltrane::Core::Panel*>(&window));
    // Asked again: the same answers.
    EXPECT_EQ(window.AsPanel(), static_cast<const Veltrane::Core::Panel*>(&window));
}

} // namespace
