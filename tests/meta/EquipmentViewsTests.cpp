// The 3D previews over a headless run with the game's own models: the containers and their one
// shown category, the models they hold, the gun in the hand and the skin's parts; and the drag
// that turns a preview and its return.
#include "gamedata/configs/EquipmentsConfigs.h"
#include "gamedata/configs/GameConfigs.h"
#include "meta/MetaArt.h"
#include "meta/equipment/EquipmentContainerController.h"
#include "meta/equipment/EquipmentViewController.h"
#include "meta/equipment/UI3DObjectRotationController.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "tests/core/support/RunWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Veltrane::App;
using namespace Veltrane::App::Equipment;

namespace {

// Gives each test its own world with the three preview containers already built. The order of the
// members matters: the layer is looked up through the world, so the world must be declared before
// it, and the containers, declared later, are destroyed while the world still exists.
struct EquipmentViewsTest : ::testing::Test {
    CoreUiTests::RunWorld world;
    std::shared_ptr<GunsEquipmentsConfig> guns = std::make_shared<GunsEquipmentsConfig>();
    std::shared_ptr<CharactersEquipmentsConfig> characters = std::make_shared<CharactersEquipmentsConfig>();
    std::shared_ptr<DronesEquipmentsConfig> drones = std::make_shared<DronesEquipmentsConfig>();
    EquipmentContainerController containers;
    // Looked up by name once and used both for the camera mask and for the layer checks on the
    // models.
    int layer = world.Engine().Layers().NameToLayer("3DModelUI");

    // Fills the configs with one gun of two grades and two skins, registers the models under the
    // keys used there, and only then constructs and initializes the containers. The tests read the
    // container views straight away, so the templates must be known by that point.
    void SetUp() override {
        GunConfig gun;
        gun.GunType = GunsType::Gun01;
        gun.GunEquipmentViewPrefab = TemplateKey(MetaArt::GunViewKey(GunsType::Gun01));
        // Stage numbers start at 1 while progress counts from 0, so progress 1 selects the second
        // entry, whose key is that of grade 2. Progress -1 leaves the gun's own base prefab.
        for (int grade = 1; grade <= 2; ++grade) {
            GunsUpgradeConfig upgrade;
            upgrade.StageNumber = grade;
            upgrade.GunEquipmentViewPrefab = TemplateKey(MetaArt::GunViewKey(GunsType::Gun01, grade));
            gun.GunUpgradeConfigs.push_back(upgrade);
        }
        guns->GunsConfigs.push_back(gun);
        guns->GunViewPrefab = TemplateKey(MetaArt::GunsContainerKey);
        for (CharacterType type : {CharacterType::CharacterType01, CharacterType::CharacterType02}) {
            CharacterSkinConfig skin;
            skin.CharacterType = type;
            skin.FaceMaterial = MaterialKey(MetaArt::FaceMaterialKey(type));
            characters->CharactersEquipmentsConfigs.push_back(skin);
        }
        characters->CharacterViewPrefab = TemplateKey(MetaArt::CharactersContainerKey);
        characters->CharacterEquipmentViewPrefab = TemplateKey(MetaArt::HeroViewKey);
        drones->DroneEquipmentContainerViewPrefab = TemplateKey(MetaArt::DroneContainerKey);
        drones->DroneEquipmentView = TemplateKey(MetaArt::DroneViewKey);
        MetaArt::RegisterEquipment(world.Engine().Prefabs(), world.run.Render().Materials(), *guns, *characters,
                                   GameConfigs::FindFolder(&world.run).parent_path());
        containers.Construct(characters, guns, drones, world.Engine(), {});
        containers.Initialize();
    }

    // Every object of the tree is on the layer (or, with `on` false, none is).
    void ExpectLayer(const Platform::GameObject& root, bool on) {
        // A std::function, because the lambda has to call itself by name. It visits each child
        // separately, as a root on the right layer says nothing about the objects below it.
        std::function<void(const Platform::GameObject&)> walk = [&](const Platform::GameObject& object) {
            EXPECT_EQ(object.Layer() == layer, on) << object.Name();
            for (size_t i = 0; i < object.ChildCount(); ++i) {
                walk(object.GetChild(i));
            }
        };
        walk(root);
    }
    // Makes a new hero on each call, and a new model replaces the last of its category. A test
    // should call it once and keep the reference.
    CharacterEquipmentView& Hero() {
        return *containers.InstantiateEquipmentModel<CharacterEquipmentView>(MetaArt::HeroViewKey, EquipmentCategory::Characters);
    }
};

TEST_F(EquipmentViewsTest, OneContainerIsShownAtATimeAndAllFilmIntoOneTexture) {
    ASSERT_NE(containers.CharacterView(), nullptr);
    ASSERT_NE(containers.ModelCameraTexture(), nullptr);
    // The cast gives the braced list a single element type, which the range loop needs in order to
    // deduce it.
    for (EquipmentContainerView* view :
         {containers.CharacterView(), static_cast<EquipmentContainerView*>(containers.GunView()), containers.DroneView()}) {
        // One texture can serve three cameras because only one container is active at a time. The
        // mask limits each camera to the preview layer, so a model on another layer would not
        // appear in the picture.
        EXPECT_EQ(view->Camera->TargetTexture(), containers.ModelCameraTexture());
        EXPECT_EQ(view->Camera->CullingMask(), Platform::LayerNames::MaskOf(layer));
    }
    // The guns window, then the support tab, then the home screen.
    containers.SetActiveModelsView(EquipmentCategory::Guns);
    containers.SetActiveModelsView(EquipmentCategory::Supports);
    containers.SetActiveModelsView(EquipmentCategory::Characters);
    EXPECT_TRUE(containers.CharacterView()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(containers.GunView()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(containers.DroneView()->GetGameObject().ActiveSelf());
    // A value that is no known category throws instead of quietly leaving some container shown.
    EXPECT_THROW(containers.SetActiveModelsView(static_cast<EquipmentCategory>(0)), Platform::ArgumentOutOfRangeException);
}

TEST_F(EquipmentViewsTest, AModelReplacesTheLastOfItsCategoryAndAllOfItIsOnThePreviewLayer) {
    auto* first = containers.InstantiateEquipmentModel<DroneEquipmentView>(MetaArt::DroneViewKey, EquipmentCategory::Supports);
    // A raw pointer can't tell whether its object still exists, so a reference is taken before the
    // model is replaced.
    Platform::Ref<DroneEquipmentView> firstRef(*first);
    auto* second = containers.InstantiateEquipmentModel<DroneEquipmentView>(MetaArt::DroneViewKey, EquipmentCategory::Supports);
    // Runs a frame so that the replaced model's destruction has taken effect before it is checked.
    world.Frames(1);
    EXPECT_FALSE(firstRef.IsAlive());
    EXPECT_EQ(containers.Model(EquipmentCategory::Supports), second);
    ExpectLayer(second->GetGameObject(), true);
    containers.TryDestroyModel(EquipmentCategory::Supports);
    EXPECT_EQ(containers.Model(EquipmentCategory::Supports), nullptr) << "the destroyed model is forgotten";
    // Destroying in an already empty category has to pass quietly.
    containers.TryDestroyModel(EquipmentCategory::Supports);
}

TEST_F(EquipmentViewsTest, TheSameGunAtTheSameProgressIsMadeOnceAndANewGradeReplacesIt) {
    CharacterEquipmentController controller(Hero(), Platform::AssetLoader::TryCurrent());
    const GunConfig& gun = guns->GunsConfigs[0];
    // Progress -1 means no grade is bought, so the base model is expected.
    controller.UpdateGun(gun, -1, SceneType::Menu);
    GunEquipmentView* base = controller.View->CurrentGun();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(controller.View->CurrentGunTemplate(), "Equipment/Guns/gun_01");
    ExpectLayer(base->GetGameObject(), true);
    controller.UpdateGun(gun, -1, SceneType::Menu);
    EXPECT_EQ(controller.View->CurrentGun(), base) << "the same gun and progress twice: one model";
    // Index 1 is the second grade, hence the template ending in grade_2.
    controller.UpdateGun(gun, 1, SceneType::Menu);
    EXPECT_EQ(controller.View->CurrentGunTemplate(), "Equipment/Guns/gun_01_grade_2");
    EXPECT_NE(controller.View->CurrentGun(), base);
}

// The hero is built directly in the world, without the preview containers, and the gun is updated
// for the Game scene. There it must stay off the preview layer, unlike in the Menu scene of the
// test above.
TEST_F(EquipmentViewsTest, InTheBattleTheGunKeepsItsLayersAndAProgressPastTheLastGradeShowsTheLast) {
    Platform::GameObject& spot = world.Create("HeroSpot");
    CharacterEquipmentView& hero = MetaArt::BuildHeroView(spot, std::vector<CharacterType>{CharacterType::CharacterType01},
                                                          GameConfigs::FindFolder(&world.run).parent_path());
    CharacterEquipmentController controller(hero, Platform::AssetLoader::TryCurrent());
    // With two grades the last index is 1, so 7 falls back to grade 2, and the log names the
    // progress that was asked for.
    controller.UpdateGun(guns->GunsConfigs[0], 7, SceneType::Game);
    EXPECT_EQ(hero.CurrentGunTemplate(), "Equipment/Guns/gun_01_grade_2");
    EXPECT_TRUE(world.LogContains("has no grade 7"));
    ExpectLayer(hero.CurrentGun()->GetGameObject(), false);
}

TEST_F(EquipmentViewsTest, ASkinShowsItsOwnPartsAndFaceAndOneWithoutPartsKeepsTheBaseModel) {
    CharacterEquipmentController controller(Hero(), Platform::AssetLoader::TryCurrent());
    CharacterEquipmentView& view = *controller.View;
    ASSERT_EQ(view.CharacterSkinEntities.size(), 2u);
    controller.Update(characters->CharactersEquipmentsConfigs[1]);
    EXPECT_EQ(view.ShownSkin(), CharacterType::CharacterType02);
    EXPECT_EQ(view.FaceMaterialName(), "Characters/Heads/character_type_02");
    // Each part is compared with its own skin, so this checks both that the chosen skin's parts
    // are on and that the other skin's are off.
    for (const CharacterEntity& entity : view.CharacterSkinEntities) {
        for (const auto& part : entity.Entities) {
            EXPECT_EQ(part->ActiveSelf(), entity.CharacterType == CharacterType::CharacterType02);
        }
    }
    // The set-up registers no parts for this skin. The call reports false, and it also hides the
    // parts of the skin shown before and resets the shown skin to None, so no stale outfit
    // remains.
    EXPECT_FALSE(view.EnableCharacterSkinEntities(CharacterType::CharacterType05));
    EXPECT_TRUE(world.LogContains("no parts of skin character_type_05"));
    EXPECT_EQ(view.ShownSkin(), CharacterType::None);
    for (const CharacterEntity& entity : view.CharacterSkinEntities) {
        for (const auto& part : entity.Entities) {
            EXPECT_FALSE(part->ActiveSelf());
        }
    }
    EXPECT_TRUE(view.GetGameObject().ActiveSelf()) << "the base model stays";
}

// --- the drag

struct RotationTest : ::testing::Test {
    // Declared first because the canvas and the model below are references taken from it.
    CoreUiTests::RunWorld world;
    Platform::GameObject& canvas = world.Canvas();
    Platform::GameObject& model = world.Create("Model");
    Veltrane::UI3DObjectRotationController* turn = nullptr;

    // Builds a new drag area on each call and points turn at it, while the model is reused. The
    // graphic is added before the controller so that the controller can find it, and the start
    // angles are set before Initialize because the limits are measured from them.
    void Make(bool withGraphic, glm::vec3 start = {0.0f, 0.0f, 0.0f}) {
        auto& rect = canvas.CreateChild("Area");
        rect.AddComponent<Platform::RectTransform>().SetSizeDelta({600.0f, 600.0f});
        if (withGraphic) {
            rect.AddComponent<Platform::RawImage>();
        }
        turn = &rect.AddComponent<Veltrane::UI3DObjectRotationController>();
        model.GetTransform().SetEulerAngles(start);
        turn->Initialize(&model.GetTransform());
    }
    // Maps angles from 0..360 to -180..180, so that limits crossing zero can be compared as plain
    // numbers: 350 becomes -10, and 350 - 45 = 305 becomes -55.
    float Yaw() const {
        float y = model.GetTransform().EulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
};

TEST_F(RotationTest, TheTurnStaysWithinItsLimitsAroundTheStart) {
    struct Case {
        const char* what;
        bool limits;
        bool allowX;
        glm::vec2 drag;
        float yawMin;
        float yawMax;
        float pitch;
    };
    // The drags are far larger than the limits need, so a single Rotate call has to end exactly on
    // the limit. In the last row the range of -180 to 180 accepts any yaw; the separate check in
    // the loop does the work there.
    const Case cases[] = {
        {"far right: up to 35 (350 + 45)", true, true, {5000.0f, 0.0f}, 35.0f, 35.0f, 0.0f},
        {"far left: down to -55 (350 - 45)", true, true, {-5000.0f, 0.0f}, -55.0f, -55.0f, 0.0f},
        {"a vertical drag without X turns nothing", true, false, {0.0f, 5000.0f}, -10.0f, -10.0f, 0.0f},
        {"without limits the yaw goes past them", false, true, {5000.0f, 0.0f}, -180.0f, 180.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(true, {0.0f, 350.0f, 0.0f});
        turn->limitRotation = c.limits;
        turn->SetAllowRotationX(c.allowX);
        turn->Rotate(c.drag, 1.0f / 60.0f);
        EXPECT_GE(Yaw(), c.yawMin - 0.01f);
        EXPECT_LE(Yaw(), c.yawMax + 0.01f);
        if (!c.limits) {
            // The start of 350 reads as -10, so adding 10 gives the distance turned, which must
            // exceed the 45 degrees allowed with limits.
            EXPECT_GT(std::abs(Yaw() + 10.0f), 45.0f);
        }
        if (!c.allowX) {
            EXPECT_NEAR(model.GetTransform().EulerAngles().x, 0.0f, 0.01f);
        }
        // Removes this row's area before the next Make adds another one to the same canvas.
        turn->GetGameObject().Destroy();
        world.Frames(1);
    }
}

TEST_F(RotationTest, AnAreaWithAGraphicGetsNoExtraImageAndOneWithoutGetsATransparentOne) {
    Make(true);
    EXPECT_EQ(turn->GetComponent<Platform::Image>(), nullptr);
    turn->GetGameObject().Destroy();
    world.Frames(1);
    Make(false);
    // The added image is invisible through its zero alpha but still a raycast target, so the
    // pointer can hit an area that draws nothing.
    Platform::Image* catcher = turn->GetComponent<Platform::Image>();
    ASSERT_NE(catcher, nullptr);
    EXPECT_EQ(catcher->GetColor().a, 0.0f);
    EXPECT_TRUE(catcher->RaycastTarget());
}

TEST_F(RotationTest, WithoutATargetItLogsAndSwitchesOff) {
    // Built by hand, since Make always passes the model as target.
    auto& area = canvas.CreateChild("Area");
    area.AddComponent<Platform::RectTransform>();
    auto& lost = area.AddComponent<Veltrane::UI3DObjectRotationController>();
    lost.Initialize(nullptr);
    // The expected Russian text says that the target 3D object is not assigned and should be
    // assigned in the Inspector. It has to match the logged message character for character.
    EXPECT_TRUE(world.LogContains("Target 3D Object не назначен! Назначьте 3D объект в Inspector."));
    EXPECT_FALSE(lost.IsEnabled());
}

// Drives the controller with scripted pointer input instead of calling Rotate, through press,
// drag, release, an interrupted return and a complete one.
TEST_F(RotationTest, ReleasedItReturnsAfterItsDelayAndAPressStopsTheReturnWhereItIs) {
    Make(false);
    int returns = 0;
    turn->OnReturnObservable().Subscribe(*turn, [&](Platform::Unit) { ++returns; });
    const glm::vec2 centre = CoreUiTests::RunWorld::CenterOf(turn->GetGameObject());
    world.Frames(1);
    world.Script().Press(centre);
    world.Frames(1);
    // Ten moves of 20 end at 200, the point of the release below, with a frame after each so that
    // the drag arrives in steps.
    for (int i = 1; i <= 10; ++i) {
        world.Script().MoveTo(centre + glm::vec2(20.0f * static_cast<float>(i), 0.0f));
        world.Frames(1);
    }
    world.Script().Release(centre + glm::vec2(200.0f, 0.0f));
    world.Frames(2);
    const float turned = Yaw();
    EXPECT_GT(std::abs(turned), 0.5f);
    // Into the return, then a press: it stops there.
    world.Frames(static_cast<int>(60 * 2.5f));
    // After these 150 frames the delay must be over and the return still under way. A change to
    // either duration can move this moment out of the return and break the checks that follow.
    EXPECT_TRUE(turn->IsReturning());
    world.Script().Press(centre);
    world.Frames(2);
    EXPECT_FALSE(turn->IsReturning());
    const float stopped = Yaw();
    // Smaller than the released angle shows that the return had begun; the next check, above zero,
    // shows that it had not finished.
    EXPECT_LT(std::abs(stopped), std::abs(turned));
    EXPECT_GT(std::abs(stopped), 0.01f);
    // These 240 frames are as many as the final return gets after its release, so it is the held
    // press that keeps the model still, not a lack of time.
    world.Frames(60 * 4);
    EXPECT_NEAR(Yaw(), stopped, 0.01f) << "held down: no return";
    EXPECT_EQ(returns, 0) << "the interrupted return does not report";
    world.Script().Release(centre);
    world.Frames(60 * 4);
    EXPECT_NEAR(Yaw(), 0.0f, 0.05f);
    // Only the return that reached the start is reported, so the total is one although two were
    // begun.
    EXPECT_EQ(returns, 1);
}

} // namespace
