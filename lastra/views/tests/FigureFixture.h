/*
 * Gives figure tests a calculated beam and turns what a figure draws into labels that can be
 * looked up by position. A test calls TwoSpansCalculated first, may then change results through
 * ExtremesAt, and passes a figure to Draw, which attaches the fixture's document. TextsAt and
 * LabelY search the labels that Draw returns.
 */
#pragma once

// The two-span beam (spans 6000 + 6000, 10 kN/m on both, "Brudd" and "Bruks" at factor
// 1.0) calculated with the plane beam's analysis and this program's presentation installed, and
// the labels a figure draws on the recording device.

#include "ClientDCDrawing.h"
#include "EnkLastKsRec.h"
#include "FrameworkFixture.h"
#include "KombKsRec.h"
#include "LastraFigures.h"
#include "LastraFixture.h"
#include "RecordingDevice.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace lastra::test {

// A label with its world point (one world unit a pixel, world y = 0 at device row 2969).
struct Label {
    int x, y;
    std::string text;
};

class FigureTest : public LastraTest {
protected:
    void SetUp() override
    {
        LastraTest::SetUp();
        InstallPresentation();
    }
    void TearDown() override
    {
        UninstallPresentation();
        // A test may have chosen English or Norwegian settings; dropping the source and reloading
        // keeps its number format from reaching the next test.
        KsCountry().SetSource(nullptr);
        KsCountry().Reload(nullptr);
        LastraTest::TearDown();
    }
    // state is the result expected from Calculate(): 0x2 for the statics, 0x4 for the
    // displacements. Any value but the two together first turns the displacement setting off. A
    // mismatch ends only this helper, as ASSERT_EQ returns from the function it stands in.
    void TwoSpansCalculated(int state = 0x2 | 0x4)
    {
        MakeBeam({6000.0f, 6000.0f});
        loadCase = AddLoadCase("G");
        AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
        AddLoad(loadCase, CEnkLastKsRec::kindUniform, 1, 10.0f);
        uls = AddCombination(KsCalcType::ultimate, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        uls->SetFieldString("Brudd", 1);
        sls = AddCombination(KsCalcType::characteristic, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        sls->SetFieldString("Bruks", 1);
        if (state != (0x2 | 0x4))
            Settings()->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
        ASSERT_EQ(Calculate(), state);
    }
    std::vector<Label> Draw(CMinMaxFigure& figure)
    {
        RecordingDevice device;
        CClientDCDrawing drawing(&device, false);
        figure.AttachDocument(doc.get());
        figure.Draw(&drawing);
        std::vector<Label> labels;
        // Device rows count downwards, so the subtraction turns y upwards: a text at row 1969 gets
        // world y = 1000.
        for (const KsRecordedCall& c : device.Calls("TextOut"))
            labels.push_back({c.values[0], 2969 - c.values[1], c.text});
        return labels;
    }
    // Value labels hold digits, sign and separator, so a capital M, S, F or K marks a title, such
    // as "Moment fra bruddgrensekombinasjoner". x has to match exactly after truncation to a whole
    // number.
    static std::vector<std::string> TextsAt(const std::vector<Label>& labels, float x)
    {
        std::vector<std::string> texts;
        // The title is no value label.
        for (const Label& l : labels)
            if (l.x == static_cast<int>(x) && l.text.find_first_of("MSFK") == std::string::npos)
                texts.push_back(l.text);
        return texts;
    }
    // Takes the first value label at x in drawing order, or −1 if there is none.
    static int LabelY(const std::vector<Label>& labels, float x)
    {
        for (const Label& l : labels)
            if (l.x == static_cast<int>(x) && l.text.find_first_of("MSFK") == std::string::npos)
                return l.y;
        return -1;
    }
    // Returns the stored record itself, so a test can overwrite results before drawing. The beam
    // has to be calculated and span and section must exist, as nothing is checked on the way.
    CKsRecord* ExtremesAt(int span, int section, int index = 0)
    {
        auto* s = dynamic_cast<CKsTverrElem*>(Span(span)->GetList(KsList::sections)->GetRecord(section));
        return s->GetList(KsList::sectionExtremes)->GetRecord(index);
    }
    // The Bruks classes are asked for first, so that one derived from the plain class would still
    // get its own name.
    static std::string KindOf(CMinMaxFigure& f)
    {
        if (dynamic_cast<CMinMaxMomentBruksFigure*>(&f))
            return "sls moment";
        if (dynamic_cast<CMinMaxSkjaerBruksFigure*>(&f))
            return "sls shear";
        if (dynamic_cast<CMinMaxMomentFigure*>(&f))
            return "moment";
        if (dynamic_cast<CMinMaxSkjaerFigure*>(&f))
            return "shear";
        if (dynamic_cast<CMinMaxForskyFigure*>(&f))
            return "displacement";
        return "?";
    }

    CLastKBRec* loadCase = nullptr;
    CKombKBRec* uls = nullptr;
    CKombKBRec* sls = nullptr;
};

}  // namespace lastra::test
