/*
 * Fills a G-buffer of linear depth, packed view-space normal and packed albedo from the enabled
 * object meshes a camera sees, and reads lit colours back from it per pixel. rasterize walks the
 * scene's roots, hands each enabled surface whose viewport mask meets the camera's to a Rasterizer
 * with a look from LookCache, then fills the set-up triangles in row bands through forEachRowBand.
 * The Rasterizer projects vertices to clip space, clips them against the near plane and a guard
 * band, and turns them into fixed-point triangles that fill() tests with edge functions.
 * GBuffer::reset sizes and clears the buffers; collectLights turns enabled LightWorld nodes into
 * view-space directions and scaled colours of the GBuffer::Light kind, which readLit applies as
 * Lambert terms over a 0.2 ambient.
 */
#include "SoftwareRenderer.h"

#include "ImageData.h"
#include "MeshFile.h"
#include "SceneGraph.h"
#include "Workers.h"

#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneObject.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <cmath>
#include <map>
#include <new>
#include <string>

namespace Korvane::detail {

namespace {

// The depth reset gives every pixel, so the first triangle drawn at a pixel always passes the
// depth test.
constexpr float Infinity = std::numeric_limits<float>::infinity();
// Triangles are clipped to this many half-viewports around the view, so that fixed-point
// screen coordinates stay far from overflowing.
constexpr float GuardBand = 32.0f;
// Screen coordinates carry four bits below the pixel.
constexpr int SubPixelBits = 4;
// Sixteen units per pixel: a screen x of 100.5 pixels becomes 1608.
constexpr float SubPixelScale = float(1 << SubPixelBits);

// Clamps each of the four channels to [0, 1] and rounds it to 8 bits, channel c in bits 8c to
// 8c+7; 0.5 gives 0.5 * 255 + 0.5 = 128.
uint32_t packUnorm(const float v[4])
{
    uint32_t packed = 0;
    for (int c = 0; c < 4; ++c)
        packed |= uint32_t(std::clamp(v[c], 0.0f, 1.0f) * 255.0f + 0.5f) << (8 * c);
    return packed;
}

// Reads the bytes in packUnorm's order, channel 0 from the lowest, each looked up in Unorm8.value.
void unpackUnorm(uint32_t packed, float v[4])
{
    for (int c = 0; c < 4; ++c)
        v[c] = Unorm8.value[(packed >> (8 * c)) & 0xffu];
}

// A vertex after the projection: clip position and what is interpolated across the triangle.
struct ClipVertex
{
    // x, y, z, w after the projection, before the divide by w.
    float clip[4];
    // View-space normal, texture coordinates, linear depth.
    float attr[6];
};

// Blends the clip position and all six attributes, t = 0 giving a and t = 1 giving b; done before
// the divide by w, so the attributes stay right under perspective.
ClipVertex lerp(const ClipVertex &a, const ClipVertex &b, float t)
{
    ClipVertex r;
    for (int i = 0; i < 4; ++i)
        r.clip[i] = a.clip[i] + (b.clip[i] - a.clip[i]) * t;
    for (int i = 0; i < 6; ++i)
        r.attr[i] = a.attr[i] + (b.attr[i] - a.attr[i]) * t;
    return r;
}

// The planes a clip position must stay in front of: the near plane and the guard band.
float planeDistance(const ClipVertex &v, int plane)
{
    // Plane 0 keeps z >= -w; planes 1 to 4 keep x and y within GuardBand * w, 32 times the view's
    // range; there is no far plane, and parts beyond the sides but inside the band are dropped by
    // the pixel rectangle clamp in addTriangle.
    const float *c = v.clip;
    switch (plane) {
    case 0:
        return c[2] + c[3];
    case 1:
        return GuardBand * c[3] - c[0];
    case 2:
        return GuardBand * c[3] + c[0];
    case 3:
        return GuardBand * c[3] - c[1];
    default:
        return GuardBand * c[3] + c[1];
    }
}
// Five planes, each cut adding at most one vertex, so a clipped triangle has at most 8 corners,
// within the 9 the clipper holds.
constexpr int NumPlanes = 5;

// A distance of exactly 0 counts as inside, so a vertex on a plane needs no clipping.
bool insideAll(const ClipVertex &v)
{
    for (int plane = 0; plane < NumPlanes; ++plane)
        if (planeDistance(v, plane) < 0.0f)
            return false;
    return true;
}

// The albedo of one surface: a colour times an optional texture sampled at the nearest texel.
struct SurfaceLook
{
    // Opaque white, which is also the look every surface gets in white mode.
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    Ptr<Image> texture; // RGBA8, row 0 at the top (v = 1)
};

// A triangle ready to fill: fixed-point screen corners (counter-clockwise), 1 / w and the
// attributes divided by w at each corner, its pixel rectangle and its look.
struct Triangle
{
    // Corners in sub-pixel units, 16 to a pixel.
    int64_t x[3], y[3];
    float w[3];
    float attr[3][6];
    // The reciprocal of twice the triangle's area in sub-pixel units squared, so an edge value
    // times it is a barycentric weight.
    float inv_area;
    // Pixel bounds, clamped to the buffer.
    int min_x, max_x, min_y, max_y;
    const SurfaceLook *look;
    uint32_t color;
    bool flat;
    uint32_t flat_normal;
};

// Collects triangles from any number of addSurface calls, then fill() draws them; it keeps
// references to the projection and the G-buffer and pointers to the looks, so all of these must
// outlive the last fill.
class Rasterizer
{
public:
    Rasterizer(const Math::mat4 &projection, GBuffer &gbuffer)
        : projection_(projection)
        , gbuffer_(gbuffer)
    {
    }

    // Sets up the triangles of one surface of a node whose modelview (camera * world) is `mv`;
    // fill() draws them.
    void addSurface(const MeshSurface &surface, const Math::dmat4 &mv, const SurfaceLook &look)
    {
        // Kept as a pointer in every triangle, so the look must stay where it is until fill.
        look_ = &look;
        color_ = packUnorm(look.color);
        // A mirroring transform turns the winding round.
        mirrored_ = Math::determinant(mv) < 0.0;
        // vertices_ is reused for each surface; the surface's indices refer into it.
        transformVertices(surface, mv);
        // A trailing one or two indices that make no whole triangle are skipped.
        for (size_t i = 0; i + 2 < surface.indices.size(); i += 3) {
            const ClipVertex *tri[3] = {&vertices_[surface.indices[i]], &vertices_[surface.indices[i + 1]],
                                        &vertices_[surface.indices[i + 2]]};
            // Triangles wholly inside skip clipping; the others may clip away to nothing.
            if (insideAll(*tri[0]) && insideAll(*tri[1]) && insideAll(*tri[2]))
                addTriangle(*tri[0], *tri[1], *tri[2]);
            else
                addClipped(tri);
        }
    }

    // Fills the rows from `first_row` to `last_row` with every triangle set up so far; bands of
    // rows may be filled at the same time.
    void fill(int first_row, int last_row) const
    {
        // Only reads the triangle list and writes the pixels of rows in the band, so bands of
        // different rows touch different pixels.
        for (const Triangle &t : triangles_)
            if (t.max_y >= first_row && t.min_y <= last_row)
                fillTriangle(t, std::max(t.min_y, first_row), std::min(t.max_y, last_row));
    }

private:
    void transformVertices(const MeshSurface &surface, const Math::dmat4 &mv)
    {
        // The first 12 elements of mv as columns: m[0..2] is the first column and m[9..11] the
        // translation.
        float m[12];
        for (int i = 0; i < 12; ++i)
            m[i] = float(mv.m[i]);
        // Normals go through the inverse transpose, so scaled nodes keep them perpendicular.
        const Math::dmat4 inv = Math::inverse(mv);
        float n[9];
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                n[row * 3 + column] = float(inv.get(column, row));
        // The projection is read the same column-wise way, with w = 1 for the point.
        const float *p = projection_.m;
        const int count = surface.getNumVertices();
        vertices_.resize(size_t(count));
        for (int v = 0; v < count; ++v) {
            const float *pos = &surface.positions[size_t(v) * 3];
            const float x = m[0] * pos[0] + m[3] * pos[1] + m[6] * pos[2] + m[9];
            const float y = m[1] * pos[0] + m[4] * pos[1] + m[7] * pos[2] + m[10];
            const float z = m[2] * pos[0] + m[5] * pos[1] + m[8] * pos[2] + m[11];
            ClipVertex &out = vertices_[size_t(v)];
            for (int row = 0; row < 4; ++row)
                out.clip[row] = p[row] * x + p[4 + row] * y + p[8 + row] * z + p[12 + row];
            const float *normal = &surface.normals[size_t(v) * 3];
            float nx = n[0] * normal[0] + n[1] * normal[1] + n[2] * normal[2];
            float ny = n[3] * normal[0] + n[4] * normal[1] + n[5] * normal[2];
            float nz = n[6] * normal[0] + n[7] * normal[1] + n[8] * normal[2];
            // A zero-length normal stays zero instead of being divided by zero.
            const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
            if (length > 0.0f) {
                nx /= length;
                ny /= length;
                nz /= length;
            }
            out.attr[0] = nx;
            out.attr[1] = ny;
            out.attr[2] = nz;
            out.attr[3] = surface.uvs[size_t(v) * 2];
            out.attr[4] = surface.uvs[size_t(v) * 2 + 1];
            // The camera looks along -Z, so -z is the positive distance along the view axis; this
            // is the depth the buffer stores.
            out.attr[5] = -z;
        }
    }

    // Sutherland-Hodgman against the near plane and the guard band, then a fan.
    void addClipped(const ClipVertex *const tri[3])
    {
        // Ping-pong buffers: each plane reads from one and writes into the other.
        ClipVertex a[9], b[9];
        int count = 3;
        for (int i = 0; i < 3; ++i)
            a[i] = *tri[i];
        ClipVertex *in = a, *out = b;
        // Stops early once every vertex is clipped away.
        for (int plane = 0; plane < NumPlanes && count > 0; ++plane) {
            int produced = 0;
            for (int i = 0; i < count; ++i) {
                const ClipVertex &cur = in[i];
                const ClipVertex &next = in[(i + 1) % count];
                const float dc = planeDistance(cur, plane);
                const float dn = planeDistance(next, plane);
                // A vertex on the inner side is kept; when an edge crosses the plane, the crossing
                // point goes in too at t = dc / (dc - dn). For dc = 2 and dn = -1, t = 2/3, where
                // the distance is 0. The signs differ, so dc - dn is never zero.
                if (dc >= 0.0f)
                    out[produced++] = cur;
                if ((dc >= 0.0f) != (dn >= 0.0f))
                    out[produced++] = lerp(cur, next, dc / (dc - dn));
            }
            count = produced;
            std::swap(in, out);
        }
        // After the last swap `in` holds the result; fewer than three corners make no triangle.
        for (int i = 1; i + 1 < count; ++i)
            addTriangle(in[0], in[i], in[i + 1]);
    }

    void addTriangle(const ClipVertex &v0, const ClipVertex &v1, const ClipVertex &v2)
    {
        const ClipVertex *v[3] = {&v0, &v1, &v2};
        float iw[3];
        int64_t sx[3], sy[3];
        // Half the buffer in sub-pixel units, so NDC -1..1 maps to 0..width*16; for width 640,
        // half_w is 5120 and NDC x = 0 lands at 5120, pixel 320.
        const float half_w = float(gbuffer_.width) * 0.5f * SubPixelScale;
        const float half_h = float(gbuffer_.height) * 0.5f * SubPixelScale;
        for (int i = 0; i < 3; ++i) {
            // Plane 0 alone does not keep w above zero; a corner with w <= 0 or NaN drops the
            // whole triangle.
            if (!(v[i]->clip[3] > 0.0f))
                return;
            iw[i] = 1.0f / v[i]->clip[3];
            sx[i] = std::llrint((v[i]->clip[0] * iw[i] + 1.0f) * half_w);
            sy[i] = std::llrint((v[i]->clip[1] * iw[i] + 1.0f) * half_h);
        }
        // Twice the signed area; corners (0,0), (16,0), (0,16) give 256.
        int64_t area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sy[1] - sy[0]) * (sx[2] - sx[0]);
        // Counter-clockwise (y up) is the front, unless the transform mirrors.
        if (area == 0 || ((area > 0) == mirrored_))
            return;
        int order[3] = {0, 1, 2};
        // Only mirrored triangles reach here with a negative area; swapping two corners makes
        // every kept triangle counter-clockwise for the edge functions.
        if (area < 0) {
            std::swap(order[1], order[2]);
            area = -area;
        }
        Triangle t;
        for (int i = 0; i < 3; ++i) {
            t.x[i] = sx[order[i]];
            t.y[i] = sy[order[i]];
            t.w[i] = iw[order[i]];
            // Attributes are stored times 1/w, and fill divides by the interpolated 1/w, so they
            // interpolate right under perspective.
            for (int a = 0; a < 6; ++a)
                t.attr[i][a] = v[order[i]]->attr[a] * t.w[i];
        }
        // Dividing by 16 turns sub-pixel units into pixels: x from 1608 to 3300 gives columns 100
        // to 206.
        const int64_t s = 1 << SubPixelBits;
        t.min_x = int(std::max<int64_t>(0, std::min({t.x[0], t.x[1], t.x[2]}) / s));
        t.max_x = int(std::min<int64_t>(gbuffer_.width - 1, std::max({t.x[0], t.x[1], t.x[2]}) / s));
        t.min_y = int(std::max<int64_t>(0, std::min({t.y[0], t.y[1], t.y[2]}) / s));
        t.max_y = int(std::min<int64_t>(gbuffer_.height - 1, std::max({t.y[0], t.y[1], t.y[2]}) / s));
        // Wholly outside the buffer once clamped.
        if (t.min_x > t.max_x || t.min_y > t.max_y)
            return;
        t.inv_area = 1.0f / float(area);
        t.look = look_;
        t.color = color_;
        // A flat, untextured triangle has one normal and one albedo: pack them once.
        const float(&a)[3][6] = t.attr;
        const float *w = t.w;
        // Cross-multiplies instead of dividing by w; the comparison is exact, so normals that
        // differ only by rounding take the shaded path.
        t.flat = !look_->texture && a[0][0] * w[1] == a[1][0] * w[0] && a[0][1] * w[1] == a[1][1] * w[0] &&
                 a[0][2] * w[1] == a[1][2] * w[0] && a[0][0] * w[2] == a[2][0] * w[0] &&
                 a[0][1] * w[2] == a[2][1] * w[0] && a[0][2] * w[2] == a[2][2] * w[0];
        if (t.flat) {
            // Undoes the 1/w at corner 0 and maps each component from [-1, 1] to [0, 1].
            const float n[4] = {a[0][0] / w[0] * 0.5f + 0.5f, a[0][1] / w[0] * 0.5f + 0.5f,
                                a[0][2] / w[0] * 0.5f + 0.5f, 1.0f};
            t.flat_normal = packUnorm(n);
        }
        triangles_.push_back(t);
    }

    void fillTriangle(const Triangle &t, int min_y, int max_y) const
    {
        // Edge i runs from vertex i+1 to i+2 and is positive inside. Edges that are not top or
        // left lose one unit, so a pixel centre on a shared edge is drawn once.
        const int64_t s = 1 << SubPixelBits;
        int64_t ex[3], ey[3], row[3];
        // The centre of the first pixel in sub-pixel units: pixel 100 is at 1608.
        const int64_t px = int64_t(t.min_x) * s + s / 2;
        const int64_t py = int64_t(min_y) * s + s / 2;
        for (int i = 0; i < 3; ++i) {
            const int a = (i + 1) % 3, b = (i + 2) % 3;
            const int64_t dx = t.x[b] - t.x[a], dy = t.y[b] - t.y[a];
            const bool top_left = dy < 0 || (dy == 0 && dx < 0);
            // One pixel to the right changes the edge value by -dy * 16; one row up by dx * 16.
            ex[i] = -dy * s; // step along x
            ey[i] = dx * s;  // step along y
            // The edge value at the first pixel centre; the -1 on edges that are not top or left
            // makes a centre lying exactly on them fail the >= 0 test.
            row[i] = dx * (py - t.y[a]) - dy * (px - t.x[a]) - (top_left ? 0 : 1);
        }
        const float *w = t.w;
        for (int py_i = min_y; py_i <= max_y; ++py_i) {
            int64_t e0 = row[0], e1 = row[1], e2 = row[2];
            const size_t line = size_t(py_i) * size_t(gbuffer_.width);
            for (int px_i = t.min_x; px_i <= t.max_x; ++px_i) {
                // The OR of the three is negative when any one is, so one test covers all edges.
                if ((e0 | e1 | e2) >= 0) {
                    // Edge i lies opposite vertex i, so its value weights vertex i.
                    const float b0 = float(e0) * t.inv_area, b1 = float(e1) * t.inv_area;
                    const float b2 = 1.0f - b0 - b1;
                    // The reciprocal of the interpolated 1/w; multiplying the stored attributes by
                    // it gives their values at the pixel.
                    const float inv_q = 1.0f / (b0 * w[0] + b1 * w[1] + b2 * w[2]);
                    const float depth = (b0 * t.attr[0][5] + b1 * t.attr[1][5] + b2 * t.attr[2][5]) * inv_q;
                    const size_t index = line + size_t(px_i);
                    // Smaller is nearer; an equal depth keeps what was drawn first.
                    if (depth < gbuffer_.depth[index]) {
                        gbuffer_.depth[index] = depth;
                        if (t.flat) {
                            gbuffer_.normal[index] = t.flat_normal;
                            // An alpha of 0xff marks the pixel as covered.
                            gbuffer_.albedo[index] = t.color | 0xff000000u;
                        } else {
                            shade(t, index, b0 * inv_q, b1 * inv_q, b2 * inv_q);
                        }
                    }
                }
                e0 += ex[0];
                e1 += ex[1];
                e2 += ex[2];
            }
            row[0] += ey[0];
            row[1] += ey[1];
            row[2] += ey[2];
        }
    }

    // p0 to p2 are the pixel's perspective-correct weights; the blended normal is mapped to [0, 1]
    // and packed as is, with alpha 1.
    void shade(const Triangle &t, size_t index, float p0, float p1, float p2) const
    {
        const float(&attr)[3][6] = t.attr;
        float n[4];
        for (int c = 0; c < 3; ++c)
            n[c] = (p0 * attr[0][c] + p1 * attr[1][c] + p2 * attr[2][c]) * 0.5f + 0.5f;
        n[3] = 1.0f;
        gbuffer_.normal[index] = packUnorm(n);
        uint32_t albedo = t.color;
        if (const Image *texture = t.look->texture.raw()) {
            const int tw = texture->getWidth(), th = texture->getHeight();
            const float u = p0 * attr[0][3] + p1 * attr[1][3] + p2 * attr[2][3];
            const float v = p0 * attr[0][4] + p1 * attr[1][4] + p2 * attr[2][4];
            // Nearest texel: u = 0.5 on a 64-wide texture picks column 32; the clamp keeps u = 1
            // and coordinates out of range on the edge texels.
            const int tx = std::clamp(int(std::floor(u * float(tw))), 0, tw - 1);
            // v is flipped because row 0 is at the top: v = 1 reads row 0.
            const int ty = std::clamp(int(std::floor((1.0f - v) * float(th))), 0, th - 1);
            uint32_t packed;
            // Four bytes per texel, rows one after another.
            std::memcpy(&packed, texture->getPixels() + (size_t(ty) * size_t(tw) + size_t(tx)) * 4, 4);
            float texel[4], color[4];
            unpackUnorm(packed, texel);
            for (int c = 0; c < 4; ++c)
                color[c] = texel[c] * t.look->color[c];
            albedo = packUnorm(color);
        }
        // Whatever the colour's alpha, a drawn pixel is covered.
        gbuffer_.albedo[index] = albedo | 0xff000000u;
    }

    const Math::mat4 &projection_;
    GBuffer &gbuffer_;
    // Overwritten for each surface.
    std::vector<ClipVertex> vertices_;
    // Grows over every surface added, until the Rasterizer goes.
    std::vector<Triangle> triangles_;
    const SurfaceLook *look_ = nullptr;
    uint32_t color_ = 0;
    bool mirrored_ = false;
};

// The look of a surface, from its material when it has one that loads, else its mesh colour.
class LookCache
{
public:
    // With `white` every surface gets the same opaque white look, with no texture.
    explicit LookCache(bool white)
        : white_(white)
    {
    }

    const SurfaceLook &get(const MeshSurface &mesh_surface, const SceneSurface &surface)
    {
        if (white_)
            return white_look_;
        // A surface with no material text takes its mesh colour.
        const char *path = surface.texts[Node::SURFACE_MATERIAL].get();
        if (*path) {
            auto found = materials_.find(path);
            // Each path is looked up once; a failed lookup is cached too, marked by its alpha
            // below 0.
            if (found == materials_.end())
                found = materials_.emplace(path, materialLook(path)).first;
            // A material counts when it has a texture or an alpha of 0 or more.
            if (found->second.texture || found->second.color[3] >= 0.0f)
                return found->second;
        }
        // Mesh-colour looks are not shared: each call adds one, so the pointers rasterize hands on
        // stay valid.
        colors_.emplace_back();
        SurfaceLook &look = colors_.back();
        look.color[0] = mesh_surface.color.x;
        look.color[1] = mesh_surface.color.y;
        look.color[2] = mesh_surface.color.z;
        look.color[3] = mesh_surface.color.w;
        return look;
    }

private:
    // A look with alpha below 0 stands for "no material".
    static SurfaceLook materialLook(const char *path)
    {
        SurfaceLook look;
        const Ptr<Material> material = Materials::findMaterialByGUID(guidOfPath(path));
        if (!material) {
            look.color[3] = -1.0f;
            return look;
        }
        const Math::vec4 color = material->getAlbedoColor();
        look.color[0] = color.x;
        look.color[1] = color.y;
        look.color[2] = color.z;
        look.color[3] = color.w;
        // Null when the material has no albedo image, leaving just the colour.
        look.texture = material->getAlbedoImage();
        return look;
    }

    bool white_;
    SurfaceLook white_look_;
    std::map<std::string, SurfaceLook> materials_;
    // A deque, so the looks handed out stay where they are.
    std::deque<SurfaceLook> colors_;
};

// A disabled node hides its whole subtree; a reference's possessed nodes come before the node's
// children.
template <typename Visit>
void visitEnabled(Node *node, const Visit &fn)
{
    if (!node->isEnabled())
        return;
    fn(node);
    if (node->getType() == Node::NODE_REFERENCE) {
        if (const Ptr<Node> possessed = static_cast<NodeReference *>(node)->getReference())
            visitEnabled(possessed.get(), fn);
    }
    for (int i = 0; i < node->getNumChildren(); ++i)
        visitEnabled(node->getChild(i).get(), fn);
}

} // namespace

void GBuffer::reset(int w, int h)
{
    // Multiplied as size_t so large buffers do not overflow int.
    const size_t count = size_t(w) * size_t(h);
    try {
        depth.resize(count);
        albedo.resize(count);
        // Read only where albedo says a pixel is covered, so it needs no clearing.
        normal.resize(count);
    } catch (const std::bad_alloc &) {
        // Buffers of two sizes would be read past their ends by the next render.
        *this = GBuffer();
        throw;
    }
    // Width and height change only once all three buffers have the new size.
    width = w;
    height = h;
    lights.clear();
    // Clears depth to Infinity and albedo to 0, uncovered, band by band, each band covering rows
    // first to last inclusive.
    forEachRowBand(h, [this, w](int first, int last) {
        const size_t begin = size_t(first) * size_t(w), end = size_t(last + 1) * size_t(w);
        std::fill(depth.begin() + std::ptrdiff_t(begin), depth.begin() + std::ptrdiff_t(end), Infinity);
        std::fill(albedo.begin() + std::ptrdiff_t(begin), albedo.begin() + std::ptrdiff_t(end), 0u);
    });
}

void GBuffer::readAlbedo(int i, float rgba[4]) const
{
    unpackUnorm(albedo[size_t(i)], rgba);
}

// Undoes shade's mapping of [-1, 1] to [0, 1].
void GBuffer::readNormal(int i, float n[3]) const
{
    float packed[4];
    unpackUnorm(normal[size_t(i)], packed);
    for (int c = 0; c < 3; ++c)
        n[c] = packed[c] * 2.0f - 1.0f;
}

float GBuffer::linearDepth(int i) const
{
    return covered(i) ? depth[size_t(i)] : 0.0f;
}

void GBuffer::readLit(int i, float rgb[3]) const
{
    float a[4], n[3];
    readAlbedo(i, a);
    readNormal(i, n);
    // A 0.2 ambient, plus for each light the clamped dot product of normal and direction times its
    // colour; white albedo facing a white light of intensity 1 gives 1.2, which stays unclamped
    // here.
    float light[3] = {0.2f, 0.2f, 0.2f};
    for (const Light &l : lights) {
        const float lambert =
            std::max(0.0f, n[0] * l.direction[0] + n[1] * l.direction[1] + n[2] * l.direction[2]);
        for (int c = 0; c < 3; ++c)
            light[c] += lambert * l.color[c];
    }
    for (int c = 0; c < 3; ++c)
        rgb[c] = a[c] * light[c];
}

uint32_t GBuffer::readLitRgba8(int i) const
{
    float rgba[4];
    readLit(i, rgba);
    // readLit fills three channels; alpha is set to 1 before packing, which also clamps the 1.2 of
    // the example to 255.
    rgba[3] = 1.0f;
    return packUnorm(rgba);
}

int GBuffer::sampleIndex(int x, int y, int picture_width, int picture_height) const
{
    // Maps picture pixels to buffer pixels: x = 1000 in a 1280-wide picture over a 640-wide buffer
    // gives 500; 64 bits keep the product from overflowing and max(..., 1) avoids a division by
    // zero.
    const int gx = picture_width == width ? x : int(int64_t(x) * width / std::max(picture_width, 1));
    const int gy = picture_height == height ? y : int(int64_t(y) * height / std::max(picture_height, 1));
    return std::clamp(gy, 0, height - 1) * width + std::clamp(gx, 0, width - 1);
}

void rasterize(const Camera &camera, const SceneDraw &scene, GBuffer &gbuffer)
{
    // An empty buffer draws nothing, which also keeps the aspect below from dividing by a zero
    // height.
    if (gbuffer.size() == 0)
        return;
    const Math::mat4 projection =
        camera.getAspectCorrectedProjection(float(gbuffer.width) / float(gbuffer.height));
    Rasterizer rasterizer(projection, gbuffer);
    LookCache looks(scene.white_albedo);
    for (const Ptr<Node> &root : scene.roots) {
        if (!root)
            continue;
        visitEnabled(root.get(), [&](Node *node) {
            // Returning here skips only this node; visitEnabled still visits its children.
            if (!ObjectMesh::convertible(node))
                return;
            const Mesh *mesh = SceneGraph::meshOf(*node);
            if (!mesh)
                return;
            const std::vector<MeshSurface> &mesh_surfaces = MeshFile::surfaces(*mesh);
            const std::vector<SceneSurface> &surfaces = SceneGraph::surfacesOf(*node);
            const Math::dmat4 mv = camera.getModelview() * node->getWorldTransform();
            // Only surfaces that both the mesh and the node have are drawn.
            const size_t count = std::min(mesh_surfaces.size(), surfaces.size());
            for (size_t i = 0; i < count; ++i) {
                const SceneSurface &surface = surfaces[i];
                // The same enabled and mask tests as the visibility step, but with no frustum,
                // distance or bound tests: clipping and the pixel rectangle leave out what is not
                // seen.
                if (surface.values[Node::SURFACE_ENABLED] == 0.0 ||
                    (uint32_t(surface.values[Node::SURFACE_VIEWPORT_MASK]) & camera.getViewportMask()) == 0)
                    continue;
                rasterizer.addSurface(mesh_surfaces[i], mv, looks.get(mesh_surfaces[i], surface));
            }
        });
    }
    // Every triangle is set up first, on this thread; only the filling runs in bands.
    forEachRowBand(gbuffer.height, [&rasterizer](int first, int last) { rasterizer.fill(first, last); });
}

// Appends to `lights` without clearing it.
void collectLights(const Camera &camera, const std::vector<Ptr<Node>> &roots, std::vector<GBuffer::Light> &lights)
{
    const Math::dmat4 &modelview = camera.getModelview();
    for (const Ptr<Node> &root : roots) {
        if (!root)
            continue;
        visitEnabled(root.get(), [&](Node *node) {
            if (node->getType() != Node::LIGHT_WORLD)
                return;
            const LightWorld *light = static_cast<const LightWorld *>(node);
            // The light's local Z axis in world space, turned into view space by the modelview's 3
            // x 3 part, without its translation, and normalized.
            const Math::dvec3 axis = node->getWorldTransform().getColumn3(2);
            const Math::dvec3 view = Math::normalize(Math::dvec3{
                modelview.get(0, 0) * axis.x + modelview.get(0, 1) * axis.y + modelview.get(0, 2) * axis.z,
                modelview.get(1, 0) * axis.x + modelview.get(1, 1) * axis.y + modelview.get(1, 2) * axis.z,
                modelview.get(2, 0) * axis.x + modelview.get(2, 1) * axis.y + modelview.get(2, 2) * axis.z});
            const Math::vec4 color = light->getColor();
            const float intensity = light->getIntensity();
            // The colour is scaled by the intensity; its alpha is dropped.
            lights.push_back({{float(view.x), float(view.y), float(view.z)},
                              {color.x * intensity, color.y * intensity, color.z * intensity}});
        });
    }
}

} // namespace Korvane::detail
