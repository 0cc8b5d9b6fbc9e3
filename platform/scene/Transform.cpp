#include "platform/scene/Transform.h"

#include "platform/base/Maths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Platform {

namespace {

glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    auto div = [](float x, float y) { return std::abs(y) < 1e-12f ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

// Orders every pose change of the process; only comparisons of its values mean anything.
uint64_t g_poseClock = 0;
// Names every making of a world matrix's rotation and scale columns, so a child can tell that its
// parent's are the ones it multiplied last time.
uint64_t g_linearClock = 0;

#if defined(__SSE2__)
// One column of glm's matrix product a * b: the same multiplications and additions in the same
// order, so the bits are glm's (replays rely on every float being the same).
glm::vec4 Column(const __m128 (&a)[4], const glm::vec4& c) {
    __m128 sum = _mm_add_ps(_mm_mul_ps(a[0], _mm_set1_ps(c.x)), _mm_mul_ps(a[1], _mm_set1_ps(c.y)));
    sum = _mm_add_ps(sum, _mm_mul_ps(a[2], _mm_set1_ps(c.z)));
    sum = _mm_add_ps(sum, _mm_mul_ps(a[3], _mm_set1_ps(c.w)));
    glm::vec4 result;
    _mm_storeu_ps(&result[0], sum);
    return result;
}

void Load(const glm::mat4& m, __m128 (&a)[4]) {
    for (int column = 0; column < 4; ++column) {
        a[column] = _mm_loadu_ps(&m[column][0]);
    }
}
#endif

// glm's matrix product, four lanes at a time.
glm::mat4 Multiply(const glm::mat4& a, const glm::mat4& b) {
#if defined(__SSE2__)
    __m128 columns[4];
    Load(a, columns);
    glm::mat4 result;
    for (int column = 0; column < 4; ++column) {
        result[column] = Column(columns, b[column]);
    }
    return result;
#else
    return a * b;
#endif
}

// The translation column of glm's a * b alone.
glm::vec4 MultiplyTranslation(const glm::mat4& a, const glm::vec4& translation) {
#if defined(__SSE2__)
    __m128 columns[4];
    Load(a, columns);
    return Column(columns, translation);
#else
    return a * translation;
#endif
}

// SignsOf for a vector with a lane that is not finite (and the signs no matrix was made with yet).
constexpr uint8_t NotFinite = 0xFF;
// In place of the parent's signs: the world matrix was made as a root's.
constexpr uint8_t NoParent = 0xFE;

// What a translation brings into the other columns of a product. They add translation * 0 to
// each lane, which is a zero signed as the translation (or NaN for an infinite one): it shows
// only where the rest of a lane's sum is a zero too, and then only through its sign. So while the
// signs stay the same and every lane is finite, those columns keep their bits through a move.
// Read from the bits, four lanes at once: it runs twice for every matrix made.
#if defined(__SSE2__)
uint8_t SignsOfLanes(__m128 lanes) {
    const __m128i bits = _mm_castps_si128(lanes);
    const __m128i exponent = _mm_set1_epi32(0x7F800000);
    // An exponent of all ones is an infinity or a NaN.
    const __m128i notFinite = _mm_cmpeq_epi32(_mm_and_si128(bits, exponent), exponent);
    if (_mm_movemask_epi8(notFinite) != 0) {
        return NotFinite;
    }
    return static_cast<uint8_t>(_mm_movemask_ps(lanes));
}

uint8_t SignsOf(const glm::vec4& v) { return SignsOfLanes(_mm_loadu_ps(&v[0])); }

// A point's translation (w 1), made in a register: a vector written in parts and read back whole
// waits for the writes to land.
uint8_t SignsOfPoint(const glm::vec3& p) { return SignsOfLanes(_mm_setr_ps(p.x, p.y, p.z, 1.0f)); }
#else
uint8_t SignsOf(const glm::vec4& v) {
    uint8_t signs = 0;
    for (int lane = 0; lane < 4; ++lane) {
        if (!std::isfinite(v[lane])) {
            return NotFinite;
        }
        signs |= static_cast<uint8_t>(std::signbit(v[lane]) ? 1 << lane : 0);
    }
    return signs;
}

uint8_t SignsOfPoint(const glm::vec3& p) { return SignsOf(glm::vec4(p, 1.0f)); }
#endif

} // namespace

Transform::Transform() : _stamp(++g_poseClock), _turnStamp(_stamp) { Detail::Lifecycle::MarkFrameless(*this); }

void Transform::MarkDirty() {
    _stamp = ++g_poseClock;
    _turnStamp = _stamp;
    _worldLinearStale = true;
}

void Transform::MarkLocalDirty() {
    _localMatrixState = LocalMatrixState::Stale;
    MarkDirty();
}

void Transform::MarkMoved() {
    if (_localMatrixState == LocalMatrixState::Valid) {
        _localMatrixState = LocalMatrixState::Moved;
    }
    _stamp = ++g_poseClock;
}

void Transform::MarkScaled() {
    _localMatrixState = LocalMatrixState::Stale;
    _stamp = ++g_poseClock;
}

uint64_t Transform::LatestInChain(uint64_t Transform::*stamp) const noexcept {
    uint64_t latest = this->*stamp;
    for (const Transform* t = _parent; t; t = t->_parent) {
        latest = std::max(latest, t->*stamp);
    }
    return latest;
}

uint64_t Transform::ChangeStamp() const noexcept { return LatestInChain(&Transform::_stamp); }

bool Transform::HasChanged() const noexcept { return ChangeStamp() > _seen; }

void Transform::SetHasChanged(bool changed) noexcept { _seen = changed ? 0 : g_poseClock; }

void Transform::Recompute() const {
    // Stamps only move forward (a new parent stamps the child), so a chain no later than the
    // one the matrix was made at left it standing.
    if (_checkedAt == g_poseClock) {
        return;
    }
    const uint64_t above = _parent ? _parent->ChangeStamp() : 0;
    const uint64_t chain = std::max(_stamp, above);
    _checkedAt = g_poseClock;
    if (chain <= _computedAt) {
        return;
    }
    // A move changes only the translation columns, when its signs stay (see SignsOf).
    bool linearKept = !_worldLinearStale;
    if (_localMatrixState != LocalMatrixState::Valid) {
        // The product's translation is the position plus zero: a negative zero comes out positive.
        const glm::vec3 translation = _localPosition + glm::vec3(0.0f);
        const uint8_t signs = SignsOfPoint(translation);
        if (_localMatrixState == LocalMatrixState::Moved && signs == _localSigns && signs != NotFinite) {
            _localMatrix[3] = glm::vec4(translation, 1.0f);
        } else {
            _localMatrix = Multiply(Multiply(glm::translate(glm::mat4(1.0f), _localPosition), glm::mat4_cast(_localRotation)),
                                    glm::scale(glm::mat4(1.0f), _localScale));
            _localSigns = signs;
            linearKept = false;
        }
        _localMatrixState = LocalMatrixState::Valid;
    }
    const glm::mat4& local = _localMatrix;
    if (const Transform* parent = Parent()) {
        // Nothing above changed since the last making (and the parent is the same one): the
        // parent's matrix is still the one made for it then, so the walk up stops here.
        if (_worldLinearStale || above > _computedAt) {
            parent->Recompute();
        }
        const uint8_t signs = SignsOf(parent->_localToWorld[3]);
        if (linearKept && parent->_linearAt == _parentLinearAt && signs == _parentSigns && signs != NotFinite) {
            _localToWorld[3] = MultiplyTranslation(parent->_localToWorld, local[3]);
        } else {
            _localToWorld = Multiply(parent->_localToWorld, local);
            _parentLinearAt = parent->_linearAt;
            _parentSigns = signs;
            _linearAt = ++g_linearClock;
        }
    } else if (linearKept && _parentSigns == NoParent) {
        _localToWorld[3] = local[3];
    } else {
        // Also after leaving a parent without a new one (a destroyed object keeps its pose).
        _localToWorld = local;
        _parentSigns = NoParent;
        _linearAt = ++g_linearClock;
    }
    _worldLinearStale = false;
    _computedAt = chain;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    MarkMoved();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    _localRotation = glm::normalize(rotation);
    MarkLocalDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    MarkScaled();
}

glm::vec3 Transform::LocalEulerAngles() const { return Maths::ToEuler(_localRotation); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Maths::Euler(degrees)); }

void Transform::SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    _localPosition = position;
    _localRotation = glm::normalize(rotation);
    MarkLocalDirty();
}

glm::vec3 Transform::Position() const {
    Recompute();
    return glm::vec3(_localToWorld[3]);
}

void Transform::SetPosition(const glm::vec3& position) {
    if (const Transform* parent = Parent()) {
        SetLocalPosition(parent->InverseTransformPoint(position));
    } else {
        SetLocalPosition(position);
    }
}

glm::quat Transform::Rotation() const {
    // Stamps only move forward and a new parent stamps the child, as with the matrix.
    const uint64_t turned = LatestInChain(&Transform::_turnStamp);
    if (turned > _rotationAt) {
        const Transform* parent = Parent();
        _worldRotation = parent ? glm::normalize(parent->Rotation() * _localRotation) : _localRotation;
        _rotationAt = turned;
    }
    return _worldRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    if (const Transform* parent = Parent()) {
        SetLocalRotation(glm::inverse(parent->Rotation()) * rotation);
    } else {
        SetLocalRotation(rotation);
    }
}

glm::vec3 Transform::EulerAngles() const { return Maths::ToEuler(Rotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Maths::Euler(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::LossyScale() const {
    glm::vec3 scale = _localScale;
    for (const Transform* p = Parent(); p; p = p->Parent()) {
        scale *= p->_localScale;
    }
    return scale;
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }

glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::SetForward(const glm::vec3& direction) {
    if (glm::dot(direction, direction) < 1e-10f) {
        return;
    }
    SetRotation(Maths::LookRotation(direction, glm::vec3(0, 1, 0)));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldPoint - Position();
    if (glm::dot(direction, direction) < 1e-10f) {
        return;
    }
    SetRotation(Maths::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) { LookAt(target.Position(), worldUp); }

void Transform::Translate(const glm::vec3& delta, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetPosition(Position() + TransformDirection(delta));
    } else {
        SetPosition(Position() + delta);
    }
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat delta = Maths::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::dot(axis, axis) < 1e-12f) {
        return;
    }
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    const glm::vec3 position = point + q * (Position() - point);
    const glm::quat rotation = q * Rotation();
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const { return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f)); }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const { return Rotation() * direction; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const { return glm::inverse(Rotation()) * direction; }

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const { return glm::mat3(LocalToWorldMatrix()) * vector; }

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    return glm::inverse(glm::mat3(LocalToWorldMatrix())) * vector;
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    Recompute();
    return _localToWorld;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    Recompute();
    if (_inverseAt != _computedAt) {
        _worldToLocal = glm::inverse(_localToWorld);
        _inverseAt = _computedAt;
    }
    return _worldToLocal;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetGameObject().SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

size_t Transform::ChildCount() const { return GetGameObject().ChildCount(); }

Transform& Transform::GetChild(size_t index) const { return GetGameObject().GetChild(index).GetTransform(); }

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = GetGameObject().FindChild(path);
    return found ? &found->GetTransform() : nullptr;
}

int Transform::SiblingIndex() const { return GetGameObject().SiblingIndex(); }

void Transform::SetSiblingIndex(int index) { GetGameObject().SetSiblingIndex(index); }

void Transform::SetAsFirstSibling() { GetGameObject().SetAsFirstSibling(); }

void Transform::SetAsLastSibling() { GetGameObject().SetAsLastSibling(); }

bool Transform::IsChildOf(const Transform& ancestor) const { return GetGameObject().IsChildOf(ancestor.GetGameObject()); }

Transform& Transform::Root() const { return GetGameObject().Root().GetTransform(); }

void Transform::CopyLocalPoseFrom(const Transform& other) {
    _localPosition = other._localPosition;
    _localRotation = other._localRotation;
    _localScale = other._localScale;
    MarkLocalDirty();
}

void Transform::SetWorldPoseKeeping(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& lossyScale) {
    if (const Transform* parent = Parent()) {
        _localPosition = parent->InverseTransformPoint(position);
        _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * rotation);
        _localScale = SafeDivide(lossyScale, parent->LossyScale());
    } else {
        _localPosition = position;
        _localRotation = rotation;
        _localScale = lossyScale;
    }
    MarkLocalDirty();
}

} // namespace Platform
