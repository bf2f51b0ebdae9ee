#pragma once

#include "StatBjelk3WaySplitter.h"

#include <QString>

class CStaalBjelkeKsRec;

// The document frame of a design document: the beam layer's frame with "&Dimensjonering" (31003),
// which selects the design results ("Utnyttelser") in the frame's tree so that the frame shows
// their form and graph.
class CStalBjelk3WaySplitter : public CStatBjelk3WaySplitter {
    Q_OBJECT
public:
    static constexpr int cmdDesign = 31003;
    CStalBjelk3WaySplitter(CKsWinApp* app, CTovDocument* document);

    // The run record of the document shown in the tree pane; null without one.
    CStaalBjelkeKsRec* GetFrameRootRecord() const;
    // 31003: enabled only for a design model's run record whose design results the tree shows,
    // then checked while they are the tree's selected item. Off without them, with the reason,
    // when asked for one.
    void UpdateDesignCommand(bool& enabled, bool& checked, QString* reason = nullptr) const;
    bool RouteCommand(int command) override;
    bool RouteUpdate(int command, bool& enabled) override;
};
