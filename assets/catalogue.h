// The asset catalogue: one global pointer per resource the show draws with, created once by
// LoadAssets in a fixed order (it fixes texture names, display-list ranges, light numbers and the
// random sequence) and never freed. A picture and a mesh that share a base name get the word
// Texture or Mesh in front.
#pragma once

class Texture;
class StripMesh;
class PropMesh;
class RoomMesh;
class TerrainMesh;
class FogGridMesh;
class WaterSurface;
class OutlineFont;
struct ParticleSprayRecord;
struct SpriteStackHolder;

// Fonts
extern OutlineFont* FlatFont;
extern OutlineFont* DeepFont;

// Pictures (images/NAME.jpg) and render targets
extern Texture *Clouds00, *Clouds01;
extern Texture *Target512A, *Target512B;
extern Texture *Grass00, *Grass01, *GreetsWalls00, *Ground00, *Light00, *Light01;
extern Texture *Marble00, *Marble01, *Marble02, *Metal00, *Metal01, *Metal02;
extern Texture *TexturePicture00, *Picture01, *Picture02, *Picture03, *Picture04, *Picture05;
extern Texture *Stone00, *Stone01;
extern Texture *IString00, *IString01, *IString02, *IString03, *IString04, *IString05, *IString06,
    *IString07;
extern Texture *Sun00, *Sun01, *Sun02, *TextureWater00, *Frame00;
extern Texture *TextureHallFlor00, *TextureHallRoof00, *HallWalls00, *HallColumn00;
extern Texture *UnderWood00, *UnderWalls00, *TextureUnderFlor00, *Logo, *IntroFlor00, *RoomFlor00;
extern Texture* QV;

// Meshes (data/NAME.gm in the unpacked archive)
extern StripMesh *LightEXT00, *Cylinder00, *Cylinder01, *Cylinder02, *Step00, *Walls00;
extern PropMesh *Altar00, *Column01, *Cone00, *Hex00, *Sphere00, *Sphere01, *Tree00, *Bath00, *Column00;
extern FogGridMesh *Grid00, *Grid02, *Grid03;
extern TerrainMesh *Grid01, *Mountain00;
extern RoomMesh* BalconWalls00;
extern RoomMesh *EntryFlor00, *EntryRoof00, *EntryFStairs00, *EntryDStairs00, *EntryFWalls00,
    *EntryLWalls00, *EntryRWalls00;
extern RoomMesh *MeshHallRoof00, *MeshHallFlor00, *HallLWalls00, *HallRWalls00;
extern RoomMesh *LargeFlor00, *LargeRoof00, *LargeFWalls00, *LargeBWalls00, *LargeLWalls00,
    *LargeRWalls00, *LargeFStairs00, *LargeDStairs00, *LargeLStairs00, *LargeRStairs00;
extern RoomMesh *MeshUnderFlor00, *UnderRoof00, *UnderFWalls00, *UnderBWalls00, *UnderLWalls00,
    *UnderRWalls00;
extern RoomMesh *Intro00, *MeshPicture00;
extern WaterSurface* MeshWater00;

// The particle spray and the sprite-stack holder
extern ParticleSprayRecord* ParticleSpray;
extern SpriteStackHolder* SpriteStack;
