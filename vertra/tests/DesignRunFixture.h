#pragma once

// A document built record by record for the design run: the profile table shipped with the
// programs opened, the beam's records made through the beam model, and a run that shows no
// progress window and asks nothing.

#include "BeamFixture.h"
#include "KsProgressHook.h"
#include "VertraFixture.h"
#include "KombKBRec.h"
#include "KsRecordList.h"
#include "KsStalbjelkDoc.h"

#include <memory>
#include <string>
#include <vector>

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

    // A calculation setting as the settings form stores it.
    void Set(int field, int value)
    {
        List(KsList::calcSettings)->GetRecord(0)->ChangeFieldInt(value, userEdit, nullptr, field);
    }
    // The calculation command: its state, and its messages alone in `messages`.
    int Calculate()
    {
        messages.messages.clear();
        return doc->OnCalculate();
    }
    // The document saved under the name in the configuration folder and opened again in its
    // place; the first combination of the opened one, or null where it did not open.
    CKombKBRec* SaveAndOpen(const std::string& name)
    {
        const std::string path = configDir + "/" + name;
        auto opened = std::make_unique<CKsStalbjelkDoc>();
        if (!doc->OnSaveDocument(path) || !opened->OnOpenDocument(path))
            return nullptr;
        doc = std::move(opened);
        root = doc->GetStaalRoot();
        beam.root = root;
        return dynamic_cast<CKombKBRec*>(root->GetList(KsList::combinations)->GetRecord(0));
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& m : messages.messages)
            texts.push_back(m.text);
        return texts;
    }

    QuietHost host;
    BeamModel beam;
};

}  // namespace vertratest
