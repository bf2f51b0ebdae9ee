#include "StalBjeBerRec.h"

#include "KsColInfo.h"
#include "StaalBjelkeKsRec.h"

KS_IMPLEMENT_SERIAL(CStalBjeBerRec, CStaBjeBerRec, 510)

void CStalBjeBerRec::DescribeFields(CKsDataExchange* pDX)
{
    CStaBjeBerRec::DescribeFields(pDX);
    using namespace KsField;
    AddBoolField(pDX, &m_bDesign, fieldDesign, hasDefault, 0, 0);
    AddIntField(pDX, &m_nMethod, fieldMethod, hasDefault, 0, "%i", methodElastic);
    AddBoolField(pDX, &m_bIncrease, fieldIncrease, hasDefault, 0, 0);
    AddIntField(pDX, &m_nFormula, fieldFormula, hasDefault | fixedLower | fixedUpper | userLower | userUpper, 0, "%i",
                formulaAnnexB, 0, 2, 0, 2);
}

int CStalBjeBerRec::Run()
{
    CStaalBjelkeKsRec* root = AsStaalBjelkeKsRec(GetRoot());
    if (!root)
        return CStaBjeBerRec::Run();
    return root->GetDesign().Run(this, [this] { return CStaBjeBerRec::Run(); });
}

void CStalBjeBerInfo::SetOwner(KsObject* owner)
{
    CStaBjeBerInfo::SetOwner(owner);
    for (int column = colDesign; column <= colFormula; ++column)
        SetColumn(column, column, -1, nullptr);
}
