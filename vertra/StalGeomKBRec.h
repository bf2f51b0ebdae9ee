#pragma once

#include "Administrators.h"
#include "KsSpreadInfo.h"
#include "StalGeomKsRec.h"
#include "TverrGeomKBList.h"

#include <memory>

class CProLibProfil;
class CTovDocument;

// The steel geometry of the beam (root list 112 of a design document): a linked profile, its
// rotation about the member axis (field 10) and the section values the statics use (fields 2-6,
// derived from the profile and the rotation, mm). Type 12 has no shape yet; a shape's subclass
// (13 to 20) comes with the first profile chosen, keeping the standard flag and the rotation.
class CStalGeomKBRec : public CStalGeomKsRec {
    KS_DECLARE_SERIAL(CStalGeomKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int code = 12;
    // "Du har ikke valgt noen stålprofil til tverrsnittet".
    static constexpr int msgNoProfile = 1689;

    int GetKindNumber() const override { return code; }
    // The standard flag (one in the list), the area (the self-weight follows), the name (unique:
    // a typed duplicate is refused, a stored one only shown); the rest as the steel geometry.
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    // The standard flag and the rotation of the record this one replaced.
    void OnReplaced(CKsRecord* old) override;
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    int GetDataStatus(CKsChangeView* view) override;
    // The name of a new profile; then A, I and W about the beam's axes from the profile's (m) by
    // the rotation: at 90° and 270° the beam's y is the profile's z. Checked stores with the
    // caller's flags. 0 without a steel profile.
    int ApplyProfile(CProLibProfil* profile, unsigned flags, CKsDataDestination* destination) override;

    // 0 with a steel profile linked, else 1689.
    int GetInputError();
    // "Stålprofil: name" and the rotation (with the principal-axes choice where the shape asks
    // for it), as the print content's geometry switches ask.
    void Print(KsPrintTables& file) override;
    // One geometry under "TOVW StalBjelk En profil-geometri".
    KsDataObject* CreateClipboardData() override;
    // That format: the owning list appends a geometry read from it.
    void Paste(KsDataObject* data) override;
    // The row (fields 0, 2-7, 10), the table kind of the profile (−1 without one) and the
    // profile's own row. A profile in no open table goes with the kind of its class, so that the
    // reader makes that class.
    void WriteClipboardRecord(KsArchive& ar);
    // The row, then a profile of this shape for the kind read, whose copy the geometry links
    // without taking its values again; throws on a read error.
    void ReadClipboardRecord(KsArchive& ar);
    // An empty profile of the shape for a table kind; none for type 12.
    virtual CProLibProfil* CreateProfileObject(int tableKind) { (void)tableKind; return nullptr; }
    // Only the angle asks for its principal axes, by field 11.
    virtual bool UsesPrincipalAxesChoice() { return false; }
    bool AsksPrincipalAxes() override { return UsesPrincipalAxesChoice(); }
    // The name (field 0) at (x + 1.2 × width, y), left and top aligned, transparent, in the
    // beam's label colour; the drawing's text settings are restored afterwards.
    void DrawSymbolLabel(CKsDrawing* drawing, float x, float y, float height, float width);
    // The shape's symbol in the box from (x, y) (top left, y upwards) of the width and height,
    // then its label; the type-12 geometry draws nothing.
    void DrawSectionSymbol(CKsDrawing* drawing, float x, float y, float height, float width);
    // The beam figure's segment symbol: the shape's symbol alone (the figure writes the name).
    void DrawSketch(CKsDrawing* drawing, float x, float y, float size, float scaled) override;
    // The tree image by type: 23 for type 12, 3 × type + 14 otherwise.
    static int TreeImage(int type) { return type == code ? 23 : 3 * type + 14; }

private:
    // The symbol of the shape alone; answers the width the label is placed by (0: none drawn).
    float DrawSymbolShape(CKsDrawing* drawing, float x, float y, float height, float width);
};

#define KS_VERTRA_GEOMETRY(Name, Code)                                        \
    class Name : public CStalGeomKBRec {                                      \
        KS_DECLARE_SERIAL(Name)                                               \
        KS_DECLARE_RECORD_INFO()                                              \
    public:                                                                   \
        static constexpr int code = Code;                                     \
        int GetKindNumber() const override { return code; }                   \
        CProLibProfil* CreateProfileObject(int tableKind) override;           \
    };

KS_VERTRA_GEOMETRY(CStalGeom_I_KBRec, 13)
KS_VERTRA_GEOMETRY(CStalGeom_Ror_KBRec, 14)
KS_VERTRA_GEOMETRY(CStalGeom_HUP_KBRec, 15)
KS_VERTRA_GEOMETRY(CStalGeom_U_KBRec, 16)
KS_VERTRA_GEOMETRY(CStalGeom_T_KBRec, 18)
KS_VERTRA_GEOMETRY(CStalGeom_HATT_KBRec, 19)
KS_VERTRA_GEOMETRY(CStalGeom_GEN_KBRec, 20)
#undef KS_VERTRA_GEOMETRY

class CStalGeom_L_KBRec : public CStalGeomKBRec {
    KS_DECLARE_SERIAL(CStalGeom_L_KBRec)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int code = 17;
    int GetKindNumber() const override { return code; }
    CProLibProfil* CreateProfileObject(int tableKind) override;
    bool UsesPrincipalAxesChoice() override { return GetFieldInt(fieldPrincipalAxes) != 0; }
};

// The column layout of one steel geometry. Bound for editing (the form, tables): columns 0-8 are
// fields 0-8, 13 the rotation (field 10) and 14 the principal axes (field 11); bound for copying
// (the clipboard row): columns 0-7 are fields 0, 2, 3, 4, 5, 6, 7 and 10.
class CStalGeomKBInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CStalGeomKBInfo)
public:
    enum Binding { forCopying, forEditing };
    enum Column : int { colName = 0, colKind = 1, colDefault = 8, colRotation = 13, colPrincipalAxes = 14 };
    explicit CStalGeomKBInfo(Binding binding = forCopying) : m_binding(binding) {}
    void SetGeometry(CKsRecord* geometry);
    CStalGeomKBRec* GetGeometry() const;
    // Whether the bound geometry's profile has principal axes.
    bool UsesPrincipalAxes() const;
    // Links the profile to the bound geometry: a profile of another shape first changes the type
    // (field 1, without asking; the record is replaced by the shape's class, which the layout
    // then binds), then the geometry links the document's copy of it. False when the profile is
    // no steel profile or the link did not hold.
    bool SetGeometryProfile(CProLibProfil* profile);

private:
    Binding m_binding;
    bool m_bColumns = false;
};

// The table kind a profile's class comes from when no open table holds it: a kind whose
// profile object is of that class again; −1 for no steel profile.
int KsTableKindOfProfileClass(CProLibProfil* profile);
// The linked profile on the clipboard, after its owner's own row: the profile's table kind (-1
// for none), then its row in its class's field order. The reader takes a profile of the class
// the kind names (null: nothing follows) and answers the document's copy of it, found or made.
void KsWriteLinkedProfile(KsArchive& ar, CKsRecord* owner, CProLibProfil* profile);
CProLibProfil* KsReadLinkedProfile(KsArchive& ar, CKsRecord* owner, std::unique_ptr<CProLibProfil> profile);

// The geometry of a type (0, 12 to 20); null for any other.
CTGeomKsRec* KsNewVertraGeometry(int type);

// The geometries of a document (root list 112). In the design model a new geometry is of type
// 12 without asking for a type.
class CStaalGeomKBList : public CTverrGeomKBList {
    KS_DECLARE_SERIAL(CStaalGeomKBList)
public:
    static constexpr int idInsertAction = 27440;  // "Sett inn"
    // Appends a geometry of the model's type (0 or 12) in one "Sett inn" action.
    CKsRecord* InsertNewGeometry();
    // The forms' and the tree's New: the model's type, never the continuous beam's type dialog.
    CKsRecord* AddNewGeometry(KsGeometryTypeChooser*) override { return InsertNewGeometry(); }
    // In the design model the whole list as "TOVW StalBjelk Alle profiltverrsnitt".
    KsDataObject* CreateClipboardData() override;
    // The beam formats as the beam layer; in the design model all geometries replace the list's,
    // one is appended; a payload that cannot be read changes nothing and says so once.
    void Paste(KsDataObject* data) override;
    bool PasteOneFromHandle(const std::string& block);
};

// The administrator of the analysed sections (id 113): each section's capacity check records
// (list 135) are the steel ones.
class CAppAdmKStalTverr : public CAppAdmKBTverr {
    KS_DECLARE_DYNAMIC(CAppAdmKStalTverr)
public:
    CKsRecord* CreateListRecord(int listId, int typeValue, int fieldId) override;
};

// Choosing a profile for a geometry, as the geometry form does: the views hear a bulk change,
// and the layout's SetGeometryProfile runs in one "Skrive data" action. Answers the geometry that holds the profile now; null when the
// profile is no steel profile or nothing was linked.
CStalGeomKBRec* KsChooseGeometryProfile(CTovDocument* document, CStalGeomKBRec* geometry, CProLibProfil* profile);
