/*
 * Opens an ad, a purchase or an alert face in a fresh world and compares the words its callbacks
 * note down with the expected list. One string does two jobs: ShowFace picks the call by it, and
 * FindRoot looks up the face's root object by it. The callbacks point into Heard, so Heard is
 * declared first, then the world, then the faces; destruction runs in the reverse order. Answers
 * arrive while frames run, so each test steps the world before it compares.
 */
#include "core/sdkfaces/SdkFaces.h"
#include "platform/sdk/NativeAlert.h"
#include "tests/core/support/RunWorld.h"
#include "tests/support/RunSprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;
using Veltrane::Core::SdkFaces;

namespace {

// Looks at the root objects of the loaded scenes and gives the first with exactly this name. A
// child object of that name is not found, and nullptr serves the tests as proof that a face has
// gone.
GameObject* FindRoot(Engine& engine, std::string_view name) {
    for (Scene scene : engine.Scenes().LoadedScenes()) {
        for (GameObject* object : scene.GetRootGameObjects()) {
            if (object->Name() == name) {
                return object;
            }
        }
    }
    return nullptr;
}

// What each face answered, as words.
struct Heard {
    std::vector<std::string> words;
    // The returned function keeps a pointer to this Heard and its own copy of the word, so the
    // Heard must neither move nor die while a face can still call back.
    std::function<void()> Note(std::string word) {
        return [this, word] { words.push_back(word); };
    }
};

void ShowFace(SdkFaces& faces, const std::string& which, Heard& heard) {
    if (which == "SdkAdPanel") {
        AdFaceCallbacks callbacks;
        callbacks.displayed = heard.Note("displayed");
        callbacks.rewarded = heard.Note("rewarded");
        callbacks.closed = heard.Note("closed");
        faces.ShowAd(AdFaceRequest{true, "unit", 1.0}, callbacks);
    } else if (which == "SdkPurchaseDialog") {
        faces.ShowPurchase(PurchaseFaceRequest{"coffe_pack", "$0.99"},
                           [&heard](bool confirmed) { heard.words.push_back(confirmed ? "buy" : "cancel"); });
    } else {
        // Names other than the two above end up here, so a misspelt one opens the alert.
        AlertRequest request{"GDPR", "Read {_tos_var} and {_pp_var}.", "Terms", "Privacy", "t", "p", "OK"};
        faces.ShowAlert(request, [&heard](AlertOutcome o) { heard.words.emplace_back(AlertOutcomeName(o)); });
    }
}

TEST(SdkFaces, AFaceThatGoesUnansweredAnswersItsDismissalOnce) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"SdkAdPanel", {"displayed", "closed"}}, // gone before the countdown ended: no reward
        {"SdkPurchaseDialog", {"cancel"}},
        {"SdkAlertDialog", {"dismiss"}},
    };
    for (const auto& [which, expected] : cases) {
        SCOPED_TRACE(which);
        Heard heard; // outlives the world: a face still up answers at its teardown
        CoreUiTests::RunWorld world;
        SdkFaces faces(world.Engine(), &world.Input(), Platform::Testing::RunSprites());
        ShowFace(faces, which, heard);
        world.Frames(3);
        GameObject* root = FindRoot(world.Engine(), which);
        ASSERT_NE(root, nullptr);
        root->Destroy();
        // An ad left alone pays out within 90 frames, so 120 frames leave time for a late reward
        // or a second answer to show up as an extra word.
        world.Frames(120);
        EXPECT_EQ(heard.words, expected);
    }
}

TEST(SdkFaces, EscapeCancelsThePurchaseAndDismissesTheAlert) {
    for (const std::string which : {"SdkPurchaseDialog", "SdkAlertDialog"}) {
        SCOPED_TRACE(which);
        Heard heard; // outlives the world: a face still up answers at its teardown
        CoreUiTests::RunWorld world;
        SdkFaces faces(world.Engine(), &world.Input(), Platform::Testing::RunSprites());
        ShowFace(faces, which, heard);
        world.Frames(2);
        world.Script().Key(KeyCode::Escape);
        world.Frames(5);
        EXPECT_EQ(heard.words, std::vector<std::string>{which == "SdkAlertDialog" ? "dismiss" : "cancel"});
        // Escape has to do both: give the answer once and take the face down.
        EXPECT_EQ(FindRoot(world.Engine(), which), nullptr);
    }
}

TEST(SdkFaces, TheAdPaysOutWhenItsCountdownEnds) {
    Heard heard; // outlives the world: a face still up answers at its teardown
    CoreUiTests::RunWorld world;
    SdkFaces faces(world.Engine(), &world.Input(), Platform::Testing::RunSprites());
    ShowFace(faces, "SdkAdPanel", heard);
    // After 30 frames the countdown is still running; after 90 in total it has ended. "closed" is
    // missing from both lists because nobody has closed the ad yet.
    world.Frames(30);
    EXPECT_EQ(heard.words, std::vector<std::string>{"displayed"});
    world.Frames(60);
    EXPECT_EQ(heard.words, (std::vector<std::string>{"displayed", "rewarded"}));
    EXPECT_NE(FindRoot(world.Engine(), "SdkAdPanel"), nullptr); // up until the player closes it
}

TEST(SdkFaces, TheAlertTextPutsTheLinkCaptionsInTheirPlaces) {
    AlertRequest request{"GDPR", "Accept our {_tos_var} and read {_pp_var}.", "Terms of Service", "Privacy Policy", "", "", "OK"};
    EXPECT_EQ(SdkFaces::AlertText(request), "Accept our Terms of Service and read Privacy Policy.");
}

} // namespace
