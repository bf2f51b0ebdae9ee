#pragma once

#include "KsDialog.h"

#include <functional>
#include <vector>

class CTovWinApp;
class QListWidget;
class QWidget;

// "Grafikk farger": the application's table of drawing colours, one named entry each, edited on
// a working copy; OK puts the copy into the application's table and saves it, Avbryt drops it.
class CGrafikkFargerDialog : public CKsDialog {
    Q_OBJECT
public:
    explicit CGrafikkFargerDialog(CTovWinApp* app, QWidget* parent = nullptr);

    // The colour dialog on the selected entry (23186 "&Rediger..." or a double click).
    void OnEdit();
    void accept() override;
    const std::vector<unsigned>& GetWorkingColours() const { return m_colours; }
    QListWidget* GetList() const { return m_pList; }

    // The standard colour dialog by default; tests answer in its place (false: cancelled).
    std::function<bool(QWidget* parent, unsigned& rgb)> colourDialog;

private:
    CTovWinApp* m_pApp;
    QListWidget* m_pList;
    QWidget* m_pSample;
    std::vector<unsigned> m_colours;
};
