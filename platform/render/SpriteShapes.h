#pragma once

#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Platform {

// Shape descriptions that our own code turns into sprite pixels at start: there are no image
// files. A sprite is a list of shapes painted in order over a background, anti-aliased through
// signed distances. Geometry is normalised to the sprite (0..1, y up) unless said otherwise.

enum class ShapeKind : uint8_t {
    Rect,        // fills `rect`
    RoundedRect, // `rect` with corners of `cornerRadius` pixels
    Circle,      // the ellipse inscribed in `rect`
    Ring,        // that ellipse's outline, `thickness` a fraction of the smaller radius
    Triangle,    // isosceles, apex at the top middle of `rect`
    Star,        // `points` tips on the ellipse of `rect`, inner radius `innerRadius` of it
    Polygon,     // regular, `points` corners on the ellipse of `rect`, one corner at the top
    Line,        // a capsule from `from` to `to`, `thickness` pixels wide
};

enum class GradientKind : uint8_t {
    None,   // flat `color`
    Linear, // `color` -> `color2` along `angle` degrees (90: bottom to top) across the shape's rect
    Radial, // `color` at the centre of the shape's rect -> `color2` at its edge
};

struct Paint {
    glm::vec4 color{1.0f};
    GradientKind gradient = GradientKind::None;
    glm::vec4 color2{1.0f};
    float angle = 90.0f;

    static Paint Solid(const glm::vec4& c) { return Paint{c}; }
    static Paint LinearGradient(const glm::vec4& from, const glm::vec4& to, float angleDegrees = 90.0f) {
        return Paint{from, GradientKind::Linear, to, angleDegrees};
    }
    static Paint RadialGradient(const glm::vec4& centre, const glm::vec4& edge) { return Paint{centre, GradientKind::Radial, edge, 0.0f}; }
};

struct Shape {
    ShapeKind kind = ShapeKind::Rect;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Degrees, counter-clockwise about the centre of `rect`.
    float rotation = 0.0f;
    // RoundedRect: corner radius in pixels.
    float cornerRadius = 0.0f;
    // Ring: width as a fraction of the smaller radius. Line: width in pixels.
    float thickness = 0.2f;
    // Star tips / polygon corners.
    int points = 5;
    // Star: inner radius as a fraction of the outer one.
    float innerRadius = 0.45f;
    // Line end points (normalised).
    glm::vec2 from{0.0f};
    glm::vec2 to{1.0f};
    Paint fill;
    bool filled = true;
    // An outline of this many pixels along the inside of the edge, in `outlineColor`.
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Anti-aliasing width in pixels.
    float softness = 1.0f;
    // Cuts the shape out of what is painted so far instead of painting it.
    bool erase = false;

    // Shorthands; chain the setters below for the rest.
    static Shape Box(const glm::vec4& color, Rect r = {0, 0, 1, 1});
    static Shape Rounded(const glm::vec4& color, float radiusPixels, Rect r = {0, 0, 1, 1});
    static Shape Circle(const glm::vec4& color, Rect r = {0, 0, 1, 1});
    static Shape Ring(const glm::vec4& color, float thickness, Rect r = {0, 0, 1, 1});
    static Shape Triangle(const glm::vec4& color, Rect r = {0, 0, 1, 1});
    static Shape Star(const glm::vec4& color, int points = 5, float innerRadius = 0.45f, Rect r = {0, 0, 1, 1});
    static Shape Polygon(const glm::vec4& color, int corners, Rect r = {0, 0, 1, 1});
    static Shape Line(const glm::vec4& color, glm::vec2 from, glm::vec2 to, float widthPixels);

    Shape& WithPaint(const Paint& p) {
        fill = p;
        return *this;
    }
    Shape& WithOutline(float widthPixels, const glm::vec4& color) {
        outlineWidth = widthPixels;
        outlineColor = color;
        return *this;
    }
    Shape& OutlineOnly(float widthPixels, const glm::vec4& color) {
        filled = false;
        return WithOutline(widthPixels, color);
    }
    Shape& Rotated(float degrees) {
        rotation = degrees;
        return *this;
    }
    Shape& Erasing() {
        erase = true;
        return *this;
    }
};

// What a sprite is made of.
struct SpriteDescription {
    int width = 64;
    int height = 64;
    glm::vec4 background{0.0f};
    std::vector<Shape> shapes;
    glm::vec2 pivot{0.5f};
    float pixelsPerUnit = 100.0f;
    // Nine-slice border in pixels (left, bottom, right, top).
    glm::vec4 border{0.0f};
};

// Paints the description into a new texture named `name`.
std::shared_ptr<Texture> RasterizeShapes(const SpriteDescription& description, std::string name = {});
// Paints the description's background and shapes over an existing texture of its size.
void PaintShapes(Texture& target, const SpriteDescription& description);
// Paints one shape over an existing texture.
void PaintShape(Texture& target, const Shape& shape);

} // namespace Platform
