#pragma once

#include "KsDialog.h"
#include "KsViewInterfaces.h"
#include "StanalResultInfos.h"

#include <string>

class CKsStalanaDoc;
class CTreeCtrlEx;
class QCheckBox;
class QRadioButton;

// Dialog 131 "Beregning": the method (elastic 1604 or plastic 1608), "Beregne konsentrert last"
// (1616, only for an I section) and "Øke tverrsnittet ved behov" (1612), bound to the calculation
// settings; its values are stored when it is confirmed.
class CStanalBerDial : public CKsDialog {
    Q_OBJECT
public:
    static constexpr int templateId = 131;
    enum Id : int { idElastic = 1604, idPlastic = 1608, idConcentrated = 1616, idIncrease = 1612 };
    CStanalBerDial(CKsStalanaDoc* document, QWidget* parent = nullptr);
    void accept() override;

private:
    void DataToControls();

    CKsStalanaDoc* m_pDocument;
    CStanalBerInfo m_Info;
    QRadioButton* m_pElastic;
    QRadioButton* m_pPlastic;
    QCheckBox* m_pConcentrated;
    QCheckBox* m_pIncrease;
};

// Dialog 130 "Utskrift": the report's chapters as a check-box tree bound to the print selection,
// and the three presets, which find the items by their labels. OK stores the checks as one
// undoable "Egenskaper..." action; "Avbryt" changes nothing.
class CStanalUtsDial : public CKsDialog {
    Q_OBJECT
public:
    static constexpr int templateId = 130;
    enum Id : int { idTree = 2072, idFull = 1142, idSmall = 1143, idNone = 1144 };
    CStanalUtsDial(CKsStalanaDoc* document, QWidget* parent = nullptr);
    ~CStanalUtsDial() override;
    void accept() override;

    CTreeCtrlEx* GetTree() const { return m_pTree; }
    void OnFull();
    void OnSmall();
    void OnNone();

private:
    void DataToControls();
    // Sets the check of the item with the label of the string id.
    void Check(int stringId, bool on);

    CKsStalanaDoc* m_pDocument;
    CStanalUtsInfo m_Info;
    CTreeCtrlEx* m_pTree;
};

// Finds a tree's items by their labels, depth first from an item: the item itself, then its
// first child's subtree, then its next sibling's; labels compared byte for byte.
namespace KsTreeFind {
KsTreeItem ByText(const KsTreeHost& tree, KsTreeItem from, const std::string& text);
KsTreeItem ItemByText(const KsTreeHost& tree, const std::string& text);
KsTreeItem ItemByStringId(const KsTreeHost& tree, int id);
}
