/*
 * Extends the continuous beam's form with one more span column. The constructor gives the form its
 * own sketch; BindControls lets the base class bind first, then adds the length on top.
 */
#include "KnuteOpplStlBAlfaView.h"

#include "KsSpreadControl.h"
#include "KsStringTable.h"
#include "StalStavKsElem.h"
#include "KsTegneInfo.h"

#include <memory>

CKnuteOpplStlBAlfaView::CKnuteOpplStlBAlfaView(QWidget* parent) : CKnuteOpplKBAlfaView(parent)
{
    SetSketchInfo(std::make_unique<CTegneInfo>(), sketchId);
}

void CKnuteOpplStlBAlfaView::BindControls()
{
    CKnuteOpplKBAlfaView::BindControls();
    GetSpansInfo().SetColumn(ltLengthInfoColumn, CStalStavKsElem::fieldLLT, -1, nullptr);
    // Heading and prompt use neighbouring strings: the title is loaded from 8714 + 1 = 8715, while
    // 8714 itself is passed as the column's prompt.
    CStavKBSpreadControl* spans = GetSpansTable();
    // The beam layer's four columns keep their bindings; the fifth is the length.
    spans->SetColumns({"L\nmm", "S\nmm", "id", "Ttype", KsStringTable::Load(ltLengthPrompt + 1) + "\nmm"},
                      {1036, 1084, 1080, 1072, ltLengthPrompt});
    CSpreadControl& control = spans->Control();
    control.SetColumnBinding(ltLengthColumn, ltLengthPrompt, ltLengthInfoColumn);
    QFont small = spans->font();
    small.setPointSize(8);
    spans->setFont(small);
    spans->SetColWidth(ltLengthColumn, 6.54);
    control.Refresh();
}
