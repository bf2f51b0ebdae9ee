#pragma once

// The graphs of the design results along the beam: five curves of the check sections' results
// (free and restrained buckling, lateral-torsional buckling, stress utilisation, von Mises
// stress) for one ultimate or fire combination or for the extremes over all of them.

#include "BjelkeFigure.h"

#include <functional>

// The five figures: one field of the section results each, placed at x 5000, 50000 wide and
// 500 high, without a second field; the four utilisations on the capped scale.
#define KS_DESIGN_FIGURE(Name, Field, Utilisation, Caption)                                           \
    class Name : public CMinMaxFigure {                                                                 \
    public:                                                                                             \
        static constexpr int field = Field;                                                             \
        static constexpr int caption = Caption;                                                         \
        Name(int listId, int index)                                                                     \
            : CMinMaxFigure(5000.0f, 50000.0f, 500.0f, listId, index, Field, -1, false, Utilisation, false, \
                            Caption)                                                                    \
        {                                                                                               \
        }                                                                                               \
    };
KS_DESIGN_FIGURE(CMaxFriKnekkUtnyttFigure, 18, true, 3280)
KS_DESIGN_FIGURE(CMaxBundetKnekkUtnyttFigure, 17, true, 3276)
KS_DESIGN_FIGURE(CMaxVippUtnyttFigure, 19, true, 3132)
KS_DESIGN_FIGURE(CMaxSpennUtnyttFigure, 9, true, 3136)
KS_DESIGN_FIGURE(CMaxvonMisesFigure, 20, false, 3148)
#undef KS_DESIGN_FIGURE

// The view of window 29: the five figures of the shown combination (list 782 of each check
// section at the combination's place among the ultimate and fire combinations) or of the
// extremes (list 1314 at 0), stacked top to bottom, only while the design results are current
// (the show flag, bit 8 of the document's calculation state) and only in the steel design model.
class CStalKBResultGrafView : public CTKombKBSnittGrafView {
public:
    static constexpr int designValid = 0x8;
    static constexpr int sectionResults = 782;
    static constexpr int sectionExtremes = 1314;
    // The dialog of a section's values (mode −1 with the combination, 0 for the extremes).
    using DialogHook = std::function<void(CKsTverrElem* section, int spanIndex, int mode, CKsRecord* combination)>;
    static void SetDialogHook(DialogHook hook);

    explicit CStalKBResultGrafView(KsDrawViewHost* host = nullptr);

    // The show flag from the document's state; the figures.
    void InitialUpdate() override;
    // A combination, a member's capacity record (its combination) or the run record (the
    // extremes) is shown anew; any other item is the beam view's.
    bool SelectChangeView(CKsChangeView* view) override;
    void CreateFigures() override;
    void CreateMinMaxDialog(CKsTverrElem* section, int spanIndex) override;
    // 32803 builds anew; 32790 when bit 8 of the new state differs from the show flag.
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

    int GetShowFlag() const { return m_nShow; }

protected:
    // The figures of the shown combination or of the extremes; a program with fewer checks
    // builds fewer.
    virtual void BuildFigures();

private:
    void RebuildFigures();

    int m_nShow = 0;
    bool m_bInitialised = false;
};
