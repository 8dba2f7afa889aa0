// The one vertex-array draw every mesh kind uses: the mesh's arrays handed to OpenGL in place
// (GL_DOUBLE, GL_UNSIGNED_INT), one glDrawElements, client state saved and restored around it.
// Nothing else is touched: the caller binds the texture and sets material, colour and matrices.
#pragma once
#include "assets/mesh_file.h"
#include "base/gl.h"

// Whether a draw hands OpenGL the mesh's normal array (lit scenes) or leaves it out.
enum class MeshNormals : bool { Off = false, On = true };

// Draws all indices of `mesh` as `primitive`. Normals only when `withNormals` (and the mesh has
// them); the fog-coordinate array only when `fog` is given. An empty mesh draws nothing.
void DrawMeshArrays(const MeshData& mesh, GLenum primitive, bool withNormals,
                    const double* fog = nullptr);
