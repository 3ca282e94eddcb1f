#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kivrana {
namespace {

class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& data) : data_(data) {}

    void BeginSubmesh() { data_.submeshes.push_back({uint32_t(data_.vertices.size()), 0}); }
    void EndSubmesh() {
        auto& s = data_.submeshes.back();
        s.count = uint32_t(data_.vertices.size()) - s.first;
    }

    // Winds the triangle so that Cross(b - a, c - a) points away from `inside`: clockwise seen from
    // outside in this left-handed world.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, const Vector3& inside) {
        Vector3 n = Vector3::Cross(b - a, c - a);
        if (n.SqrMagnitude() < 1e-14f) {
            return;
        }
        if (Vector3::Dot(n, (a + b + c) / 3.0f - inside) < 0) {
            std::swap(b, c);
        }
        data_.vertices.insert(data_.vertices.end(), {a, b, c});
    }
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& inside) {
        Triangle(a, b, c, inside);
        Triangle(a, c, d, inside);
    }

    void Box(const Vector3& centre, const Vector3& size) {
        Vector3 h = size * 0.5f;
        auto corner = [&](int i) {
            return centre + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
        };
        static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
        for (const auto& f : kFaces) {
            Quad(corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3]), centre);
        }
    }

    // A solid of revolution about `axis` (0 X, 1 Y) through a profile of (radius factor, height) rings.
    void Lathe(const Vector3& centre, float radiusA, float radiusB, int axis,
               const std::vector<std::pair<float, float>>& profile, int segments) {
        auto point = [&](float r, float h, int i) {
            float a = 2.0f * Mathf::Pi * float(i % segments) / float(segments);
            float u = std::cos(a) * r * radiusA, v = std::sin(a) * r * radiusB;
            return axis == 0 ? centre + Vector3{h, u, v} : centre + Vector3{u, h, v};
        };
        auto axisPoint = [&](float h) {
            return axis == 0 ? centre + Vector3{h, 0, 0} : centre + Vector3{0, h, 0};
        };
        // The solids are convex: the middle of the axis lies inside every face.
        auto [lo, hi] = std::minmax_element(profile.begin(), profile.end(),
                                            [](const auto& p, const auto& q) { return p.second < q.second; });
        Vector3 inside = axisPoint((lo->second + hi->second) * 0.5f);
        for (size_t k = 0; k + 1 < profile.size(); ++k) {
            auto [r0, h0] = profile[k];
            auto [r1, h1] = profile[k + 1];
            for (int i = 0; i < segments; ++i) {
                Vector3 a = point(r0, h0, i), b = point(r0, h0, i + 1);
                Vector3 c = point(r1, h1, i + 1), d = point(r1, h1, i);
                if (r0 < 1e-6f) {
                    Triangle(a, c, d, inside);
                } else if (r1 < 1e-6f) {
                    Triangle(a, b, c, inside);
                } else {
                    Quad(a, b, c, d, inside);
                }
            }
        }
    }

    // A convex polygon, its points in order round it, as a fan about its first point.
    void Polygon(const std::vector<Vector3>& points, const Vector3& inside) {
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            Triangle(points[0], points[i], points[i + 1], inside);
        }
    }

    // A box along the given unit axes, with half its extent along each.
    void OrientedBox(const Vector3& centre, const Vector3& half, const Vector3 (&axes)[3]) {
        auto corner = [&](int i) {
            return centre + axes[0] * (i & 1 ? half.x : -half.x) + axes[1] * (i & 2 ? half.y : -half.y) +
                   axes[2] * (i & 4 ? half.z : -half.z);
        };
        static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
        for (const auto& f : kFaces) {
            Quad(corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3]), centre);
        }
    }

    void Cylinder(const Vector3& centre, float rx, float rz, float height, int axis, int segments) {
        float h = height * 0.5f;
        Lathe(centre, rx, rz, axis, {{0, -h}, {1, -h}, {1, h}, {0, h}}, segments);
    }

    // A sphere (stretch 0) or a capsule whose halves sit `stretch` above and below the centre.
    void Sphere(const Vector3& centre, const Vector3& radii, float stretch, int segments) {
        int rings = std::max(2, segments / 2) & ~1;
        std::vector<std::pair<float, float>> profile;
        for (int k = 0; k <= rings; ++k) {
            float a = Mathf::Pi * float(k) / float(rings);
            float y = -std::cos(a) * radii.y;
            if (k * 2 == rings) {
                profile.emplace_back(1.0f, -stretch);
                if (stretch > 0) {
                    profile.emplace_back(1.0f, stretch);
                }
                continue;
            }
            // Exactly zero at the poles so that their triangles share one point.
            float r = k == 0 || k == rings ? 0.0f : std::sin(a);
            profile.emplace_back(r, y + (k * 2 < rings ? -stretch : stretch));
        }
        Lathe(centre, radii.x, radii.z, 1, profile, segments);
    }

private:
    MeshData& data_;
};

void BuildCabin(MeshBuilder& b, const Vector3& s) {
    b.BeginSubmesh();
    // Body with chamfered roof edges: an octagonal prism along Z, bevel a fifth of the smaller side.
    float hx = s.x * 0.5f, hy = s.y * 0.5f, hz = s.z * 0.5f;
    float bevel = std::min(s.x, s.y) * 0.2f;
    std::vector<std::pair<float, float>> outline = {{-hx, -hy},       {hx, -hy},         {hx, hy - bevel},
                                                    {hx - bevel, hy}, {-hx + bevel, hy}, {-hx, hy - bevel}};
    Vector3 centre = Vector3::Zero();
    for (size_t i = 0; i < outline.size(); ++i) {
        auto [x0, y0] = outline[i];
        auto [x1, y1] = outline[(i + 1) % outline.size()];
        b.Quad({x0, y0, -hz}, {x1, y1, -hz}, {x1, y1, hz}, {x0, y0, hz}, centre);
    }
    for (float z : {-hz, hz}) {
        for (size_t i = 1; i + 1 < outline.size(); ++i) {
            b.Triangle({outline[0].first, outline[0].second, z}, {outline[i].first, outline[i].second, z},
                       {outline[i + 1].first, outline[i + 1].second, z}, centre);
        }
    }
    b.EndSubmesh();
    b.BeginSubmesh();
    // Windows: thin panels just proud of the front, back and both sides, in the upper half.
    float wy0 = hy * 0.05f, wy1 = hy - bevel * 1.2f, t = 0.01f;
    float wyc = (wy0 + wy1) * 0.5f, wh = wy1 - wy0;
    b.Box({0, wyc, -hz - t}, {s.x * 0.8f, wh, t});
    b.Box({0, wyc, hz + t}, {s.x * 0.8f, wh, t});
    b.Box({-hx - t, wyc, 0}, {t, wh, s.z * 0.8f});
    b.Box({hx + t, wyc, 0}, {t, wh, s.z * 0.8f});
    b.EndSubmesh();
}

void BuildTrafficLight(MeshBuilder& b, const Vector3& s, int segments) {
    b.BeginSubmesh();
    b.Box(Vector3::Zero(), s);
    b.EndSubmesh();
    // Visors over the lamps, then the red, amber and green lamps from the top, all on the -Z face.
    float lampR = std::min(s.x, s.y / 3.0f) * 0.35f;
    float depth = s.z * 0.5f;
    b.BeginSubmesh();
    for (int i = 0; i < 3; ++i) {
        float y = s.y / 3.0f * float(1 - i);
        b.Box({0, y + lampR * 1.1f, -depth - lampR * 0.4f}, {lampR * 2.4f, lampR * 0.12f, lampR * 0.8f});
    }
    b.EndSubmesh();
    for (int i = 0; i < 3; ++i) {
        b.BeginSubmesh();
        float y = s.y / 3.0f * float(1 - i);
        Vector3 c{0, y, -depth - 0.01f};
        for (int k = 0; k < segments; ++k) {
            float a0 = 2.0f * Mathf::Pi * float(k) / float(segments);
            float a1 = 2.0f * Mathf::Pi * float(k + 1) / float(segments);
            b.Triangle(c, c + Vector3{std::cos(a0), std::sin(a0), 0} * lampR,
                       c + Vector3{std::cos(a1), std::sin(a1), 0} * lampR, c + Vector3{0, 0, 1});
        }
        b.EndSubmesh();
    }
}

void BuildPrism(MeshBuilder& b, const Vector3& s) {
    float hx = s.x / 2, hy = s.y / 2, hz = s.z / 2;
    Vector3 inside{0, -hy / 3, 0};
    auto at = [&](int corner, float z) {
        return corner == 0 ? Vector3{-hx, -hy, z} : corner == 1 ? Vector3{hx, -hy, z} : Vector3{0, hy, z};
    };
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        b.Quad(at(i, -hz), at(j, -hz), at(j, hz), at(i, hz), inside);
    }
    for (float z : {-hz, hz}) {
        b.Triangle(at(0, z), at(1, z), at(2, z), inside);
    }
}

// Each corner of the box is cut back along its three edges by the chamfer; a corner's point on the
// face across `axis` lies on that face, the chamfer in from its other two edges.
void BuildBevelBox(MeshBuilder& b, const Vector3& s) {
    const float c = std::min(std::min({s.x, s.y, s.z}) * 0.25f, 0.05f);
    const Vector3 h = s * 0.5f;
    auto point = [&](int corner, int axis) {
        Vector3 p;
        for (int i = 0; i < 3; ++i) {
            float sign = corner & (1 << i) ? 1.0f : -1.0f;
            p[i] = sign * (i == axis ? h[i] : h[i] - c);
        }
        return p;
    };
    const Vector3 inside = Vector3::Zero();
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            int base = side << axis;
            b.Quad(point(base, axis), point(base | 1 << u, axis), point(base | 1 << u | 1 << v, axis),
                   point(base | 1 << v, axis), inside);
        }
        // The four edges along this axis: the strip between the faces across u and across v.
        for (int corner = 0; corner < 8; ++corner) {
            if (corner & 1 << axis) {
                continue;
            }
            int far = corner | 1 << axis;
            b.Quad(point(corner, u), point(far, u), point(far, v), point(corner, v), inside);
        }
    }
    for (int corner = 0; corner < 8; ++corner) {
        b.Triangle(point(corner, 0), point(corner, 1), point(corner, 2), inside);
    }
}

// A tyre on the Y axis: a carcass with two rows of tread lugs, staggered, round it; then the rim
// and the hub standing a little proud of its sides.
void BuildTyre(MeshBuilder& b, const Vector3& s, int segments) {
    const float r = std::min(s.x, s.z) / 2, depth = r * 0.08f, groove = r - depth;
    b.BeginSubmesh();
    b.Cylinder(Vector3::Zero(), groove, groove, s.y, 1, segments * 2);
    const float arc = 2.0f * Mathf::Pi * groove / float(segments);
    const Vector3 lug{depth * 0.55f, s.y * 0.21f, arc * 0.28f};
    for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < segments; ++k) {
            float a = 2.0f * Mathf::Pi * (float(k) + 0.5f * float(row)) / float(segments);
            Vector3 radial{std::cos(a), 0, std::sin(a)}, along{-std::sin(a), 0, std::cos(a)};
            const Vector3 axes[3] = {radial, Vector3::Up(), along};
            // Sunk a little into the carcass, so that no gap shows under a lug.
            Vector3 centre = Vector3::Up() * (s.y * (row == 0 ? -0.25f : 0.25f)) + radial * (r - lug.x);
            b.OrientedBox(centre, lug, axes);
        }
    }
    b.EndSubmesh();
    b.BeginSubmesh();
    b.Cylinder(Vector3::Zero(), r * 0.62f, r * 0.62f, s.y * 1.02f, 1, segments);
    b.Cylinder(Vector3::Zero(), r * 0.22f, r * 0.22f, s.y * 1.1f, 1, std::max(6, segments / 2));
    b.EndSubmesh();
}

// Diagonal bands of equal width round the four sides, the band's slot alternating; a whole even
// number of bands goes round, so they meet at the last corner as at the others. Band edges are
// worked out the same way wherever two pieces share them, so that the surface stays closed.
void BuildStripes(MeshBuilder& b, const Vector3& s) {
    const double h = s.y, around = 2.0 * (double(s.x) + s.z);
    const double target = std::min(0.12, std::max(0.0, h / 3.0));
    const int pairs = std::max(1, int(std::lround(around / std::max(2.0 * target, 1e-3))));
    const double width = around / (2.0 * pairs);
    const float hx = s.x / 2, hy = s.y / 2, hz = s.z / 2;
    struct Face {
        Vector3 origin, along;
        double start, length;
    };
    const Face faces[4] = {{{-hx, 0, -hz}, Vector3::Right(), 0.0, s.x},
                           {{hx, 0, -hz}, Vector3::Forward(), s.x, s.z},
                           {{hx, 0, hz}, Vector3::Left(), double(s.x) + s.z, s.x},
                           {{-hx, 0, hz}, Vector3::Back(), 2.0 * s.x + s.z, s.z}};
    // A face point from the distance along it and the height above the bottom.
    auto at = [&](const Face& f, double q, double v) {
        Vector3 p = f.origin + f.along * float(q);
        p.y = float(v) - hy;
        return p;
    };
    // On a face's bottom (v 0) or top (v h) edge, where the band edge `edge` (in band widths) crosses.
    auto crossAlong = [&](const Face& f, int edge, double v) { return edge * width - f.start - v; };
    // On its left (q 0) or right (q length) edge: the height of the crossing. The perimeter's last
    // corner is its first, one whole turn of bands on.
    auto crossUp = [&](const Face& f, int edge, bool right) {
        double p = right ? f.start + f.length : f.start;
        if (right && &f == &faces[3]) {
            return (edge - 2 * pairs) * width;
        }
        return edge * width - p;
    };
    const Vector3 inside = Vector3::Zero();
    for (int slot = 0; slot < 2; ++slot) {
        b.BeginSubmesh();
        for (const Face& f : faces) {
            int first = int(std::floor(f.start / width)),
                last = int(std::ceil((f.start + f.length + h) / width));
            for (int band = first; band < last; ++band) {
                if (((band % 2) + 2) % 2 != slot) {
                    continue;
                }
                // Round the face's rectangle: bottom, right, top, left, keeping what lies in the band.
                const int lo = band, hi = band + 1;
                auto in = [&](double q, double v) {
                    double t = (f.start + q + v) / width;
                    return t >= lo - 1e-9 && t <= hi + 1e-9;
                };
                std::vector<Vector3> pts;
                auto corner = [&](double q, double v) {
                    if (in(q, v)) {
                        pts.push_back(at(f, q, v));
                    }
                };
                auto along = [&](double v, bool rising) {
                    for (int e : rising ? std::array{lo, hi} : std::array{hi, lo}) {
                        double q = crossAlong(f, e, v);
                        if (q > 1e-9 && q < f.length - 1e-9) {
                            pts.push_back(at(f, q, v));
                        }
                    }
                };
                auto up = [&](bool right, bool rising) {
                    for (int e : rising ? std::array{lo, hi} : std::array{hi, lo}) {
                        double v = crossUp(f, e, right);
                        if (v > 1e-9 && v < h - 1e-9) {
                            pts.push_back(at(f, right ? f.length : 0.0, v));
                        }
                    }
                };
                corner(0, 0);
                along(0, true);
                corner(f.length, 0);
                up(true, true);
                corner(f.length, h);
                along(h, false);
                corner(0, h);
                up(false, false);
                if (pts.size() >= 3) {
                    b.Polygon(pts, inside);
                }
            }
        }
        if (slot == 0) {
            // The bottom and the top: every corner and band crossing round the edge, in order.
            for (double v : {0.0, h}) {
                std::vector<Vector3> rim;
                for (const Face& f : faces) {
                    rim.push_back(at(f, 0, v));
                    int first = int(std::floor((f.start + v) / width)),
                        last = int(std::ceil((f.start + f.length + v) / width));
                    for (int e = first; e <= last; ++e) {
                        double q = crossAlong(f, e, v);
                        if (q > 1e-9 && q < f.length - 1e-9) {
                            rim.push_back(at(f, q, v));
                        }
                    }
                }
                for (size_t i = 0; i < rim.size(); ++i) {
                    b.Triangle(Vector3{0, float(v) - hy, 0}, rim[i], rim[(i + 1) % rim.size()], inside);
                }
            }
        }
        b.EndSubmesh();
    }
}

// A trunk a quarter of the height under two cones, or under a round crown; standing on the
// bottom of the size.
void BuildTree(MeshBuilder& b, const Vector3& s, bool conifer, int segments) {
    const float base = -s.y / 2, rx = s.x / 2, rz = s.z / 2;
    const float trunk = s.y * (conifer ? 0.25f : 0.45f);
    b.BeginSubmesh();
    b.Cylinder({0, base + trunk / 2, 0}, rx * 0.12f, rz * 0.12f, trunk, 1, 6);
    b.EndSubmesh();
    b.BeginSubmesh();
    if (conifer) {
        b.Lathe({0, base, 0}, rx, rz, 1, {{0, s.y * 0.2f}, {1, s.y * 0.2f}, {0, s.y * 0.75f}}, segments);
        b.Lathe({0, base, 0}, rx * 0.72f, rz * 0.72f, 1, {{0, s.y * 0.5f}, {1, s.y * 0.5f}, {0, s.y}},
                segments);
    } else {
        b.Sphere({0, base + s.y * 0.62f, 0}, {rx, s.y * 0.38f, rz}, 0, segments);
    }
    b.EndSubmesh();
}

} // namespace

int SubmeshCount(MeshShape shape) {
    switch (shape) {
    case MeshShape::Wheel:
    case MeshShape::Cabin:
    case MeshShape::Tyre:
    case MeshShape::Stripes:
    case MeshShape::Conifer:
    case MeshShape::Broadleaf:
        return 2;
    case MeshShape::TrafficLight:
        return 5;
    default:
        return 1;
    }
}

MeshData BuildMesh(MeshShape shape, const Vector3& sizeIn, int segments) {
    Vector3 s{std::max(sizeIn.x, 1e-4f), std::max(sizeIn.y, 1e-4f), std::max(sizeIn.z, 1e-4f)};
    segments = std::clamp(segments, 3, 64);
    MeshData data;
    MeshBuilder b(data);
    Vector3 o = Vector3::Zero();
    switch (shape) {
    case MeshShape::Box:
        b.BeginSubmesh();
        b.Box(o, s);
        b.EndSubmesh();
        break;
    case MeshShape::Plane:
        b.BeginSubmesh();
        b.Quad({-s.x / 2, 0, -s.z / 2}, {s.x / 2, 0, -s.z / 2}, {s.x / 2, 0, s.z / 2}, {-s.x / 2, 0, s.z / 2},
               {0, -1, 0});
        b.EndSubmesh();
        break;
    case MeshShape::Cylinder:
        b.BeginSubmesh();
        b.Cylinder(o, s.x / 2, s.z / 2, s.y, 1, segments);
        b.EndSubmesh();
        break;
    case MeshShape::Cone:
        b.BeginSubmesh();
        b.Lathe(o, s.x / 2, s.z / 2, 1, {{0, -s.y / 2}, {1, -s.y / 2}, {0, s.y / 2}}, segments);
        b.EndSubmesh();
        break;
    case MeshShape::Sphere:
        b.BeginSubmesh();
        b.Sphere(o, s * 0.5f, 0, segments);
        b.EndSubmesh();
        break;
    case MeshShape::Capsule: {
        float r = std::min(s.x, s.z) / 2;
        float stretch = std::max(0.0f, s.y / 2 - r);
        b.BeginSubmesh();
        b.Sphere(o, {s.x / 2, std::min(r, s.y / 2), s.z / 2}, stretch, segments);
        b.EndSubmesh();
        break;
    }
    case MeshShape::Wheel:
        // Tyre, then the rim standing a little proud of it on both sides.
        b.BeginSubmesh();
        b.Cylinder(o, s.y / 2, s.z / 2, s.x, 0, segments);
        b.EndSubmesh();
        b.BeginSubmesh();
        b.Cylinder(o, s.y * 0.32f, s.z * 0.32f, s.x * 1.06f, 0, segments);
        b.EndSubmesh();
        break;
    case MeshShape::Cabin:
        BuildCabin(b, s);
        break;
    case MeshShape::TrafficLight:
        BuildTrafficLight(b, s, segments);
        break;
    case MeshShape::Prism:
        b.BeginSubmesh();
        BuildPrism(b, s);
        b.EndSubmesh();
        break;
    case MeshShape::BevelBox:
        b.BeginSubmesh();
        BuildBevelBox(b, s);
        b.EndSubmesh();
        break;
    case MeshShape::Tyre:
        BuildTyre(b, s, segments);
        break;
    case MeshShape::Stripes:
        BuildStripes(b, s);
        break;
    case MeshShape::Conifer:
    case MeshShape::Broadleaf:
        BuildTree(b, s, shape == MeshShape::Conifer, segments);
        break;
    }
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const Vector3& v : data.vertices) {
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], v[i]);
            hi[i] = std::max(hi[i], v[i]);
        }
    }
    data.boundsMin = lo;
    data.boundsMax = hi;
    return data;
}

} // namespace kivrana
