/*
 * Draws an indexed mesh from client-memory arrays in one call and leaves the caller's client array
 * state as it was.
 */
#include "assets/mesh_draw.h"

#include "base/gl_extensions.h"

void DrawMeshArrays(const MeshData& mesh, GLenum primitive, bool withNormals, const double* fog) {
  if (mesh.indexCount == 0) return;
  const bool normals = withNormals && !mesh.normals.empty();
  // The fog array needs the extension entry point; without it the mesh draws unfogged.
  const bool fogArray = fog && FogCoordPointer;

  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  // Stride 0 means tightly packed: index 5 reads position doubles 15 to 17, texture doubles 10 and
  // 11, and fog[5].
  glVertexPointer(3, GL_DOUBLE, 0, mesh.positions.data());
  if (normals) glNormalPointer(GL_DOUBLE, 0, mesh.normals.data());
  glTexCoordPointer(2, GL_DOUBLE, 0, mesh.texCoords.data());
  if (fogArray) FogCoordPointer(GL_DOUBLE, 0, fog);

  glEnableClientState(GL_VERTEX_ARRAY);
  if (normals) glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  if (fogArray) glEnableClientState(GL_FOG_COORDINATE_ARRAY_EXT);

  // GL reads the arrays during this call, so they need not outlive it.
  glDrawElements(primitive, static_cast<GLsizei>(mesh.indexCount), GL_UNSIGNED_INT,
                 mesh.indices.data());
  glPopClientAttrib();
}
