// One generator per mesh of the show. Each returns the mesh in its own coordinates, the ones the
// scenes place it with; the comment on each says where it goes. The sizes are fixed by those
// placements, not chosen freely: see docs/meshes.md for the list with extents.
#pragma once
#include "tools/forge/meshes/builder.h"

// ---- Props and strips (props.cpp) ----
MeshBuilder MakeCylinder00();   // post, baluster, lamp rod, frame timber: height 1, radius 0.1
MeshBuilder MakeCylinder01();   // handrail along +y, radius 0.05
MeshBuilder MakeCylinder02();   // portcullis bar, 2 long
MeshBuilder MakeColumn01();     // column of height 1 on a square plinth
MeshBuilder MakeColumn00();     // fluted column of height 2 (its plinth reaches a little lower)
MeshBuilder MakeSphere00();     // door stud, lamp bulb
MeshBuilder MakeSphere01();     // door knob, gate stud
MeshBuilder MakeCone00();       // lamp shade
MeshBuilder MakeBath00();       // round basin
MeshBuilder MakeStep00();       // ring step around the temple's discs
MeshBuilder MakeAltar00();      // loaded, never drawn
MeshBuilder MakeHex00();        // loaded, never drawn
MeshBuilder MakeTree00();       // loaded, never drawn
MeshBuilder MakeWalls00();      // loaded, never drawn
MeshBuilder MakeLightEXT00();   // loaded, never drawn

// ---- Grids and terrain (grids.cpp) ----
MeshBuilder MakeGrid00();
MeshBuilder MakeGrid01();       // the meadow's ground and the colonnade's terrace
MeshBuilder MakeGrid02();       // beam chamber floor
MeshBuilder MakeGrid03();       // beam chamber ceiling
MeshBuilder MakeGrid04();
MeshBuilder MakeMountain00();   // one grassy hill
MeshBuilder MakeWater00();      // the pool surface

// ---- Entrance gallery and hall (entrance.cpp) ----
MeshBuilder MakeEntryFlor00();
MeshBuilder MakeEntryRoof00();
MeshBuilder MakeEntryFWalls00();
MeshBuilder MakeEntryLWalls00();
MeshBuilder MakeEntryRWalls00();
MeshBuilder MakeEntryDStairs00();
MeshBuilder MakeEntryFStairs00();
MeshBuilder MakePicture00();    // frame around a picture quad

// ---- Mirror hall and stair hall (halls.cpp) ----
MeshBuilder MakeHallFlor00();
MeshBuilder MakeHallRoof00();
MeshBuilder MakeHallLWalls00();
MeshBuilder MakeHallRWalls00();
MeshBuilder MakeLargeFlor00();
MeshBuilder MakeLargeRoof00();
MeshBuilder MakeLargeFWalls00();
MeshBuilder MakeLargeBWalls00();
MeshBuilder MakeLargeLWalls00();
MeshBuilder MakeLargeRWalls00();
MeshBuilder MakeLargeDStairs00();
MeshBuilder MakeLargeFStairs00();
MeshBuilder MakeLargeLStairs00();
MeshBuilder MakeLargeRStairs00();
MeshBuilder MakeLargeDStairs01();  // the flight's treads alone; nothing loads it
MeshBuilder MakeLargeFStairs01();  // the flight's risers alone; nothing loads it

// ---- Underground passage, balcony, temple floor (passage.cpp) ----
MeshBuilder MakeUnderFlor00();
MeshBuilder MakeUnderRoof00();
MeshBuilder MakeUnderFWalls00();
MeshBuilder MakeUnderBWalls00();
MeshBuilder MakeUnderLWalls00();
MeshBuilder MakeUnderRWalls00();
MeshBuilder MakeBalconWalls00();
MeshBuilder MakeIntro00();
