#pragma once

// The ten shapes of the profile library as its views, clipboard and tree see them: a table or
// row belongs to a shape by its group and table kind (the mono-symmetric I is kind 17 of the I
// group, the double angle kind 18 of the angle group). Each shape has its list view, its form
// view, its pair of clipboard formats and its place among the tree's images.

#include <functional>
#include <string>

class CKsDialog;

class CKsChangeView;
class CProLibProfil;
class CProLibProfilTabell;

namespace KsProfileShapes {
enum Shape : int { shapeI, shapeUsymmI, shapeRor, shapeHUP, shapeU, shapeL, shapeDobbL, shapeT, shapeHATT, shapeGEN,
                   shapeCount, shapeNone = -1 };
constexpr int mixedKind = 17;        // mono-symmetric I
constexpr int doubleAngleKind = 18;  // double angle
constexpr const char* emptyView = "CEmptyView";
constexpr const char* graphicView = "CProLibBibGrafView";

// -1 for an unknown group.
int ShapeOf(int groupType, int kind);
int ShapeOfTable(CProLibProfilTabell* table);
int ShapeOfRow(CProLibProfil* row);
// By the row's class alone (a design document's copy belongs to no table).
int ShapeOfClass(const CProLibProfil* row);

// The shapes' dialogs, registered by the user interface: the section-data dialog (every value,
// read-only) and the dimension-input dialog. A shape without one gives null.
using DialogFactory = std::function<CKsDialog*()>;
void RegisterDialogs(int shape, DialogFactory sectionData, DialogFactory input);
CKsDialog* NewSectionDialog(int shape);
CKsDialog* NewInputDialog(int shape);
// The group a shape's tables sit in.
int GroupOf(int shape);
// The shape's list and form views; the empty view for none.
std::string ListViewOf(int shape);
std::string FormViewOf(int shape);
// The registered clipboard formats of the shape's tables and rows (0 for none), and whether the
// format is one of the twenty, with its shape and kind (table or row).
int TableFormat(int shape);
int RowFormat(int shape);
bool IsProfileFormat(int format, int& shape, bool& table);

// Tree images: the library root 1 (selected 2); a group 9 × type + 5, a table 9 × type + 8, a row
// 9 × type + 11 (selected images; normal one less, status two less); 77 for an unknown group.
constexpr int rootImage = 2;
constexpr int unknownImage = 77;
constexpr int imageCount = 78;
int GroupImage(int groupType);
int TableImage(int groupType);
int RowImage(int groupType);
}
