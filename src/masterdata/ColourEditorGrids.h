#pragma once

#include "masterdata/MasterDataScreen.h"

// The grids of the colour editor and of the variant editor's shade, described as the lists are.
namespace ColourEditorGrids {

GridRules names();          // the colour's names (joined by BARVA)
GridRules relatedColours(); // of the focused name; picked through the colour seek
GridRules composedColours();
GridRules infoLinks();    // joined by BARVA_IME
GridRules colourModels(); // joined by BARVA; the model chosen from the brand's models
GridRules shade();        // the variant's shade

} // namespace ColourEditorGrids
