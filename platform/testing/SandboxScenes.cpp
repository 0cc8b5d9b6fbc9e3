/*
 * Builds a small UI scene in code and hands it, as a name and a builder function, to a scene
 * registry. The builder creates the whole object tree up front, with the panel inactive, and then
 * subscribes two click handlers that drive it. Opening activates the panel and tweens its canvas
 * group's alpha up; closing tweens the alpha down and deactivates the panel when the tween
 * completes. The handlers share the panel, its group and the click source through Ref handles,
 * which they check before use because the objects may be gone by then.
 */
#include "platform/testing/SandboxScenes.h"

#include "platform/anim/Ease.h"
#include "platform/anim/SceneTweens.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/testing/ScenarioRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace Platform {
namespace {

// Colours of the demo (the scenario test samples them in its screenshot).
constexpr Color Backdrop{0x1E / 255.0f, 0x2A / 255.0f, 0x38 / 255.0f, 1.0f};   // #1E2A38
constexpr Color OpenGreen{0x2E / 255.0f, 0x7D / 255.0f, 0x32 / 255.0f, 1.0f};  // #2E7D32
constexpr Color PanelCream{0xF4 / 255.0f, 0xE9 / 255.0f, 0xC8 / 255.0f, 1.0f}; // #F4E9C8
constexpr Color CloseRed{0xC6 / 255.0f, 0x28 / 255.0f, 0x28 / 255.0f, 1.0f};   // #C62828
constexpr float FadeInSeconds = 0.3f;
constexpr float FadeOutSeconds = 0.2f;
constexpr const char* ClickClip = "UiDemo/Click";

RectTransform& Place(GameObject& object, glm::vec2 position, glm::vec2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Text& Label(GameObject& parent, std::string name, std::string text, float size, const Color& color) {
    GameObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<RectTransform>().Stretch();
    auto& label = object.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(TextAlign::MiddleCenter);
    label.SetBold(true);
    // The stretched label covers its parent, so it must not take pointer hits meant for the button
    // beneath it.
    label.SetRaycastTarget(false);
    return label;
}

Button& MakeButton(GameObject& parent, std::string name, std::string text, glm::vec2 position, const Color& color) {
    GameObject& object = parent.CreateChild(std::move(name));
    Place(object, position, {460.0f, 150.0f});
    object.AddComponent<Image>().SetColor(color);
    auto& button = object.AddComponent<Button>();
    Label(object, "Label", std::move(text), 64.0f, Color::White());
    return button;
}

// The Ref stays empty when there is no audio system, so a click then works without sound.
void PlayClick(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.Get(); s && s->IsActiveAndEnabled()) {
        s->Play();
    }
}

// Canvas
//   Background          full-screen backdrop
//   OpenButton          "Open"
//   Panel               inactive; a canvas group faded in by a tween when opened
//     Message           "Hello"
//     CloseButton       "Close" (fades the panel out and hides it)
void BuildUiDemo(Scene scene) {
    AudioSystem* audio = AudioSystem::Current();
    // The clip library can outlive one build of the scene, so the tone is registered just the
    // first time.
    if (audio && !audio->Clips().Contains(ClickClip)) {
        audio->Clips().Register(SoundDescription::Tone(ClickClip, Waveform::Sine, 880.0, 0.06, 0.4));
    }

    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    Ref<AudioSource> click;
    if (audio) {
        auto& source = root.AddComponent<AudioSource>();
        source.SetClip(audio->Clips().Get(ClickClip));
        click = Ref<AudioSource>(source);
    }

    GameObject& background = root.CreateChild("Background");
    background.AddComponent<RectTransform>().Stretch();
    auto& backdrop = background.AddComponent<Image>();
    backdrop.SetColor(Backdrop);
    backdrop.SetRaycastTarget(false);

    Button& open = MakeButton(root, "OpenButton", "Open", {0.0f, -560.0f}, OpenGreen);

    GameObject& panel = root.CreateChild("Panel");
    Place(panel, {0.0f, 160.0f}, {820.0f, 640.0f});
    panel.AddComponent<Image>().SetColor(PanelCream);
    auto& group = panel.AddComponent<CanvasGroup>();
    group.SetAlpha(0.0f);
    // The message fills the upper part of the panel, the close button sits below it.
    RectTransform& message = Label(panel, "Message", "Hello", 120.0f, Backdrop).GetRectTransform();
    // Of the panel's 640 units of height the message gets 0.4 to 1.0, that is 256 to 640 from the
    // bottom; the zero offsets below make it fill exactly that band.
    message.SetAnchors({0.0f, 0.4f}, {1.0f, 1.0f});
    message.SetOffsetMin({0.0f, 0.0f});
    message.SetOffsetMax({0.0f, 0.0f});
    Button& close = MakeButton(panel, "CloseButton", "Close", {0.0f, -180.0f}, CloseRed);
    panel.SetActive(false);

    Ref<GameObject> panelRef(panel);
    Ref<CanvasGroup> groupRef(group);
    open.OnClick()
        .Subscribe([panelRef, groupRef, click] {
            GameObject* p = panelRef.Get();
            CanvasGroup* g = groupRef.Get();
            // The panel stays active until its fade-out has completed, so a click on Open during
            // the fade is ignored.
            if (!p || !g || p->ActiveSelf()) {
                return;
            }
            PlayClick(click);
            // A leftover tween would go on writing the alpha. It is killed first, then the alpha
            // is reset before activation so the panel can't appear at an old value.
            KillTweens(g);
            g->SetAlpha(0.0f);
            p->SetActive(true);
            TweenAlpha(*g, 1.0f, FadeInSeconds).SetEase(Ease::OutQuad);
        })
        .Detach();
    close.OnClick()
        .Subscribe([panelRef, groupRef, click] {
            CanvasGroup* g = groupRef.Get();
            if (!g) {
                return;
            }
            PlayClick(click);
            // A second click on Close during the fade replaces the running tween with a new one of
            // full length, starting from the alpha reached so far.
            KillTweens(g);
            TweenAlpha(*g, 0.0f, FadeOutSeconds).SetEase(Ease::OutQuad).OnComplete([panelRef] {
                // Hiding waits for the end of the tween, since an inactive panel would not show
                // the fade.
                if (GameObject* p = panelRef.Get()) {
                    p->SetActive(false);
                }
            });
        })
        .Detach();
}

} // namespace

// Both overloads end here, so a scene added in this function reaches both kinds of registry.
void RegisterSandboxScenes(const std::function<void(std::string, SceneBuilder)>& addScene) { addScene("UiDemo", BuildUiDemo); }

void RegisterSandboxScenes(ScenarioRunner& runner) {
    RegisterSandboxScenes(
        [&runner](std::string name, SceneBuilder builder) { runner.AddSandboxScene(std::move(name), std::move(builder)); });
}

} // namespace Platform
