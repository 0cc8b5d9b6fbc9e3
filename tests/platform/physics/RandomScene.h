/*
 * Turns the output of a single Mersenne Twister engine into numbers, points, rotations, shapes and
 * poses. The helpers build on one another and all advance that engine, so a result depends on the
 * seed and on every draw made before it.
 */
#pragma once

// Seeded random collider sets and query inputs shared by the physics tests and benchmarks.

#include "platform/physics/CollisionShapes.h"

#include <glm/gtc/constants.hpp>

#include <random>

namespace PhysicsTesting {

class RandomSource {
public:
    explicit RandomSource(uint32_t seed) : _engine(seed) {}

    float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_engine); }
    // Both ends are included: Int(0, 2) gives 0, 1 or 2.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_engine); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(_engine); }

    glm::vec3 Point(const glm::vec3& lo, const glm::vec3& hi) { return {Range(lo.x, hi.x), Range(lo.y, hi.y), Range(lo.z, hi.z)}; }
    // Draws points in a cube and keeps those inside the unit ball; without this the corners would
    // be favoured. Very short vectors are redrawn because dividing by their length would be
    // inexact.
    glm::vec3 UnitVector() {
        for (;;) {
            glm::vec3 v(Range(-1, 1), Range(-1, 1), Range(-1, 1));
            float len = glm::length(v);
            if (len > 0.1f && len <= 1.0f) {
                return v / len;
            }
        }
    }
    glm::quat Rotation() { return glm::angleAxis(Range(0.0f, glm::two_pi<float>()), UnitVector()); }

    Platform::ColliderShape Shape() {
        switch (Int(0, 2)) {
        case 0: return Platform::ColliderShape::Sphere(Range(0.1f, 1.5f), Point(glm::vec3(-0.5f), glm::vec3(0.5f)));
        case 1: return Platform::ColliderShape::Box(Point(glm::vec3(0.05f), glm::vec3(3.0f)), Point(glm::vec3(-0.5f), glm::vec3(0.5f)));
        default:
            // The height may be less than twice the radius, such as radius 1 with height 0.5, so
            // degenerate capsules occur too.
            return Platform::ColliderShape::Capsule(Range(0.1f, 1.0f), Range(0.0f, 4.0f), Int(0, 2),
                                                    Point(glm::vec3(-0.5f), glm::vec3(0.5f)));
        }
    }
    Platform::ColliderPose Pose(const glm::vec3& lo, const glm::vec3& hi) {
        Platform::ColliderPose pose;
        pose.position = Point(lo, hi);
        pose.rotation = Rotation();
        pose.scale = Chance(0.5) ? glm::vec3(1.0f) : Point(glm::vec3(0.3f), glm::vec3(2.0f));
        if (Chance(0.1)) {
            pose.scale.x = -pose.scale.x; // mirrored objects still have a solid shape
        }
        return pose;
    }

    std::mt19937& Engine() { return _engine; }

private:
    std::mt19937 _engine;
};

} // namespace PhysicsTesting
