// The .gm mesh file: a raw dump of the arrays OpenGL's vertex arrays draw from, so loading is a
// handful of bulk reads straight into the mesh's arrays. There is no magic number, version or
// checksum: the mesh kind that reads a file (chosen by the catalogue from the file's name) decides
// which of the two layouts it has.
//
// All integers are unsigned 32-bit little-endian, all reals IEEE-754 binary64 little-endian, no
// padding anywhere:
//
//   offset          size     field
//   0               4        V: vertex count
//   4               4        I: index count (handed to one glDrawElements call)
//   8               24 × V   positions: V × (x, y, z)
//   8 + 24V         24 × V   normals: V × (nx, ny, nz)       -- MeshLayout::WithNormals only
//   after those     16 × V   texture coordinates: V × (s, t)
//   after those     4 × I    indices: 0-based vertex numbers in drawing order
//
//   WithNormals    (every kind but RoomMesh): 8 + 64 V + 4 I bytes
//   WithoutNormals (RoomMesh):                8 + 40 V + 4 I bytes
//
// The index grouping depends on the kind's primitive: one quad strip (StripMesh), quads of 4
// (PropMesh, RoomMesh) or triangles of 3 (FogGridMesh, TerrainMesh, WaterSurface).
//
// The files come from an archive anyone can replace, so a read checks that the file is exactly
// the layout's size for its counts, that the counts fit, and that every index is below V.
// Nothing else is validated or converted: normals are not normalised, no bounds are computed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class MeshLayout { WithNormals, WithoutNormals };

constexpr uint32_t kMeshHeaderBytes = 8;         // V and I
constexpr uint32_t kPositionBytes = 3 * 8;       // per vertex
constexpr uint32_t kNormalBytes = 3 * 8;         // per vertex, WithNormals only
constexpr uint32_t kTexCoordBytes = 2 * 8;       // per vertex
constexpr uint32_t kIndexBytes = 4;              // per index
// Largest count whose biggest array (24 bytes a vertex) still fits one 32-bit read.
constexpr uint32_t kMaxMeshVertices = UINT32_MAX / kPositionBytes;
constexpr uint32_t kMaxMeshIndices = UINT32_MAX / kIndexBytes;

// Bytes per vertex of a layout: 64 with normals, 40 without.
constexpr uint64_t MeshBytesPerVertex(MeshLayout layout) {
  return kPositionBytes + (layout == MeshLayout::WithNormals ? kNormalBytes : 0) + kTexCoordBytes;
}

// Exact file size for the counts: 8 + 64 V + 4 I, or 8 + 40 V + 4 I without normals.
constexpr uint64_t MeshFileSize(MeshLayout layout, uint64_t vertexCount, uint64_t indexCount) {
  return kMeshHeaderBytes + MeshBytesPerVertex(layout) * vertexCount + kIndexBytes * indexCount;
}

// The arrays of one mesh exactly as in the file (binary64 reals, 32-bit indices), ready to be
// handed to OpenGL as GL_DOUBLE and GL_UNSIGNED_INT data. Every mesh kind is built on it.
struct MeshData {
  std::vector<double> positions;   // 3 × V: x, y, z
  std::vector<double> normals;     // 3 × V: nx, ny, nz; empty for MeshLayout::WithoutNormals
  std::vector<double> texCoords;   // 2 × V: s, t
  std::vector<uint32_t> indices;   // I vertex numbers
  uint32_t vertexCount = 0;        // V
  uint32_t indexCount = 0;         // I

  void Clear();  // back to the empty mesh that draws nothing
};

// Why a read or write failed. One code, one text (MeshFileErrorText).
enum class MeshFileError {
  None,
  CannotOpen,       // the file cannot be opened
  NoHeader,         // shorter than the 8-byte header
  TooManyVertices,  // V above kMaxMeshVertices
  TooManyIndices,   // I above kMaxMeshIndices
  WrongSize,        // the file's size is not the layout's size for its counts
  ShortRead,        // a bulk read returned fewer bytes than asked for
  IndexOutOfRange,  // an index is not below V
  OutOfMemory,      // the arrays cannot be allocated
  InconsistentArrays,  // writer: array lengths do not match the counts and layout
  CannotWrite,      // writer: the file cannot be created or written
};

const char* MeshFileErrorText(MeshFileError error);

// What a read or write found, with the numbers its message quotes.
struct MeshFileStatus {
  MeshFileError error = MeshFileError::None;
  uint32_t vertexCount = 0;    // V from the header (when it was read)
  uint32_t indexCount = 0;     // I from the header
  uint64_t fileSize = 0;       // actual size of the file
  uint64_t expectedSize = 0;   // size the layout needs for V and I
  uint32_t badIndexAt = 0;     // IndexOutOfRange: position in the index list
  uint32_t badIndex = 0;       // IndexOutOfRange: the offending value
  uint32_t osError = 0;        // CannotOpen, ShortRead, CannotWrite: the system's error number

  bool ok() const { return error == MeshFileError::None; }
};

// One line saying what went wrong, e.g. "file is 100 bytes, the layout needs 184 for V=4 I=4".
std::string DescribeMeshFileStatus(const MeshFileStatus& status);

// Reads a .gm file at a full path in the given layout: two 4-byte reads, then one bulk read per
// array. On any failure `mesh` is left empty (V = I = 0) and the status says why.
MeshFileStatus ReadMeshFile(const char* path, MeshLayout layout, MeshData& mesh);

// Writes `mesh` as a .gm file in the given layout (the forge makes the show's meshes with it).
// Refuses arrays that do not match the counts and layout, or indices not below V, so everything
// it writes reads back.
MeshFileStatus WriteMeshFile(const char* path, MeshLayout layout, const MeshData& mesh);

// The folder the mesh kinds load from, ending in '/': "data/" until the unpack step points it at
// "<unpack directory>/data/".
void SetMeshDirectory(std::string directory);
const std::string& MeshDirectory();

// What every kind's Load does: reads MeshDirectory() + fileName (e.g. "Cylinder00.gm"); on failure
// prints the path and the reason on stderr and leaves `mesh` empty. Returns whether it loaded.
bool LoadMeshFile(const char* fileName, MeshLayout layout, MeshData& mesh);
