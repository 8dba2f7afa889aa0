// What `tharnovelle-forge check` says about a .gm file. The kind, and so the layout, comes from
// the file's base name through the show's table; the file is read with the show's own loader.
#pragma once
#include <string>

// True for a file the mesh check should take: a name ending in ".gm" (any case) whose first bytes are not
// a RAR archive's signature (data.gm, the show's archive, also ends in ".gm").
bool IsMeshFileToCheck(const char* path);

// Reads the file as its kind would. True with "<kind> V=<n> I=<n>" in `report` when the show
// loads it and every primitive is complete (a multiple of 4 indices for quads, 3 for triangles);
// false with the reason otherwise.
bool CheckMeshFile(const char* path, std::string& report);
