#pragma once

#include <glm/glm.hpp>

#include <algorithm>

namespace Platform {

// An axis-aligned rectangle: (x, y) is the lower-left corner, y grows upwards. Screen rectangles
// of the render and UI modules are in window pixels with the origin at the bottom-left of the
// window (the engine convention; the SDL backend flips when it draws).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}

    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) { return Rect(xMin, yMin, xMax - xMin, yMax - yMin); }
    static constexpr Rect MinMax(const glm::vec2& min, const glm::vec2& max) { return MinMax(min.x, min.y, max.x, max.y); }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr glm::vec2 Min() const { return {x, y}; }
    constexpr glm::vec2 Max() const { return {x + width, y + height}; }
    constexpr glm::vec2 Position() const { return {x, y}; }
    constexpr glm::vec2 Size() const { return {width, height}; }
    constexpr glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool IsEmpty() const { return !(width > 0) || !(height > 0); }

    // Min edges inclusive, max edges exclusive.
    constexpr bool Contains(const glm::vec2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool Overlaps(const Rect& o) const { return o.x < x + width && o.x + o.width > x && o.y < y + height && o.y + o.height > y; }
    // The common part (empty, with zero size, when they do not overlap).
    constexpr Rect Intersect(const Rect& o) const {
        float x0 = std::max(x, o.x);
        float y0 = std::max(y, o.y);
        float x1 = std::min(x + width, o.x + o.width);
        float y1 = std::min(y + height, o.y + o.height);
        if (x1 <= x0 || y1 <= y0) {
            return Rect(x0, y0, 0, 0);
        }
        return MinMax(x0, y0, x1, y1);
    }
    // The point at normalised coordinates (0,0 lower-left; 1,1 upper-right).
    constexpr glm::vec2 PointAt(const glm::vec2& normalized) const { return {x + width * normalized.x, y + height * normalized.y}; }

    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Platform
