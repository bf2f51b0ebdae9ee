#include "KombKBSpreadControl.h"

#include "KsDestinations.h"
#include "KsDocument.h"
#include "KsRecord.h"
#include "KsRecordList.h"
#include "KsSpreadInfo.h"
#include "KsUndo.h"
#include "LastKsRec.h"

#include <QComboBox>

CKsRecord* CKombKBSpreadControl::FindLoadCase(const std::string& name)
{
    CKsSpreadInfo* info = Control().GetSpreadInfo();
    CKsRecordList* loadCases = info ? info->GetColumnList(m_nInfoColumn) : nullptr;
    if (!loadCases)
        return nullptr;
    for (int i = 0; i < loadCases->GetCount(); ++i) {
        CKsRecord* loadCase = loadCases->GetRecord(i);
        if (loadCase && loadCase->GetFieldString(CLastKsRec::fieldName) == name)
            return loadCase;
    }
    return nullptr;
}

bool CKombKBSpreadControl::StoreLoadCase(int row)
{
    CSpreadControl& control = Control();
    CKsSpreadInfo* info = control.GetSpreadInfo();
    if (!control.IsDirty() || control.IsReadOnly() || !info || row < 1 || row > GetRowCount())
        return false;
    control.SetDirty(false);
    CKsRecord* loadCase = FindLoadCase(GetShownText(loadCaseColumn, row));
    if (loadCase) {
        CTovDocument* document = info->GetDocument();
        KsUndoActionScope action(document ? document->GetUndoList() : nullptr, CSpreadControl::undoWrite);
        // A name in the spare row appends the entry it names.
        if (row > info->GetRowCount() && !control.InsertRowAt(loadCaseColumn, row))
            loadCase = nullptr;
        CKsRecord* entry = loadCase ? info->GetRowFieldCell(m_nInfoColumn, row - 1).GetRecord() : nullptr;
        if (entry) {
            CKsSpreadDestination origin(&control, loadCaseColumn, row - 1);
            entry->ChangeFieldRecord(loadCase, CSpreadControl::storeFlags, &origin, info->GetColumnRowField(m_nInfoColumn));
        }
    }
    // The cell shows the entry's load case: the new one, or the old one after an unknown name.
    std::string shown;
    control.GetCellDisplayText(shown, loadCaseColumn, row);
    SetCellText(loadCaseColumn, row, shown);
    return true;
}

void CKombKBSpreadControl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QModelIndex index = currentIndex();
    if (index.isValid() && index.column() + 1 == loadCaseColumn) {
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && hint != QAbstractItemDelegate::RevertModelCache)
            model()->setData(index, combo->currentText());
        StoreLoadCase(index.row() + 1);
    }
    CKsTableWidget::closeEditor(editor, hint);
}

void CKombKBSpreadControl::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (previous.isValid() && previous.column() + 1 == loadCaseColumn)
        StoreLoadCase(previous.row() + 1);
    CKsTableWidget::currentChanged(current, previous);
}
