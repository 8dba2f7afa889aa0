// LoadAssets: creates every resource of the catalogue (assets/catalogue.h) and the few the
// rendering toolkit owns (the fonts' display lists, LightA and LightB, the screen copies, the
// water surface), in one fixed order. It sits above both layers because it builds objects of both.
#pragma once

class AssetPreparation;

// Creates every resource in catalogue order. The rendering context must be current.
void LoadAssets();
// The same, taking the fonts' glyphs and the decoded pictures from a preparation started earlier
// (see asset_preparation.h), so that their work overlaps the show's own.
void LoadAssets(AssetPreparation& preparation);
