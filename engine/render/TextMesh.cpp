/*
 * Turns a string into a flat mesh of quads and gives it to a MeshRenderer on the same object. The
 * text, size and anchor setters store their value and lay the whole mesh out again, while a colour
 * change touches the material alone. Before OnCreate there is no mesh, so values set early wait in
 * the fields until the Rebuild that ends it.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// The font's capitals are 7 units tall.
constexpr float FONT_CAP_HEIGHT = 7.f;
} // namespace

void TextMesh::OnCreate() {
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = "Text";
    material_ = Material::Create("Unlit");
    material_->name = "Text";
    material_->doubleSided = true;
    // A renderer already on the object is reused, and its mesh and material are replaced.
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = Owner().AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh_);
    renderer->SetMaterial(material_);
    renderer->castShadows = false;
    Rebuild();
}

void TextMesh::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Rebuild();
}

void TextMesh::SetCharacterSize(float size) {
    // A size of zero or less is ignored and the old one stays.
    characterSize_ = size > 0.f ? size : characterSize_;
    Rebuild();
}

void TextMesh::SetColor(const Color& color) {
    color_ = color;
    if (material_) material_->SetColor(color);
}

void TextMesh::SetAnchor(eTextAnchor anchor) {
    anchor_ = anchor;
    Rebuild();
}

void TextMesh::Rebuild() {
    if (!mesh_) return;
    if (material_) material_->SetColor(color_);
    mesh_->Clear();
    if (text_.empty()) return;
    // About 270 bytes per character in the worst case.
    std::vector<char> buffer(text_.size() * 300 + 1024);
    // The font takes a plain char pointer, so it gets a copy that ends in a null.
    std::vector<char> chars(text_.begin(), text_.end());
    chars.push_back('\0');
    const int quads =
        stb_easy_font_print(0, 0, chars.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
    // The font counts the gap after the last letter into the width.
    const float width = std::max(0.f, static_cast<float>(stb_easy_font_width(chars.data())) - 1.f);
    const float height = static_cast<float>(stb_easy_font_height(chars.data()));
    // The enum runs row by row with three columns each: LowerCenter is 7, so column 1 and row 2,
    // which moves the text left by half its width and up by its full height.
    const int column = static_cast<int>(anchor_) % 3, row = static_cast<int>(anchor_) / 3;
    const float ox = -width * 0.5f * static_cast<float>(column);
    const float oy = -(height - 5.f) * 0.5f * static_cast<float>(row); // the last line has no gap below
    const float scale = characterSize_ / FONT_CAP_HEIGHT;

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<std::uint32_t> indices;
    positions.reserve(static_cast<std::size_t>(quads) * 4);
    for (int q = 0; q < quads; ++q) {
        const auto base = static_cast<std::uint32_t>(positions.size());
        for (int v = 0; v < 4; ++v) {
            // A vertex takes 16 bytes: three floats, then four colour bytes that are not read
            // here. Vertex 2 of quad 3 starts at byte 224.
            const float* p =
                reinterpret_cast<const float*>(buffer.data() + static_cast<std::ptrdiff_t>(q * 4 + v) * 16);
            // The font's y grows downwards.
            positions.emplace_back((p[0] + ox) * scale, -(p[1] + oy) * scale, 0.f);
            normals.emplace_back(0, 0, -1);
        }
        // Two triangles share the diagonal from corner 0 to corner 2; the second quad gets 4, 5, 6
        // and 4, 6, 7.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh_->SetVertices(std::move(positions));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetTriangles(std::move(indices));
}

} // namespace engine
