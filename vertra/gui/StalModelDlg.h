#pragma once

#include "KsDialog.h"

#include <array>
#include <string>

class QLineEdit;
class QRadioButton;

// Dialog 501 "Beregningsmodell": the model of a new document, "&Statikkbjelke" (index 0) or
// "Stål&bjelke" (index 1), with the chosen model's name in "&Innhold:".
class CStalModelDlg : public CKsDialog {
    Q_OBJECT
public:
    static constexpr int templateId = 501;
    enum Id : int { idStatics = 2154, idSteel = 2155, idContents = 23222 };

    explicit CStalModelDlg(QWidget* parent = nullptr);
    // The caller sets the index before the dialog runs; OK takes the radio choice into it.
    void SetSelectedIndex(int index);
    int GetSelectedIndex() const { return m_nSelected; }
    QRadioButton* GetButton(int index) const { return m_pButtons[index == 0 ? 0 : 1]; }
    QLineEdit* GetContents() const { return m_pContents; }
    void accept() override;

private:
    void ShowName(int index);

    int m_nSelected = -1;
    std::array<std::string, 2> m_Names;
    std::array<QRadioButton*, 2> m_pButtons{};
    QLineEdit* m_pContents = nullptr;
};

// Dialog 500 "Utviklingsteam": who made the program.
class CHiddenInfoDlg : public CKsDialog {
    Q_OBJECT
public:
    static constexpr int templateId = 500;
    explicit CHiddenInfoDlg(QWidget* parent = nullptr);
};
