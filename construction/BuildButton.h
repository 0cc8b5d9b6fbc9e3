#pragma once

#include "construction/LocationsData.h"
#include "construction/MetaConstructionView.h"
#include "core/flyin/BaseRefillingAttractor.h"
#include "core/flyin/RefilingServant.h"
#include "core/widgets/DefaultButton.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Ease.h"
#include "platform/anim/TweenEngine.h"
#include "platform/base/Random.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Id.h"
#include "platform/di/Injector.h"
#include "platform/reactive/Subject.h"
#include "platform/reactive/Unit.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltrane::Meta {

// The hold-to-build button: while held, point objects fly from the button's place in the world
// along arcs to the construction being built, one arrival per building point.
class BuildButton final : public Core::DefaultButton, public Platform::IInjectable {
    MG_CLASS(BuildButton, "Veltrane.Meta");

    static constexpr const char* PressedParameter = "Pressed";

    void Construct(Platform::Id<"MetaCameraId", Platform::Ref<Platform::Camera>> menuCamera, std::shared_ptr<LocationsData> locationsData,
                   std::optional<std::shared_ptr<Core::RefilingServant>> refilingServant, Platform::Engine& engine,
                   Platform::TweenEngine& tweens, Platform::Random& random);

    // Authored.
    Platform::Ref<Platform::Animator> _animator;
    float _journeyTime = 0.6f;
    Platform::EaseOrCurve _ease = Platform::Ease::OutQuad;
    std::string _spawnObject;
    float _spawnRadius = 0.3f;
    int32_t _objPerFrame = 1;
    Platform::Ref<Platform::RectTransform> _spawnPosition;
    Platform::Ref<Platform::Text> _constructionPointsText;
    Platform::Ref<Core::BaseRefillingAttractor> _refillingAttractor;

    // The counter from the building points; registers the fly-in target.
    void Initialize();
    void UpdateConstructionsPointText();
    // The destination and how many objects to send (the location controller).
    void SetupSpawners(MetaConstructionView* constructionView, int32_t spawnCount);

    // One event per arrival.
    Platform::Observable<Platform::Unit> MoveFinished() const { return _onMoveFinished.AsObservable(); }

    int32_t SpawnCount() const noexcept { return _spawnCount; }
    // Objects sent and not arrived yet.
    int32_t InFlight() const noexcept { return _inFlight; }
    int32_t ConstructionPointsCount() const noexcept { return _constructionPointsCount; }
    MetaConstructionView* Destination() const { return _constructionView.Get(); }

    void OnPointerEnter(Platform::PointerEventData& eventData) override;
    void OnPointerExit(Platform::PointerEventData& eventData) override;

    // The flight's geometry: a random point within `radius` of `vec`; the centre one unit below
    // the chord's midpoint and both ends relative to it; the point at `t` on the arc.
    static glm::vec3 GetRandomVector(const glm::vec3& vec, float radius, Platform::Random& random);
    static void GetCenter(const glm::vec3& startPos, const glm::vec3& endPos, const glm::vec3& direction, glm::vec3& centerPoint,
                          glm::vec3& startRelCenter, glm::vec3& endRelCenter);
    static glm::vec3 FlightPosition(const glm::vec3& startPos, const glm::vec3& finishPos, float t);
    // Where a press starts its objects: the meta camera's ray through the spawn position's screen
    // point, cut with the ground plane; the world origin when it misses.
    glm::vec3 GetMouseWorldPosition() const;

protected:
    Platform::Task<> Holding() override;
    void OnHold() override;

private:
    void Spawn();
    Platform::Task<> Move(Platform::Ref<Platform::GameObject> obj, glm::vec3 startPos, glm::vec3 finishPos);
    void OnPointsChanged(int32_t points);

    Platform::Ref<MetaConstructionView> _constructionView;
    int32_t _spawnCount = 0;
    glm::vec3 _startPosition{0.0f};
    int32_t _constructionPointsCount = 0;
    int32_t _inFlight = 0;
    bool _initialized = false;
    Platform::Subject<Platform::Unit> _onMoveFinished;
    std::shared_ptr<LocationsData> _locationsData;
    std::shared_ptr<Core::RefilingServant> _refilingServant;
    Platform::Ref<Platform::Camera> _menuCamera;
    Platform::Engine* _engine = nullptr;
    Platform::TweenEngine* _tweens = nullptr;
    Platform::Random* _random = nullptr;
};

} // namespace Veltrane::Meta
