#pragma once

// Window 28 "Kapasitetsutnyttelser grafisk ": the beam program's check-result graph frame with
// its three figures, and dialog 513, the section forces and three design utilisations at a point
// of a graph.

#include "KsSpreadInfo.h"
#include "StaMinMaxDialog.h"
#include "StalResultGraph.h"
#include "StalResultViews.h"
#include "LastraDesignViews.h"

namespace lastra {

class CStalKBResultGrafFrame : public ::CStalKBResultGrafFrame {
    Q_OBJECT
public:
    static constexpr int windowNumber = 28;
    explicit CStalKBResultGrafFrame(QWidget* parent = nullptr) : ::CStalKBResultGrafFrame(parent) {}

protected:
    std::unique_ptr<CTKombKBSnittGrafView> CreateDiagramView() override;
};

// Dialog 513 "Snittkrefter": the beam's section forces and, for an ultimate or fire combination
// (mode −1) or for the extremes, "Utnyttelse for vipping", "Spenningsutnyttelse" and
// "vonMises-spenning" (fields 19, 9 and 20 of the section result).
class CStlMinMaxDialog : public ::CStlMinMaxDialog {
    Q_OBJECT
public:
    static constexpr int templateId = 513;
    enum Id : int { idLateral = 3132, idStress = 3136, idVonMises = 3148 };

    CStlMinMaxDialog(CKsTverrElem* section, int spanIndex, int mode, CKsRecord* combination, QWidget* parent = nullptr);
};

// The check-result views under their shared names, with this program's window numbers (help
// context 0x20000 plus the number) and titles.
namespace DesignViews {
constexpr int summary = 25, lateralTorsional = 26, stresses = 27, plateBuckling = 29;
}
class CStalStavResView : public ::CStalStavResView {
    Q_OBJECT
public:
    explicit CStalStavResView(QWidget* parent = nullptr);
    ~CStalStavResView() override { DestroyForm(); }
    CStalCheckResultInfo& Layout() override { return m_OwnLayout; }
    void OnEdit() override;

private:
    lastra::CStalStavResInfo m_OwnLayout;
};
class CStalStavVippView : public ::CStalStavVippView {
    Q_OBJECT
public:
    explicit CStalStavVippView(QWidget* parent = nullptr);
};
class CStalTverrSpennView : public ::CStalTverrSpennView {
    Q_OBJECT
public:
    explicit CStalTverrSpennView(QWidget* parent = nullptr);
    ~CStalTverrSpennView() override { DestroyForm(); }

protected:
    ::CStalTverrSpennInfo& Layout() override { return m_OwnLayout; }

private:
    lastra::CStalTverrSpennInfo m_OwnLayout;
};
class CStalStavPlakneView : public ::CStalStavPlakneView {
    Q_OBJECT
public:
    explicit CStalStavPlakneView(QWidget* parent = nullptr);
};

// The frame and views under the shared names, and the graphs' dialog; a test may take the dialog
// (shown, not yet closed) through the hook.
void InstallResultGraph(std::function<void(CStlMinMaxDialog&)> dialogHook = {});

}  // namespace lastra
