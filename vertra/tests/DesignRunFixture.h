#pragma once

// A document built record by record for the design run: the profile table shipped with the
// programs opened, the beam's records made through the beam model, and a run that shows no
// progress window and asks nothing.

#include "BeamFixture.h"
#include "KsProgressHook.h"
#include "VertraFixture.h"

namespace vertratest {

class QuietHost : public KsCalcHost {
public:
    int GetCancelSetting() override { return 0; }
    KsCalcProgress* CreateCalcDialog(bool) override { return nullptr; }
};

class DesignRunFixture : public VertraTest {
protected:
    void SetUp() override
    {
        VertraTest::SetUp();
        KsSetCalcHost(&host);
        OpenShippedTable();
        beam.root = root;
    }
    void TearDown() override
    {
        doc.reset();
        KsSetCalcHost(nullptr);
        VertraTest::TearDown();
    }

    QuietHost host;
    BeamModel beam;
};

}  // namespace vertratest
