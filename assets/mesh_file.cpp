/*
 * Reads, checks and writes .gm files, and keeps the folder that LoadMeshFile prefixes to file
 * names. A read passes through stages, each relying on the one before: open, header, count caps,
 * exact size, allocation, bulk reads, index range. The first stage that fails ends the read
 * through Fail, which empties the mesh. WriteMeshFile runs its checks on the mesh before it
 * creates the file. Both return a MeshFileStatus, which DescribeMeshFileStatus turns into one line
 * of text.
 */
#include "assets/mesh_file.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <new>
#include <utility>

#include "platform/binary_file.h"

// The arrays go to and from the file as they lie in memory.
static_assert(std::endian::native == std::endian::little, ".gm files are little-endian dumps");
// The layout's byte constants count 8 bytes per real.
static_assert(sizeof(double) == 8);

namespace {

// Used by LoadMeshFile only; ReadMeshFile and WriteMeshFile take the path as given.
std::string meshDirectory = "data/";

struct ErrorText {
  MeshFileError error;
  const char* text;
};

// Looked up by code, so the order of rows is free. A code without a row reads as "unknown error".
constexpr ErrorText kErrorTexts[] = {
    {MeshFileError::None, "ok"},
    {MeshFileError::CannotOpen, "cannot open the file"},
    {MeshFileError::NoHeader, "shorter than the 8-byte header"},
    {MeshFileError::TooManyVertices, "vertex count too large"},
    {MeshFileError::TooManyIndices, "index count too large"},
    {MeshFileError::WrongSize, "file size does not match the counts"},
    {MeshFileError::ShortRead, "read ended early"},
    {MeshFileError::IndexOutOfRange, "index not below the vertex count"},
    {MeshFileError::OutOfMemory, "not enough memory for the arrays"},
    {MeshFileError::InconsistentArrays, "array lengths do not match the counts"},
    {MeshFileError::CannotWrite, "cannot write the file"},
};

// Reads `count` elements in one call; false when fewer bytes came.
template <typename T>
bool ReadArray(BinaryFile& file, std::vector<T>& array, uint64_t count) {
  // At the cap, 178956970 vertices × 24 bytes = 4294967280, just below 2^32, so the cast loses
  // nothing.
  const uint32_t bytes = static_cast<uint32_t>(count * sizeof(T));  // counts are capped to fit
  return file.Read(array.data(), bytes) == bytes;
}

template <typename T>
bool WriteArray(BinaryFile& file, const std::vector<T>& array) {
  // WriteMeshFile has already checked the counts against the caps and the array lengths against
  // the counts, so this product fits 32 bits too.
  const uint32_t bytes = static_cast<uint32_t>(array.size() * sizeof(T));
  return file.Write(array.data(), bytes) == bytes;
}

// Takes the status by value and changes only its error code, so the sizes and counts gathered so
// far still reach the message.
MeshFileStatus Fail(MeshFileStatus status, MeshFileError error, MeshData& mesh) {
  status.error = error;
  mesh.Clear();
  return status;
}

}  // namespace

void MeshData::Clear() {
  // swap with empties so the memory really goes
  std::vector<double>().swap(positions);
  std::vector<double>().swap(normals);
  std::vector<double>().swap(texCoords);
  std::vector<uint32_t>().swap(indices);
  vertexCount = 0;
  indexCount = 0;
}

const char* MeshFileErrorText(MeshFileError error) {
  for (const ErrorText& entry : kErrorTexts)
    if (entry.error == error) return entry.text;
  return "unknown error";
}

std::string DescribeMeshFileStatus(const MeshFileStatus& s) {
  char line[256];
  // Each case quotes only fields that are filled by the time its error can occur; a new error code
  // needs its own case here if it carries numbers.
  switch (s.error) {
    case MeshFileError::CannotOpen:
    case MeshFileError::CannotWrite:
    case MeshFileError::ShortRead:
      std::snprintf(line, sizeof line, "%s (error %u)", MeshFileErrorText(s.error), s.osError);
      break;
    case MeshFileError::NoHeader:
      std::snprintf(line, sizeof line, "%s: file is %llu bytes", MeshFileErrorText(s.error),
                    static_cast<unsigned long long>(s.fileSize));
      break;
    case MeshFileError::TooManyVertices:
    case MeshFileError::TooManyIndices:
      std::snprintf(line, sizeof line, "%s: V=%u I=%u", MeshFileErrorText(s.error), s.vertexCount,
                    s.indexCount);
      break;
    case MeshFileError::WrongSize:
      std::snprintf(line, sizeof line, "file is %llu bytes, the layout needs %llu for V=%u I=%u",
                    static_cast<unsigned long long>(s.fileSize),
                    static_cast<unsigned long long>(s.expectedSize), s.vertexCount, s.indexCount);
      break;
    case MeshFileError::IndexOutOfRange:
      std::snprintf(line, sizeof line, "index %u at position %u is not below V=%u", s.badIndex,
                    s.badIndexAt, s.vertexCount);
      break;
    // Out of memory and inconsistent arrays have no numbers to quote, so their fixed text is
    // enough.
    default:
      std::snprintf(line, sizeof line, "%s", MeshFileErrorText(s.error));
      break;
  }
  return line;
}

MeshFileStatus ReadMeshFile(const char* path, MeshLayout layout, MeshData& mesh) {
  MeshFileStatus status;
  mesh.Clear();

  BinaryFile file;  // closes itself on every way out
  if (!file.OpenForReading(path)) {
    status.osError = file.lastError;
    return Fail(status, MeshFileError::CannotOpen, mesh);
  }
  status.fileSize = file.size;
  if (file.size < kMeshHeaderBytes) return Fail(status, MeshFileError::NoHeader, mesh);

  uint32_t vertexCount = 0, indexCount = 0;
  if (file.Read(&vertexCount, 4) != 4 || file.Read(&indexCount, 4) != 4) {
    status.osError = file.lastError;
    return Fail(status, MeshFileError::ShortRead, mesh);
  }
  // Stored before the cap checks because the "too large" messages quote both counts.
  status.vertexCount = vertexCount;
  status.indexCount = indexCount;
  // Sizes from the file are checked against the file's length before anything is allocated.
  if (vertexCount > kMaxMeshVertices) return Fail(status, MeshFileError::TooManyVertices, mesh);
  if (indexCount > kMaxMeshIndices) return Fail(status, MeshFileError::TooManyIndices, mesh);
  // Computed in 64 bits: at both caps the layout with normals needs 15748213380 bytes, far beyond
  // 32 bits. For V=4, I=4 it needs 8 + 256 + 16 = 280.
  status.expectedSize = MeshFileSize(layout, vertexCount, indexCount);
  if (file.size != status.expectedSize) return Fail(status, MeshFileError::WrongSize, mesh);

  // If a later resize fails, Fail also frees the arrays that were already allocated.
  try {
    mesh.positions.resize(3ull * vertexCount);
    if (layout == MeshLayout::WithNormals) mesh.normals.resize(3ull * vertexCount);
    mesh.texCoords.resize(2ull * vertexCount);
    mesh.indices.resize(indexCount);
  } catch (const std::bad_alloc&) {
    return Fail(status, MeshFileError::OutOfMemory, mesh);
  }

  // The reads follow the file's order with no seeking, each starting where the last one ended.
  // After a short read the rest are skipped.
  bool complete = ReadArray(file, mesh.positions, mesh.positions.size());
  if (complete && layout == MeshLayout::WithNormals)
    complete = ReadArray(file, mesh.normals, mesh.normals.size());
  complete = complete && ReadArray(file, mesh.texCoords, mesh.texCoords.size());
  complete = complete && ReadArray(file, mesh.indices, mesh.indices.size());
  if (!complete) {
    status.osError = file.lastError;
    return Fail(status, MeshFileError::ShortRead, mesh);
  }

  // OpenGL fetches vertices by these numbers without checking them against the vectors' lengths.
  // With V=4 the largest index accepted is 3; with V=0 a single index is already refused.
  for (uint32_t i = 0; i < indexCount; ++i) {
    if (mesh.indices[i] >= vertexCount) {
      status.badIndexAt = i;
      status.badIndex = mesh.indices[i];
      return Fail(status, MeshFileError::IndexOutOfRange, mesh);
    }
  }
  // Set last: until every check has passed, the counts stay 0 and DrawMeshArrays would draw
  // nothing.
  mesh.vertexCount = vertexCount;
  mesh.indexCount = indexCount;
  return status;
}

// A mesh that is refused never gets as far as CreateForWriting, so whatever already stands at the
// path is left alone.
MeshFileStatus WriteMeshFile(const char* path, MeshLayout layout, const MeshData& mesh) {
  MeshFileStatus status;
  status.vertexCount = mesh.vertexCount;
  status.indexCount = mesh.indexCount;
  if (mesh.vertexCount > kMaxMeshVertices) {
    status.error = MeshFileError::TooManyVertices;
    return status;
  }
  if (mesh.indexCount > kMaxMeshIndices) {
    status.error = MeshFileError::TooManyIndices;
    return status;
  }
  const uint64_t v = mesh.vertexCount;
  // A mesh that has normals is refused for WithoutNormals; they are not silently dropped.
  const uint64_t normalCount = layout == MeshLayout::WithNormals ? 3 * v : 0;
  if (mesh.positions.size() != 3 * v || mesh.normals.size() != normalCount ||
      mesh.texCoords.size() != 2 * v || mesh.indices.size() != mesh.indexCount) {
    status.error = MeshFileError::InconsistentArrays;
    return status;
  }
  for (uint32_t i = 0; i < mesh.indexCount; ++i) {
    if (mesh.indices[i] >= mesh.vertexCount) {
      status.error = MeshFileError::IndexOutOfRange;
      status.badIndexAt = i;
      status.badIndex = mesh.indices[i];
      return status;
    }
  }
  status.expectedSize = MeshFileSize(layout, mesh.vertexCount, mesh.indexCount);

  BinaryFile file;
  if (!file.CreateForWriting(path)) {
    status.error = MeshFileError::CannotWrite;
    status.osError = file.lastError;
    return status;
  }
  // Same order as ReadMeshFile reads: V, I, positions, normals, texture coordinates, indices. The
  // && chain stops at the first failed write.
  bool written = file.Write(&mesh.vertexCount, 4) == 4;
  written = written && file.Write(&mesh.indexCount, 4) == 4;
  written = written && WriteArray(file, mesh.positions);
  if (layout == MeshLayout::WithNormals) written = written && WriteArray(file, mesh.normals);
  written = written && WriteArray(file, mesh.texCoords);
  written = written && WriteArray(file, mesh.indices);
  if (!written) {
    status.error = MeshFileError::CannotWrite;
    status.osError = file.lastError;
    // Closed before the removal because some systems, Windows among them, normally refuse to
    // delete an open file.
    file.Close();
    std::remove(path);  // no half-written mesh left behind
    return status;
  }
  status.fileSize = status.expectedSize;
  return status;
}

void SetMeshDirectory(std::string directory) {
  // LoadMeshFile joins folder and name without a separator, so "data" becomes "data/". An empty
  // folder stays empty and leaves names relative to the working directory.
  if (!directory.empty() && directory.back() != '/') directory += '/';
  meshDirectory = std::move(directory);
}

const std::string& MeshDirectory() { return meshDirectory; }

bool LoadMeshFile(const char* fileName, MeshLayout layout, MeshData& mesh) {
  const std::string path = meshDirectory + fileName;
  const MeshFileStatus status = ReadMeshFile(path.c_str(), layout, mesh);
  if (status.ok()) return true;
  std::fprintf(stderr, "%s: %s\n", path.c_str(), DescribeMeshFileStatus(status).c_str());
  return false;
}
