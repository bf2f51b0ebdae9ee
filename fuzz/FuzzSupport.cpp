#include "FuzzSupport.h"

#include "EnkLastKsRec.h"
#include "KnuteOpplKBElem.h"
#include "KombKBRec.h"
#include "KombKsRec.h"
#include "KsArchive.h"
#include "KsDocument.h"
#include "KsFiles.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsSettingsFiles.h"
#include "LastKBRec.h"
#include "StaBjeBerRec.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"
#include "GenMatKsRec.h"

#include <cstdio>
#include <exception>
#include <vector>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace KsFuzz {
namespace {
std::string g_dir;

// A document that writes its header and calculation state only.
class HeaderDocument : public CTovDocument {
public:
    HeaderDocument() { m_bHeaderOnly = true; }
};

// A calculation is not started on beams larger than this: a large model is slow, not wrong.
constexpr int maxRecordsToCalculate = 40;
}

void Initialise()
{
    if (!g_dir.empty())
        return;
    char pattern[] = "/tmp/ks-fuzz-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    g_dir = pattern;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_dir, ec);
    });
    setenv("XDG_CONFIG_HOME", g_dir.c_str(), 1);
    KsProgramInfo& program = KsProgramInfo::Running();
    program.moduleId = 23;
    program.standard = 2;
    program.userId = "fuzz";
    KsSettingsFiles::Profile::SetApplicationKey("Software\\Orvik\\KLARO\\Lerkan\\Vertra");
}

const std::string& WorkDirectory() { return g_dir; }

CStatBjelkKsRec* StartBeam(CTovDocument& document)
{
    auto* root = new CStatBjelkKsRec;
    document.SetRootRecord(root);
    root->CreateSubLists();
    root->GetRecordInfo();
    root->ApplyDefaults();
    document.OnNewDocument();
    root->SetModelId(1);
    return root;
}

namespace {
constexpr unsigned viewEdit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;

CKsRecord* Append(CKsRecordList* list, CKsRecord* record = nullptr)
{
    return CKsRecordList::GetAt(list->AddTail(record));
}
}

void BuildBeam(CStatBjelkKsRec* root, int shape)
{
    if (shape <= 0)
        return;
    CKsRecordList* materials = root->GetList(KsList::materials);
    if (materials->GetCount() == 0)
        materials->AddTail(nullptr);
    materials->GetRecord(0)->SetFieldFloat(210000.0f, CGenMatKsRec::fieldModulus);
    CKsRecord* geometry = Append(root->GetList(KsList::geometries));
    geometry->SetFieldFloat(8.36e7f, CTGeomKsRec::fieldI);
    geometry->SetFieldFloat(6.04e6f, CTGeomKsRec::fieldIz);
    geometry->SetFieldFloat(5380.0f, CTGeomKsRec::fieldArea);

    const int spans = 1 + shape % 3;
    for (int i = 0; i < spans; ++i) {
        CKsRecord* span = Append(root->GetList(KsList::spans));
        span->ChangeFieldFloat(4000.0f + 1000.0f * static_cast<float>((i + shape) % 4), viewEdit, nullptr,
                               CStavKsElem::fieldLength);
    }
    CKsRecordList* nodes = root->GetList(KsList::nodes);
    nodes->GetRecord(0)->ChangeFieldInt(CKnuteOpplKBElem::fixed, viewEdit, nullptr, CKnuteOpplKBElem::fieldSupportType);

    const int loadCases = shape >= 3 ? 2 : 1;
    std::vector<CKsRecord*> cases;
    for (int c = 0; c < loadCases; ++c) {
        auto* loadCase = dynamic_cast<CLastKBRec*>(Append(root->GetList(KsList::loadCases)));
        if (!loadCase)
            return;
        loadCase->SetFieldString(c == 0 ? "Egenlast" : "Nyttelast", CLastKsRec::fieldName);
        cases.push_back(loadCase);
        CKsRecordList* loads = loadCase->GetLoads();
        for (int i = 0; i < spans; ++i) {
            CKsRecord* span = root->GetList(KsList::spans)->GetRecord(i);
            const int kinds[] = {CEnkLastKsRec::kindUniform, CEnkLastKsRec::kindPoint, CEnkLastKsRec::kindMoment,
                                 CEnkLastKsRec::kindTrapezoid};
            for (int k = 0; k < (shape >= 2 ? 4 : 2); ++k) {
                CKsRecord* load = Append(loads, loads->CreateListRecord(kinds[k], 0));
                load->SetFieldRecord(span, CEnkLastKsRec::fieldSpan);
                load->SetFieldFloat(1000.0f, CEnkLastKsRec::fieldX1);
                load->SetFieldFloat(5.0f + static_cast<float>(k), CEnkLastKsRec::fieldValue);
            }
        }
    }
    for (int type : {KsCalcType::ultimate, KsCalcType::characteristic}) {
        auto* combination = dynamic_cast<CKombKBRec*>(Append(root->GetList(KsList::combinations)));
        if (!combination)
            return;
        combination->SetFieldInt(type, CKombKsRec::fieldType);
        for (std::size_t c = 0; c < cases.size(); ++c) {
            CKsRecord* entry = Append(combination->GetEntries());
            entry->SetFieldRecord(cases[c], CEnkKombKsRec::fieldLoadCase);
            entry->SetFieldInt(c == 0 ? CEnkKombKsRec::kindPermanent : CEnkKombKsRec::kindVariable,
                               CEnkKombKsRec::fieldKind);
            entry->SetFieldFloat(type == KsCalcType::ultimate ? 1.35f : 1.0f, CEnkKombKsRec::fieldGammaMax);
            entry->SetFieldFloat(1.0f, CEnkKombKsRec::fieldGammaMin);
            entry->SetFieldFloat(1.0f, CEnkKombKsRec::fieldPsi);
        }
    }
}

std::string SavedBeam(int shape)
{
    std::string bytes;
    {
        CTovDocument document;
        BuildBeam(StartBeam(document), shape);
        KsArchive ar;
        ar.m_pDocument = &document;
        KsOperationModeScope saving(ksModeSaving);
        document.Serialize(ar);
        bytes = ar.GetBytes();
    }
    g_DeletedRecords.DeleteAll();
    return bytes;
}

std::string BeamHeader()
{
    HeaderDocument document;
    document.OnNewDocument();
    KsArchive ar;
    ar.m_pDocument = &document;
    document.Serialize(ar);
    return ar.GetBytes();
}

bool OpenBeam(const std::uint8_t* data, std::size_t size, bool calculate)
{
    const std::string path = g_dir + "/input.ksn";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bool opened = false;
    {
        CTovDocument document;
        auto* root = new CStatBjelkKsRec;
        document.SetRootRecord(root);
        root->CreateSubLists();
        opened = document.OnOpenDocument(path);
        if (opened && calculate) {
            int records = 0;
            for (int id : {KsList::spans, KsList::nodes, KsList::loadCases, KsList::combinations})
                if (CKsRecordList* list = root->GetList(id))
                    records += list->GetCount();
            CKsRecordList* settingsList = root->GetList(KsList::calcSettings);
            auto* settings = settingsList ? dynamic_cast<CStaBjeBerRec*>(settingsList->GetRecord(0)) : nullptr;
            // What the calculation command does: any failure ends in a reported exception.
            if (settings && records <= maxRecordsToCalculate) {
                try {
                    settings->Run();
                } catch (const std::exception&) {
                }
            }
        }
    }
    g_DeletedRecords.DeleteAll();
    g_nOperationMode = ksModeNone;
    return opened;
}

}
