/*
 * Generates the primitive shapes in code and composes text models out of them. The make functions
 * fill a Builder, with lathe and disc adding the round parts, and makePrimitive picks one by name.
 * parseModel checks the parts of a JSON model and builds a primitive for each; append then bakes
 * the transforms into one mesh, grouped by material slot. The loader set by installMeshLoader ties
 * this together: a name yields a primitive, a model, a box in place of a broken model, or nullptr.
 */
#include "platform/scene/mesh_library.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/scene/json_value.h"

namespace fd {
namespace {

constexpr float kPi = 3.14159265358979f;
// Few segments keep the low-poly look and the draw cost small.
constexpr int kSegments = 12;
// Latitude bands of the sphere; the capsule gives half of them to each cap.
constexpr int kRings = 8;

class Builder {
  public:
    explicit Builder(std::string name) : mesh_(std::make_shared<MeshData>()) {
        mesh_->name = std::move(name);
    }
    // Keeps the three vertex arrays equally long, which append relies on. The returned index
    // counts everything added so far, so several surfaces can go into one Builder.
    uint32_t vertex(vec3 p, vec3 n, vec2 uv) {
        mesh_->positions.push_back(p);
        mesh_->normals.push_back(n);
        mesh_->uvs.push_back(uv);
        return static_cast<uint32_t>(mesh_->positions.size() - 1);
    }
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
    }
    // Two triangles a-b-c, a-c-d; corners counter-clockwise seen from the front.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // Leaves the Builder with a null mesh, so this has to be the last call on it.
    std::shared_ptr<MeshData> take() { return std::move(mesh_); }

  private:
    std::shared_ptr<MeshData> mesh_;
};

// Uses 24 vertices instead of 8 shared corners, because each corner needs a different flat normal
// and texture position on each of its three faces.
std::shared_ptr<MeshData> makeBox() {
    Builder b("box");
    // Each face: its normal and two in-plane axes u, v with u x v = normal.
    const vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (auto& f : faces) {
        vec3 n = f[0], u = f[1], v = f[2];
        // The face centre lies half a unit along the normal. For the +x face, i0 becomes (0.5, 0,
        // 0) - u/2 - v/2 = (0.5, -0.5, 0.5).
        vec3 c = n * 0.5f;
        uint32_t i0 = b.vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
        uint32_t i1 = b.vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
        uint32_t i2 = b.vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
        uint32_t i3 = b.vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
        // u x v points along -n for half of the table; wind each face to face outward.
        if (glm::dot(glm::cross(u, v), n) > 0)
            b.quad(i0, i1, i2, i3);
        else
            b.quad(i0, i3, i2, i1);
    }
    return b.take();
}

// A surface of revolution about y: `profile` gives (radius, y, normal radial part, normal y)
// for t in 0..1 from bottom to top, sampled at `rings` + 1 rows.
template <class Profile>
void lathe(Builder& b, int rings, Profile profile) {
    // Where this surface starts in the Builder, so the indices below also hold when other vertices
    // were added before it.
    uint32_t first = 0;
    for (int r = 0; r <= rings; ++r) {
        float t = static_cast<float>(r) / rings;
        auto [radius, y, nr, ny] = profile(t);
        // The last column repeats the position of the first with texture u = 1 instead of 0. With
        // a shared vertex the last segment would run the texture backwards from 11/12 to 0.
        for (int s = 0; s <= kSegments; ++s) {
            float a = 2 * kPi * s / kSegments;
            vec3 dir(std::sin(a), 0, std::cos(a));
            uint32_t i =
                b.vertex(dir * radius + vec3(0, y, 0), glm::normalize(dir * nr + vec3(0, ny, 0)),
                         {static_cast<float>(s) / kSegments, t});
            if (r == 0 && s == 0) first = i;
        }
    }
    const uint32_t row = kSegments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // With 13 vertices a row, r = 1 and s = 2 give the quad 15, 16, 29, 28 counted from
            // `first`. The angle grows from +z towards +x, so this order faces outward as long as
            // the profile rises.
            uint32_t a = first + r * row + s;
            b.quad(a, a + 1, a + 1 + row, a + row);
        }
}

// A fan around a centre vertex. It brings its own rim even where a lathe ends at the same place,
// since its normals point along y; shared vertices would blur the hard edge in the lighting.
void disc(Builder& b, float y, float radius, bool up) {
    vec3 n(0, up ? 1.0f : -1.0f, 0);
    uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= kSegments; ++s) {
        float a = 2 * kPi * s / kSegments;
        b.vertex({std::sin(a) * radius, y, std::cos(a) * radius}, n,
                 {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < kSegments; ++s) {
        uint32_t a = centre + 1 + s;
        // Seen from above the rim runs counter-clockwise, so a downward disc has to swap two
        // corners to face down.
        if (up)
            b.triangle(centre, a, a + 1);
        else
            b.triangle(centre, a + 1, a);
    }
}

// One row of a lathe profile. lathe unpacks it by position, so the order of the fields matters.
struct Ring {
    float radius, y, nr, ny;
};

std::shared_ptr<MeshData> makeSphere() {
    Builder b("sphere");
    lathe(b, kRings, [](float t) {
        // On a circle around the origin the normal has the direction of the position, hence the
        // same sine and cosine. At the poles the radius shrinks to about 0 and the whole row meets
        // in one point.
        float polar = kPi * (t - 0.5f);  // -90..90 degrees
        return Ring{0.5f * std::cos(polar), 0.5f * std::sin(polar), std::cos(polar),
                    std::sin(polar)};
    });
    return b.take();
}

std::shared_ptr<MeshData> makeCylinder() {
    Builder b("cylinder");
    // One ring is enough for a straight wall: t = 0 and t = 1 give y = -1 and y = 1.
    lathe(b, 1, [](float t) { return Ring{0.5f, -1.0f + 2.0f * t, 1.0f, 0.0f}; });
    disc(b, 1.0f, 0.5f, true);
    disc(b, -1.0f, 0.5f, false);
    return b.take();
}

std::shared_ptr<MeshData> makeCapsule() {
    Builder b("capsule");
    // Bottom hemisphere, the straight middle and the top hemisphere as one profile.
    const int half = kRings / 2;
    // Four rings for each cap and one between them make 9, so the rows run from 0 to 9.
    const int rings = 2 * half + 1;
    lathe(b, rings, [half, rings](float t) {
        // Recovers the row number from t. Truncating instead of rounding could land one row too
        // low when r / 9 * 9 comes out just under r.
        int r = static_cast<int>(std::lround(t * rings));
        if (r <= half) {
            float polar = kPi * 0.5f * (static_cast<float>(r) / half - 1.0f);
            return Ring{0.5f * std::cos(polar), -0.5f + 0.5f * std::sin(polar), std::cos(polar),
                        std::sin(polar)};
        }
        // Row 5 is the upper rim at y = 0.5, with the radius and level normal of row 4 at y =
        // -0.5, so the ring between them is the straight wall. Row 9 ends at the top, y = 1.
        float polar = kPi * 0.5f * static_cast<float>(r - half - 1) / half;
        return Ring{0.5f * std::cos(polar), 0.5f + 0.5f * std::sin(polar), std::cos(polar),
                    std::sin(polar)};
    });
    return b.take();
}

std::shared_ptr<MeshData> makePlane() {
    Builder b("plane");
    vec3 n(0, 1, 0);
    uint32_t a = b.vertex({-5, 0, -5}, n, {0, 0});
    uint32_t c = b.vertex({-5, 0, 5}, n, {0, 1});
    uint32_t d = b.vertex({5, 0, 5}, n, {1, 1});
    uint32_t e = b.vertex({5, 0, -5}, n, {1, 0});
    b.quad(a, c, d, e);
    return b.take();
}

std::shared_ptr<MeshData> makeQuad() {
    Builder b("quad");
    vec3 n(0, 0, -1);
    uint32_t a = b.vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t c = b.vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    uint32_t d = b.vertex({0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t e = b.vertex({0.5f, -0.5f, 0}, n, {1, 0});
    // Going up before going right makes the winding counter-clockwise seen from -z, in line with
    // the normal.
    b.quad(a, c, d, e);
    return b.take();
}

// Keeps separators and dots out of a name that becomes a file name, and colons out of the prefix
// that loadModelFile cuts off. The cast is needed because isalnum is undefined for negative char
// values.
bool isPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// An absent field is a success and leaves the caller's default in `out`. After a false result
// `out` may be partly overwritten.
bool readVec3(const JValue* v, vec3& out) {
    if (!v) return true;
    if (v->kind != JValue::Kind::Array || v->items.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!v->items[i].isNumber()) return false;
        out[i] = static_cast<float>(v->items[i].asNumber());
    }
    return true;
}

struct Part {
    std::shared_ptr<MeshData> shape;
    glm::mat4 transform;
    uint32_t slot;
};

// Appends `part` to `out`, moving positions and normals into the model's space.
void append(MeshData& out, const Part& part) {
    // A part's indices count from 0, so they are shifted past the vertices already there: after
    // one box, index 3 of the next becomes 27.
    const auto base = static_cast<uint32_t>(out.positions.size());
    // The inverse transpose keeps normals perpendicular to their surface under an uneven scale,
    // but changes their length, so they are normalised again below.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    // A mirroring scale turns the triangles inside out; swap their winding back.
    bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
    const MeshData& s = *part.shape;
    for (size_t i = 0; i < s.positions.size(); ++i) {
        out.positions.push_back(vec3(part.transform * vec4(s.positions[i], 1)));
        out.normals.push_back(glm::normalize(normalMatrix * s.normals[i]));
        out.uvs.push_back(s.uvs[i]);
    }
    for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
        out.indices.push_back(base + s.indices[i]);
        // Scale [-1, 1, 1] has determinant -1 and swaps two corners; [-1, -1, 1] has +1, a half
        // turn, and keeps the order.
        out.indices.push_back(base + s.indices[i + (mirrored ? 2 : 1)]);
        out.indices.push_back(base + s.indices[i + (mirrored ? 1 : 2)]);
    }
}

ModelLoad failure(const std::string& name, int line, const std::string& message) {
    return {nullptr, name + ":" + std::to_string(line) + ": " + message};
}

}  // namespace

// Builds a new mesh on each call, so a caller may rename or change its result without touching
// another's.
std::shared_ptr<MeshData> makePrimitive(std::string_view name) {
    if (name == "box") return makeBox();
    if (name == "sphere") return makeSphere();
    if (name == "capsule") return makeCapsule();
    if (name == "cylinder") return makeCylinder();
    if (name == "plane") return makePlane();
    if (name == "quad") return makeQuad();
    return nullptr;
}

// Stops at the first fault. The model is assembled only after all parts have been read, because
// the grouping needs the slots of all of them.
ModelLoad parseModel(std::string_view text, std::string name) {
    JsonParse parsed = parseJson(text);
    if (!parsed.error.empty()) return failure(name, parsed.errorLine, parsed.error);
    const JValue& root = parsed.value;
    const JValue* parts = root.get("parts");
    if (root.kind != JValue::Kind::Object || !parts || parts->kind != JValue::Kind::Array)
        return failure(name, root.line, "a model needs a list \"parts\"");

    std::vector<Part> read;
    uint32_t slots = 0;
    for (const JValue& p : parts->items) {
        const JValue* shape = p.get("shape");
        if (p.kind != JValue::Kind::Object || !shape || shape->kind != JValue::Kind::String)
            return failure(name, p.line, "a part needs a \"shape\"");
        auto mesh = makePrimitive(shape->string);
        if (!mesh) return failure(name, shape->line, "unknown shape '" + shape->string + "'");
        vec3 position(0), degrees(0), scale(1);
        if (!readVec3(p.get("position"), position) || !readVec3(p.get("rotation"), degrees) ||
            !readVec3(p.get("scale"), scale))
            return failure(name, p.line, "position, rotation and scale are [x, y, z]");
        uint32_t slot = 0;
        if (const JValue* m = p.get("material")) {
            if (m->kind != JValue::Kind::Int || m->integer < 0 || m->integer > 63)
                return failure(name, m->line, "\"material\" is a slot number 0..63");
            slot = static_cast<uint32_t>(m->integer);
        }
        // Without this check a misspelt field would be ignored and the part would quietly keep its
        // default.
        for (auto& [key, value] : p.members)
            if (key != "shape" && key != "position" && key != "rotation" && key != "scale" &&
                key != "material")
                return failure(name, value.line, "unknown part field '" + key + "'");
        // Applied from right to left: scale, rotate, then move, so the position itself is neither
        // scaled nor turned. A box with scale 2 at y = 1 spans y = 0 to 2.
        glm::mat4 t = glm::translate(glm::mat4(1), position) * glm::mat4_cast(fromEuler(degrees)) *
                      glm::scale(glm::mat4(1), scale);
        read.push_back({std::move(mesh), t, slot});
        slots = std::max(slots, slot + 1);
    }
    if (read.empty()) return failure(name, parts->line, "a model needs at least one part");

    auto model = std::make_shared<MeshData>();
    model->name = std::move(name);
    // Parts are grouped by slot so that each slot is one contiguous submesh.
    for (uint32_t slot = 0; slot < slots; ++slot) {
        MeshData::SubMesh sub{static_cast<uint32_t>(model->indices.size()), 0};
        for (const Part& part : read)
            if (part.slot == slot) append(*model, part);
        sub.indexCount = static_cast<uint32_t>(model->indices.size()) - sub.firstIndex;
        model->submeshes.push_back(sub);
    }
    return {std::move(model), {}};
}

ModelLoad loadModelFile(const std::filesystem::path& file, std::string name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {nullptr, file.string() + ": cannot read the model file"};
    std::stringstream text;
    text << in.rdbuf();
    ModelLoad load = parseModel(text.str(), std::move(name));
    // Replaces the model name before the first colon with the file path and keeps the rest, such
    // as ":3: message". This needs a name without colons.
    if (!load.mesh) load.error = file.string() + load.error.substr(load.error.find(':'));
    return load;
}

void installMeshLoader(AssetLibrary& assets) {
    std::filesystem::path models = assets.root() / "models";
    // The loader holds its own copy of the folder path because it runs after this function has
    // returned.
    assets.setLoader<MeshData>([models](std::string_view name) -> std::shared_ptr<MeshData> {
        if (auto primitive = makePrimitive(name)) return primitive;
        if (!isPlainName(name)) {
            log::error("mesh name '{}' is not a plain name", name);
            return nullptr;
        }
        std::filesystem::path file = models / (std::string(name) + ".json");
        if (!std::filesystem::exists(file)) return nullptr;
        ModelLoad load = loadModelFile(file, std::string(name));
        if (load.mesh) return load.mesh;
        // A damaged model shows as a box in its place, and the scene that uses it still loads.
        log::error("{}; a box stands in for model '{}'", load.error, name);
        auto box = makePrimitive("box");
        box->name = std::string(name);
        return box;
    });
}

}  // namespace fd
