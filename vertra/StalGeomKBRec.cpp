/*
 * Links steel profiles to a beam's cross-section records and derives the section values from them,
 * turned to the beam's axes and converted to mm. A record begins without a shape; linking a
 * profile of another shape changes its type field, after which the list holds a new record of the
 * shape's class and callers must go on with that one. The clipboard functions come in writing and
 * reading pairs that share one layout, so a change of order in one must be made in the other.
 * Reading appends a record before filling it and relies on the surrounding undo action to remove
 * it on failure.
 */
#include "StalGeomKBRec.h"

#include "KsArchive.h"
#include "KsDrawColours.h"
#include "KsDrawConstants.h"
#include "KsDrawing.h"
#include "KsDataObject.h"
#include "KsDocument.h"
#include "KsExceptions.h"
#include "ProLibApp.h"
#include "KsRecordInfo.h"
#include "ProfileLibraryRoot.h"
#include "ColumnLayouts.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsUndo.h"
#include "KsViewInterfaces.h"
#include "StalBibKjorKsRec.h"
#include "StatBjelkKsRec.h"
#include "StlDobbelLProfil.h"
#include "StlGenProfil.h"
#include "StlHUPProfil.h"
#include "StlHattProfil.h"
#include "StlIProfil.h"
#include "StlLProfil.h"
#include "StlProfil.h"
#include "StlRorProfil.h"
#include "StlTProfil.h"
#include "StlUProfil.h"
#include "StlUsymmIProfil.h"
#include "CapacityRecords.h"
#include "VertraModel.h"

KS_IMPLEMENT_SERIAL(CStalGeomKBRec, CStalGeomKsRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_I_KBRec, CStalGeomKBRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_Ror_KBRec, CStalGeomKBRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_HUP_KBRec, CStalGeomKBRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_U_KBRec, CStalGeomKBRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_L_KBRec, CStalGeomKBRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_T_KBRec, CStalGeomKBRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_HATT_KBRec, CStalGeomKBRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_GEN_KBRec, CStalGeomKBRec, 510)
KS_IMPLEMENT_SERIAL(CStaalGeomKBList, CTverrGeomKBList, 510)
KS_IMPLEMENT_DYNAMIC(CAppAdmKStalTverr, CAppAdmKBTverr)
KS_IMPLEMENT_DYNAMIC(CStalGeomKBInfo, CKsSpreadInfo)

namespace {
// Profile-table kinds whose rows have classes of their own.
enum TableKind : int { kindHEA = 0, kindINP = 3, kindUNP = 9, kindMonoSymmetricI = 17, kindDoubleAngle = 18 };
constexpr int msgWriteData = 27446;  // "Skrive data"
constexpr int idPasteAction = 27455; // "Lim inn"

bool isDesignRoot(CKsRecord* root)
{
    // A root that is no beam record gives null here and counts as not being a design root, so the
    // callers fall back to the beam layer's behaviour.
    CStatBjelkKsRec* beam = AsStatBjelkKsRec(root);
    return beam && beam->GetModelId() == KsVertra::modelDesign;
}

// Runs read inside one "Lim inn" action; a read error rolls back what it did and shows the
// paste message once.
template <class Read>
bool pasteInOneAction(CTovDocument* document, const std::string& block, Read read)
{
    // The action lives inside the try block, so a throw unwinds it before the handler shows the
    // message; the user sees the message with the document already rolled back.
    try {
        KsUndoActionScope action(document ? document->GetUndoList() : nullptr, idPasteAction);
        KsArchive ar(block, {});
        read(ar);
        // Bytes left over are treated like a read error, so a payload that is longer than what was
        // read is refused as a whole rather than accepted in part.
        if (ar.Remaining() != 0)
            ar.Fail(KsArchiveException::generic);
    } catch (const KsException&) {
        KsShowPasteReadError();
        return false;
    }
    return true;
}
}

CProLibProfil* CStalGeom_I_KBRec::CreateProfileObject(int kind)
{
    switch (kind) {
    case kindHEA: return new CStlHEAProfil;
    case kindINP: return new CStlINPProfil;
    case kindMonoSymmetricI: return new CStlUsymm_I_Profil;
    default: return new CStlProfil_I;
    }
}
CProLibProfil* CStalGeom_Ror_KBRec::CreateProfileObject(int) { return new CStlProfil_Ror; }
CProLibProfil* CStalGeom_HUP_KBRec::CreateProfileObject(int) { return new CStlProfil_HUP; }
CProLibProfil* CStalGeom_U_KBRec::CreateProfileObject(int kind)
{
    return kind == kindUNP ? static_cast<CProLibProfil*>(new CStlUNPProfil) : new CStlProfil_U;
}
CProLibProfil* CStalGeom_L_KBRec::CreateProfileObject(int kind)
{
    // Kind 18 alone makes the double angle; kind 13, or any other number, makes the single one.
    return kind == kindDoubleAngle ? static_cast<CProLibProfil*>(new CStlDobbel_L_Profil) : new CStlProfil_L;
}
CProLibProfil* CStalGeom_T_KBRec::CreateProfileObject(int) { return new CStlProfil_T; }
CProLibProfil* CStalGeom_HATT_KBRec::CreateProfileObject(int) { return new CStlProfil_HATT; }
CProLibProfil* CStalGeom_GEN_KBRec::CreateProfileObject(int) { return new CStlProfil_GEN; }

CTGeomKsRec* KsNewVertraGeometry(int type)
{
    // The result has the common base type, so a caller that needs a steel geometry must test it
    // with a cast. A new shape needs a case here as well as its class and its symbol.
    switch (type) {
    case 0: return new CTGeomKBRec;
    case CStalGeomKBRec::code: return new CStalGeomKBRec;
    case CStalGeom_I_KBRec::code: return new CStalGeom_I_KBRec;
    case CStalGeom_Ror_KBRec::code: return new CStalGeom_Ror_KBRec;
    case CStalGeom_HUP_KBRec::code: return new CStalGeom_HUP_KBRec;
    case CStalGeom_U_KBRec::code: return new CStalGeom_U_KBRec;
    case CStalGeom_L_KBRec::code: return new CStalGeom_L_KBRec;
    case CStalGeom_T_KBRec::code: return new CStalGeom_T_KBRec;
    case CStalGeom_HATT_KBRec::code: return new CStalGeom_HATT_KBRec;
    case CStalGeom_GEN_KBRec::code: return new CStalGeom_GEN_KBRec;
    default: return nullptr;
    }
}

// Geometry ---------------------------------------------------------------------------------------

bool CStalGeomKBRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    const bool before = flags & KsChange::checkBefore;
    const bool after = flags & KsChange::checkAfter;
    // A value of 0 does not enter here but goes on to the base class, so clearing the flag leaves
    // the other geometries alone. Setting it clears the flag on each other geometry in the list
    // that has it, which keeps at most one standard geometry.
    if (id == fieldDefault && value && *static_cast<std::int32_t*>(value)) {
        CKsRecordList* list = GetOwnerList();
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (auto* other = dynamic_cast<CTGeomKsRec*>(list->GetRecord(i)); other && other != this && other->IsDefault())
                other->SetDefault(false);
        return true;
    }
    // Waits for the call after the store, when the record already holds the new area that the root
    // may read back. A root without the hooks is passed over.
    if (id == fieldArea && after) {
        if (auto* hooks = dynamic_cast<KsGeometryRootHooks*>(GetRoot()))
            hooks->OnGeometryAreaChanged(this);
        return true;
    }
    // The check before a store counts only when the change comes from a view; other changes are
    // left to the base class at that point. The uniqueness test is also called after a store,
    // where its answer can no longer refuse the name. A geometry outside a list has no names to
    // clash with.
    if (id == fieldName && value && (after || (before && (flags & KsChange::fromView)))) {
        CKsRecordList* list = GetOwnerList();
        const bool unique = !list || list->IsNameUnique(this, fieldName, *static_cast<std::string*>(value));
        // Before a typed store a duplicate is refused; after a store (a paste) it is only shown.
        return unique || after;
    }
    return CStalGeomKsRec::OnFieldChanged(value, flags, destination, id);
}

void CStalGeomKBRec::OnReplaced(CKsRecord* old)
{
    CStalGeomKsRec::OnReplaced(old);
    if (!old)
        return;
    // The replaced record may be of a class that lacks one of these fields, hence the column test
    // before each is read. Flags of 0 store the values without asking for the checks before or
    // after.
    for (int id : {static_cast<int>(fieldDefault), static_cast<int>(fieldOrientation)})
        if (old->GetColInfo(id))
            ChangeFieldInt(old->GetFieldInt(id), 0, nullptr, id);
    // Asks the old record for a view it already has and gives that view the image of the new type,
    // for example 3 × 15 + 14 = 59 for type 15. No view is made just for this.
    if (CKsChangeView* view = old->GetChangeView(0, true))
        view->SetImage(TreeImage(GetKindNumber()));
    if (CTovDocument* document = GetDocument())
        document->SendToAllViews(static_cast<KsViewMsg>(32819), 1, reinterpret_cast<std::intptr_t>(this));
}

CKsChangeView* CStalGeomKBRec::GetChangeView(int treeIndex, bool existingOnly)
{
    CKsChangeView* view = CStalGeomKsRec::GetChangeView(treeIndex, existingOnly);
    // Calls that only look for an existing view skip the setup, as do trees other than tree 0.
    if (view && treeIndex == 0 && !existingOnly) {
        KsBeamViews::Setup(view, "CStalGeometriKBView", 0, "CProfilGeomKBGrafView", KsBeamViews::graphicFlags);
        const int format = KsVertra::FormatId(KsVertra::oneSectionFormat);
        bool offered = false;
        // This setup can run more than once for the same view, so the format is added only when
        // the view does not list it yet; otherwise it would be offered twice.
        for (int f : view->GetClipboardFormats())
            offered = offered || f == format;
        if (!offered)
            view->AddClipboardFormat(format);
        view->SetImage(TreeImage(GetKindNumber()));
    }
    return view;
}

CTovTreeNode* CStalGeomKBRec::CreateTreeNode(int) { return new CTovListItemNode; }

// The status follows the input error alone: 1 with a steel profile linked, 0 without.
int CStalGeomKBRec::GetDataStatus(CKsChangeView*) { return GetInputError() == 0 ? 1 : 0; }

int CStalGeomKBRec::GetInputError() { return GetSteelProfile() ? 0 : msgNoProfile; }

int CStalGeomKBRec::ApplyProfile(CProLibProfil* profile, unsigned flags, CKsDataDestination* destination)
{
    // With a profile given, the base class takes it first. With null, the profile already linked
    // is used and only the section values are worked out again.
    if (profile)
        CStalGeomKsRec::ApplyProfile(profile, flags, destination);
    else
        profile = GetProfile();
    auto* steel = dynamic_cast<CStlProfil*>(profile);
    if (!steel)
        return 0;
    // The rotation counts quarter turns. For 1 and 3 the axes change places, so fieldI receives
    // the profile's second moment about its z axis and fieldIz the one about y; for 0 and 2 they
    // stay as they are.
    const int rotation = GetFieldInt(fieldOrientation);
    const bool turned = rotation == 1 || rotation == 3;
    const int beamY = turned ? CStlProfil::axisZ : CStlProfil::axisY;
    const int beamZ = turned ? CStlProfil::axisY : CStlProfil::axisZ;
    constexpr int elastic = 3;
    // The caller's type bits are replaced by checkAfter and its other flags are kept. The area
    // branch of OnFieldChanged needs checkAfter to tell the root about the new area.
    const unsigned store = (flags & ~KsChange::typeMask) | KsChange::checkAfter;
    const double mm = 1000.0;
    // The profile works in metres, so areas are scaled by 1000², section moduli by 1000³ and
    // second moments by 1000⁴: 0.005 m² becomes 5000 mm². All five values are computed in double
    // before the first is stored, so no store can influence the ones after it.
    const struct {
        int field;
        double value;
    } values[] = {
        {fieldArea, steel->GetArea(elastic, nullptr) * mm * mm},
        {fieldIz, steel->GetSecondMoment(beamZ, elastic, nullptr) * mm * mm * mm * mm},
        {fieldI, steel->GetSecondMoment(beamY, elastic, nullptr) * mm * mm * mm * mm},
        {5, steel->GetSectionModulus(beamZ, elastic, nullptr) * mm * mm * mm},
        {6, steel->GetSectionModulus(beamY, elastic, nullptr) * mm * mm * mm},
    };
    for (const auto& v : values)
        ChangeFieldFloat(static_cast<float>(v.value), store, destination, v.field);
    // Refreshes a view that is already there; a geometry not shown in the tree gets none.
    if (CKsChangeView* view = GetChangeView(0, true))
        view->Refresh(false);
    return 1;
}

// Section symbols --------------------------------------------------------------------------------

namespace {
struct Vertex {
    float a, b;  // offsets from the box's top-left corner in units of its width and height
};
// The shapes' outlines; the hollow ones run round the outside, then round the hole.
constexpr Vertex iShape[] = {{0, 0},           {1, 0},           {1, -1.f / 8},   {9.f / 16, -1.f / 8},
                             {9.f / 16, -7.f / 8}, {1, -7.f / 8}, {1, -1},         {0, -1},
                             {0, -7.f / 8},    {7.f / 16, -7.f / 8}, {7.f / 16, -1.f / 8}, {0, -1.f / 8}};
constexpr Vertex tShape[] = {{0, 0},         {1, 0},         {1, -1.f / 8},        {9.f / 16, -1.f / 8},
                             {9.f / 16, -1}, {7.f / 16, -1}, {7.f / 16, -1.f / 8}, {0, -1.f / 8}};
// The outline reaches only three quarters of the box's width, and the angle's does the same;
// DrawSymbolShape answers the narrower width for both.
constexpr Vertex uShape[] = {{0, 0},          {3.f / 4, 0},         {3.f / 4, -1.f / 8}, {1.f / 8, -1.f / 8},
                             {1.f / 8, -7.f / 8}, {3.f / 4, -7.f / 8}, {3.f / 4, -1},       {0, -1}};
constexpr Vertex lShape[] = {{0, 0}, {1.f / 8, 0}, {1.f / 8, -7.f / 8}, {3.f / 4, -7.f / 8}, {3.f / 4, -1}, {0, -1}};
// The outer ring returns to its start before the line crosses to the hole, and the closing edge
// runs back along that same line, so the crossing encloses no area. Both rings run the same way
// round, so the hole stays open under an even-odd fill but not under a winding fill.
constexpr Vertex boxShape[] = {{0, 0},           {1, 0},           {1, -1},          {0, -1},          {0, 0},
                               {1.f / 8, -1.f / 8}, {7.f / 8, -1.f / 8}, {7.f / 8, -7.f / 8}, {1.f / 8, -7.f / 8},
                               {1.f / 8, -1.f / 8}};
constexpr Vertex hatShape[] = {{0, 0},          {1, 0},           {1, -1.f / 8},    {7.f / 8, -1.f / 8},
                               {7.f / 8, -1},   {1.f / 8, -1},    {0, -1},          {0, 0},
                               {1.f / 4, -1.f / 8}, {3.f / 4, -1.f / 8}, {3.f / 4, -7.f / 8}, {1.f / 4, -7.f / 8},
                               {1.f / 4, -1.f / 8}};
constexpr KsColorRef windowBackground = 0xFFFFFF;

template <std::size_t N>
void drawOutline(CKsDrawing* drawing, float x, float y, float height, float width, const Vertex (&shape)[N])
{
    // The size comes from the outline passed in, so a vertex can be added to a shape without
    // changing a count anywhere.
    CKsPoint points[N];
    for (std::size_t i = 0; i < N; ++i)
        points[i] = CKsPoint(x + shape[i].a * width, y + shape[i].b * height);
    drawing->Polygon(points, static_cast<int>(N));
}
}  // namespace

float CStalGeomKBRec::DrawSymbolShape(CKsDrawing* drawing, float x, float y, float height, float width)
{
    // Answering 0 also keeps DrawSectionSymbol from drawing a label when there is no drawing.
    if (!drawing)
        return 0;
    switch (GetKindNumber()) {
    case CStalGeom_I_KBRec::code: drawOutline(drawing, x, y, height, width, iShape); return width;
    case CStalGeom_T_KBRec::code: drawOutline(drawing, x, y, height, width, tShape); return width;
    case CStalGeom_U_KBRec::code: drawOutline(drawing, x, y, height, width, uShape); return 0.75f * width;
    case CStalGeom_L_KBRec::code: drawOutline(drawing, x, y, height, width, lShape); return 0.75f * width;
    case CStalGeom_HUP_KBRec::code: drawOutline(drawing, x, y, height, width, boxShape); return width;
    case CStalGeom_HATT_KBRec::code: drawOutline(drawing, x, y, height, width, hatShape); return width;
    // The pipe is a filled ellipse with a second one in the background colour on top, so the order
    // matters and the hole covers whatever was drawn beneath it. The inset is an eighth of the box
    // on each side: for a width of 80 the hole runs from x + 10 to x + 70.
    case CStalGeom_Ror_KBRec::code:
        drawing->Ellipse(x, y, x + width, y - height);
        drawing->SelectSolidBrush(windowBackground, true);
        drawing->Ellipse(x + width / 8, y - height / 8, x + 7 * width / 8, y - 7 * height / 8);
        drawing->RestoreBrush();
        return width;
    case CStalGeom_GEN_KBRec::code:
        // Each setting made here is undone by its matching restore, in reverse order. An early
        // return in between would leave the drawing's text state changed for whatever is drawn
        // next.
        drawing->SetTextColor(KsDrawColours::Get(KsDrawColours::label), true);
        drawing->SetTextAlign(KsDraw::AlignCenter, true);
        drawing->SetBkMode(KsDraw::BkTransparent, true);
        drawing->TextOut(x, y, "AI");
        drawing->RestoreBkMode();
        drawing->RestoreTextAlign();
        drawing->RestoreTextColor();
        return width;
    // A geometry without a shape ends here, and the 0 means that its name is not drawn either.
    default: return 0;
    }
}

void CStalGeomKBRec::DrawSymbolLabel(CKsDrawing* drawing, float x, float y, float, float width)
{
    if (!drawing)
        return;
    drawing->SetTextColor(KsDrawColours::Get(KsDrawColours::label), true);
    drawing->SetTextAlign(KsDraw::AlignLeft | KsDraw::AlignTop, true);
    drawing->SetBkMode(KsDraw::BkTransparent, true);
    // The width is the one the shape answered, not the box's. For a channel in a box 40 wide the
    // shape answers 30, so the name starts at x + 36.
    drawing->TextOut(x + 1.2f * width, y, GetFieldString(fieldName));
    drawing->RestoreBkMode();
    drawing->RestoreTextAlign();
    drawing->RestoreTextColor();
}

void CStalGeomKBRec::DrawSectionSymbol(CKsDrawing* drawing, float x, float y, float height, float width)
{
    // The shape must be drawn first, since its answer decides both whether there is a label and
    // where it stands.
    const float labelWidth = DrawSymbolShape(drawing, x, y, height, width);
    if (labelWidth > 0)
        DrawSymbolLabel(drawing, x, y, height, labelWidth);
}

void CStalGeomKBRec::DrawSketch(CKsDrawing* drawing, float x, float y, float size, float scaled)
{
    // The size is used as the height and the scaled value as the width of the box. The answered
    // width is not needed, as no label follows.
    DrawSymbolShape(drawing, x, y, size, scaled);
}

// List and administrator -------------------------------------------------------------------------

CKsRecord* CStaalGeomKBList::InsertNewGeometry()
{
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
    const int type = root && root->GetModelId() == KsVertra::modelDesign ? CStalGeomKBRec::code : 0;
    // AddTail is given no record below, so the type must be set before it for the list to make the
    // right one. It goes back to -1 afterwards so that this choice does not carry over to later
    // insertions.
    SetNewGeometryType(type);
    CKsRecord* made = nullptr;
    {
        // The inner block ends the undo action as soon as the record is in the list, before the
        // type is reset.
        KsUndoActionScope action(m_pDocument ? m_pDocument->GetUndoList() : nullptr, idInsertAction);
        made = GetAt(AddTail(nullptr));
    }
    SetNewGeometryType(-1);
    return made;
}

CKsRecord* CAppAdmKStalTverr::CreateListRecord(int listId, int typeValue, int fieldId)
{
    // Only this list gets its own record class, whatever the type value and field; requests for
    // other lists go to the beam layer.
    if (listId == KsList::sectionCapacity)
        return new CStaalKapSnittRec;
    return CAppAdmKBTverr::CreateListRecord(listId, typeValue, fieldId);
}

// Choosing a profile -----------------------------------------------------------------------------

CStalGeomKBRec* KsChooseGeometryProfile(CTovDocument* document, CStalGeomKBRec* geometry, CProLibProfil* profile)
{
    // The geometry must stand in a list because a change of shape replaces the record, and the new
    // one is found by its position there. Nothing is sent to the views when a condition fails.
    if (!document || !dynamic_cast<CStlProfil*>(profile) || !geometry || !geometry->GetOwnerList())
        return nullptr;
    CStalGeomKBInfo layout(CStalGeomKBInfo::forEditing);
    layout.SetGeometry(geometry);
    // The begin and end messages enclose the undo action, and the end is sent whether or not the
    // link succeeded, so the views are not left waiting.
    document->SendToAllViews(KsViewMsg::bulkChangeBegins, 0, 0);
    bool linked = false;
    {
        KsUndoActionScope action(document->GetUndoList(), msgWriteData);
        linked = layout.SetGeometryProfile(profile);
    }
    document->SendToAllViews(KsViewMsg::bulkChangeEnded, 0, 0);
    // The layout may by now hold another record than the one passed in. Callers must go on with
    // the returned pointer and drop their own.
    return linked ? layout.GetGeometry() : nullptr;
}

// Clipboard --------------------------------------------------------------------------------------

namespace {
// The profile's row: a column per field of its class, in the class's field order (the reader
// makes the same class from the table kind).
void bindProfileRow(CKsSpreadInfo& rows, KsObject* owner, CKsRecord* profile)
{
    rows.SetOwner(owner);
    int column = 0;
    // The class's field order is the layout of the row on the clipboard. Writer and reader both
    // bind through this function, which keeps their columns equal as long as they use the same
    // class.
    for (std::uint16_t id : profile->GetRecordInfo()->GetFieldIds())
        rows.SetColumn(column++, id, -1, nullptr);
    rows.SetMainSource(profile);
}
}

void CStalGeomKBInfo::SetGeometry(CKsRecord* geometry)
{
    // The columns are laid out once and later calls change only the source. SetGeometryProfile
    // relies on this when it binds the record that took the old one's place.
    if (!m_bColumns) {
        if (m_binding == forEditing) {
            for (int field = 0; field <= CTGeomKsRec::fieldDefault; ++field)
                SetColumn(field, field, -1, nullptr);
            SetColumn(colRotation, CProLibGeomKsRec::fieldOrientation, -1, nullptr);
            SetColumn(colPrincipalAxes, CStalGeomKsRec::fieldPrincipalAxes, -1, nullptr);
        } else {
            // Fields 1 and 8 are left out of the copied row. The type is written ahead of the row,
            // where the reader needs it to make the record, and without the standard flag a pasted
            // geometry does not take over as the list's standard.
            static constexpr int fields[] = {0, 2, 3, 4, 5, 6, 7, 10};
            for (int column = 0; column < 8; ++column)
                SetColumn(column, fields[column], -1, nullptr);
        }
        m_bColumns = true;
    }
    SetMainSource(geometry);
}

CStalGeomKBRec* CStalGeomKBInfo::GetGeometry() const
{
    CKsDataSource* source = GetMainSource();
    // Null both when nothing is bound and when the bound record is not a steel geometry.
    return source ? dynamic_cast<CStalGeomKBRec*>(source->GetRecord(0)) : nullptr;
}

bool CStalGeomKBInfo::UsesPrincipalAxes() const
{
    CStalGeomKBRec* geometry = GetGeometry();
    return geometry && geometry->UsesPrincipalAxes();
}

bool CStalGeomKBInfo::SetGeometryProfile(CProLibProfil* profile)
{
    auto* row = dynamic_cast<CStlProfil*>(profile);
    CStalGeomKBRec* geometry = GetGeometry();
    if (!row || !geometry)
        return false;
    // A profile of the same shape skips the replacement and is linked to the record as it stands.
    if (row->GetSectionType() != geometry->GetFieldInt(CTGeomKsRec::fieldKind)) {
        CKsRecordList* list = geometry->GetOwnerList();
        // The position is taken before the type changes, because afterwards the old record no
        // longer stands in the list to be looked up. For a type 12 geometry at position 2 and a
        // profile of section type 15, position 2 then holds a CStalGeom_HUP_KBRec.
        const int index = list ? list->IndexOf(geometry) : -1;
        geometry->ChangeFieldInt(row->GetSectionType(), 0, nullptr, CTGeomKsRec::fieldKind);
        // The record of the new shape stands where the old one stood.
        SetGeometry(list && index >= 0 ? list->GetRecord(index) : nullptr);
        // From here on only the newly bound record is used. A geometry that had no list position
        // binds null and ends in false, although its type change has been made.
        geometry = GetGeometry();
        if (!geometry)
            return false;
    }
    return geometry->SetProfile(row);
}

int KsTableKindOfProfileClass(CProLibProfil* profile)
{
    // The most derived classes first: each answers a kind whose profile object is that class.
    if (dynamic_cast<CStlHEAProfil*>(profile)) return 0;
    if (dynamic_cast<CStlINPProfil*>(profile)) return 3;
    if (dynamic_cast<CStlUsymm_I_Profil*>(profile)) return 17;
    // Kind 1 has no case of its own in CreateProfileObject, so the reader's default branch makes
    // the same general class again. Kinds 10 and 13 work the same way for the channel and the
    // angle. A kind given a class of its own there needs its line here too.
    if (dynamic_cast<CStlProfil_I*>(profile)) return 1;
    if (dynamic_cast<CStlProfil_Ror*>(profile)) return 5;
    if (dynamic_cast<CStlProfil_HUP*>(profile)) return 6;
    if (dynamic_cast<CStlUNPProfil*>(profile)) return 9;
    if (dynamic_cast<CStlProfil_U*>(profile)) return 10;
    if (dynamic_cast<CStlDobbel_L_Profil*>(profile)) return 18;
    if (dynamic_cast<CStlProfil_L*>(profile)) return 13;
    if (dynamic_cast<CStlProfil_T*>(profile)) return 15;
    if (dynamic_cast<CStlProfil_HATT*>(profile)) return 19;
    if (dynamic_cast<CStlProfil_GEN*>(profile)) return 20;
    // A null profile also ends here, since each cast of null gives null.
    return -1;
}

void KsWriteLinkedProfile(KsArchive& ar, CKsRecord* owner, CProLibProfil* profile)
{
    // The table kind is read from the library row that matches the profile. Without such a row, or
    // with a negative kind in it, the kind is worked out from the profile's class.
    auto* row = dynamic_cast<CStlProfil*>(profile ? KsOpenProfileLibraries::FindProfile(profile) : nullptr);
    const int kind = row && row->GetTableKind() >= 0 ? row->GetTableKind() : KsTableKindOfProfileClass(profile);
    ar.WriteInt32(profile ? kind : -1);
    // A kind of -1 stands alone, and the reader must then not expect a row.
    if (!profile)
        return;
    // The values written are those of the linked profile itself; the library row served only to
    // find the kind.
    CKsSpreadInfo profileRows;
    bindProfileRow(profileRows, owner->GetRoot(), profile);
    profileRows.WriteRows(ar);
}

CProLibProfil* KsReadLinkedProfile(KsArchive& ar, CKsRecord* owner, std::unique_ptr<CProLibProfil> profile)
{
    // Nothing is read from the archive in this case.
    if (!profile)
        return nullptr;
    profile->SetDocument(owner->GetDocument());
    {
        // The profile is the reader's own until its copy is found or made: nothing it takes is
        // an edit of the document.
        KsUndoCounterScope loading(owner->GetDocument() ? owner->GetDocument()->GetUndoList() : nullptr,
                                   &CKsUndoList::m_nSuspendCount);
        // Notifications are held back together with the undo recording, so that filling the
        // temporary profile does not reach the views.
        KsNotifyChangesOff quiet;
        CKsSpreadInfo profileRows;
        bindProfileRow(profileRows, owner->GetRoot(), profile.get());
        profileRows.ReadRowsOverwrite(ar);
    }
    // The block above has ended, so undo recording and notifications are on again when a copy is
    // added to the document. The temporary profile is freed on return; the caller gets the
    // document's copy, or null when the owner has no root that keeps copies.
    KsProfileCopyRoot* copies = KsProfileCopyRootOf(owner);
    return copies ? copies->FindOrAddProfile(profile.get()) : nullptr;
}

void CStalGeomKBRec::WriteClipboardRecord(KsArchive& ar)
{
    CStalGeomKBInfo rows;
    rows.SetGeometry(this);
    rows.WriteRows(ar);
    KsWriteLinkedProfile(ar, this, GetProfile());
}

void CStalGeomKBRec::ReadClipboardRecord(KsArchive& ar)
{
    CStalGeomKBInfo rows;
    rows.SetGeometry(this);
    rows.ReadRowsOverwrite(ar);
    // The kind must be read directly after the row, as WriteClipboardRecord puts it there. A
    // negative kind leaves the geometry's link as it is.
    const int kind = ar.ReadInt32();
    if (kind < 0)
        return;
    // The record's own class makes the profile, so the record must already have the right shape.
    // The pointer owns the profile until it is handed on to the reader.
    std::unique_ptr<CProLibProfil> profile(CreateProfileObject(kind));
    if (!profile)
        return;
    // The values read with the row stay: the link is stored without applying the profile.
    if (CProLibProfil* copy = KsReadLinkedProfile(ar, this, std::move(profile)))
        ChangeFieldRecord(copy, 0, nullptr, fieldProfile);
    if (CKsProLibAppCore* app = CKsProLibAppCore::Current())
        app->VerifyDocumentProfiles(GetDocument());
}

KsDataObject* CStalGeomKBRec::CreateClipboardData()
{
    KsArchive ar;
    // The type goes first because the reader has to create a record of that class before it can
    // read the row.
    ar.WriteInt32(GetKindNumber());
    WriteClipboardRecord(ar);
    auto* data = new KsDataObject;
    data->SetData(KsVertra::FormatId(KsVertra::oneSectionFormat), ar.GetBytes());
    return data;
}

void CStalGeomKBRec::Paste(KsDataObject* data)
{
    const std::string* one = data ? data->GetData(KsVertra::FormatId(KsVertra::oneSectionFormat)) : nullptr;
    // The geometry pasted on is not changed; it only leads to its list. Data in another format, or
    // a geometry outside a steel list, does nothing.
    if (auto* list = dynamic_cast<CStaalGeomKBList*>(GetOwnerList()); list && one)
        list->PasteOneFromHandle(*one);
}

namespace {
// One geometry of the payload appended to the list: its type, then its record.
void readGeometry(CStaalGeomKBList* list, KsArchive& ar)
{
    const int type = ar.ReadInt32();
    // The record joins the list while still empty, because reading its profile needs the document
    // and root it reaches through the list.
    auto* geometry = dynamic_cast<CStalGeomKBRec*>(
        CKsRecordList::GetAt(list->AddTail(list->CreateListRecord(type, CTGeomKsRec::fieldKind))));
    // A type that does not give a steel geometry stops the whole paste, and the enclosing action
    // takes back what was appended so far.
    if (!geometry)
        ar.Fail(KsArchiveException::generic);
    geometry->ReadClipboardRecord(ar);
}
}

KsDataObject* CStaalGeomKBList::CreateClipboardData()
{
    if (!isDesignRoot(GetOwnerRecord()))
        return CTverrGeomKBList::CreateClipboardData();
    KsArchive ar;
    ar.WriteInt32(GetCount());
    for (int i = 0; i < GetCount(); ++i)
        if (auto* geometry = dynamic_cast<CStalGeomKBRec*>(GetRecord(i))) {
            // Each entry has the same layout as a single copied geometry, so readGeometry serves
            // both formats.
            ar.WriteInt32(geometry->GetKindNumber());
            geometry->WriteClipboardRecord(ar);
        }
    auto* data = new KsDataObject;
    data->SetData(KsVertra::FormatId(KsVertra::allSectionsFormat), ar.GetBytes());
    return data;
}

bool CStaalGeomKBList::PasteOneFromHandle(const std::string& block)
{
    return pasteInOneAction(m_pDocument, block, [this](KsArchive& ar) { readGeometry(this, ar); });
}

void CStaalGeomKBList::Paste(KsDataObject* data)
{
    if (!data)
        return;
    // Outside the design model the data goes to the beam layer untouched, and the two steel
    // formats are not looked for here.
    if (!isDesignRoot(GetOwnerRecord())) {
        CTverrGeomKBList::Paste(data);
        return;
    }
    // When the data holds both formats the whole list is taken and the single geometry ignored.
    if (const std::string* all = data->GetData(KsVertra::FormatId(KsVertra::allSectionsFormat))) {
        pasteInOneAction(m_pDocument, *all, [this](KsArchive& ar) {
            // The count is tested before the present geometries are removed. Twelve bytes are
            // three 32-bit numbers, so with 30 bytes left at most 30 / 12 = 2 geometries are
            // possible and a count of 3 is refused.
            const int count = ar.ReadInt32();
            // Each geometry is at least its type, a row count and a table kind.
            if (count < 0 || static_cast<std::size_t>(count) > ar.Remaining() / 12)
                ar.Fail(KsArchiveException::endOfFile);
            // The removal belongs to the same action as the reading, so a later read error brings
            // the old geometries back. A count of 0 is valid and leaves the list empty.
            if (GetCount() > 0)
                RemoveRangeAt(0, GetCount());
            for (int i = 0; i < count; ++i)
                readGeometry(this, ar);
        });
        return;
    }
    if (const std::string* one = data->GetData(KsVertra::FormatId(KsVertra::oneSectionFormat)))
        PasteOneFromHandle(*one);
}
