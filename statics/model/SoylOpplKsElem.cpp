/*
 * Keeps a column geometry's second moment in step with its dimensions and derives a rotational
 * stiffness from it. A changed field arrives in OnFieldChanged, which first fits the kind to the
 * root's model and then has the second moment recomputed from the dimensions of that kind. The
 * result is stored as a field change of its own, and GetRotationalStiffness reads it from there.
 * Clipboard writing and reading go through the same row layout, so a change to that layout affects
 * both.
 */
#include "SoylOpplKsElem.h"

#include "Administrators.h"
#include "ColumnLayouts.h"
#include "KsGlobals.h"
#include "KsRecordList.h"
#include "KsViewInterfaces.h"
#include "StatBjelkKsRec.h"

#include <numbers>

KS_IMPLEMENT_SERIAL(CSoylOpplKsElem, CKsElemData, 510)

void CSoylOpplKsElem::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    CKsElemData::DescribeFields(pDX);
    AddStringField(pDX, &m_strName, fieldName, hasDefault, 0, "Navn på søyledata");
    AddIntField(pDX, &m_nKind, fieldKind, hasDefault, 0, nullptr, general);
    const unsigned lowerOnly = hasDefault | fixedLower | userLower | userUpper;
    const unsigned bounded = lowerOnly | fixedUpper;
    AddFloatField(pDX, &m_fLength, fieldLength, lowerOnly, 0, "%.0f", 2500.0f, 100.0f, 0.0f, 100.0f, 30000.0f);
    AddFloatField(pDX, &m_fI, fieldI, lowerOnly, 0, "%.2e", 6.75e8f, 100.0f, 0.0f, 100.0f, 1e15f);
    // The fixed range 0 to 1 keeps the divisor 4 − ks in GetRotationalStiffness between 3 and 4.
    AddFloatField(pDX, &m_fFixity, fieldFixity, bounded, 0, "%.2f", 0.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    AddFloatField(pDX, &m_fModulus, fieldModulus, lowerOnly, 0, "%.0f", 20000.0f, 100.0f, 0.0f, 100.0f, 1e6f);
    AddFloatField(pDX, &m_fWidth, fieldWidth, lowerOnly, 0, "%.0f", 300.0f, 60.0f, 0.0f, 60.0f, 10000.0f);
    AddFloatField(pDX, &m_fDepth, fieldDepth, lowerOnly, 0, "%.0f", 300.0f, 60.0f, 0.0f, 60.0f, 10000.0f);
    AddFloatField(pDX, &m_fOuterDiameter, fieldOuterDiameter, lowerOnly, 0, "%.0f", 300.0f, 60.0f, 0.0f, 60.0f,
                  10000.0f);
    AddFloatField(pDX, &m_fInnerDiameter, fieldInnerDiameter, lowerOnly, 0, "%.0f", 0.0f, 0.0f, 0.0f, 0.0f,
                  10000.0f);
}

bool CSoylOpplKsElem::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (id == fieldName && value) {
        const std::string& name = *static_cast<std::string*>(value);
        CKsRecordList* list = GetOwnerList();
        const bool userBefore = (flags & KsChange::checkBefore) && (flags & KsChange::fromView);
        // A duplicate name is refused only before the change and only when it comes from a view;
        // changes from elsewhere are not stopped here.
        if (userBefore && list && !list->IsNameUnique(this, fieldName, name))
            return false;
        if ((flags & KsChange::checkAfter) && list)
            list->IsNameUnique(this, fieldName, name);
    }
    // The kind is aligned first because ComputeSecondMoment reads it back from the field to choose
    // its formula.
    if (flags & KsChange::checkAfter) {
        if (id == fieldKind)
            AlignKindWithModel();
        // The range test relies on the four dimension fields being numbered consecutively, 6 to 9.
        const bool dimension = id == fieldKind || (id >= fieldWidth && id <= fieldInnerDiameter);
        if (dimension && !(flags & changeMoreFollow))
            ComputeSecondMoment();
    }
    return CKsElemData::OnFieldChanged(value, flags, destination, id);
}

void CSoylOpplKsElem::AlignKindWithModel()
{
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetRoot());
    if (!root)
        return;
    const int kind = GetFieldInt(fieldKind);
    int aligned = kind;
    // Model 0 forces the general kind, model 1 has no walls, and model 2 has neither rectangular
    // nor circular columns. A circular column (1) under model 2 thus becomes a wall (2), while a
    // general one stays general under all three.
    switch (root->GetModelId()) {
    case 0: aligned = general; break;
    case 1: aligned = kind == wall ? rectangular : kind; break;
    case 2: aligned = kind == rectangular || kind == circular ? wall : kind; break;
    default: break;
    }
    if (aligned != kind)
        SetFieldInt(aligned, fieldKind);
}

void CSoylOpplKsElem::ComputeSecondMoment()
{
    const float b = GetFieldFloat(fieldWidth), h = GetFieldFloat(fieldDepth);
    const double dy = GetFieldFloat(fieldOuterDiameter), di = GetFieldFloat(fieldInnerDiameter);
    // Computed in double because the fourth powers are large: 300 × 300 gives 300³ · 300 / 12 =
    // 6.75e8, the default of the field, and a wall 300 deep gives 300³ · 1000 / 12 = 2.25e9.
    double is = 0;  // mm⁴
    switch (GetFieldInt(fieldKind)) {
    case rectangular: is = double(h) * h * h * b / 12; break;                          // h³·b/12
    case circular: is = std::numbers::pi * (dy * dy * dy * dy - di * di * di * di) / 64; break;  // π(dy⁴ − di⁴)/64
    case wall: is = double(h) * h * h * 1000 / 12; break;                              // per metre of wall
    default: return;
    }
    // The second moment's own field is outside the dimension range tested in OnFieldChanged, so
    // storing it starts no new computation.
    ChangeFieldFloat(static_cast<float>(is), KsChange::checkAfter, nullptr, fieldI);
}

float CSoylOpplKsElem::GetRotationalStiffness()
{
    const double ks = GetFieldFloat(fieldFixity), length = GetFieldFloat(fieldLength);
    // Written as a negation so that a NaN length also gives 0, as zero and negative lengths do.
    if (!(length > 0))
        return 0.0f;
    // With the defaults, Is · Es / Ls = 6.75e8 · 20000 / 2500 = 5.4e9; ks = 0 multiplies it by 3
    // to 1.62e10, ks = 1 by 4 to 2.16e10.
    return static_cast<float>(12.0 / (4.0 - ks) * GetFieldFloat(fieldI) * GetFieldFloat(fieldModulus) / length);
}

void CSoylOpplKsElem::WriteClipboardRecord(KsArchive& ar)
{
    CSoylOpplKsInfo rows;
    rows.SetColumnGeometry(this);
    rows.WriteRows(ar);
}

void CSoylOpplKsElem::ReadClipboardRecord(KsArchive& ar)
{
    CSoylOpplKsInfo rows;
    rows.SetColumnGeometry(this);
    rows.ReadRowsOverwrite(ar);
}

// Tree and views ---------------------------------------------------------------------------------

CKsChangeView* CSoylOpplKsElem::GetChangeView(int index, bool existingOnly)
{
    // Asked before the base call, which may make the view; afterwards a new view could not be told
    // from an existing one, and only a new one is set up.
    const bool made = KsBeamViews::WillMake(this, index, existingOnly);
    CKsChangeView* view = CKsElemData::GetChangeView(index, existingOnly);
    if (!made || !view)
        return view;
    KsBeamViews::Setup(view, "CSoylOpplKsView", 0, KsBeamViews::inputFrame, KsBeamViews::graphicFlags);
    view->AddClipboardFormat(KsBeamClipboard::Format(KsBeamClipboard::oneColumnGeometry));
    return view;
}

CTovTreeNode* CSoylOpplKsElem::CreateTreeNode(int)
{
    return new CTovListItemNode;
}
