/*
 * Builds the ad, purchase and alert faces as canvases in code and turns what the player does on
 * them into the caller's callbacks. Each Show call makes a root with an SdkFaceView, lays out its
 * widgets, moves the callbacks into shared storage and returns; the answers come later, from
 * button clicks and from the view's Update and OnDestroy. An answer that ends a face goes through
 * SdkFaceView::Finish, while ad taps, rewards and alert links call back and leave it open.
 * SdkFaces keeps no record of open faces, so each one lives on its own state.
 */
#include "core/sdkfaces/SdkFaces.h"

#include "core/panels/IPrimaryAction.h"

#include "core/widgets/Theme.h"
#include "core/widgets/UiKit.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

#include <cmath>
#include <memory>

namespace Veltrane::Core {

namespace {

// The per-frame part of a face: its countdown, Escape, and the answer it owes if it goes
// unanswered.
class SdkFaceView final : public Platform::Component, public IPrimaryAction {
public:
    // The button a player who plays on presses (the alert's accept).
    Platform::Ref<Platform::Button> primary;
    Platform::Button* PrimaryAction() override { return primary.Get(); }

    // The Show functions set these hooks and may leave some empty: an ad sets no onEscape, so
    // Escape does nothing there, and the two dialogs set no onFrame.
    std::function<void(double dt)> onFrame;
    std::function<void()> onEscape;
    std::function<void()> onGone;
    // Where Escape is read (none without input).
    const Platform::Input* input = nullptr;

    // Answers once: whatever ends the face first wins.
    void Finish(const std::function<void()>& answer) {
        // A second ending, such as Escape pressed after a click, stops here before its answer
        // runs.
        if (_finished) {
            return;
        }
        // Set before the answer runs, so an answer that leads back here or destroys the face
        // cannot report a second time.
        _finished = true;
        onGone = nullptr;
        if (answer) {
            answer();
        }
        // The OnDestroy that follows finds _finished set and stays silent.
        GetGameObject().Destroy();
    }

protected:
    void Update() override {
        if (onFrame) {
            // Unscaled time keeps an ad's countdown running while the game's time scale is zero.
            onFrame(GetGameObject().GetEngine().Time().UnscaledDeltaTime());
        }
        if (onEscape && !_finished && input != nullptr && input->GetKeyDown(Platform::KeyCode::Escape)) {
            onEscape();
        }
    }
    void OnDestroy() override {
        if (!_finished && onGone) {
            _finished = true;
            // The callback runs from a local, so it does not depend on the member while it
            // executes.
            auto gone = std::move(onGone);
            gone();
        }
    }

private:
    bool _finished = false;
};

// Plain pointers for use while a face is being built; the handlers that outlive the Show call hold
// a Ref to the view instead.
struct Face {
    Platform::GameObject* root;
    SdkFaceView* view;
};

Face MakeFace(Platform::Engine& engine, const Platform::Input* input, const char* name) {
    Platform::SceneManager& scenes = engine.Scenes();
    Platform::GameObject& root = scenes.CreateGameObject(name);
    // The root outlives scene loads, so a request is not cut short when the game changes scenes.
    scenes.DontDestroyOnLoad(root);
    UiKit::MakeCanvas(root, SdkFaces::CanvasOrder);
    auto& view = root.AddComponent<SdkFaceView>();
    view.input = input;
    return {&root, &view};
}

// Rounds up, so 4.2 seconds left reads as 5 and 0 is not shown while time remains.
std::string CountdownText(double remaining) { return "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining))); }

void ReplaceAll(std::string& text, std::string_view mark, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains the mark cannot
    // loop. In "See {_pp_var}." the mark is at 4; with "Privacy" put in, the search goes on from
    // 11. The mark must not be empty, or the loop would not end.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size())) {
        text.replace(at, mark.size(), with);
    }
}

} // namespace

std::string SdkFaces::AlertText(const Platform::AlertRequest& request) {
    std::string text = request.message;
    // The terms go first, so a privacy mark inside the terms caption would be replaced too by the
    // second pass. A message without marks comes out unchanged.
    ReplaceAll(text, "{_tos_var}", request.termsCaption);
    ReplaceAll(text, "{_pp_var}", request.privacyCaption);
    return text;
}

void SdkFaces::ShowAd(const Platform::AdFaceRequest& request, Platform::AdFaceCallbacks callbacks) {
    Face face = MakeFace(_engine, _input, "SdkAdPanel");
    Platform::GameObject& root = *face.root;
    UiKit::MakeCover(root, Theme::ScreenCover, "Cover");
    auto& screen = UiKit::MakeStretched(root, "Screen");
    UiKit::MakeLabel(screen.GetGameObject(), "Advertisement", Theme::SmallSize, Theme::Accent, {900.0f, 80.0f}, {0.0f, 840.0f});
    // The ad itself: a tap on it is a click.
    auto& body = UiKit::MakeWindowFrame(_sprites, screen.GetGameObject(), {860.0f, 1100.0f});
    body.GetGameObject().SetName("AdBody");
    body.SetAnchoredPosition({0.0f, 80.0f});
    auto& bodyButton = body.GetGameObject().AddComponent<Platform::Button>();
    UiKit::MakeIcon(_sprites, body.GetGameObject(), Theme::LogoSprite, 420.0f, 200.0f);
    UiKit::MakeLabel(body.GetGameObject(), request.rewarded ? "Rewarded ad" : "Ad", Theme::TitleSize, Theme::BodyText, {800.0f, 120.0f},
                     {0.0f, -150.0f}, true);
    UiKit::MakeLabel(body.GetGameObject(), request.unitId, Theme::SmallSize, Theme::MutedText, {800.0f, 80.0f}, {0.0f, -260.0f});
    Platform::Text& countdown = UiKit::MakeLabel(screen.GetGameObject(), CountdownText(request.countdown), Theme::BodySize,
                                                 Theme::TitleText, {900.0f, 100.0f}, {0.0f, -660.0f}, true);
    countdown.GetGameObject().SetName("Countdown");
    // The close button sits in the screen's top-right corner, clear of the edges.
    auto& corner = UiKit::MakeRect(screen.GetGameObject(), "Corner", {1000.0f, 1760.0f});
    Platform::Button& close = UiKit::MakeCloseButton(_sprites, corner);

    // One set of callbacks serves all the handlers below, which run after this call has returned.
    auto shared = std::make_shared<Platform::AdFaceCallbacks>(std::move(callbacks));
    // Held through a pointer because the frame handler is not mutable: it can change what its
    // captures point to, but not the captures themselves.
    auto remaining = std::make_shared<double>(request.countdown);
    auto shown = std::make_shared<bool>(false);
    const bool rewarded = request.rewarded;
    Platform::Ref<Platform::Text> label(&countdown);
    SdkFaceView* view = face.view;
    view->onFrame = [shared, remaining, shown, rewarded, label](double dt) {
        // The first frame only reports the ad as displayed, and its dt is not counted. With a
        // countdown of 5 and frames of 0.5, the reward comes on the eleventh frame.
        if (!*shown) {
            *shown = true;
            if (shared->displayed) shared->displayed();
            return;
        }
        // Stays quiet once the countdown has ended, which keeps the reward to a single call.
        if (*remaining <= 0.0) {
            return;
        }
        *remaining -= dt;
        Platform::Text* text = label.Get();
        if (*remaining > 0.0) {
            if (text) text->SetText(CountdownText(*remaining));
            return;
        }
        // Reached on the one frame that takes the remaining time to zero or below; the ad then
        // stays open until it is closed.
        if (text) text->SetText(rewarded ? "Reward earned" : "You may close the ad");
        if (rewarded && shared->rewarded) {
            shared->rewarded();
        }
    };
    view->onGone = [shared] {
        if (shared->closed) shared->closed();
    };
    Platform::Ref<SdkFaceView> ref(view);
    close.OnClick().Subscribe(*view, [ref, shared] {
        // Works before the countdown ends too, and passes on the closed callback alone.
        if (SdkFaceView* v = ref.Get()) v->Finish(shared->closed);
    });
    // Taps do not go through Finish, so each one reports a click and the ad stays open.
    bodyButton.OnClick().Subscribe(*view, [shared] {
        if (shared->clicked) shared->clicked();
    });
}

void SdkFaces::ShowPurchase(const Platform::PurchaseFaceRequest& request, std::function<void(bool confirmed)> answer) {
    Face face = MakeFace(_engine, _input, "SdkPurchaseDialog");
    Platform::GameObject& root = *face.root;
    UiKit::MakeDim(root);
    auto& frame = UiKit::MakeWindowFrame(_sprites, root, {880.0f, 900.0f});
    UiKit::MakeTitle(_sprites, frame, "Confirm purchase");
    UiKit::MakeBodyText(frame, "Buy \"" + request.productId + "\" for", 150.0f, 120.0f);
    UiKit::MakeLabel(frame.GetGameObject(), request.priceText, Theme::TitleSize, Theme::BodyText, {760.0f, 120.0f}, {0.0f, 20.0f}, true);
    Platform::Button& buy = UiKit::MakeButton(_sprites, frame.GetGameObject(), "Buy", ButtonStyle::Primary, -170.0f);
    Platform::Button& cancel = UiKit::MakeButton(_sprites, frame.GetGameObject(), "Cancel", ButtonStyle::Secondary, -340.0f);
    Platform::Button& close = UiKit::MakeCloseButton(_sprites, frame);

    auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
    SdkFaceView* view = face.view;
    Platform::Ref<SdkFaceView> ref(view);
    // Makes the handler for one answer. It reaches the view through a Ref, so it does nothing once
    // the face is gone, and it goes through Finish, so Buy followed by Escape still gives a single
    // answer, true.
    auto finish = [ref, shared](bool confirmed) {
        return [ref, shared, confirmed] {
            if (SdkFaceView* v = ref.Get())
                v->Finish([shared, confirmed] {
                    if (*shared) (*shared)(confirmed);
                });
        };
    };
    buy.OnClick().Subscribe(*view, finish(true));
    cancel.OnClick().Subscribe(*view, finish(false));
    close.OnClick().Subscribe(*view, finish(false));
    view->onEscape = finish(false);
    // Finish clears this hook, so it sends false only when no choice was made.
    view->onGone = [shared] {
        if (*shared) (*shared)(false);
    };
}

// The answer can be called several times: opening the terms and then accepting gives Terms, then
// Accept. Only Accept and Dismiss end the face.
void SdkFaces::ShowAlert(const Platform::AlertRequest& request, std::function<void(Platform::AlertOutcome)> answer) {
    Face face = MakeFace(_engine, _input, "SdkAlertDialog");
    Platform::GameObject& root = *face.root;
    UiKit::MakeDim(root);
    auto& frame = UiKit::MakeWindowFrame(_sprites, root, {900.0f, 1100.0f});
    UiKit::MakeTitle(_sprites, frame, request.title);
    UiKit::MakeBodyText(frame, AlertText(request), 200.0f, 300.0f);
    Platform::Button& terms =
        UiKit::MakeButton(_sprites, frame.GetGameObject(), request.termsCaption, ButtonStyle::Secondary, -60.0f, {640.0f, 120.0f});
    Platform::Button& privacy =
        UiKit::MakeButton(_sprites, frame.GetGameObject(), request.privacyCaption, ButtonStyle::Secondary, -200.0f, {640.0f, 120.0f});
    Platform::Button& ok = UiKit::MakeButton(_sprites, frame.GetGameObject(), request.buttonCaption, ButtonStyle::Primary, -380.0f);
    // Only the alert sets a primary button; the other two faces leave the reference unset.
    face.view->primary = &ok;

    auto shared = std::make_shared<std::function<void(Platform::AlertOutcome)>>(std::move(answer));
    SdkFaceView* view = face.view;
    Platform::Ref<SdkFaceView> ref(view);
    // The url is taken by value, since the request belongs to the caller and may be gone by the
    // time of the click.
    auto link = [shared](Platform::AlertOutcome outcome, std::string url) {
        return [shared, outcome, url] {
            // No browser is started from here: the page is named in the log.
            Platform::Log::Info("The alert's link opens " + url);
            if (*shared) (*shared)(outcome);
        };
    };
    // Unlike link, this closes the face along with giving the answer.
    auto finish = [ref, shared](Platform::AlertOutcome outcome) {
        return [ref, shared, outcome] {
            if (SdkFaceView* v = ref.Get())
                v->Finish([shared, outcome] {
                    if (*shared) (*shared)(outcome);
                });
        };
    };
    terms.OnClick().Subscribe(*view, link(Platform::AlertOutcome::Terms, request.termsUrl));
    privacy.OnClick().Subscribe(*view, link(Platform::AlertOutcome::Privacy, request.privacyUrl));
    ok.OnClick().Subscribe(*view, finish(Platform::AlertOutcome::Accept));
    view->onEscape = finish(Platform::AlertOutcome::Dismiss);
    view->onGone = [shared] {
        if (*shared) (*shared)(Platform::AlertOutcome::Dismiss);
    };
}

} // namespace Veltrane::Core
