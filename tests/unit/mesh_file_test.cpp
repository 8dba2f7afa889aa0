/*
 * Writes small mesh files into temporary folders and checks what the reader, the writer, the
 * checker and the mesh kinds make of them. Well-formed files go through WriteMeshFile with a mesh
 * from Quad; malformed ones are built byte by byte with Bytes and WriteBytes, since the writer
 * refuses inconsistent meshes. The lower-level calls take a full path and return a status, while
 * LoadMeshFile and the Load methods take a bare name, look in the shared mesh directory and report
 * failures on stderr. Tests that use that directory therefore save it first and put it back at the
 * end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "assets/mesh_file.h"
#include "assets/mesh_check.h"
#include "assets/mesh_fog_grid.h"
#include "assets/mesh_kinds_table.h"
#include "assets/mesh_prop.h"
#include "assets/mesh_room.h"
#include "assets/mesh_strip.h"
#include "assets/mesh_terrain.h"
#include "tests/support/temp_dir.h"
#include "tools/common/whole_file.h"

namespace {

// Raw file bytes: header, then arrays as given.
std::vector<uint8_t> Bytes(uint32_t v, uint32_t i, size_t payloadBytes, uint8_t fill = 0) {
  // payloadBytes leaves out the 8-byte header, and nothing ties it to the two counts, so a test
  // can claim 1000 vertices and supply no arrays. The fill value covers the whole buffer first;
  // the counts then replace it in bytes 0 to 7.
  std::vector<uint8_t> bytes(8 + payloadBytes, fill);
  std::memcpy(bytes.data(), &v, 4);
  std::memcpy(bytes.data() + 4, &i, 4);
  return bytes;
}

// Replaces any file already at the path, which lets a loop reuse one name. The stream closes on
// return, so the bytes are on disk before a reader opens the file. An empty vector gives a file of
// zero bytes.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A quad of four vertices with distinct values in every array.
MeshData Quad(MeshLayout layout) {
  MeshData m;
  m.vertexCount = 4;
  m.indexCount = 4;
  // Positions run 1 to 12, normals 100 to 111 and texture coordinates 200 to 207, so a wrong value
  // shows which array it came from. All are whole numbers that a double holds exactly, so the
  // tests can compare with EXPECT_EQ.
  for (int k = 0; k < 12; ++k) m.positions.push_back(1.0 + k);
  // Without normals the array stays empty rather than zero-filled: the writer rejects a mesh whose
  // normals do not match the layout.
  if (layout == MeshLayout::WithNormals)
    for (int k = 0; k < 12; ++k) m.normals.push_back(100.0 + k);
  for (int k = 0; k < 8; ++k) m.texCoords.push_back(200.0 + k);
  m.indices = {0, 1, 2, 3};
  return m;
}

}  // namespace

TEST(MeshFile, SizesOfBothLayouts) {
  EXPECT_EQ(MeshFileSize(MeshLayout::WithNormals, 0, 0), 8u);
  // A vertex has 3 position, 3 normal and 2 texture doubles, 64 bytes, and an index takes 4: 4 ×
  // 64 = 256 and 4 × 4 = 16 after the 8-byte header, 280 in all.
  EXPECT_EQ(MeshFileSize(MeshLayout::WithNormals, 4, 4), 8u + 256 + 16);
  // Dropping the normals leaves 5 doubles, 40 bytes a vertex: 8 + 160 + 16 = 184.
  EXPECT_EQ(MeshFileSize(MeshLayout::WithoutNormals, 4, 4), 184u);
  // Largest counts do not wrap in 64 bits.
  EXPECT_EQ(MeshFileSize(MeshLayout::WithNormals, UINT32_MAX, UINT32_MAX),
            8 + 64ull * UINT32_MAX + 4ull * UINT32_MAX);
}

TEST(MeshFile, RoundTripKeepsEveryArrayInPlace) {
  TempDir dir;
  for (MeshLayout layout : {MeshLayout::WithNormals, MeshLayout::WithoutNormals}) {
    // Both passes use the same path, so the second also shows that the writer replaces the longer
    // file of the first: leftover bytes would fail the size check.
    const auto path = dir.path() / "quad.gm";
    const MeshData written = Quad(layout);
    ASSERT_TRUE(WriteMeshFile(path.c_str(), layout, written).ok());
    ASSERT_EQ(std::filesystem::file_size(path), MeshFileSize(layout, 4, 4));

    MeshData read;
    const MeshFileStatus status = ReadMeshFile(path.c_str(), layout, read);
    ASSERT_TRUE(status.ok()) << DescribeMeshFileStatus(status);
    EXPECT_EQ(read.vertexCount, 4u);
    EXPECT_EQ(read.indexCount, 4u);
    EXPECT_EQ(read.positions, written.positions);
    // In the pass without normals both sides are empty, so this also checks that the reader
    // invents none.
    EXPECT_EQ(read.normals, written.normals);
    EXPECT_EQ(read.texCoords, written.texCoords);
    EXPECT_EQ(read.indices, written.indices);
  }
}

// A round trip alone would still pass if writer and reader swapped two arrays in the same way.
// Reading the raw bytes pins the order on disk.
TEST(MeshFile, RoomLayoutHasPositionsThenTexCoordsAtFixedOffsets) {
  TempDir dir;
  const auto path = dir.path() / "room.gm";
  ASSERT_TRUE(WriteMeshFile(path.c_str(), MeshLayout::WithoutNormals,
                            Quad(MeshLayout::WithoutNormals)).ok());
  const std::vector<uint8_t> bytes = WholeFileBytes(path);
  ASSERT_EQ(bytes.size(), 184u);
  double first = 0, lastPosition = 0, firstTex = 0;
  uint32_t lastIndex = 0;
  std::memcpy(&first, &bytes[8], 8);
  // The twelfth position starts at 8 + 11 × 8 = 96.
  std::memcpy(&lastPosition, &bytes[96], 8);  // bytes 8 … 103 are the positions
  std::memcpy(&firstTex, &bytes[104], 8);     // 104 … 167 the texture coordinates
  // The indices follow the texture coordinates at byte 168, so the fourth is at 168 + 3 × 4 = 180.
  std::memcpy(&lastIndex, &bytes[180], 4);
  EXPECT_EQ(first, 1.0);
  EXPECT_EQ(lastPosition, 12.0);
  EXPECT_EQ(firstTex, 200.0);
  EXPECT_EQ(lastIndex, 3u);

  // The kind decides the layout: the same 184 bytes are not a with-normals mesh of V=4, I=4.
  MeshData asNormals;
  EXPECT_EQ(ReadMeshFile(path.c_str(), MeshLayout::WithNormals, asNormals).error,
            MeshFileError::WrongSize);
}

TEST(MeshFile, EmptyMeshIsEightBytes) {
  TempDir dir;
  const auto path = dir.path() / "empty.gm";
  // Two zero counts and no payload make a complete file, so the reader must accept it and not take
  // it for a truncated one.
  WriteBytes(path, Bytes(0, 0, 0));
  MeshData mesh;
  ASSERT_TRUE(ReadMeshFile(path.c_str(), MeshLayout::WithNormals, mesh).ok());
  EXPECT_EQ(mesh.vertexCount, 0u);
  EXPECT_EQ(mesh.indexCount, 0u);
  EXPECT_TRUE(mesh.positions.empty());
}

TEST(MeshFile, MalformedFilesLeaveAnEmptyMesh) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    MeshLayout layout;
    MeshFileError expected;
  };
  // 280 − 8 = 272 bytes, the exact payload for four vertices and four indices; one byte less or
  // more must be refused.
  const uint64_t quadPayload = MeshFileSize(MeshLayout::WithNormals, 4, 4) - 8;
  std::vector<uint8_t> badIndex = Bytes(4, 4, quadPayload);
  const uint32_t four = 4;
  // The indices come last in the file, so its final four bytes are the last index. With V = 4 the
  // valid values are 0 to 3, which makes 4 the smallest bad one. The other indices stay 0 and are
  // valid.
  std::memcpy(&badIndex[badIndex.size() - 4], &four, 4);  // last index = V
  // Each index becomes 0xFFFFFFFF, which a signed comparison would see as −1 and let through as
  // less than V.
  std::vector<uint8_t> hugeIndex = Bytes(4, 4, quadPayload, 0xFF);
  std::memcpy(hugeIndex.data(), &four, 4);
  std::memcpy(hugeIndex.data() + 4, &four, 4);

  // The expected errors also fix the order of the checks. A count of 0xFFFFFFFF with no arrays has
  // the wrong size too, yet must be reported as too many. The last case has the right size, 8 + 0
  // + 4 = 12 bytes, but its index 0 is out of range because there is no vertex 0.
  const std::vector<Case> cases = {
      {"empty file", {}, MeshLayout::WithNormals, MeshFileError::NoHeader},
      {"half a header", {4, 0, 0, 0, 4, 0}, MeshLayout::WithNormals, MeshFileError::NoHeader},
      {"one byte short", Bytes(4, 4, quadPayload - 1), MeshLayout::WithNormals,
       MeshFileError::WrongSize},
      {"one byte over", Bytes(4, 4, quadPayload + 1), MeshLayout::WithNormals,
       MeshFileError::WrongSize},
      {"counts with no arrays", Bytes(1000, 3000, 0), MeshLayout::WithNormals,
       MeshFileError::WrongSize},
      {"vertex count beyond any read", Bytes(0xFFFFFFFF, 0, 0), MeshLayout::WithNormals,
       MeshFileError::TooManyVertices},
      {"index count beyond any read", Bytes(0, 0xFFFFFFFF, 0), MeshLayout::WithoutNormals,
       MeshFileError::TooManyIndices},
      {"index equal to V", badIndex, MeshLayout::WithNormals, MeshFileError::IndexOutOfRange},
      {"indices all ones", hugeIndex, MeshLayout::WithNormals, MeshFileError::IndexOutOfRange},
      {"indices on an empty vertex list", Bytes(0, 1, 4), MeshLayout::WithoutNormals,
       MeshFileError::IndexOutOfRange},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const auto path = dir.path() / "bad.gm";
    WriteBytes(path, c.bytes);
    MeshData mesh = Quad(MeshLayout::WithNormals);  // something to clear
    const MeshFileStatus status = ReadMeshFile(path.c_str(), c.layout, mesh);
    EXPECT_EQ(status.error, c.expected) << c.what << ": " << DescribeMeshFileStatus(status);
    EXPECT_EQ(mesh.vertexCount, 0u) << c.what;
    EXPECT_EQ(mesh.indexCount, 0u) << c.what;
    EXPECT_TRUE(mesh.positions.empty() && mesh.normals.empty() && mesh.texCoords.empty() &&
                mesh.indices.empty())
        << c.what;
  }
}

TEST(MeshFile, MessagesQuoteTheNumbers) {
  TempDir dir;
  const auto path = dir.path() / "short.gm";
  WriteBytes(path, Bytes(4, 4, 100));
  MeshData mesh;
  const MeshFileStatus status = ReadMeshFile(path.c_str(), MeshLayout::WithoutNormals, mesh);
  // The whole text is compared: 8 + 100 = 108 bytes found, 184 needed. MeshCheck expects the same
  // wording after the kind name, so a change here affects both tests.
  EXPECT_EQ(DescribeMeshFileStatus(status), "file is 108 bytes, the layout needs 184 for V=4 I=4");
}

TEST(MeshFile, LoadReadsFromTheMeshDirectoryAndReportsFailures) {
  TempDir dir;
  const std::string saved = MeshDirectory();
  SetMeshDirectory(dir.path().string());  // a missing '/' is added
  EXPECT_EQ(MeshDirectory(), dir.path().string() + "/");
  ASSERT_TRUE(WriteMeshFile((dir.path() / "Quad.gm").c_str(), MeshLayout::WithNormals,
                            Quad(MeshLayout::WithNormals)).ok());
  MeshData mesh;
  EXPECT_TRUE(LoadMeshFile("Quad.gm", MeshLayout::WithNormals, mesh));
  EXPECT_EQ(mesh.vertexCount, 4u);

  testing::internal::CaptureStderr();
  // The mesh still holds the quad loaded above, so the zero vertex count below shows that a failed
  // load clears old contents.
  EXPECT_FALSE(LoadMeshFile("Missing.gm", MeshLayout::WithNormals, mesh));
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("Missing.gm: cannot open the file"), std::string::npos) << message;
  EXPECT_EQ(mesh.vertexCount, 0u);
  SetMeshDirectory(saved);
}

TEST(MeshFile, WriterRefusesWhatWouldNotReadBack) {
  TempDir dir;
  const auto path = dir.path() / "never.gm";
  MeshData normalsMissing = Quad(MeshLayout::WithoutNormals);
  EXPECT_EQ(WriteMeshFile(path.c_str(), MeshLayout::WithNormals, normalsMissing).error,
            MeshFileError::InconsistentArrays);
  MeshData extraNormals = Quad(MeshLayout::WithNormals);
  EXPECT_EQ(WriteMeshFile(path.c_str(), MeshLayout::WithoutNormals, extraNormals).error,
            MeshFileError::InconsistentArrays);
  MeshData wrongCount = Quad(MeshLayout::WithNormals);
  // The header would claim five indices while the array holds four.
  wrongCount.indexCount = 5;
  EXPECT_EQ(WriteMeshFile(path.c_str(), MeshLayout::WithNormals, wrongCount).error,
            MeshFileError::InconsistentArrays);
  MeshData badIndex = Quad(MeshLayout::WithNormals);
  badIndex.indices[2] = 9;
  EXPECT_EQ(WriteMeshFile(path.c_str(), MeshLayout::WithNormals, badIndex).error,
            MeshFileError::IndexOutOfRange);
  // The four refusals above share this path, so its absence shows that the mesh is checked before
  // the file is created.
  EXPECT_FALSE(std::filesystem::exists(path));
  // The mesh is valid here; only the parent folders are absent, and the writer must report that
  // instead of creating them.
  EXPECT_EQ(WriteMeshFile((dir.path() / "no/such/folder.gm").c_str(), MeshLayout::WithNormals,
                          Quad(MeshLayout::WithNormals)).error,
            MeshFileError::CannotWrite);
}

TEST(MeshKindsTable, NamesKindsAndLayouts) {
  EXPECT_EQ(kMeshKindTableSize, 54u);
  struct Case {
    const char* name;
    MeshKind kind;
    MeshLayout layout;
  };
  // Grid04 and Grid01 differ in kind despite the shared prefix, so a kind has to be looked up by
  // the full name.
  const Case cases[] = {
      {"Cylinder00", MeshKind::Strip, MeshLayout::WithNormals},
      {"Column00", MeshKind::Prop, MeshLayout::WithNormals},
      {"Grid04", MeshKind::FogGrid, MeshLayout::WithNormals},
      {"Grid01", MeshKind::Terrain, MeshLayout::WithNormals},
      {"Picture00", MeshKind::Room, MeshLayout::WithoutNormals},
      {"LargeDStairs01", MeshKind::Room, MeshLayout::WithoutNormals},
      {"LargeFStairs01", MeshKind::Room, MeshLayout::WithoutNormals},
      {"Water00", MeshKind::Water, MeshLayout::WithNormals},
  };
  for (const Case& c : cases) {
    const MeshKindEntry* entry = FindMeshKind(c.name);
    // Fatal, because the next lines dereference the entry.
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_EQ(entry->kind, c.kind) << c.name;
    EXPECT_EQ(MeshKindLayout(entry->kind), c.layout) << c.name;
  }
  // The lookup takes the name without its extension; callers that hold a file name must strip it
  // first.
  EXPECT_EQ(FindMeshKind("Cylinder00.gm"), nullptr);
  EXPECT_EQ(FindMeshKind("Grid05"), nullptr);
  EXPECT_STREQ(MeshKindName(MeshKind::Room), "RoomMesh");
}

TEST(MeshCheck, ReportsKindCountsOrTheReason) {
  TempDir dir;
  const MeshData quad = Quad(MeshLayout::WithNormals);
  MeshData room = Quad(MeshLayout::WithoutNormals);
  MeshData triangle = Quad(MeshLayout::WithNormals);
  // Three indices are in range and read back without error, so only a rule of the kind can reject
  // them: the fog grid accepts I=3, while the prop needs whole quads.
  triangle.indices = {0, 1, 2};
  triangle.indexCount = 3;
  ASSERT_TRUE(WriteMeshFile((dir.path() / "Column00.gm").c_str(), MeshLayout::WithNormals, quad).ok());
  ASSERT_TRUE(WriteMeshFile((dir.path() / "Picture00.gm").c_str(), MeshLayout::WithoutNormals, room).ok());
  ASSERT_TRUE(WriteMeshFile((dir.path() / "Grid02.gm").c_str(), MeshLayout::WithNormals, triangle).ok());
  ASSERT_TRUE(WriteMeshFile((dir.path() / "Hex00.gm").c_str(), MeshLayout::WithNormals, triangle).ok());
  // A room file under a with-normals name, and a name the show does not know.
  ASSERT_TRUE(WriteMeshFile((dir.path() / "Sphere00.gm").c_str(), MeshLayout::WithoutNormals, room).ok());
  ASSERT_TRUE(WriteMeshFile((dir.path() / "Teapot.gm").c_str(), MeshLayout::WithNormals, quad).ok());

  struct Case {
    const char* file;
    bool ok;
    const char* report;
  };
  const Case cases[] = {
      {"Column00.gm", true, "PropMesh V=4 I=4"},
      {"Picture00.gm", true, "RoomMesh V=4 I=4"},
      {"Grid02.gm", true, "FogGridMesh V=4 I=3"},
      {"Hex00.gm", false, "PropMesh: I=3 is not a multiple of 4 (quads)"},
      {"Sphere00.gm", false, "PropMesh: file is 184 bytes, the layout needs 280 for V=4 I=4"},
      {"Teapot.gm", false, "no mesh of the show is called Teapot"},
      {"Missing00.gm", false, "no mesh of the show is called Missing00"},
  };
  for (const Case& c : cases) {
    std::string report;
    // The kind comes from the file's name, and that is settled before the contents count:
    // Teapot.gm is a well-formed mesh and still fails.
    EXPECT_EQ(CheckMeshFile((dir.path() / c.file).c_str(), report), c.ok) << c.file;
    EXPECT_EQ(report, c.report) << c.file;
  }
  std::string report;
  EXPECT_FALSE(CheckMeshFile((dir.path() / "Walls00.gm").c_str(), report));
  // Walls00 is a known name with no file behind it, so the kind is reported along with the failure
  // to open. Searching with rfind from position 0 matches only at the start, leaving the rest of
  // the message free.
  EXPECT_EQ(report.rfind("StripMesh: cannot open the file", 0), 0u) << report;
}

TEST(MeshCheck, TakesMeshFilesButNotTheArchive) {
  TempDir dir;
  WriteBytes(dir.path() / "data.gm", {'R', 'a', 'r', '!', 0x1a, 0x07, 0x00, 0xcf});
  WriteBytes(dir.path() / "Step00.gm", Bytes(0, 0, 0));
  // Only the first two bytes of the archive's signature: a file too short to hold all of it still
  // counts as a mesh file, so the checker gets to report it.
  WriteBytes(dir.path() / "Short.gm", {'R', 'a'});
  WriteBytes(dir.path() / "Marble00.jpg", {0xff, 0xd8});
  EXPECT_FALSE(IsMeshFileToCheck((dir.path() / "data.gm").c_str()));
  EXPECT_TRUE(IsMeshFileToCheck((dir.path() / "Step00.gm").c_str()));
  EXPECT_TRUE(IsMeshFileToCheck((dir.path() / "Short.gm").c_str()));
  EXPECT_FALSE(IsMeshFileToCheck((dir.path() / "Marble00.jpg").c_str()));
  // The extension is matched without regard to case. On a case-sensitive file system no such file
  // exists, so a file that cannot be opened is still taken for checking.
  EXPECT_TRUE(IsMeshFileToCheck((dir.path() / "STEP00.GM").c_str()));
}

TEST(MeshKinds, EachKindLoadsItsLayout) {
  TempDir dir;
  const std::string saved = MeshDirectory();
  SetMeshDirectory(dir.path().string());
  ASSERT_TRUE(WriteMeshFile((dir.path() / "normals.gm").c_str(), MeshLayout::WithNormals,
                            Quad(MeshLayout::WithNormals)).ok());
  ASSERT_TRUE(WriteMeshFile((dir.path() / "room.gm").c_str(), MeshLayout::WithoutNormals,
                            Quad(MeshLayout::WithoutNormals)).ok());
  // Capture starts before the first Load, so the messages of both expected failures end up in one
  // string.
  testing::internal::CaptureStderr();

  StripMesh strip;
  PropMesh prop;
  TerrainMesh terrain;
  RoomMesh room, roomFromNormals;
  FogGridMesh grid, gridFromRoom;
  EXPECT_TRUE(strip.Load("normals.gm"));
  EXPECT_TRUE(prop.Load("normals.gm"));
  EXPECT_TRUE(terrain.Load("normals.gm"));
  EXPECT_TRUE(room.Load("room.gm"));
  EXPECT_TRUE(grid.Load("normals.gm"));
  EXPECT_EQ(room.texCoords[0], 200.0);  // right after the positions
  EXPECT_TRUE(room.normals.empty());
  // Loading a fog grid also sizes its fog array, one entry for each of the four vertices.
  EXPECT_EQ(grid.fog.size(), 4u);
  EXPECT_EQ(strip.normals[0], 100.0);

  // The other layout under the same name: an empty mesh and a line on stderr.
  EXPECT_FALSE(roomFromNormals.Load("normals.gm"));
  // The fog grid expects normals, so it needs 280 bytes and finds 184. Its fog array must stay
  // empty along with the mesh.
  EXPECT_FALSE(gridFromRoom.Load("room.gm"));
  EXPECT_EQ(roomFromNormals.vertexCount, 0u);
  EXPECT_TRUE(gridFromRoom.fog.empty());
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("room.gm: file is 184 bytes"), std::string::npos) << messages;
  SetMeshDirectory(saved);
}
