#pragma once

#include "KsRecord.h"

#include <cstdint>
#include <string>

class CKsDrawing;
class CTGeomKsRec;
class KsPrintTables;

// What a geometry needs of the document root beyond the framework: the continuous-beam root
// implements it (it owns the self-weight load case and the flag that turns its update off).
class KsGeometryRootHooks {
public:
    virtual ~KsGeometryRootHooks() = default;
    // The area of the geometry changed: its self-weight load follows.
    virtual void OnGeometryAreaChanged(CTGeomKsRec* geometry) = 0;
};

// A cross-section geometry (root list 112): a named set of section values referred to by
// segments and sections; at most one of the list is the default of new spans. Owns nothing.
class CTGeomKsRec : public CKsElemData {
    KS_DECLARE_SERIAL(CTGeomKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldName = 0, fieldKind = 1, fieldArea = 2, fieldIz = 3, fieldI = 4,
        fieldValue5 = 5, fieldValue6 = 6, fieldValue7 = 7, fieldDefault = 8,
    };
    // Files up to this version have the old form; field 8 came after it.
    static constexpr int lastVersionOfOldForm = 601;
    static constexpr int firstVersionWithDefault = 602;

    virtual int GetKindNumber() const { return 0; }

    void OnAttach(bool reading) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    void DescribeFields(CKsDataExchange* pDX) override;
    void AfterDescribeFields(CKsRecordInfo* info) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;

    // Size that sets the default section spacing of a member (mm); none in the base.
    virtual float GetCharacteristicSize() { return 0.0f; }
    // Called on every field change; false refuses it.
    virtual bool OnGeometryChanged() { return true; }
    // Whether the geometry's values are inconsistent; the base knows none.
    virtual bool HasGeometryError() { return false; }
    // The geometry in the report; the kinds print themselves, the base prints nothing.
    virtual void Print(KsPrintTables&) {}
    // The section's small sketch in the beam's pictures, its reference point at (x, y), size the
    // drawn size and scaled the size along the beam; the base has no shape to draw.
    virtual void DrawSketch(CKsDrawing* drawing, float x, float y, float size, float scaled)
    {
        (void)drawing, (void)x, (void)y, (void)size, (void)scaled;
    }
    // "AI" centred at (x, y), then the name left-aligned at (x + offset, y), in the label colour.
    void DrawLabel(CKsDrawing* drawing, float x, float y, int unused, float offset);

    bool IsDefault() { return GetFieldInt(fieldDefault) != 0; }
    // Field 8 with after-store notification.
    void SetDefault(bool value);

private:
    std::string m_strName;
    std::int32_t m_nKind = 0;
    float m_fArea = 0;
    float m_fIz = 0;
    float m_fI = 0;
    float m_fValue5 = 0, m_fValue6 = 0, m_fValue7 = 0;
    std::int32_t m_bDefault = 0;
};

// The continuous beam's geometry: unique names, one default, Iz = I / 4 for documents of the
// program without a horizontal plane, copy and cut.
class CTGeomKBRec : public CTGeomKsRec {
    KS_DECLARE_SERIAL(CTGeomKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    // The program whose documents have no horizontal plane.
    static constexpr int verticalOnlyModule = 22;

    void Serialize(KsArchive& ar) override;
    bool IsCopyable() override { return true; }
    bool IsCuttable() override { return true; }
    int GetCalcState() override { return HasGeometryError() ? 0 : 1; }
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    void OnReplaced(CKsRecord* old) override;
    // "Generelt tverrsnitt: " and the name, then one group of the area and the two second moments.
    void Print(KsPrintTables& file) override;
    // A general section has no outline: its mark "AI" (area and second moment given) centred at
    // the reference point.
    void DrawSketch(CKsDrawing* drawing, float x, float y, float size, float scaled) override;

private:
    void ClearOtherDefaults();
};
