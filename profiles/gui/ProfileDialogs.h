#pragma once

// The two dialogs of every shape over one profile row: the section-data dialog shows every value
// read-only under the title "Tverrsnittskonstanter for <name>"; the dimension-input dialog takes
// the name and the few dimensions, with a picture of the section to scale that follows each value
// once it passes its check, and stores nothing before OK (which checks every control first and
// then stores them all, as one action).

#include "KsDialog.h"

#include <memory>
#include <string>
#include <vector>

class CKsDrawing;
class CProLibProfil;
class CProLibProfilInfo;
class QGridLayout;
class QLineEdit;
class KsDevice;

class CProLibProfilDialog : public CKsDialog {
    Q_OBJECT
public:
    CProLibProfilDialog(int templateId, int shape, QWidget* parent = nullptr);
    ~CProLibProfilDialog() override;

    // The profile shown; without one the shape's default profile of the document's library.
    void SetRecord(CProLibProfil* record) { m_pRecord = record; }
    CProLibProfil* GetRecord() const { return m_pRecord; }
    int GetShape() const { return m_nShape; }
    CProLibProfilInfo* GetLayout() const { return m_pLayout.get(); }
    QLineEdit* GetEdit(int controlId) const;

protected:
    // Binds the layout (to the record, else the default profile) and the controls; base: the
    // layout alone.
    virtual void InitDialogData();
    // The first showing: the controls wrapped, InitDialogData, every control shows its field.
    void showEvent(QShowEvent* event) override;
    QLineEdit* AddEdit(QGridLayout* grid, int row, int column, int controlId, const char* label, const char* unit);
    void BindLayout();

    CProLibProfil* m_pRecord = nullptr;
    int m_nShape;
    std::unique_ptr<CProLibProfilInfo> m_pLayout;
    std::vector<std::pair<int, QLineEdit*>> m_edits;
    bool m_bInitialised = false;
};

// Every value of the profile, read-only; OK alone.
class KsProfileSectionDialog : public CProLibProfilDialog {
    Q_OBJECT
public:
    static constexpr int helpTextId = 22164;
    explicit KsProfileSectionDialog(int shape, QWidget* parent = nullptr);

protected:
    void InitDialogData() override;
};

class CProLibProfInnDialog : public CProLibProfilDialog {
    Q_OBJECT
public:
    static constexpr int helpTextId = 22168;
    static constexpr int pictureId = 21552;
    CProLibProfInnDialog(int templateId, int shape, QWidget* parent = nullptr);

    // The typed values that passed their checks, in the shape's member order, and the name.
    const std::vector<float>& GetMembers() const { return m_Members; }
    const std::string& GetTypedName() const { return m_strName; }
    QWidget* GetPicture() const { return m_pPicture; }
    int GetPictureDraws() const { return m_nPictureDraws; }
    // The picture to scale with the typed values; blank without a record.
    void DrawPicture(QWidget* picture);
    // The same picture on any device (the picture control's painter, or a recorder).
    void DrawPictureOn(KsDevice& device);
    // Check every control, then store them all as one action; stays open when one refuses.
    void accept() override;

protected:
    void InitDialogData() override;
    // Reads the edits into the members; an edit that does not parse keeps its member.
    void ReadMembers();
    bool eventFilter(QObject* object, QEvent* event) override;
    // The shape's scaling and drawing routines with the members and the typed name.
    virtual void DrawShapePicture(CKsDrawing* drawing);

    std::vector<int> m_Controls;
    std::vector<float> m_Members;
    std::string m_strName;
    QWidget* m_pPicture = nullptr;
    int m_nPictureDraws = 0;
};

// The dimension-input dialog of one shape.
class KsProfileInputDialog : public CProLibProfInnDialog {
    Q_OBJECT
public:
    explicit KsProfileInputDialog(int shape, QWidget* parent = nullptr);
};

// The shapes' dialogs registered with the profile rows' factories.
void KsRegisterProfileDialogs();
