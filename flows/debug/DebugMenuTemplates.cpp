/*
 * Builds the debug overlay in code: a stretched panel of fifteen rows, with the addresses of their
 * controls stored in DebugMenu's fields. The local Row helper keeps a running x position, so the
 * order of its calls is the left-to-right order on screen. Register stores a builder for one
 * ability row under a key, and Build hands the same key to the menu, so the key has to be
 * registered before rows are made from it. Build returns with the panel inactive, and Bind gives
 * the container that finished component together with its opener.
 */
#include "flows/debug/DebugMenuTemplates.h"

#include "core/widgets/Theme.h"
#include "core/widgets/UiControls.h"
#include "core/widgets/UiKit.h"
#include "flows/debug/AbilitiesDebugField.h"
#include "flows/debug/DebugMenu.h"
#include "flows/debug/OpenDebugMenu.h"
#include "platform/di/Container.h"
#include "platform/io/Settings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Veltrane::App {

namespace {

using Core::ButtonStyle;
using Core::Theme;
using Core::UiControls;
using Core::UiKit;

// Rows sit 96 apart and controls are 76 tall, which leaves 20 between the controls of neighbouring
// rows.
constexpr float RowHeight = 96.0f;
constexpr float ControlHeight = 76.0f;
constexpr float TextSize = 30.0f;
constexpr float HeadingWidth = 250.0f;
constexpr Platform::Color Backdrop{0.05f, 0.07f, 0.05f, 0.88f};
constexpr Platform::Color FieldBody{0.93f, 0.91f, 0.84f, 1.0f};
constexpr Platform::Color Light{0.92f, 0.95f, 0.9f, 1.0f};

// One line of the overlay: its heading on the left and its controls laid out after it.
struct Row {
    Platform::GameObject* object;
    // Left edge of the next control, measured from the row's centre: -540 is the row's left end,
    // so the default is -540 + 250 + 30 = -260. Build overwrites it where a row needs another
    // start.
    float x = -540.0f + HeadingWidth + 30.0f;

    Platform::SpriteLibrary* sprites;

    Row(Platform::SpriteLibrary* library, Platform::GameObject& panel, int index, std::string heading) : sprites(library) {
        // An empty heading would leave the object nameless, so it becomes "Row" plus the index,
        // such as Row3. Rows step down from y 900: row 14 lies at 900 - 96 * 14 = -444.
        auto& rect = UiKit::MakeRect(panel, heading.empty() ? "Row" + std::to_string(index) : heading, {1080.0f, RowHeight},
                                     {0.0f, 900.0f - RowHeight * static_cast<float>(index)});
        object = &rect.GetGameObject();
        // The heading's box runs from -520 to -270 and so ends 10 before the first control's
        // default start.
        Platform::Text& label = UiKit::MakeLabel(*object, std::move(heading), TextSize, Theme::Accent, {HeadingWidth, RowHeight},
                                                 {-540.0f + 20.0f + HeadingWidth * 0.5f, 0.0f}, true);
        label.SetAlignment(Platform::TextAlign::MiddleLeft);
    }
    // Reserves a slot and returns its centre, then moves x past the slot and a gap of 14. From
    // -260, a width of 150 gives the centre -185 and leaves x at -96. Call it exactly once per
    // control, as each call uses up space.
    glm::vec2 Next(float width) {
        const glm::vec2 at{x + width * 0.5f, 0.0f};
        x += width + 14.0f;
        return at;
    }
    Platform::Button& Button(std::string caption, float width = 150.0f, ButtonStyle style = ButtonStyle::Secondary) {
        const glm::vec2 size{width, ControlHeight};
        Platform::Button& button = UiKit::MakeButton(sprites, *object, std::move(caption), style, 0.0f, size);
        button.GetGameObject().GetComponent<Platform::RectTransform>()->SetAnchoredPosition(Next(width));
        // The caption's box takes the size of the whole button and stays on one line, so a caption
        // must fit the width its caller passes.
        if (auto* text = button.GetGameObject().GetComponentInChildren<Platform::Text>(true)) {
            text->SetFontSize(TextSize);
            text->SetWrapping(false);
            text->GetRectTransform().SetSizeDelta(size);
            text->GetRectTransform().SetAnchoredPosition({0.0f, 2.0f});
        }
        return button;
    }
    Platform::InputField& Field(std::string name, float width = 200.0f) {
        return UiControls::MakeInputField(*object, std::move(name), {width, ControlHeight}, Next(width), TextSize, FieldBody,
                                          Platform::InputContentType::IntegerNumber);
    }
    // One slot holds both the box and its caption. For a slot of 230 starting at -520 the centre
    // is -405: the box covers -520 to -464, the caption -454 to -290, the slot's right end.
    Platform::Toggle& Check(std::string caption, float width = 230.0f) {
        const glm::vec2 at = Next(width);
        // The object's name is built from the caption here, before the caption is moved into the
        // label below.
        Platform::Toggle& toggle = UiControls::MakeCheckBox(*object, caption + "Toggle", {56.0f, 56.0f},
                                                            {at.x - width * 0.5f + 28.0f, 0.0f}, FieldBody, Theme::PrimaryButton);
        Platform::Text& label =
            UiKit::MakeLabel(*object, std::move(caption), TextSize, Light, {width - 66.0f, ControlHeight}, {at.x + 33.0f, 0.0f});
        label.SetAlignment(Platform::TextAlign::MiddleLeft);
        return toggle;
    }
    Platform::Text& Label(std::string text, float width) {
        Platform::Text& label = UiKit::MakeLabel(*object, std::move(text), TextSize, Light, {width, ControlHeight}, Next(width));
        label.SetAlignment(Platform::TextAlign::MiddleLeft);
        return label;
    }
};

// Fills an empty root with one ability's row: three texts that start blank and three buttons, each
// stored in the AbilitiesDebugField component on the same root.
void BuildAbilitiesDebugField(Platform::SpriteLibrary* sprites, Platform::GameObject& root) {
    root.SetName("AbilitiesDebugField");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.SetSizeDelta({1020.0f, 80.0f});
    root.AddComponent<Platform::LayoutElement>().SetPreferredHeight(80.0f);
    auto& field = root.AddComponent<AbilitiesDebugField>();
    auto label = [&root](float width, float x) -> Platform::Text& {
        Platform::Text& text = UiKit::MakeLabel(root, "", 24.0f, Light, {width, 80.0f}, {x, 0.0f});
        text.SetAlignment(Platform::TextAlign::MiddleLeft);
        return text;
    };
    // Positions are centres, so a width and its x change together: the name covers -500 to -120,
    // the grade -115 to 35, the maximum grade 40 to 220, and the first button starts at 230.
    field._abilitiesName = &label(380.0f, -310.0f);
    field._gradeText = &label(150.0f, -40.0f);
    field._maxGradeText = &label(180.0f, 130.0f);
    auto button = [&root, sprites](std::string caption, float x) -> Platform::Button& {
        Platform::Button& made = UiKit::MakeButton(sprites, root, std::move(caption), ButtonStyle::Secondary, 0.0f, {90.0f, 64.0f});
        made.GetGameObject().GetComponent<Platform::RectTransform>()->SetAnchoredPosition({x, 0.0f});
        if (auto* text = made.GetGameObject().GetComponentInChildren<Platform::Text>(true)) {
            text->SetFontSize(26.0f);
            text->SetWrapping(false);
        }
        return made;
    };
    field._addButton = &button("+", 275.0f);
    field._removeButton = &button("-", 375.0f);
    field._debugButton = &button("Dbg", 470.0f);
}

} // namespace

// Null settings and an absent key both give false, so the menu has to be asked for explicitly.
bool DebugMenuTemplates::IsOn(const Platform::Settings* settings) {
    return settings != nullptr && settings->GetBool(std::string(DebugMenu::Setting), false);
}

void DebugMenuTemplates::Register(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites) {
    if (!prefabs.IsRegistered(AbilitiesDebugFieldKey)) {
        // The builder keeps the sprite library's pointer and uses it whenever a row is made, so
        // the library must live as long as the registration. A later call with another library
        // changes nothing once the key is registered.
        prefabs.Register(std::string(AbilitiesDebugFieldKey),
                         [sprites](Platform::GameObject& root) { BuildAbilitiesDebugField(sprites, root); });
    }
}

DebugMenu& DebugMenuTemplates::Build(Platform::Scene scene, Platform::SpriteLibrary* sprites) {
    Platform::GameObject& object = scene.CreateGameObject("DebugMenu");
    object.AddComponent<Platform::RectTransform>();
    // Over every window of the scene and the start scene's panels.
    UiKit::MakeCanvas(object, Theme::SystemCanvasOrder + 50);
    // The component sits on the canvas object, outside the "Root" panel, so hiding the panel does
    // not deactivate the object that carries the menu.
    auto& menu = object.AddComponent<DebugMenu>();
    menu._abilityFieldTemplate = std::string(AbilitiesDebugFieldKey);

    auto& panelRect = UiKit::MakeStretched(object, "Root");
    Platform::GameObject& panel = panelRect.GetGameObject();
    panel.AddComponent<Platform::Image>().SetColor(Backdrop);
    menu._root = Platform::Ref<Platform::GameObject>(panel);

    Row top(sprites, panel, 0, "Debug");
    menu._pauseToggle = &top.Check("Keep paused", 300.0f);
    // Drops the running position to pin the button to the right: from 340, a width of 170 ends at
    // 510, which is 30 short of the row's end.
    top.x = 540.0f - 200.0f;
    menu._closeButton = &top.Button("Close", 170.0f, ButtonStyle::Primary);

    Row system(sprites, panel, 1, "System buttons");
    menu._openDebugConsoleButton = &system.Button("Console", 200.0f);
    menu._debugServantsButton = &system.Button("Services", 200.0f);

    Row diagnostic(sprites, panel, 2, "Diagnostic buttons");
    menu._fpsButton = &diagnostic.Button("FPS");
    menu._ramButton = &diagnostic.Button("RAM");
    menu._audioButton = &diagnostic.Button("Audio");
    menu._advanceButton = &diagnostic.Button("Advanced", 180.0f);

    Row toggles(sprites, panel, 3, "");
    // Without a heading the row can start at the left. Four slots of 230 with gaps of 14 then end
    // at 442; from the default -260 they would end at 702, past the row's end at 540.
    toggles.x = -520.0f;
    menu._networkToggle = &toggles.Check("Offline");
    menu._skipAdToggle = &toggles.Check("Skip ads");
    menu._speedUpBoughtToggle = &toggles.Check("Speed-up");
    menu._autoToggle = &toggles.Check("Auto");

    Row level(sprites, panel, 4, "Level");
    menu._setLevelText = &level.Field("LevelField", 140.0f);
    menu._setLevel = &level.Button("Set", 110.0f);
    menu._lose = &level.Button("Lose", 120.0f);
    menu._win = &level.Button("Win", 110.0f);
    menu._currentLevel = &level.Label("", 200.0f);

    Row health(sprites, panel, 5, "Health");
    menu._addHealth = &health.Button("+1");
    menu._removeHealth = &health.Button("-20");

    Row coins(sprites, panel, 6, "Coins");
    menu._setCoinsText = &coins.Field("CoinsField");
    menu._setCoins = &coins.Button("Set");
    Row experience(sprites, panel, 7, "PlayerExperience");
    menu._setPlayerExperienceText = &experience.Field("PlayerExperienceField");
    menu._setPlayerExperience = &experience.Button("Set");
    Row diamonds(sprites, panel, 8, "Diamonds");
    menu._setDiamondsText = &diamonds.Field("DiamondsField");
    menu._setDiamonds = &diamonds.Button("Set");
    Row scrolls(sprites, panel, 9, "Scrolls");
    menu._setScrollsText = &scrolls.Field("ScrollsField");
    menu._setScrolls = &scrolls.Button("Set");

    Row lives(sprites, panel, 10, "Lives buttons");
    menu._addLiveButton = &lives.Button("+1");
    menu._removeLiveButton = &lives.Button("-1");

    Row abilities(sprites, panel, 11, "Abilities");
    // Kept only as a local, because its click handler is attached below, once the list exists.
    Platform::Button& rows = abilities.Button("Rows", 150.0f);
    menu._completeExpLevelButton = &abilities.Button("Level up", 190.0f);
    menu._addInGameExpLevelButton = &abilities.Button("+Exp", 150.0f);

    Row player(sprites, panel, 12, "PlayerExp");
    menu._addPlayerExpLevelButton = &player.Button("+Level", 170.0f);
    menu._removePlayerExpLevelButton = &player.Button("-Level", 170.0f);
    menu._addPlayerExpButton = &player.Button("+1");

    Row support(sprites, panel, 13, "AbilityExp");
    // The dropdown is not made by a Row method, so it reserves its slot through Next itself;
    // otherwise the "+" button would land on top of it.
    menu._abilityExpDropdown =
        &UiControls::MakeDropdown(*support.object, "AbilityDropdown", {240.0f, ControlHeight}, support.Next(240.0f), TextSize, FieldBody);
    menu._addAbilityExpLevelButton = &support.Button("+");
    menu._removeAbilityExpLevelButton = &support.Button("-");
    menu._addAbilityExpButton = &support.Button("+Exp");

    Row talents(sprites, panel, 14, "Talents");
    menu._setDefaultTalentProgressText = &talents.Field("DefaultTalentsField", 120.0f);
    menu._setDefaultTalentProgressButton = &talents.Button("Default", 170.0f);
    menu._setSpecialTalentProgressText = &talents.Field("SpecialTalentsField", 120.0f);
    menu._setSpecialTalentProgressButton = &talents.Button("Special", 170.0f);

    // The ability rows, made on demand (a battle's abilities only exist in a battle).
    Platform::RectTransform& list = UiControls::MakeScrollList(panel, "AbilitiesList", {1040.0f, 380.0f}, {0.0f, -700.0f});
    auto& column = list.GetGameObject().AddComponent<Platform::VerticalLayoutGroup>();
    // Rows keep their own height of 80 instead of being stretched over the list, and the fitter
    // makes the content as tall as its rows need.
    column.SetChildForceExpandHeight(false);
    column.SetChildControlHeight(false);
    auto& fit = list.GetGameObject().AddComponent<Platform::ContentSizeFitter>();
    fit.SetVerticalFit(Platform::FitMode::PreferredSize);
    menu._abilitiesRoot = &list;
    // The list's child count serves as the shown state, so there is no flag to keep in step. With
    // no children, or no list, the click asks for the rows. The menu is captured through a
    // reference to the component, not to a local of Build, so the handler can run after Build
    // returns.
    rows.OnClick().Subscribe(menu, [&menu] {
        if (Platform::RectTransform* root = menu._abilitiesRoot.Get();
            root != nullptr && root->GetGameObject().GetTransform().ChildCount() > 0) {
            menu.DeInitializeAbilities();
        } else {
            menu.InitializeAbilities();
        }
    });

    panel.SetActive(false);
    return menu;
}

void DebugMenuTemplates::Bind(Platform::Container& container, DebugMenu& debugMenu) {
    // The container receives the component the scene already holds and does not create a second
    // one.
    container.BindInterfacesAndSelfTo<DebugMenu>().FromInstance(&debugMenu);
    // NonLazy has the opener created without anything resolving it, which its per-frame input
    // check depends on.
    container.BindInterfacesAndSelfTo<OpenDebugMenu>().NonLazy();
}

} // namespace Veltrane::App
