// The picture generators, one family per source file. Each returns a picture of the size asked
// for; tiling ones wrap at their edges. Seeds are fixed inside each generator.
#pragma once
#include "tools/forge/pictures/image.h"

// sky.cpp: cloud layers (white on black, added to the sky) and the sun's sprites
// (additive: black wherever they add nothing).
Image MakeCirrus(int width, int height);
Image MakeCumulus(int width, int height);
Image MakeSunDisc(int width, int height);
Image MakeSunHalo(int width, int height);
Image MakeFlareDisc(int width, int height);

// nature.cpp: grass and water.
Image MakeMeadowGrass(int width, int height);
Image MakeHillGrass(int width, int height);
Image MakeWater(int width, int height);

// stone.cpp: masonry, flagstones, rock and granite.
Image MakeFlagstones(int width, int height);
Image MakeAshlarWall(int width, int height);
Image MakeRubbleWall(int width, int height);
Image MakeCobbles(int width, int height);
Image MakeGraniteTiles(int width, int height);

// marble.cpp: veined marbles, the mirror hall's chequered floor, a fluted column.
Image MakeMarble(int width, int height, int variant);
Image MakeChequeredMarble(int width, int height);
Image MakeFlutedMarble(int width, int height);

// wood.cpp: door planks and rough timber.
Image MakeDoorPlanks(int width, int height);
Image MakeRoughTimber(int width, int height);

// metal.cpp: machine metals and the riveted plates of the greetings room.
Image MakeMetal(int width, int height, int variant);
Image MakeRivetedPlates(int width, int height);

// ornament.cpp: gilded frame, temple mosaic, coffered ceiling, panelled walls.
Image MakeGildedFrame(int width, int height);
Image MakeTempleMosaic(int width, int height);
Image MakeCofferedCeiling(int width, int height);
Image MakePanelledWall(int width, int height);

// lamps.cpp: the beam lamp's light and the swinging lamp's glass.
Image MakeBeamLight(int width, int height);
Image MakeLampGlass(int width, int height);

// paintings.cpp: the six framed paintings of the entrance gallery (0 … 5).
Image MakePainting(int width, int height, int index);

// lettering.cpp: opening captions (0 … 7), the gate sign and the end-screen logo.
Image MakeCaption(int width, int height, int index);
Image MakeGateSign(int width, int height);
Image MakeEndLogo(int width, int height);
