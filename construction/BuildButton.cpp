/*
 * Turns holding a button into a stream of objects that fly to a construction. A hold fixes the
 * start point, each hold tick spawns a limited batch from the count given to SetupSpawners, and a
 * task per object moves it along an arc, destroys it and announces the arrival. The counter text
 * shows the building points less the objects in flight, so a point on its way is already counted
 * as spent. Construct has to come before Initialize and before spawning, as it supplies the data,
 * engine, tweens and random source.
 */
#include "construction/BuildButton.h"

#include "platform/anim/TweenAwait.h"
#include "platform/base/Geometry.h"
#include "platform/base/Maths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"

#include <algorithm>

namespace Veltrane::Meta {

void BuildButton::Construct(Platform::Id<"MetaCameraId", Platform::Ref<Platform::Camera>> menuCamera,
                            std::shared_ptr<LocationsData> locationsData,
                            std::optional<std::shared_ptr<Core::RefilingServant>> refilingServant, Platform::Engine& engine,
                            Platform::TweenEngine& tweens, Platform::Random& random) {
    _menuCamera = menuCamera.value;
    _locationsData = std::move(locationsData);
    // The servant is optional: when absent it becomes null, and Initialize then skips the
    // registration.
    _refilingServant = refilingServant.value_or(nullptr);
    _engine = &engine;
    _tweens = &tweens;
    _random = &random;
}

void BuildButton::Initialize() {
    if (!_locationsData) {
        return;
    }
    _constructionPointsCount = _locationsData->BuildingPoints.Value() - _inFlight;
    if (_refilingServant && _refillingAttractor) {
        _refilingServant->InitializeResource(*_refillingAttractor);
    }
    // Initialize may be called again to refresh the counter; the flag keeps a second call from
    // subscribing twice.
    if (!_initialized) {
        _initialized = true;
        // The counter follows the points, less what is already on its way.
        _locationsData->BuildingPoints.Subscribe(*this, [this](int32_t points) { OnPointsChanged(points); });
    }
    UpdateConstructionsPointText();
}

void BuildButton::OnPointsChanged(int32_t points) {
    // Clamped because the points can drop below what is in flight: 2 points with 3 objects flying
    // show 0, not -1.
    _constructionPointsCount = std::max(0, points - _inFlight);
    UpdateConstructionsPointText();
}

void BuildButton::UpdateConstructionsPointText() {
    if (Platform::Text* text = _constructionPointsText.Get()) {
        text->SetText(std::to_string(_constructionPointsCount));
    }
}

// Replaces the remaining count, it does not add to it. A null view is accepted and makes Spawn do
// nothing; a negative count becomes 0.
void BuildButton::SetupSpawners(MetaConstructionView* constructionView, int32_t spawnCount) {
    _constructionView = Platform::Ref<MetaConstructionView>(constructionView);
    _spawnCount = std::max(0, spawnCount);
}

void BuildButton::OnPointerEnter(Platform::PointerEventData& eventData) {
    DefaultButton::OnPointerEnter(eventData);
    if (Platform::Animator* animator = _animator.Get()) {
        animator->SetBool(PressedParameter, true);
    }
}

void BuildButton::OnPointerExit(Platform::PointerEventData& eventData) {
    DefaultButton::OnPointerExit(eventData);
    if (Platform::Animator* animator = _animator.Get()) {
        animator->SetBool(PressedParameter, false);
    }
}

Platform::Task<> BuildButton::Holding() {
    // Taken once, before the base class starts its hold, so all objects of this hold start around
    // the same point.
    _startPosition = GetMouseWorldPosition();
    co_await DefaultButton::Holding();
}

void BuildButton::OnHold() {
    if (_spawnCount > 0) {
        Spawn();
    }
}

void BuildButton::Spawn() {
    MetaConstructionView* destination = _constructionView.Get();
    if (destination == nullptr || _engine == nullptr) {
        return;
    }
    // At least one, so an authored value of 0 or less still sends objects. With 5 to send and 2
    // per call, the calls send 2, 2 and 1.
    const int32_t perFrame = std::max(1, _objPerFrame);
    const int32_t n = std::min(_spawnCount, perFrame);
    _spawnCount = std::max(0, _spawnCount - perFrame);
    const glm::vec3 finish = destination->GetTransform().Position();
    for (int32_t i = 0; i < n; ++i) {
        const glm::vec3 start = GetRandomVector(_startPosition, _spawnRadius, *_random);
        Platform::InstantiateOptions options;
        options.position = start;
        options.rotation = Platform::Maths::Identity();
        Platform::GameObject& object = _engine->Prefabs().Instantiate(_spawnObject, GetGameObject().GetScene(), options);
        // The two counts change together, so their sum stays equal to the points. This is done
        // before the task starts, because Move takes one off the flight count when it ends.
        --_constructionPointsCount;
        ++_inFlight;
        StartTask(Move(Platform::Ref<Platform::GameObject>(&object), start, finish));
        UpdateConstructionsPointText();
    }
}

// Flies one object and cleans up after it. The object is held as a Ref and looked up at each step,
// since it may be destroyed during the flight; the tween's callback copies its values because it
// runs in later frames.
Platform::Task<> BuildButton::Move(Platform::Ref<Platform::GameObject> obj, glm::vec3 startPos, glm::vec3 finishPos) {
    // Stops at 90 % of the arc, short of the construction.
    Platform::Tween tween = _tweens->Value<float>(0.0f, 0.9f, _journeyTime, [obj, startPos, finishPos](float t) {
        if (Platform::GameObject* object = obj.Get()) {
            object->GetTransform().SetPosition(FlightPosition(startPos, finishPos, t));
        }
    });
    tween.SetEase(_ease).SetUnscaled(true);
    // A failed or cancelled wait is kept until the object is destroyed and the flight count is
    // corrected, then thrown on. No arrival is announced in that case.
    std::exception_ptr failure;
    try {
        co_await Platform::AwaitTween(tween, DestroyToken());
    } catch (...) {
        failure = std::current_exception();
    }
    if (Platform::GameObject* object = obj.Get()) {
        object->Destroy();
    }
    // Lowered before the event, so a listener that takes a point gets the right counter: with 10
    // points and 3 flying it shows 7, and after an arrival 9 - 2 is still 7.
    --_inFlight;
    if (failure) {
        std::rethrow_exception(failure);
    }
    _onMoveFinished.OnNext(Platform::Unit{});
}

glm::vec3 BuildButton::GetRandomVector(const glm::vec3& vec, float radius, Platform::Random& random) {
    return vec + radius * random.InsideUnitSphere();
}

void BuildButton::GetCenter(const glm::vec3& startPos, const glm::vec3& endPos, const glm::vec3& direction, glm::vec3& centerPoint,
                            glm::vec3& startRelCenter, glm::vec3& endRelCenter) {
    // Moving the centre off the midpoint, against the direction, is what bends the path. From
    // (0,0,0) to (4,0,0) with direction up, the centre is (2,-1,0) and the ends relative to it are
    // (-2,1,0) and (2,1,0).
    centerPoint = (startPos + endPos) * 0.5f - direction;
    startRelCenter = startPos - centerPoint;
    endRelCenter = endPos - centerPoint;
}

glm::vec3 BuildButton::FlightPosition(const glm::vec3& startPos, const glm::vec3& finishPos, float t) {
    glm::vec3 center;
    glm::vec3 from;
    glm::vec3 to;
    GetCenter(startPos, finishPos, glm::vec3(0.0f, 1.0f, 0.0f), center, from, to);
    // Turning between the two relative ends gives an arc: in that example t = 0 is the start and t
    // = 0.5 is about (2, 1.24, 0), the radius of 2.24 less the centre's depth of 1.
    return center + Platform::Maths::Slerp(from, to, t);
}

glm::vec3 BuildButton::GetMouseWorldPosition() const {
    const Platform::Camera* camera = _menuCamera.Get();
    const Platform::RectTransform* spawn = _spawnPosition.Get();
    if (camera == nullptr || spawn == nullptr) {
        return glm::vec3(0.0f);
    }
    // An overlay canvas's world space is the screen's pixels.
    const glm::vec3 screen = spawn->Position();
    const Platform::Ray ray = camera->ScreenPointToRay(glm::vec2(screen.x, screen.y));
    const Platform::Plane ground(glm::vec3(0.0f, 1.0f, 0.0f), 0.0f);
    float enter = 0.0f;
    // The distance has to be positive, so ground behind the camera does not count. A ray from
    // (3,10,4) straight down meets it at 10 and gives (3,0,4).
    if (ground.Raycast(ray, enter) && enter > 0.0f) {
        return ray.origin + ray.direction * enter;
    }
    return glm::vec3(0.0f);
}

} // namespace Veltrane::Meta
