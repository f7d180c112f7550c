#pragma once
// Attribute locations shared by the meshes' vertex arrays and the shaders.
// Every draw is instanced: per instance, a model matrix and the rows of its
// normal matrix and a colour follow the vertex attributes.

namespace engine::RenderLayout {

inline constexpr unsigned POSITION = 0;
inline constexpr unsigned NORMAL = 1;
inline constexpr unsigned UV = 2;
inline constexpr unsigned COLOR = 3;
inline constexpr unsigned MODEL = 4;      // 4 columns: 4..7
inline constexpr unsigned NORMAL_ROW = 8; // 3 columns: 8..10

inline constexpr int VERTEX_FLOATS = 3 + 3 + 2 + 4;
inline constexpr unsigned INSTANCE_COLOR = 11;
inline constexpr int INSTANCE_FLOATS = 16 + 12 + 4;

} // namespace engine::RenderLayout
