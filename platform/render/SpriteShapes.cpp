/*
 * Turns shape descriptions into RGBA pixels by measuring, at pixel centres, the signed distance to
 * the shape's edge (negative inside) and mapping it to coverage. The static builders only fill in
 * a Shape; no pixel is touched until PaintShape runs. PaintShape converts normalised geometry to
 * pixels once through Prepare, then for each pixel in a clipped box goes from Distance to Coverage
 * to PaintAt and blends the result into the texture's bytes. PaintShapes repeats this in list
 * order, so later shapes cover or cut earlier ones, and RasterizeShapes does the same on a fresh
 * texture.
 */
#include "platform/render/SpriteShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Platform {

// The other builders, except Line, start from this one and change the kind and their own
// parameters, so a default set here reaches them too.
Shape Shape::Box(const glm::vec4& color, Rect r) {
    Shape s;
    s.kind = ShapeKind::Rect;
    s.rect = r;
    s.fill.color = color;
    return s;
}

Shape Shape::Rounded(const glm::vec4& color, float radiusPixels, Rect r) {
    Shape s = Box(color, r);
    s.kind = ShapeKind::RoundedRect;
    s.cornerRadius = radiusPixels;
    return s;
}

Shape Shape::Circle(const glm::vec4& color, Rect r) {
    Shape s = Box(color, r);
    s.kind = ShapeKind::Circle;
    return s;
}

// `thickness` here is a fraction: 0.2 on a ring whose smaller radius is 50 pixels gives a 10 pixel
// band. Line stores pixels in the same field.
Shape Shape::Ring(const glm::vec4& color, float thickness, Rect r) {
    Shape s = Box(color, r);
    s.kind = ShapeKind::Ring;
    s.thickness = thickness;
    return s;
}

Shape Shape::Triangle(const glm::vec4& color, Rect r) {
    Shape s = Box(color, r);
    s.kind = ShapeKind::Triangle;
    return s;
}

Shape Shape::Star(const glm::vec4& color, int points, float innerRadius, Rect r) {
    Shape s = Box(color, r);
    s.kind = ShapeKind::Star;
    s.points = points;
    s.innerRadius = innerRadius;
    return s;
}

Shape Shape::Polygon(const glm::vec4& color, int corners, Rect r) {
    Shape s = Box(color, r);
    s.kind = ShapeKind::Polygon;
    s.points = corners;
    return s;
}

// `rect` keeps its default, the whole sprite, and that is what a gradient on a line spans, not the
// stroke itself.
Shape Shape::Line(const glm::vec4& color, glm::vec2 from, glm::vec2 to, float widthPixels) {
    Shape s;
    s.kind = ShapeKind::Line;
    s.from = from;
    s.to = to;
    s.thickness = widthPixels;
    s.fill.color = color;
    return s;
}

namespace {

constexpr float Pi = 3.14159265358979f;

// Outside, the positive parts of d give the distance; inside, the larger (least negative) part
// does. With half size (10, 5), q = (13, 9) gives d = (3, 4) and 5; q = (8, 0) gives d = (-2, -5)
// and -2.
float BoxDistance(glm::vec2 q, glm::vec2 b) {
    glm::vec2 d = glm::abs(q) - b;
    return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

// Approximates the distance by scaling the implicit value k by its gradient; it is exact for a
// circle. With b = (10, 10) and q = (12, 0), k = 1.2 and g = 0.12, giving 2. The lower bound on b
// keeps a flat ellipse from dividing by zero.
float EllipseDistance(glm::vec2 q, glm::vec2 b) {
    b = glm::max(b, glm::vec2(1e-4f));
    float k = glm::length(q / b);
    float g = glm::length(q / (b * b));
    // At the centre k and g are both 0 and the quotient is undefined, so the smaller radius is
    // returned as the depth.
    if (g < 1e-6f) {
        return -std::min(b.x, b.y);
    }
    return (k - 1.0f) * k / g;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 pa = p - a;
    glm::vec2 ba = b - a;
    float len2 = glm::dot(ba, ba);
    // h is the nearest point's position along the segment; clamping it rounds the ends. When both
    // ends coincide h stays 0 and the result is the distance to that point.
    float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

// Exact signed distance to a closed polygon (even-odd inside test).
float PolygonDistance(glm::vec2 p, const glm::vec2* v, int n) {
    // d holds a squared distance until the end, so one square root serves all the edges. v[0] is
    // read at once, so n must be at least 1.
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    // j trails i by one and starts at the last vertex, which makes the closing edge the first one
    // tested.
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        glm::vec2 e = v[j] - v[i];
        glm::vec2 w = p - v[i];
        float len2 = glm::dot(e, e);
        glm::vec2 b = w - e * (len2 > 0.0f ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
        d = std::min(d, glm::dot(b, b));
        // Counts edges crossed by a ray towards +x. Comparing with > on both ends counts a vertex
        // shared by two edges consistently, and it also rules out horizontal edges before the
        // division by their height.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
            inside = !inside;
        }
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

// A shape converted to pixels for one texture size. It keeps a pointer to the Shape, which must
// outlive it. The 64 vertices are the bound behind the clamps in Prepare: 32 star tips with their
// inner corners, or 64 polygon corners.
struct Prepared {
    const Shape* shape;
    glm::vec2 center;
    glm::vec2 half;
    float cosR;
    float sinR;
    std::array<glm::vec2, 64> vertices;
    int vertexCount = 0;
    glm::vec2 lineA;
    glm::vec2 lineB;
};

glm::vec2 ToLocal(const Prepared& s, glm::vec2 p) {
    glm::vec2 d = p - s.center;
    // Undo the shape's counter-clockwise rotation.
    return {d.x * s.cosR + d.y * s.sinR, -d.x * s.sinR + d.y * s.cosR};
}

float Distance(const Prepared& s, glm::vec2 p) {
    const Shape& shape = *s.shape;
    // Lines are measured in texture space from their end points, so `rotation` does not turn them.
    if (shape.kind == ShapeKind::Line) {
        return SegmentDistance(p, s.lineA, s.lineB) - shape.thickness * 0.5f;
    }
    glm::vec2 q = ToLocal(s, p);
    switch (shape.kind) {
    case ShapeKind::Rect: return BoxDistance(q, s.half);
    case ShapeKind::RoundedRect: {
        float r = std::clamp(shape.cornerRadius, 0.0f, std::min(s.half.x, s.half.y));
        // Shrinks the box by r and then grows the distance field by r, which rounds the corners
        // without changing the outer size. The clamp on r keeps the shrunken half size from going
        // negative.
        return BoxDistance(q, s.half - glm::vec2(r)) - r;
    }
    case ShapeKind::Circle: return EllipseDistance(q, s.half);
    case ShapeKind::Ring: {
        float t = std::max(shape.thickness, 0.0f) * std::min(s.half.x, s.half.y);
        // Folds the distance around the middle of the band, which lies wholly inside the ellipse.
        // With t = 10, distances 0 and -10 both map to 0 (the two edges) and -5 maps to -5.
        return std::abs(EllipseDistance(q, s.half) + t * 0.5f) - t * 0.5f;
    }
    case ShapeKind::Triangle:
    case ShapeKind::Star:
    case ShapeKind::Polygon: return PolygonDistance(q, s.vertices.data(), s.vertexCount);
    case ShapeKind::Line: break;
    }
    return 1e9f;
}

glm::vec4 PaintAt(const Prepared& s, const Paint& paint, glm::vec2 p) {
    if (paint.gradient == GradientKind::None) {
        return paint.color;
    }
    // Gradients are evaluated in local space, so they turn with the shape.
    glm::vec2 q = ToLocal(s, p);
    float t;
    if (paint.gradient == GradientKind::Linear) {
        float a = paint.angle * Pi / 180.0f;
        glm::vec2 dir(std::cos(a), std::sin(a));
        // Half the rect's length projected on the gradient direction, so t runs from 0 to 1 across
        // the rect at any angle. For half size (50, 20) at 90 degrees the extent is 20, and q.y =
        // 10 gives t = 0.75.
        float extent = std::abs(s.half.x * dir.x) + std::abs(s.half.y * dir.y);
        t = extent > 0.0f ? 0.5f + 0.5f * glm::dot(q, dir) / extent : 0.0f;
    } else {
        t = glm::length(q / glm::max(s.half, glm::vec2(1e-4f)));
    }
    return glm::mix(paint.color, paint.color2, std::clamp(t, 0.0f, 1.0f));
}

float Coverage(float distance, float softness) {
    if (softness <= 0.0f) {
        return distance <= 0.0f ? 1.0f : 0.0f;
    }
    return std::clamp(0.5f - distance / softness, 0.0f, 1.0f);
}

Prepared Prepare(const Shape& shape, int width, int height) {
    Prepared s{};
    s.shape = &shape;
    glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    Rect r(shape.rect.x * size.x, shape.rect.y * size.y, shape.rect.width * size.x, shape.rect.height * size.y);
    s.center = r.Center();
    // The absolute value lets a rect with negative width or height still yield a valid half size.
    s.half = glm::abs(r.Size()) * 0.5f;
    float a = shape.rotation * Pi / 180.0f;
    s.cosR = std::cos(a);
    s.sinR = std::sin(a);
    s.lineA = shape.from * size;
    s.lineB = shape.to * size;
    switch (shape.kind) {
    case ShapeKind::Triangle:
        s.vertices[0] = {0.0f, s.half.y};
        s.vertices[1] = {-s.half.x, -s.half.y};
        s.vertices[2] = {s.half.x, -s.half.y};
        s.vertexCount = 3;
        break;
    case ShapeKind::Star: {
        int n = std::clamp(shape.points, 2, 32);
        for (int i = 0; i < 2 * n; ++i) {
            // Starts at the top and steps half a tip at a time, so even indices are tips and odd
            // ones inner corners. Five tips give ten vertices 36 degrees apart.
            float ang = Pi * 0.5f + static_cast<float>(i) * Pi / static_cast<float>(n);
            float k = (i % 2 == 0) ? 1.0f : std::clamp(shape.innerRadius, 0.01f, 1.0f);
            s.vertices[static_cast<size_t>(i)] = {std::cos(ang) * s.half.x * k, std::sin(ang) * s.half.y * k};
        }
        s.vertexCount = 2 * n;
        break;
    }
    case ShapeKind::Polygon: {
        int n = std::clamp(shape.points, 3, 64);
        for (int i = 0; i < n; ++i) {
            float ang = Pi * 0.5f + static_cast<float>(i) * 2.0f * Pi / static_cast<float>(n);
            s.vertices[static_cast<size_t>(i)] = {std::cos(ang) * s.half.x, std::sin(ang) * s.half.y};
        }
        s.vertexCount = n;
        break;
    }
    default: break;
    }
    return s;
}

} // namespace

void PaintShape(Texture& target, const Shape& shape) {
    const int w = target.Width();
    const int h = target.Height();
    Prepared s = Prepare(shape, w, h);
    float soft = std::max(shape.softness, 0.0f);
    // The soft edge reaches softness / 2 beyond the shape, so this margin keeps it within the
    // scanned box.
    float pad = soft + 2.0f;
    glm::vec2 lo;
    glm::vec2 hi;
    if (shape.kind == ShapeKind::Line) {
        float r = shape.thickness * 0.5f + pad;
        lo = glm::min(s.lineA, s.lineB) - glm::vec2(r);
        hi = glm::max(s.lineA, s.lineB) + glm::vec2(r);
    } else {
        // Half the diagonal covers the rect at every rotation: half size (30, 40) reaches 50.
        float reach = glm::length(s.half) + pad;
        lo = s.center - glm::vec2(reach);
        hi = s.center + glm::vec2(reach);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
    int x1 = std::min(w, static_cast<int>(std::ceil(hi.x)));
    int y1 = std::min(h, static_cast<int>(std::ceil(hi.y)));
    uint8_t* data = target.MutableData();
    const float outline = std::max(shape.outlineWidth, 0.0f);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float d = Distance(s, p);
            float outer = Coverage(d, soft);
            if (outer <= 0.0f) {
                continue;
            }
            // Rows are stored top first while y points up, hence the flip: in a 64 pixel high
            // texture y = 0 lands in row 63.
            uint8_t* px = data + (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4u;
            if (shape.erase) {
                // Only alpha shrinks and the colour bytes stay; fill and outline settings play no
                // part. Alpha 200 under coverage 0.25 becomes 150.
                px[3] = static_cast<uint8_t>(std::lround(px[3] * (1.0f - outer)));
                continue;
            }
            // Adding the outline width measures against a shape shrunk by that much. With outline
            // 3 and softness 1, a pixel at d = -1 has outer 1 and inner 0, so it is all band; at d
            // = -3 fill and band get half each.
            float inner = outline > 0.0f ? Coverage(d + outline, soft) : outer;
            glm::vec4 src(0.0f);
            if (shape.filled && inner > 0.0f) {
                glm::vec4 c = PaintAt(s, shape.fill, p);
                src = glm::vec4(glm::vec3(c), c.a * inner);
            }
            if (outline > 0.0f && outer > inner) {
                float band = outer - inner;
                glm::vec4 o(glm::vec3(shape.outlineColor), shape.outlineColor.a * band);
                // Fill and band do not overlap: add them, colour weighted by alpha.
                float a = src.a + o.a;
                if (a > 0.0f) {
                    src = glm::vec4((glm::vec3(src) * src.a + glm::vec3(o) * o.a) / a, std::min(a, 1.0f));
                }
            }
            if (src.a <= 0.0f) {
                continue;
            }
            glm::vec4 dst(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f);
            float a = src.a + dst.a * (1.0f - src.a);
            // Dividing by the combined alpha brings the colour back to straight alpha, as the
            // texture stores it.
            glm::vec3 c = a > 0.0f ? (glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.0f - src.a)) / a : glm::vec3(0.0f);
            glm::u8vec4 out = ToRgba32(glm::vec4(c, a));
            px[0] = out.r;
            px[1] = out.g;
            px[2] = out.b;
            px[3] = out.a;
        }
    }
    // The writes went through the raw pointer, which does not move the version.
    target.MarkDirty();
}

void PaintShapes(Texture& target, const SpriteDescription& description) {
    // A visible background replaces the old pixels, even when it is translucent; with alpha 0 they
    // are kept and the shapes blend onto them.
    if (description.background.a > 0.0f) {
        target.Fill(description.background);
    }
    for (const Shape& shape : description.shapes) {
        PaintShape(target, shape);
    }
}

// Reads only the size, background and shapes of the description. A size outside the texture limits
// throws from Create before anything is painted.
std::shared_ptr<Texture> RasterizeShapes(const SpriteDescription& description, std::string name) {
    auto texture = Texture::Create(description.width, description.height, std::move(name));
    PaintShapes(*texture, description);
    return texture;
}

} // namespace Platform
