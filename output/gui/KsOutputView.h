#pragma once

// The base of the views that paint one picture of their document (a profile to scale, the loads on
// a section): the document's messages of changed cells, inserted or removed rows and bulk changes
// repaint it, the document's hints reach it as its own messages, and it may keep a table binding
// of the record it draws. Its subclasses paint.

#include "KsDocument.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class CKjoringRecord;
class CKsDataSource;
class CKsSpreadInfo;
class KsObject;

class CKsOutputView : public QWidget, public KsViewSink {
    Q_OBJECT
public:
    explicit CKsOutputView(QWidget* parent = nullptr);
    ~CKsOutputView() override;

    // The document whose views the view is among (null: none).
    void SetDocument(CTovDocument* document);
    CTovDocument* GetDocument() const { return m_pDocument; }
    void OnDocumentGone() override { m_pDocument = nullptr; }

    // A binding of its own with the owner and the record as its main source; it reports to the view.
    CKsSpreadInfo* BindRecord(KsObject* owner, CKsDataSource* record);
    // The record's field shown in a column of the binding (no pointer field, no sub-source).
    void MapColumn(int field, int column);
    CKsSpreadInfo* GetBinding() const { return m_pBinding.get(); }

    // A view update of the document: 32785, 32809, 32810, 32817 and 32818 come to the view as its
    // messages (1, the hint object); other hints are not the view's.
    void OnUpdate(int hint, std::intptr_t hintObject);
    // 32772, 32775, 32776 and 32809 repaint the whole view.
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

    // The root record of the view's document; null without a document.
    static CKjoringRecord* GetViewRootRecord(const CKsOutputView* view);

protected:
    // The background; a subclass paints its picture over it.
    void paintEvent(QPaintEvent* event) override;

private:
    CTovDocument* m_pDocument = nullptr;
    std::unique_ptr<CKsSpreadInfo> m_pBinding;
};
