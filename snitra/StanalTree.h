#pragma once

// The tree of a cross-section document: which items, with which labels, images and data sources,
// and the views the sources show in the frame's panes.

#include <string>

class CKsStalanaDoc;
class KsTreeHost;

// The item of one force set or of its results: "Snittkrefter : %i" with its place in its list.
class CTovSnittNode {
public:
    static std::string GetLabel(int position);
};

namespace KsStanalTree {
// String ids and images of the items, in the order they are appended.
enum Image : int { rootImage = 1, materialImage = 10, geometryImage = 12, forcesImage = 40, setImage = 41,
                   loadsImage = 10, resultsImage = 43, resultImage = 44 };
// Gives the sources of the document their form and graphic view classes.
void SetUpViews(CKsStalanaDoc& document);
}
