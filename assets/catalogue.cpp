/*
 * Defines the storage behind the asset pointers that catalogue.h declares, so all code including
 * that header shares one set. The initialisers are constants, so the pointers are already null
 * before any global object's constructor runs, whatever the link order.
 */
#include "assets/catalogue.h"

// The catalogue's pointers, all null until LoadAssets (app/load_assets.cpp) fills them.
OutlineFont *FlatFont = nullptr;
OutlineFont *DeepFont = nullptr;
Texture *Clouds00 = nullptr, *Clouds01 = nullptr;
Texture *Target512A = nullptr, *Target512B = nullptr;
Texture *Grass00 = nullptr, *Grass01 = nullptr, *GreetsWalls00 = nullptr, *Ground00 = nullptr, *Light00 = nullptr, *Light01 = nullptr;
Texture *Marble00 = nullptr, *Marble01 = nullptr, *Marble02 = nullptr, *Metal00 = nullptr, *Metal01 = nullptr, *Metal02 = nullptr;
// Picture00 is both a picture and a mesh, hence TexturePicture00 here and MeshPicture00 among the
// room meshes; Picture01 to Picture05 have no such twin and stay bare.
Texture *TexturePicture00 = nullptr, *Picture01 = nullptr, *Picture02 = nullptr, *Picture03 = nullptr, *Picture04 = nullptr, *Picture05 = nullptr;
Texture *Stone00 = nullptr, *Stone01 = nullptr;
Texture *IString00 = nullptr, *IString01 = nullptr, *IString02 = nullptr, *IString03 = nullptr, *IString04 = nullptr, *IString05 = nullptr, *IString06 = nullptr, *IString07 = nullptr;
Texture *Sun00 = nullptr, *Sun01 = nullptr, *Sun02 = nullptr, *TextureWater00 = nullptr, *Frame00 = nullptr;
Texture *TextureHallFlor00 = nullptr, *TextureHallRoof00 = nullptr, *HallWalls00 = nullptr, *HallColumn00 = nullptr;
Texture *UnderWood00 = nullptr, *UnderWalls00 = nullptr, *TextureUnderFlor00 = nullptr, *Logo = nullptr, *IntroFlor00 = nullptr, *RoomFlor00 = nullptr;
Texture *QV = nullptr;
// The header only forward-declares these classes, which is enough for pointers. Each name needs
// its own star: without it the line would define an object of an incomplete type and not compile.
StripMesh *LightEXT00 = nullptr, *Cylinder00 = nullptr, *Cylinder01 = nullptr, *Cylinder02 = nullptr, *Step00 = nullptr, *Walls00 = nullptr;
PropMesh *Altar00 = nullptr, *Column01 = nullptr, *Cone00 = nullptr, *Hex00 = nullptr, *Sphere00 = nullptr, *Sphere01 = nullptr, *Tree00 = nullptr, *Bath00 = nullptr, *Column00 = nullptr;
FogGridMesh *Grid00 = nullptr, *Grid02 = nullptr, *Grid03 = nullptr;
// Grid01 is a TerrainMesh, unlike the other Grid meshes; a type changed here must change in the
// header too, or the declarations conflict.
TerrainMesh *Grid01 = nullptr, *Mountain00 = nullptr;
RoomMesh *BalconWalls00 = nullptr;
RoomMesh *EntryFlor00 = nullptr, *EntryRoof00 = nullptr, *EntryFStairs00 = nullptr, *EntryDStairs00 = nullptr, *EntryFWalls00 = nullptr, *EntryLWalls00 = nullptr, *EntryRWalls00 = nullptr;
RoomMesh *MeshHallRoof00 = nullptr, *MeshHallFlor00 = nullptr, *HallLWalls00 = nullptr, *HallRWalls00 = nullptr;
RoomMesh *LargeFlor00 = nullptr, *LargeRoof00 = nullptr, *LargeFWalls00 = nullptr, *LargeBWalls00 = nullptr, *LargeLWalls00 = nullptr, *LargeRWalls00 = nullptr, *LargeFStairs00 = nullptr, *LargeDStairs00 = nullptr, *LargeLStairs00 = nullptr, *LargeRStairs00 = nullptr;
RoomMesh *MeshUnderFlor00 = nullptr, *UnderRoof00 = nullptr, *UnderFWalls00 = nullptr, *UnderBWalls00 = nullptr, *UnderLWalls00 = nullptr, *UnderRWalls00 = nullptr;
RoomMesh *Intro00 = nullptr, *MeshPicture00 = nullptr;
WaterSurface *MeshWater00 = nullptr;
ParticleSprayRecord *ParticleSpray = nullptr;
// Raw pointers run no destructor at exit, so no asset is destroyed after CloseShow has deleted the
// context.
SpriteStackHolder *SpriteStack = nullptr;
