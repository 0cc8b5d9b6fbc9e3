/*
 * Builds the timed-reward scene in code and supplies the objects its systems are injected with.
 * BuildScene registers sounds and icons first, then puts the systems on one object, and then hands
 * the canvas to builder functions that create widgets and store references to them in the systems'
 * public fields. The widgets themselves hold little logic: the systems and the manager fill texts
 * and react to clicks through those fields. The scene context is created and run last, when every
 * object and field it may touch is in place. A missing audio or render system is tolerated, in
 * which case sounds stay unset and panels use flat colours.
 */
#include "economy/timed/TimedRewardsInstaller.h"

#include "core/startup/UserInfo.h"
#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "economy/timed/DailyRewardButton.h"
#include "economy/timed/DailyRewardSystemV2.h"
#include "economy/timed/EnergySystem.h"
#include "economy/timed/LivesSystem.h"
#include "economy/timed/RandomDailyReward/RandomDailyRewardSystem.h"
#include "economy/timed/RewardFactory.h"
#include "economy/timed/TimedSprites.h"
#include "economy/timed/TimerSystemsManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/base/Format.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/di/SceneContext.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Slider.h"

#include <memory>

namespace Veltrane::App::TimeBased {

namespace {

using Core::Theme;
using Core::UiKit;
using RandomDailyReward::RandomDailyRewardSystem;
using RandomDailyReward::RandomRewardConfig;

// RegisterSounds stores the clips under these keys and BuildDayButton fetches them by the same
// keys, so both sides have to go through the constants.
constexpr const char* ClaimClip = "Timed/Claim";
constexpr const char* HoverClip = "Timed/Hover";
// Shared by the panels and their labels. A pair of 440-wide buttons centred at -230 and 230 spans
// -450 to 450, which leaves 20 between them and 40 to each edge of the 980.
constexpr float SectionWidth = 980.0f;

// Must run before any day button is built, since the buttons fetch the clips while they are being
// created. The Contains checks let the scene be built again in the same run without registering a
// clip twice.
void RegisterSounds() {
    Platform::AudioSystem* audio = Platform::AudioSystem::Current();
    if (audio == nullptr) {
        return;
    }
    if (!audio->Clips().Contains(ClaimClip)) {
        audio->Clips().Register(Platform::SoundDescription::Chirp(ClaimClip, Platform::Waveform::Sine, 660.0, 1320.0, 0.18, 0.45));
    }
    if (!audio->Clips().Contains(HoverClip)) {
        audio->Clips().Register(Platform::SoundDescription::Tone(HoverClip, Platform::Waveform::Sine, 990.0, 0.04, 0.3));
    }
}

// Adds a flat image to an existing rect and takes it out of raycasts, so a decorative layer does
// not catch the pointer. The image is returned because callers such as Section go on to give it a
// sprite.
Platform::Image& Fill(Platform::RectTransform& rect, const Platform::Color& color) {
    auto& image = rect.GetGameObject().AddComponent<Platform::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// The text starts empty because its owner writes it once values arrive. The width is the section's
// less 60, so 920, which keeps a margin of 30 on each side.
Platform::Text& Label(Platform::GameObject& parent, std::string name, float y, float size = Theme::BodySize, float height = 64.0f,
                      const Platform::Color& color = Theme::BodyText) {
    Platform::Text& text = UiKit::MakeLabel(parent, "", size, color, {SectionWidth - 60.0f, height}, {0.0f, y});
    text.GetGameObject().SetName(std::move(name));
    return text;
}

// Wraps UiKit::MakeButton for buttons that sit side by side: that call takes only a vertical
// position and no object name, so both are completed here, and the caption is brought to one
// common size.
Platform::Button& SmallButton(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, std::string name, std::string label,
                              glm::vec2 position, Core::ButtonStyle style = Core::ButtonStyle::Primary, glm::vec2 size = {440.0f, 110.0f}) {
    Platform::Button& button = UiKit::MakeButton(sprites, parent, std::move(label), style, position.y, size);
    button.GetGameObject().SetName(std::move(name));
    // Sets the full position again, this time with x; without it both buttons of a pair would
    // share the same horizontal place.
    button.GetGameObject().GetComponent<Platform::RectTransform>()->SetAnchoredPosition(position);
    // MakeButton returns only the button, so its caption has to be found among the children.
    for (Platform::Text* text : button.GetGameObject().GetComponentsInChildren<Platform::Text>(true)) {
        text->SetFontSize(40.0f);
    }
    return button;
}

// Creates one framed panel of the column and returns its rect as the parent for the content.
// Positions of labels and buttons given later are relative to this panel, not to the canvas.
Platform::RectTransform& Section(Platform::SpriteLibrary* sprites, Platform::GameObject& parent, std::string name, float y, float height) {
    auto& rect = UiKit::MakeRect(parent, std::move(name), {SectionWidth, height}, {0.0f, y});
    auto& image = Fill(rect, Theme::WindowBody);
    image.SetSprite(UiKit::Sprite(sprites, Theme::WindowFrameSprite));
    image.SetType(Platform::ImageType::Sliced);
    // With the frame sprite present the tint is white, so the sprite's own colours show unchanged;
    // without it the plain body colour stays, and the panel is still visible.
    image.SetColor(image.GetSprite() ? Platform::Color::White() : Theme::WindowBody);
    return rect;
}

// One day of the streak panel.
DailyRewardButton* BuildDayButton(Platform::SpriteLibrary* sprites, Platform::Transform& parent) {
    // Called through the daily system's rewardButtonTemplate, once for each button wanted. It
    // creates the widgets and fills the component's fields, but leaves the texts empty and does
    // not decide which state is shown.
    Platform::GameObject& root = parent.GetGameObject().CreateChild("DayButton");
    // Equals the cell size set in BuildDaysPanel; change the two together, as the layers below are
    // measured around it.
    root.AddComponent<Platform::RectTransform>().SetSizeDelta({220.0f, 300.0f});
    auto& button = root.AddComponent<DailyRewardButton>();
    Platform::AudioSource& source = root.AddComponent<Platform::AudioSource>();
    // Without an audio system both sounds stay unset, while the audio source is attached either
    // way.
    if (Platform::AudioSystem* audio = Platform::AudioSystem::Current()) {
        button.claimSound = audio->Clips().Get(ClaimClip);
        button.hoverSound = audio->Clips().Get(HoverClip);
    }
    button.audioSource = Platform::Ref<Platform::AudioSource>(source);
    // The render system is looked up on each call instead of being captured, so the callback holds
    // no pointer that could go stale; Find turns a missing one into a null sprite.
    button.iconSprites = [](std::string_view key) { return TimedSprites::Find(Platform::RenderSystem::TryCurrent(), key); };

    // The layers are nested by size: glow 240 by 320, rarity frame 224 by 304, face 212 by 292.
    // That leaves a rim of 8 for the glow around the frame and of 6 for the frame around the face.
    // They are siblings, so the glow and the frame can be switched without touching the face.
    auto& glow = UiKit::MakeRect(root, "Glow", {240.0f, 320.0f});
    Fill(glow, Platform::Color(1.0f, 0.92f, 0.3f, 0.55f));
    button.glowEffect = Platform::Ref<Platform::GameObject>(glow.GetGameObject());
    auto& frame = UiKit::MakeRect(root, "RarityFrame", {224.0f, 304.0f});
    Fill(frame, TimedColors::White);
    button.rarityFrame = Platform::Ref<Platform::GameObject>(frame.GetGameObject());

    auto& face = UiKit::MakeRect(root, "Face", {212.0f, 292.0f});
    // Not made with Fill, which would switch raycasts off: this image is the surface through which
    // the claim button on the same object receives the pointer.
    auto& background = face.GetGameObject().AddComponent<Platform::Image>();
    background.SetSprite(UiKit::Sprite(sprites, Theme::WindowFrameSprite));
    background.SetType(Platform::ImageType::Sliced);
    button.backgroundImage = Platform::Ref<Platform::Image>(background);
    // The face keeps its state colour: no tint of the button's own over it.
    auto& claim = face.GetGameObject().AddComponent<Platform::Button>();
    claim.SetTransition(Platform::SelectableTransition::None);
    button.claimButton = Platform::Ref<Platform::Button>(claim);

    button.dayText = Platform::Ref<Platform::Text>(
        UiKit::MakeLabel(face.GetGameObject(), "", Theme::SmallSize, Theme::BodyText, {200.0f, 50.0f}, {0.0f, 110.0f}, true));
    auto& icon = UiKit::MakeRect(face.GetGameObject(), "Icon", {100.0f, 100.0f}, {0.0f, 30.0f});
    auto& iconImage = icon.GetGameObject().AddComponent<Platform::Image>();
    // The icon lies over the face, so it stays out of raycasts and leaves the pointer to the
    // face's image; the check mark and the lock are treated the same way.
    iconImage.SetRaycastTarget(false);
    button.rewardIcon = Platform::Ref<Platform::Image>(iconImage);
    button.rewardAmountText = Platform::Ref<Platform::Text>(
        UiKit::MakeLabel(face.GetGameObject(), "", Theme::SmallSize, Theme::BodyText, {200.0f, 50.0f}, {0.0f, -45.0f}, true));
    button.rewardNameText = Platform::Ref<Platform::Text>(
        UiKit::MakeLabel(face.GetGameObject(), "", 28.0f, Theme::MutedText, {204.0f, 70.0f}, {0.0f, -105.0f}));

    // The check mark and the lock share the upper right corner of the face: the mark covers x from
    // 15 to 105 and the lock from 48 to 92, so showing both at once makes them overlap.
    auto& check = UiKit::MakeRect(face.GetGameObject(), "ClaimedCheckmark", {90.0f, 90.0f}, {60.0f, 100.0f});
    Platform::Text& mark = UiKit::MakeLabel(check.GetGameObject(), "✔", 70.0f, Theme::TitleBand, {90.0f, 90.0f}, {0.0f, 0.0f}, true);
    mark.SetRaycastTarget(false);
    button.claimedCheckmark = Platform::Ref<Platform::GameObject>(check.GetGameObject());
    auto& lock = UiKit::MakeRect(face.GetGameObject(), "LockIcon", {44.0f, 44.0f}, {70.0f, 80.0f});
    Platform::Image& lockImage = Fill(lock, Platform::Color(0.2f, 0.2f, 0.2f, 0.85f));
    // The dark colour given to Fill stays on as the tint of the dot sprite, unlike the panels,
    // which switch to white when their sprite is found.
    lockImage.SetSprite(UiKit::Sprite(sprites, Theme::DotSprite));
    button.lockIcon = Platform::Ref<Platform::GameObject>(lock.GetGameObject());
    return &button;
}

// Takes the list by value, so the caller's temporary is moved in, changed and returned. Each icon
// key is derived from the reward type and replaces whatever key was there, which keeps it equal to
// the key TimedSprites::Register used.
std::vector<DailyReward> WithIcons(std::vector<DailyReward> rewards) {
    for (DailyReward& reward : rewards) {
        reward.rewardIcon = TimedSprites::IconKey(reward.rewardType);
    }
    return rewards;
}

// Builds one row of the drop table. The defaults mean a row open from level 1 and without premium,
// so a row names the last two arguments only when it restricts itself.
RandomRewardConfig Row(DailyReward reward, float chance, int32_t min, int32_t max, int32_t weight, int32_t level = 1,
                       bool premium = false) {
    RandomRewardConfig row;
    // The key has to be set before the next line, which moves the reward away.
    reward.rewardIcon = TimedSprites::IconKey(reward.rewardType);
    row.reward = std::move(reward);
    row.dropChancePercent = chance;
    row.minAmount = min;
    row.maxAmount = max;
    row.weight = weight;
    row.minPlayerLevel = level;
    row.requiresPremium = premium;
    return row;
}

// The drop table: a common coins row that always takes part, so a day never stays empty.
std::vector<RandomRewardConfig> DropTable() {
    // The numbers after the reward are chance in percent, smallest amount, largest amount, weight,
    // then level and premium. The chest row thus reads 25 percent, exactly 1, weight 4, from level
    // 5. The weights add up to 107, so they are relative shares and not percentages. Gems have two
    // rows: 3 to 15 at weight 15, and 30 to 60 at weight 3.
    return {
        Row(RewardFactory::CreateCoinReward(100, 1), 100.0f, 50, 250, 40),
        Row(RewardFactory::CreateGemReward(5, 1), 60.0f, 3, 15, 15),
        Row(RewardFactory::CreateExperienceReward(150, 1), 70.0f, 100, 400, 20),
        Row(DailyReward(RewardFactory::GetRewardNameByType(RewardType::Lives), 1, RewardType::Lives), 50.0f, 1, 2, 10),
        Row(DailyReward(RewardFactory::GetRewardNameByType(RewardType::Energy), 20, RewardType::Energy), 50.0f, 10, 30, 10),
        Row(RewardFactory::CreateSpecialReward("Сундук", 1, RewardType::Chest, 1), 25.0f, 1, 1, 4, 5),
        Row(RewardFactory::CreateGemReward(50, 1), 30.0f, 30, 60, 3),
        Row(RewardFactory::CreateSpecialReward("Премиум-сундук", 1, RewardType::Premium, 1), 40.0f, 1, 1, 5, 1, true),
    };
}

// Creates the time, lives and daily panels and the notification, and stores each widget in the
// manager. The panels form a column with gaps of 20: time spans 870 to 570, lives 550 to 110,
// daily 90 to -310, and the energy panel from BuildEnergy -330 to -630. A changed height therefore
// means moving the panels below it.
void BuildStatus(Platform::SpriteLibrary* sprites, Platform::GameObject& canvas, TimerSystemsManager& manager) {
    Platform::RectTransform& time = Section(sprites, canvas, "TimePanel", 720.0f, 300.0f);
    manager.timeValidationStatusText = Platform::Ref<Platform::Text>(Label(time.GetGameObject(), "ValidationStatus", 90.0f));
    manager.currentTimeText = Platform::Ref<Platform::Text>(Label(time.GetGameObject(), "ServerTime", 25.0f, Theme::SmallSize));
    manager.forceValidateButton =
        Platform::Ref<Platform::Button>(SmallButton(sprites, time.GetGameObject(), "ForceValidateButton", "Синхронизировать",
                                                    {0.0f, -80.0f}, Core::ButtonStyle::Secondary, {560.0f, 100.0f}));

    Platform::RectTransform& lives = Section(sprites, canvas, "LivesPanel", 330.0f, 440.0f);
    manager.livesCountText = Platform::Ref<Platform::Text>(Label(lives.GetGameObject(), "LivesCount", 160.0f, Theme::BodySize, 64.0f));
    // Label has no bold option, so it is set afterwards; the reference was filled on the line
    // before, so it needs no null check here.
    manager.livesCountText.Get()->SetBold(true);
    manager.livesTimerText = Platform::Ref<Platform::Text>(Label(lives.GetGameObject(), "LivesTimer", 95.0f, Theme::SmallSize));
    manager.livesStatusText = Platform::Ref<Platform::Text>(Label(lives.GetGameObject(), "LivesStatus", 40.0f, Theme::SmallSize));
    auto& sliderRect = UiKit::MakeRect(lives.GetGameObject(), "LivesProgress", {800.0f, 36.0f}, {0.0f, -25.0f});
    // This image is the empty track of the bar. The stretched child is the coloured part, which
    // the slider resizes once it is given as the fill rect.
    Fill(sliderRect, Theme::WindowEdge);
    auto& fill = UiKit::MakeStretched(sliderRect.GetGameObject(), "Fill");
    Fill(fill, Theme::Accent);
    auto& slider = sliderRect.GetGameObject().AddComponent<Platform::Slider>();
    slider.SetFillRect(&fill);
    // The slider serves as a gauge that the manager writes to, so the player must not be able to
    // drag it.
    slider.SetInteractable(false);
    manager.livesProgressSlider = Platform::Ref<Platform::Slider>(slider);
    manager.useLiveButton =
        Platform::Ref<Platform::Button>(SmallButton(sprites, lives.GetGameObject(), "UseLifeButton", "Жизнь", {-230.0f, -140.0f}));
    manager.refillLivesButton = Platform::Ref<Platform::Button>(
        SmallButton(sprites, lives.GetGameObject(), "RefillLivesButton", "Восполнить", {230.0f, -140.0f}, Core::ButtonStyle::Secondary));

    Platform::RectTransform& daily = Section(sprites, canvas, "DailyPanel", -110.0f, 400.0f);
    manager.dailyRewardStatusText = Platform::Ref<Platform::Text>(Label(daily.GetGameObject(), "DailyStatus", 140.0f));
    manager.dailyRewardStatusText.Get()->SetBold(true);
    manager.dailyRewardTimerText = Platform::Ref<Platform::Text>(Label(daily.GetGameObject(), "DailyTimer", 80.0f, Theme::SmallSize));
    // Taller than the other labels because the manager writes two lines here, the current streak
    // and the longest one.
    manager.streakText = Platform::Ref<Platform::Text>(Label(daily.GetGameObject(), "Streak", 0.0f, Theme::SmallSize, 96.0f));
    manager.claimDailyRewardButton =
        Platform::Ref<Platform::Button>(SmallButton(sprites, daily.GetGameObject(), "ClaimDailyButton", "Забрать", {-230.0f, -120.0f}));
    manager.showRewardsButton = Platform::Ref<Platform::Button>(
        SmallButton(sprites, daily.GetGameObject(), "ShowRewardsButton", "Все дни", {230.0f, -120.0f}, Core::ButtonStyle::Secondary));

    // Built at its full size, which is what scale 1 means for it. The manager switches it off in
    // Start and scales it up from zero for each message.
    auto& notification = UiKit::MakeRect(canvas, "NotificationPanel", {900.0f, 130.0f}, {0.0f, -840.0f});
    auto& toast = Fill(notification, Theme::ToastBody);
    toast.SetSprite(UiKit::Sprite(sprites, Theme::ToastSprite));
    toast.SetType(Platform::ImageType::Sliced);
    // Follows the same rule as Section: white over a found sprite, the plain toast colour
    // otherwise.
    toast.SetColor(toast.GetSprite() ? Platform::Color::White() : Theme::ToastBody);
    Platform::Text& message = UiKit::MakeLabel(notification.GetGameObject(), "", Theme::SmallSize, TimedColors::White, {860.0f, 120.0f});
    message.GetGameObject().SetName("NotificationText");
    manager.notificationPanel = Platform::Ref<Platform::GameObject>(notification.GetGameObject());
    manager.notificationText = Platform::Ref<Platform::Text>(message);
}

// Our readout of the module's energy (the status panel shows none).
class EnergyReadout final : public Platform::Component {
public:
    // BuildEnergy fills these three fields right after adding the component, and Start relies on
    // that. Being Refs, they can be checked again in every callback.
    Platform::Ref<EnergySystem> energy;
    Platform::Ref<Platform::Text> amount;
    Platform::Ref<Platform::Text> untilFull;

private:
    // Subscribes to the energy values with this component as the owner. With no energy system set
    // nothing is subscribed and both labels stay empty.
    void Start() override {
        EnergySystem* system = energy.Get();
        if (system == nullptr) {
            return;
        }
        system->CurrentEnergy().Subscribe(*this, [this](int32_t value) {
            // The maximum is read at the moment of writing, so the system is checked as well as
            // the label. A value of 40 with a maximum of 100 gives "Энергия: 40/100".
            if (Platform::Text* text = amount.Get(); text != nullptr && energy.Get() != nullptr) {
                text->SetText(Platform::Format("Энергия: {0}/{1}", value, energy.Get()->maxEnergy));
            }
        });
        system->TimeToFullEnergy().Subscribe(*this, [this](const Platform::TimeSpan& left) {
            if (Platform::Text* text = untilFull.Get()) {
                // Zero or a negative rest counts as full; one hour, five minutes and nine seconds
                // give "До полной: 01:05:09".
                text->SetText(left <= Platform::TimeSpan::Zero() ? std::string("Энергия полная")
                                                                 : Platform::Format("До полной: {0:hh\\:mm\\:ss}", left));
            }
        });
    }
};

// Builds the energy panel with its readout. The manager holds no reference to the energy system,
// so the display and both buttons are wired here instead of in TimerSystemsManager.
void BuildEnergy(Platform::SpriteLibrary* sprites, Platform::GameObject& canvas, EnergySystem& energy) {
    Platform::RectTransform& panel = Section(sprites, canvas, "EnergyPanel", -480.0f, 300.0f);
    auto& readout = panel.GetGameObject().AddComponent<EnergyReadout>();
    readout.energy = Platform::Ref<EnergySystem>(energy);
    readout.amount = Platform::Ref<Platform::Text>(Label(panel.GetGameObject(), "EnergyAmount", 90.0f));
    readout.amount.Get()->SetBold(true);
    readout.untilFull = Platform::Ref<Platform::Text>(Label(panel.GetGameObject(), "EnergyUntilFull", 30.0f, Theme::SmallSize));
    Platform::Button& use = SmallButton(sprites, panel.GetGameObject(), "UseEnergyButton", "Потратить 10", {-230.0f, -75.0f});
    Platform::Button& refill =
        SmallButton(sprites, panel.GetGameObject(), "RefillEnergyButton", "Восполнить", {230.0f, -75.0f}, Core::ButtonStyle::Secondary);
    // The click handlers copy this Ref rather than capture the function's reference, so a click
    // after the system is gone finds null and does nothing.
    Platform::Ref<EnergySystem> ref(energy);
    use.OnClick().Subscribe(readout, [ref](const Platform::Unit&) {
        if (EnergySystem* system = ref.Get()) {
            system->ConsumeEnergy(0);
        }
    });
    refill.OnClick().Subscribe(readout, [ref](const Platform::Unit&) {
        if (EnergySystem* system = ref.Get()) {
            system->RefillEnergy();
        }
    });
}

// Builds the streak window but none of its day buttons: the daily system receives the grid as the
// parent and a callback that makes a button, and creates them itself.
void BuildDaysPanel(Platform::SpriteLibrary* sprites, Platform::GameObject& canvas, DailyRewardSystemV2& daily) {
    Platform::GameObject& panel = canvas.CreateChild("DailyRewardsPanel");
    panel.AddComponent<Platform::RectTransform>().Stretch();
    UiKit::MakeDim(panel);
    Platform::RectTransform& frame = UiKit::MakeWindowFrame(sprites, panel, {1000.0f, 1000.0f});
    UiKit::MakeTitle(sprites, frame, "Серия наград");
    auto& grid = UiKit::MakeRect(frame.GetGameObject(), "Days", {940.0f, 640.0f}, {0.0f, -40.0f});
    auto& layout = grid.GetGameObject().AddComponent<Platform::GridLayoutGroup>();
    // In the 940 by 640 grid four columns take 4 * 220 + 3 * 12 = 916 and two rows take 2 * 300 +
    // 24 = 624, so the seven days fall into rows of four and three. A fifth column would need
    // 1148.
    layout.SetCellSize({220.0f, 300.0f});
    layout.SetSpacing({12.0f, 24.0f});
    layout.SetChildAlignment(Platform::TextAlign::MiddleCenter);
    Platform::Button& close = UiKit::MakeCloseButton(sprites, frame);
    Platform::Ref<DailyRewardSystemV2> ref(daily);
    // Closing goes through the system and not through SetActive on the panel, so that opening and
    // closing stay in one place.
    close.OnClick().Subscribe(daily, [ref](const Platform::Unit&) {
        if (DailyRewardSystemV2* system = ref.Get()) {
            system->HideRewardPanel();
        }
    });
    daily.rewardPanel = Platform::Ref<Platform::GameObject>(panel);
    daily.rewardButtonsParent = Platform::Ref<Platform::Transform>(grid);
    // Copies the library pointer, which may be null, into a callback the system keeps; the library
    // has to live as long as the callback can be called.
    daily.rewardButtonTemplate = [sprites](Platform::Transform& parent) { return BuildDayButton(sprites, parent); };
    // Hidden until the system shows it, and only after its children and the references to them
    // exist.
    panel.SetActive(false);
}

// Builds the random reward's window and hands its parts to the system. Unlike the streak window it
// subscribes to no clicks: the claim and reroll buttons are only passed on through fields.
void BuildPopup(Platform::SpriteLibrary* sprites, Platform::GameObject& canvas, RandomDailyRewardSystem& random) {
    Platform::GameObject& popup = canvas.CreateChild("RandomRewardPopup");
    popup.AddComponent<Platform::RectTransform>().Stretch();
    UiKit::MakeDim(popup);
    Platform::RectTransform& frame = UiKit::MakeWindowFrame(sprites, popup, {880.0f, 820.0f});
    UiKit::MakeTitle(sprites, frame, "Награда дня");
    auto& icon = UiKit::MakeRect(frame.GetGameObject(), "RewardIcon", {200.0f, 200.0f}, {0.0f, 100.0f});
    auto& image = icon.GetGameObject().AddComponent<Platform::Image>();
    image.SetRaycastTarget(false);
    random.rewardIconDisplay = Platform::Ref<Platform::Image>(image);
    Platform::Text& text =
        UiKit::MakeLabel(frame.GetGameObject(), "", Theme::BodySize, Theme::BodyText, {800.0f, 80.0f}, {0.0f, -50.0f}, true);
    text.GetGameObject().SetName("RewardText");
    random.rewardTextDisplay = Platform::Ref<Platform::Text>(text);
    // The pair is narrower than the section buttons: 360 wide at -200 and 200, so it spans -380 to
    // 380 inside the 880 frame with 40 between.
    random.claimButton = Platform::Ref<Platform::Button>(SmallButton(sprites, frame.GetGameObject(), "ClaimRandomButton", "Забрать",
                                                                     {-200.0f, -250.0f}, Core::ButtonStyle::Primary, {360.0f, 120.0f}));
    random.rerollButton = Platform::Ref<Platform::Button>(SmallButton(sprites, frame.GetGameObject(), "RerollButton", "Заново",
                                                                      {200.0f, -250.0f}, Core::ButtonStyle::Secondary, {360.0f, 120.0f}));
    random.rewardPopup = Platform::Ref<Platform::GameObject>(popup);
    // Starts hidden, like the streak window, once the references are stored.
    popup.SetActive(false);
}

} // namespace

// An existing validator is reused, so a run that already has one keeps its state; otherwise one is
// made in this scene.
void TimedRewardsInstaller::InstallBindings(Platform::Container& container) {
    Platform::Runtime& run = Platform::Runtime::Current();
    Core::TimeValidator::TimeValidationSystem* validator = Core::TimeValidator::TimeValidationSystem::TryInstance();
    if (validator == nullptr) {
        // The scene stands alone (no start scene made one): the validator of the run is placed here.
        Platform::GameObject& object = GetGameObject().GetScene().CreateGameObject("TimeValidationSystem");
        validator = &object.AddComponent<Core::TimeValidator::TimeValidationSystem>();
        // A validator made here gets its HTTP client, clock and settings only from this call, so
        // it comes before the binding that hands it out.
        validator->Configure(&run.Http(), &run.Clock(), Core::TimeValidator::ValidationSettings::From(run.GetSettings()));
    }
    container.Bind<Core::TimeValidator::TimeValidationSystem>().FromInstance(validator);
    container.Bind<Platform::PreferenceStore>().FromInstance(&run.Preferences());
    auto userInfo = std::make_shared<Core::UserInfo>();
    // The object is made by hand, so its Construct is called by hand too, before the binding makes
    // it available. It gets the same preference store that is bound above.
    userInfo->Construct(&run.Preferences());
    container.Bind<Core::UserInfo>().FromInstance(userInfo);
}

void TimedRewardsInstaller::BuildScene(Platform::Scene scene) {
    RegisterSounds();
    Platform::RenderSystem* render = Platform::RenderSystem::TryCurrent();
    TimedSprites::Register(render);
    // Null without a render system; the pointer is passed on as it is, and the builders choose
    // their plain colours when no sprite comes back.
    Platform::SpriteLibrary* sprites = render ? &render->Sprites() : nullptr;

    Platform::GameObject& camera = scene.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Platform::Camera>();

    Platform::GameObject& systems = scene.CreateGameObject("TimedSystems");
    auto& lives = systems.AddComponent<LivesSystem>();
    auto& energy = systems.AddComponent<EnergySystem>();
    auto& daily = systems.AddComponent<DailyRewardSystemV2>();
    // The keys refer to icons registered above; the sprites themselves are looked up later by key.
    daily.weeklyRewards = WithIcons(RewardFactory::CreateWeeklyRewards());
    auto& random = systems.AddComponent<RandomDailyRewardSystem>();
    random.rewardConfigs = DropTable();
    auto& manager = systems.AddComponent<TimerSystemsManager>();
    // The manager is given only the lives and daily systems. Energy is shown by its own readout,
    // and the random reward works through its pop-up.
    manager.livesSystem = Platform::Ref<LivesSystem>(lives);
    manager.dailyRewardSystem = Platform::Ref<DailyRewardSystemV2>(daily);

    Platform::GameObject& canvas = scene.CreateGameObject("TimedRewardsCanvas");
    UiKit::MakeCanvas(canvas, 0);
    UiKit::MakeCover(canvas, Theme::ScreenCover, "Background").SetRaycastTarget(false);
    Platform::Text& title =
        UiKit::MakeLabel(canvas, "Награды по времени", Theme::TitleSize, Theme::TitleText, {1000.0f, 100.0f}, {0.0f, 900.0f}, true);
    title.GetGameObject().SetName("Title");
    // The two full-screen windows are added to the canvas after the panels they are meant to
    // cover; keep that order when adding a panel.
    BuildStatus(sprites, canvas, manager);
    BuildEnergy(sprites, canvas, energy);
    BuildDaysPanel(sprites, canvas, daily);
    BuildPopup(sprites, canvas, random);

    Platform::GameObject& contextObject = scene.CreateGameObject("SceneContext");
    auto& context = contextObject.AddComponent<Platform::SceneContext>();
    // The installer must be added before Run, since the context takes its bindings from it.
    context.AddInstaller(contextObject.AddComponent<TimedRewardsInstaller>());
    context.Run();
}

} // namespace Veltrane::App::TimeBased
