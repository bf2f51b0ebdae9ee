#pragma once

// The column layouts of the beam's records that its clipboard forms are written through, and the
// beam's clipboard formats. A layout is set up at its first binding; later bindings only change
// its main source.

#include "KsSpreadInfo.h"

#include <string>

class CKsRecord;
class CKsRecordList;
class KsArchive;
class KsDataObject;

// The beam's private clipboard formats, registered by name in this fixed order on first use.
namespace KsBeamClipboard {
enum Kind : int {
    material = 0, mainGeometry, allGeometries, oneGeometry, allColumnGeometries, oneColumnGeometry,
    allLoadCases, oneLoadCase, allCombinations, oneCombination,
};
int Format(Kind kind);
const char* FormatName(Kind kind);
// A data object offering the bytes of the storing archive under the format.
KsDataObject* MakeDataObject(Kind kind, const KsArchive& ar);
// Runs read over a loading archive of the block; any read error shows the paste message and
// answers false (what read appended stays).
template <class Read>
bool ReadBlock(const std::string& bytes, Read read);
// A whole-list block: a count, then that many records, each at least minBytes long, read by
// readOne after clear has emptied the list. A count the block cannot hold is refused before
// anything is removed.
template <class Clear, class ReadOne>
bool ReadListBlock(const std::string& bytes, std::size_t minBytes, Clear clear, ReadOne readOne);
}

// One combination's own fields: column 0 the calculation type, column 1 the name.
class CKombKBInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CKombKBInfo)
public:
    // Nothing without a combination; the owner is set on the first binding.
    void SetCombination(KsObject* owner, CKsRecord* combination);
    // The n-th combination of root list 119 of the owner root.
    void BindRecordAt(CKsRecord* root, int n);
    bool HasDefaultName();
    CKsRecord* CreateSubRecord(int column) override;

private:
    bool m_bColumns = false;
};

// The combination list (root list 119): column 0 the name of each combination.
class CKombinasjonerKBListInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CKombinasjonerKBListInfo)
public:
    void SetOwner(KsObject* root) override;
};

// The entries of one combination (its list 120): column 0 the load case, shown by its name, or in
// the clipboard form by its position in root list 117; columns 1 to 4 the entry's fields 1 to 4.
class CEnkKombKBInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CEnkKombKBInfo)
public:
    void SetCombination(CKsRecord* combination, bool clipboard);
    void BindRecordAt(CKsRecord* root, int n, bool clipboard);
    CKsRecord* CreateSubRecord(int column) override;
    // The load case always applies; the others not in the spare row, and ψ (column 4) only for
    // an entry whose field 2 is set.
    int IsCellDisabled(int column, int row) override;

private:
    bool m_bColumns = false;
};

// One load case: column 0 the name (field 2), column 1 field 3.
class CLastKBInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CLastKBInfo)
public:
    void SetLoadCase(CKsRecord* loadCase);
    void BindRecordAt(CKsRecord* root, int n);
    CKsRecord* CreateSubRecord(int column) override;

private:
    bool m_bColumns = false;
};

// The single loads of one load case (its list 118): 0 kind, 1 span (its position in root list
// 111), 2 direction, 3 x1, 4 extent, 5 q1, 6 q2.
class CEnkLastKBInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CEnkLastKBInfo)
public:
    void SetLoadCase(CKsRecord* loadCase);
    void BindRecordAt(CKsRecord* root, int n);
    CKsRecord* CreateSubRecord(int column) override;
    // The span always applies; nothing else in the spare row. An axial force has no direction, a
    // uniform load no x1, only a trapezoid an extent and a q2; kind and intensity wait for a span.
    int IsCellDisabled(int column, int row) override;

private:
    bool m_bColumns = false;
};

// The load-case list (root list 117): column 0 the name of each case.
class CLasterKBListInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CLasterKBListInfo)
public:
    void SetOwner(KsObject* root) override;
};

// One cross-section geometry: columns 0 to 8 its fields 0 to 8; the clipboard form leaves out
// the default flag (columns 0 to 7).
class CGenGeomInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CGenGeomInfo)
public:
    void SetGeometry(CKsRecord* geometry, bool clipboard);

private:
    bool m_bColumns = false;
};

// The beam's material, the first record of the root's list 114: column 0 its modulus of
// elasticity, column 1 its density.
class CGenMatKBInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CGenMatKBInfo)
public:
    // Nothing when the root has no material.
    void SetRoot(CKsRecord* root);

private:
    bool m_bColumns = false;
};

// One column geometry: columns 0 to 9 its fields 0 to 9.
class CSoylOpplKsInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CSoylOpplKsInfo)
public:
    void SetColumnGeometry(CKsRecord* columnGeometry);

private:
    bool m_bColumns = false;
};

// The segments of one span (its list 121): 0 the start geometry and 2 the end geometry, each by
// its position in root list 112; 1 x1 and 3 x2 (mm); 4 the hinge and 5 the horizontal hinge.
class CStavAvsVariabInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CStavAvsVariabInfo)
public:
    void SetSpan(CKsRecord* span);
    // Reads a count; row 0 goes into the span's first segment and every further row into a
    // segment appended for it, so a span is never left without one.
    void ReadRowsAppend(KsArchive& ar);
    CKsRecord* CreateSubRecord(int column) override;

private:
    bool m_bColumns = false;
};

// The spans of the main geometry for the clipboard, bound to the root (rows: root list 111):
// column 0 the length (mm), column 7 the kind. Its block is the span rows, then per span the
// span's segment rows and the position of the span to the right of the node with the span's
// index.
class CStavKBClipInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CStavKBClipInfo)
public:
    void SetOwner(KsObject* root) override;
    void WriteBlock(KsArchive& ar);
    // Replaces the spans by those of the block, each with its segments; the root brings the
    // nodes. False, reading nothing more, when a span that should go stays (the user kept it).
    bool ReadBlock(KsArchive& ar);
    CKsRecord* CreateSubRecord(int column) override;
};

// One node of the main geometry for the clipboard (root list 115, the node at the index): 1 the
// support type, 5 the width, 6 the offset (mm); 8 the column below and 9 the column above, each
// by its position in root list 1235; 10 to 15 the freedoms Fx, Fz, Fy, Ry, Rz and Rx of the
// node's freedom record (none where the program has no freedoms). The type is stored first, so
// that the freedoms and columns read after it are the copied ones and not those the type would
// give.
class CKnuteOpplVKBClipInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CKnuteOpplVKBClipInfo)
public:
    enum Column : int {
        columnSupportType = 1, columnWidth = 5, columnOffset = 6, columnBelow = 8, columnAbove = 9,
        columnFx = 10, columnFz = 11, columnFy = 12, columnRy = 13, columnRz = 14, columnRx = 15,
    };
    void BindNode(CKsRecord* root, int index);
    // The node's rows; a user-defined type read here asks for no freedoms, they follow it.
    void ReadRows(KsArchive& ar);
    CKsRecord* GetSubRecord(int column, CKsRecord* rowRecord) override;
    CKsRecord* CreateSubRecord(int column) override;

private:
    bool m_bColumns = false;
};

#include "KsArchive.h"
#include "KsExceptions.h"

template <class Read>
bool KsBeamClipboard::ReadBlock(const std::string& bytes, Read read)
{
    try {
        KsArchive ar(bytes, {});
        read(ar);
        return true;
    } catch (const KsException&) {
        KsShowPasteReadError();
        return false;
    }
}

template <class Clear, class ReadOne>
bool KsBeamClipboard::ReadListBlock(const std::string& bytes, std::size_t minBytes, Clear clear, ReadOne readOne)
{
    return ReadBlock(bytes, [&](KsArchive& ar) {
        const int count = ar.ReadInt32();
        if (count < 0 || static_cast<std::size_t>(count) > ar.Remaining() / minBytes)
            ar.Fail(KsArchiveException::endOfFile);
        clear();
        for (int i = 0; i < count; ++i)
            readOne(ar);
    });
}
