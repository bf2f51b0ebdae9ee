#include "StaBjeBerRec.h"

#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsMessages.h"
#include "KsModelIds.h"
#include "KsUserInterface.h"
#include "StatBjelkKsRec.h"

KS_IMPLEMENT_SERIAL(CStaBjeBerRec, CKsRecord, 510)

void CStaBjeBerRec::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    // What to run next is no input of the results there are: a run with the statics off keeps
    // the last statics and computes the displacements from them.
    SetInfoFlags(pDX, infoKeepsCalcState);
    AddBoolField(pDX, &m_bStatics, fieldStatics, KsField::hasDefault, 0, 1);
    AddBoolField(pDX, &m_bSecondOrder, fieldSecondOrder, KsField::hasDefault, 0, 0);
    AddBoolField(pDX, &m_bDisplacements, fieldDisplacements, KsField::hasDefault, 0, 1);
    AddBoolField(pDX, &m_bInitialCurvature, fieldInitialCurvature, KsField::hasDefault, 0, 0);
    AddIntField(pDX, &m_nPlanes, fieldPlanes, KsField::hasDefault | KsField::fixedLower | KsField::fixedUpper, 0, "%i",
                0, 0, 1);
}

bool CStaBjeBerRec::CheckVersion(int& loadFlags)
{
    if (!CKsRecord::CheckVersion(loadFlags))
        return false;
    // Read field by field, so that the fields the beam program did not write are skipped.
    if (KsModel::IsBeamProgramFile(this))
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CStaBjeBerRec::IsFieldStored(int id)
{
    // The beam program knew neither second order nor the horizontal plane.
    const bool newerSetting = id == fieldSecondOrder || id == fieldInitialCurvature || id == fieldPlanes;
    if (newerSetting && KsModel::IsBeamProgramFile(this))
        return false;
    return CKsRecord::IsFieldStored(id);
}

int CStaBjeBerRec::Run()
{
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetRoot());
    if (!root) {
        ShowMessageId(msgRunFailed, KsMb::ok | KsMb::iconError);
        return 0;
    }
    const bool hasUls = root->HasUlsCombination();
    const bool hasFire = root->HasFireCombination();
    const bool hasSls = root->HasSlsCombination();
    const int current = GetDocument() ? GetDocument()->GetCalcState() : 0;

    if (!root->Validate(0, 0))
        return 0;
    int state = 0;
    if (GetFieldInt(fieldStatics)) {
        if (!root->Analyze(GetFieldInt(fieldSecondOrder) != 0, GetFieldInt(fieldInitialCurvature) != 0,
                           GetFieldInt(fieldPlanes)))
            return 0;
        if (!hasUls && !hasFire)
            ShowMessageId(msgNoUltimate, KsMb::ok | KsMb::iconWarning);
        state = staticsValid;
        if (GetFieldInt(fieldPlanes) == 1)
            state |= bothPlanes;
        if (GetFieldInt(fieldSecondOrder))
            state |= secondOrder;
    } else if (current & staticsValid) {
        // The statics kept are those of the last run, with its planes and its order.
        state = current & (staticsValid | bothPlanes | secondOrder);
    }
    // A run that stands leaves no deflections that no combination fills any longer.
    if (!hasSls && state != 0)
        root->EmptyDisplacementSummaries();
    if (!GetFieldInt(fieldDisplacements))
        return state | (current & displacementsValid);
    if (!hasSls) {
        ShowMessageId(msgNoServiceability, KsMb::ok | KsMb::iconError);
        return state;
    }
    if (!(state & staticsValid)) {
        ShowMessageId(msgInputChanged, KsMb::ok | KsMb::iconError);
        return state;
    }
    // Failed span deflections leave the statics valid, yet the user is told.
    const long shownBefore = KsMessageBoxCount();
    if (root->ComputeDisplacements())
        return state | displacementsValid;
    if (KsMessageBoxCount() == shownBefore)
        ShowMessageId(msgRunFailed, KsMb::ok | KsMb::iconError);
    return state;
}
