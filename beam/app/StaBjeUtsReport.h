#pragma once

#include "PrintChoiceRecords.h"

#include <string>

class CKnuteOpplKBList;
class CKombKBRec;
class CKsDrawing;
class CKsRecord;
class CKsRecordList;
class CStavKBList;
class CTovDocument;
class CTverrGeomKBList;
class KsPrintTables;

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

// What a program of the beam family prints differently; without one the report is the
// continuous beam's.
class KsBeamReportVariant {
public:
    virtual ~KsBeamReportVariant() = default;
    // The input beam pictures' world window (0, top, 40, 0, 0, height, beam length, worldHeight).
    virtual void GeometryWindow(int& top, float& height, float& worldHeight) const = 0;
    // The note on first- or second-order theory after each result table.
    virtual bool PrintsOrderNote() const = 0;
    virtual bool PrintsSegmentTables() const = 0;
    // The heading of a combination's result part.
    virtual std::string CombinationHeading(CKombKBRec& combination) const = 0;
    // The sign rules printed, first to last text id, for the calculation state.
    virtual void SignRules(int state, int& first, int& last) const = 0;
    // The envelope figures (combination −1) or those of one combination.
    virtual void PrintResultFigures(CStaBjeUtsRec& record, CTovPrintFile& file, int combination) = 0;

    // The tables printed in the program's own columns; false leaves the continuous beam's table.
    // The arguments are those of the lists' own prints: a combination's records, or (combination
    // null) the extremes at the index; explanations is true for the first table of its kind.
    virtual bool PrintSpanDisplacements(KsPrintTables&, CStavKBList&, CKsRecord* /*combination*/, bool& /*explanations*/)
    {
        return false;
    }
    virtual bool PrintSpanForces(KsPrintTables&, CStavKBList&, CKsRecord* /*combination*/, int /*index*/,
                                 bool& /*explanations*/)
    {
        return false;
    }
    virtual bool PrintSectionForces(KsPrintTables&, CStavKBList&, CKsRecord* /*combination*/, int /*index*/,
                                    CKsRecordList* /*selection*/, bool& /*explanations*/)
    {
        return false;
    }
    virtual bool PrintSupportForces(KsPrintTables&, CKnuteOpplKBList&, CKsRecord* /*combination*/, int /*index*/,
                                    bool& /*explanations*/)
    {
        return false;
    }
    virtual bool PrintSectionGeometries(KsPrintTables&, CTverrGeomKBList&) { return false; }
};

// The statics report of the continuous beam: the generator behind the print-content record
// (CStaBjeUtsRec), which writes the input, the envelopes, the single combinations with their
// diagrams and the sign conventions into a printer file. Install() sets it at start-up.
class KsBeamReportGenerator : public CStaBjeUtsRec::Generator {
public:
    static void Install();
    // The editor's input pictures; not owned; null for none.
    static void SetInputPictures(KsBeamInputPictures* pictures);
    // A program's variant; not owned; null for the continuous beam's report.
    static void SetVariant(KsBeamReportVariant* variant);

    CTovPrintFile* GenerateReport(CStaBjeUtsRec& record) override;
    void PrintResultFigures(CStaBjeUtsRec& record, CTovPrintFile& file, int combination) override;
};
