#pragma once
// Triangles for SDL_RenderGeometry: quads (any rotation, flips, fills that cut them) and polylines
// with a width and colour that run from start to end. Pure geometry in renderer pixels (origin
// top-left, y down); nothing here touches a renderer, so it is testable on its own.
#include <SDL.h>

#include <array>
#include <vector>

namespace desktop {

// A parallelogram on screen by its corners, named as the element sees itself (its bottom-left,
// top-left, ...), in renderer pixels. A rotated or mirrored element just has its corners elsewhere.
struct Quad {
    SDL_FPoint bl, tl, tr, br;
    float width() const;   // |br - bl|
    float height() const;  // |tl - bl|
    // The point at (s, t) of the element's own unit square: s from left to right, t bottom to top.
    SDL_FPoint At(float s, float t) const;
    // The part of the quad between those fractions of its own square.
    Quad Sub(float s0, float t0, float s1, float t1) const;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where a fill starts: for horizontal fills 0 = left, 1 = right; for vertical 0 = bottom, 1 = top;
// for radial fills the side the sweep starts from: 0 bottom, 1 right, 2 top, 3 left.
struct Fill {
    FillMethod method = FillMethod::None;
    float amount = 1.0f;
    int origin = 0;
    bool clockwise = true;
};

// The part of the element's unit square a fill keeps, as s0, t0, s1, t1, when that part is a
// rectangle (no fill, a whole fill, horizontal and vertical fills); false for a partial radial
// fill. An empty fill keeps an empty rectangle.
bool KeptRectangle(const Fill& fill, float (&st)[4]);

class Mesh {
public:
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void Clear();
    bool empty() const { return indices.empty(); }

    // The quad (or the part a fill keeps) in one colour, the texture spread over the whole quad
    // (mirrored by the flips) so that a fill cuts the picture rather than squeezing it.
    void AddQuad(const Quad& q, SDL_Color color, const Fill& fill = {}, bool flipX = false,
                 bool flipY = false);
    // The part of the quad between those fractions of its own square, with the texture
    // coordinates of that part.
    void AddRegion(const Quad& q, float s0, float t0, float s1, float t1, SDL_Color color, bool flipX = false,
                   bool flipY = false);
    // A frame of `thickness` pixels just inside the quad's edges.
    void AddOutline(const Quad& q, float thickness, SDL_Color color);
    // A polyline; width and colour are interpolated along its length. Joins are mitred (the
    // mitre capped, so a sharp turn does not spike). Fewer than two points draw nothing.
    void AddPolyline(const std::vector<SDL_FPoint>& points, float startWidth, float endWidth,
                     SDL_Color startColor, SDL_Color endColor);

private:
    // A vertex at (s, t) of the quad's own square with the texture coordinate of that point.
    int Vertex(const Quad& q, float s, float t, SDL_Color color, bool flipX, bool flipY);
    void AddRadial(const Quad& q, SDL_Color color, const Fill& fill, bool flipX, bool flipY);
};

}  // namespace desktop
