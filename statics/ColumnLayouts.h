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
}

// One combination's own fields: column 0 the calculation type, column 1 the name.
class CKombKBInfo : public CKsColumnSpreadInfo {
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
class CKombinasjonerKBListInfo : public CKsColumnSpreadInfo {
    KS_DECLARE_DYNAMIC(CKombinasjonerKBListInfo)
public:
    void SetOwner(KsObject* root) override;
};

// The entries of one combination (its list 120): column 0 the load case, shown by its name, or in
// the clipboard form by its position in root list 117; columns 1 to 4 the entry's fields 1 to 4.
class CEnkKombKBInfo : public CKsColumnSpreadInfo {
    KS_DECLARE_DYNAMIC(CEnkKombKBInfo)
public:
    void SetCombination(CKsRecord* combination, bool clipboard);
    void BindRecordAt(CKsRecord* root, int n, bool clipboard);
    CKsRecord* CreateSubRecord(int column) override;

private:
    bool m_bColumns = false;
};

// One load case: column 0 the name (field 2), column 1 field 3.
class CLastKBInfo : public CKsColumnSpreadInfo {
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
class CEnkLastKBInfo : public CKsColumnSpreadInfo {
    KS_DECLARE_DYNAMIC(CEnkLastKBInfo)
public:
    void SetLoadCase(CKsRecord* loadCase);
    void BindRecordAt(CKsRecord* root, int n);
    CKsRecord* CreateSubRecord(int column) override;

private:
    bool m_bColumns = false;
};

// The load-case list (root list 117): column 0 the name of each case.
class CLasterKBListInfo : public CKsColumnSpreadInfo {
    KS_DECLARE_DYNAMIC(CLasterKBListInfo)
public:
    void SetOwner(KsObject* root) override;
};

// One cross-section geometry: columns 0 to 8 its fields 0 to 8; the clipboard form leaves out
// the default flag (columns 0 to 7).
class CGenGeomInfo : public CKsColumnSpreadInfo {
    KS_DECLARE_DYNAMIC(CGenGeomInfo)
public:
    void SetGeometry(CKsRecord* geometry, bool clipboard);

private:
    bool m_bColumns = false;
};

// One column geometry: columns 0 to 9 its fields 0 to 9.
class CSoylOpplKsInfo : public CKsColumnSpreadInfo {
    KS_DECLARE_DYNAMIC(CSoylOpplKsInfo)
public:
    void SetColumnGeometry(CKsRecord* columnGeometry);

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
