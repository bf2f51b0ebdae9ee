/*
 * Adds the steel design options to the calculation settings and runs the calculation with the
 * design over it. The note of raised sections exists from schema 511 on, so the loading methods
 * together let older settings be read without it and then mark them as the present form.
 */
#include "StalBjeBerRec.h"

#include "KsArchive.h"
#include "KsColInfo.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "StaalBjelkeKsRec.h"

KS_IMPLEMENT_SERIAL(CStalBjeBerRec, CStaBjeBerRec, CStalBjeBerRec::raisedSchema)

void CStalBjeBerRec::DescribeFields(CKsDataExchange* pDX)
{
    CStaBjeBerRec::DescribeFields(pDX);
    using namespace KsField;
    AddBoolField(pDX, &m_bDesign, fieldDesign, hasDefault, 0, 0);
    AddIntField(pDX, &m_nMethod, fieldMethod, hasDefault, 0, "%i", methodElastic);
    AddBoolField(pDX, &m_bIncrease, fieldIncrease, hasDefault, 0, 0);
    AddIntField(pDX, &m_nFormula, fieldFormula, hasDefault | fixedLower | fixedUpper | userLower | userUpper, 0, "%i",
                formulaAnnexB, 0, 2, 0, 2);
    AddStringField(pDX, &m_strRaised, fieldRaised, 0);
}

namespace {
// Read from a file whose settings were written before the note of the raised sections.
bool olderForm(const CKsDataSource* record)
{
    // Schema 510 is the older form and 511 is not. A negative schema does not count as older.
    const int read = record->GetObjectSchema();
    return read >= 0 && read < CStalBjeBerRec::raisedSchema;
}
}  // namespace

bool CStalBjeBerRec::CheckVersion(int& loadFlags)
{
    if (!CStaBjeBerRec::CheckVersion(loadFlags))
        return false;
    if (olderForm(this))
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CStalBjeBerRec::IsFieldStored(int id)
{
    if (id == fieldRaised && (olderForm(this) || KsModel::IsBeamProgramFile(this)))
        return false;
    return CStaBjeBerRec::IsFieldStored(id);
}

void CStalBjeBerRec::Serialize(KsArchive& ar)
{
    // The schema may be raised only after the base has read the record, because olderForm goes by
    // it.
    CStaBjeBerRec::Serialize(ar);
    // Once read, the record is written in this form, under this class's schema, note and all.
    if (ar.IsLoading())
        SetObjectSchema(raisedSchema);
}

int CStalBjeBerRec::Run()
{
    CStaalBjelkeKsRec* root = AsStaalBjelkeKsRec(GetRoot());
    if (!root)
        return CStaBjeBerRec::Run();
    // The base calculation is handed over as a function for the design to call. Without this root
    // only the base calculation runs.
    return root->GetDesign().Run(this, [this] { return CStaBjeBerRec::Run(); });
}

void CStalBjeBerInfo::SetOwner(KsObject* owner)
{
    CStaBjeBerInfo::SetOwner(owner);
    // Column and field numbers coincide from 5 to 8, so one number serves as both.
    for (int column = colDesign; column <= colFormula; ++column)
        SetColumn(column, column, -1, nullptr);
}
