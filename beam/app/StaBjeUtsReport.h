#pragma once

#include "PrintChoiceRecords.h"

class CKsDrawing;
class CKsRecord;
class CTovDocument;

// What the beam editor's figures draw into the report's input pictures: the beam with its
// supports (the geometry picture) and the loads of one load case. The generator opens and closes
// each picture; without pictures installed the geometry picture shows the plain beam and no load
// picture is drawn.
class KsBeamInputPictures {
public:
    virtual ~KsBeamInputPictures() = default;
    // The beam over its length into the open picture.
    virtual void DrawGeometry(CKsDrawing& drawing, CTovDocument& document, float length) = 0;
    // One step's load pictures share one scale: the largest intensities of all load cases.
    virtual void BeginLoadPictures(CTovDocument& document, float length) = 0;
    // Lays the load case out on that scale and answers the figure's world height H.
    virtual float LayoutLoadCase(CKsRecord* loadCase) = 0;
    virtual void DrawLoadCase(CKsDrawing& drawing) = 0;
    virtual void EndLoadPictures() = 0;
};

// The statics report of the continuous beam: the generator behind the print-content record
// (CStaBjeUtsRec), which writes the input, the envelopes, the single combinations with their
// diagrams and the sign conventions into a printer file. Install() sets it at start-up.
class KsBeamReportGenerator : public CStaBjeUtsRec::Generator {
public:
    static void Install();
    // The editor's input pictures; not owned; null for none.
    static void SetInputPictures(KsBeamInputPictures* pictures);

    CTovPrintFile* GenerateReport(CStaBjeUtsRec& record) override;
    void PrintResultFigures(CStaBjeUtsRec& record, CTovPrintFile& file, int combination) override;
};
